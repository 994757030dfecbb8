/*
 * Maps the uncertainty mode of a method to its coverage factor, its marks and its footnotes, and
 * supplies the factors of Student's distribution for small samples. The mode is the shared key: 1
 * stands for the standard uncertainty, 2 for k = 2 and 3 for the one-sided 95 % level with k =
 * 1.65. Each function decides for itself what another mode gives, so a new mode has to be added to
 * every one of them.
 */
#include "domains/uncertainty_calc.h"

#include "domains/calc_error.h"

#include <array>
#include <stdexcept>

namespace domains {

QString methodReadErrorText()
{
    return QStringLiteral("Wystąpił błąd podczas odczytu składowych niepewności metody badawczej.");
}

std::optional<double> coverageFactor(int uncertaintyMode)
{
    switch (uncertaintyMode) {
    case 1:
        return 1.0;
    case 2:
        return 2.0;
    case 3:
        return 1.65;
    default:
        return std::nullopt;
    }
}

double requireCoverageFactor(int uncertaintyMode)
{
    // For calculations that cannot go on without a factor: an unknown mode becomes an error naming
    // the method's field, with row 0 because no activity row is at fault.
    if (const auto k = coverageFactor(uncertaintyMode))
        return *k;
    throw CalcError(methodReadErrorText(), QStringLiteral("METODYBADLAB"), 0, QStringLiteral("OblNiepRozsz"));
}

double ownModelUncertainty(double k, double ownPercent, double ownUnits, double x)
{
    // The relative and the absolute part are added directly, not as squares: k = 2, 5 %, 0.1 units
    // and x = 20 give 2·(1 + 0.1) = 2.2.
    return k * (x * ownPercent / 100.0 + ownUnits);
}

double ownModelUncertainty(double k, const MethodBlock& method, double x)
{
    return ownModelUncertainty(k, method.NiepWlasnaProc, method.NiepWlasnaJedn, x);
}

QString uncertaintyMark(int uncertaintyMode)
{
    // The bracket stays open for the caller to close after the value. A mode other than 1 and 2
    // gets the plus sign, an unknown one included.
    return uncertaintyMode == 1 || uncertaintyMode == 2 ? QStringLiteral("(±") : QStringLiteral("(+");
}

QString protocolFootnote(int uncertaintyMode)
{
    switch (uncertaintyMode) {
    case 1:
        return QStringLiteral("* liczba po znaku ± jest niepewnością standardową.");
    case 2:
        return QStringLiteral("* liczba po znaku ± jest niepewnością rozszerzoną obliczoną dla współczynnika "
                              "rozszerzenia k=2 co odpowiada poziomowi ufności około 95%.");
    case 3:
        return QStringLiteral(
            "* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95% (k=1,65).");
    // An unknown mode still gets a footnote here, whereas reportFootnote gives none.
    default:
        // The layout's own text, two blanks after "±" included.
        return QStringLiteral(")* liczba po znaku ±  jest wartością standardowej niepewności złożonej wyrażoną "
                              "w jednostkach podanego wyniku");
    }
}

QString reportUncertainty(int uncertaintyMode, const QString& value)
{
    // The brackets belong to the one-sided mode alone: "0.5" becomes "(+0.5)" in mode 3 and "±0.5"
    // in any other.
    if (uncertaintyMode == 3)
        return QStringLiteral("(+") + value + QLatin1Char(')');
    return QStringLiteral("±") + value;
}

std::optional<QString> reportFootnote(int uncertaintyMode)
{
    switch (uncertaintyMode) {
    case 1:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności standardową.");
    case 2:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla poziomu ufności 95% "
                              "i współczynnika rozszerzenia k=2.");
    case 3:
        return QStringLiteral("liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności "
                              "95 % i współczynnika rozszerzenia k= 1,65.");
    default:
        return std::nullopt;
    }
}

double studentT95(int degreesOfFreedom)
{
    // TablicaStudenta: the values the laboratory's procedures print, not a computed quantile.
    static constexpr std::array<double, 29> table{
        12.706, 4.3027, 3.1825, 2.7764, 2.5706, 2.4469, 2.3646, 2.306,  2.2622, 2.2281,
        2.201,  2.1788, 2.1604, 2.1448, 2.1315, 2.1199, 2.1098, 2.1009, 2.093,  2.086,
        2.0796, 2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452};
    // Must come before the lookup: 0 would turn into a huge unsigned index.
    if (degreesOfFreedom < 1)
        throw std::invalid_argument("Student t needs at least one degree of freedom");
    // Beyond 29 degrees of freedom the last value, 2.0452, is kept; it lies slightly above the
    // exact quantile, which falls towards 1.96.
    if (degreesOfFreedom > static_cast<int>(table.size()))
        degreesOfFreedom = static_cast<int>(table.size());
    // The table starts at one degree of freedom, hence the shift: 4 degrees read the fourth value,
    // 2.7764.
    return table[static_cast<std::size_t>(degreesOfFreedom - 1)];
}

double studentT95ForCount(int n)
{
    // A mean of n readings has n − 1 degrees of freedom: five readings give 2.7764, and a single
    // one throws.
    return studentT95(n - 1);
}

}  // namespace domains

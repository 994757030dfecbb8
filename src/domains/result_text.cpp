#include "domains/result_text.h"

#include "domains/calc_error.h"
#include "domains/uncertainty_calc.h"
#include "kit/text/numbers.h"

#include <climits>
#include <cmath>

namespace domains {
namespace {

// The decimal exponent e of |value| (10^e <= |value| < 10^(e+1)), value not 0.
int decimalExponent(double value)
{
    const double a = std::fabs(value);
    int e = static_cast<int>(std::floor(std::log10(a)));
    if (std::pow(10.0, e) > a)
        --e;
    else if (std::pow(10.0, e + 1) <= a)
        ++e;
    return e;
}

}  // namespace

int loqSubstitutionMode(const std::optional<QString>& pole1d)
{
    if (!pole1d || pole1d->trimmed().isEmpty())
        return 1;
    const auto mode = kit::text::parseInteger(*pole1d);
    if (!mode || *mode < INT_MIN || *mode > INT_MAX)
        throw CalcError(methodReadErrorText(), QStringLiteral("METODYBADLAB"), 0, QStringLiteral("POLE1D"));
    return static_cast<int>(*mode);
}

bool halvesLoq(int mode)
{
    return mode == 2;
}

double substitutedLoq(double loq, int mode)
{
    return halvesLoq(mode) ? loq / 2.0 : loq;
}

QString formatFixedPrecision(double value, int decimals, int precision)
{
    if (!std::isfinite(value) || value == 0.0)
        return kit::text::formatFixed(value, decimals);
    const int e = decimalExponent(value);
    if (e >= precision) {
        // More digits before the comma than the precision holds: exponent form.
        const double rounded = kit::text::roundHalfAway(value / std::pow(10.0, e), precision - 1);
        return kit::text::formatGeneral(rounded) + QLatin1Char('E') + QString::number(e);
    }
    // One rounding, at whichever comes first: the last decimal or the last significant digit.
    const int kept = precision - 1 - e;
    if (kept < decimals)
        return kit::text::formatFixed(kit::text::roundHalfAway(value, kept), decimals);
    return kit::text::formatFixed(value, decimals);
}

QString resultText(double value, int decimals)
{
    return formatFixedPrecision(value, decimals, 10);
}

QString belowLoqText(double value, int decimals)
{
    return QStringLiteral("poniżej ") + resultText(value, decimals);
}

QString belowLoqNotice(const QString& limits, int mode, HalfWording wording)
{
    QString ending;
    if (!halvesLoq(mode))
        ending = QStringLiteral("wskaźnika ekspozycji granicę oznaczalności.");
    else if (wording == HalfWording::LowerLimitValue)
        ending = QStringLiteral("połowę wartości dolnej granicy oznaczalności.");
    else
        ending = QStringLiteral("połowę granicy oznaczalności.");
    return QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = ") + limits
           + QStringLiteral("przyjęto w obliczeniach ") + ending;
}

QString belowLoqNotice(double loq, const QString& unit, int mode, HalfWording wording)
{
    return belowLoqNotice(kit::text::formatGeneral(loq) + unit + QStringLiteral(" , "), mode, wording);
}

}  // namespace domains

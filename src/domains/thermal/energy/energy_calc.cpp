/*
 * Computes the energy expenditure of a work shift by two methods that differ only in how a row's
 * metabolic rate and the uncertainty are obtained. ComputeVentilation averages measured readings,
 * ComputeTableMethod adds two table rates. Both then go through evaluate, which weights the rates
 * by time, picks the uncertainty model and calls shiftResult for the energies and the class of
 * work. Input errors leave as CalcError naming table, row and field, so the checks run before the
 * arithmetic that depends on them.
 */
#include "domains/thermal/energy/energy_calc.h"

#include "domains/thermal/thermal_calc.h"
#include "kit/text/numbers.h"

#include <cmath>

namespace thermal::energy {
namespace {

const QString kVentilationRows = QStringLiteral("WYDWPWYNIKI");
const QString kVentilationWorkplace = QStringLiteral("WYDWPZLEC");
const QString kTableRows = QStringLiteral("WYDMTWYNIKI");
const QString kTableWorkplace = QStringLiteral("WYDMTZLEC");

// Zero counts as not entered. A negative number counts as present, which lets bodySurface report a
// negative mass or height instead of quietly using defaults.
bool missing(const std::optional<int>& value)
{
    return !value || *value == 0;
}

// What the evaluation works with once missing body data are cleared.
Body effectiveBody(const Body& body)
{
    // One gap discards all three values, since the formulas need them together. The sex is kept
    // because it still selects the default surface, the basal rate and the class limits.
    if (!bodyDataMissing(body))
        return body;
    return {std::nullopt, std::nullopt, std::nullopt, body.Plec};
}

QString metabCheckMessage(int row)
{
    return QStringLiteral("Błąd danych: kolumna 3, wiersz ") + QString::number(row) + QStringLiteral(" ! Popraw dane.");
}

}  // namespace

bool bodyDataMissing(const Body& body)
{
    return missing(body.Wiek) || missing(body.Masa) || missing(body.Wzrost);
}

BodySurface bodySurface(const Body& body, const QString& workplaceTable)
{
    // An unset sex compares unequal to true and so takes the woman's values, just as false does.
    const bool man = body.Plec == true;
    if (bodyDataMissing(body))
        return man ? BodySurface{1.8, 44.0} : BodySurface{1.6, 41.0};
    const double m = *body.Masa;
    const double h = *body.Wzrost;
    const double a = *body.Wiek;
    // Both signs are tested before the powers below: std::pow of a negative base with a fractional
    // exponent gives NaN, which would spread through all the energies.
    if (m < 0.0)
        throw domains::CalcError(QStringLiteral("Masa ciała nie może być ujemna."), workplaceTable, 0,
                                 QStringLiteral("Masa"));
    if (h < 0.0)
        throw domains::CalcError(QStringLiteral("Wzrost nie może być ujemny."), workplaceTable, 0,
                                 QStringLiteral("Wzrost"));
    BodySurface s;
    // Du Bois, the height in metres.
    s.ADu = 0.202 * std::pow(m, 0.425) * std::pow(h / 100.0, 0.725);
    // Here the height is in centimetres, unlike in the surface formula. A man of 70 kg, 175 cm and
    // 40 years gets 25.9 + 1.79 + 22.75 - 7.2 = 43.24 W/m², close to the default of 44.
    s.MB = man ? 0.37 * m + 1.79 + 0.13 * h - 0.18 * a : 0.29 * m + 19.83 + 0.06 * h - 0.14 * a;
    return s;
}

QString workClass(double netEnergyKJ, bool man)
{
    // Rounding comes before the comparison, so fractions do not decide the class. The first limit
    // is exclusive and the others inclusive: for a man 1257 is already "Praca lekka", and 3350.4
    // rounds to 3350 and still is, while 3350.6 becomes 3351 and moves up a class.
    const double r = roundHalfEven(netEnergyKJ);
    const double limits[2][4] = {{838.0, 2930.0, 4187.0, 5024.0}, {1257.0, 3350.0, 6280.0, 8374.0}};
    const double* l = limits[man ? 1 : 0];
    if (r < l[0])
        return QStringLiteral("Praca bardzo lekka");
    if (r <= l[1])
        return QStringLiteral("Praca lekka");
    if (r <= l[2])
        return QStringLiteral("Praca średnio ciężka");
    if (r <= l[3])
        return QStringLiteral("Praca ciężka");
    return QStringLiteral("Praca bardzo ciężka");
}

ShiftResult shiftResult(double Mn, double u, double k, double T, const Body& body, const QString& workplaceTable)
{
    const BodySurface s = bodySurface(body, workplaceTable);
    // From W/m² to kJ over the shift.
    const double e = 60.0 * T * s.ADu / 1000.0;
    ShiftResult r;
    // Net and gross share one expanded uncertainty, because the basal rate is added as an exact
    // number.
    r.UMNWm = r.UMBWm = k * u;
    r.UMNJ = r.UMBJ = k * u * e;
    r.UMNCal = r.UMBCal = kKcalPerKJ * k * u * e;
    r.MNWm = Mn;
    r.MBWm = Mn + s.MB;
    r.MNJ = Mn * e;
    r.MBJ = (Mn + s.MB) * e;
    // 14.3352 is 60 · kKcalPerKJ, so the kcal figures agree with the kJ ones; changing the
    // constant means changing this factor too. With Mn = 100, T = 480 and ADu = 1.8 the shift
    // takes 5184 kJ, or about 1238.6 kcal.
    r.MNCal = 14.3352 * Mn * T * s.ADu / 1000.0;
    r.MBCal = 14.3352 * (Mn + s.MB) * T * s.ADu / 1000.0;
    r.CzasPracy = T;
    r.Klasa = workClass(r.MNJ, body.Plec == true);
    return r;
}

domains::DataCheck SprawdzMetab(const std::vector<VentilationRow>& rows)
{
    domains::DataCheck check;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // Tested on the raw text, before splitting, because the reading list drops "-" and the
        // sign could no longer be noticed afterwards. The first error ends the check, and warnings
        // gathered up to then are returned with it.
        if (const auto part = domains::droppedSignOrExponent(rows[i].Metab)) {
            check.error = domains::CalcError(metabCheckMessage(row) + domains::droppedSignOrExponentText(*part),
                                             kVentilationRows, row, QStringLiteral("Metab"));
            return check;
        }
        for (const QString& reading : domains::RozbijOdczyty(rows[i].Metab)) {
            const auto v = domains::convertReading(reading);
            if (!v) {
                check.error = domains::CalcError(metabCheckMessage(row), kVentilationRows, row, QStringLiteral("Metab"));
                return check;
            }
            // One warning for each such reading, so a row can be named more than once. Exactly 800
            // passes without a warning.
            if (*v == 0.0 || *v > 800.0)
                check.warnings.append(metabCheckMessage(row));
        }
    }
    return check;
}

namespace {

// The workplace steps both methods share: the time-weighted net rate of the activities
// (rate M[i] for t[i] minutes), its uncertainty (the laboratory's own model, or
// `components(Mn, T)`) and the shift results.
template <typename Components>
Result evaluate(const std::vector<double>& t, std::vector<double> M, const Body& body, const domains::MethodBlock& method,
                double k, const QString& rowsTable, const QString& workplaceTable, Components components)
{
    Result result;
    result.bodyDataCleared = bodyDataMissing(body);
    double total = 0.0;
    double weighted = 0.0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        domains::requireMeasured(t[i], domains::Measured::NotNegative, rowsTable, static_cast<int>(i) + 1,
                                 QStringLiteral("CzasEksp"));
        total += t[i];
        weighted += M[i] * t[i];
    }
    // Guards the division below, as durations of 0 are accepted one by one. For 100 W/m² over 120
    // min and 200 W/m² over 360 min the mean is 84000 / 480 = 175.
    requireTotalTime(total, rowsTable);
    const double mn = weighted / total;
    const double u = method.NiepWlasnaLab ? domains::ownModelUncertainty(1.0, method, mn) : components(mn, total);
    // Moved only now, after the last use of the rates in the weighting.
    result.MWm = std::move(M);
    result.shift = shiftResult(mn, u, k, total, effectiveBody(body), workplaceTable);
    return result;
}

}  // namespace

Result ComputeVentilation(const std::vector<VentilationRow>& rows, const Body& body, const domains::MethodBlock& method)
{
    requireRows(rows.size(), kVentilationRows);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const domains::DataCheck check = SprawdzMetab(rows);
    if (!check.passed())
        throw *check.error;

    const double loq = method.GranicaOznaczalnosci;
    bool replaced = false;
    std::vector<double> t, M, s;
    for (const VentilationRow& r : rows) {
        // Dereferenced on the strength of the check above, which has converted each reading; ahead
        // of that check the optional could be empty.
        const std::vector<double> x = *domains::convertReadings(r.Metab);
        // A reading below the limit counts as the limit in the mean, not in the spread.
        double sum = 0.0;
        for (double v : x) {
            // The small tolerance keeps a reading equal to the limit from counting as below it
            // through floating-point error.
            if (v < loq - 0.0000001) {
                sum += loq;
                replaced = true;
            } else {
                sum += v;
            }
        }
        const double n = static_cast<double>(x.size());
        const double mean = x.empty() ? 0.0 : sum / n;
        // With a limit of 10 and readings 6 and 14 the mean is (10 + 14) / 2 = 12, but the
        // deviations use 6 and 14: 36 + 4 = 40.
        double ss = 0.0;
        for (double v : x)
            ss += (v - mean) * (v - mean);
        t.push_back(r.CzasEksp);
        M.push_back(mean);
        // Standard error of the mean, for the example above sqrt(40 / 2) = 4.47. A single reading
        // has no spread and would divide by zero, so it gets 0.
        s.push_back(x.size() >= 2 ? std::sqrt(ss / (n * (n - 1.0))) : 0.0);
    }

    // Combines the rows as independent terms weighted by their share of the time; the percentage
    // parts scale with the row's own rate. Two rows of 240 min, each with a combined uncertainty
    // of 10, give 10 / √2 = 7.07.
    const auto components = [&](double, double total) {
        double sum = 0.0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double bw = method.NiepewnoscBwProc * M[i] / 100.0;
            const double aw = method.NiepewnoscAwProc * M[i] / 100.0;
            sum += t[i] * t[i]
                * (s[i] * s[i] + method.NiepewnoscBwJedn * method.NiepewnoscBwJedn
                   + method.NiepewnoscAwJedn * method.NiepewnoscAwJedn + bw * bw + aw * aw);
        }
        return std::sqrt(sum) / total;
    };
    // M is passed by copy: evaluate moves its own vector into the result, while components reads
    // this one through its reference.
    Result result = evaluate(t, M, body, method, k, kVentilationRows, kVentilationWorkplace, components);
    if (replaced)
        result.notice = QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = ")
            + kit::text::formatGeneral(loq)
            + QStringLiteral("W/m2 , przyjęto w obliczeniach tempa metabolizmu granicę oznaczalności.");
    return result;
}

Result ComputeTableMethod(const std::vector<TableRow>& rows, const Body& body, const domains::MethodBlock& method)
{
    requireRows(rows.size(), kTableRows);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    std::vector<double> t, M;
    for (const TableRow& r : rows) {
        t.push_back(r.CzasEksp);
        M.push_back(r.PozycjaCialaM.value_or(0.0) + r.GrupaMiesniM.value_or(0.0));
    }
    // From the workplace's time-weighted rate only.
    const auto components = [&method](double mn, double) {
        // The absolute and the percentage part add in quadrature: 3 W/m² and 2 % of 200 W/m² give
        // hypot(3, 4) = 5. The durations have no influence here.
        return std::hypot(method.NiepewnoscBwJedn, method.NiepewnoscBwProc * mn / 100.0);
    };
    return evaluate(t, M, body, method, k, kTableRows, kTableWorkplace, components);
}

}  // namespace thermal::energy

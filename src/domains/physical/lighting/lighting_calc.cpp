/*
 * Turns the reading lists of the areas into a mean, a uniformity and the expanded uncertainty of
 * both. Oblicz runs the same check that SprawdzDane offers alone, but keeps the converted numbers,
 * so each text is parsed once and the formulas work on lists that hold at least one number and no
 * 0. A failed check is thrown before any arithmetic, so a caller gets either a result for every
 * area or none.
 */
#include "domains/physical/lighting/lighting_calc.h"

#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lighting {
namespace {

using domains::CalcError;

const QString kTable = QStringLiteral("OSWWYNIKI");
const QString kField = QStringLiteral("Natezenie");
constexpr int kColumn = 3;

// Stops at the first fault, with rows counted from 1. When readings is given it receives one list
// per area in the order of areas; null asks for the verdict alone.
domains::DataCheck check(const std::vector<Area>& areas, std::vector<std::vector<double>>* readings)
{
    domains::ReadingsCheck c(kTable, QStringLiteral("Błąd danych: kolumna "), QStringLiteral(" ! Popraw dane."));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        std::vector<double> values;
        // The raw text is tested before it is split, so this fault is reported ahead of one in a
        // single reading.
        if (const auto part = domains::droppedSignOrExponent(areas[i].Natezenie)) {
            c.reject(row, kColumn, kField, domains::droppedSignOrExponentText(*part));
            return c.result();
        }
        // Reading by reading, so that a 0 before a bad number is what the user hears of.
        for (const QString& r : domains::RozbijOdczyty(areas[i].Natezenie)) {
            const auto v = domains::convertReading(r);
            if (!v) {
                c.reject(row, kColumn, kField, QString());
                return c.result();
            }
            if (*v == 0.0) {
                c.reject(row, kColumn, kField, QStringLiteral(" Niedopuszczalna wartość 0"));
                return c.result();
            }
            values.push_back(*v);
        }
        // Without a reading there is no mean to post.
        if (values.empty()) {
            c.reject(row, kColumn, kField, QStringLiteral(" Brak wyniku pomiaru."));
            return c.result();
        }
        if (readings)
            readings->push_back(std::move(values));
    }
    return c.result();
}

}  // namespace

// The percentage parts scale with e, the unit parts do not. For e = 200 with 3 % and 4 % and no
// unit parts, a = 6, b = 8 and the result is 10.
double componentUncertainty(const domains::MethodBlock& m, double e)
{
    const double a = m.NiepewnoscAwProc * e / 100.0;
    const double b = m.NiepewnoscBwProc * e / 100.0;
    return std::sqrt(a * a + m.NiepewnoscAwJedn * m.NiepewnoscAwJedn + b * b + m.NiepewnoscBwJedn * m.NiepewnoscBwJedn);
}

QString belowLoqNotice(double loq)
{
    return QStringLiteral("Wyniki z badań zawierają wartości poniżej granicy oznaczalności = ")
           + kit::text::formatGeneral(loq)
           + QStringLiteral(". Nie zaleca się zmiany tych wyników na wyższe. Program w obliczeniach średniego "
                            "natężenia oświetlenia i równomierności przyjął wprowadzone wartości.");
}

domains::DataCheck SprawdzDane(const std::vector<Area>& areas)
{
    return check(areas, nullptr);
}

Result Oblicz(const std::vector<Area>& areas, const domains::MethodBlock& method)
{
    if (areas.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kTable);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    std::vector<std::vector<double>> readings;
    if (const auto verdict = check(areas, &readings); !verdict.passed())
        throw *verdict.error;

    const double loq = method.GranicaOznaczalnosci;
    const double p = method.NiepWlasnaProc / 100.0;
    const double j = method.NiepWlasnaJedn;
    Result r;
    bool belowLoq = false;
    for (const auto& e : readings) {
        // The comparison is strict, so a reading equal to the limit raises no notice. Once set,
        // the flag stays set for the remaining areas and yields one notice in all.
        belowLoq = belowLoq || std::any_of(e.begin(), e.end(), [&](double v) { return v < loq; });
        const double mean = domains::mean(e);
        const double emin = *std::min_element(e.begin(), e.end());
        AreaResult a;
        a.SrednieE = mean;
        a.Rownomiernosc = emin / mean;
        if (method.NiepWlasnaLab) {
            a.USrednie = domains::ownModelUncertainty(k, method, mean);
            // The relative uncertainties of minimum and mean add in quadrature. With k = 2,
            // uniformity 0.8, p = 0.03 and j = 0: 2 * 0.8 * hypot(0.03, 0.03) = 0.068.
            a.URownomiernosc = k * a.Rownomiernosc * std::hypot(j / emin + p, j / mean + p);
        } else {
            const double uMean = componentUncertainty(method, mean);
            a.USrednie = k * uMean;
            a.URownomiernosc = k * a.Rownomiernosc * std::hypot(uMean / mean, componentUncertainty(method, emin) / emin);
        }
        // Taken before push_back, so size + 1 is the number of the current area.
        const int row = static_cast<int>(r.areas.size()) + 1;
        for (const auto& [value, field] : {std::pair{a.SrednieE, "SrednieE"}, {a.USrednie, "USrednie"},
                                           {a.Rownomiernosc, "Rownomiernosc"}, {a.URownomiernosc, "URownomiernosc"}})
            domains::requireFinite(value, kTable, row, QString::fromLatin1(field));
        r.areas.push_back(a);
    }
    if (belowLoq)
        r.notice = belowLoqNotice(loq);
    return r;
}

}  // namespace lighting

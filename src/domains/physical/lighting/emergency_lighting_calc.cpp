/*
 * Calculates zone results from the illuminances of the points and holds the presets of required
 * values. `Oblicz` checks and calculates one zone after another and throws at the first bad one,
 * naming table and row, so a caller gets results for the whole list or none. The mean and the
 * preset lookups stand apart from it, and no function here keeps state between calls.
 */
#include "domains/physical/lighting/emergency_lighting_calc.h"

#include "domains/calc_error.h"
#include "domains/physical/lighting/lighting_calc.h"
#include "domains/readings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lighting::emergency {

Result Oblicz(const std::vector<Zone>& zones, const domains::MethodBlock& method)
{
    const QString table = QStringLiteral("OSWEWWYNIKI");
    if (zones.empty())
        throw domains::CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), table);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const double loq = method.GranicaOznaczalnosci;
    // The percentage becomes a fraction, 5 giving 0.05, while `j` stays in the unit of the
    // readings and is divided by a reading before the two are added.
    const double p = method.NiepWlasnaProc / 100.0;
    const double j = method.NiepWlasnaJedn;

    Result r;
    bool belowLoq = false;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const auto& e = zones[i].points;
        // Messages and errors count rows from 1, the vector from 0.
        const int row = static_cast<int>(i) + 1;
        const QString where = QStringLiteral("strefy w wierszu ") + QString::number(row);
        if (e.empty())
            throw domains::CalcError(QStringLiteral("Brak wyników pomiarów w punktach pomiarowych ") + where
                                         + QStringLiteral(". Wprowadź wyniki pomiarów."),
                                     table, row, QStringLiteral("SrednieE"));
        // Needs at least one point, as the iterators are dereferenced right after. The check above
        // ensures that.
        const auto [lo, hi] = std::minmax_element(e.begin(), e.end());
        const double emin = *lo;
        const double emax = *hi;
        // The ratio and its uncertainty divide by both extremes.
        if (emin == 0.0 || emax == 0.0)
            throw domains::CalcError(QStringLiteral("Natężenie oświetlenia w punkcie pomiarowym ") + where
                                         + QStringLiteral(" jest równe 0 - nie można obliczyć stosunku Emax/Emin. "
                                                          "Popraw dane."),
                                     table, row, QStringLiteral("SrednieE"));
        // A reading equal to the limit does not count as below it. The flag carries over from zone
        // to zone, so there is one notice for the whole calculation, and it does not stop the
        // results.
        belowLoq = belowLoq || std::any_of(e.begin(), e.end(), [&](double v) { return v < loq; });

        ZoneResult z;
        z.SrednieE = domains::mean(e);
        z.MinE = emin;
        z.MaxE = emax;
        z.StosunekE = emax / emin;
        if (method.NiepWlasnaLab) {
            z.UEsr = domains::ownModelUncertainty(k, method, z.SrednieE);
            z.UEmin = domains::ownModelUncertainty(k, method, emin);
            // Relative uncertainties of both extremes are combined as a root of squares and scaled
            // by the ratio. With k = 2, j = 0.1, p = 0.05, emin = 2 and emax = 4 the parts are 0.1
            // and 0.075, their root is 0.125, and the result is 2 * 2 * 0.125 = 0.5.
            z.URown = k * z.StosunekE * std::hypot(j / emin + p, j / emax + p);
        } else {
            // Used twice: as it is for the minimum, and divided by `emin` for the ratio.
            const double uMin = componentUncertainty(method, emin);
            z.UEsr = k * componentUncertainty(method, z.SrednieE);
            z.UEmin = k * uMin;
            z.URown = k * z.StosunekE * std::hypot(componentUncertainty(method, emax) / emax, uMin / emin);
        }
        // A very small minimum can make the ratio overflow to infinity. The check comes before the
        // zone is stored, and the field name tells which value failed.
        for (const auto& [value, field] :
             {std::pair{z.SrednieE, "SrednieE"}, {z.UEsr, "UEsr"}, {z.MinE, "MinE"}, {z.UEmin, "UEmin"},
              {z.MaxE, "MaxE"}, {z.StosunekE, "StosunekE"}, {z.URown, "URown"}})
            domains::requireFinite(value, table, row, QString::fromLatin1(field));
        r.zones.push_back(z);
    }
    if (belowLoq)
        r.notice = belowLoqNotice(loq);
    return r;
}

// Uses the same `domains::mean` as `Oblicz`, so both give the same mean for the same points.
std::optional<double> pointsMean(const std::vector<double>& points)
{
    if (points.empty())
        return std::nullopt;
    return domains::mean(points);
}

namespace {

struct Preset {
    const char* norm;  // UTF-8
    Requirement values;
};

// The values are in the order mean, minimum, ratio. The pkt.4.3 row, for example, requires a mean
// of 15 and leaves the other two empty.
const Preset kPresets[] = {
    {"PN-EN 1838:2005 pkt.4.1 - drogi ewakuacyjne", {1.0, 0.5, 40.0}},
    {"PN-EN 1838:2005 pkt.4.2 - strefa otwarta", {std::nullopt, 0.5, 40.0}},
    {"PN-EN 1838:2005 pkt.4.3 - strefa wysokiego ryzyka", {15.0, std::nullopt, std::nullopt}},
    {"PN-EN 1838:2005 pkt.4.4 - punkty pierwszej pomocy, urządzenia przeciwpożarowe, przyciski alarmowa",
     {std::nullopt, 5.0, std::nullopt}},
};

}  // namespace

// The text must match exactly, spaces and case included. No match gives nullopt, which differs
// from a match whose values are partly empty.
std::optional<Requirement> presetFor(const QString& norm)
{
    for (const Preset& p : kPresets)
        if (norm == QString::fromUtf8(p.norm))
            return p.values;
    return std::nullopt;
}

// Built from the table that `presetFor` searches, so a text picked from this list is found there.
QStringList presetNorms()
{
    QStringList out;
    for (const Preset& p : kPresets)
        out << QString::fromUtf8(p.norm);
    return out;
}

}  // namespace lighting::emergency

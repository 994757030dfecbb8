/*
 * Evaluates the two dust fractions of one workplace through the shared stationary routines. Oblicz
 * first validates the method settings and the data, then turns each fraction into filter mass
 * gains, runs the series over them and derives an index from its sums. The fractions pass through
 * the same steps separately and share the method block, the limit of quantification and a single
 * notice.
 */
#include "domains/airborne/dust/stationary_dust_calc.h"

#include "domains/calc_error.h"
#include "domains/result_text.h"

namespace stationary_dust {

using domains::CalcError;

namespace {

const QString kWorkplace = QStringLiteral("PYLSTZLEC");
const QString kActivities = QStringLiteral("PYLSTWYNIKI");

// Makes one input per activity, even for an activity without samples, so that positions still
// match the activity list. The mass collected is the filter after sampling minus the filter
// before: Mo = 10.00 and Mk = 10.25 give 0.25.
std::vector<airborne::StationaryInput> fraction(const std::vector<Activity>& rows, bool inhalable)
{
    std::vector<airborne::StationaryInput> in;
    for (const auto& a : rows) {
        airborne::StationaryInput i{inhalable ? a.CzasNarazeniaC : a.CzasNarazeniaR, {}};
        for (const auto& s : inhalable ? a.C : a.R)
            i.samples.push_back({s.Mk - s.Mo, s.CzasPob});
        in.push_back(std::move(i));
    }
    return in;
}

}  // namespace

// Returns the first error found, or nullopt. The respirable fraction is looked at only after the
// inhalable one has passed.
std::optional<CalcError> SprawdzDane(const std::vector<Activity>& activities, const Workplace& workplace)
{
    if (auto e = airborne::checkStationary(QStringLiteral("Oznaczenie frakcji wdychalnej"), kActivities,
                                           QStringLiteral("XgC"), fraction(activities, true), workplace.PrzeplywC))
        return e;
    return airborne::checkStationary(QStringLiteral("Oznaczenie pyłu respirabilnego"), kActivities,
                                     QStringLiteral("XgR"), fraction(activities, false), workplace.PrzeplywR);
}

Result Oblicz(const std::vector<Activity>& activities, const Workplace& workplace, const domains::MethodBlock& method)
{
    // The checks run in a fixed order, which decides the message shown when several things are
    // wrong: no activities, then the method settings, then the data of the fractions.
    if (activities.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kActivities);
    // The stationary evaluations take k = 0 for a reporting mode outside 1 to 3.
    const double k = domains::coverageFactor(method.OblNiepRozsz).value_or(0.0);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    if (auto e = SprawdzDane(activities, workplace))
        throw *e;
    const double loq = method.GranicaOznaczalnosci;
    const auto own = airborne::ownModelOf(method);

    // The two calls differ in the samples, the flow and the names of the flow field and sample
    // table; those names must match the fraction being computed.
    const auto c = airborne::stationarySeries(fraction(activities, true), workplace.PrzeplywC, loq, mode, method,
                                              {kWorkplace, QStringLiteral("PrzeplywC"), QStringLiteral("PYLSTCMAS"),
                                               QStringLiteral("Mk"), QStringLiteral("CzasPob"), 0});
    const auto r = airborne::stationarySeries(fraction(activities, false), workplace.PrzeplywR, loq, mode, method,
                                              {kWorkplace, QStringLiteral("PrzeplywR"), QStringLiteral("PYLSTRMAS"),
                                               QStringLiteral("Mk"), QStringLiteral("CzasPob"), 0});
    Result res;
    // Rows are stored for both fractions whether or not a flow is given; the flow decides about
    // the index alone. A missing limit is passed on as 0.0.
    res.C = c.rows;
    res.R = r.rows;
    // An empty flow marks a fraction not determined: it has no result, the inhalable one
    // as the respirable one.
    if (workplace.PrzeplywC)
        res.indexC = airborne::stationaryIndex(c.sums, 1.0, k, own, workplace.NDSC.value_or(0.0), mode,
                                               method.WynikMiejsc);
    if (workplace.PrzeplywR)
        res.indexR = airborne::stationaryIndex(r.sums, 1.0, k, own, workplace.NDSR.value_or(0.0), mode,
                                               method.WynikMiejsc);
    // One filter below the limit in either fraction is enough. A single text covers both, since
    // limit and mode are the same; the unit is mg because the limit concerns masses.
    if (c.anyBelow || r.anyBelow)
        res.notice = domains::belowLoqNotice(loq, QStringLiteral("mg"), mode, domains::HalfWording::Limit);
    return res;
}

}  // namespace stationary_dust

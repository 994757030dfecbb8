/*
 * Evaluates activities that each have their own list of samples: those for the 8-hour limit are
 * combined into one index, those for the short-term limit are valued singly and ranked. The input
 * is checked as a whole before anything is computed. Short-term concentrations and uncertainties
 * stay unconverted through the ranking, and the volume factor f is applied only when a row or an
 * index is written. Applying it earlier as well would count it twice.
 */
#include "domains/airborne/chemical/stationary_chemical_calc.h"

#include "domains/calc_error.h"
#include "domains/result_text.h"

namespace stationary_chemical {

using domains::CalcError;

namespace {

const QString kWorkplace = QStringLiteral("CHEMSTZLEC");
const QString kActivities = QStringLiteral("CHEMSTWYNIKI");
const QString kShortTerm = QStringLiteral("CHEMSTCHWYNIKI");

// Converts the activities to the common input form for both the check and the evaluation. An
// activity without samples is kept with an empty list, so positions still correspond to the rows.
std::vector<airborne::StationaryInput> inputs(const std::vector<Activity>& rows)
{
    std::vector<airborne::StationaryInput> in;
    for (const auto& a : rows) {
        airborne::StationaryInput i{a.CzasNarazenia, {}};
        for (const auto& s : a.samples)
            i.samples.push_back({s.Mo, s.CzasPob});
        in.push_back(std::move(i));
    }
    return in;
}

// Beside the uncertainty it keeps the concentration that belongs to the limit, because in the
// halving mode the result is reported against that and not against the ranked value.
struct Ranked {
    double U = 0.0;  // before the conversion
    double XLOQi = 0.0;
    bool anyAtOrAbove = false;
};

// Handles three cases. With xgi = 0.4, XLOQi = 0.8 and f = 1.1, a result with a sample at or above
// the limit is written from 0.44 with its uncertainty. With all samples below and halving in
// force, the text and K use 0.88. With all below in another mode, they use 0.44. Neither of the
// last two keeps an uncertainty.
airborne::ShortTermIndex shortTermIndex(const std::optional<Ranked>& item, double xgi, double f, int mode,
                                        double ndsch, int decimals)
{
    airborne::ShortTermIndex r;
    if (!item)
        return r;
    double v = xgi;
    r.U = f * item->U;
    if (item->anyAtOrAbove) {
        r.text = domains::resultText(f * v, decimals);
    } else if (domains::halvesLoq(mode)) {
        r.text = domains::belowLoqText(f * item->XLOQi, decimals);
        // K below is taken from v, so v has to change along with the text; otherwise the multiple
        // would belong to a different value than the one shown.
        v = item->XLOQi;
        r.U.reset();
    } else {
        r.text = domains::belowLoqText(f * v, decimals);
        r.U.reset();
    }
    r.K = airborne::multipleOf(f * v, ndsch);
    return r;
}

}  // namespace

// Returns the first error found instead of throwing it, 8-hour activities before short-term ones,
// so the check can also be used without an evaluation. An empty result means that both passed.
std::optional<CalcError> SprawdzDane(const std::vector<Activity>& activities, const std::vector<Activity>& shortTerm,
                                     const Workplace& workplace)
{
    if (auto e = airborne::checkStationary(QStringLiteral("Ocena zgodności warunków pracy z NDS"), kActivities,
                                           QStringLiteral("Xg"), inputs(activities), workplace.PrzeplywC))
        return e;
    return airborne::checkStationary(QStringLiteral("Ocena zgodności warunków pracy z NDSCh"), kShortTerm,
                                     QStringLiteral("Xg"), inputs(shortTerm), workplace.PrzeplywCh);
}

Result Oblicz(const std::vector<Activity>& activities, const std::vector<Activity>& shortTerm,
              const Workplace& workplace, const domains::MethodBlock& method)
{
    if (activities.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kActivities);
    // The stationary evaluations take k = 0 for a reporting mode outside 1 to 3.
    const double k = domains::coverageFactor(method.OblNiepRozsz).value_or(0.0);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    if (auto e = SprawdzDane(activities, shortTerm, workplace))
        throw *e;
    const double f = airborne::volumeFactor(workplace.PrzeliczajNaNorm, workplace.Temp, workplace.Cisn, kWorkplace);
    const double loq = method.GranicaOznaczalnosci;
    const auto own = airborne::ownModelOf(method);

    Result res;
    const auto nds = airborne::stationarySeries(
        inputs(activities), workplace.PrzeplywC, loq, mode, method,
        {kWorkplace, QStringLiteral("PrzeplywC"), QStringLiteral("CHEMSTMAS"), QStringLiteral("Mo"),
         QStringLiteral("CzasPob"), 0});
    res.activities = nds.rows;
    // A series without a flow was not determined: it has no result (an activity without
    // samples would otherwise enter the index with a geometric mean of 1).
    if (workplace.PrzeplywC)
        res.index = airborne::stationaryIndex(nds.sums, f, k, own, method.NDS, mode, method.WynikMiejsc);

    airborne::StationaryNames names{kWorkplace, QStringLiteral("PrzeplywCh"), QStringLiteral("CHEMSTCHMAS"),
                                    QStringLiteral("Mo"), QStringLiteral("CzasPob"), 0};
    airborne::TopTwo<Ranked> top;
    // Starts from the 8-hour series and is only ever switched on in the loop, so one notice covers
    // both series.
    bool anyBelow = nds.anyBelow;
    const auto in = inputs(shortTerm);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Error messages count rows from 1, so the first activity, i = 0, is reported as row 1. It
        // must be set before the call that may use it.
        names.activityRow = static_cast<int>(i) + 1;
        const auto a =
            airborne::stationaryActivity(in[i].samples, workplace.PrzeplywCh, loq, mode, method, false, names);
        anyBelow = anyBelow || a.anyBelow;
        ShortTermRow row{a.X, {}, {}};
        // Without a short-term flow the row keeps its sample values but gets no concentration and
        // does not enter the ranking.
        if (workplace.PrzeplywCh) {
            // The uncertainty is worked out on the unconverted concentration, also in the method's
            // own model, and converted afterwards. With k = 2, Xgi = 5 and urel = 0.1, ui is 1; f
            // = 1.1 then gives Xg = 5.5 and UXg = 1.1.
            const double ui = own ? domains::ownModelUncertainty(k, own->proc, own->units, a.Xgi) : k * a.Xgi * a.urel;
            row.Xg = f * a.Xgi;
            row.UXg = f * ui;
            // Ranking by the unconverted value gives the same order, as f is one common factor for
            // all rows. shortTermIndex() multiplies by it later.
            top.offer(a.Xgi, Ranked{ui, a.XLOQi, a.anyAtOrAbove});
        }
        res.shortTerm.push_back(row);
    }
    res.highest = shortTermIndex(top.first, top.v1, f, mode, method.NDSCH, method.WynikMiejsc);
    res.second = shortTermIndex(top.second, top.v2, f, mode, method.NDSCH, method.WynikMiejsc);
    if (anyBelow)
        res.notice = domains::belowLoqNotice(loq, QStringLiteral("mg"), mode, domains::HalfWording::Limit);
    return res;
}

}  // namespace stationary_chemical

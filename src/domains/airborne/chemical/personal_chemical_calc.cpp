/*
 * Evaluates two series of air samples: the 8-hour samples together give one exposure index, while
 * the short-term samples are valued one by one and the two highest are kept. Both series run
 * through the same sample routine with the same physics, and the second set of parameters is a
 * copy with its own flow, limit substitution and error names. The 8-hour series is finished first,
 * so an error in it is reported before the short-term samples are looked at.
 */
#include "domains/airborne/chemical/personal_chemical_calc.h"

#include "domains/calc_error.h"
#include "domains/result_text.h"

namespace personal_chemical {

using domains::CalcError;

namespace {

const QString kWorkplace = QStringLiteral("CHEMDIZLEC");

// What the ranking carries beside the concentration, which TopTwo keeps itself as v1 and v2.
struct Ranked {
    double U = 0.0;
    bool below = false;
};

// A rank that no sample filled gives an empty index. For a value below the limit the text says so
// and no uncertainty is given, but the multiple K is still worked out from the value.
airborne::ShortTermIndex shortTermIndex(const std::optional<Ranked>& item, double value, double ndsch, int decimals)
{
    airborne::ShortTermIndex r;
    if (!item)
        return r;
    if (item->below) {
        r.text = domains::belowLoqText(value, decimals);
    } else {
        r.text = domains::resultText(value, decimals);
        r.U = item->U;
    }
    r.K = airborne::multipleOf(value, ndsch);
    return r;
}

}  // namespace

Result Oblicz(const std::vector<Sample>& samples, const std::vector<Sample>& shortTermSamples,
              const Workplace& workplace, const domains::MethodBlock& method, QStringList* met)
{
    // Short-term samples alone are not enough: without an 8-hour sample the evaluation stops here.
    if (samples.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."),
                        QStringLiteral("CHEMDIWYNIKI"));
    // The method settings and the conversion factor are settled before any sample is read, so an
    // error in them comes ahead of errors in the samples.
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    const double loq = method.GranicaOznaczalnosci;
    const double f = airborne::volumeFactor(workplace.PrzeliczajNaNorm, workplace.Temp, workplace.Cisn, kWorkplace);
    const auto own = airborne::ownModelOf(method);

    airborne::SeriesParams params;
    params.flow = workplace.PrzeplywC;
    params.loq = loq;
    params.substitute = domains::substitutedLoq(loq, mode);
    // The flow is in dm3/min and the mass in mg, so 1000 brings mg/dm3 to mg/m3. The volume factor
    // is folded in here, which means the concentrations come out already converted and must not be
    // multiplied by f again.
    params.physics.scale = f * 1000.0;
    params.physics.weight = 1.0;
    params.physics.componentProc = method.NiepewnoscAwProc;
    params.physics.componentUnits = method.NiepewnoscAwJedn;
    params.physics.margin = 1e-9;
    params.names = {QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla ceny zgodności warunków "
                                   "pracy z NDS."),
                    kWorkplace,
                    QStringLiteral("PrzeplywC"),
                    QStringLiteral("CHEMDIWYNIKI"),
                    QStringLiteral("MoC"),
                    QStringLiteral("CzasPobierania")};
    std::vector<airborne::SeriesSample> series;
    for (const auto& s : samples)
        series.push_back({s.CzasPobierania, s.Mo});
    const auto nds = airborne::personalSeries(series, params, method);

    Result res;
    res.XC = nds.X();
    res.index = airborne::personalIndex(nds.sums, {workplace.CzasPobRow, workplace.CzasEksp}, k, own, method.NDS, mode,
                                        method.WynikMiejsc);

    // Short-term samples: a value below the limit always takes the whole limit.
    auto shortParams = params;
    shortParams.flow = workplace.PrzeplywCh;
    shortParams.substitute = loq;
    // Replaced as a whole, so that an error from a short-term sample points at its own table and
    // flow field and not at those of the 8-hour series.
    shortParams.names = {QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla ceny zgodności "
                                        "warunków pracy z NDSCh."),
                         kWorkplace,
                         QStringLiteral("PrzeplywCh"),
                         QStringLiteral("CHEMDICHWYNIKI"),
                         QStringLiteral("MoCh"),
                         QStringLiteral("CzasPobierania")};
    airborne::PersonalSeries ch;
    airborne::TopTwo<Ranked> top;
    for (const auto& s : shortTermSamples) {
        // The tiny margin keeps a time of exactly 15 minutes from being flagged through rounding:
        // 15 passes, 15.1 gives a warning. The sample is still evaluated. The warning is recorded
        // before addSample(), which may throw.
        if (s.CzasPobierania > 15.000000001) {
            const QString warning = QStringLiteral(
                "Błąd danych. Czas pobierania próbki do oceny zgodności z NDSCh nie "
                "powinien przekraczać 15 min.");
            res.warnings.append(warning);
            if (met)
                met->append(warning);
        }
        airborne::addSample(ch, {s.CzasPobierania, s.Mo}, shortParams, method);
        const auto& p = ch.samples.back();
        // A sample without a concentration still gets an empty row, which keeps the results in
        // step with the input rows, but it does not take part in the ranking.
        if (!p.X) {
            res.shortTerm.push_back({});
            continue;
        }
        const double x = *p.X;
        // The method's own model, when there is one, replaces the computed uncertainty. Otherwise
        // the relative uncertainty is expanded: k = 2, p.u = 0.1 and x = 5 give u = 1.
        const double u = own ? domains::ownModelUncertainty(k, own->proc, own->units, x) : k * p.u * x;
        res.shortTerm.push_back({x, u});
        top.offer(x, Ranked{u, p.below});
    }
    res.highest = shortTermIndex(top.first, top.v1, method.NDSCH, method.WynikMiejsc);
    res.second = shortTermIndex(top.second, top.v2, method.NDSCH, method.WynikMiejsc);
    // One notice serves both series, so a substitution in either of them is enough.
    if (nds.sums.substituted || ch.sums.substituted)
        res.notice = domains::belowLoqNotice(loq, QStringLiteral("mg"), mode, domains::HalfWording::LowerLimitValue);
    return res;
}

}  // namespace personal_chemical

/*
 * Evaluates one workplace's fibre and dust samples in two parallel passes over the shared
 * personal-sampling code. Each series gets its own flow, quantification limit, unit factor and
 * error names, is turned into concentrations and sums, and then into an 8-hour index. The exposure
 * time, coverage factor and substitution mode are common to both. Bad input ends the evaluation
 * with an exception, so the caller gets a complete result or none.
 */
#include "domains/airborne/fibres/fibres_calc.h"

#include "domains/calc_error.h"
#include "domains/result_text.h"
#include "kit/text/numbers.h"

namespace fibres {

using domains::CalcError;

namespace {

const QString kWorkplace = QStringLiteral("PYLWLZLEC");

}  // namespace

double fibreLoq(const domains::MethodBlock& method)
{
    // A factor of 2 gives a limit of 980 fibres.
    return 490.0 * method.PrzelicznikPPMnaMG;
}

Result Oblicz(const std::vector<MassSample>& mass, const std::vector<FibreSample>& fibres, const Workplace& workplace,
              const domains::MethodBlock& method)
{
    // Only the fibre series is mandatory; an empty mass list is not refused here.
    if (fibres.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."),
                        QStringLiteral("PYLWLRWYNIKI"));
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    const double loqM = method.GranicaOznaczalnosci;
    const double loqF = fibreLoq(method);

    // Mass on a filter: weighed twice, so the A components enter twice.
    airborne::SeriesParams massParams;
    massParams.flow = workplace.PrzeplywC;
    massParams.loq = loqM;
    massParams.substitute = domains::substitutedLoq(loqM, mode);
    // The factor 1000 turns mg/dm³ into mg/m³: 0.5 mg at 2 dm³/min over 250 min is 0.5 / 500 *
    // 1000 = 1 mg/m³.
    massParams.physics = {1000.0, 2.0, method.NiepewnoscAwProc, method.NiepewnoscAwJedn, 1e-7};
    massParams.names = {
        QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla frakcji wdychalnej."),
        kWorkplace,
        QStringLiteral("PrzeplywC"),
        QStringLiteral("PYLWLCWYNIKI"),
        QStringLiteral("MkC"),
        QStringLiteral("CzasPobieraniaC")};
    std::vector<airborne::SeriesSample> m;
    for (const auto& s : mass)
        m.push_back({s.CzasPobieraniaC, s.MkC - s.MoC});
    const auto ms = airborne::personalSeries(m, massParams, method);

    // Fibres counted on a filter: L fibres in Q * t dm³, 1000 cm³ to the dm³; the third
    // component pair of the method is the count's.
    airborne::SeriesParams fibreParams;
    fibreParams.flow = workplace.PrzeplywR;
    fibreParams.loq = loqF;
    fibreParams.substitute = domains::substitutedLoq(loqF, mode);
    // With 0.001, 50000 fibres at 1 dm³/min over 100 min give 50000 / 100 * 0.001 = 0.5 fibres per
    // cm³.
    fibreParams.physics = {0.001, 1.0, method.NiepewnoscRozszeLAMAX, method.NiepewnoscRozszeLCPIK, 1e-7};
    fibreParams.names = {
        QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla włókien respirabilnych."),
        kWorkplace,
        QStringLiteral("PrzeplywR"),
        QStringLiteral("PYLWLRWYNIKI"),
        QStringLiteral("LC"),
        QStringLiteral("CzasPobieraniaC")};
    std::vector<airborne::SeriesSample> f;
    for (const auto& s : fibres)
        f.push_back({s.CzasPobieraniaC, s.LC});
    const auto fs = airborne::personalSeries(f, fibreParams, method);

    Result res;
    res.massXC = ms.X();
    res.fibreXC = fs.X();
    const airborne::ShiftTime time{workplace.CzasPobRow, workplace.CzasEksp};
    auto own = airborne::ownModelOf(method);
    // The fibre index must come first: it uses the laboratory's model with its `units` part
    // intact, which is set to zero just below for the mass. An empty limit is passed as 0.
    res.R = airborne::personalIndex(fs.sums, time, k, own, workplace.NDSR.value_or(0.0), mode, method.WynikMiejsc);
    // This laboratory's own model of the mass series is relative only.
    if (own)
        own->units = 0.0;
    res.C = airborne::personalIndex(ms.sums, time, k, own, workplace.NDSC.value_or(0.0), mode, method.WynikMiejsc);
    // One notice serves both series and quotes both limits even if only one had a substitution.
    if (ms.sums.substituted || fs.sums.substituted)
        res.notice = domains::belowLoqNotice(kit::text::formatGeneral(loqM) + QStringLiteral("mg i ")
                                                 + kit::text::formatGeneral(loqF)
                                                 + QStringLiteral(" włókien na filtrze, "),
                                             mode, domains::HalfWording::LowerLimitValue);
    return res;
}

}  // namespace fibres

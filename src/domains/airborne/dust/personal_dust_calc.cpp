/*
 * Evaluates the inhalable and the respirable fraction side by side from the same rows. The method
 * block is checked first, then each row feeds two separate series, and the sums of each series
 * become that fraction's index. Both fractions share the coverage factor, the limit of
 * quantification and the shift time, but have their own flow and exposure limit. Nothing is kept
 * between calls, and an exception leaves no partial result.
 */
#include "domains/airborne/dust/personal_dust_calc.h"

#include "domains/calc_error.h"
#include "domains/result_text.h"

namespace personal_dust {

using domains::CalcError;

namespace {

const QString kWorkplace = QStringLiteral("PYLDIZLEC");
const QString kSamples = QStringLiteral("PYLDIWYNIKI");

// Dust mass on a filter: the A components enter twice (two weighings of the filter).
airborne::SeriesPhysics massPhysics(const domains::MethodBlock& method)
{
    airborne::SeriesPhysics p;
    p.scale = 1000.0;
    p.weight = 2.0;
    p.componentProc = method.NiepewnoscAwProc;
    p.componentUnits = method.NiepewnoscAwJedn;
    p.margin = 1e-7;
    return p;
}

}  // namespace

Result Oblicz(const std::vector<Sample>& samples, const Workplace& workplace, const domains::MethodBlock& method)
{
    if (samples.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kSamples);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    const double loq = method.GranicaOznaczalnosci;
    // Worked out once, so both fractions replace masses below the limit by the same value.
    const double substitute = domains::substitutedLoq(loq, mode);

    airborne::SeriesParams specC;
    specC.flow = workplace.PrzeplywC;
    specC.loq = loq;
    specC.substitute = substitute;
    specC.physics = massPhysics(method);
    specC.names = {QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla frakcji wdychalnej."),
                   kWorkplace,
                   QStringLiteral("PrzeplywC"),
                   kSamples,
                   QStringLiteral("MkC"),
                   QStringLiteral("CzasPobieraniaC")};
    // The copy carries over the limit, its substitute and the physics, so settings common to both
    // fractions belong above this line. The flow and the names must be replaced, or respirable
    // samples would use the inhalable flow and errors would point to the wrong fields.
    airborne::SeriesParams specR = specC;
    specR.flow = workplace.PrzeplywR;
    specR.names = {QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla pyłu respirabilnego."),
                   kWorkplace,
                   QStringLiteral("PrzeplywR"),
                   kSamples,
                   QStringLiteral("MkR"),
                   QStringLiteral("CzasPobieraniaR")};

    // Row by row, the inhalable sample before the respirable one, as the window visits them.
    airborne::PersonalSeries c;
    airborne::PersonalSeries r;
    for (const auto& s : samples) {
        // The sample mass is the difference of the two filter masses: MoC = 12.30 and MkC = 12.85
        // give 0.55.
        airborne::addSample(c, {s.CzasPobieraniaC, s.MkC - s.MoC}, specC, method);
        // A missing respirable sample enters with time 0 and mass 0, which leaves its XR empty.
        // Its flow may then be empty too, because a flow is demanded only for a fraction that has
        // a sampling time.
        airborne::addSample(r, {s.CzasPobieraniaR.value_or(0.0), s.MkR.value_or(0.0) - s.MoR.value_or(0.0)}, specR,
                            method);
    }

    Result res;
    // Using one index for both series relies on addSample() adding an entry on each call, even for
    // a time of 0. Otherwise later results would slip to the wrong rows.
    for (std::size_t i = 0; i < samples.size(); ++i)
        res.samples.push_back({c.samples[i].X, r.samples[i].X});
    const airborne::ShiftTime time{workplace.CzasPobRow, workplace.CzasEksp};
    const auto own = airborne::ownModelOf(method);
    // An empty NDSC or NDSR is passed on as 0.
    res.C = airborne::personalIndex(c.sums, time, k, own, workplace.NDSC.value_or(0.0), mode, method.WynikMiejsc);
    res.R = airborne::personalIndex(r.sums, time, k, own, workplace.NDSR.value_or(0.0), mode, method.WynikMiejsc);
    // One notice covers both fractions, even when both had masses replaced.
    if (c.sums.substituted || r.sums.substituted)
        res.notice = domains::belowLoqNotice(loq, QStringLiteral("mg"), mode, domains::HalfWording::LowerLimitValue);
    return res;
}

}  // namespace personal_dust

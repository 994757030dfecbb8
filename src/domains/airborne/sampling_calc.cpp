/*
 * Turns sampling readings into concentrations and then into exposure indices for a shift. Personal
 * samples go through `addSample` into `PersonalSums` and from there to `personalIndex`; stationary
 * ones are first evaluated per activity, then weighted by time in `StationarySums` and closed by
 * `stationaryIndex`. The sums must be complete before an index is taken from them. On both paths,
 * values under the limit of quantification are substituted first, and an index that ends up below
 * the limit is printed as such without an uncertainty.
 */
#include "domains/airborne/sampling_calc.h"

#include "domains/measured_values.h"
#include "domains/result_text.h"

#include <cmath>

namespace airborne {

using domains::CalcError;
using domains::kShiftMinutes;

// The margin keeps rounding noise from pushing a value under the limit. With a limit of 0.1 and a
// margin of 0.001, 0.0995 is kept and 0.098 is replaced and flagged.
LoqValue applyLoq(double value, double loq, double margin, double substitute)
{
    if (value < loq - margin)
        return {substitute, true};
    return {value, false};
}

// An empty result tells the index functions to keep the uncertainty calculated from the samples;
// otherwise the laboratory's own model replaces it.
std::optional<OwnModel> ownModelOf(const domains::MethodBlock& method)
{
    if (!method.NiepWlasnaLab)
        return std::nullopt;
    return OwnModel{method.NiepWlasnaProc, method.NiepWlasnaJedn};
}

// Concentrations are weighted by time, and uncertainties are summed as squares whose root is taken
// in `personalIndex`. For t = 60, x = 2 and u = 0.1, `S` grows by 120 and `V` by 12 * 12 = 144. A
// zero time adds nothing.
void PersonalSums::add(double t, double x, double xl, double u)
{
    T += t;
    S += x * t;
    SL += xl * t;
    V += (t * u * x) * (t * u * x);
}

void requireFlow(double flow, const QString& table, const QString& column)
{
    domains::requireMeasured(flow, domains::Measured::Positive, table, 0, column);
}

// Checks and evaluates one row, then adds it to the sums. The row is stored only at the end, so
// one that throws is never appended to `samples`.
void addSample(PersonalSeries& series, const SeriesSample& sample, const SeriesParams& params,
               const domains::MethodBlock& method)
{
    const double t = sample.t;
    const auto v = applyLoq(sample.value, params.loq, params.physics.margin, params.substitute);
    PersonalSample out;
    out.below = v.below;
    if (v.below) {
        // A blank row has value 0 and may fall under the limit, but with no sampling time it must
        // not count as a substituted sample.
        if (t != 0.0)
            series.sums.substituted = true;
    } else {
        series.sums.anyAtOrAbove = true;
    }
    const auto& names = params.names;
    // The row number for messages starts at 1 and relies on each earlier row being stored, which
    // is why blank rows are appended too.
    const int row = static_cast<int>(series.samples.size()) + 1;
    // A sample that holds a value was taken over some time; a row with neither (an activity
    // copied and still to be filled, no respirable sample) has no concentration.
    if (t < 0.0 || (t == 0.0 && sample.value != 0.0))
        domains::requireMeasured(t, domains::Measured::Positive, names.sampleTable, row, names.timeColumn);
    // A missing flow matters only once a row has a sampling time, so a series of blank rows passes
    // without one.
    if (t != 0.0 && !params.flow)
        throw CalcError(names.flowMissing, names.workplaceTable, 0, names.flowColumn);
    double x = 0.0;
    double xl = 0.0;
    if (t != 0.0) {
        const double q = *params.flow;
        requireFlow(q, names.workplaceTable, names.flowColumn);
        // The relative uncertainty divides by this value, so a zero must stop the calculation
        // here.
        if (v.value == 0.0)
            throw CalcError::unplaced(QStringLiteral("oznaczona wartość wynosi 0, niepewności nie można obliczyć."),
                                      names.sampleTable, row, names.valueColumn);
        const auto& ph = params.physics;
        // Mass or count over sampled air volume: with a scale of 1000, a value of 0.96, a flow of
        // 2 and 480 minutes, x is 1.0.
        x = ph.scale * v.value / (q * t);
        // The same formula with the whole limit, even when a substitute entered `x`;
        // `personalIndex` compares the two totals.
        xl = ph.scale * params.loq / (q * t);
        // All four components are made relative before they are combined: the absolute ones are
        // divided by the flow or the value, the percentages by 100. The weight applies to the two
        // analytical ones only. Flow parts of 0.03 and 0.04 alone would give 0.05.
        const double b = method.NiepewnoscBwJedn / q;
        const double j = ph.componentUnits / v.value;
        const double p = ph.componentProc / 100.0;
        const double bp = method.NiepewnoscBwProc / 100.0;
        out.u = std::sqrt(b * b + ph.weight * (j * j) + ph.weight * (p * p) + bp * bp);
        out.X = x;
    }
    series.sums.add(t, x, xl, out.u);
    series.samples.push_back(out);
}

std::vector<std::optional<double>> PersonalSeries::X() const
{
    // Empty entries are kept, so the list has one element per sample, in row order.
    std::vector<std::optional<double>> x;
    for (const auto& s : samples)
        x.push_back(s.X);
    return x;
}

PersonalSeries personalSeries(const std::vector<SeriesSample>& samples, const SeriesParams& params,
                              const domains::MethodBlock& method)
{
    PersonalSeries series;
    for (const auto& s : samples)
        addSample(series, s, params, method);
    return series;
}

// Calculates the index, its uncertainty and its multiple of the limit, then revises them if the
// result lies below the limit of quantification.
ExposureIndex personalIndex(const PersonalSums& sums, const ShiftTime& time, double k,
                            const std::optional<OwnModel>& own, double limit, int mode, int decimals)
{
    ExposureIndex r;
    if (sums.T == 0.0)
        return r;  // no sampling time: every field stays empty, also after the marking below
    r.Te = sums.T;
    double cw = 0.0;
    double cwL = 0.0;
    double u = 0.0;
    // When sampling covered the whole exposure, the sum is spread directly over the shift.
    // Otherwise the mean concentration is scaled by the exposure time: S = 120 over T = 60 is a
    // mean of 2, and half a shift of exposure gives 1. An empty `CzasEksp` counts as 0.
    if (time.CzasPobRow.value_or(false)) {
        cw = sums.S / kShiftMinutes;
        cwL = sums.SL / kShiftMinutes;
        u = k * std::sqrt(sums.V) / kShiftMinutes;
    } else {
        const double te = time.CzasEksp.value_or(0.0);
        cw = (te / kShiftMinutes) * (sums.S / sums.T);
        cwL = (te / kShiftMinutes) * (sums.SL / sums.T);
        u = k * te * std::sqrt(sums.V) / (kShiftMinutes * sums.T);
    }
    // Needs the finished `cw`, so it has to follow both branches above.
    if (own)
        u = domains::ownModelUncertainty(k, own->proc, own->units, cw);
    r.Cw = domains::resultText(cw, decimals);
    r.U = u;
    r.K = multipleOf(cw, limit);
    // In these modes the index is compared with the one built from whole limits, and the larger
    // replaces it in the multiple too: with cw = 0.5, cwL = 0.8 and a limit of 2, `K` becomes 0.4
    // instead of 0.25. In other modes only a series with no sample at or above the limit is
    // marked, and `K` stays based on `cw`.
    if (domains::halvesLoq(mode)) {
        if (cw < cwL) {
            r.Cw = domains::belowLoqText(cwL, decimals);
            r.K = multipleOf(cwL, limit);
            r.U.reset();
        }
    } else if (!sums.anyAtOrAbove) {
        r.Cw = domains::belowLoqText(cw, decimals);
        r.U.reset();
    }
    return r;
}

// Evaluates the samples of one activity as a log-normal set. Without a flow it returns early with
// zero concentrations and the limit flags; the statistics stay at their defaults.
StationaryActivity stationaryActivity(const std::vector<StationarySample>& samples, std::optional<double> flow,
                                      double loq, int mode, const domains::MethodBlock& method, bool eightHour,
                                      const StationaryNames& names)
{
    constexpr double margin = 1e-11;
    StationaryActivity a;
    const double q = flow.value_or(0.0);
    if (flow && !samples.empty())
        requireFlow(q, names.workplaceTable, names.flowColumn);
    double massSum = 0.0;
    double volumeSum = 0.0;
    double loqSum = 0.0;
    double logSum = 0.0;
    std::vector<double> logs;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        const auto& s = samples[j];
        // Guards the division; a zero flow or time gives a concentration of 0, which is rejected
        // below if a flow was entered.
        const bool given = q != 0.0 && s.time != 0.0;
        const auto m = applyLoq(s.mass, loq, margin, domains::substitutedLoq(loq, mode));
        const double x = given ? 1000.0 * m.value / (q * s.time) : 0.0;
        if (m.below) {
            a.anyBelow = true;
            massSum += loq;  // the whole limit, also when its half entered the concentration
        } else {
            a.anyAtOrAbove = true;
            massSum += s.mass;
        }
        // Stored before the flow is considered, so there is one entry per sample even without a
        // flow.
        a.X.push_back(x);
        if (!flow)
            continue;
        const int row = static_cast<int>(j) + 1;
        domains::requireMeasured(s.time, domains::Measured::Positive, names.sampleTable, row, names.timeColumn,
                                 names.activityRow);
        // The logarithm needs a positive concentration, and one such sample would spoil the
        // geometric mean of the whole activity.
        if (x <= 0.0)
            throw CalcError::unplaced(QStringLiteral("stężenie próbki %1; średniej geometrycznej nie można obliczyć.")
                                          .arg(x == 0.0 ? QStringLiteral("wynosi 0") : QStringLiteral("jest ujemne")),
                                      names.sampleTable, row, names.massColumn, names.activityRow);
        // Air volume in m3: 480 min at 2 dm3/min is 0.96.
        volumeSum += s.time * q / 1000.0;
        logSum += std::log10(x);
        logs.push_back(std::log10(x));
        if (given)
            loqSum += 1000.0 * loq / (q * s.time);
    }
    if (!flow)
        return a;
    const auto n = static_cast<double>(samples.size());
    // With no samples `n` is 0, so the means are set to 0 instead of being divided.
    const double meanMass = samples.empty() ? 0.0 : massSum / n;
    const double meanVolume = samples.empty() ? 0.0 : volumeSum / n;
    a.XLOQi = samples.empty() ? 0.0 : loqSum / n;
    a.stats = domains::logNormalStats(logSum, logs, eightHour);
    a.Xgi = a.stats.geometricMean();
    // If the mean limit exceeds the geometric mean, half of it is used: 0.4 against 0.3 gives 0.2.
    // This precedes the uncertainty below, which divides by `Xgi`; the upper and lower bounds
    // still come from the statistics.
    if (eightHour && domains::halvesLoq(mode) && a.XLOQi > a.Xgi)
        a.Xgi = a.XLOQi / 2.0;
    a.GGi = a.stats.upper();
    a.DGi = a.stats.lower();
    const double e = a.stats.spreadFactor();
    double sum = (e / a.Xgi) * (e / a.Xgi) + (method.NiepewnoscAwProc / 100.0) * (method.NiepewnoscAwProc / 100.0)
                 + (method.NiepewnoscBwProc / 100.0) * (method.NiepewnoscBwProc / 100.0);
    if (meanMass != 0.0)
        sum += (method.NiepewnoscAwJedn / meanMass) * (method.NiepewnoscAwJedn / meanMass);
    // A nonzero mean volume implies a nonzero flow, so this test also protects the division by
    // `q`.
    if (meanVolume != 0.0)
        sum += (method.NiepewnoscBwJedn / q) * (method.NiepewnoscBwJedn / q);
    a.urel = std::sqrt(sum);
    return a;
}

ActivityRow activityRow(const StationaryActivity& a, bool determined)
{
    ActivityRow row;
    row.X = a.X;
    // Without a flow these fields stay empty, so that the defaults are not shown as results.
    if (determined) {
        row.Xg = a.Xgi;
        row.GG = a.GGi;
        row.DG = a.DGi;
    }
    return row;
}

// Each activity counts by its exposure time. The uncertainty terms are squared here, and
// `stationaryIndex` takes the root.
void StationarySums::add(double ti, const StationaryActivity& a)
{
    T += ti;
    XT += a.Xgi * ti;
    GT += a.GGi * ti;
    DT += a.DGi * ti;
    U2 += (a.urel * a.Xgi * ti) * (a.urel * a.Xgi * ti);
    LT += a.XLOQi * ti;
    anyAtOrAbove = anyAtOrAbove || a.anyAtOrAbove;
}

// `names` is taken by value because the loop writes the current activity number into it for error
// messages. An activity without a time adds nothing to the sums, though its row is still returned.
StationarySeries stationarySeries(const std::vector<StationaryInput>& activities, std::optional<double> flow,
                                  double loq, int mode, const domains::MethodBlock& method, StationaryNames names)
{
    StationarySeries series;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        names.activityRow = static_cast<int>(i) + 1;
        const auto a = stationaryActivity(activities[i].samples, flow, loq, mode, method, true, names);
        series.sums.add(activities[i].Ti.value_or(0.0), a);
        series.anyBelow = series.anyBelow || a.anyBelow;
        series.rows.push_back(activityRow(a, flow.has_value()));
    }
    return series;
}

// Reports the first activity that lacks samples or an exposure time, and nothing when no flow is
// given, since the series is then not calculated.
std::optional<domains::CalcError> checkStationary(const QString& caption, const QString& table,
                                                  const QString& column, const std::vector<StationaryInput>& rows,
                                                  const std::optional<double>& flow)
{
    if (!flow)
        return std::nullopt;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].samples.empty() && rows[i].Ti)
            continue;
        const int row = static_cast<int>(i) + 1;
        return CalcError(QStringLiteral("Błąd danych, tabela \"%1\": kolumna 3, wiersz %2 ! Nie zawiera danych do "
                                        "obliczeń lub nie określono czasu narażenia, określ \"Czas narażenia\" i "
                                        "wprowadź dane (kolumna 3). Lub wyczyść pola \"Przepływ powietrza w "
                                        "aspiratorze\" i \"Czas narażenia\".")
                             .arg(caption)
                             .arg(row),
                         table, row, column);
    }
    return std::nullopt;
}

StationaryIndex stationaryIndex(const StationarySums& sums, double F, double k, const std::optional<OwnModel>& own,
                                double limit, int mode, int decimals)
{
    StationaryIndex r;
    if (sums.T == 0.0)
        return r;
    // `F` scales the result, its bounds, its uncertainty and the limit alike, so the comparison
    // with `loqw` below does not depend on it.
    double xgw = F * sums.XT / kShiftMinutes;
    const double ggw = F * sums.GT / kShiftMinutes;
    const double dgw = F * sums.DT / kShiftMinutes;
    const double uw = F * std::sqrt(sums.U2) / kShiftMinutes;
    const double loqw = F * sums.LT / kShiftMinutes;
    r.Te = sums.T;
    r.U = own ? domains::ownModelUncertainty(k, own->proc, own->units, xgw) : k * uw;
    r.Xg = domains::resultText(xgw, decimals);
    if (domains::halvesLoq(mode)) {
        // The replaced `xgw` also feeds the multiple further down, so `K` must be set after this
        // step.
        if (loqw > xgw) {
            r.Xg = domains::belowLoqText(loqw, decimals);
            xgw = loqw;
            r.U.reset();
        }
    } else if (!sums.anyAtOrAbove) {
        r.Xg = domains::belowLoqText(xgw, decimals);
        r.U.reset();
    }
    r.GG = ggw;
    r.DG = dgw;
    r.K = multipleOf(xgw, limit);
    return r;
}

std::optional<double> multipleOf(double value, double limit)
{
    // A limit of 0 stands for no limit: the multiple stays empty and nothing is divided by zero.
    if (limit == 0.0)
        return std::nullopt;
    return value / limit;
}

// Returns 1 when no conversion is wanted; otherwise relates the air to 293 K and 1013 pressure
// units. At 1013, a temperature of 20 gives exactly 1 and 30 gives 303 / 293, about 1.034. An
// empty temperature counts as 0.
double volumeFactor(std::optional<bool> PrzeliczajNaNorm, std::optional<double> Temp, std::optional<double> Cisn,
                    const QString& table)
{
    if (!PrzeliczajNaNorm.value_or(false))
        return 1.0;
    const double p = Cisn.value_or(0.0);
    // An empty pressure and an entered 0 both end here, before the division.
    if (p == 0.0)
        throw CalcError(QStringLiteral("Błąd danych. Wprowadź ciśnienie w miejscu pobierania, aby przeliczyć "
                                       "objętość powietrza na warunki umowne."),
                        table, 0, QStringLiteral("Cisn"));
    // A pressure below 0 would make the air volume negative.
    domains::requireMeasured(p, domains::Measured::Positive, table, 0, QStringLiteral("Cisn"));
    return (Temp.value_or(0.0) + 273.0) * 1013.0 / (p * 293.0);
}

}  // namespace airborne

// What the airborne domains' evaluations share: the substitution of values below the limit
// of quantification, the 8-hour index of personal sampling (dust, fibres, chemical agents),
// the activity statistics and the 8-hour index of stationary sampling, and the ranking of the
// two highest short-term values.
#pragma once

#include "domains/calc_error.h"
#include "domains/lognormal_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace airborne {

// A value below the limit by more than `margin` is replaced by `substitute`.
struct LoqValue {
    double value = 0.0;
    bool below = false;
};
LoqValue applyLoq(double value, double loq, double margin, double substitute);

// The laboratory's own model as a domain applies it (the mass series of fibres has no
// absolute term); nullopt when the method uses its components.
struct OwnModel {
    double proc = 0.0;
    double units = 0.0;
};
std::optional<OwnModel> ownModelOf(const domains::MethodBlock& method);

// How the sampling time relates to the exposure time: `CzasPobRow` true, the samples cover
// it; false or empty, they are shorter and `CzasEksp` (empty: 0) is the exposure time.
struct ShiftTime {
    std::optional<bool> CzasPobRow;
    std::optional<double> CzasEksp;
};

// The sums of one personal-sampling series over its samples.
struct PersonalSums {
    double T = 0.0;   // sampling times
    double S = 0.0;   // X * t
    double SL = 0.0;  // XL * t, XL the concentration the full limit would give
    double V = 0.0;   // (t * u * X)^2
    bool anyAtOrAbove = false;  // a sample (of any time) at or above the limit
    bool substituted = false;   // a sample with a time was below the limit

    void add(double t, double x, double xl, double u);
};

// What distinguishes one personal series: a sample of value v (mass, fibre count) over t
// minutes at flow Q has X = scale * v / (Q * t) and the relative uncertainty
// sqrt((BwJ / Q)^2 + w (J / v)^2 + w (P / 100)^2 + (BwP / 100)^2), with the domain's
// component pair J, P and weight w.
struct SeriesPhysics {
    double scale = 1000.0;
    double weight = 1.0;
    double componentProc = 0.0;
    double componentUnits = 0.0;
    double margin = 1e-7;  // a value below the limit by no more than this counts as at it
};

// The texts and places a series' errors name.
struct SeriesNames {
    QString flowMissing;     // the window's message for an empty flow
    QString workplaceTable;
    QString flowColumn;
    QString sampleTable;
    QString valueColumn;
    QString timeColumn;
};

struct SeriesSample {
    double t = 0.0;
    double value = 0.0;
};

struct PersonalSample {
    std::optional<double> X;  // empty when the sampling time is 0
    double u = 0.0;
    bool below = false;       // below the limit (whatever its time)
};

struct PersonalSeries {
    std::vector<PersonalSample> samples;
    PersonalSums sums;

    std::vector<std::optional<double>> X() const;  // each sample's concentration, as stored
};

// Everything a personal series' samples are evaluated with.
struct SeriesParams {
    std::optional<double> flow;
    double loq = 0.0;
    double substitute = 0.0;  // what a value below the limit becomes
    SeriesPhysics physics;
    SeriesNames names;
};

// Adds the next sample (its 1-based row is the count so far): a value below the limit takes
// the substitute; a sample with a time needs the flow (`names.flowMissing` when it is empty).
// What cannot have been measured stops: a flow of 0 or less, a negative sampling time, a time
// of 0 of a sample that holds a value. A value of 0 after substitution would divide by zero and
// stops with an error.
void addSample(PersonalSeries& series, const SeriesSample& sample, const SeriesParams& params,
               const domains::MethodBlock& method);
PersonalSeries personalSeries(const std::vector<SeriesSample>& samples, const SeriesParams& params,
                              const domains::MethodBlock& method);

// A flow of 0 or less leaves no concentration to compute.
void requireFlow(double flow, const QString& table, const QString& column);

// An exposure index as the workplace record stores it: time, text, uncertainty, multiple.
struct ExposureIndex {
    std::optional<double> Te;
    std::optional<QString> Cw;
    std::optional<double> U;
    std::optional<double> K;
};

// The 8-hour index of a personal series with its marking below the limit: mode 2 reports
// "poniżej " and the index of the full limit when the index lies below it; other modes report
// "poniżej " and the index when no sample reached the limit. No sampling time clears it all.
ExposureIndex personalIndex(const PersonalSums& sums, const ShiftTime& time, double k,
                            const std::optional<OwnModel>& own, double limit, int mode, int decimals);

// One sample of a stationary activity: its mass (mg) and sampling time (min).
struct StationarySample {
    double mass = 0.0;
    double time = 0.0;
};

// Where a stationary series' values live, for the messages of impossible values.
struct StationaryNames {
    QString workplaceTable;
    QString flowColumn;
    QString sampleTable;
    QString massColumn;
    QString timeColumn;
    int activityRow = 0;  // 1-based row of the activity in its grid
};

// An activity of a stationary series, evaluated from its samples with the series' flow.
struct StationaryActivity {
    std::vector<double> X;  // concentration of each sample, as posted
    domains::LogNormalStats stats;
    double Xgi = 0.0;   // geometric mean (mode 2: half the limit concentration when above it)
    double GGi = 0.0;   // 10^(upper limit); 1 below two samples
    double DGi = 0.0;
    double urel = 0.0;  // relative standard uncertainty
    double XLOQi = 0.0; // mean concentration the limit would give
    bool anyAtOrAbove = false;
    bool anyBelow = false;
};

// The samples are concentrations 1000 * m / (Q * t) (0 without flow or time); below the
// limit they take the limit, or its half in mode 2. An 8-hour activity (`eightHour`) also gets
// its confidence limits and, in mode 2, half its limit concentration when its geometric mean
// lies below that; a short-term one gets neither. With a flow, a flow or a sampling time of 0
// or less cannot have been measured, and the geometric mean needs the logarithm of every
// sample: a concentration of 0 or less stops with an error naming the sample's mass. Without a flow (`flow` empty: the series was not determined)
// only the sample values are computed.
StationaryActivity stationaryActivity(const std::vector<StationarySample>& samples, std::optional<double> flow,
                                      double loq, int mode, const domains::MethodBlock& method, bool eightHour,
                                      const StationaryNames& names);

// What an 8-hour activity row stores: its samples' `X` and its `Xg`, `GG`, `DG` (empty when
// the series has no flow).
struct ActivityRow {
    std::vector<double> X;
    std::optional<double> Xg;
    std::optional<double> GG;
    std::optional<double> DG;
};
ActivityRow activityRow(const StationaryActivity& a, bool determined);

// The time-weighted sums of a stationary series over its activities.
struct StationarySums {
    double T = 0.0;
    double XT = 0.0;
    double GT = 0.0;
    double DT = 0.0;
    double U2 = 0.0;
    double LT = 0.0;
    bool anyAtOrAbove = false;

    void add(double ti, const StationaryActivity& a);
};

struct StationaryIndex {
    std::optional<double> Te;
    std::optional<QString> Xg;
    std::optional<double> U;
    std::optional<double> K;
    std::optional<double> GG;
    std::optional<double> DG;
};

// The 8-hour index of a stationary series, F being the volume conversion (1 for dust).
// Mode 2: below the time-weighted limit concentration it reports "poniżej " and that value;
// other modes: "poniżej " and the index when no activity had a sample at or above the limit.
// No exposure time clears it all.
StationaryIndex stationaryIndex(const StationarySums& sums, double F, double k, const std::optional<OwnModel>& own,
                                double limit, int mode, int decimals);

// The two highest values of a series, strictly ranked: of equal values the earlier keeps the
// higher place, and nothing at or below 0 is ranked.
template <class Item>
struct TopTwo {
    std::optional<Item> first;
    std::optional<Item> second;
    double v1 = 0.0;
    double v2 = 0.0;

    void offer(double v, const Item& item)
    {
        if (v > v1) {
            second = first;
            v2 = v1;
            first = item;
            v1 = v;
        } else if (v > v2) {
            second = item;
            v2 = v;
        }
    }
};

// An 8-hour activity of a stationary series: its exposure time (empty reads as 0) and samples.
struct StationaryInput {
    std::optional<double> Ti;
    std::vector<StationarySample> samples;
};

struct StationarySeries {
    std::vector<ActivityRow> rows;
    StationarySums sums;
    bool anyBelow = false;  // a sample below the limit, for the closing notice
};

// Every activity of an 8-hour series in order (`names.activityRow` is set for each).
StationarySeries stationarySeries(const std::vector<StationaryInput>& activities, std::optional<double> flow,
                                  double loq, int mode, const domains::MethodBlock& method, StationaryNames names);

// The input check of the stationary windows: an activity of a series with a flow must have
// samples and an exposure time. `caption` is the grid's heading; nullopt when all is complete.
std::optional<domains::CalcError> checkStationary(const QString& caption, const QString& table,
                                                  const QString& column, const std::vector<StationaryInput>& rows,
                                                  const std::optional<double>& flow);

// One of the two highest short-term values as the workplace record stores it: the text
// (a value, or "poniżej " and one), its uncertainty and its multiple of NDSCh.
struct ShortTermIndex {
    std::optional<QString> text;
    std::optional<double> U;
    std::optional<double> K;
};

// The multiple of a limit: empty when the limit is 0 (or empty).
std::optional<double> multipleOf(double value, double limit);

// The volume conversion to 20 °C and 1013 hPa of the chemical domains:
// (Temp + 273) * 1013 / (Cisn * 293) when switched on, else 1. A pressure of 0 (or empty)
// with the conversion on stops with an error naming `Cisn` of `table`; a pressure below 0 cannot
// have been measured.
double volumeFactor(std::optional<bool> PrzeliczajNaNorm, std::optional<double> Temp, std::optional<double> Cisn,
                    const QString& table);

}  // namespace airborne

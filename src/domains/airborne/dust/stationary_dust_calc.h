// Industrial dust by stationary sampling (PS): the evaluation of one workplace's activities
// (log-normal filter samples, 95 % limits) into the 8-hour index of the inhalable and the
// respirable fraction.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace stationary_dust {

// A PYLSTCMAS or PYLSTRMAS sample.
struct Sample {
    double Mo = 0.0;
    double Mk = 0.0;
    double CzasPob = 0.0;
};

// A PYLSTWYNIKI row with the samples of both fractions.
struct Activity {
    std::optional<double> CzasNarazeniaC;
    std::optional<double> CzasNarazeniaR;
    std::vector<Sample> C;
    std::vector<Sample> R;
};

// The PYLSTZLEC fields the evaluation reads; an empty flow marks a fraction not determined.
struct Workplace {
    std::optional<double> PrzeplywC;
    std::optional<double> PrzeplywR;
    std::optional<double> NDSC;
    std::optional<double> NDSR;
};

struct Result {
    std::vector<airborne::ActivityRow> C;  // per activity: `X` of its samples, `XgC`, `GGC`, `DGC`
    std::vector<airborne::ActivityRow> R;  // `XgR`, `GGR`, `DGR`
    airborne::StationaryIndex indexC;      // TeC, XgC, UXgC, KXgC, GGC, DGC
    airborne::StationaryIndex indexR;      // TeR, XgR, UXgR, KXgR, GGR, DGR
    std::optional<QString> notice;
};

// `TForm72.SprawdzDane`: an activity of a fraction whose flow is filled needs samples of that
// fraction and its exposure time.
std::optional<domains::CalcError> SprawdzDane(const std::vector<Activity>& activities, const Workplace& workplace);

// The evaluation of "Oblicz". Throws domains::CalcError: no activity; the method block
// (POLE1D); the check above; a sample whose concentration has no logarithm.
Result Oblicz(const std::vector<Activity>& activities, const Workplace& workplace, const domains::MethodBlock& method);

}  // namespace stationary_dust

// Industrial dust by personal sampling (PD): the evaluation of one workplace's filter samples
// into the 8-hour exposure index of the inhalable and the respirable fraction.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace personal_dust {

// One PYLDIWYNIKI row: the inhalable sample (required) and the respirable one (optional;
// an empty value reads as 0).
struct Sample {
    double CzasPobieraniaC = 0.0;
    double MoC = 0.0;
    double MkC = 0.0;
    std::optional<double> CzasPobieraniaR;
    std::optional<double> MoR;
    std::optional<double> MkR;
};

// The PYLDIZLEC fields the evaluation reads.
struct Workplace {
    std::optional<double> PrzeplywC;
    std::optional<double> PrzeplywR;
    std::optional<bool> CzasPobRow;
    std::optional<double> CzasEksp;
    std::optional<double> NDSC;
    std::optional<double> NDSR;
};

// What a sample row gets: its concentrations, empty where the fraction's time is 0.
struct SampleResult {
    std::optional<double> XC;
    std::optional<double> XR;
};

struct Result {
    std::vector<SampleResult> samples;
    airborne::ExposureIndex C;  // TeC, CwC, UCwC, KCwC
    airborne::ExposureIndex R;  // TeR, CwR, UCwR, KCwR
    std::optional<QString> notice;  // shown once when a sample with a time was below the limit
};

// The evaluation of "Oblicz". Throws domains::CalcError: no sample rows; the method block
// (k, POLE1D); an empty flow of a fraction that has a sampling time; and where a sample
// would divide by zero (a flow of 0, a mass of 0 after substitution).
Result Oblicz(const std::vector<Sample>& samples, const Workplace& workplace, const domains::MethodBlock& method);

}  // namespace personal_dust

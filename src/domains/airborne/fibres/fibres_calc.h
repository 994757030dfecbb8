// Respirable dust and fibres by personal sampling (PW): the evaluation of one workplace's mass
// samples (inhalable dust, mg/m³) and fibre-count samples (fibres per cm³) into their 8-hour
// exposure indices.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace fibres {

// A PYLWLCWYNIKI row.
struct MassSample {
    double CzasPobieraniaC = 0.0;
    double MoC = 0.0;
    double MkC = 0.0;
};

// A PYLWLRWYNIKI row: `LC` fibres counted on the filter.
struct FibreSample {
    double CzasPobieraniaC = 0.0;
    double LC = 0.0;
};

// The PYLWLZLEC fields the evaluation reads.
struct Workplace {
    std::optional<double> PrzeplywC;
    std::optional<double> PrzeplywR;
    std::optional<bool> CzasPobRow;
    std::optional<double> CzasEksp;
    std::optional<double> NDSC;
    std::optional<double> NDSR;
};

struct Result {
    std::vector<std::optional<double>> massXC;   // `XC` per mass sample; empty when its time is 0
    std::vector<std::optional<double>> fibreXC;  // `XC` per fibre sample
    airborne::ExposureIndex C;  // TeC, CwC, UCwC, KCwC
    airborne::ExposureIndex R;  // TeR, CwR, UCwR, KCwR
    std::optional<QString> notice;
};

// The fibre limit of quantification: 490 times the method's `PrzelicznikPPMnaMG`, fibres on
// the filter.
double fibreLoq(const domains::MethodBlock& method);

// The evaluation of "Oblicz". Throws domains::CalcError: no fibre sample; the method block;
// an empty flow of a series whose sample has a time; a flow of 0, or a mass or count of 0
// after substitution (a division by zero).
Result Oblicz(const std::vector<MassSample>& mass, const std::vector<FibreSample>& fibres, const Workplace& workplace,
              const domains::MethodBlock& method);

}  // namespace fibres

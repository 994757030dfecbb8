// Clothing insulation (IC): the insulation of the ensemble from the garments worn, in clo
// and in m²·K/W, with its expanded uncertainty.
#pragma once

#include "domains/calc_error.h"
#include "domains/uncertainty_calc.h"

#include <optional>
#include <vector>

namespace thermal::clothing {

// 1 clo in m²·K/W.
inline constexpr double kCloSI = 0.155;

struct Result {
    double CLO = 0.0;     // Icl, clo
    double UCLO = 0.0;    // k · u, clo
    double CLOSI = 0.0;   // m²·K/W
    double UCLOSI = 0.0;  // m²·K/W
};

// `clo` holds the `Clo` of every garment row (CLOWYNIKI) of the workplace; an empty value
// counts as 0. Throws domains::CalcError without garments, and for a reporting mode
// outside 1 to 3 (no coverage factor is defined for it).
Result Oblicz(const std::vector<std::optional<double>>& clo, const domains::MethodBlock& method);

}  // namespace thermal::clothing

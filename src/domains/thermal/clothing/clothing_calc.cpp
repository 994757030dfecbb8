/*
 * Sums the garments' insulation, derives the ensemble's value and its uncertainty from the sum,
 * and returns both in clo and in SI units.
 */
#include "domains/thermal/clothing/clothing_calc.h"

#include "domains/calc_error.h"
#include "domains/measured_values.h"

#include <cmath>

namespace thermal::clothing {

Result Oblicz(const std::vector<std::optional<double>>& clo, const domains::MethodBlock& method)
{
    if (clo.empty())
        throw domains::CalcError(QStringLiteral("Wprowadź elementy odzieży przed wykonaniem obliczeń."),
                                 QStringLiteral("CLOWYNIKI"));
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    double sum = 0.0;
    for (std::size_t i = 0; i < clo.size(); ++i) {
        const double c = clo[i].value_or(0.0);
        // An empty value is already 0 here and so passes as not negative; rows are counted from 1.
        domains::requireMeasured(c, domains::Measured::NotNegative, QStringLiteral("CLOWYNIKI"),
                                 static_cast<int>(i) + 1, QStringLiteral("Clo"));
        sum += c;
    }
    // The ensemble from the sum of its garments' insulation.
    const double icl = 0.835 * sum + 0.161;
    // Garments of 0.5 and 0.3 clo give icl = 0.835 · 0.8 + 0.161 = 0.829. With 10 % and 0.05 clo,
    // u = hypot(0.0829, 0.05) ≈ 0.097.
    const double u = method.NiepWlasnaLab
        ? domains::ownModelUncertainty(1.0, method, icl)
        : std::hypot(method.NiepewnoscBwProc * icl / 100.0, method.NiepewnoscBwJedn);
    return {icl, k * u, kCloSI * icl, kCloSI * k * u};
}

}  // namespace thermal::clothing

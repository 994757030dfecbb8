// Moderate environment (MU): PMV and PPD of every activity row and of the time-weighted
// climate of the workplace, their uncertainties, the draught rating and the local
// discomfort of a workplace measured at three heights.
#pragma once

#include "domains/uncertainty_calc.h"
#include "domains/thermal/moderate/comfort_calc.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace thermal::moderate {

// One activity row of MIKUMWYNIKI: its duration and the readings lists of the four
// quantities at head (G), abdomen (B) and ankle (K) height.
struct Row : ClimateLists {
    double CzasEksp = 0.0;  // Tm, min
};

// What the evaluation reads of the workplace record MIKUMZLEC.
struct Workplace {
    std::optional<bool> SrodowiskoJednorodne;  // only True means homogeneous
    double Metabolizm = 0.0;                   // M, W/m²
    double Icl = 0.0;                          // clo
    std::optional<double> PracaZewnetrzna;     // W, W/m²; none entered is none done
};

struct RowResult {
    double Ta = 0.0, Tg = 0.0, RH = 0.0, Va = 0.0;
    double Var = 0.0, To = 0.0, Tr = 0.0;
    double PMV = 0.0, UPMV = 0.0;
    double PPD = 0.0, UPPD = 0.0;
    // Empty when not greater than 0: the field is cleared.
    std::optional<double> PDa, PDr, DR;
};

struct Result {
    std::vector<RowResult> rows;
    double Var = 0.0, To = 0.0;
    double PMV = 0.0, UPMV = 0.0;
    double PPD = 0.0, UPPD = 0.0;
    double Te = 0.0;
    QStringList modelNotices;         // shown as the model meets them, before posting
    std::optional<QString> notice;    // total time above 60 min, shown after posting
};

// Standard uncertainty of PMV from the components: the metabolic rate through cM plus the
// PMV component, the two added (not in quadrature).
double componentUncertainty(double cM, double M, double PMV, const domains::MethodBlock& method);

QString timeBaseNotice(double total);

// The evaluation of all rows of one workplace. Throws domains::CalcError when there are no
// rows, a reading is no number, the total time is 0 or the model meets an undefined value.
Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method);

}  // namespace thermal::moderate

// Hot environment (MG): the WBGT index of every activity row and of the workplace over a
// one-hour base, its uncertainty and the reference WBGT value of the metabolic rate class
// (ISO 7243:1989).
#pragma once

#include "domains/calc_error.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace thermal::hot {

// One activity row of MIKGOWYNIKI: its duration and the readings lists of the three
// temperatures at head (G), abdomen (B) and ankle (K) height.
struct Row {
    double CzasEksp = 0.0;  // Tm, min
    QString TaG, TaB, TaK;
    QString TgG, TgB, TgK;
    QString TnwG, TnwB, TnwK;
};

// What the evaluation reads of the workplace record MIKGOZLEC.
struct Workplace {
    std::optional<bool> SrodowiskoJednorodne;  // only True means homogeneous
    bool Znaslonecznieniem = false;            // solar load: the three-temperature formula
    bool Zaaklimatyzowana = false;
    bool RuchPowOdczuwalny = false;
    std::optional<double> Metabolizm;          // M, W/m²
};

struct RowResult {
    // Empty for a homogeneous workplace: the fields keep what they hold.
    std::optional<double> WBGTG;
    double WBGTB = 0.0;
    std::optional<double> WBGTK;
    double WBGT = 0.0;
    double UWBGT = 0.0;  // k · u
    double u = 0.0;      // standard uncertainty of the row's WBGT (not posted)
    double Tg = 0.0;
    double Tnw = 0.0;
    double Ta = 0.0;
};

// Everything "Oblicz" posts, and the notice shown after posting.
struct Result {
    std::vector<RowResult> rows;
    double WBGT = 0.0;
    double UWGBT = 0.0;
    double Te = 0.0;
    std::optional<double> WBGTodniesienia;  // empty: the field is cleared
    std::optional<QString> notice;          // total time above 60 min
};

// WBGT at one height from the means of that height.
double wbgtIndex(double tnw, double tg, double ta, bool solarLoad);

// The reference value for the metabolic rate class; empty for M empty or 0.
std::optional<double> referenceWbgt(std::optional<double> metabolicRate, bool acclimatised, bool airMovement);

// The notice for a total time T above 60 min.
QString timeBaseNotice(double total);

// The evaluation of all rows of one workplace. Throws domains::CalcError when there are
// no rows or a reading is no number (nothing is then to be posted).
Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method);

}  // namespace thermal::hot

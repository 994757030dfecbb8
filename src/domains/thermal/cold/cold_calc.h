// Cold environment (MZ): for every activity row the wind-chill temperature with its
// uncertainty and the permitted exposure time, and the required clothing insulation
// IREQmin and IREQneutral with the matching basic clothing insulation (ISO 11079).
#pragma once

#include "domains/thermal/thermal_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <cmath>
#include <optional>
#include <vector>

namespace thermal::cold {

// One activity row of MIKZIWYNIKI.
struct Row : ClimateLists {
    double CzasEksp = 0.0;    // Tm, min
    double Metabolizm = 0.0;  // M, W/m²
};

// What the evaluation reads of the workplace record MIKZIZLEC.
struct Workplace {
    std::optional<bool> SrodowiskoJednorodne;  // only True means homogeneous
    double PrzenikalnoscPary = 0.0;            // air permeability p of the clothing, l/(m²·s)
};

struct RowResult {
    double Ta = 0.0, Tg = 0.0, RH = 0.0, Va = 0.0;
    double Var = 0.0, To = 0.0, Tr = 0.0;
    double IREQm = 0.0, UIREQm = 0.0;       // clo
    double IREQm2J = 0.0, UIREQm2J = 0.0;   // m²·K/W
    double IREQn = 0.0;                     // clo
    double Iclm = 0.0, Icln = 0.0;          // clo
    double Twc = 0.0, UTwc = 0.0;           // °C
    QString Tdop;
};

struct Result {
    std::vector<RowResult> rows;
    double Te = 0.0;
};

// sat(t) = 0.1333 · exp(18.6686 − 4030.183 / (t + 235)), kPa.
double saturatedVapourPressure(double t);

// The wind-chill temperature; V = 1.5 · va · 3.6 km/h stands for the wind at 10 m.
double windChill(double ta, double va);

// The permitted exposure time: minutes with one decimal, "Ekspozycja ciągła" or
// "Ekspozycja zabroniona".
QString permittedExposure(double twc);

// The solver of the heat balance for an insulation (m²·K/W). Its remembered ends carry over
// from one solve to the next within one evaluation, as the bisection relies on them.
class IreqSolver {
public:
    // The balance (W/m²) at an insulation and the clothing area factor it used.
    struct Point {
        double value = 0.0;
        double fcl = 0.0;
    };
    struct Solution {
        double insulation = 0.0;  // m²·K/W
        double fcl = 0.0;         // of the last balance evaluated
    };
    // `balance(x)` gives the Point at x. Empty when no solution is found within the step limit.
    template <typename Balance>
    std::optional<Solution> operator()(Balance balance);

private:
    double ra_ = 0.0;
    double rb_ = 0.0;
};

// The evaluation of all rows of one workplace. Throws domains::CalcError when there are no
// rows, a reading is no number, a formula meets an undefined value, or IREQ cannot be solved
// (its message).
Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method);

template <typename Balance>
std::optional<IreqSolver::Solution> IreqSolver::operator()(Balance balance)
{
    double a = 0.0155;
    double b = 3.1;
    for (int step = 1;;) {
        ++step;
        if (step > 100000)
            return std::nullopt;
        const Point fa = balance(a);
        const Point fb = balance(b);
        const double lastFcl = fb.fcl;
        if (fa.value * fb.value < 0.0) {
            ra_ = a;
            rb_ = b;
            b = a + (b - a) / 2.0;
        } else {
            if (fa.value > 0.0 && fb.value > 0.0) {
                if (fa.value > fb.value) {
                    a = b;
                    b = rb_;
                } else {
                    a = ra_;
                    b = ra_;
                }
            }
            if (fa.value < 0.0 && fb.value < 0.0) {
                a = b;
                b = rb_;
            }
        }
        if (std::abs(fb.value) < 0.01)
            return Solution{a, lastFcl};
    }
}

}  // namespace thermal::cold

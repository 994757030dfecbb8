// Hand-arm vibration: per hand the vibration total value of each task, the daily exposure
// A(8), the 30-minute value over the short tasks, their multiples of the limits and their
// uncertainties (ISO 5349).
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace vibration::handarm {

// One task row of DRGMIWYNIKI: the duration shared by both hands and the axis lists of the
// first hand (Rp) and of the second (Rl, which may be left empty).
struct Task {
    QString CzasEksp;
    QString AxRp, AyRp, AzRp;
    QString AxRl, AyRl, AzRl;
};

// The computed task fields of one hand (AxSrRp ... UdzAvRp, or the Rl ones).
struct TaskHand {
    double AxSr = 0, AySr = 0, AzSr = 0;
    double Av = 0;     // a hv,i
    double UdzAv = 0;  // partial exposure Ai(8)
};

// One hand's fields of DRGMIZLEC (A8hRp ... TeRp, or the Rl ones); an empty optional is a
// field the calculation empties.
struct HandResult {
    std::vector<std::optional<TaskHand>> tasks;
    std::optional<double> Te, A8h, KA8h, UA8h;
    std::optional<double> A30m, KA30m, UA30m;
};

struct Result {
    HandResult first;
    HandResult second;
    // Shown once after both hands are posted when a reading below the limit of
    // quantification was taken as the limit.
    std::optional<QString> notice;
};

// The check before "Oblicz": the first hand of every task, then the second hand when the
// first task has a second-hand x list.
domains::DataCheck SprawdzDane(const std::vector<Task>& tasks);

// Throws domains::CalcError with no tasks, at a reading that does not convert (of either hand,
// also where the check does not look) and at a duration list without a number.
Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method);

}  // namespace vibration::handarm

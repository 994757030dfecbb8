// Whole-body vibration: the daily exposure A(8) of each axis (x and y weighted by 1,4), of the
// dominant axis, the 30-minute value over the short tasks, their multiples of the limits and
// their expanded uncertainties.
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace vibration::wholebody {

// One task row of DRGOGWYNIKI: its readings lists.
struct Task {
    QString CzasEksp;  // durations Ti, min
    QString Ax;        // weighted accelerations along x, m/s2
    QString Ay;
    QString Az;
};

struct TaskResult {
    double AxSr = 0, AySr = 0, AzSr = 0;     // r.m.s. of the readings of each axis
    double UdzAx = 0, UdzAy = 0, UdzAz = 0;  // partial daily exposures
};

enum class Axis { X, Y, Z };

// Everything "Oblicz" posts into the task rows and the workplace record DRGOGZLEC.
struct Result {
    std::vector<TaskResult> tasks;
    double Te = 0;
    double AX8h = 0, AY8h = 0, AZ8h = 0;
    double KAX8h = 0, KAY8h = 0, KAZ8h = 0;
    double UAX8h = 0, UAY8h = 0, UAZ8h = 0;
    Axis dominant = Axis::X;
    double A8h = 0, KA8h = 0, UA8h = 0;
    // Empty when no task of 30 minutes or less has vibration.
    std::optional<double> AMax, KAMax, UamAX;
    // The notice shown after posting when a reading below the limit of quantification was
    // taken as the limit.
    std::optional<QString> notice;
};

// The check before "Oblicz": every reading converts, and every list holds a number.
domains::DataCheck SprawdzDane(const std::vector<Task>& tasks);

// Throws domains::CalcError with no tasks, at a bad or empty list, and, for the uncertainty
// from the readings, at a task of 0 minutes or an axis whose A(8) is 0 (no coefficient).
Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method);

}  // namespace vibration::wholebody

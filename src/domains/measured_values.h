// What cannot have been measured is not computed: a flow, a sampling time or a metabolic rate
// of 0 or less, a relative humidity outside 0–100 %, a negative air speed, insulation or time
// stop the calculation before anything is written, naming the value for the window to place.
#pragma once

#include "domains/calc_error.h"

#include <QString>

namespace domains {

enum class Measured {
    Positive,     // more than 0: a flow, a sampling time, a metabolic rate, a total time
    NotNegative,  // 0 or more: an air speed, an insulation, a duration
    Percent,      // 0 to 100: a relative humidity
};

// Whether `value` can have been measured under `rule`; a value that is no finite number cannot.
bool measured(double value, Measured rule);
// What is wrong with `value` under `rule`, as the stop says it.
QString notMeasuredText(double value, Measured rule);
// Stops (`CalcError::unplaced`) at a value that cannot have been measured.
void requireMeasured(double value, Measured rule, const QString& table, int row, const QString& column,
                     int parentRow = 0);

// The last guard before a result is stored: a value that is no finite number stops the
// calculation, naming the field and row (0: the master record) that would have received it.
void requireFiniteResult(double value, const QString& table, int row, const QString& column);

}  // namespace domains

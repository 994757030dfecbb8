// What the two vibration domains share: the value of one axis of a task from its readings,
// readings below the limit of quantification counted as the limit.
#pragma once

#include <vector>

namespace vibration {

struct AxisValue {
    double rms = 0;          // sqrt(sum a'^2 / m), 0 without readings
    double spread = 0;       // standard deviation of the mean of the a', 0 below two readings
    bool replaced = false;   // a reading lay strictly below the limit
};

AxisValue axisValue(std::vector<double> readings, double loq);

}  // namespace vibration

/*
 * Raises readings below the limit to the limit itself, then derives both the root mean square and
 * the spread from those substituted values.
 */
#include "domains/physical/vibration/vibration_calc.h"

#include "domains/readings.h"

namespace vibration {

AxisValue axisValue(std::vector<double> readings, double loq)
{
    AxisValue a;
    for (double& v : readings) {
        if (v < loq) {
            v = loq;
            a.replaced = true;
        }
    }
    a.rms = domains::rms(readings);
    a.spread = domains::meanStdError(readings);
    return a;
}

}  // namespace vibration

// The log-normal statistics of the stationary sampling and direct-reading domains: the values
// of one activity are represented by their geometric mean with two-sided 95 % Student t
// limits, and the activities are combined by their times over the 480-minute shift.
#pragma once

#include <vector>

namespace domains {

// The reference time of every 8-hour index, minutes.
inline constexpr double kShiftMinutes = 480.0;

struct LogNormalStats {
    int n = 0;              // values in the spread
    double meanLog = 0.0;   // mean of log10 (0 for no value)
    double stdError = 0.0;  // standard error of the mean logarithm; 0 below two values
    double upperLog = 0.0;  // meanLog + t * stdError; 0 below two values
    double lowerLog = 0.0;  // meanLog - t * stdError; 0 below two values

    double geometricMean() const;  // 10^meanLog
    double upper() const;          // 10^upperLog: 1 below two values
    double lower() const;          // 10^lowerLog
    // The spread term 10^stdError, taken as 0 when it is exactly 1 (no spread).
    double spreadFactor() const;
};

// `logSum` is the sum of the logarithms that enter the mean (the domains differ in which
// values they skip or substitute); `spreadLogs` holds the logarithm of every value, in order,
// and gives n. The mean is logSum / n. With `withLimits` false the limits stay 0 (the
// short-term series have none).
LogNormalStats logNormalStats(double logSum, const std::vector<double>& spreadLogs, bool withLimits = true);

}  // namespace domains

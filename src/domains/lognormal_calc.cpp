/*
 * Computes in base-10 logarithms: logNormalStats fills the mean, error and limits, and the
 * accessors raise them to plain values on each call.
 */
#include "domains/lognormal_calc.h"

#include "domains/uncertainty_calc.h"

#include <cmath>

namespace domains {

double LogNormalStats::geometricMean() const
{
    return std::pow(10.0, meanLog);
}

double LogNormalStats::upper() const
{
    return std::pow(10.0, upperLog);
}

double LogNormalStats::lower() const
{
    return std::pow(10.0, lowerLog);
}

double LogNormalStats::spreadFactor() const
{
    const double s = std::pow(10.0, stdError);
    return s == 1.0 ? 0.0 : s;
}

LogNormalStats logNormalStats(double logSum, const std::vector<double>& spreadLogs, bool withLimits)
{
    LogNormalStats st;
    st.n = static_cast<int>(spreadLogs.size());
    if (st.n == 0)
        return st;
    const double n = st.n;
    st.meanLog = logSum / n;
    // One value has no spread, and n - 1 would make the divisor below zero.
    if (st.n < 2)
        return st;
    double ss = 0.0;
    for (double l : spreadLogs)
        ss += (l - st.meanLog) * (l - st.meanLog);
    // Logarithms 1 and 3 have mean 2 and ss 2, giving sqrt(2 / (2 * 1)) = 1.
    st.stdError = std::sqrt(ss / (n * (n - 1.0)));
    if (withLimits) {
        const double t = studentT95ForCount(st.n);
        st.upperLog = st.meanLog + t * st.stdError;
        st.lowerLog = st.meanLog - t * st.stdError;
    }
    return st;
}

}  // namespace domains

// Noise emitted to the environment: per working state of the sources the mean level, the mean
// background and the emission level corrected for it; per measuring point the day (480 min)
// and night (60 min) equivalent levels, with and without the correction, the sources' working
// times and the uncertainties.
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace emission {

// One row of HALSRDWYNIKI (day) or HALSRNWYNIKI (night).
struct Row {
    QString CzasTp;  // working times tp, min
    QString LAK;     // pairs "level/duration" ("45,2/30; 46,0/30")
    QString LATlo;   // background levels, may be empty
};

struct RowResult {
    double LAsr = 0;     // energy mean of the levels
    double LAek = 0;     // emission level corrected for the background
    double LAsrTlo = 0;  // energy mean of the background
};

// The values of one time of day posted into the point (HALSRPPOM): LAeqD, LAeqDT, TD, ULAeqD
// for the day, the N ones for the night; all empty when the table has no rows.
struct PeriodResult {
    std::vector<RowResult> rows;
    std::optional<double> LAeq;
    std::optional<double> LAeqT;  // without the background correction
    std::optional<double> T;
    std::optional<double> U;
};

struct Result {
    PeriodResult day;
    PeriodResult night;
};

enum class Period { Day, Night };
double referenceTime(Period period);  // 480 / 60 min

// The check before "Oblicz": the day table, then the night table; a wide spread of a row's
// levels for their number is warned about.
domains::DataCheck SprawdzDane(const std::vector<Row>& day, const std::vector<Row>& night);

// Throws domains::CalcError when both tables are empty, where the check fails, and where a
// level, a time or a sum of times has no result (the logarithm of a number that is not
// positive, a division by a working time of 0).
Result Oblicz(const std::vector<Row>& day, const std::vector<Row>& night, const domains::MethodBlock& method);

}  // namespace emission

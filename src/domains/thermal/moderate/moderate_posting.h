// MU "Oblicz" on the records: the rows of the workplace read as the evaluation takes them, and
// every row's and the workplace's results written back, inside the calculation's transaction.
#pragma once

#include "domains/thermal/moderate/moderate_calc.h"

#include <QString>
#include <optional>

namespace kit::db {
class Dataset;
class Table;
}  // namespace kit::db

namespace thermal::moderate {

std::vector<Row> readRows(kit::db::Dataset& rows);
Workplace readWorkplace(kit::db::Dataset& workplace);

// Computes the workplace from its rows and writes the results: the rows in one statement each,
// the workplace last. The model's notices are shown in one box as they come; the notice of a time base
// above 60 min is given back, to be shown once the results are posted.
std::optional<QString> computeAndPost(kit::db::Table& rows, kit::db::Table& workplace,
                                      const domains::MethodBlock& method);

}  // namespace thermal::moderate

// The two tables of the table method of energy expenditure: the net rate of the posture or
// movement of the body (Mp) and of the kind of work (Mm), in W/m², and the stepping of Mm by
// the arrows of the tables window.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace thermal::energy {

struct RateEntry {
    QString text;  // stored as it is in the row (PozycjaCialaOpis / GrupaMiesniOpis)
    double rate;   // W/m²
};

// The 25 postures and movements, in their order.
const std::vector<RateEntry>& postureTable();
// The 14 kinds of work, in their order.
const std::vector<RateEntry>& workKindTable();

// The index of `text` in a table, for the entry the window highlights; empty when the row
// holds another text.
std::optional<int> entryIndex(const std::vector<RateEntry>& table, const QString& text);

// The arrows change Mm alone: up adds 1 (an empty Mm counts as 0); down takes 1 off when Mm
// is at least 1, otherwise leaves it as it is.
double stepUp(std::optional<double> mm);
std::optional<double> stepDown(std::optional<double> mm);

}  // namespace thermal::energy

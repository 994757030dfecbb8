// What the whole-body and hand-arm result cards share: the result block of exposures in m/s².
#pragma once

#include "domains/printouts/printout_lines.h"

#include <initializer_list>

namespace vibration {

struct CardResultRow {
    const char* label;  // UTF-8
    const char* value;  // field names
    const char* uncertainty;
};

// "Wskaźnik oceny" and "Narażenie", one line per exposure with its uncertainty; a line without
// its value prints its rules only.
domains::printouts::Table cardResults(std::initializer_list<CardResultRow> rows);

}  // namespace vibration

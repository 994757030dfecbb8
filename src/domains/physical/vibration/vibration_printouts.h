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

// The columns of the protocols' task tables, mm: each as wide as the longest word of its 10 pt
// bold heading needs ("PRZETWORNIKÓW"), so that no word is broken.
inline const QList<double> kReadingsColumns{40, 36, 25, 27, 26, 26};

// "Wskaźnik oceny" and "Narażenie", one line per exposure with its uncertainty; a line without
// its value prints its rules only.
domains::printouts::Table cardResults(std::initializer_list<CardResultRow> rows);

}  // namespace vibration

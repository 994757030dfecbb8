// What the protocols of the thermal environments (MG, MU, MZ) share: their description lines,
// and the table of the activity rows with each quantity's readings at head, abdomen and ankle
// height and their mean.
#pragma once

#include "domains/printouts/printout_lines.h"

#include <QList>
#include <QString>

namespace thermal {

// The usual description lines with "Odzież:" in place of the conditions, then
// "Zewnętrzne warunki metrologiczne:"; each left out when empty.
QList<domains::printouts::Line> protocolDescription();

// The activity rows' table: its columns and heading, and the activity's first line (its
// description and duration); the domain appends its quantities' lines.
domains::printouts::Table readingsRows();

// One quantity of a row ("Tg"): its caption, the readings at the three heights and the mean in
// bold.
domains::printouts::Line readingsLine(const QString& caption, const QString& quantity);

// The lines of the globe and air temperature, humidity and air speed (MU, MZ).
QList<domains::printouts::Line> climateReadingsLines();

// A line of the rows' table: the caption over the first two columns, then the cells.
domains::printouts::Line captionedLine(const QString& caption, QList<domains::printouts::Cell> cells);

}  // namespace thermal

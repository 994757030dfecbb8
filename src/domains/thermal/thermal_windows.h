// What the list windows of the thermal environments (MG, MU, MZ) share: the first columns.
#pragma once

#include "kit/forms/db_grid.h"

#include <QList>

namespace thermal {

// The workplace, the place of the measurements and both dates, the first two of the widths given.
QList<kit::forms::GridColumn> workplaceListColumns(int workplaceWidth, int placeWidth);

}  // namespace thermal

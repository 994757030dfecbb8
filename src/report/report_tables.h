// Tables of the test report's settings: general settings, descriptive points, the further point
// and one row of method sections per report domain.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace report {

QList<kit::db::TableDef> tables();

}  // namespace report

// Tables of energy expenditure: lung-ventilation (WW) and table-method (WL) workplace records and
// the activities of their shifts.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace thermal::energy {

QList<kit::db::TableDef> tables();

}  // namespace thermal::energy

// Tables of the moderate environment (MU): workplace records and their activity rows.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace thermal::moderate {

QList<kit::db::TableDef> tables();

}  // namespace thermal::moderate

// Tables of the cold environment (MZ): workplace records and their activity rows.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace thermal::cold {

QList<kit::db::TableDef> tables();

}  // namespace thermal::cold

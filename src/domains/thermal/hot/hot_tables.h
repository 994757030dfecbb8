// Tables of the hot environment (MG): workplace records and their activity rows.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace thermal::hot {

QList<kit::db::TableDef> tables();

}  // namespace thermal::hot

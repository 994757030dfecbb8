// Tables of clothing insulation (IC): workplace records, the garments worn, and the read-only
// garment catalogue delivered with the database.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace thermal::clothing {

QList<kit::db::TableDef> tables();

}  // namespace thermal::clothing

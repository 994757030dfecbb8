// Tables of vibration: whole-body (DO) and hand-arm (DM) workplace records and their work tasks.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace vibration {

QList<kit::db::TableDef> tables();

}  // namespace vibration

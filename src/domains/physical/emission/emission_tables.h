// Tables of noise emitted to the environment (HZ): the description of a scope line, its noise
// sources and measurement points, and the day and night rows of each point.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace emission {

QList<kit::db::TableDef> tables();

}  // namespace emission

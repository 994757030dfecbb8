// Tables of industrial dust: personal (PD) and stationary (PS) sampling workplaces, their
// activities, samples and control filters.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace dust {

QList<kit::db::TableDef> tables();

}  // namespace dust

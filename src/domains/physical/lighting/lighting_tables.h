// Tables of lighting: workplace (OS) and emergency (OE) lighting rooms with their areas, zones,
// points and luminaires, and the read-only lists of lighting requirements.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace lighting {

QList<kit::db::TableDef> tables();

}  // namespace lighting

// Tables of respirable dust and fibres (PW): workplaces, mass samples, fibre-count samples and
// control filters.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace fibres {

QList<kit::db::TableDef> tables();

}  // namespace fibres

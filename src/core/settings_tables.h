// Tables of the application core: the one-row settings table USTAWIENIA.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace core {

QList<kit::db::TableDef> tables();

}  // namespace core

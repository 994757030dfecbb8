// Tables of the order chain: clients, orders, scope lines, the staff and equipment of a scope
// line, and the dictionary of submission methods.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace orders {

QList<kit::db::TableDef> tables();

}  // namespace orders

// Tables of the laboratory's resources: test methods with their detail lists and uncertainty
// budgets, the reference dictionaries, the laboratory and its staff, the measuring equipment with
// its control history, and the label settings.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace lab {

QList<kit::db::TableDef> tables();

}  // namespace lab

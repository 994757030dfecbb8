// Tables of chemical agents: personal sampling (CD), direct-reading instruments (GT) and
// stationary sampling (CS) workplaces with their activities and samples.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace chemical {

QList<kit::db::TableDef> tables();

}  // namespace chemical

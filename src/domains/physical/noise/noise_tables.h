// Tables of workplace noise: the 8-hour (HS) and weekly (HW) workplace records, their tasks and
// the tasks' octave spectra.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace noise {

QList<kit::db::TableDef> tables();

}  // namespace noise

// What the personal dust (PD) and respirable fibre (PW) tables share: the workplace's results and
// sampling settings, the inhalable sample of a row and the control filters.
#pragma once

#include "kit/db/table_def.h"

#include <QList>

namespace airborne {

// CwC … NDST of a personal dust workplace; PD keeps the silica contents KrzC and KrzR after NDSR.
QList<kit::db::FieldDef> personalDustResults(bool withSilica);

// NrProbkiC, CzasPobieraniaC, MoC, MkC and XC of a sample row.
QList<kit::db::FieldDef> inhalableSample();

// NrProbki, Mo, Mk and DM of a control filter.
QList<kit::db::FieldDef> controlFilter();

}  // namespace airborne

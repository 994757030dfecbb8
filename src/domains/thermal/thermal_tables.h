// What the tables of the thermal domains share: the activity row's head and the readings lists of
// one quantity at head (G), abdomen (B) and ankle (K) height.
#pragma once

#include "kit/db/table_def.h"

#include <QList>
#include <QString>

namespace thermal {

// OpisCzynnosci and the required duration CzasEksp ("0.#").
QList<kit::db::FieldDef> activityHead();

// <quantity>G, <quantity>B, <quantity>K (text 128); only the abdomen list is required, refused
// empty with the caption given.
QList<kit::db::FieldDef> readingsAtHeights(const QString& quantity, const QString& abdomenCaption);

// The air and globe temperature, humidity and air speed lists of MU and MZ (the captions of the
// two temperatures differ between them).
QList<kit::db::FieldDef> climateReadings(const QString& airCaption, const QString& globeCaption);

// Ta, Tg, RH, Va, To, Tr, Var of an MU or MZ activity row.
QList<kit::db::FieldDef> climateValues();

// SrodowiskoJednorodne, refused empty with its message.
kit::db::FieldDef homogeneous();

}  // namespace thermal

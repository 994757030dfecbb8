// The rule a test method obeys before it is saved: the agent fields of the chemical domains.
// The required fields of every method are declared with the table itself.
#pragma once

#include "kit/db/dataset.h"

#include <QString>

// The refusal of a chemical method saved without its agent or sampling method.
extern const QString CompoundFieldsMessage;

// For the beforePost of the catalogue's dataset: a method of a domain that determines a
// compound (CD, CS, GT) needs Cecha, CechaKrotko and MetodaPobProbekPow, else kit::Error is
// raised with CompoundFieldsMessage and the row stays in editing.
void MethodSaveRules(kit::db::Dataset& method);

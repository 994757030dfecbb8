// What the description windows of the thermal environments (MG, MU, MZ) share: the boxes of the
// workplace described, with the protection, the clothing and the outer conditions, before the
// boxes each domain adds of its own.
#pragma once

#include "domains/description_copy_rules.h"
#include "domains/domain_descriptor.h"

#include <QList>

namespace thermal {

// The dates, workplace and place, the descriptive boxes with the protection before "System pracy",
// then "Opis odzieży" and "Warunki metrologiczne zewnętrzne".
QList<domains::DescriptionBox> thermalDescriptionBoxes();

// A box for a number of the workplace with its unit; `required` marks it "*)".
domains::DescriptionBox numberBox(const QString& caption, const QString& field, const QString& unit, bool required);

// The part of MG, MU or MZ (`target`) in the copy of descriptions at its `place`: the groups of
// most domains, then the clothing and what each of the three environments takes from the others.
domains::DescriptionCopy thermalDescriptionCopy(const QString& target, int place);

}  // namespace thermal

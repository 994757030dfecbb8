// What the description windows of the thermal environments (MG, MU, MZ) share: the boxes of the
// workplace described, with the protection, the clothing and the outer conditions, before the
// boxes each domain adds of its own.
#pragma once

#include "domains/domain_descriptor.h"

#include <QList>

namespace thermal {

// The dates, workplace and place, the descriptive boxes with the protection before "System pracy",
// then "Opis odzieży" and "Warunki metrologiczne zewnętrzne".
QList<domains::DescriptionBox> thermalDescriptionBoxes();

// A box for a number of the workplace with its unit; `required` marks it "*)".
domains::DescriptionBox numberBox(const QString& caption, const QString& field, const QString& unit, bool required);

}  // namespace thermal

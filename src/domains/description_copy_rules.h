// What "Wklej" of the copy of a workplace description writes, as data: the groups of fields and
// the rules that give each pair of source and target domain its groups, taken in order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace domains {

// One field the paste writes: copied from the source under the same name, or set to false.
struct DescriptionCopyField {
    QString Pole;
    bool SetFalse = false;
    bool operator==(const DescriptionCopyField&) const = default;
};

// The fields a paste from domain `zrodlo` into domain `cel` writes, in the order it writes them.
QList<DescriptionCopyField> DescriptionCopyFields(const QString& zrodlo, const QString& cel);

// The 16 domains with a "Kopiuj opis" button, in the order their workplaces are united.
const QStringList& DescriptionCopyDomains();

}  // namespace domains

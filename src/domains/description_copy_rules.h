// What "Wklej" of the copy of a workplace description writes, as data: the fields every
// description gives, the groups each domain's description gives and takes, and the fields of
// its own a domain takes from the sources it names, each domain's part registered by its module.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace domains {

// One field the paste writes: copied from the source under the same name, or set to false.
struct DescriptionCopyField {
    QString Pole;
    bool SetFalse = false;
    bool operator==(const DescriptionCopyField&) const = default;
};

// The groups of fields that descriptions share beyond the dates, the workplace and the place.
enum class CopyGroup {
    Person,        // age, mass, height, sex
    Work,          // processes, tools, the room
    Protection,    // personal and collective protection
    Organisation,  // the work system, the length of the day, the conditions, the group
};

// One step of a paste into a domain: a group, from every source whose description gives it; or
// fields of the target's own, from the sources named.
struct DescriptionCopyStep {
    std::optional<CopyGroup> group;
    QStringList sources;
    QStringList fields;
    bool setFalse = false;  // the fields are set to false, not copied
};
DescriptionCopyStep takeGroup(CopyGroup group);
DescriptionCopyStep takeFields(QStringList sources, QStringList fields, bool setFalse = false);

// A domain's part in the copy of descriptions: it has a "Kopiuj opis" button and its workplaces
// are among those offered.
struct DescriptionCopy {
    // Its workplaces' place in the union of the copy window, lowest first; the same place keeps
    // the order of registration.
    int place = 0;
    QList<CopyGroup> gives;            // as a source
    QList<DescriptionCopyStep> takes;  // as a target, after the fields every description gives
};
// The copy of a workplace description of most domains: it gives and takes the work, the
// protection and the organisation.
DescriptionCopy workplaceDescriptionCopy(int place);

// Registers a domain's part; a code registered twice since the last clear is an error naming it.
void registerDescriptionCopy(const QString& code, const DescriptionCopy& copy);
// Forgets every part, so that the start-up can run again.
void clearDescriptionCopies();

// The fields a paste from domain `sourceCode` into domain `targetCode` writes, in the order it writes them.
QList<DescriptionCopyField> DescriptionCopyFields(const QString& sourceCode, const QString& targetCode);

// The domains with a "Kopiuj opis" button, in the order their workplaces are united.
const QStringList& DescriptionCopyDomains();

}  // namespace domains

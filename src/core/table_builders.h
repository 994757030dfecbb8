// Short forms for the table declarations of every subsystem: the key, links, the "x is Not Null"
// constraint with its message, display formats, edit masks, ranges and named indexes.
#pragma once

#include "kit/db/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace app::tabledef {

using kit::db::FieldDef;
using kit::db::IndexDef;

inline const QString dateDisplay = QStringLiteral("dd/mm/yyyy");
inline const QString dateMask = QStringLiteral("!99/99/9999;1;_");

// The autoincrement key, first field of every keyed table.
inline FieldDef key() { return kit::db::autoInc(QStringLiteral("NumerRec")); }

// A link to the parent row: an integer holding the parent's NumerRec.
inline FieldDef link(const QString& name) { return kit::db::required(kit::db::integer(name)); }

// The usual wording of a refused empty field: Pole "<caption>" nie może pozostać niewypełnione.
inline QString emptyFieldMessage(const QString& caption)
{
    return QStringLiteral("Pole \"") + caption + QStringLiteral("\" nie może pozostać niewypełnione.");
}

inline FieldDef notNull(FieldDef f, const QString& caption)
{
    return kit::db::required(std::move(f), emptyFieldMessage(caption));
}

inline FieldDef shown(FieldDef f, const QString& format)
{
    f.displayFormat = format;
    return f;
}

inline FieldDef masked(FieldDef f, const QString& mask)
{
    f.editMask = mask;
    return f;
}

inline FieldDef ranged(FieldDef f, double minValue, double maxValue, const QString& message)
{
    f.minValue = minValue;
    f.maxValue = maxValue;
    f.constraintMessage = message;
    return f;
}

inline FieldDef withDefault(FieldDef f, const QVariant& value)
{
    f.defaultValue = value;
    return f;
}

// A date shown as dd.mm.yyyy, optionally typed through the dotted edit mask.
inline FieldDef shownDate(const QString& name, bool withMask = false)
{
    FieldDef f = shown(kit::db::date(name), dateDisplay);
    if (withMask)
        f.editMask = dateMask;
    return f;
}

// One field per name, made by `make` (kit::db::number, kit::db::logical, a lambda for texts).
template <class Make>
QList<FieldDef> fieldsOf(const QStringList& names, Make make)
{
    QList<FieldDef> fields;
    for (const auto& name : names)
        fields << make(name);
    return fields;
}

inline IndexDef index(const QString& name, const QStringList& fields)
{
    IndexDef i;
    i.name = name;
    i.fields = fields;
    return i;
}

inline IndexDef uniqueIndex(const QString& name, const QStringList& fields)
{
    IndexDef i = index(name, fields);
    i.unique = true;
    return i;
}

}  // namespace app::tabledef

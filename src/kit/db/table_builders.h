// Short forms for declaring a table's fields and indexes: display formats, edit masks, ranges,
// defaults, a field per name, named indexes.
#pragma once

#include "kit/db/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace kit::db {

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

}  // namespace kit::db

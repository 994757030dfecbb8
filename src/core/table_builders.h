// Short forms for the table declarations of every subsystem: the key, links, the "x is Not Null"
// constraint with its message and the program's date form; the generic ones come from the kit.
#pragma once

#include "kit/db/table_builders.h"
#include "kit/db/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace core::tabledef {

using kit::db::FieldDef;
using kit::db::IndexDef;
using kit::db::shown;
using kit::db::masked;
using kit::db::ranged;
using kit::db::withDefault;
using kit::db::fieldsOf;
using kit::db::index;
using kit::db::uniqueIndex;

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

// A date shown as dd.mm.yyyy, optionally typed through the dotted edit mask.
inline FieldDef shownDate(const QString& name, bool withMask = false)
{
    FieldDef f = shown(kit::db::date(name), dateDisplay);
    if (withMask)
        f.editMask = dateMask;
    return f;
}

}  // namespace core::tabledef

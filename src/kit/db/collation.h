// The Polish alphabet (a < ą < b < c < ć … ł after l, ś after s, ź and ż after z, case breaking
// ties only) as the engines order text: on PostgreSQL its own ICU Polish collation, on SQLite a
// collation of the same rules and the same name that every connection of the layer registers, so
// that one SQL text orders alike on both.
#pragma once

#include <QString>

class QSqlDatabase;

namespace kit::db::detail {

// The collation's name on both engines (PostgreSQL's predefined ICU collation for pl-PL).
inline const QString polishCollation = QStringLiteral("pl-PL-x-icu");

// Registers the collation on an open SQLite connection. Throws DatabaseError when the driver
// gives no handle of the SQLite library the program is linked with.
void registerPolishCollation(const QSqlDatabase& db);

}  // namespace kit::db::detail

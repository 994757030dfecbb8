// Copies of the database that can be trusted, restores that can be undone, and the rebuilding of
// tables, on both engines. SQLite: the copy is the database file itself ("Veskarin.db" in the copy
// folder); PostgreSQL: a dump of the program's schema ("Veskarin.dump"), restored into a fresh schema
// that then takes the place of the live one. Nothing here shows a window.
#pragma once

#include "kit/db/database.h"

#include <QString>

namespace maintenance {

// The copy a backup writes into a folder (and a restore reads from it).
QString copyFile(kit::db::Engine engine, const QString& folder);
// Whether the folder holds a copy for this engine.
bool holdsCopy(kit::db::Engine engine, const QString& folder);

// Writes a verified copy of the open database into `folder`: under a temporary name first, then
// checked (it opens as a database of this program, passes the integrity check and holds as many
// rows in every table of the schema as the live one), and only then renamed into place. Throws
// kit::Error with a Polish message; nothing is then left under the copy's name and the live
// database is untouched.
void writeBackup(kit::db::Database& live, const QString& folder);

// Replaces the live database by the copy in `folder`. The copy is checked first (a database of this
// program, not newer than it, sound, every table of the schema present); the replaced database is
// kept beside the live one (SQLite: the closed file itself, under a second name), so that the
// restore can be undone; the switch itself is one step, so that a crash
// leaves the old database or the new one. `live` is open (exclusively) before and after.
// Throws kit::Error; the live database is then unchanged.
void restoreBackup(kit::db::Database& live, const QString& folder);

// The database a restore replaced, kept beside the live one.
bool canUndoRestore(kit::db::Database& live);
// Puts the replaced database back in place; the database it replaces is kept in its turn.
void undoRestore(kit::db::Database& live);

// Rebuilds one table with its indexes (SQLite: its indexes; PostgreSQL: the table, reclaiming the
// space of deleted rows); `finishRebuild` then reclaims the space of the SQLite file.
void rebuildTable(kit::db::Database& live, const QString& table);
void finishRebuild(kit::db::Database& live);

// What a copy is checked for: the database opens as one of this program no newer than `schema`,
// passes its integrity check, holds every table of the schema (an older copy gains those its
// version lacked as it opens) and every table can be counted. Returns the
// row counts by table; throws kit::Error naming what failed.
QHash<QString, qint64> checkCopy(const kit::db::Connection& copy, const kit::db::Schema& schema);
QHash<QString, qint64> rowCounts(kit::db::Database& db);

// Removes what a killed backup or restore left in `folder` (its hidden work folders that no
// running backup or restore holds), and nothing else.
void removeLeftovers(const QString& folder);
// The same for the open database's own place (SQLite: its data folder; PostgreSQL: the schemas a
// backup's check or a restore fills before they rename anything) and for the backup folder.
void removeLeftovers(kit::db::Database& live, const QString& backupFolder);

}  // namespace maintenance

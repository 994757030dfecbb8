// Every table of the system, gathered from the subsystems that own them, with the schema version
// the database carries.
#pragma once

#include "kit/db/database.h"
#include "kit/db/table_def.h"

#include <QList>
#include <QString>

// Each table once, in the order of the subsystems.
const QList<kit::db::TableDef>& allTables();

// Raised whenever a table, field or index is added.
int schemaVersion();

// The table of that name (case-insensitive), or nullptr.
const kit::db::TableDef* tableDef(const QString& name);

// The tables with the version, as the database layer takes them.
kit::db::Schema programSchema();

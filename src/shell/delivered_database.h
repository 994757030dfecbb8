// The delivered database: the schema of every table with the rows that come with it (the one
// settings row, with FirstOpen set, and the test report's settings). Created by the delivery
// step only; the program itself never creates a database.
#pragma once

#include "kit/db/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

struct DeliveredRow {
    QString table;
    QList<std::pair<QString, QVariant>> values;  // fields not named stay empty
};

// The rows the delivered database holds, table by table, in the order they are written.
QList<DeliveredRow> deliveredRows();

// Creates the database on the connection (an SQLite data folder, created when missing, or a
// PostgreSQL schema) with the program's schema and the delivered rows, in one step: a failure
// leaves no half-made SQLite file behind. Refuses a place that already holds a database.
void createDeliveredDatabase(const kit::db::Connection& connection);
void createDeliveredDatabase(const QString& dataFolder);

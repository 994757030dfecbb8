// The results exchange side by side, for the benchmarks that measure it: ours (the export of a
// scope line, then its import below another as the import window reads a file, rolled back) and the bare peer (the result rows of
// the workplace read by one raw SELECT, whole, and written below the other scope line by one
// prepared INSERT, rolled back), as the driver alone would copy them.
#pragma once

#include "core/results_exchange.h"
#include "kit/db/database.h"
#include "kit/db/table_def.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace rawexchange {

// The import reads the exported bytes as the import window reads its file: looked at for its
// encoding first, then read a section at a time as the records are written.
inline void exportThenImport(benchmark::State& state, kit::db::Database& db, int scopeLine, int freshScopeLine)
{
    for (auto _ : state) {
        QByteArray bytes = exchange::exportScopeLine(db, QStringLiteral("HS"), QString(), scopeLine);
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        const bool utf8 = exchange::readsAsUtf8(file);
        file.seek(0);
        db.begin();
        exchange::importFile(db, QStringLiteral("HS"), file, utf8, freshScopeLine);
        db.rollback();
    }
}

inline void copyResults(QSqlDatabase& raw, const kit::db::TableDef& results, int scopeLine, int freshScopeLine)
{
    QStringList columns, marks;
    for (const kit::db::FieldDef& f : results.fields) {
        columns << f.name;
        marks << QStringLiteral("?");
    }
    raw.transaction();
    QSqlQuery read(raw), workplace(raw), insert(raw);
    workplace.prepare("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko) "
                      "SELECT ?, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko FROM HALZLEC WHERE NrZleceniaZakr = ?");
    workplace.addBindValue(freshScopeLine);
    workplace.addBindValue(scopeLine);
    workplace.exec();
    const QVariant newWorkplace = workplace.lastInsertId();
    read.setForwardOnly(true);
    // In the order of the link and the key, as the export writes them.
    read.prepare("SELECT " + columns.join(',') +
                 " FROM HALWYNIKI WHERE NrHalZlec IN (SELECT NumerRec FROM HALZLEC WHERE NrZleceniaZakr = ?) "
                 "ORDER BY NrHalZlec, NumerRec");
    read.addBindValue(scopeLine);
    read.exec();
    // Read whole first, as the export does, so that the inserted rows are never read back.
    QList<QVariantList> rows;
    while (read.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << read.value(i);
        rows << row;
    }
    read.finish();
    insert.prepare("INSERT INTO HALWYNIKI (" + columns.mid(1).join(',') + ") VALUES (" + marks.mid(1).join(',') + ")");
    for (const QVariantList& row : rows) {
        insert.bindValue(0, newWorkplace);
        for (int i = 2; i < columns.size(); ++i)
            insert.bindValue(i - 1, row[i]);
        insert.exec();
    }
    raw.rollback();
}

// The peer on a connection of its own to the database file, every iteration of the benchmark.
inline void copyResultsEachIteration(benchmark::State& state, const kit::db::Database& db, int scopeLine,
                                     int freshScopeLine)
{
    const kit::db::TableDef& results = *db.schema().table(QStringLiteral("HALWYNIKI"));
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-raw-exchange"));
        raw.setDatabaseName(kit::db::Database::databaseFile(db.connection().folder));
        raw.open();
        for (auto _ : state)
            copyResults(raw, results, scopeLine, freshScopeLine);
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-raw-exchange"));
}

}  // namespace rawexchange

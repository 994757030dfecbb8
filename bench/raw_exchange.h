// The results exchange side by side, for the benchmarks that measure it, each as a user runs it:
// ours (the export of a scope line written to its file as the export window writes it, then the
// file imported below another scope line as the import window reads it, committed) and the bare
// peer (the result rows of the workplace read by one raw SELECT, whole, written to a file as
// tab-separated text, read back and written below the other scope line by one prepared INSERT,
// committed), as the driver alone would copy them. Between repetitions, outside the clock, what
// was imported is deleted again.
#pragma once

#include "bare_collation.h"
#include "core/results_exchange.h"
#include "kit/db/database.h"
#include "kit/db/table_def.h"
#include "kit/os/atomic_file.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace rawexchange {

// The workplaces below `scopeLine` and their result rows, deleted in one transaction.
inline void removeImported(kit::db::Database& db, int scopeLine)
{
    kit::db::Transaction t(db);
    const kit::db::Params p{{QStringLiteral("z"), scopeLine}};
    db.execute(QStringLiteral("DELETE FROM HALWYNIKI WHERE NrHalZlec IN (SELECT NumerRec FROM HALZLEC WHERE "
                              "NrZleceniaZakr = :z)"),
               p);
    db.execute(QStringLiteral("DELETE FROM HALZLEC WHERE NrZleceniaZakr = :z"), p);
    t.commit();
}

// The import reads the exported file as the import window reads it: looked at for its encoding
// first, then read a section at a time as the records are written, in its own transaction.
inline void exportThenImport(benchmark::State& state, kit::db::Database& db, int scopeLine, int freshScopeLine,
                             const QString& path)
{
    for (auto _ : state) {
        kit::os::writeFileWhole(path, exchange::exportScopeLine(db, QStringLiteral("HS"), QString(), scopeLine));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const bool utf8 = exchange::readsAsUtf8(file);
        file.seek(0);
        exchange::importFile(db, QStringLiteral("HS"), file, utf8, freshScopeLine);
        file.close();
        state.PauseTiming();
        removeImported(db, freshScopeLine);
        state.ResumeTiming();
    }
}

inline void copyResults(QSqlDatabase& raw, const kit::db::TableDef& results, int scopeLine, int freshScopeLine,
                        const QString& path)
{
    QStringList columns, marks;
    for (const kit::db::FieldDef& f : results.fields) {
        columns << f.name;
        marks << QStringLiteral("?");
    }
    QSqlQuery read(raw), workplace(raw), insert(raw);
    read.setForwardOnly(true);
    // In the order of the link and the key, as the export writes them; read whole first, as the
    // export does, and written to the file as lines of tab-separated values.
    read.prepare("SELECT " + columns.join(',') +
                 " FROM HALWYNIKI WHERE NrHalZlec IN (SELECT NumerRec FROM HALZLEC WHERE NrZleceniaZakr = ?) "
                 "ORDER BY NrHalZlec, NumerRec");
    read.addBindValue(scopeLine);
    if (!read.exec())
        barecollation::fail("the results could not be read");
    QByteArray text;
    while (read.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << read.value(i).toString();
        text += row.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    read.finish();
    kit::os::writeFileWhole(path, text);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    raw.transaction();
    workplace.prepare("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko) "
                      "SELECT ?, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko FROM HALZLEC WHERE NrZleceniaZakr = ?");
    workplace.addBindValue(freshScopeLine);
    workplace.addBindValue(scopeLine);
    if (!workplace.exec())
        barecollation::fail("the workplace could not be written");
    const QVariant newWorkplace = workplace.lastInsertId();
    insert.prepare("INSERT INTO HALWYNIKI (" + columns.mid(1).join(',') + ") VALUES (" + marks.mid(1).join(',') + ")");
    while (!file.atEnd()) {
        const QList<QByteArray> row = file.readLine().chopped(2).split('\t');
        insert.bindValue(0, newWorkplace);
        for (int i = 2; i < columns.size(); ++i)
            insert.bindValue(i - 1, row[i].isEmpty() ? QVariant() : QVariant(QString::fromUtf8(row[i])));
        if (!insert.exec())
            barecollation::fail("a result row could not be written");
    }
    if (!raw.commit())
        barecollation::fail("the copy could not be committed");
}

// The peer on a connection of its own to the database file, every iteration of the benchmark.
inline void copyResultsEachIteration(benchmark::State& state, kit::db::Database& db, int scopeLine, int freshScopeLine,
                                     const QString& path)
{
    const kit::db::TableDef& results = *db.schema().table(QStringLiteral("HALWYNIKI"));
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-raw-exchange"));
        raw.setDatabaseName(kit::db::Database::databaseFile(db.connection().folder));
        raw.open();
        barecollation::registerOn(raw);
        for (auto _ : state) {
            copyResults(raw, results, scopeLine, freshScopeLine, path);
            state.PauseTiming();
            removeImported(db, freshScopeLine);
            state.ResumeTiming();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-raw-exchange"));
}

}  // namespace rawexchange

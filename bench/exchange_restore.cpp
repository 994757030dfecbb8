// The results exchange at a large workplace's size and the restore of a large database, each side by
// side with the engine's bare means doing the same work (SQLite):
//   Exchange*  export of one HS workplace of 20 000 result rows to its file, then the file imported
//              and committed, against the same rows read by one raw SELECT, written to a file as
//              text, read back and written by one prepared INSERT, committed
//   Restore*   the restore of a copy of a 200 MB database (checked, the replaced one kept), against
//              PRAGMA integrity_check of the copy and a copy of its file
// The 200 MB database is generated once and kept under bench-data/restore-200mb.
#include "core/database_maintenance.h"
#include "core/results_exchange.h"
#include "kit/db/database.h"
#include "bare_collation.h"
#include "raw_exchange.h"
#include "shell/program_modules.h"
#include "shell/schema.h"
#include "side_by_side.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kit::db;

namespace {

// The label in main writes out "20 000 records", so a change here needs one there.
constexpr int kResults = 20000;
// Decimal megabytes: 200 000 000 bytes. It sets the number of generated rows, not an exact file
// size.
constexpr qint64 kRestoreBytes = 200LL * 1000 * 1000;

// ---- the exchange ------------------------------------------------------------------------

struct ExchangePlace {
    // Declared before db, so it is destroyed after it: the database closes before its directory is
    // deleted.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    // Line of the first order, the one whose workplace holds the 20 000 rows.
    int scopeLine = 0;
    // Line of a second order of the same client, left without a workplace when the place is built.
    int freshScopeLine = 0;
};

// Held outside the function so that main can release it while the application object still exists.
std::unique_ptr<ExchangePlace> heldExchange;

// Built on the first call and shared afterwards, so both exchange benchmarks work on one database
// and the filling happens once.
ExchangePlace& exchangePlace()
{
    std::unique_ptr<ExchangePlace>& p = heldExchange;
    if (p)
        return *p;
    p = std::make_unique<ExchangePlace>();
    const Connection c = Connection::sqlite(p->dir.path());
    Database::create(c, programSchema());
    p->db = std::make_unique<Database>(programSchema(), QStringLiteral("VeskarinBenchWymiana"));
    Database& db = *p->db;
    db.open(c);
    // Covers the whole filling; otherwise each of the 20 000 inserts would be a commit of its own.
    Transaction t(db);
    // RETURNING hands back the new key in the same statement. The keys form a chain: client,
    // order, scope line, workplace, result rows.
    const int client = db.scalar("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('ZAKŁAD ŚLĄSKI') RETURNING NumerRec").toInt();
    const int order = db.scalar("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (:k, '1/2024') "
                                "RETURNING NumerRec",
                                {{"k", client}})
                          .toInt();
    p->scopeLine = db.scalar("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:o, 1) RETURNING NumerRec",
                             {{"o", order}})
                       .toInt();
    const int other = db.scalar("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (:k, '2/2024') "
                                "RETURNING NumerRec",
                                {{"k", client}})
                          .toInt();
    p->freshScopeLine = db.scalar("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:o, 1) RETURNING NumerRec",
                                  {{"o", other}})
                            .toInt();
    const int workplace = db.scalar("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, "
                                    "Stanowisko) VALUES (:z, :d, :d, 'Hala', 'Tokarz') RETURNING NumerRec",
                                    {{"z", p->scopeLine}, {"d", QDate(2024, 3, 5)}})
                              .toInt();
    // Every field of every row holds a value of its type, Polish letters in the texts.
    const TableDef& results = *db.schema().table("HALWYNIKI");
    // Both lists start at field 1, so field 0 is left to the database. Names and placeholders grow
    // together, which keeps column i at :pi.
    QStringList columns, values;
    for (int i = 1; i < results.fields.size(); ++i) {
        columns << db.quoteName(results.fields[i].name);
        values << QStringLiteral(":p%1").arg(i);
    }
    const Database::Prepared insert =
        Database::prepare(QStringLiteral("INSERT INTO HALWYNIKI (%1) VALUES (%2) RETURNING NumerRec")
                              .arg(columns.join(','), values.join(',')));
    for (int r = 0; r < kResults; ++r) {
        // Values must follow the order of columns, since they are bound by position: field i lands
        // at index i - 1.
        QVariantList row;
        for (int i = 1; i < results.fields.size(); ++i) {
            const FieldDef& f = results.fields[i];
            // Field 1 ties the row to its workplace; the others get a value by type. For r = 7 a
            // float is 85.25 + 1 = 86.25 and an integer is 7. Text is cut to the field's size, or
            // to 30 when the size is 0, so a field of 10 holds "Szlifowani". Other types are bound
            // as NULL.
            row << (i == 1                          ? QVariant(workplace)
                    : f.type == FieldType::Float   ? QVariant(85.25 + r / 7.0)
                    : f.type == FieldType::Integer ? QVariant(r)
                    : f.type == FieldType::Text    ? QVariant(QStringLiteral("Szlifowanie łożysk %1").arg(r).left(f.size ? f.size : 30))
                                                   : QVariant());
        }
        db.scalar(insert, row);
    }
    t.commit();
    return *p;
}

void ExchangeExportAndImport(benchmark::State& state)
{
    ExchangePlace& p = exchangePlace();
    rawexchange::exportThenImport(state, *p.db, p.scopeLine, p.freshScopeLine, p.dir.filePath(QStringLiteral("wyniki.vsk")));
}
// Fixes one pass per repetition; otherwise the library would raise the count until its minimum
// time is reached.
BENCHMARK(ExchangeExportAndImport)->Unit(benchmark::kMillisecond)->Iterations(1);

void ExchangeRawSelectAndInsert(benchmark::State& state)
{
    ExchangePlace& p = exchangePlace();
    // Same database and scope lines as the export benchmark, but a file of its own name, so
    // neither overwrites the other's.
    rawexchange::copyResultsEachIteration(state, *p.db, p.scopeLine, p.freshScopeLine, p.dir.filePath(QStringLiteral("peer.txt")));
}
BENCHMARK(ExchangeRawSelectAndInsert)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the restore -------------------------------------------------------------------------

struct RestorePlace {
    // A plain path, not a temporary directory, so the generated database outlives the run.
    QString copies;  // the kept copy: Veskarin.db of 200 MB
    QTemporaryDir data;
    QTemporaryDir scratch;
    // Declared last and so destroyed first: the connection closes before the data directory is
    // removed.
    std::unique_ptr<Database> live;
};

std::unique_ptr<RestorePlace> heldRestore;

RestorePlace& restorePlace()
{
    std::unique_ptr<RestorePlace>& p = heldRestore;
    if (p)
        return *p;
    p = std::make_unique<RestorePlace>();
    // Beside the executable, so later runs from the same build folder find it again.
    p->copies = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/restore-200mb");
    const QString copy = Database::databaseFile(p->copies);
    // The marker is written last. A generation broken off halfway leaves none, and the next run
    // clears the folder and starts over instead of measuring a partial database.
    if (!QFile::exists(p->copies + QStringLiteral("/complete"))) {
        std::fprintf(stderr, "generating a database of 200 MB...\n");
        QDir(p->copies).removeRecursively();
        QDir().mkpath(p->copies);
        Database::create(Connection::sqlite(p->copies), programSchema());
        Database db(programSchema(), QStringLiteral("VeskarinBenchGenerowanie"));
        db.open(Connection::sqlite(p->copies));
        Transaction t(db);
        // The recursive query counts from 1 to n inside SQLite, so one statement makes all the
        // rows: 200 000 000 / 455 gives 439 560. hex() doubles the length, so the random parts are
        // 120 and 240 characters.
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) "
                   "INSERT INTO KLIENT (NazwaSkrocona, NazwaPelna, Adres) SELECT 'Klient ' || i, "
                   "'Zakład nr ' || i || ' ' || hex(randomblob(60)), hex(randomblob(120)) FROM n",
                   {{"n", int(kRestoreBytes / 455)}});
        t.commit();
        // Closed before the marker is created, so the marker vouches for a finished file.
        db.close();
        // Opening for writing creates the empty file; its existence is what the check above looks
        // for.
        QFile(p->copies + QStringLiteral("/complete")).open(QIODevice::WriteOnly);
    }
    std::fprintf(stderr, "the copy restored: %.0f MB\n", double(QFileInfo(copy).size()) / 1e6);
    // The live database starts as a copy of the same file. QFile::copy does not overwrite, which
    // is no obstacle in a fresh temporary directory.
    QFile::copy(copy, Database::databaseFile(p->data.path()));
    p->live = std::make_unique<Database>(programSchema(), QStringLiteral("VeskarinBenchOdtwarzanie"));
    Connection exclusive = Connection::sqlite(p->data.path());
    // The mode has to be set before open(), which takes the connection as it then stands.
    exclusive.mode = OpenMode::Exclusive;
    p->live->open(exclusive);
    return *p;
}

void RestoreChecked(benchmark::State& state)
{
    // Called ahead of the loop, so generating and copying the database stay out of the measured
    // time.
    RestorePlace& p = restorePlace();
    for (auto _ : state)
        maintenance::restoreBackup(*p.live, p.copies);
}
BENCHMARK(RestoreChecked)->Unit(benchmark::kMillisecond)->Iterations(1);

void RestoreRawIntegrityCheckAndCopy(benchmark::State& state)
{
    RestorePlace& p = restorePlace();
    const QString copy = Database::databaseFile(p.copies);
    // In the scratch directory, away from the live database that the other benchmark restores
    // into.
    const QString target = QDir(p.scratch.path()).filePath(QStringLiteral("Veskarin.db"));
    for (auto _ : state) {
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "bench-raw-restore");
            raw.setDatabaseName(copy);
            raw.open();
            // Needs the open connection, and comes before the check because SQLite compares the
            // entries of an index by that index's collation.
            barecollation::registerOn(raw);
            barecollation::requireIntact(raw);
            raw.close();
        }
        // Placed after the inner block: Qt warns about a connection still in use if a QSqlDatabase
        // object for it exists at this point.
        QSqlDatabase::removeDatabase("bench-raw-restore");
        // QFile::copy fails when the target exists, so without this the second repetition would
        // copy nothing.
        QFile::remove(target);
        QFile::copy(copy, target);
    }
}
BENCHMARK(RestoreRawIntegrityCheckAndCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Comes first because restorePlace asks for the application's directory and Qt loads its SQL
    // drivers through the application object.
    QCoreApplication app(argc, argv);
    InstallDomains();  // the exchange reads the tables each domain registers
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    // Pairs are found by benchmark name, so renaming a function means renaming it here; the last
    // figure is the ratio aimed at.
    sidebyside::printRatios(
        reporter, {{"export to its file, then import committed, of 20 000 records / raw SELECT, text file and prepared INSERT", "ExchangeExportAndImport",
                    "ExchangeRawSelectAndInsert", 2},
                   {"restore of a 200 MB database / integrity check and file copy", "RestoreChecked",
                    "RestoreRawIntegrityCheckAndCopy", 1.1}});
    // The connections go before the application object.
    heldExchange.reset();
    // Deletes the two temporary directories as well, while the generated copy stays on disk.
    heldRestore.reset();
    return 0;
}

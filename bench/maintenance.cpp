// Database maintenance and results exchange against the engine's bare means, side by side (SQLite):
//   Backup*    a verified backup of a database of 5 000 clients, 60 000 orders and 300 000 scope lines,
//              against VACUUM INTO plus PRAGMA integrity_check of the copy
//   Exchange*  the export of one workplace with 1 000 result rows to its file and its import,
//              committed, against the same rows read, written to a file as text, read back and
//              inserted by prepared statements, committed
// Seven interleaved repetitions by default; the ratios are printed at the end as median and range.
#include "core/database_maintenance.h"
#include "core/results_exchange.h"
#include "kit/db/database.h"
#include "raw_exchange.h"
#include "shell/program_modules.h"
#include "shell/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "bare_collation.h"
#include "side_by_side.h"

using namespace kit::db;

namespace {

// One place holds 5 000 x 12 = 60 000 orders and 60 000 x 5 = 300 000 scope lines, besides the 1
// 000 result rows of one workplace.
constexpr int kClients = 5000;
constexpr int kOrdersPerClient = 12;
constexpr int kLinesPerOrder = 5;
constexpr int kResults = 1000;

// Members are destroyed in reverse order, so the database closes before the two temporary folders
// are deleted. The folder of copies stays apart from the one that holds the live database.
struct Place {
    QTemporaryDir dir;
    QTemporaryDir copies;
    std::unique_ptr<Database> db;
    int scopeLine = 0;
    // The last scope line, on which place() puts no workplace; both exchange benchmarks get it
    // next to the line that has the results.
    int freshScopeLine = 0;
};

std::unique_ptr<Place>& held()
{
    static std::unique_ptr<Place> p;
    return p;
}

// The first call builds and fills the database, later calls return the same one. Each benchmark
// calls it before its timing loop, so the filling stays off the clock whichever runs first.
Place& place()
{
    std::unique_ptr<Place>& p = held();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    const Connection c = Connection::sqlite(p->dir.path());
    Database::create(c, programSchema());
    p->db = std::make_unique<Database>(programSchema(), QStringLiteral("VeskarinBench"));
    Database& db = *p->db;
    db.open(c);
    // One transaction spans the whole filling; otherwise SQLite would commit each of the several
    // hundred thousand inserts by itself.
    db.begin();
    for (int k = 0; k < kClients; ++k) {
        // RETURNING hands back the generated key in the same statement, and the client's orders
        // need it at once.
        const int client = db.scalar("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, :a) RETURNING NumerRec",
                                     {{"n", QStringLiteral("Klient %1").arg(k)}, {"a", QStringLiteral("ul. Długa %1").arg(k)}})
                               .toInt();
        for (int o = 0; o < kOrdersPerClient; ++o) {
            const int order = db.scalar("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (:k, :n) "
                                        "RETURNING NumerRec",
                                        {{"k", client}, {"n", QStringLiteral("%1/%2").arg(o).arg(k)}})
                                  .toInt();
            for (int l = 0; l < kLinesPerOrder; ++l)
                db.execute("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:o, :m)", {{"o", order}, {"m", l + 1}});
        }
    }
    p->scopeLine = db.scalar("SELECT MIN(NumerRec) FROM ZAKRESZLECENIA").toInt();
    p->freshScopeLine = db.scalar("SELECT MAX(NumerRec) FROM ZAKRESZLECENIA").toInt();
    const int workplace = db.scalar("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, "
                                    "Stanowisko) VALUES (:z, :d, :d, 'Hala', 'Tokarz') RETURNING NumerRec",
                                    {{"z", p->scopeLine}, {"d", QDate(2024, 3, 5)}})
                              .toInt();
    // The insert is built from the table definition and so follows the schema. Field 0 is left for
    // the database to fill, and field 1 must be the reference to the workplace, because the loop
    // below puts the workplace key there by position.
    const TableDef& results = *db.schema().table("HALWYNIKI");
    QStringList columns, values;
    Params params;
    for (int i = 1; i < results.fields.size(); ++i) {
        columns << db.quoteName(results.fields[i].name);
        values << QStringLiteral(":p%1").arg(i);
    }
    const QString insert = QStringLiteral("INSERT INTO HALWYNIKI (%1) VALUES (%2)").arg(columns.join(','), values.join(','));
    for (int r = 0; r < kResults; ++r) {
        params.clear();
        for (int i = 1; i < results.fields.size(); ++i) {
            const FieldDef& f = results.fields[i];
            // Row 3 gets 88.25 in its float fields, 3 in its integer fields and "Pomiar 3" in its
            // text fields, cut to the field size or to 20 characters where the size is 0. Other
            // types stay null.
            QVariant v = i == 1 ? QVariant(workplace)
                         : f.type == FieldType::Float   ? QVariant(85.25 + r)
                         : f.type == FieldType::Integer ? QVariant(r)
                         : f.type == FieldType::Text    ? QVariant(QStringLiteral("Pomiar %1").arg(r).left(f.size ? f.size : 20))
                                                        : QVariant();
            params.append({QStringLiteral("p%1").arg(i), v});
        }
        db.execute(insert, params);
    }
    db.commit();
    return *p;
}

void BackupVerified(benchmark::State& state)
{
    Place& p = place();
    for (auto _ : state)
        maintenance::writeBackup(*p.db, p.copies.path());
}
// Two iterations a repetition, as for the peer below; without a fixed count the library would
// choose one for each benchmark from its speed.
BENCHMARK(BackupVerified)->Unit(benchmark::kMillisecond)->Iterations(2);

void BackupVacuumIntoAndIntegrityCheck(benchmark::State& state)
{
    Place& p = place();
    const QString copy = QDir(p.copies.path()).filePath("gola.db");
    for (auto _ : state) {
        // VACUUM INTO fails when the target file already has content, so the copy of the previous
        // iteration has to go first.
        QFile::remove(copy);
        p.db->execute("VACUUM INTO :f", {{"f", copy}});
        {
            // The handle lives in its own block because removeDatabase expects no QSqlDatabase
            // object to be using the connection any more. The name is then free for the next
            // iteration.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "bench-raw-copy");
            raw.setDatabaseName(copy);
            raw.open();
            // SQLite keeps custom collations per connection, so the registration comes before the
            // check on this newly opened one.
            barecollation::registerOn(raw);
            barecollation::requireIntact(raw);
        }
        QSqlDatabase::removeDatabase("bench-raw-copy");
    }
}
BENCHMARK(BackupVacuumIntoAndIntegrityCheck)->Unit(benchmark::kMillisecond)->Iterations(2);

void ExchangeExportAndImport(benchmark::State& state)
{
    Place& p = place();
    // The peer below gets the same database and the same two scope lines but a file of its own, so
    // neither overwrites the other's.
    rawexchange::exportThenImport(state, *p.db, p.scopeLine, p.freshScopeLine, p.dir.filePath(QStringLiteral("wyniki.vsk")));
}
BENCHMARK(ExchangeExportAndImport)->Unit(benchmark::kMillisecond);

void ExchangeRawPreparedStatements(benchmark::State& state)
{
    Place& p = place();
    rawexchange::copyResultsEachIteration(state, *p.db, p.scopeLine, p.freshScopeLine, p.dir.filePath(QStringLiteral("peer.txt")));
}
BENCHMARK(ExchangeRawPreparedStatements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallDomains();  // the exchange reads the tables each domain registers
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter, 7);
    // Neither ratio has a goal in the header, and both pairs pass 0 where other benchmarks pass
    // their limit.
    sidebyside::printRatios(reporter, {{"verified backup / VACUUM INTO and integrity check", "BackupVerified",
                                        "BackupVacuumIntoAndIntegrityCheck", 0},
                                       {"exchange export to its file and import committed / prepared SELECT, text file and INSERT",
                                        "ExchangeExportAndImport", "ExchangeRawPreparedStatements", 0}});
    held().reset();  // the connection goes before the application object
    return 0;
}

// The dataset layer against the bare driver, side by side, on a generated order chain of
// 5 000 clients, 60 000 orders and 300 000 scope lines:
//   Move*      a move of the client that refilters orders and scope lines (two levels)
//   Post*      posting one record, one transaction each, rollback journal on both sides
//   OpenGrid*  opening the client grid's model and showing its first screen of rows
// PostgreSQL runs too when the service TeVeskarin is reachable (PGSERVICEFILE).
#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/db/dataset_model.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

using namespace kit::db;

namespace {

// Client c owns orders 12(c - 1) + 1 to 12c, each with 5 lines: 5 000 x 12 = 60 000 orders and 60
// 000 x 5 = 300 000 lines.
constexpr int clients = 5000;
constexpr int ordersPerClient = 12;
constexpr int linesPerOrder = 5;
// Both sides of the grid pair use it: as the rows asked of the model, and as the LIMIT of the raw
// SELECT.
constexpr int visibleRows = 40;  // one screen of the client grid

// Called twice in place(), once to create the database and once for the object that opens it, so
// both work from the same definition. The index names matter too: the move benchmark selects its
// detail indexes by them.
Schema chainSchema()
{
    TableDef klient{QStringLiteral("KLIENT"), {}, {}};
    klient.fields << autoInc("NumerRec") << text("NazwaSkrocona", 64) << text("NazwaPelna", 255) << text("Adres", 128)
                  << text("NIP", 13) << text("OsobaKontaktowa", 64) << date("DataWpisu");
    klient.indexes << IndexDef{QStringLiteral("Nazwa"), {QStringLiteral("NazwaSkrocona")}, false, true, false};
    TableDef zlecenie{QStringLiteral("ZLECENIE"), {}, {}};
    zlecenie.fields << autoInc("NumerRec") << integer("NrKlienta") << text("NumerEwidencyjnyZlecania", 32)
                    << date("DataPrzyjecia") << number("Kwota") << text("Uwagi", 255);
    zlecenie.indexes << IndexDef{QStringLiteral("NrKlienta"), {QStringLiteral("NrKlienta")}, false, false, false};
    TableDef zakres{QStringLiteral("ZAKRESZLECENIA"), {}, {}};
    zakres.fields << autoInc("NumerRec") << integer("NrZlecenia") << integer("NrMetody") << text("Uwagi", 255);
    zakres.indexes << IndexDef{QStringLiteral("Zlecenie"), {QStringLiteral("NrZlecenia")}, false, false, false};
    // Kept apart from the chain, so that posting leaves the counts checked by the move benchmark
    // as they are. Its rows pile up over the runs of both post benchmarks.
    TableDef wpis{QStringLiteral("WPIS"), {}, {}};  // posted into by the post benchmarks
    wpis.fields << autoInc("NumerRec") << integer("NrZlecenia") << text("Opis", 64) << number("Wartosc");
    return Schema{1, {klient, zlecenie, zakres, wpis}};
}

// One engine's database with both connections to it. Members are destroyed from the last to the
// first, so db goes while the temporary directory still exists. ok stays false until everything
// has been set up.
struct Place {
    Engine engine;
    QTemporaryDir dir;
    Connection connection;
    std::unique_ptr<Database> db;  // the layer's connection
    QSqlDatabase raw;              // the bare driver's own connection to the same database
    bool ok = false;
};

// One entry an engine, filled by place() on demand and kept for all benchmarks of the process;
// main clears it before the application object goes.
std::map<Engine, std::unique_ptr<Place>>& places()
{
    static std::map<Engine, std::unique_ptr<Place>> all;
    return all;
}

// Builds the engine's place on the first call and returns the same one afterwards, a failed one
// included, so an unreachable server is tried once and not again by each benchmark. Callers must
// look at ok before using db or raw.
Place& place(Engine engine)
{
    auto& p = places()[engine];
    if (p)
        return *p;
    p = std::make_unique<Place>();
    p->engine = engine;
    if (engine == Engine::SQLite) {
        p->connection = Connection::sqlite(p->dir.path());
    } else {
        // Without a service file no connection is attempted: the place is returned with ok false.
        // main counts on this when it asks for the PostgreSQL place unconditionally.
        if (qEnvironmentVariableIsEmpty("PGSERVICEFILE"))
            return *p;
        // The process id in the schema name keeps two runs on the same server apart; process 4711
        // works in bench_4711.
        p->connection = Connection::postgres(QStringLiteral("TeVeskarin"),
                                             QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid()));
    }
    try {
        Database::create(p->connection, chainSchema());
        p->db = std::make_unique<Database>(chainSchema(), QStringLiteral("Veskarin-%1").arg(int(engine)));
        p->db->open(p->connection);
        Database& db = *p->db;
        std::fprintf(stderr, "generating the order chain (%s)...\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
        // One transaction around all 365 000 inserts; committed one by one, they would take far
        // longer than the benchmarks themselves.
        db.begin();
        // Counts on across clients and is stored as NrZlecenia without reading the key back. This
        // relies on the automatic keys of an empty table running 1, 2, 3 and so on, as it does for
        // c in NrKlienta. Client 2 thus starts at order 13.
        int order = 0;
        for (int c = 1; c <= clients; ++c) {
            db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, NazwaPelna, Adres, NIP, OsobaKontaktowa, DataWpisu) "
                                      "VALUES (:n, :p, :a, :nip, :o, :d)"),
                       {{QStringLiteral("n"), QStringLiteral("Klient %1").arg(c)},
                        {QStringLiteral("p"), QStringLiteral("Przedsiębiorstwo Usługowe nr %1 Spółka z o.o.").arg(c)},
                        {QStringLiteral("a"), QStringLiteral("ul. Łódzka %1, 00-950 Warszawa").arg(c)},
                        {QStringLiteral("nip"), QString::number(1000000000 + c)},
                        {QStringLiteral("o"), QStringLiteral("Jan Kowalski")},
                        {QStringLiteral("d"), QDate(2020, 1, 1).addDays(c % 1500)}});
            for (int o = 0; o < ordersPerClient; ++o) {
                ++order;
                db.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania, DataPrzyjecia, Kwota, Uwagi) "
                                          "VALUES (:k, :n, :d, :q, :u)"),
                           {{QStringLiteral("k"), c},
                            {QStringLiteral("n"), QStringLiteral("%1/2024").arg(order)},
                            {QStringLiteral("d"), QDate(2024, 1, 1).addDays(order % 365)},
                            {QStringLiteral("q"), order * 1.5},
                            {QStringLiteral("u"), QStringLiteral("uwagi do zlecenia")}});
                for (int l = 0; l < linesPerOrder; ++l)
                    db.execute(QStringLiteral("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody, Uwagi) VALUES (:z, :m, :u)"),
                               {{QStringLiteral("z"), order}, {QStringLiteral("m"), 1 + l}, {QStringLiteral("u"), QStringLiteral("zakres")}});
            }
        }
        db.commit();
        // After the bulk load, so that the planner has row statistics for the new tables;
        // otherwise its plans would depend on whether the server had gathered them by itself yet.
        if (engine == Engine::PostgreSQL)
            db.execute(QStringLiteral("ANALYZE"));
        const QString name = QStringLiteral("bench-raw-%1").arg(int(engine));
        // The raw connection is opened after the commit and reaches the same database, so both
        // sides of a pair read the same rows.
        if (engine == Engine::SQLite) {
            p->raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            p->raw.setDatabaseName(Database::databaseFile(p->dir.path()));
            // Two connections share the file: a statement that finds it locked by the other waits
            // up to 5 seconds before it fails.
            p->raw.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            p->raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            p->raw.setConnectOptions(QStringLiteral("service=TeVeskarin"));
        }
        p->raw.open();
        QSqlQuery setup(p->raw);
        if (engine == Engine::SQLite) {
            // Rollback journal and full flushing, so that a raw commit pays for its durability.
            // The synchronous setting belongs to a connection, not to the file, so it has to be
            // made here.
            setup.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            setup.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        } else {
            // The raw queries name their tables without a schema; this session setting makes them
            // find the ones of this run.
            setup.exec(QStringLiteral("SET search_path TO \"%1\"").arg(p->connection.pgSchema));
        }
        // Set last, so that an exception anywhere above leaves the place marked as unusable.
        p->ok = true;
    } catch (const kit::Error& e) {
        // The error is told and swallowed: the benchmarks of this engine are then skipped, and
        // those of the other still run.
        std::fprintf(stderr, "%s: %s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", e.what());
    }
    return *p;
}

// The counterpart of engines(): argument 0 is SQLite, and anything else PostgreSQL.
Engine engineOf(const benchmark::State& state) { return state.range(0) == 0 ? Engine::SQLite : Engine::PostgreSQL; }

// Skipping only marks the run as failed and does not leave the benchmark, so the caller must
// return by itself when this gives false.
bool ready(benchmark::State& state, Place& p)
{
    if (!p.ok)
        state.SkipWithError("engine not available");
    return p.ok;
}

// Expects an executed query standing before its first row. Each value is fetched, as a driver may
// leave the conversion undone until a column is asked for.
void readAll(QSqlQuery& q)
{
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(q.value(i));
}

// (a) The data module's chain: a move in the clients refilters orders, which refilters lines.
void MoveClientRefiltersDetails(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    Table klient(*p.db, QStringLiteral("KLIENT")), zlecenie(*p.db, QStringLiteral("ZLECENIE")),
        zakres(*p.db, QStringLiteral("ZAKRESZLECENIA"));
    DataSource dsKlient(&klient), dsZlecenie(&zlecenie);
    // The field of the chosen index is matched with the master's NumerRec: NrKlienta for the
    // orders here, NrZlecenia for the lines below. A move in klient therefore passes through
    // zlecenie to zakres.
    zlecenie.setIndexName(QStringLiteral("NrKlienta"));
    zlecenie.setMasterSource(&dsKlient);
    zlecenie.setMasterFields(QStringLiteral("NumerRec"));
    zakres.setIndexName(QStringLiteral("Zlecenie"));
    zakres.setMasterSource(&dsZlecenie);
    zakres.setMasterFields(QStringLiteral("NumerRec"));
    klient.open();
    zlecenie.open();
    zakres.open();
    for (auto _ : state) {
        // Moving past the last client sets eof, and the walk starts again at the first, so any
        // number of passes works.
        klient.next();
        if (klient.eof())
            klient.first();
        // The far end of the chain is read, so that both refilters have to be complete within the
        // timed pass.
        benchmark::DoNotOptimize(zakres.recordCount());
        benchmark::DoNotOptimize(zakres.value(QStringLiteral("NrMetody")));
    }
    // One client has 12 orders and one order 5 lines. Details that were not filtered would give 60
    // 000 and 300 000 instead, and the timing would mean nothing.
    if (zlecenie.recordCount() != ordersPerClient || zakres.recordCount() != linesPerOrder)
        state.SkipWithError("the details did not follow");
}

// (a) raw: the two indexed queries that the move needs, every row of each read.
void RawDetailQueries(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    QSqlQuery orders(p.raw), lines(p.raw);
    orders.setForwardOnly(true);
    lines.setForwardOnly(true);
    // Sorted by the indexed field and then by key, so the first row is the client's lowest order
    // number.
    orders.prepare(QStringLiteral("SELECT NumerRec, NrKlienta, NumerEwidencyjnyZlecania, DataPrzyjecia, Kwota, Uwagi "
                                  "FROM ZLECENIE WHERE NrKlienta = ? ORDER BY NrKlienta, NumerRec"));
    lines.prepare(QStringLiteral("SELECT NumerRec, NrZlecenia, NrMetody, Uwagi FROM ZAKRESZLECENIA "
                                 "WHERE NrZlecenia = ? ORDER BY NrZlecenia, NumerRec"));
    int client = 0;
    for (auto _ : state) {
        // Runs from 1 to 5 000 and round again: 0 gives 1, and 5000 % 5000 + 1 gives 1.
        client = client % clients + 1;
        orders.bindValue(0, client);
        orders.exec();
        // 0 means "none yet", as the keys start at 1. The first order plays the part of the
        // current record of the orders: client 2 gives order 13, whose 5 lines are read next.
        int firstOrder = 0;
        const int n = orders.record().count();
        while (orders.next()) {
            if (!firstOrder)
                firstOrder = orders.value(0).toInt();
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(orders.value(i));
        }
        // Releases the result but keeps the prepared statement, which is bound and executed again
        // in the next pass.
        orders.finish();
        lines.bindValue(0, firstOrder);
        lines.exec();
        readAll(lines);
        lines.finish();
    }
}

// (b) Posting one record through a dataset: its own transaction, as a user's save.
void PostOneRecord(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    Table wpis(*p.db, QStringLiteral("WPIS"));
    wpis.open();
    int i = 0;
    for (auto _ : state) {
        // NumerRec is not set, being the automatic key. i starts again in each run, so NrZlecenia
        // repeats; the table has no index that would forbid it.
        wpis.append();
        wpis.setValue(QStringLiteral("NrZlecenia"), ++i);
        wpis.setValue(QStringLiteral("Opis"), QStringLiteral("odczyt"));
        wpis.setValue(QStringLiteral("Wartosc"), i * 0.25);
        wpis.post();
    }
}

// (b) raw: a prepared INSERT in its own transaction.
void RawInsertCommit(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    QSqlQuery begin(p.raw), insert(p.raw), commit(p.raw);
    const bool sqlite = p.engine == Engine::SQLite;
    // IMMEDIATE takes SQLite's write lock at the start instead of at the INSERT. PostgreSQL has no
    // such form, hence the plain BEGIN.
    begin.prepare(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    commit.prepare(QStringLiteral("COMMIT"));
    insert.prepare(QStringLiteral("INSERT INTO WPIS (NrZlecenia, Opis, Wartosc) VALUES (?, ?, ?)"));
    int i = 0;
    for (auto _ : state) {
        begin.exec();
        insert.bindValue(0, ++i);
        insert.bindValue(1, QStringLiteral("odczyt"));
        insert.bindValue(2, i * 0.25);
        insert.exec();
        commit.exec();
    }
}

// (c) Opening the client grid: the model over the clients and the texts of its first screen.
void OpenClientGrid(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    // The table, its source and the model are made once. Only opening, reading and closing are
    // timed, and the model has to follow each opening through the source.
    Table klient(*p.db, QStringLiteral("KLIENT"));
    DataSource ds(&klient);
    DatasetModel model(&ds);
    model.setColumns({{QStringLiteral("NazwaSkrocona"), {}}, {QStringLiteral("NazwaPelna"), {}},
                      {QStringLiteral("Adres"), {}}, {QStringLiteral("NIP"), {}}, {QStringLiteral("DataWpisu"), {}}});
    for (auto _ : state) {
        klient.open();
        benchmark::DoNotOptimize(model.rowCount());
        // 40 rows of 5 columns, so 200 texts a pass, asked for one by one as a view does when it
        // paints.
        for (int r = 0; r < visibleRows; ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        klient.close();
    }
    // The table is closed at the end of each pass, so rows still counted here would mean that the
    // model had kept a stale state.
    if (model.rowCount() != 0)
        state.SkipWithError("the model did not follow the closing");
}

// (c) raw: the SELECT of the rows the grid shows.
void RawSelectVisibleRows(benchmark::State& state)
{
    Place& p = place(engineOf(state));
    if (!ready(state, p))
        return;
    QSqlQuery q(p.raw);
    q.setForwardOnly(true);
    // Takes all seven fields of the table, although the grid shows five, and stops at the 40 rows
    // of one screen.
    q.prepare(QStringLiteral("SELECT NumerRec, NazwaSkrocona, NazwaPelna, Adres, NIP, OsobaKontaktowa, DataWpisu "
                             "FROM KLIENT ORDER BY NumerRec LIMIT %1").arg(visibleRows));
    for (auto _ : state) {
        q.exec();
        readAll(q);
        q.finish();
    }
}

// Gives each benchmark the argument pg:0 and, where a service file is named, pg:1 as well, so
// without one no PostgreSQL rows appear in the report.
void engines(benchmark::internal::Benchmark* b)
{
    b->ArgName("pg")->Arg(0);
    if (!qEnvironmentVariableIsEmpty("PGSERVICEFILE"))
        b->Arg(1);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(MoveClientRefiltersDetails)->Apply(engines);
BENCHMARK(RawDetailQueries)->Apply(engines);
BENCHMARK(PostOneRecord)->Apply(engines);
BENCHMARK(RawInsertCommit)->Apply(engines);
BENCHMARK(OpenClientGrid)->Apply(engines);
BENCHMARK(RawSelectVisibleRows)->Apply(engines);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the first database is opened: Qt loads its SQL drivers as plugins, which
    // needs the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without a usable PostgreSQL this gives a place with ok false, and nothing is dropped. The
    // schema has to be dropped before the places are cleared, since the statement runs over the
    // place's own connection; CASCADE takes the tables with it.
    Place& pg = place(Engine::PostgreSQL);
    if (pg.ok)
        pg.db->execute(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(pg.connection.pgSchema));
    places().clear();  // the connections go before the application object
    return 0;
}

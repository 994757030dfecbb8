// The registers against the bare driver running a hand-written query of the same rows, side by
// side, on a generated laboratory of 5 000 clients, 60 000 orders and 300 000 scope lines, each
// line with a workplace record of its domain, its equipment row, and samples below the airborne
// workplaces:
//   Orders*    the orders register opened (every order) and shown until painted
//   Samples*   the samples register opened and filtered to every kind, shown until painted
//   Equipment* the equipment work register of one item ("Pokaż rejestr"), shown until painted
//   Due*       the clients due for re-testing within 90 days, shown until painted
// each against Raw*: the same rows selected by a query written here by hand, with the window's
// parameters, through QSqlQuery, every value read. SQLite (the generated database kept beside the
// benchmark, bench_registers_data/, made again only when missing), or PostgreSQL with
// VESKARIN_BENCH_ENGINE=postgres (the schema bench_registers of the cluster of PGSERVICEFILE, kept
// likewise). The ratios are printed at the end; the goal is at most 5, and 1.5 for the samples.
#include "core/data_module.h"
#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "orders/due_for_retesting.h"
#include "orders/equipment_work_register.h"
#include "orders/orders_register.h"
#include "orders/samples_register.h"
#include "shell/delivered_database.h"
#include "shell/program_modules.h"
#include "bare_collation.h"
#include "window_bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The generator spreads these evenly: 60000 / 5000 gives 12 orders a client and 300000 / 60000
// gives 5 lines an order. Its SQL has the 12 and the 5 written out, so these counts cannot be
// changed without it.
constexpr int kClients = 5000;
constexpr int kOrders = 60000;
constexpr int kLines = 300000;
// The insert into WYPZLEC has this number written out as "% 20"; the two must stay equal.
constexpr int kEquipment = 20;
constexpr int kVersion = 1;  // of the generator: a changed generator makes the database again

// The workplace tables by domain, in the order of the domain codes below, with the multiple
// each gets and whether the table has the description fields.
struct Domain {
    // The value of METODYBADLAB.Dziedzina by which the peers' queries tell the domains apart.
    const char* code;
    const char* table;
    // Null where the generator fills no multiple for the table.
    const char* multiple;
};
// The position in this array is also the offset of the domain's method: the method of entry d has
// the key firstMethod + d. The 19 entries are written out as "% 19" where the scope lines are
// made.
constexpr Domain kDomains[] = {
    {"HS", "HALZLEC", "KLEX8h"},   {"HW", "HALWIKZLEC", "KLEX8h"}, {"DO", "DRGOGZLEC", "KA8h"},
    {"DM", "DRGMIZLEC", "KA8hRp"}, {"OS", "OSWZLEC", nullptr},     {"OE", "OSWEWZLEC", nullptr},
    {"HZ", "HALSRZLEC", nullptr},  {"PD", "PYLDIZLEC", "KCwC"},    {"PS", "PYLSTZLEC", "KXgC"},
    {"PW", "PYLWLZLEC", "KCwC"},   {"CD", "CHEMDIZLEC", "KCw"},    {"CS", "CHEMSTZLEC", "KXg"},
    {"GT", "CHEMTOKZLEC", "KXg"},  {"MG", "MIKGOZLEC", nullptr},   {"MU", "MIKUMZLEC", nullptr},
    {"MZ", "MIKZIZLEC", nullptr},  {"IC", "CLOZLEC", nullptr},     {"WW", "WYDWPZLEC", nullptr},
    {"WL", "WYDMTZLEC", nullptr},
};
constexpr int kDomainCount = int(sizeof(kDomains) / sizeof(kDomains[0]));

// The three tables named here get no Stanowisko and MiejscePomiarow from the generator; naming
// those columns in their INSERT would make it fail.
bool hasDescription(const char* table)
{
    const QString t = QString::fromLatin1(table);
    return t != QLatin1String("OSWZLEC") && t != QLatin1String("OSWEWZLEC") && t != QLatin1String("HALSRZLEC");
}


// Fills a newly created database by INSERT ... SELECT statements, so the rows are made inside the
// engine and not sent one at a time. Child rows compute their parents' keys by arithmetic, which
// relies on each table's new rows having consecutive numbers. All of it is one transaction, and a
// failure on the way leaves none of the rows.
void generate(kit::db::Database& db)
{
    const bool pg = db.engine() == kit::db::Engine::PostgreSQL;
    // The few forms the engines spell differently.
    const auto days = [pg](const QString& date, const QString& count) {
        // PostgreSQL adds a whole number of days to a date, while SQLite's date() takes a modifier
        // such as '+7 days', put together here from the count.
        return pg ? QStringLiteral("(%1 + (%2))").arg(date, count) : QStringLiteral("date(%1, '+' || (%2) || ' days')").arg(date, count);
    };
    // Padding to five digits makes the names sort as their numbers do, and since the numbers end
    // at 5000 each begins with a 0, which the search for the first client below relies on.
    const QString padded = pg ? QStringLiteral("lpad(i::text, 5, '0')") : QStringLiteral("printf('%05d', i)");
    const kit::db::Params yes{{QStringLiteral("t"), true}, {QStringLiteral("f"), false}};
    kit::db::Transaction tx(db);
    // Yields the numbers 1 to %1, one row each; every statement that uses it refers to the number
    // as i.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, Adres, Telefon1T, OsobaKontaktowa) ") +
               numbers.arg(kClients) +
               QStringLiteral("SELECT 'ZAKŁAD ' || %1, 'ul. Źródlana ' || i || ', 40-001 Katowice', "
                              "'32 200 ' || i, 'Józef Łęcki' FROM n")
                   .arg(padded));
    // The pattern picks out the generated names, so clients already in the delivered database do
    // not shift the first key.
    const int firstClient = db.scalar(QStringLiteral("SELECT MIN(NumerRec) FROM KLIENT WHERE NazwaSkrocona LIKE 'ZAKŁAD 0%'")).toInt();
    // The integer division gives orders 1 to 12 to the first client, 13 to 24 to the second and
    // order 60000 to client k + 4999, the last. The dates cover ten years out of sequence: order 1
    // falls 37 days after the start, order 100 only 50, as 3700 % 3650 is 50. The blank in "i %
    // 10" matters, since arg() would take "%10" for a placeholder.
    db.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, DataPrzyjecia, "
                              "ZglaszajacyNazwisko) ") +
                   numbers.arg(kOrders) +
                   QStringLiteral("SELECT :k + (i - 1) / 12, 'telefon', i || '/' || (2015 + i % 10), %1, 'Łucja Gęś' FROM n")
                       .arg(days(pg ? QStringLiteral("DATE '2015-01-01'") : QStringLiteral("'2015-01-01'"),
                                 QStringLiteral("i * 37 % 3650"))),
               {{QStringLiteral("k"), firstClient}});
    // Counted back from the highest key, so orders that were there before are left out: with a
    // highest key of 60003 the first generated order is 4.
    const int firstOrder = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ZLECENIE")).toInt() - kOrders + 1;
    int firstMethod = 0;
    // One method for each domain, inserted in the order of kDomains. Only the first key is read
    // back; the others are taken to follow it.
    for (int d = 0; d < kDomainCount; ++d) {
        db.execute(QStringLiteral("INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, MetodaPobProbekPow, Opis, Wlasna, "
                                  "Akredytowana, OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc) "
                                  "VALUES (:d, 'Benzen', 'Sorpcja na węglu', 'Metoda', :t, :t, 2, 2, 1)"),
                   {{QStringLiteral("d"), QString::fromLatin1(kDomains[d].code)}, {QStringLiteral("t"), true}});
        if (d == 0)
            firstMethod = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM METODYBADLAB")).toInt();
    }
    db.execute(QStringLiteral("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) ") + numbers.arg(kLines) +
                   QStringLiteral("SELECT :z + (i - 1) / 5, :m + i % 19 FROM n"),
               {{QStringLiteral("z"), firstOrder}, {QStringLiteral("m"), firstMethod}});
    // Each scope line gets one record in the table of its own domain, found by the line's method.
    // The column and value lists grow in step, because the INSERT matches them by position.
    for (int d = 0; d < kDomainCount; ++d) {
        const Domain& dom = kDomains[d];
        QString columns = QStringLiteral("NrZleceniaZakr, DataBadan, DataObliczen");
        QString values = QStringLiteral("Z.NumerRec, %1, %2")
                             .arg(days(QStringLiteral("ZL.DataPrzyjecia"), QStringLiteral("7")),
                                  days(QStringLiteral("ZL.DataPrzyjecia"), QStringLiteral("9")));
        if (hasDescription(dom.table)) {
            columns += QStringLiteral(", Stanowisko, MiejscePomiarow");
            values += QStringLiteral(", 'Spawacz ' || (Z.NumerRec % 40), 'Hala ' || (Z.NumerRec % 7)");
        }
        if (dom.multiple) {
            columns += QStringLiteral(", ") + QLatin1String(dom.multiple);
            values += QStringLiteral(", (Z.NumerRec % 100) / 100.0");
        }
        db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM ZAKRESZLECENIA Z "
                                  "JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia WHERE Z.NrMetody = :m")
                       .arg(QLatin1String(dom.table), columns, values),
                   {{QStringLiteral("m"), firstMethod + d}});
    }
    // Samples below the airborne workplaces: both fractions and a control sample of personal
    // dust, one sample of each other kind.
    db.execute(QStringLiteral("INSERT INTO PYLDIWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC, NrProbkiR, CzasPobieraniaR) "
                              "SELECT NumerRec, 'C-' || NumerRec, 480, 'R-' || NumerRec, 240 FROM PYLDIZLEC"));
    db.execute(QStringLiteral("INSERT INTO PYLDIKON (NrPylDsZlec, NrProbki) SELECT NumerRec, 'K-' || NumerRec FROM PYLDIZLEC"));
    db.execute(QStringLiteral("INSERT INTO PYLWLCWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC) "
                              "SELECT NumerRec, 'W-' || NumerRec, 360 FROM PYLWLZLEC"));
    db.execute(QStringLiteral("INSERT INTO CHEMDIWYNIKI (NrChemDiZlec, NrProbki, CzasPobierania) "
                              "SELECT NumerRec, 'CD-' || NumerRec, 120 FROM CHEMDIZLEC"));
    // The stationary samples lie two levels below the workplace, so the middle row is inserted
    // first and the sample rows are then made from the keys it received. The stationary dust
    // follows the same steps.
    db.execute(QStringLiteral("INSERT INTO CHEMSTWYNIKI (NrChemStZlec) SELECT NumerRec FROM CHEMSTZLEC"));
    db.execute(QStringLiteral("INSERT INTO CHEMSTMAS (NrChemStWyniki, NrProbki, CzasPob) "
                              "SELECT NumerRec, 'CS-' || NumerRec, 60 FROM CHEMSTWYNIKI"));
    db.execute(QStringLiteral("INSERT INTO PYLSTWYNIKI (NrPylStZlec) SELECT NumerRec FROM PYLSTZLEC"));
    db.execute(QStringLiteral("INSERT INTO PYLSTRMAS (NrPylStWyniki, NrProbki, CzasPob) "
                              "SELECT NumerRec, 'PS-' || NumerRec, 60 FROM PYLSTWYNIKI"));
    // The equipment, each item on every twentieth scope line.
    db.execute(QStringLiteral("INSERT INTO WYPOSAZENIE (Nazwa, TypModel, NrEwidencyjny, Wzorzec, Sprawny, WloczonyDoEksp) ") +
                   numbers.arg(kEquipment) + QStringLiteral("SELECT 'Miernik ' || i, 'M-' || i, 'EB-' || i, :f, :t, :t FROM n"),
               yes);
    // Counted back from the highest key in the same way as the first order.
    const int firstItem = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM WYPOSAZENIE")).toInt() - kEquipment + 1;
    // A line whose key is 45 gets item w + 5. Each of the 20 items thus has about 15000 lines,
    // which is the load of the equipment register.
    db.execute(QStringLiteral("INSERT INTO WYPZLEC (NrZlecZakr, NrWyposazenia, WynikSprPrPom, StanPrPom, WynikSprPoPom, "
                              "StanPoPom) SELECT NumerRec, :w + NumerRec % 20, '94,0 dB', :t, '93,9 dB', NumerRec % 2 = 1 "
                              "FROM ZAKRESZLECENIA"),
               {{QStringLiteral("w"), firstItem}, {QStringLiteral("t"), true}});
    // Written last and in the same transaction as the data, so the table is there only when the
    // generation was completed. connectPostgres reads it to decide whether the schema can be used
    // again.
    db.execute(QStringLiteral("CREATE TABLE bench_registers_done (version INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO bench_registers_done VALUES (:v)"), {{QStringLiteral("v"), kVersion}});
    tx.commit();
}

// What the benchmarks share, made once by setUp and given up by main. The program's connection in
// dm and the peers' connection in raw are separate but open the same data.
struct Place {
    // Stays empty on PostgreSQL.
    QString folder;  // the program folder: Dane/ holds the database
    std::unique_ptr<DataModule> dm;
    QSqlDatabase raw;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    int item = 0;                          // the equipment whose register is measured
};

// Empty until the first benchmark calls setUp, so a run that only lists the benchmarks, or filters
// them all out, generates nothing.
std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// The kept schema of the PostgreSQL cluster, made again when it lacks the finished generation.
void connectPostgres(Place& p)
{
    const QString schema = QStringLiteral("bench_registers");
    p.raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_raw"));
    p.raw.setConnectOptions(QStringLiteral("service=TeVeskarin"));
    p.raw.open();
    QSqlQuery q(p.raw);
    // When the schema or the table is missing the statement fails, next() returns false and the
    // schema counts as not made, the same as with another version number.
    q.exec(QStringLiteral("SELECT version FROM %1.bench_registers_done").arg(schema));
    const bool cached = q.next() && q.value(0).toInt() == kVersion;
    q.finish();
    const kit::db::Connection c = kit::db::Connection::postgres(QStringLiteral("TeVeskarin"), schema);
    if (!cached) {
        // A schema left unfinished or made by another version is dropped whole, because generate
        // needs freshly created tables.
        QSqlQuery(p.raw).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        createDeliveredDatabase(c);
    }
    // The peers' queries name their tables without a schema, so this connection must look in the
    // kept one.
    QSqlQuery(p.raw).exec(QStringLiteral("SET search_path TO %1").arg(schema));
    // The connection settings are in place before DataModuleCreate runs, and generate follows it
    // because it works through the module's database.
    DataModule::AliasConnection = c;
    BazaSieciowa = false;
    UzyjAliasu = true;
    p.dm = NewDataModule();
    DataModule4 = p.dm.get();
    p.dm->DataModuleCreate();
    if (!cached) {
        std::fprintf(stderr, "generating the register database in the schema %s ...\n", qPrintable(schema));
        generate(p.dm->Database1);
        // After so many inserted rows the planner has no current statistics; without them the
        // first measured queries could get poor plans.
        QSqlQuery(p.raw).exec(QStringLiteral("ANALYZE"));
    }
}

void connectSqlite(Place& p)
{
    p.folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_registers_data");
    const QString dataFolder = p.folder + QStringLiteral("/Dane");
    const QString marker = p.folder + QStringLiteral("/version");
    QFile m(marker);
    // The kept database is used only when the version file holds the current number and the
    // database file exists too.
    const bool cached = m.open(QIODevice::ReadOnly) && m.readAll().trimmed() == QByteArray::number(kVersion) &&
                        QFile::exists(kit::db::Database::databaseFile(dataFolder));
    // Closed before the folder is removed, since Windows does not delete a file that is open.
    m.close();
    if (!cached) {
        QDir(p.folder).removeRecursively();
        QDir().mkpath(dataFolder);
        createDeliveredDatabase(dataFolder);
    }
    // As on PostgreSQL, the settings come before the data module is created; here they lead to the
    // program folder and no alias.
    KatalogProgramu = p.folder;
    BazaSieciowa = false;
    UzyjAliasu = false;
    KatalogBazy.clear();
    p.dm = NewDataModule();
    DataModule4 = p.dm.get();
    p.dm->DataModuleCreate();
    if (!cached) {
        std::fprintf(stderr, "generating the register database in %s ...\n", qPrintable(p.folder));
        generate(p.dm->Database1);
        // Written only after generate has returned. A run broken off earlier leaves no version
        // file, and the next one removes the folder and starts again.
        QFile out(marker);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray::number(kVersion));
    }
    p.raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_raw"));
    p.raw.setDatabaseName(kit::db::Database::databaseFile(dataFolder));
    p.raw.open();
    barecollation::registerOn(p.raw);  // the re-testing list's peer orders the clients' names by it
}

// The first benchmark to come here pays for connecting and, if needed, generating; later calls
// return the same Place. Callers do this before their timing loop, so it is not measured.
Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    if (windowbench::onPostgres())
        connectPostgres(*p);
    else
        connectSqlite(*p);
    // The name is compared whole, so 'Miernik 10' to 'Miernik 19' do not match.
    p->item = p->dm->Database1.scalar(QStringLiteral("SELECT MIN(NumerRec) FROM WYPOSAZENIE WHERE Nazwa = 'Miernik 1'")).toInt();
    // A fixed day keeps the list's terms, and so its number of rows, the same whenever the
    // benchmark is run on the kept data. The generated examinations end in January 2025, all more
    // than a year before it.
    SetTodaysDateForTests(QDate(2026, 6, 1));
    return *p;
}

// A register window made and brought to its content, with the list that shows it.
struct Opened {
    // The list and the query belong to the window, and both pointers are valid only while it
    // lives.
    std::unique_ptr<QWidget> window;
    kit::forms::DbGrid* list;
    kit::db::Query* query;
};

// The pointers are taken before the return statement, because its braces are evaluated from left
// to right and w is empty once it has been moved. Moving the unique_ptr leaves the window itself
// where it is, so they stay valid.
Opened ordersRegister()
{
    auto w = std::make_unique<orders::OrdersRegister>();
    auto* list = w->RegisterGrid();
    auto* q = &w->Query1;
    return {std::move(w), list, q};
}

Opened samplesRegister()
{
    auto w = std::make_unique<orders::SamplesRegister>();
    // The kind is chosen first, as Wykonaj() then runs the filter with it.
    w->Frame122()->Rodzaj(orders::SampleKind::Wszystkie)->click();
    w->Wykonaj();
    auto* list = w->RegisterGrid();
    auto* q = &w->Query1;
    return {std::move(w), list, q};
}

Opened equipmentRegister()
{
    auto w = std::make_unique<orders::EquipmentWorkRegister>();
    // The item must be the current record before the register is shown. It is read from place(),
    // so setUp has to have run, which both measuring functions see to.
    w->Table1.locate(QStringLiteral("NumerRec"), place()->item);
    w->ShowRegister();
    auto* list = w->RegisterGrid();
    auto* q = &w->Query1;
    return {std::move(w), list, q};
}

// Nothing is set here: the window is measured with the values it opens with, and measureRaw takes
// the terms for the peer from the same window.
Opened dueList()
{
    auto w = std::make_unique<orders::DueForRetestingWindow>();
    auto* list = w->Lista();
    auto* q = &w->Query1;
    return {std::move(w), list, q};
}

// The clock covers making the window, running its query and showing it until the list's viewport
// is painted. Closing it is left out.
void measureWindow(benchmark::State& state, const std::function<Opened()>& open)
{
    setUp();
    int rows = 0;
    for (auto _ : state) {
        Opened o = open();
        // After 30 seconds without painting the benchmark is marked as failed, and the ratio
        // reporter then leaves it out.
        if (!windowbench::showUntilPainted(*o.window, *o.list->viewport(), 30000)) {
            state.SkipWithError("the window was never painted");
            break;
        }
        // Read while the clock is running, so whatever the count costs belongs to the window's
        // time.
        rows = o.query->recordCount();
        state.PauseTiming();
        o.window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The peers' queries, written here: the rows of each register selected plainly, ordered as the
// window orders them (a text key in the engine's Polish order), with the window's parameters.
QString textKey(const QString& column) { return setUp().dm->Database1.sortKeySql(column, true); }

// SQLite sorts nulls first and PostgreSQL last. The CASE puts orders without a date first on both,
// so one query serves either engine.
QString ordersSql()
{
    return QStringLiteral("SELECT Z.NumerRec, Z.NumerEwidencyjnyZlecania, K.NazwaSkrocona, K.Adres, Z.ZglaszajacyNazwisko, "
                          "Z.ZglaszajocyTelefon, K.OsobaKontaktowa, K.Telefon3T, Z.SposobZgloszenia, Z.DataPrzyjecia, "
                          "Z.TerminRealizacji, Z.NumerSprawozdania, Z.DataSprawozdanie FROM ZLECENIE Z "
                          "LEFT JOIN KLIENT K ON K.NumerRec = Z.NrKlienta "
                          "ORDER BY CASE WHEN Z.DataPrzyjecia IS NULL THEN 0 ELSE 1 END, Z.DataPrzyjecia");
}

// The four texts of an entry are the FROM part, the number column, the time expression and the
// column of the sampling method, null where a fixed text takes its place. PYLDIWYNIKI comes twice
// because one row holds two samples, NrProbkiC and NrProbkiR. The control samples have no time and
// give 0.
QString samplesSql()
{
    // Each sample table with its number and time, and the way up to its workplace record.
    const char* const sources[][4] = {
        {"CHEMDICHWYNIKI S JOIN CHEMDIZLEC W ON W.NumerRec = S.NrChemDiZlec", "NrProbki", "S.CzasPobierania", "M.MetodaPobProbekPow"},
        {"CHEMDIWYNIKI S JOIN CHEMDIZLEC W ON W.NumerRec = S.NrChemDiZlec", "NrProbki", "S.CzasPobierania", "M.MetodaPobProbekPow"},
        {"CHEMSTCHMAS S JOIN CHEMSTCHWYNIKI A ON A.NumerRec = S.NrChemStChWyniki JOIN CHEMSTZLEC W ON W.NumerRec = "
         "A.NrChemStZlec", "NrProbki", "S.CzasPob", "M.MetodaPobProbekPow"},
        {"CHEMSTMAS S JOIN CHEMSTWYNIKI A ON A.NumerRec = S.NrChemStWyniki JOIN CHEMSTZLEC W ON W.NumerRec = A.NrChemStZlec",
         "NrProbki", "S.CzasPob", "M.MetodaPobProbekPow"},
        {"PYLDIWYNIKI S JOIN PYLDIZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbkiC", "S.CzasPobieraniaC", nullptr},
        {"PYLDIWYNIKI S JOIN PYLDIZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbkiR", "S.CzasPobieraniaR", nullptr},
        {"PYLDIKON S JOIN PYLDIZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbki", "0", nullptr},
        {"PYLSTRMAS S JOIN PYLSTWYNIKI A ON A.NumerRec = S.NrPylStWyniki JOIN PYLSTZLEC W ON W.NumerRec = A.NrPylStZlec",
         "NrProbki", "S.CzasPob", nullptr},
        {"PYLSTCMAS S JOIN PYLSTWYNIKI A ON A.NumerRec = S.NrPylStWyniki JOIN PYLSTZLEC W ON W.NumerRec = A.NrPylStZlec",
         "NrProbki", "S.CzasPob", nullptr},
        {"PYLWLCWYNIKI S JOIN PYLWLZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbkiC", "S.CzasPobieraniaC", nullptr},
        {"PYLWLRWYNIKI S JOIN PYLWLZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbkiC", "S.CzasPobieraniaC", nullptr},
        {"PYLWLKON S JOIN PYLWLZLEC W ON W.NumerRec = S.NrPylDsZlec", "NrProbki", "0", nullptr},
    };
    // The fixed text is filled with blanks to 48 characters, 6 letters and 42 blanks, and quoted
    // as an SQL literal.
    const QString filters = QStringLiteral("'%1'").arg(QStringLiteral("sączki").leftJustified(48));
    QStringList selects;
    // The condition on the number drops empty numbers and nulls alike, since a comparison with
    // null is not true. The LEFT JOINs keep a sample whose order, client or method is missing.
    for (const auto& z : sources)
        selects << QStringLiteral("SELECT S.%2 AS NrProbki, %3 AS CzasPobierania, W.DataBadan, W.Stanowisko, "
                                  "ZL.DataPrzyjecia, ZL.NumerEwidencyjnyZlecania, K.NazwaSkrocona, M.Dziedzina, "
                                  "M.CechaKrotko, %4 AS MetodaPobProbekPow FROM %1 "
                                  "LEFT JOIN ZAKRESZLECENIA Z ON Z.NumerRec = W.NrZleceniaZakr "
                                  "LEFT JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
                                  "LEFT JOIN KLIENT K ON K.NumerRec = ZL.NrKlienta "
                                  "LEFT JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody WHERE S.%2 <> ''")
                       .arg(QLatin1String(z[0]), QLatin1String(z[1]), QLatin1String(z[2]),
                            z[3] ? QLatin1String(z[3]) : filters);
    // UNION, unlike UNION ALL, merges rows that are equal in all columns, so the engine has to
    // compare the rows of all the parts before it sorts them by date.
    return QStringLiteral("SELECT * FROM (%1) R ORDER BY CASE WHEN R.DataBadan IS NULL THEN 0 ELSE 1 END, R.DataBadan")
        .arg(selects.join(QStringLiteral(" UNION ")));
}

// One SELECT for each of 17 workplace tables; lines of the domains IC and WL have no part here.
// For a generated item, about 15000 lines times 17/19 gives some 13400 rows. Records without a
// date are excluded, so the sorting needs no CASE for nulls.
QString equipmentSql()
{
    QStringList selects;
    for (const char* table : {"HALZLEC", "DRGOGZLEC", "DRGMIZLEC", "OSWZLEC", "PYLDIZLEC", "CHEMDIZLEC", "CHEMTOKZLEC",
                              "CHEMSTZLEC", "PYLSTZLEC", "HALWIKZLEC", "HALSRZLEC", "OSWEWZLEC", "WYDWPZLEC", "MIKGOZLEC",
                              "MIKUMZLEC", "MIKZIZLEC", "PYLWLZLEC"})
        selects << QStringLiteral("SELECT WZ.WynikSprPrPom, WZ.StanPrPom, WZ.WynikSprPoPom, WZ.StanPoPom, "
                                  "ZL.NumerEwidencyjnyZlecania, ZL.DataPrzyjecia, W.DataBadan FROM WYPZLEC WZ "
                                  "JOIN ZAKRESZLECENIA Z ON Z.NumerRec = WZ.NrZlecZakr "
                                  "LEFT JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
                                  "JOIN %1 W ON W.NrZleceniaZakr = Z.NumerRec "
                                  "WHERE WZ.NrWyposazenia = :NumerRec AND W.DataBadan IS NOT NULL")
                       .arg(QLatin1String(table));
    return QStringLiteral("SELECT * FROM (%1) R ORDER BY R.DataBadan").arg(selects.join(QStringLiteral(" UNION ")));
}

// The latest line is the one with the highest key for a client and method, not the one with the
// latest date. A generated client has 60 lines over 19 methods, three or four for each, and only
// the last of them is tested, so an older result that is overdue does not bring the client in by
// itself.
QString dueSql()
{
    // Each client's latest line of a method found by a window function over the lines, then the
    // workplace records of those lines tested against their bands.
    const char* const blocks[][3] = {
        {"HS", "HALZLEC", "(W.KLEX8h >= 0.2 AND W.KLEX8h <= 0.5 AND W.DataBadan < :Termin730) OR (W.KLEX8h > 0.5 AND "
                          "W.DataBadan < :Termin365)"},
        {"HW", "HALWIKZLEC", "(W.KLEX8h >= 0.2 AND W.KLEX8h <= 0.5 AND W.DataBadan < :Termin730) OR (W.KLEX8h > 0.5 AND "
                             "W.DataBadan < :Termin365)"},
        {"DO", "DRGOGZLEC", "(W.KA8h >= 0.2 AND W.KA8h <= 0.5 AND W.DataBadan < :Termin730) OR (W.KA8h > 0.5 AND "
                            "W.DataBadan < :Termin365)"},
        {"DM", "DRGMIZLEC", "(W.KA8hRp >= 0.2 AND W.KA8hRp <= 0.5 AND W.DataBadan < :Termin730) OR (W.KA8hRp > 0.5 AND "
                            "W.DataBadan < :Termin365) OR (W.KA8hRl >= 0.2 AND W.KA8hRl <= 0.5 AND W.DataBadan < "
                            ":Termin730) OR (W.KA8hRl > 0.5 AND W.DataBadan < :Termin365)"},
        {"MG", "MIKGOZLEC", "W.DataBadan < :Termin365"},
        {"MZ", "MIKZIZLEC", "W.DataBadan < :Termin365"},
        {"CD", "CHEMDIZLEC", "(W.KCw >= 0.1 AND W.KCw <= 0.5 AND W.DataBadan < :Termin730) OR (W.KCw > 0.5 AND "
                             "W.DataBadan < :Termin365)"},
        {"CS", "CHEMSTZLEC", "(W.KXg >= 0.1 AND W.KXg <= 0.5 AND W.DataBadan < :Termin730) OR (W.KXg > 0.5 AND "
                             "W.DataBadan < :Termin365)"},
        {"GT", "CHEMTOKZLEC", "(W.KXg >= 0.1 AND W.KXg <= 0.5 AND W.DataBadan < :Termin730) OR (W.KXg > 0.5 AND "
                              "W.DataBadan < :Termin365)"},
        {"PD", "PYLDIZLEC", "(W.KCwC >= 0.1 AND W.KCwC <= 0.5 AND W.DataBadan < :Termin730) OR (W.KCwC > 0.5 AND "
                            "W.DataBadan < :Termin365) OR (W.KCwR >= 0.1 AND W.KCwR <= 0.5 AND W.DataBadan < :Termin730) "
                            "OR (W.KCwR > 0.5 AND W.DataBadan < :Termin365)"},
        {"PW", "PYLWLZLEC", "(W.KCwC >= 0.1 AND W.KCwC <= 0.5 AND W.DataBadan < :Termin730) OR (W.KCwC > 0.5 AND "
                            "W.DataBadan < :Termin365) OR (W.KCwR >= 0.1 AND W.KCwR <= 0.5 AND W.DataBadan < :Termin730) "
                            "OR (W.KCwR > 0.5 AND W.DataBadan < :Termin365)"},
        {"PS", "PYLSTZLEC", "(W.KXgC >= 0.1 AND W.KXgC <= 0.5 AND W.DataBadan < :Termin730) OR (W.KXgC > 0.5 AND "
                            "W.DataBadan < :Termin365) OR (W.KXgR >= 0.1 AND W.KXgR <= 0.5 AND W.DataBadan < :Termin730) "
                            "OR (W.KXgR > 0.5 AND W.DataBadan < :Termin365)"},
    };
    // In the tables with a multiple, the band decides the term: 0.37 is compared with Termin730,
    // 0.64 with Termin365, and 0.05 is not listed at all. A multiple that is null matches neither
    // band. MG and MZ go by the date alone.
    QStringList selects;
    for (const auto& b : blocks)
        selects << QStringLiteral("SELECT L.NumerRec, K.NazwaSkrocona, K.Adres, K.Telefon1T, K.OsobaKontaktowa, "
                                  "L.DataPrzyjecia, M.Dziedzina, M.CechaKrotko, L.NumerEwidencyjnyZlecania FROM L "
                                  "JOIN KLIENT K ON K.NumerRec = L.NrKlienta JOIN METODYBADLAB M ON M.NumerRec = L.NrMetody "
                                  "JOIN %2 W ON W.NrZleceniaZakr = L.NumerRec "
                                  "WHERE L.NumerRec = L.Ostatnia AND M.Dziedzina = '%1' AND (%3)")
                       .arg(QLatin1String(b[0]), QLatin1String(b[1]), QLatin1String(b[2]));
    // UNION lists a line once even if several of its workplaces are due, as the line's key and no
    // workplace column is selected. That key also closes the ORDER BY, so lines of equal date and
    // name keep a fixed order. Building the text calls setUp through textKey, so the database is
    // ready before measureRaw starts.
    return QStringLiteral("WITH L AS (SELECT Z.NumerRec, Z.NrMetody, ZL.NrKlienta, ZL.DataPrzyjecia, "
                          "ZL.NumerEwidencyjnyZlecania, MAX(Z.NumerRec) OVER (PARTITION BY ZL.NrKlienta, Z.NrMetody) "
                          "AS Ostatnia FROM ZAKRESZLECENIA Z JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia) "
                          "SELECT * FROM (%1) R ORDER BY CASE WHEN R.DataPrzyjecia IS NULL THEN 0 ELSE 1 END, "
                          "R.DataPrzyjecia, CASE WHEN R.NazwaSkrocona IS NULL THEN 0 ELSE 1 END, %2, R.NumerRec")
        .arg(selects.join(QStringLiteral(" UNION ")), textKey(QStringLiteral("R.NazwaSkrocona")));
}

// The peer: its query with the parameters of a window opened outside the clock, through
// QSqlQuery, every value read.
void measureRaw(benchmark::State& state, const std::function<Opened()>& open, const QString& sql)
{
    Place& p = setUp();
    QList<std::pair<QString, QVariant>> params;
    {
        // The window is opened only to read its parameters and is closed by the end of this block,
        // so it takes no part in the timing.
        Opened o = open();
        for (const QString& name : o.query->paramNames()) {
            QVariant v = o.query->param(name);
            // Dates are passed as text such as 2026-06-01, the form SQLite's date() gave the
            // generated dates, so that they compare correctly as text.
            if (v.typeId() == QMetaType::QDate)
                v = v.toDate().toString(Qt::ISODate);
            // A window's query may have parameters the hand-written one does without; only names
            // found in its text are bound.
            if (sql.contains(QLatin1Char(':') + name))
                params.append({name, v});
        }
    }
    int rows = 0;
    for (auto _ : state) {
        // Made and prepared anew in each iteration, so that the peer's time includes preparing the
        // statement.
        QSqlQuery q(p.raw);
        // Forward only, so the driver need not keep the rows already read.
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const auto& [name, value] : params)
            q.bindValue(QLatin1Char(':') + name, value);
        if (!q.exec()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        const int columns = q.record().count();
        // Counted afresh each time: the counter shows the rows of one pass and can be held against
        // the count of the window's benchmark.
        rows = 0;
        while (q.next()) {
            // Each value is fetched and kept from being optimised away; stepping over the rows
            // alone would leave out the cost of converting them.
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

// The window and its peer get the same opening function, which is how the peer comes by the same
// parameters. The function names are also the keys main looks up for the ratios.
void OrdersRegister(benchmark::State& s) { measureWindow(s, ordersRegister); }
void RawOrders(benchmark::State& s) { measureRaw(s, ordersRegister, ordersSql()); }
void SamplesRegister(benchmark::State& s) { measureWindow(s, samplesRegister); }
void RawSamples(benchmark::State& s) { measureRaw(s, samplesRegister, samplesSql()); }
void EquipmentRegister(benchmark::State& s) { measureWindow(s, equipmentRegister); }
void RawEquipment(benchmark::State& s) { measureRaw(s, equipmentRegister, equipmentSql()); }
void DueList(benchmark::State& s) { measureWindow(s, dueList); }
void RawDue(benchmark::State& s) { measureRaw(s, dueList, dueSql()); }
// Wall time is reported because PostgreSQL does its work in another process, which the CPU time of
// this one would not show. Both halves of a pair use milliseconds, since their times are divided
// as they are.
BENCHMARK(OrdersRegister)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawOrders)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SamplesRegister)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawSamples)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EquipmentRegister)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawEquipment)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DueList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawDue)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps one time for each benchmark while the console output goes on as usual; main computes the
// ratios from it after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            // The bare function name, without the suffixes for real time or repetitions, so it
            // equals the names in main's pairs.
            const std::string& name = r.run_name.function_name;
            // With several repetitions the mean is taken. With one there are no aggregates, and
            // the single run is taken instead.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                times[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Drops two kinds of message about what the window platform cannot do and passes the rest on to
// stderr.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication, so messages sent while the platform starts are filtered too.
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    InstallDomains();  // the re-testing list unites the blocks each domain registers
    // The defaults stand before the user's arguments, so a flag repeated on the command line is
    // read later and overrides them. They are arrays because Initialize takes char** and not
    // constant text.
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {repetitions, interleaving, aggregates});
    args.insert(args.end(), argv + 1, argv + argc);
    // Counted before the closing null is added, as argc does not count it either.
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const struct {
        const char* window;
        const char* raw;
        double goal;
    } pairs[] = {{"OrdersRegister", "RawOrders", 5}, {"SamplesRegister", "RawSamples", 1.5},
                 {"EquipmentRegister", "RawEquipment", 5}, {"DueList", "RawDue", 5}};
    std::printf("%s\n", windowbench::onPostgres() ? "PostgreSQL" : "SQLite");
    // A pair is left out when one half was filtered away or failed, so a partial run still prints
    // the ratios it has.
    for (const auto& pair : pairs) {
        const auto w = reporter.times.find(pair.window);
        const auto r = reporter.times.find(pair.raw);
        if (w != reporter.times.end() && r != reporter.times.end() && r->second > 0)
            std::printf("%s / %s: %.2f (goal: at most %.2g, %s)\n", pair.window, pair.raw, w->second / r->second,
                        pair.goal, w->second / r->second <= pair.goal ? "within" : "OVER");
    }
    if (place() && place()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    // The connection has to be closed and the Place holding its handle gone before removeDatabase,
    // or Qt warns that it is still in use. The data module also goes here, while the application
    // object still exists.
    if (place()) {
        place()->raw.close();
        place().reset();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_raw"));
    return 0;
}

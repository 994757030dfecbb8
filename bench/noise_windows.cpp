// The noise windows against the plainest work over the same data, side by side, on a program
// folder with the delivered database and its sample laboratory (SQLite; PostgreSQL, a schema of
// the cluster of PGSERVICEFILE, when VESKARIN_BENCH_ENGINE=postgres):
//   Oblicz/tasks:N     "Oblicz" of the results window on a workplace of N tasks (20, 200, 2 000)
//                      with 5 durations and 10 levels each, the question, the method block, the check and the
//                      posting included
//   BareOblicz/tasks:N QSqlQuery alone doing the same work: the method row and the task rows
//                      selected, the check and the calculation, then one transaction of prepared
//                      UPDATEs of the same rows (goal: Oblicz at most 2 times this, and the
//                      2 000-task ratio at most 1,3 times the 20-task one)
//   WorkplaceList      the list window over 500 workplaces, created and shown until painted
//   PlainList          a dialog with a bare QTableView over a QSqlQueryModel selecting the list's
//                      columns of the same workplaces, shown until painted (goal: WorkplaceList at
//                      most 3 times this)
// Ten interleaved repetitions by default; the ratios are printed at the end as median and range.
#include "core/data_module.h"
#include "core/glob.h"
#include "domains/calculation_frame.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/physical/noise/noise_results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/database.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "shell/delivered_database.h"
#include "shell/program_modules.h"
#include "shell/sample_data.h"

#include "support/program_folder.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QTableView>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWorkplaces = 500;
// The registrations of Oblicz and BareOblicz repeat these counts as arguments. A count added there
// but not here has no workplace, and the at() lookup in the benchmark throws.
const std::vector<int> kTaskCounts{20, 200, 2000};

struct Workplace {
    int key = 0;
    std::vector<int> taskKeys;
};

// Members are destroyed in reverse order: the scripted dialogs, then the data module, and the
// program folder last, so the database file outlives the module that has it open.
struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    // Set once in setUp(); it chooses how the data module connects and which driver the bare
    // connection uses, so both reach the same database.
    bool postgres = false;
    int method = 0;                        // the HS scope line's method
    int scope = 0;                         // the HS scope line of the 500 workplaces
    std::map<int, Workplace> byTasks;      // the workplace of each task count
    QString rawName = QStringLiteral("bench-noise-raw");
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// `count` readings around `centre`, within 3 dB.
QString readings(double centre, double step, int count = 10)
{
    // The values climb four steps and start again: centre 80 and step 0.5 give "80 80,5 81 81,5
    // 82" twice over for ten readings. The comma is the decimal sign, the space separates the
    // readings.
    QStringList r;
    for (int i = 0; i < count; ++i)
        r << QString::number(centre + step * (i % 5)).replace(QLatin1Char('.'), QLatin1Char(','));
    return r.join(QLatin1Char(' '));
}

// Adds a workplace through the program's own dataset, then its tasks by direct inserts. It sets no
// scope line itself; setUp() moves the scope table to the HS line before calling it.
Workplace addWorkplace(DataModule& dm, int tasks)
{
    Workplace out;
    kit::db::Table& w = dm.DatasetNamed(QStringLiteral("THalasZlecenie"));
    w.open();
    w.append();
    w.setValue(QStringLiteral("DataBadan"), QDate(2024, 3, 12));
    w.setValue(QStringLiteral("DataObliczen"), QDate(2024, 3, 13));
    w.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala"));
    w.setValue(QStringLiteral("Stanowisko"), QStringLiteral("Zadań: %1").arg(tasks));
    w.post();
    // The key is read after the post and before the dataset closes; the task rows refer to it.
    out.key = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
    kit::db::Database& db = dm.Database1;
    // One commit for up to 2 000 task inserts instead of one for each.
    kit::db::Transaction tx(db);
    // The remainders vary the tasks without letting the values grow with their number. Task j = 47
    // gets times from 20 + 7 = 27, LAEQi from 80 + 5 = 85, LAMaks from 107 and LCPIK from 127.
    for (int j = 0; j < tasks; ++j) {
        out.taskKeys.push_back(
            db.scalar(QStringLiteral("INSERT INTO HALWYNIKI (NrHalZlec, OpisCzynnosci, CzasEksp, LAEQi, LAMaks, LCPIK) "
                                     "VALUES (:w, :o, :c, :e, :m, :p) RETURNING NumerRec"),
                      {{QStringLiteral("w"), out.key},
                       {QStringLiteral("o"), QStringLiteral("Zadanie %1").arg(j + 1)},
                       {QStringLiteral("c"), readings(20 + j % 40, 0.5, 5)},  // as many as CzasEksp holds
                       {QStringLiteral("e"), readings(80 + j % 6, 0.5)},
                       {QStringLiteral("m"), readings(100 + j % 20, 1)},
                       {QStringLiteral("p"), readings(120 + j % 20, 1)}})
                .toInt());
    }
    tx.commit();
    w.close();
    return out;
}

// Builds the place on the first call and returns it afterwards. The order of steps matters: sample
// data, then the HS scope line, then the workplaces that belong to it, and the bare connection
// last, when the data is committed.
Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    p->postgres = windowbench::onPostgres();
    p->dm = p->postgres ? windowbench::connectPostgres(QStringLiteral("bench_noise")) : windowbench::connectDelivered(p->folder);
    const SampleData sample = FillSampleData(*p->dm);
    DataModule& dm = *p->dm;
    // The order is located before its scope line, because the second search goes by method alone
    // and does not name the order.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), sample.orderNo);
    p->method = sample.methodByDomain.value(QStringLiteral("HS"));
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), p->method);
    // Read straight after the locate, while the table still stands on the HS line; the list's
    // workplaces and the query of PlainList both use this key.
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    p->scope = scope;

    kit::db::Database& db = dm.Database1;
    kit::db::Transaction tx(db);
    // Workplace 7 becomes "Stanowisko 007" with LEX8h 80 + 7 = 87; the three-digit padding makes
    // text order equal to number order. The date :d is bound once and used for both date columns.
    for (int i = 1; i <= kWorkplaces; ++i)
        db.execute(QStringLiteral("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, "
                                  "Stanowisko, LEX8h, ULEX8h, KLEX8h, Te) VALUES (:z, :d, :d, :m, :s, :l, :u, :k, :t)"),
                   {{QStringLiteral("z"), scope},
                    {QStringLiteral("d"), QDate(2024, 3, 12)},
                    {QStringLiteral("m"), QStringLiteral("Hala Łożysk %1").arg(i)},
                    {QStringLiteral("s"), QStringLiteral("Stanowisko %1").arg(i, 3, 10, QLatin1Char('0'))},
                    {QStringLiteral("l"), 80.0 + i % 10},
                    {QStringLiteral("u"), 1.5},
                    {QStringLiteral("k"), 0.5},
                    {QStringLiteral("t"), 480.0}});
    // Committed before addWorkplace() runs, since that opens a transaction of its own on the same
    // database.
    tx.commit();
    for (int n : kTaskCounts)
        p->byTasks[n] = addWorkplace(dm, n);

    // The peer's own connection to the same database.
    QSqlDatabase raw = QSqlDatabase::addDatabase(p->postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), p->rawName);
    if (p->postgres) {
        raw.setConnectOptions(QStringLiteral("service=TeVeskarin"));
        raw.open();
        // The search path belongs to the session, so this connection needs it set too. The schema
        // is the one named to connectPostgres() above; without it the unqualified table names of
        // the bare queries would not lead there.
        QSqlQuery(raw).exec(QStringLiteral("SET search_path TO bench_noise"));
    } else {
        // The file behind the data module's connection, in the "Dane" folder of the program
        // folder, so both sides work on the same rows.
        raw.setDatabaseName(kit::db::Database::databaseFile(p->folder.file(QStringLiteral("Dane"))));
        raw.open();
    }
    return *p;
}

// The dataset must stand on the workplace with the wanted number of tasks before the window is
// created. Creating the window stays outside the repeated calculation.
void Oblicz(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Table& w = p.dm->DatasetNamed(QStringLiteral("THalasZlecenie"));
    w.open();
    w.locate(QStringLiteral("NumerRec"), p.byTasks.at(int(state.range(0))).key);
    {
        // The window has its own block, so it is gone before the dataset it was opened over is
        // closed.
        noise::NoiseResultsWindow window(noise::domainHS());
        // The last argument tells whether the workplace already has a result. addWorkplace()
        // leaves LEX8h empty, so it is false until some run has posted one, and true for the
        // repetitions after that.
        windowbench::repeatOblicz(
            state, p.dialogs, window,
            !p.dm->DatasetNamed(QStringLiteral("THalasZlecenie")).fieldByName(QStringLiteral("LEX8h")).isNull());
    }
    w.close();
}
BENCHMARK(Oblicz)->ArgName("tasks")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statements are prepared before the clock starts. Each iteration reads the previous result,
// the method and the tasks, checks and calculates in memory, then updates the tasks and the
// workplace in one transaction.
void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    const Workplace& wp = p.byTasks.at(int(state.range(0)));
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery evaluated(raw), method(raw), tasks(raw), task(raw), workplace(raw);
    // The three selects are read once from front to back, so Qt need not cache their rows; the two
    // updates return none.
    for (QSqlQuery* q : {&evaluated, &method, &tasks})
        q->setForwardOnly(true);
    evaluated.prepare(QStringLiteral("SELECT LEX8h FROM HALZLEC WHERE NumerRec = ?"));
    method.prepare(QStringLiteral("SELECT * FROM METODYBADLAB WHERE NumerRec = ?"));
    // The reading loop takes the columns by position, 0 for the key and 1 to 4 for the lists in
    // this order.
    tasks.prepare(QStringLiteral("SELECT NumerRec, CzasEksp, LAEQi, LAMaks, LCPIK FROM HALWYNIKI WHERE NrHalZlec = ? "
                                 "ORDER BY NumerRec"));
    task.prepare(QStringLiteral("UPDATE HALWYNIKI SET LAEQj = ?, LEX8j = ?, LMax = ?, LPik = ? WHERE NumerRec = ?"));
    workplace.prepare(QStringLiteral("UPDATE HALZLEC SET Te = ?, LMaks = ?, KLMaks = ?, LCPIK = ?, KLCPIK = ?, "
                                     "LAEQTe = ?, LEX8h = ?, KLEX8h = ?, ULMaks = ?, ULCPIK = ?, ULEX8h = ?, ULAEQTe = ? "
                                     "WHERE NumerRec = ?"));
    for (auto _ : state) {
        evaluated.addBindValue(wp.key);
        evaluated.exec();
        evaluated.next();
        // The old result is fetched for its cost alone, so the compiler is told to treat the value
        // as used.
        benchmark::DoNotOptimize(evaluated.value(0));
        evaluated.finish();
        method.addBindValue(p.method);
        method.exec();
        method.next();
        const domains::MethodBlock m = windowbench::methodOf(method.record());
        method.finish();
        tasks.addBindValue(wp.key);
        tasks.exec();
        std::vector<noise::Task> read;
        // Filled in step with the tasks, so keys[j] is the record of read[j]. The updates rely on
        // the calculation returning its tasks in that same order.
        std::vector<int> keys;
        while (tasks.next()) {
            keys.push_back(tasks.value(0).toInt());
            read.push_back({tasks.value(1).toString(), tasks.value(2).toString(), tasks.value(3).toString(),
                            tasks.value(4).toString()});
        }
        tasks.finish();
        // A refusal ends the benchmark with an error. It comes before the transaction opens, so
        // the break leaves nothing to roll back.
        if (!noise::SprawdzDane(read).passed()) {
            state.SkipWithError("the check refused the tasks");
            break;
        }
        const noise::Result r = noise::Oblicz(read, m);
        // With 2 000 tasks this makes 2 001 updates under one commit; a commit for each would
        // swamp the calculation being compared.
        raw.transaction();
        for (std::size_t j = 0; j < r.tasks.size(); ++j) {
            // Five values for five placeholders, bound by position, with the key last. After
            // exec() the binding starts again from the first placeholder.
            for (const QVariant& v : {QVariant(r.tasks[j].LAEQj), QVariant(r.tasks[j].LEX8j), QVariant(r.tasks[j].LMax),
                                      QVariant(r.tasks[j].LPik), QVariant(keys[j])})
                task.addBindValue(v);
            task.exec();
        }
        // Twelve results in the order of the SET list, then the workplace key for the WHERE.
        for (const QVariant& v : {QVariant(r.Te), QVariant(r.LMaks), QVariant(r.KLMaks), QVariant(r.LCPIK), QVariant(r.KLCPIK),
                                  QVariant(r.LAEQTe), QVariant(r.LEX8h), QVariant(r.KLEX8h), QVariant(r.ULMaks),
                                  QVariant(r.ULCPIK), QVariant(r.ULEX8h), QVariant(r.ULAEQTe), QVariant(wp.key)})
            workplace.addBindValue(v);
        workplace.exec();
        raw.commit();
    }
}
BENCHMARK(BareOblicz)->ArgName("tasks")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkplaceList(benchmark::State& state)
{
    // Called for its effect: the window gets no place passed in and finds its rows through the
    // data module that setUp() has connected and positioned.
    setUp();
    windowbench::measureShown(state, [] {
        auto list = std::make_unique<domains::WorkplaceListWindow>(noise::hs());
        // The grid is fetched before the move below, which leaves `list` empty. The pointer does
        // not own the grid; it is valid as long as the window in the pair lives.
        kit::forms::DbGrid* grid = list->DataGrid();
        return std::pair<std::unique_ptr<QWidget>, kit::forms::DbGrid*>(std::move(list), grid);
    });
}
BENCHMARK(WorkplaceList)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainList(benchmark::State& state)
{
    Place& p = setUp();
    QStringList columns;
    // The columns come from the same definition as the window's list, so a change to that list
    // changes both sides alike.
    for (const kit::forms::GridColumn& c : noise::hs().listColumns)
        columns << c.field;
    const QString sql = QStringLiteral("SELECT %1 FROM HALZLEC WHERE NrZleceniaZakr = %2 ORDER BY NumerRec")
                            .arg(columns.join(QStringLiteral(", ")))
                            .arg(p.scope);
    windowbench::measureShown(state, [&] {
        // The model, the view and the layout are children of the dialog, so releasing the dialog
        // releases them too. The layout is given no pointer of its own for that reason.
        auto dialog = std::make_unique<QDialog>();
        auto* model = new QSqlQueryModel(dialog.get());
        model->setQuery(sql, QSqlDatabase::database(p.rawName, false));
        auto* grid = new QTableView(dialog.get());
        grid->setModel(model);
        (new QVBoxLayout(dialog.get()))->addWidget(grid);
        dialog->resize(800, 380);
        return std::pair<std::unique_ptr<QWidget>, QTableView*>(std::move(dialog), grid);
    });
}
BENCHMARK(PlainList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the QApplication, whose constructor already reads the platform settings.
    windowbench::prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    const char* engine = windowbench::onPostgres() ? "PostgreSQL" : "SQLite";
    std::vector<sidebyside::Pair> pairs;
    // The names must match what the library builds from the registration, name/argument:value, as
    // in "Oblicz/tasks:200"; the last figure is the goal of 2.
    for (int n : kTaskCounts)
        pairs.push_back({std::string(engine) + ": Oblicz, " + std::to_string(n) + " tasks of 10 readings, posted",
                         "Oblicz/tasks:" + std::to_string(n), "BareOblicz/tasks:" + std::to_string(n), 2});
    pairs.push_back({std::string(engine) + ": list of 500 workplaces shown", "WorkplaceList", "PlainList", 3});
    sidebyside::printRatios(reporter, pairs);
    // Flat: the largest workplace's ratio against the smallest's.
    const std::vector<double> small = reporter.ratios("Oblicz/tasks:20", "BareOblicz/tasks:20");
    const std::vector<double> large = reporter.ratios("Oblicz/tasks:2000", "BareOblicz/tasks:2000");
    // Either list is empty when its benchmarks did not run, for instance under a filter on the
    // command line; the growth line is then left out.
    if (!small.empty() && !large.empty()) {
        // A middle ratio of 1.80 for 2 000 tasks against 1.50 for 20 gives 1.20, within the limit.
        // The comparison uses the unrounded figure, so 1.304 prints as 1.30 and still counts as
        // OVER.
        const double growth = sidebyside::Reporter::middle(large) / sidebyside::Reporter::middle(small);
        std::printf("| %s: Oblicz ratio, 2000 against 20 tasks | %.2f | | %s 1.3 |\n", engine, growth,
                    growth <= 1.3 ? "within" : "OVER");
    }
    // The place exists only if some benchmark asked for it, hence the test here and in the lines
    // below.
    if (place() && place()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    // Copied first, because the name is a member of the place that the next line destroys.
    const QString rawName = place() ? place()->rawName : QString();
    place().reset();  // the data module and its connection go before the application object
    // The bare connection is registered with Qt by name and is not a member of the place, so
    // resetting the place does not remove it.
    if (!rawName.isEmpty())
        QSqlDatabase::removeDatabase(rawName);
    return 0;
}

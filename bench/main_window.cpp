// The main window against the plainest window over the same data, side by side, on a program
// folder with the delivered database and 5 000 clients:
//   MainWindow   MainWindow created (start-of-work checks included) and shown until painted
//   PlainGrid    a QMainWindow with one grid over the client data source, the same columns,
//                shown until painted
// Destruction is left out of both. Ten interleaved repetitions by default; the ratio of the
// two means is printed at the end; the goal is at most 3.
#include "shell/program_modules.h"
#include "core/data_module.h"
#include "shell/delivered_database.h"
#include "core/glob.h"
#include "shell/main_window.h"
#include "kit/db/database.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"

#include "support/program_folder.cpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int clients = 5000;

struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    QList<kit::forms::GridColumn> columns;  // the main window's client columns
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

void addClients(kit::db::Database& db)
{
    kit::db::Transaction tx(db);
    for (int i = 1; i <= clients; ++i) {
        const QString n = QString::number(i);
        db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, NazwaPelna, Adres, NIP, Telefon1T, "
                                  "OsobaKontaktowa, Email) VALUES (:s, :p, :a, :nip, :t, :o, :e)"),
                   {{QStringLiteral("s"), QStringLiteral("ZAKŁAD %1").arg(i, 5, 10, QLatin1Char('0'))},
                    {QStringLiteral("p"), QStringLiteral("Zakład Przemysłowy „Śląsk” nr ") + n + QStringLiteral(" Sp. z o.o.")},
                    {QStringLiteral("a"), QStringLiteral("ul. Źródlana ") + n + QStringLiteral(", 40-001 Katowice")},
                    {QStringLiteral("nip"), QStringLiteral("634-00-%1").arg(i, 5, 10, QLatin1Char('0'))},
                    {QStringLiteral("t"), QStringLiteral("32 200 %1").arg(i, 4, 10, QLatin1Char('0'))},
                    {QStringLiteral("o"), QStringLiteral("Józef Łęcki")},
                    {QStringLiteral("e"), QStringLiteral("biuro%1@zaklad.pl").arg(i)}});
    }
    db.execute(QStringLiteral("UPDATE USTAWIENIA SET FirstOpen = :f"), {{QStringLiteral("f"), false}});
    tx.commit();
}

// The program folder, the data module over it with the clients, and the client columns of
// the main window, taken from one main window made here.
Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    createDeliveredDatabase(p->folder.file(QStringLiteral("Dane")));
    BazaSieciowa = false;
    UzyjAliasu = false;
    KatalogBazy.clear();
    p->dm = NowyModulDanych();
    DataModule4 = p->dm.get();
    p->dm->DataModuleCreate();
    addClients(p->dm->Database1);
    p->dm->TKlient.refresh();
    MainWindow form;
    p->columns = form.SiatkaKlientow()->columns();
    return *p;
}

class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Shows the window and runs the event loop until `target` (inside it) has been painted; the
// window paints in one pass, so the rest of it is painted too by then.
bool showUntilPainted(QWidget& window, QWidget& target)
{
    PaintWatch watch;
    target.installEventFilter(&watch);
    window.show();
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    target.removeEventFilter(&watch);
    return watch.painted;
}

// Each iteration: `make` builds a window and names its client grid; the window is shown until
// that grid is painted, then destroyed outside the clock.
template <class Make>
void measureShown(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        auto [window, grid] = make();
        if (!showUntilPainted(*window, *grid->viewport())) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void MainWindowShown(benchmark::State& state)
{
    setUp();
    measureShown(state, [] {
        auto form = std::make_unique<MainWindow>();
        kit::forms::DbGrid* grid = form->SiatkaKlientow();
        return std::pair<std::unique_ptr<QWidget>, kit::forms::DbGrid*>(std::move(form), grid);
    });
}
BENCHMARK(MainWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainGrid(benchmark::State& state)
{
    Place& p = setUp();
    measureShown(state, [&p] {
        auto window = std::make_unique<QMainWindow>();
        window->resize(1024, 720);
        auto* grid = new kit::forms::DbGrid(window.get());
        grid->setDataSource(&p.dm->DSKlient);
        grid->setColumns(p.columns);
        grid->setReadOnly(true);
        window->setCentralWidget(grid);
        return std::pair<std::unique_ptr<QWidget>, kit::forms::DbGrid*>(std::move(window), grid);
    });
}
BENCHMARK(PlainGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's report, keeping each benchmark's time per iteration for the ratio: the mean
// of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                times[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The offscreen platform warns on every window shown; the report stays readable without it.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    // Side by side: repetitions of the two interleaved at random, so that a change of load on the
    // machine falls on both; flags given on the command line come later and win.
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {repetitions, interleaving, aggregates});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto main = reporter.times.find("MainWindow");
    const auto plain = reporter.times.find("PlainGrid");
    if (main != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("MainWindow / PlainGrid: %.2f (goal: at most 3)\n", main->second / plain->second);
    if (place() && place()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    place().reset();  // the data module and its connection go before the application object
    return 0;
}

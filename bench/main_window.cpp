// The main window against a bare QTableView over QSqlQueryModel on the same client table, side
// by side, on program folders whose databases hold 5 000, 60 000 and 300 000 clients (12 orders
// a client, 5 scope lines an order):
//   MainWindowShown MainWindow (TForm1) created (start-of-work checks included) and shown until painted
//   BareTableView   a QMainWindow with a QTableView over a QSqlQueryModel selecting the main
//                   window's client columns, shown until painted
// Destruction is left out of both. The pairs run interleaved and repeated; the ratios are printed
// as median and range, with the main window's growth from 5 000 to 300 000 clients.
// The databases are kept under the build folder (bench-data/main-window-<clients>) and made only
// when missing.
#include "kit/forms/db_grid.h"
#include "program_database.h"
#include "shell/main_window.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Place {
    explicit Place(int clients) : program(clients) {}
    ~Place()
    {
        const QString name = raw.connectionName();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    benchdb::Program program;
    QList<kit::forms::GridColumn> columns;  // the main window's client columns
    QSqlDatabase raw;                       // the bare peer's own connection
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// The program over the kept database of `clients` clients, and the client columns of the main
// window, taken from one made here.
Place& setUp(int clients)
{
    auto& p = place();
    if (p && p->program.clients == clients)
        return *p;
    p.reset();
    p = std::make_unique<Place>(clients);
    {
        MainWindow form;
        p->columns = form.ClientsGrid()->columns();
    }
    p->raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-bare-%1").arg(clients));
    p->raw.setDatabaseName(kit::db::Database::databaseFile(p->program.data));
    p->raw.open();
    return *p;
}

using windowbench::showUntilPainted;

// Each iteration: `make` builds a window and names its client grid; the window is shown until
// that grid is painted, then destroyed outside the clock.
template <class Make>
void measureShown(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        auto [window, grid] = make();
        if (!showUntilPainted(*window, *grid)) {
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
    setUp(int(state.range(0)));
    measureShown(state, [] {
        auto form = std::make_unique<MainWindow>();
        QWidget* grid = form->ClientsGrid()->viewport();
        return std::pair<std::unique_ptr<QWidget>, QWidget*>(std::move(form), grid);
    });
}

// The bare peer: the same client columns selected into a QSqlQueryModel, in a plain table view.
void BareTableView(benchmark::State& state)
{
    Place& p = setUp(int(state.range(0)));
    QStringList fields;
    for (const kit::forms::GridColumn& c : p.columns)
        fields << c.field;
    const QString select = QStringLiteral("SELECT %1 FROM KLIENT ORDER BY NumerRec").arg(fields.join(QStringLiteral(", ")));
    measureShown(state, [&p, &select] {
        auto window = std::make_unique<QMainWindow>();
        window->resize(1024, 720);
        auto* view = new QTableView(window.get());
        auto* model = new QSqlQueryModel(view);
        model->setQuery(select, p.raw);
        view->setModel(model);
        window->setCentralWidget(view);
        QWidget* grid = view->viewport();
        return std::pair<std::unique_ptr<QWidget>, QWidget*>(std::move(window), grid);
    });
}

void clientCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("clients");
    for (int clients : benchdb::sizes)
        b->Arg(clients);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(MainWindowShown)->Apply(clientCounts);
BENCHMARK(BareTableView)->Apply(clientCounts);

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
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    std::vector<sidebyside::Pair> pairs;
    for (int clients : benchdb::sizes) {
        const std::string args = "/clients:" + std::to_string(clients);
        pairs.push_back({"main window shown, " + std::to_string(clients) + " clients", "MainWindowShown" + args,
                         "BareTableView" + args, 3});
    }
    pairs.push_back({"main window shown, 300000 against 5000 clients", "MainWindowShown/clients:300000", "MainWindowShown/clients:5000", 1.3});
    sidebyside::printRatios(reporter, pairs);
    if (place() && place()->program.dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->program.dialogs.unexpected());
    place().reset();  // the data module and its connection go before the application object
    return 0;
}

// The noise windows against the plainest work over the same data, side by side, on a program
// folder with the delivered database and its sample laboratory:
//   Oblicz          "Oblicz" of the results window on a workplace of 20 tasks with 10 readings
//                   each, the question, the method block, the check and the posting included
//   BareOblicz      the calculation alone, then one transaction updating the same rows
//                   (goal: Oblicz at most 10 times this)
//   WorkplaceList   the list window over 500 workplaces, created and shown until painted
//   PlainList       a dialog with one grid over the same dataset and columns, shown until painted
//                   (goal: WorkplaceList at most 3 times this)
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
#include <QDialog>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTasks = 20;
constexpr int kWorkplaces = 500;

struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    int workplace = 0;                    // the one with the 20 tasks
    std::vector<noise::Task> tasks;
    std::vector<int> taskKeys;
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// Ten readings around `centre`, within 3 dB.
QString readings(double centre, double step)
{
    QStringList r;
    for (int i = 0; i < 10; ++i)
        r << QString::number(centre + step * (i % 5)).replace(QLatin1Char('.'), QLatin1Char(','));
    return r.join(QLatin1Char(' '));
}

Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    p->dm = windowbench::connectDelivered(p->folder);
    const SampleData sample = FillSampleData(*p->dm);
    DataModule& dm = *p->dm;
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), sample.zlecenie);
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), sample.metody.value(QStringLiteral("HS")));
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();

    kit::db::Database& db = dm.Database1;
    kit::db::Transaction tx(db);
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
    tx.commit();

    kit::db::Table& w = dm.DatasetNamed(QStringLiteral("THalasZlecenie"));
    w.open();
    w.append();
    w.setValue(QStringLiteral("DataBadan"), QDate(2024, 3, 12));
    w.setValue(QStringLiteral("DataObliczen"), QDate(2024, 3, 13));
    w.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala"));
    w.setValue(QStringLiteral("Stanowisko"), QStringLiteral("Dwadzieścia zadań"));
    w.post();
    p->workplace = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
    kit::db::Table& t = dm.DatasetNamed(QStringLiteral("THalasWyniki"));
    t.open();
    for (int j = 0; j < kTasks; ++j) {
        const noise::Task task{readings(20 + j, 0.5), readings(80 + j % 6, 0.5), readings(100 + j, 1),
                               readings(120 + j, 1)};
        t.append();
        t.setValue(QStringLiteral("OpisCzynnosci"), QStringLiteral("Zadanie %1").arg(j + 1));
        t.setValue(QStringLiteral("CzasEksp"), task.CzasEksp);
        t.setValue(QStringLiteral("LAEQi"), task.LAEQi);
        t.setValue(QStringLiteral("LAMaks"), task.LAMaks);
        t.setValue(QStringLiteral("LCPIK"), task.LCPIK);
        t.post();
        p->tasks.push_back(task);
        p->taskKeys.push_back(t.fieldByName(QStringLiteral("NumerRec")).asInteger());
    }
    t.close();
    w.close();
    return *p;
}

void Oblicz(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Table& w = p.dm->DatasetNamed(QStringLiteral("THalasZlecenie"));
    w.open();
    w.locate(QStringLiteral("NumerRec"), p.workplace);
    {
        noise::NoiseResultsWindow window(noise::domainHS());
        windowbench::repeatOblicz(
            state, p.dialogs, window,
            !p.dm->DatasetNamed(QStringLiteral("THalasZlecenie")).fieldByName(QStringLiteral("LEX8h")).isNull());
    }
    w.close();
}
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Database& db = p.dm->Database1;
    const domains::MethodBlock method = domains::readMethodBlock();
    for (auto _ : state) {
        const noise::Result r = noise::Oblicz(p.tasks, method);
        kit::db::Transaction tx(db);
        for (std::size_t j = 0; j < r.tasks.size(); ++j)
            db.execute(QStringLiteral("UPDATE HALWYNIKI SET LAEQj = :a, LEX8j = :b, LMax = :c, LPik = :d WHERE NumerRec = :k"),
                       {{QStringLiteral("a"), r.tasks[j].LAEQj},
                        {QStringLiteral("b"), r.tasks[j].LEX8j},
                        {QStringLiteral("c"), r.tasks[j].LMax},
                        {QStringLiteral("d"), r.tasks[j].LPik},
                        {QStringLiteral("k"), p.taskKeys[j]}});
        db.execute(QStringLiteral("UPDATE HALZLEC SET Te = :te, LMaks = :lm, KLMaks = :klm, LCPIK = :lc, KLCPIK = :klc, "
                                  "LAEQTe = :la, LEX8h = :le, KLEX8h = :kle, ULMaks = :ulm, ULCPIK = :ulc, "
                                  "ULEX8h = :ule, ULAEQTe = :ula WHERE NumerRec = :k"),
                   {{QStringLiteral("te"), r.Te},
                    {QStringLiteral("lm"), r.LMaks},
                    {QStringLiteral("klm"), r.KLMaks},
                    {QStringLiteral("lc"), r.LCPIK},
                    {QStringLiteral("klc"), r.KLCPIK},
                    {QStringLiteral("la"), r.LAEQTe},
                    {QStringLiteral("le"), r.LEX8h},
                    {QStringLiteral("kle"), r.KLEX8h},
                    {QStringLiteral("ulm"), r.ULMaks},
                    {QStringLiteral("ulc"), r.ULCPIK},
                    {QStringLiteral("ule"), r.ULEX8h},
                    {QStringLiteral("ula"), r.ULAEQTe},
                    {QStringLiteral("k"), p.workplace}});
        tx.commit();
    }
}
BENCHMARK(BareOblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkplaceList(benchmark::State& state)
{
    setUp();
    windowbench::measureShown(state, [] {
        auto list = std::make_unique<domains::WorkplaceListWindow>(noise::hs());
        kit::forms::DbGrid* grid = list->DataGrid();
        return std::pair<std::unique_ptr<QWidget>, kit::forms::DbGrid*>(std::move(list), grid);
    });
}
BENCHMARK(WorkplaceList)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainList(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Table& w = p.dm->DatasetNamed(QStringLiteral("THalasZlecenie"));
    windowbench::measureShown(state, [&] {
        auto dialog = std::make_unique<QDialog>();
        auto* grid = new kit::forms::DbGrid(dialog.get());
        grid->setReadOnly(true);
        grid->setDataSource(&domains::sourceOf(QStringLiteral("THalasZlecenie")));
        grid->setColumns(noise::hs().listColumns);
        (new QVBoxLayout(dialog.get()))->addWidget(grid);
        dialog->resize(800, 380);
        w.open();
        return std::pair<std::unique_ptr<QWidget>, kit::forms::DbGrid*>(std::move(dialog), grid);
    });
    w.close();
}
BENCHMARK(PlainList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    windowbench::prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    sidebyside::printRatios(reporter, {{"Oblicz, 20 tasks of 10 readings, posted", "Oblicz", "BareOblicz", 10},
                                       {"list of 500 workplaces shown", "WorkplaceList", "PlainList", 3}});
    if (place() && place()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    place().reset();  // the data module and its connection go before the application object
    return 0;
}

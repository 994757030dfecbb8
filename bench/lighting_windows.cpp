// The workplace-lighting results window against the plainest work over the same data, side by
// side, on a program folder with the delivered database and its sample laboratory:
//   Oblicz       "Oblicz" of the results window on a room of 50 areas with 20 readings each, the
//                question, the method block, the check and the posting included
//   BareOblicz   the calculation alone, then one transaction updating the same rows
//                (goal: Oblicz at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "domains/calculation_frame.h"
#include "domains/physical/lighting/lighting_calc.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/lighting_results_window.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "shell/sample_data.h"

#include "support/program_folder.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kAreas = 50;
constexpr int kReadings = 20;

struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    int room = 0;
    std::vector<lighting::Area> areas;
    std::vector<int> areaKeys;
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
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
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), sample.orderNo);
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), sample.methodByDomain.value(QStringLiteral("OS")));

    kit::db::Table& rooms = dm.DatasetNamed(QStringLiteral("TOswZlecenie"));
    rooms.open();
    rooms.append();
    rooms.setValue(QStringLiteral("DataBadan"), QDate(2024, 9, 2));
    rooms.setValue(QStringLiteral("DataObliczen"), QDate(2024, 9, 3));
    rooms.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala montażu"));
    rooms.post();
    p->room = rooms.fieldByName(QStringLiteral("NumerRec")).asInteger();
    kit::db::Table& rows = dm.DatasetNamed(QStringLiteral("TOswWyniki"));
    rows.open();
    for (int i = 0; i < kAreas; ++i) {
        QStringList e;
        for (int j = 0; j < kReadings; ++j)
            e << QString::number(400 + (i * 7 + j * 13) % 200);
        const lighting::Area area{e.join(QLatin1Char(' '))};
        rows.append();
        rows.setValue(QStringLiteral("Strefa"), QStringLiteral("Stanowisko %1").arg(i + 1));
        rows.setValue(QStringLiteral("Natezenie"), area.Natezenie);
        rows.setValue(QStringLiteral("NormaTyt"), QStringLiteral("PN-EN 12464-1"));
        rows.setValue(QStringLiteral("NormaE"), 500.0);
        rows.post();
        p->areas.push_back(area);
        p->areaKeys.push_back(rows.fieldByName(QStringLiteral("NumerRec")).asInteger());
    }
    rows.close();
    rooms.close();
    return *p;
}

void Oblicz(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Table& rooms = p.dm->DatasetNamed(QStringLiteral("TOswZlecenie"));
    rooms.open();
    rooms.locate(QStringLiteral("NumerRec"), p.room);
    {
        lighting::LightingResultsWindow window;
        windowbench::repeatOblicz(
            state, p.dialogs, window,
            !p.dm->DatasetNamed(QStringLiteral("TOswWyniki")).fieldByName(QStringLiteral("SrednieE")).isNull());
    }
    rooms.close();
}
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Database& db = p.dm->Database1;
    const domains::MethodBlock method = domains::readMethodBlock();
    for (auto _ : state) {
        const lighting::Result r = lighting::Oblicz(p.areas, method);
        kit::db::Transaction tx(db);
        for (std::size_t i = 0; i < r.areas.size(); ++i)
            db.execute(QStringLiteral("UPDATE OSWWYNIKI SET SrednieE = :e, Rownomiernosc = :u, USrednie = :ue, "
                                      "URownomiernosc = :uu WHERE NumerRec = :k"),
                       {{QStringLiteral("e"), r.areas[i].SrednieE},
                        {QStringLiteral("u"), r.areas[i].Rownomiernosc},
                        {QStringLiteral("ue"), r.areas[i].USrednie},
                        {QStringLiteral("uu"), r.areas[i].URownomiernosc},
                        {QStringLiteral("k"), p.areaKeys[i]}});
        tx.commit();
    }
}
BENCHMARK(BareOblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    windowbench::prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    sidebyside::printRatios(reporter, {{"Oblicz, 50 areas of 20 readings, posted", "Oblicz", "BareOblicz", 3}});
    if (place() && place()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    place().reset();  // the data module and its connection go before the application object
    return 0;
}

// A filter button of the clothing window against the plainest reading of the same rows, side by
// side, on a program folder with the delivered database and its sample laboratory (SQLite), the
// garment catalogue grown to 2 000 entries:
//   Filter      a body-part button of `TForm93` pressed, and its grid shown with the rows of that
//               part (the buttons "Tułów" and "Nogi" in turn)
//   BareSelect  QSqlQuery alone reading every field of the same rows, selected by `CzescCiala`
//               (goal: Filter at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "domains/thermal/clothing/clothing_window.h"
#include "kit/forms/db_grid.h"

#include "airborne_place.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <memory>

namespace {

constexpr int kEntries = 2000;
const char* const kParts = "GTDNSZ";
const QString kShown[] = {QStringLiteral("T"), QStringLiteral("N")};

using Place = windowbench::AirbornePlace;

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

Place& setUp()
{
    return windowbench::airbornePlace(
        place(), QStringLiteral("IC"), QStringLiteral("TCloZlecenie"), {{"Stanowisko", QStringLiteral("Magazynier")}},
        [](kit::db::Database& db, int) {
            for (int i = 0; i < kEntries; ++i)
                db.execute(QStringLiteral("INSERT INTO O_CLOW (Okreslenie, CloW, CzescCiala) VALUES (:o, :c, :p)"),
                           {{QStringLiteral("o"), QStringLiteral("Element odzieży nr %1, opis wełniany").arg(i + 1)},
                            {QStringLiteral("c"), 0.01 * (i % 150)},
                            {QStringLiteral("p"), QString(QLatin1Char(kParts[i % 6]))}});
        });
}

void Filter(benchmark::State& state)
{
    Place& p = setUp();
    kit::db::Table& w = p.dm->DatasetNamed(QStringLiteral("TCloZlecenie"));
    w.open();
    w.locate(QStringLiteral("NumerRec"), p.workplace);
    {
        thermal::clothing::ClothingWindow window;
        kit::forms::DbGrid& grid = *window.CatalogueGrid();
        if (!windowbench::showUntilPainted(window, *grid.viewport()))
            state.SkipWithError("the window was never painted");
        int turn = 0;
        for (auto _ : state) {
            window.FilterButton(kShown[turn++ % 2])->click();
            grid.viewport()->repaint();
            if (grid.model()->rowCount() < kEntries / 6) {
                state.SkipWithError("the filter showed too few rows");
                break;
            }
        }
        window.hide();
    }
    w.close();
}
BENCHMARK(Filter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareSelect(benchmark::State& state)
{
    Place& p = setUp();
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery q(raw);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Okreslenie, CloW, CzescCiala FROM O_CLOW WHERE CzescCiala = ?"));
    int turn = 0;
    for (auto _ : state) {
        q.addBindValue(kShown[turn++ % 2]);
        q.exec();
        int rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toDouble());
            ++rows;
        }
        q.finish();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BareSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return windowbench::runOnPlace(argc, argv, place(),
                                   {"SQLite: a body-part filter of the clothing window over a catalogue of 2 000 "
                                    "entries, its rows shown",
                                    "Filter", "BareSelect", 3});
}

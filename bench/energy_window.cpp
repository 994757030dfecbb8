// The table-method energy results window against the plainest work over the same rows, side by
// side, on a program folder with the delivered database and its sample laboratory (SQLite):
//   Oblicz       "Oblicz" of `TForm100` on a WL workplace of 100 activities, the question, the
//                method block, the calculation and the posting of every row's rate and the
//                workplace's results included
//   BareOblicz   QSqlQuery alone doing the same work: the workplace's body data, the method row
//                and the activity rows selected, the same calculation
//                (thermal::energy::ComputeTableMethod), then one transaction of prepared UPDATEs
//                of the same rows (goal: Oblicz at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "core/glob.h"
#include "domains/thermal/energy/energy_calc.h"
#include "domains/thermal/energy/energy_domain.h"
#include "domains/thermal/energy/metabolic_rate_tables.h"
#include "domains/thermal/rows_results_window.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "shell/sample_data.h"

#include "airborne_place.h"
#include "side_by_side.h"
#include "support/program_folder.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using windowbench::optionalOf;

// Goes into the loop that inserts the rows and into the workplace's Stanowisko text. The label
// printed by main spells out "100 activities" on its own, so change both together.
constexpr int kActivities = 100;

using Place = windowbench::AirbornePlace;

// The pointer starts empty and is passed on by reference, so setUp can fill it and main can hand
// the same holder to runOnPlace.
std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// Both benchmarks get their workplace here, so they work over the same activity rows. The callback
// receives the workplace's key and inserts the activities under it.
Place& setUp()
{
    return windowbench::airbornePlace(
        place(), QStringLiteral("WL"), QStringLiteral("TWydMTZlecenie"),
        {{"Stanowisko", QStringLiteral("Czynności: %1").arg(kActivities)},
         {"Plec", true},
         {"Wiek", 40},
         {"Masa", 70},
         {"Wzrost", 175}},
        [](kit::db::Database& db, int workplace) {
            const auto& postures = thermal::energy::postureTable();
            const auto& kinds = thermal::energy::workKindTable();
            for (int i = 0; i < kActivities; ++i) {
                // The index wraps around the table: with a table of 3 entries, activity 4 (i = 3)
                // takes entry 0 again. The table must not be empty, or the remainder would divide
                // by zero. Text and rate are taken from the same entry, so the description stored
                // in a row fits its number.
                const auto& p = postures[static_cast<std::size_t>(i) % postures.size()];
                const auto& k = kinds[static_cast<std::size_t>(i) % kinds.size()];
                // MWm is left out of the insert; it is the column the calculation fills later.
                // Each row gets a CzasEksp of 4.8, which makes 480 over 100 rows, so another
                // kActivities also changes the total time.
                db.execute(QStringLiteral("INSERT INTO WYDMTWYNIKI (NrWydMTZlec, OpisCzynnosci, CzasEksp, "
                                          "PozycjaCialaOpis, PozycjaCialaM, GrupaMiesniOpis, GrupaMiesniM) "
                                          "VALUES (:w, :o, :t, :p, :pm, :k, :km)"),
                           {{QStringLiteral("w"), workplace},
                            {QStringLiteral("o"), QStringLiteral("Czynność %1").arg(i + 1)},
                            {QStringLiteral("t"), 4.8},
                            {QStringLiteral("p"), p.text},
                            {QStringLiteral("pm"), p.rate},
                            {QStringLiteral("k"), k.text},
                            {QStringLiteral("km"), k.rate}});
            }
        });
}

void Oblicz(benchmark::State& state)
{
    windowbench::obliczOnWorkplace<thermal::RowsResultsWindow>(state, setUp(), QStringLiteral("TWydMTZlecenie"),
                                                               QStringLiteral("Klasa"), thermal::energy::wl(),
                                                               thermal::energy::tableMethodResultsSpec());
}
// Wall time is measured instead of processor time, so waiting for the disk at commit counts as
// well.
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    // The false keeps Qt from opening the connection here; it is looked up by name and must
    // already be open.
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery evaluated(raw), method(raw), activities(raw), activity(raw), workplace(raw);
    // The rows are read once from first to last, so Qt need not cache them. The setting has to
    // come before exec().
    for (QSqlQuery* q : {&evaluated, &method, &activities})
        q->setForwardOnly(true);
    // The reads below go by position: Klasa is 0, so Wiek, Masa, Wzrost and Plec are 1 to 4.
    // Reordering the columns would mix up the body data without an error.
    evaluated.prepare(QStringLiteral("SELECT Klasa, Wiek, Masa, Wzrost, Plec FROM WYDMTZLEC WHERE NumerRec = ?"));
    method.prepare(QStringLiteral("SELECT * FROM METODYBADLAB WHERE NumerRec = ?"));
    activities.prepare(QStringLiteral("SELECT NumerRec, CzasEksp, PozycjaCialaM, GrupaMiesniM FROM WYDMTWYNIKI "
                                      "WHERE NrWydMTZlec = ? ORDER BY NumerRec"));
    // Prepared outside the loop, like the others, so an iteration pays for binding and executing
    // but not for parsing the SQL.
    activity.prepare(QStringLiteral("UPDATE WYDMTWYNIKI SET MWm = ? WHERE NumerRec = ?"));
    workplace.prepare(QStringLiteral("UPDATE WYDMTZLEC SET MNWm = ?, UMNWm = ?, MNJ = ?, UMNJ = ?, MNCal = ?, "
                                     "UMNCal = ?, MBWm = ?, UMBWm = ?, MBJ = ?, UMBJ = ?, MBCal = ?, UMBCal = ?, "
                                     "CzasPracy = ?, Klasa = ? WHERE NumerRec = ?"));
    // A NULL stays "no value"; toInt() alone would turn it into 0 and the calculation would take
    // that for a real figure.
    auto whole = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); };
    for (auto _ : state) {
        evaluated.addBindValue(p.workplace);
        evaluated.exec();
        evaluated.next();
        thermal::energy::Body body{whole(evaluated.value(1)), whole(evaluated.value(2)), whole(evaluated.value(3)),
                                   evaluated.value(4).isNull() ? std::nullopt
                                                               : std::optional<bool>(evaluated.value(4).toBool())};
        // Ends the read but keeps the statement prepared for the next iteration, so no open SELECT
        // reaches into the write transaction below.
        evaluated.finish();
        method.addBindValue(p.method);
        method.exec();
        method.next();
        // The record is taken while the query still stands on its row, hence before finish().
        const domains::MethodBlock m = windowbench::methodOf(method.record());
        method.finish();
        activities.addBindValue(p.workplace);
        activities.exec();
        std::vector<thermal::energy::TableRow> read;
        // Filled in step with read: keys[i] belongs to read[i], and later to r.MWm[i]. Skipping a
        // row in one of them would post rates to the wrong activities.
        std::vector<int> keys;
        while (activities.next()) {
            keys.push_back(activities.value(0).toInt());
            read.push_back({activities.value(1).toDouble(), optionalOf(activities.value(2)), optionalOf(activities.value(3))});
        }
        activities.finish();
        const thermal::energy::Result r = thermal::energy::ComputeTableMethod(read, body, m);
        // One transaction spans the 100 activity updates and the workplace update; without it
        // SQLite would commit 101 times. The updates overwrite the same rows in each iteration, so
        // the tables do not grow.
        raw.transaction();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            activity.addBindValue(r.MWm[i]);
            activity.addBindValue(keys[i]);
            activity.exec();
        }
        const thermal::energy::ShiftResult& s = r.shift;
        // Binding is by position: 14 results in the order of the SET list, then the key for WHERE.
        // A column added to the UPDATE needs its value at the same place here.
        for (const QVariant& v : {QVariant(s.MNWm), QVariant(s.UMNWm), QVariant(s.MNJ), QVariant(s.UMNJ), QVariant(s.MNCal),
                                  QVariant(s.UMNCal), QVariant(s.MBWm), QVariant(s.UMBWm), QVariant(s.MBJ),
                                  QVariant(s.UMBJ), QVariant(s.MBCal), QVariant(s.UMBCal), QVariant(s.CzasPracy),
                                  QVariant(s.Klasa), QVariant(p.workplace)})
            workplace.addBindValue(v);
        workplace.exec();
        raw.commit();
    }
}
BENCHMARK(BareOblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered benchmark functions, and 3 is the highest ratio
    // aimed at.
    return windowbench::runOnPlace(argc, argv, place(),
                                   {"SQLite: Oblicz of the table method of energy expenditure, 100 activities, "
                                    "posted",
                                    "Oblicz", "BareOblicz", 3});
}

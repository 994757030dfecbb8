// The personal dust results window against the plainest work over the same rows, side by side,
// on a program folder with the delivered database and its sample laboratory (SQLite):
//   Oblicz       "Oblicz" of `TForm53` on a PD workplace of 200 sample rows (both fractions), the
//                question, the method block, the calculation and the posting included
//   BareOblicz   QSqlQuery alone doing the same work: the method row and the sample rows selected,
//                the same calculation (personal_dust::Oblicz), then one transaction of prepared
//                UPDATEs of the same rows (goal: Oblicz at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "core/glob.h"
#include "domains/airborne/dust/personal_dust_calc.h"
#include "domains/airborne/dust/personal_dust_domain.h"
#include "domains/airborne/dust/personal_dust_results_window.h"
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

using windowbench::boundOf;
using windowbench::optionalOf;

// Goes into the workplace's Stanowisko text as well as the row count. The ratio label in main and
// the file's head comment spell out 200 by hand, so a new value has to be carried there too.
constexpr int kSamples = 200;

using Place = windowbench::AirbornePlace;

// The one place both benchmarks share, empty until setUp fills it. main hands this same reference
// to runOnPlace, which empties it while the application object still exists; left to static
// destruction it would go after main has ended.
std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// Both benchmarks call this before their timed loop. The first call builds the database and later
// ones get the same place back, so either benchmark can run first or alone, and the building is
// not in the measured time.
Place& setUp()
{
    return windowbench::airbornePlace(
        place(), QStringLiteral("PD"), QStringLiteral("TPylDiZlecenie"),
        {{"Stanowisko", QStringLiteral("Próbek: %1").arg(kSamples)},
         {"PrzeplywC", 2.0},
         {"PrzeplywR", 2.5},
         {"CzasPobRow", false},
         {"CzasEksp", 420.0},
         {"NDSC", 4.0},
         {"NDSR", 1.0}},
        [](kit::db::Database& db, int workplace) {
            // Times cycle through 2 to 8 with a period of 7, MkC through 10.050 to 10.099 and MkR
            // through 12.020 to 12.049, so each stays above its MoC of 10 or MoR of 12. The last
            // row, j = 199, gets 5.0, 10.099 and 12.039. Both fractions share :n and :t.
            for (int j = 0; j < kSamples; ++j)
                db.execute(
                    QStringLiteral("INSERT INTO PYLDIWYNIKI (NrPylDsZlec, OpisCzynnosci, NrProbkiC, CzasPobieraniaC, "
                                   "MoC, MkC, NrProbkiR, CzasPobieraniaR, MoR, MkR) "
                                   "VALUES (:w, :o, :n, :t, 10, :mc, :n, :t, 12, :mr)"),
                    {{QStringLiteral("w"), workplace},
                     {QStringLiteral("o"), QStringLiteral("Czynność %1").arg(j + 1)},
                     {QStringLiteral("n"), QStringLiteral("P%1").arg(j + 1)},
                     {QStringLiteral("t"), 2.0 + j % 7},
                     {QStringLiteral("mc"), 10.05 + 0.001 * (j % 50)},
                     {QStringLiteral("mr"), 12.02 + 0.001 * (j % 30)}});
        });
}

void Oblicz(benchmark::State& state)
{
    // CwC tells whether the workplace already has a result and the window will ask first.
    // BareOblicz writes the same column, so the answer can depend on what ran before.
    windowbench::obliczOnWorkplace<personal_dust::PersonalDustResultsWindow>(
        state, setUp(), QStringLiteral("TPylDiZlecenie"), QStringLiteral("CwC"));
}
// Wall-clock time, so that waiting for the disk at the commit counts; CPU time would leave it out.
// The function's name becomes the benchmark's name, which main repeats as text.
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    // false means "do not open here": airbornePlace has already opened this connection. The handle
    // and the queries are local, so they are gone before closeAirbornePlace removes the connection
    // by name.
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery evaluated(raw), method(raw), samples(raw), sample(raw), workplace(raw);
    // The three SELECTs are read once from top to bottom, so Qt need not keep rows already passed.
    // The statements are prepared once, outside the timing.
    for (QSqlQuery* q : {&evaluated, &method, &samples})
        q->setForwardOnly(true);
    // The columns are read by position below: 2 to 7 fill the Workplace in its order. CwC and CwR
    // at 0 and 1 are selected but not used.
    evaluated.prepare(
        QStringLiteral("SELECT CwC, CwR, PrzeplywC, PrzeplywR, CzasPobRow, CzasEksp, NDSC, NDSR "
                       "FROM PYLDIZLEC WHERE NumerRec = ?"));
    method.prepare(QStringLiteral("SELECT * FROM METODYBADLAB WHERE NumerRec = ?"));
    samples.prepare(
        QStringLiteral("SELECT NumerRec, CzasPobieraniaC, MoC, MkC, CzasPobieraniaR, MoR, MkR "
                       "FROM PYLDIWYNIKI WHERE NrPylDsZlec = ? ORDER BY NumerRec"));
    sample.prepare(QStringLiteral("UPDATE PYLDIWYNIKI SET XC = ?, XR = ? WHERE NumerRec = ?"));
    // Nine placeholders, filled by position: the list bound near the end of the loop must keep
    // exactly this order, with the key last.
    workplace.prepare(
        QStringLiteral("UPDATE PYLDIZLEC SET TeC = ?, CwC = ?, UCwC = ?, KCwC = ?, TeR = ?, CwR = ?, "
                       "UCwR = ?, KCwR = ? WHERE NumerRec = ?"));
    for (auto _ : state) {
        // exec() resets the position at which addBindValue writes, so each pass starts again at
        // the first placeholder without clearing anything.
        evaluated.addBindValue(p.workplace);
        evaluated.exec();
        evaluated.next();
        // A null CzasPobRow is kept apart from false, since toBool() alone would turn both into
        // false.
        personal_dust::Workplace w{
            optionalOf(evaluated.value(2)),
            optionalOf(evaluated.value(3)),
            evaluated.value(4).isNull() ? std::nullopt : std::optional<bool>(evaluated.value(4).toBool()),
            optionalOf(evaluated.value(5)),
            optionalOf(evaluated.value(6)),
            optionalOf(evaluated.value(7))};
        // Ends the read but keeps the prepared statement for the next pass. A SELECT left active
        // would go on holding its read lock on the SQLite file.
        evaluated.finish();
        method.addBindValue(p.method);
        method.exec();
        method.next();
        const domains::MethodBlock m = windowbench::methodOf(method.record());
        method.finish();
        samples.addBindValue(p.workplace);
        samples.exec();
        // Parallel lists: keys[j] is the NumerRec of read[j]. The write-back relies on the
        // calculation returning its samples in the same order.
        std::vector<personal_dust::Sample> read;
        std::vector<int> keys;
        while (samples.next()) {
            keys.push_back(samples.value(0).toInt());
            // The C fraction is read as plain numbers, so a null there would count as 0; the R
            // fraction keeps its nulls as empty optionals.
            read.push_back({samples.value(1).toDouble(), samples.value(2).toDouble(), samples.value(3).toDouble(),
                            optionalOf(samples.value(4)), optionalOf(samples.value(5)), optionalOf(samples.value(6))});
        }
        samples.finish();
        const personal_dust::Result res = personal_dust::Oblicz(read, w, m);
        // One transaction for the 200 sample rows and the workplace. Without it each of the 201
        // UPDATEs would commit by itself, and the time would be mostly that of the commits.
        raw.transaction();
        for (std::size_t j = 0; j < res.samples.size(); ++j) {
            for (const QVariant& v : {boundOf(res.samples[j].XC), boundOf(res.samples[j].XR), QVariant(keys[j])})
                sample.addBindValue(v);
            sample.exec();
        }
        for (const QVariant& v :
             {boundOf(res.C.Te), boundOf(res.C.Cw), boundOf(res.C.U), boundOf(res.C.K), boundOf(res.R.Te),
              boundOf(res.R.Cw), boundOf(res.R.U), boundOf(res.R.K), QVariant(p.workplace)})
            workplace.addBindValue(v);
        workplace.exec();
        raw.commit();
    }
}
BENCHMARK(BareOblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Both names must match the registered functions, for the ratio is looked up by them; 3 is the
    // goal given at the head.
    return windowbench::runOnPlace(
        argc, argv, place(),
        {"SQLite: Oblicz of personal dust, 200 sample rows of both fractions, posted", "Oblicz", "BareOblicz", 3});
}

// The stationary dust results window against the plainest work over the same rows, side by side,
// on a program folder with the delivered database and its sample laboratory (SQLite):
//   Oblicz       "Oblicz" of `TForm72` on a PS workplace of 20 activities with 10 samples of each
//                fraction, the question, the method block, the check, the calculation and the
//                posting included
//   BareOblicz   QSqlQuery alone doing the same work: the workplace's fields, the method row, the
//                activity rows and the samples of both fractions selected, the same calculation
//                (stationary_dust::Oblicz), then one transaction of prepared UPDATEs of the same
//                rows (goal: Oblicz at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "core/glob.h"
#include "domains/airborne/dust/stationary_dust_calc.h"
#include "domains/airborne/dust/stationary_dust_domain.h"
#include "domains/airborne/dust/stationary_dust_results_window.h"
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
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using windowbench::boundOf;
using windowbench::optionalOf;

// Together with the next constant this sets the load: 20 activities with 10 samples in each of two
// tables make 400 sample rows. The row label in main() spells out both numbers as text, so change
// it along with them.
constexpr int kActivities = 20;
constexpr int kSamples = 10;  // of each fraction, per activity

using Place = windowbench::AirbornePlace;

// Hands out a reference to the owning pointer itself, so that setUp() and main() work on one and
// the same holder.
std::unique_ptr<Place>& place()
{
    // Made on the first call and empty until something is put into it; a later call gets the same
    // pointer back.
    static std::unique_ptr<Place> p;
    return p;
}

// Both benchmarks get their workplace from here, so the two sides of the ratio work on rows made
// by the same recipe. The lambda fills in the activities and samples under the workplace key it is
// handed.
Place& setUp()
{
    return windowbench::airbornePlace(
        place(), QStringLiteral("PS"), QStringLiteral("TPylStZlecenie"),
        {{"Stanowisko", QStringLiteral("Czynności: %1").arg(kActivities)},
         {"PrzeplywC", 2.0},
         {"PrzeplywR", 1.9},
         {"NDSC", 4.0},
         {"NDSR", 1.0}},
        [](kit::db::Database& db, int workplace) {
            for (int i = 0; i < kActivities; ++i) {
                // RETURNING gives back the new activity's key in the same statement; the sample
                // rows below need it as their NrPylStWyniki.
                const QVariant activity = db.scalar(
                    QStringLiteral(
                        "INSERT INTO PYLSTWYNIKI (NrPylStZlec, OpisCzynnosci, CzasNarazeniaC, CzasNarazeniaR) "
                        "VALUES (:w, :o, 24, 24) RETURNING NumerRec"),
                    {{QStringLiteral("w"), workplace},
                     {QStringLiteral("o"), QStringLiteral("Czynność %1").arg(i + 1)}});
                // The two tables take the same columns, so only the name differs. A table name
                // cannot be a bound value and is put into the text instead. Mk runs from 10.05 to
                // 10.098 and so stays above the fixed Mo of 10; for i = 19 and j = 9, 28 % 17 = 11
                // gives 10.083. CzasPob runs from 60 to 90 and starts over at the eighth sample.
                for (const char* table : {"PYLSTCMAS", "PYLSTRMAS"})
                    for (int j = 0; j < kSamples; ++j)
                        db.execute(QStringLiteral("INSERT INTO %1 (NrPylStWyniki, NrProbki, Mo, Mk, CzasPob) "
                                                  "VALUES (:a, :n, 10, :m, :t)")
                                       .arg(QLatin1String(table)),
                                   {{QStringLiteral("a"), activity},
                                    {QStringLiteral("n"), QStringLiteral("P%1/%2").arg(i + 1).arg(j + 1)},
                                    {QStringLiteral("m"), 10.05 + 0.003 * ((i + j) % 17)},
                                    {QStringLiteral("t"), 60.0 + 5 * (j % 7)}});
            }
        });
}

// setUp() is an argument, so it has finished before the helper's measuring loop can begin.
void Oblicz(benchmark::State& state)
{
    windowbench::obliczOnWorkplace<stationary_dust::StationaryDustResultsWindow>(
        state, setUp(), QStringLiteral("TPylStZlecenie"), QStringLiteral("XgC"));
}
// Real time also counts the waiting for the database, and it is the time the reporter stores. The
// function's name is the key under which main() asks for the ratio.
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

// Does its work in the order read, calculate, write. The statements with a fixed text are prepared
// once before the loop; those of the samples name a different table for each fraction and are
// prepared again inside it.
void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    // The false keeps this call from opening the connection itself.
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery evaluated(raw), method(raw), activities(raw), samples(raw), sample(raw), activity(raw), workplace(raw);
    // Forward-only results need no cache of rows already passed, which is enough here because the
    // rows are only walked with next(). It has to be set before the query is executed.
    for (QSqlQuery* q : {&evaluated, &method, &activities, &samples})
        q->setForwardOnly(true);
    evaluated.prepare(
        QStringLiteral("SELECT XgC, XgR, PrzeplywC, PrzeplywR, NDSC, NDSR FROM PYLSTZLEC WHERE NumerRec = ?"));
    method.prepare(QStringLiteral("SELECT * FROM METODYBADLAB WHERE NumerRec = ?"));
    // This order fixes the position of each activity in the calculation, and with it the position
    // of its result.
    activities.prepare(
        QStringLiteral("SELECT NumerRec, CzasNarazeniaC, CzasNarazeniaR FROM PYLSTWYNIKI "
                       "WHERE NrPylStZlec = ? ORDER BY NumerRec"));
    activity.prepare(
        QStringLiteral("UPDATE PYLSTWYNIKI SET XgC = ?, GGC = ?, DGC = ?, XgR = ?, GGR = ?, DGR = ? "
                       "WHERE NumerRec = ?"));
    workplace.prepare(
        QStringLiteral("UPDATE PYLSTZLEC SET TeC = ?, XgC = ?, UXgC = ?, KXgC = ?, GGC = ?, DGC = ?, "
                       "TeR = ?, XgR = ?, UXgR = ?, KXgR = ?, GGR = ?, DGR = ? WHERE NumerRec = ?"));
    for (auto _ : state) {
        // Values bind by position, and the count starts again after each exec(), so the same
        // prepared query serves every iteration.
        evaluated.addBindValue(p.workplace);
        evaluated.exec();
        evaluated.next();
        stationary_dust::Workplace w{optionalOf(evaluated.value(2)), optionalOf(evaluated.value(3)),
                                     optionalOf(evaluated.value(4)), optionalOf(evaluated.value(5))};
        // Ends the read once its values are copied out, so no open SELECT holds on to the database
        // when the writing starts.
        evaluated.finish();
        method.addBindValue(p.method);
        method.exec();
        method.next();
        // The record has to be taken while the query still stands on its row, before finish().
        const domains::MethodBlock m = windowbench::methodOf(method.record());
        method.finish();
        activities.addBindValue(p.workplace);
        activities.exec();
        std::vector<stationary_dust::Activity> read;
        std::vector<int> activityKeys;
        // From an activity's key to its position in `read`, since a sample row carries only the
        // key.
        QHash<int, std::size_t> at;
        while (activities.next()) {
            at.insert(activities.value(0).toInt(), read.size());
            activityKeys.push_back(activities.value(0).toInt());
            read.push_back({optionalOf(activities.value(1)), optionalOf(activities.value(2)), {}, {}});
        }
        activities.finish();
        std::vector<int> sampleKeys[2];
        for (int fraction = 0; fraction < 2; ++fraction) {
            // Sorted by activity and then by sample, the order in which the results are walked
            // later. The keys can therefore be kept in one flat list per fraction.
            samples.prepare(QStringLiteral("SELECT S.NumerRec, S.NrPylStWyniki, S.Mo, S.Mk, S.CzasPob FROM %1 S "
                                           "JOIN PYLSTWYNIKI A ON S.NrPylStWyniki = A.NumerRec WHERE A.NrPylStZlec = ? "
                                           "ORDER BY S.NrPylStWyniki, S.NumerRec")
                                .arg(QLatin1String(fraction == 0 ? "PYLSTCMAS" : "PYLSTRMAS")));
            samples.addBindValue(p.workplace);
            samples.exec();
            while (samples.next()) {
                sampleKeys[fraction].push_back(samples.value(0).toInt());
                // The join admits only samples of this workplace's activities, so the key is
                // found; for an unknown one value() would give 0, the first activity.
                stationary_dust::Activity& a = read[at.value(samples.value(1).toInt())];
                (fraction == 0 ? a.C : a.R)
                    .push_back({samples.value(2).toDouble(), samples.value(3).toDouble(), samples.value(4).toDouble()});
            }
            samples.finish();
        }
        const stationary_dust::Result res = stationary_dust::Oblicz(read, w, m);
        // One commit covers the 400 samples, 20 activities and one workplace, 421 UPDATEs in all.
        // Without it SQLite would commit each UPDATE by itself.
        raw.transaction();
        for (int fraction = 0; fraction < 2; ++fraction) {
            sample.prepare(QStringLiteral("UPDATE %1 SET X = ? WHERE NumerRec = ?")
                               .arg(QLatin1String(fraction == 0 ? "PYLSTCMAS" : "PYLSTRMAS")));
            // Runs on across the activities and restarts for each fraction. With 10 samples each,
            // the fifth sample of the third activity has k = 24. This relies on one X for each
            // sample, in the order read.
            std::size_t k = 0;
            for (const airborne::ActivityRow& row : fraction == 0 ? res.C : res.R)
                for (double x : row.X) {
                    sample.addBindValue(x);
                    sample.addBindValue(sampleKeys[fraction][k++]);
                    sample.exec();
                }
        }
        // One index serves res.C, res.R and activityKeys, so all three must have the same length
        // and order.
        for (std::size_t i = 0; i < res.C.size(); ++i) {
            // The order is that of the placeholders, with the key last for the WHERE. An empty
            // result is bound as a null value.
            for (const QVariant& v :
                 {boundOf(res.C[i].Xg), boundOf(res.C[i].GG), boundOf(res.C[i].DG), boundOf(res.R[i].Xg),
                  boundOf(res.R[i].GG), boundOf(res.R[i].DG), QVariant(activityKeys[i])})
                activity.addBindValue(v);
            activity.exec();
        }
        // Six values of C, then six of R, fill the first twelve placeholders; the key bound after
        // the loop is the thirteenth.
        for (const auto* index : {&res.indexC, &res.indexR})
            for (const QVariant& v : {boundOf(index->Te), boundOf(index->Xg), boundOf(index->U), boundOf(index->K),
                                      boundOf(index->GG), boundOf(index->DG)})
                workplace.addBindValue(v);
        workplace.addBindValue(p.workplace);
        workplace.exec();
        raw.commit();
    }
}
BENCHMARK(BareOblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered functions exactly, or no ratio is found for them.
    // The last value is the goal: a median of 2.9 keeps to it, 3.1 does not.
    return windowbench::runOnPlace(argc, argv, place(),
                                   {"SQLite: Oblicz of stationary dust, 20 activities with 10 samples of each "
                                    "fraction, posted",
                                    "Oblicz", "BareOblicz", 3});
}

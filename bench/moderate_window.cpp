// The moderate-environment results window against the plainest work over the same rows, side by
// side, on a program folder with the delivered database and its sample laboratory (SQLite):
//   Oblicz       "Oblicz" of `TForm110` on an MU workplace of 30 rows measured at three heights,
//                ten readings in each of their twelve lists: the question, the method block, the
//                calculation and the posting included
//   BareOblicz   QSqlQuery alone doing the same work: the workplace's fields, the method row and
//                the rows' lists selected, the same calculation (thermal::moderate::Oblicz), then
//                one transaction of prepared UPDATEs of the same rows and the workplace (goal:
//                Oblicz at most 3 times this)
// Ten interleaved repetitions by default; the ratio is printed at the end as median and range.
#include "core/data_module.h"
#include "domains/thermal/moderate/moderate_calc.h"
#include "domains/thermal/moderate/moderate_domain.h"
#include "domains/thermal/rows_results_window.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"

#include "airborne_place.h"
#include "side_by_side.h"
#include "support/program_folder.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <vector>

namespace {

using windowbench::boundOf;

constexpr int kRows = 30;
constexpr int kReadings = 10;  // in each list

using Place = windowbench::AirbornePlace;

// Each name serves as a column of MIKUMWYNIKI and as its placeholder. setUp() also reads the parts
// of the name: the first two letters choose base and step, the third shifts the readings.
const char* const kLists[] = {"TaG", "TaB", "TaK", "TgG", "TgB", "TgK", "RHG", "RHB", "RHK", "VaG", "VaB", "VaK"};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// Ten readings about `base`, as a list is typed.
QString readings(double base, double step, int seed)
{
    QStringList out;
    // The readings climb four steps and start again, since (seed + i) % 5 runs from 0 to 4. Base
    // 22, step 0.5 and seed 71 start at 71 % 5 = 1 and give "22,50 23,00 23,50 24,00 22,00" twice.
    // The decimal comma is free for this because a space separates the readings.
    for (int i = 0; i < kReadings; ++i)
        out << QString::number(base + step * ((seed + i) % 5), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return out.join(QLatin1Char(' '));
}

// The shared helper gets the holder, the domain and dataset names, the workplace's field values
// and a function that adds the rows once the workplace has its key. Both benchmarks call this, so
// they work on the same rows.
Place& setUp()
{
    return windowbench::airbornePlace(
        place(), QStringLiteral("MU"), QStringLiteral("TMikUmZlecenie"),
        {{"Stanowisko", QStringLiteral("Czynności: %1").arg(kRows)},
         {"SrodowiskoJednorodne", false},
         {"Metabolizm", 70.0},
         {"Icl", 0.5},
         {"PracaZewnetrzna", 0.0}},
        [](kit::db::Database& db, int workplace) {
            // Column names and placeholders grow in step, so the n-th placeholder belongs to the
            // n-th column: three fixed ones, then the twelve lists.
            QStringList columns{QStringLiteral("NrMUZlec"), QStringLiteral("OpisCzynnosci"), QStringLiteral("CzasEksp")};
            QStringList params{QStringLiteral(":w"), QStringLiteral(":o"), QStringLiteral(":t")};
            for (const char* list : kLists) {
                columns << QString::fromLatin1(list);
                params << QStringLiteral(":") + QString::fromLatin1(list);
            }
            const QString sql = QStringLiteral("INSERT INTO MIKUMWYNIKI (%1) VALUES (%2)")
                                    .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
            for (int i = 0; i < kRows; ++i) {
                QList<std::pair<QString, QVariant>> values{{QStringLiteral("w"), workplace},
                                                           {QStringLiteral("o"), QStringLiteral("Czynność %1").arg(i + 1)},
                                                           {QStringLiteral("t"), 2.0}};
                for (const char* list : kLists) {
                    // Two letters of the name are taken, so "TaG", "TaB" and "TaK" all become "Ta"
                    // and fall through to base 22.0 with step 0.5.
                    const QByteArray q(list, 2);
                    const double base = q == "RH" ? 50.0 : q == "Va" ? 0.1 : q == "Tg" ? 23.0 : 22.0;
                    const double step = q == "Va" ? 0.02 : 0.5;
                    // The seed adds the row number to the character code of the third letter. For
                    // TaG in row 0 that is 0 + 71 ('G'), in row 1 it is 72, so neighbouring rows
                    // start at different readings.
                    values << std::pair{QString::fromLatin1(list), QVariant(readings(base, step, i + list[2]))};
                }
                db.execute(sql, values);
            }
        });
}

void Oblicz(benchmark::State& state)
{
    windowbench::obliczOnWorkplace<thermal::RowsResultsWindow>(state, setUp(), QStringLiteral("TMikUmZlecenie"),
                                                               QStringLiteral("PMV"), thermal::moderate::mu(),
                                                               thermal::moderate::resultsSpec());
}
// Real time is measured, not processor time, so waiting for the disk at the commit counts for both
// sides.
BENCHMARK(Oblicz)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statements are prepared once, before the clock starts; an iteration binds and runs them. It
// reads the workplace, the method and the rows into memory, calculates there, and writes
// everything back in one transaction.
void BareOblicz(benchmark::State& state)
{
    Place& p = setUp();
    // The false means that a closed connection is not opened here; the one registered under this
    // name is used as it stands.
    QSqlDatabase raw = QSqlDatabase::database(p.rawName, false);
    QSqlQuery evaluated(raw), method(raw), rows(raw), row(raw), workplace(raw);
    // These three are read once from front to back, so Qt need not cache their rows. The other two
    // queries return no rows.
    for (QSqlQuery* q : {&evaluated, &method, &rows})
        q->setForwardOnly(true);
    evaluated.prepare(QStringLiteral(
        "SELECT PMV, SrodowiskoJednorodne, Metabolizm, Icl, PracaZewnetrzna FROM MIKUMZLEC WHERE NumerRec = ?"));
    method.prepare(QStringLiteral("SELECT * FROM METODYBADLAB WHERE NumerRec = ?"));
    // The loop below reads by position: 0 is the key, 1 the exposure time, 2 to 13 the lists. A
    // column added or moved here must be matched there.
    rows.prepare(QStringLiteral("SELECT NumerRec, CzasEksp, TaG, TaB, TaK, TgG, TgB, TgK, RHG, RHB, RHK, VaG, VaB, VaK "
                                "FROM MIKUMWYNIKI WHERE NrMUZlec = ? ORDER BY NumerRec"));
    // TO is an SQL keyword, hence the quotes around that column name.
    row.prepare(QStringLiteral("UPDATE MIKUMWYNIKI SET Ta = ?, Tg = ?, RH = ?, Va = ?, Var = ?, \"To\" = ?, Tr = ?, "
                               "PMV = ?, UPMV = ?, PPD = ?, UPPD = ?, PDa = ?, PDr = ?, DR = ? WHERE NumerRec = ?"));
    workplace.prepare(QStringLiteral("UPDATE MIKUMZLEC SET Var = ?, \"To\" = ?, PMV = ?, UPMV = ?, PPD = ?, UPPD = ?, "
                                     "Te = ? WHERE NumerRec = ?"));
    for (auto _ : state) {
        evaluated.addBindValue(p.workplace);
        evaluated.exec();
        evaluated.next();
        thermal::moderate::Workplace w;
        // A null leaves the default of the Workplace structure in place; toBool() would turn it
        // into false.
        if (!evaluated.value(1).isNull())
            w.SrodowiskoJednorodne = evaluated.value(1).toBool();
        w.Metabolizm = evaluated.value(2).toDouble();
        w.Icl = evaluated.value(3).toDouble();
        w.PracaZewnetrzna = windowbench::optionalOf(evaluated.value(4));
        // Ends the select, so it does not stay active into the update transaction and can be bound
        // again in the next iteration.
        evaluated.finish();
        method.addBindValue(p.method);
        method.exec();
        method.next();
        const domains::MethodBlock m = windowbench::methodOf(method.record());
        method.finish();
        rows.addBindValue(p.workplace);
        rows.exec();
        std::vector<thermal::moderate::Row> read;
        // keys[i] is the record of read[i]. The updates below pair keys[i] with result row i, so
        // the calculation must return its rows in the order it got them.
        std::vector<int> keys;
        while (rows.next()) {
            keys.push_back(rows.value(0).toInt());
            thermal::moderate::Row r;
            r.CzasEksp = rows.value(1).toDouble();
            // The pointers stand in the order of the select: i = 0 fills TaG from column 2, i = 11
            // fills VaK from column 13. They point into r, so they are made anew for each row.
            QString* lists[] = {&r.TaG, &r.TaB, &r.TaK, &r.TgG, &r.TgB, &r.TgK, &r.RHG, &r.RHB, &r.RHK, &r.VaG, &r.VaB, &r.VaK};
            for (int i = 0; i < 12; ++i)
                *lists[i] = rows.value(i + 2).toString();
            read.push_back(std::move(r));
        }
        rows.finish();
        const thermal::moderate::Result res = thermal::moderate::Oblicz(w, read, m);
        // The 30 row updates and the one of the workplace share a single commit.
        raw.transaction();
        for (std::size_t i = 0; i < res.rows.size(); ++i) {
            const thermal::moderate::RowResult& x = res.rows[i];
            // Values are bound by position: fourteen results in the order of the SET list, then
            // the key for the WHERE. A new column must be added at the same place in both.
            for (const QVariant& v : {QVariant(x.Ta), QVariant(x.Tg), QVariant(x.RH), QVariant(x.Va), QVariant(x.Var),
                                      QVariant(x.To), QVariant(x.Tr), QVariant(x.PMV), QVariant(x.UPMV), QVariant(x.PPD),
                                      QVariant(x.UPPD), boundOf(x.PDa), boundOf(x.PDr), boundOf(x.DR), QVariant(keys[i])})
                row.addBindValue(v);
            row.exec();
        }
        // Seven results fill the SET list in its order; the key, an integer and not a double, is
        // bound last by itself.
        for (const double v : {res.Var, res.To, res.PMV, res.UPMV, res.PPD, res.UPPD, res.Te})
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
    // The names must equal those of the two registered benchmarks, and 3 is the goal given in the
    // header.
    return windowbench::runOnPlace(argc, argv, place(),
                                   {"SQLite: Oblicz of a moderate environment, 30 rows at three heights with 10 "
                                    "readings a list, posted",
                                    "Oblicz", "BareOblicz", 3});
}

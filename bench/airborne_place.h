// For the airborne "Oblicz" benchmarks: a fresh program folder with the delivered database and its
// sample order, the scope line of one domain current and its method given one uncertainty budget,
// one workplace added through its dataset as the list adds it, its rows put in by plain inserts,
// and a raw connection to the same file for the bare peer.
#pragma once

#include "kit/db/database.h"
#include "shell/sample_data.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace windowbench {

struct AirbornePlace {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    int method = 0;
    int workplace = 0;
    QString rawName;
};

// Made once a process: the workplace of `code` in `workplaces` with `values`, and `rows` given
// the database and the workplace's key inside one transaction.
inline AirbornePlace& airbornePlace(std::unique_ptr<AirbornePlace>& p, const QString& code, const QString& workplaces,
                                    const std::vector<std::pair<const char*, QVariant>>& values,
                                    const std::function<void(kit::db::Database&, int workplace)>& rows)
{
    if (p)
        return *p;
    p = std::make_unique<AirbornePlace>();
    p->rawName = QStringLiteral("bench-%1-raw").arg(code.toLower());
    p->dm = connectDelivered(p->folder);
    InstallDomains();
    const SampleData sample = FillSampleData(*p->dm);
    DataModule& dm = *p->dm;
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), sample.orderNo);
    p->method = sample.methodByDomain.value(code);
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), p->method);
    kit::db::Database& db = dm.Database1;
    db.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 2, WynikMiejsc = 2, NiepewnoscBwProc = 5, "
                              "NiepewnoscBwJedn = 0.1, NiepewnoscAwJedn = 0.01, GranicaOznaczalnosci = 0.01 "
                              "WHERE NumerRec = :k"),
               {{QStringLiteral("k"), p->method}});
    kit::db::Table& w = dm.DatasetNamed(workplaces);
    w.open();
    w.append();
    w.setValue(QStringLiteral("DataBadan"), QDate(2024, 3, 12));
    w.setValue(QStringLiteral("DataObliczen"), QDate(2024, 3, 13));
    w.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala"));
    for (const auto& [field, value] : values)
        w.setValue(QString::fromLatin1(field), value);
    w.post();
    p->workplace = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
    w.close();
    kit::db::Transaction tx(db);
    rows(db, p->workplace);
    tx.commit();

    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), p->rawName);
    raw.setDatabaseName(kit::db::Database::databaseFile(p->folder.file(QStringLiteral("Dane"))));
    raw.open();
    return *p;
}

// The end of the program: prompts nobody answered told, the data module and its connection gone
// before the application object.
inline void closeAirbornePlace(std::unique_ptr<AirbornePlace>& p)
{
    if (p && p->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", p->dialogs.unexpected());
    const QString rawName = p ? p->rawName : QString();
    p.reset();
    if (!rawName.isEmpty())
        QSqlDatabase::removeDatabase(rawName);
}

// "Oblicz" of a results window (made of `args`) over and over on the place's workplace, current
// in `workplaces`; asked first when `evaluated` already holds a result.
template <class Window, class... Args>
void obliczOnWorkplace(benchmark::State& state, AirbornePlace& p, const QString& workplaces, const QString& evaluated,
                       Args&&... args)
{
    kit::db::Table& w = p.dm->DatasetNamed(workplaces);
    w.open();
    w.locate(QStringLiteral("NumerRec"), p.workplace);
    {
        Window window(std::forward<Args>(args)...);
        repeatOblicz(state, p.dialogs, window, !w.fieldByName(evaluated).isNull());
    }
    w.close();
}

// The whole program of a benchmark over one place: its pairs run side by side, then the ratio row
// of `pair`, and the place closed before the application object.
inline int runOnPlace(int argc, char** argv, std::unique_ptr<AirbornePlace>& p, sidebyside::Pair pair)
{
    prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    sidebyside::printRatios(reporter, {pair});
    closeAirbornePlace(p);
    return 0;
}

}  // namespace windowbench

// For window benchmarks: a fresh program folder with the delivered database and the data module
// over it, showing a window until a widget of it has been painted, the measuring loop over windows
// made afresh, and the offscreen start. Ratios and repetitions: side_by_side.h.
#pragma once

#include "core/data_module.h"
#include "core/glob.h"
#include "core/settings_file.h"
#include "domains/uncertainty_calc.h"
#include "kit/forms/dialogs.h"
#include "shell/delivered_database.h"
#include "shell/program_modules.h"
#include "support/program_folder.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>

namespace windowbench {

// The method block as a bare peer reads it from its method's row.
inline domains::MethodBlock methodOf(const QSqlRecord& r)
{
    using M = domains::MethodBlock;
    static const std::pair<const char*, double M::*> numbers[] = {{"NiepewnoscBwProc", &M::NiepewnoscBwProc},
                                                                  {"NiepewnoscBwJedn", &M::NiepewnoscBwJedn},
                                                                  {"NiepewnoscAwProc", &M::NiepewnoscAwProc},
                                                                  {"NiepewnoscAwJedn", &M::NiepewnoscAwJedn},
                                                                  {"NiepewnoscRozszeLAMAX", &M::NiepewnoscRozszeLAMAX},
                                                                  {"NiepewnoscRozszeLCPIK", &M::NiepewnoscRozszeLCPIK},
                                                                  {"NiepWlasnaProc", &M::NiepWlasnaProc},
                                                                  {"NiepWlasnaJedn", &M::NiepWlasnaJedn},
                                                                  {"GranicaOznaczalnosci", &M::GranicaOznaczalnosci},
                                                                  {"NDS", &M::NDS},
                                                                  {"NDSCH", &M::NDSCH},
                                                                  {"NDSP", &M::NDSP},
                                                                  {"PrzelicznikPPMnaMG", &M::PrzelicznikPPMnaMG}};
    static const std::pair<const char*, int M::*> wholes[] = {
        {"KrotnoscMiejsc", &M::KrotnoscMiejsc}, {"WynikMiejsc", &M::WynikMiejsc}, {"OblNiepRozsz", &M::OblNiepRozsz}};
    M m;
    for (const auto& [name, member] : numbers)
        m.*member = r.value(QLatin1String(name)).toDouble();
    for (const auto& [name, member] : wholes)
        m.*member = r.value(QLatin1String(name)).toInt();
    m.NiepWlasnaLab = r.value(QStringLiteral("NiepWlasnaLab")).toBool();
    if (!r.value(QStringLiteral("POLE1D")).isNull())
        m.POLE1D = r.value(QStringLiteral("POLE1D")).toString();
    return m;
}

// A number as a calculation reads it (empty stays empty), and a result as it is bound.
inline std::optional<double> optionalOf(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}
template <class T>
QVariant boundOf(const std::optional<T>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// "Oblicz" of a results window over and over, each run answering "Tak" to the question before a
// repeated calculation; `evaluated`: the first run is asked too.
template <class Window>
void repeatOblicz(benchmark::State& state, kit::forms::ScriptedDialogs& dialogs, Window& window, bool evaluated)
{
    if (evaluated)
        dialogs.push(kit::forms::Answer::button(1));
    window.Oblicz();
    for (auto _ : state) {
        dialogs.push(kit::forms::Answer::button(1));  // "Wykonać ponownie obliczenia ?"
        if (!window.Oblicz()) {
            state.SkipWithError("Oblicz posted nothing");
            break;
        }
    }
}

// The engine a bench runs on: PostgreSQL with VESKARIN_BENCH_ENGINE=postgres, else SQLite.
inline bool onPostgres() { return qEnvironmentVariable("VESKARIN_BENCH_ENGINE") == QLatin1String("postgres"); }

// Every yes/no switch of every row of a report settings table set to `on`; `opposite`, when
// given, names the one switch set the other way.
inline void setEverySwitch(kit::db::Database& db, const char* table, bool on, const char* opposite = nullptr)
{
    kit::db::Table t(db, QLatin1String(table));
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        for (kit::db::Field* f : t.fields())
            if (f->type() == kit::db::FieldType::Logical)
                f->setValue(on);
        if (kit::db::Field* f = opposite ? t.findField(QLatin1String(opposite)) : nullptr)
            f->setValue(!on);
        t.post();
    }
}

// The report fragments (*.rtf) of `from` copied into the folder's SZABLONY.
inline void copyFragments(const QString& from, const testsupport::ProgramFolder& folder)
{
    QDirIterator shipped(from, {QStringLiteral("*.rtf")}, QDir::Files);
    while (shipped.hasNext()) {
        shipped.next();
        QFile::copy(shipped.filePath(), folder.file("SZABLONY/" + shipped.fileName()));
    }
}

// The delivered database in the folder's Dane and the program's data module connected to it
// locally, made the data module of the program.
inline std::unique_ptr<DataModule> connectDelivered(const testsupport::ProgramFolder& folder)
{
    createDeliveredDatabase(folder.file(QStringLiteral("Dane")));
    BazaSieciowa = false;
    UzyjAliasu = false;
    KatalogBazy.clear();
    std::unique_ptr<DataModule> dm = NewDataModule();
    DataModule4 = dm.get();
    dm->DataModuleCreate();
    return dm;
}

// A schema of its own in the cluster of PGSERVICEFILE (service TeVeskarin), made anew with the
// delivered database, and the data module over it.
inline std::unique_ptr<DataModule> connectPostgres(const QString& schema)
{
    const kit::db::Connection c = kit::db::Connection::postgres(QStringLiteral("TeVeskarin"), schema);
    const QString drop = QStringLiteral("bench-drop-") + schema;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), drop);
        raw.setConnectOptions(QStringLiteral("service=TeVeskarin"));
        if (raw.open())
            QSqlQuery(raw).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    }
    QSqlDatabase::removeDatabase(drop);
    createDeliveredDatabase(c);
    DataModule::AliasConnection = c;
    BazaSieciowa = false;
    UzyjAliasu = true;
    std::unique_ptr<DataModule> dm = NewDataModule();
    DataModule4 = dm.get();
    dm->DataModuleCreate();
    return dm;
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
inline bool showUntilPainted(QWidget& window, QWidget& target, int limitMs = 10000)
{
    PaintWatch watch;
    target.installEventFilter(&watch);
    window.show();
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    target.removeEventFilter(&watch);
    return watch.painted;
}

// Each iteration: `make` builds a window and names its grid; the window is shown until that grid
// is painted, then destroyed outside the clock.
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

// The offscreen platform warns on every window shown; the report stays readable without it.
inline void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Before the application object: the offscreen platform unless another is named.
inline void prepareApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
}

}  // namespace windowbench

// For window benchmarks: a fresh program folder with the delivered database and the data module
// over it, showing a window until a widget of it has been painted, the measuring loop over windows
// made afresh, and the offscreen start. Ratios and repetitions: side_by_side.h.
#pragma once

#include "core/data_module.h"
#include "core/glob.h"
#include "shell/delivered_database.h"
#include "shell/program_modules.h"
#include "core/settings_file.h"
#include "kit/forms/dialogs.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace windowbench {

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

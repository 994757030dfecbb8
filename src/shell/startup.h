// The program entry: single instance, program folder, settings, locale, the two-second wait,
// the data module, the main window, the error route and the message loop.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

inline const QString MutexName = QStringLiteral("TERWOVeskarin");

// Where start-up looks; tests give their own folders and a clock that does not wait.
struct StartOptions {
    QString programDir;                        // empty: the folder of the program file
    QString lockFolder;                        // empty: the user's session folder
    std::function<void(quint16)> waitSeconds;  // empty: CzekajSekund
    bool eventLoop = true;                     // false: return once the main window is shown
};

// For a value below 60, returns once that many whole seconds have passed on a monotonic
// clock; for 60 or more at once. `clockMs` and `sleeper` replace the clock in tests.
void CzekajSekund(quint16 seconds, const std::function<qint64()>& clockMs = {},
                  const std::function<void(int)>& sleeper = {});

// The application object routes every error no window handles to the main window.
class VeskarinApplication : public QApplication {
public:
    VeskarinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Step 10 of start-up: from then on errors go to MainWindow::Wyjotki.
    static inline bool PathToException = false;
};

// Runs start-up; returns the process exit code.
int RunProgram(const StartOptions& options = {});

// Qt's own dialogs in Polish; once per process.
void LoadQtTranslations();
// True when the program can write files into the folder.
bool SaveFolder(const QString& folder);

// The program entry: single instance, program folder, settings, locale, the two-second wait,
// the data module, the main window, the error route and the message loop.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

inline const QString MutexName = QStringLiteral("TERWOVeskarin");

// Where start-up looks; tests give their own folders and a clock that does not wait.
struct StartOptions {
    QString katalogProgramu;   // empty: the folder of the program file
    QString katalogBlokady;    // empty: the user's session folder
    std::function<void(quint16)> czekaj;  // empty: CzekajSekund
    bool petlaKomunikatow = true;         // false: return once the main window is shown
};

// For a value below 60, returns once that many whole seconds have passed on a monotonic
// clock; for 60 or more at once. `zegarMs` and `spij` replace the clock in tests.
void CzekajSekund(quint16 sekundy, const std::function<qint64()>& zegarMs = {},
                  const std::function<void(int)>& spij = {});

// The application object routes every error no window handles to the main window.
class VeskarinApplication : public QApplication {
public:
    VeskarinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Step 10 of start-up: from then on errors go to MainWindow::Wyjotki.
    static inline bool PathToException = false;
};

// Runs start-up; returns the process exit code.
int RunProgram(const StartOptions& opcje = {});

// Qt's own dialogs in Polish; once per process.
void LoadQtTranslations();
// True when the program can write files into the folder.
bool SaveFolder(const QString& katalog);

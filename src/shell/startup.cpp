#include "shell/startup.h"

#include "core/calendar_window.h"
#include "core/database_maintenance.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "shell/main_window.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "kit/os/program_folder.h"
#include "kit/os/single_instance.h"
#include "kit/text/numbers.h"
#include "shell/program_modules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <QTranslator>
#include <QThread>
#include <memory>

void CzekajSekund(quint16 seconds, const std::function<qint64()>& clockMs, const std::function<void(int)>& sleeper)
{
    if (seconds >= 60)
        return;
    QElapsedTimer timer;
    timer.start();
    const auto now = clockMs ? clockMs : [&timer] { return timer.elapsed(); };
    const auto sleep = sleeper ? sleeper : [](int ms) { QThread::msleep(ms); };
    const qint64 start = now();
    const qint64 target = static_cast<qint64>(seconds) * 1000;
    while (now() - start < target)
        sleep(10);
}

VeskarinApplication::VeskarinApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VeskarinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (PathToException && Form1)
            Form1->Wyjotki(e);
        else
            kit::forms::Dialogs::error(kit::messageOf(e));
        return false;
    }
}


void LoadQtTranslations()
{
    // Qt's own dialogs (print, files, questions) in Polish, from Qt's translations.
    static QTranslator* translator = nullptr;
    if (translator)
        return;
    translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

bool SaveFolder(const QString& folder)
{
    // A file written and removed again tells more than the folder's permission bits (a share,
    // a medium mounted read-only).
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("veskarin-XXXXXX.tmp")));
    return probe.open();
}

int RunProgram(const StartOptions& options)
{
    // 1-2. One instance per logon session.
    kit::os::SingleInstance mutex(MutexName, options.lockFolder);
    if (mutex.heldElsewhere() || !mutex.acquire()) {
        kit::forms::Dialogs::message(
            QStringLiteral("Aplikacja jest aktywna. Nie można otworzyć drugiego egzemplarza aplikacji!!"));
        return 0;
    }
    // 3.
    KatalogProgramu = options.programDir.isEmpty() ? kit::os::programFolder() : options.programDir;
    // 4.
    if (!CzytajUstawieniaIni()) {
        kit::forms::Dialogs::message(
            QStringLiteral("Problem z załadowaniem ustawień w pliku ini. Nastąpi zamknięcie programu."));
        mutex.release();
        return 1;
    }
    // A program folder it cannot write to loses settings, documents and backups: said once, here.
    if (!SaveFolder(KatalogProgramu))
        kit::forms::Dialogs::message(
            QStringLiteral("Katalog programu %1 jest tylko do odczytu. Program nie zapisze w nim ustawień ani "
                           "dokumentów. Uruchom program z katalogu, do którego masz prawo zapisu, albo nadaj to "
                           "prawo temu katalogowi.")
                .arg(QDir::toNativeSeparators(KatalogProgramu)));
    // 5-7.
    kit::text::fixProgramLocale();
    if (options.waitSeconds)
        options.waitSeconds(2);
    else
        CzekajSekund(2);
    QApplication::setApplicationName(QStringLiteral("Veskarin"));
    // No display name: Qt would add " — Veskarin" to every window's own title.
    LoadQtTranslations();

    // 8. The data module connects; an error here is shown and start-up goes on.
    auto module = NewDataModule();
    DataModule4 = module.get();
    try {
        module->DataModuleCreate();
    } catch (const std::exception& e) {
        kit::forms::Dialogs::error(kit::messageOf(e));
    }
    // What a killed backup or restore left (work folders, a half-filled schema) goes now; a
    // failure here costs only disk space, and the next backup or restore tries again.
    try {
        kit::db::Database& db = module->Database1;
        if (db.isOpen())
            maintenance::removeLeftovers(db, db.scalar(QStringLiteral("SELECT ArchiwizujKatalog FROM USTAWIENIA")).toString());
    } catch (const std::exception&) {
    }
    kit::forms::setCalendarPicker([](QDate* date) { return PickDate(date); });
    InstallModules();

    // 9. The main window; its creation asks for the start password.
    auto mainWindow = std::make_unique<MainWindow>();
    if (mainWindow->Refusal())
        return 0;
    Form1 = mainWindow.get();

    // 10-11.
    VeskarinApplication::PathToException = true;
    kit::forms::setErrorReporter([](const std::exception& e) {
        if (Form1)
            Form1->Wyjotki(e);
        else
            kit::forms::Dialogs::error(kit::messageOf(e));
    });
    mainWindow->showMaximized();
    int code = 0;
    if (options.eventLoop)
        code = QApplication::exec();
    VeskarinApplication::PathToException = false;
    kit::forms::setErrorReporter({});
    // The main window goes before the data module.
    mainWindow.reset();
    module.reset();
    return code;
}

/*
 * Runs the program from start to exit in a fixed order: instance lock, program folder, ini
 * settings, locale, a two-second pause, start password, main window, event loop. Failed settings
 * give exit code 1; a second instance or a wrong password gives 0. Exceptions leaving event
 * handlers are caught in notify and shown to the user, through Form1 while TrasaDoWyjotki is set
 * and in a plain dialog otherwise.
 */
#include "app/startup.h"

#include "app/glob.h"
#include "app/main_window.h"
#include "app/password_hash.h"
#include "app/password_prompt.h"
#include "app/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/os/program_folder.h"
#include "kit/os/single_instance.h"
#include "kit/text/numbers.h"

#include <QElapsedTimer>
#include <QThread>
#include <memory>

// Blocks the calling thread, polling the clock every 10 ms; 2 seconds means a target of 2000 ms.
// Zero returns without sleeping, and so does 60 or more. A caller can supply its own clock and
// sleep function.
void CzekajSekund(quint16 sekundy, const std::function<qint64()>& zegarMs, const std::function<void(int)>& spij)
{
    if (sekundy >= 60)
        return;
    QElapsedTimer timer;
    timer.start();
    const auto now = zegarMs ? zegarMs : [&timer] { return timer.elapsed(); };
    const auto sleep = spij ? spij : [](int ms) { QThread::msleep(ms); };
    // The start reading is subtracted because a supplied clock need not begin at zero.
    const qint64 start = now();
    const qint64 target = static_cast<qint64>(sekundy) * 1000;
    while (now() - start < target)
        sleep(10);
}

TVeskarinApplication::TVeskarinApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVeskarinApplication::notify(QObject* receiver, QEvent* event)
{
    // Qt does not support exceptions passing through its event loop, so they stop here and the
    // event counts as unhandled. Types not derived from std::exception still pass.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (TrasaDoWyjotki && Form1)
            Form1->Wyjotki(e);
        else if (const auto* err = dynamic_cast<const kit::Error*>(&e))
            kit::forms::Dialogs::error(err->message());
        else
            kit::forms::Dialogs::error(QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

// The start password, asked while the main window is created; false ends the program.
bool SprawdzHasloStartowe()
{
    if (HasloStartowe.isEmpty())
        return true;
    const QString wpisane = PobierzHaslo();
    if (!HasloPasuje(HasloStartowe, wpisane)) {
        kit::forms::Dialogs::message(QStringLiteral("Niewłaściwe hasło. Nastąpi zamknięcie programu."));
        return false;
    }
    if (!JestHaszemHasla(HasloStartowe)) {
        // A password an older file stored as typed is rewritten as a hash once it has let the user in.
        try {
            ZapiszHasloStartowe(wpisane);
        } catch (const kit::Error&) {
            // A read-only program folder keeps the old form; the password still works.
        }
    }
    return true;
}

}  // namespace

int UruchomProgram(const OpcjeStartu& opcje)
{
    // 1-2. One instance per logon session.
    kit::os::SingleInstance muteks(NazwaMuteksu, opcje.katalogBlokady);
    // acquire can fail even after heldElsewhere said no, if another instance takes the lock in
    // between; both cases end alike.
    if (muteks.heldElsewhere() || !muteks.acquire()) {
        kit::forms::Dialogs::message(
            QStringLiteral("Aplikacja jest aktywna. Nie można otworzyć drugiego egzemplarza aplikacji!!"));
        return 0;
    }
    // 3.
    KatalogProgramu = opcje.katalogProgramu.isEmpty() ? kit::os::programFolder() : opcje.katalogProgramu;
    // 4.
    if (!CzytajUstawieniaIni()) {
        kit::forms::Dialogs::message(
            QStringLiteral("Problem z załadowaniem ustawień w pliku ini. Nastąpi zamknięcie programu."));
        muteks.release();
        return 1;
    }
    // 5-7.
    kit::text::fixProgramLocale();
    if (opcje.czekaj)
        opcje.czekaj(2);
    else
        CzekajSekund(2);
    QApplication::setApplicationName(QStringLiteral("Veskarin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veskarin"));

    // 9. The main window; its creation asks for the start password.
    if (!SprawdzHasloStartowe())
        return 0;
    auto glowne = std::make_unique<TForm1>();
    Form1 = glowne.get();

    // 10-11.
    TVeskarinApplication::TrasaDoWyjotki = true;
    glowne->show();
    int kod = 0;
    // Without the message loop the window is shown and destroyed at once, with code 0.
    if (opcje.petlaKomunikatow)
        kod = QApplication::exec();
    // Cleared before the window goes, so an error raised during its destruction is not sent to a
    // Form1 that is being torn down.
    TVeskarinApplication::TrasaDoWyjotki = false;
    glowne.reset();
    return kod;
}

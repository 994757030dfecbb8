/*
 * Runs the whole start-up through RunProgram and checks its exit code, its messages and what it
 * leaves on disk. The Startup fixture gives each case its own program folder, database and lock
 * folder, and swaps the real wait and event loop for a counter and an immediate return. The cases
 * follow the path through the instance lock, the settings file, the password and the main window,
 * and show how far a refused start gets. Separate tests at the end cover the wait function, the
 * number and date forms and the progress bar.
 */
#include "shell/delivered_database.h"
#include "core/glob.h"
#include "shell/schema.h"
#include "shell/main_window.h"
#include "core/password_hash.h"
#include "shell/password_prompt.h"
#include "core/settings_file.h"
#include "shell/startup.h"
#include "kit/forms/dialogs.h"
#include "kit/os/single_instance.h"
#include "kit/text/numbers.h"
#include "support/modal_driver.h"
#include "support/fixture_lab.h"
#include "support/program_folder.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using kit::forms::ScriptedDialogs;
using testsupport::ModalDriver;
using testsupport::ProgramFolder;

namespace {

const QString kSecondInstance =
    QStringLiteral("Aplikacja jest aktywna. Nie można otworzyć drugiego egzemplarza aplikacji!!");

// A program folder with the delivered database, its first run already behind it.
void deliverStartedDatabase(const ProgramFolder& folder)
{
    createDeliveredDatabase(folder.file("Dane"));
    kit::db::Database db(programSchema(), "startup-test");
    db.open(kit::db::Connection::sqlite(folder.file("Dane")));
    // With FirstOpen still set, the first-run message would appear and the cases that expect no
    // texts would fail.
    db.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    db.close();
}

class Startup : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the folder already exists when the
    // database is put into it.
    Startup() { deliverStartedDatabase(folder); }
    // Builds the options for one run. The wait callback keeps a pointer to the fixture, so the
    // options must not outlive it; the requested seconds are summed in waited and no time passes.
    // With eventLoop false, RunProgram returns instead of waiting for the user to close the
    // window.
    StartOptions options() const
    {
        StartOptions o;
        o.programDir = folder.path();
        o.lockFolder = locks.path();
        o.waitSeconds = [this](quint16 s) { waited += s; };
        o.eventLoop = false;
        return o;
    }
    ProgramFolder folder;
    QTemporaryDir locks;
    // Mutable because options() is const, and its callback therefore reaches this counter through
    // a const pointer.
    mutable int waited = 0;
    ScriptedDialogs script;
};

// Types `text` into the password prompt and presses "O.K.".
ModalDriver typePassword(const QString& text)
{
    // The text is captured by value, since the driver acts after this function has returned. The
    // cast is unchecked, so the dialog that the driver meets must be a PasswordPrompt.
    return ModalDriver([text](QDialog& d) {
        auto& p = static_cast<PasswordPrompt&>(d);
        p.Haslo()->setText(text);
        p.OK()->click();
    });
}

}  // namespace

TEST_F(Startup, RunsToTheMainWindowWithDefaultsWhenThereIsNoSettingsFile)
{
    // A leftover value makes the later check meaningful: without a settings file the start must
    // reset the password to empty, not just leave it alone.
    HasloStartowe = "stale";
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(waited, 2);
    EXPECT_EQ(KatalogProgramu, folder.path());
    EXPECT_EQ(HasloStartowe, "");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 15), QLocale::ShortFormat), "15.03.2024");
    EXPECT_EQ(QApplication::applicationName(), "Veskarin");
    EXPECT_EQ(Form1, nullptr);  // freed on the way out
    // Running on defaults must not create a settings file as a side effect.
    EXPECT_FALSE(folder.settingsExist());
}

TEST_F(Startup, ASecondInstanceInTheSameSessionIsRefusedAndTouchesNothing)
{
    kit::os::SingleInstance running(MutexName, locks.path());
    ASSERT_TRUE(running.acquire());
    // A marker value: if the refused start got as far as setting the program folder, it would be
    // overwritten.
    KatalogProgramu = "unchanged";
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_EQ(script.texts(), QStringList{kSecondInstance});
    EXPECT_EQ(KatalogProgramu, "unchanged");
    EXPECT_EQ(waited, 0);
    EXPECT_TRUE(running.held());  // the running instance is untouched
    KatalogProgramu = folder.path();
}

TEST_F(Startup, ALockLeftByAProcessThatDiedDoesNotBlock)
{
    // A real second process is needed to leave a lock whose owner is dead. The child reports
    // through its exit code whether it got the lock.
    const pid_t child = fork();
    if (child == 0) {
        kit::os::SingleInstance crashed(MutexName, locks.path());
        // _exit skips destructors, so the lock object gets no chance to clean up and its file
        // stays behind.
        _exit(crashed.acquire() ? 0 : 1);  // ends without releasing
    }
    int status = 0;
    // Waiting here makes sure that the owner is dead before RunProgram judges the lock.
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(QDir(locks.path()).filePath("TERWOVeskarin.lock")));
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(waited, 2);
}

TEST_F(Startup, AnotherSessionFolderIsAnotherLock)
{
    QTemporaryDir otherSession;
    // Same lock name but another folder: this held lock must not count against the one in locks.
    kit::os::SingleInstance otherUser(MutexName, otherSession.path());
    ASSERT_TRUE(otherUser.acquire());
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(Startup, AnUnreadableSettingsFileEndsStartUpAndReleasesTheLock)
{
    // A directory under the settings file's name exists but cannot be read as a file, which forces
    // the load to fail.
    QDir(folder.path()).mkdir("Veskarin.INI");
    EXPECT_EQ(RunProgram(options()), 1);
    EXPECT_EQ(script.texts(),
              QStringList{"Problem z załadowaniem ustawień w pliku ini. Nastąpi zamknięcie programu."});
    // The failure comes before the two-second wait that a full start asks for.
    EXPECT_EQ(waited, 0);
    kit::os::SingleInstance next(MutexName, locks.path());
    EXPECT_TRUE(next.acquire());
}

TEST_F(Startup, AWrongPasswordEndsTheProgramAndWritesNothing)
{
    const QByteArray ini = "[USTAWIENIA]\r\nOpenP=" + HashPassword("Tajne").toLatin1() + "\r\n[EKRAN]\r\nSPLITTERA=5\r\n";
    folder.writeSettings(ini);
    QFile database(kit::db::Database::databaseFile(folder.file("Dane")));
    {
        // A first run still to come: the refusal must not take it.
        kit::db::Database db(programSchema(), "startup-test");
        db.open(kit::db::Connection::sqlite(folder.file("Dane")));
        db.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", true}});
        db.close();
    }
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    // The snapshot is taken after the setup connection has closed, so any later difference comes
    // from RunProgram.
    const QByteArray before = database.readAll();
    database.close();
    // Differs from the stored password only in the case of the first letter, so the comparison
    // must be case-sensitive.
    auto driver = typePassword("tajne");
    // A refused password still exits with 0, unlike the unreadable settings file, which gives 1.
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_EQ(script.texts(), QStringList{"Niewłaściwe hasło. Nastąpi zamknięcie programu."});
    EXPECT_EQ(folder.settingsBytes(), ini);
    EXPECT_EQ(Form1, nullptr);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), before);
}

TEST_F(Startup, TheRightHashedPasswordLetsTheUserIn)
{
    const QByteArray ini = "[USTAWIENIA]\r\nOpenP=" + HashPassword("Tajne").toLatin1() + "\r\n";
    folder.writeSettings(ini);
    auto driver = typePassword("Tajne");
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_TRUE(script.texts().isEmpty());
    // A value that is already a hash is left as it is, so the file stays identical byte for byte.
    EXPECT_EQ(folder.settingsBytes(), ini);
}

TEST_F(Startup, APasswordStoredAsTypedAdmitsOnceAndIsRewrittenAsAHash)
{
    // The leading comment and the trailing section are there to show that the rewrite replaces
    // only the password value.
    folder.writeSettings("; nasze\r\n[USTAWIENIA]\r\nOpenP=Ab 1\r\n[BAZA]\r\nSieciowa=0\r\n");
    {
        auto driver = typePassword("Ab 1");
        EXPECT_EQ(RunProgram(options()), 0);
    }
    EXPECT_TRUE(script.texts().isEmpty());
    // Reads the file again, so the checks below see what was stored and not what the run left in
    // memory.
    ASSERT_TRUE(CzytajUstawieniaIni());
    EXPECT_TRUE(IsPasswordHash(HasloStartowe));
    EXPECT_TRUE(PasswordMatches(HasloStartowe, "Ab 1"));
    const QByteArray bytes = folder.settingsBytes();
    EXPECT_TRUE(bytes.startsWith("; nasze\r\n[USTAWIENIA]\r\nOpenP=PBKDF2"));
    EXPECT_TRUE(bytes.endsWith("\r\n[BAZA]\r\nSieciowa=0\r\n"));
    // The legacy value no longer works as typed text once hashed: only the password does.
    auto driver = typePassword("ab 1");
    EXPECT_EQ(RunProgram(options()), 0);
    EXPECT_EQ(script.texts(), QStringList{"Niewłaściwe hasło. Nastąpi zamknięcie programu."});
}

TEST(WaitSeconds, CountsElapsedTimeOnAMonotonicClock)
{
    // A clock that starts in the last seconds of a minute: the wait is still two whole seconds.
    qint64 now = 59'990;
    int sleeps = 0;
    // The fake sleep moves the fake clock on, so no real time passes: 200 sleeps covering 2,000 ms
    // means 10 ms a step, from 59,990 to 61,990.
    CzekajSekund(2, [&] { return now; }, [&](int ms) { now += ms; ++sleeps; });
    EXPECT_EQ(now, 59'990 + 2'000);
    EXPECT_EQ(sleeps, 200);
    sleeps = 0;
    // Neither 60 nor 0 seconds leads to a single sleep; both calls return at once.
    CzekajSekund(60, [&] { return now; }, [&](int ms) { now += ms; ++sleeps; });
    CzekajSekund(0, [&] { return now; }, [&](int ms) { now += ms; ++sleeps; });
    EXPECT_EQ(sleeps, 0);
}

TEST(Locale, ProgramFormsHoldWhateverTheUserLocaleSays)
{
    // The tests run with LC_ALL set to a month-first, decimal-point locale.
    kit::text::fixProgramLocale();
    EXPECT_EQ(kit::text::formatFixed(1234.5, 2), "1234,50");
    EXPECT_EQ(kit::text::parseNumber(u"3,25"), 3.25);
    // With the comma as decimal sign, a point is refused and gives no value, rather than being
    // read as 325 or 3.25.
    EXPECT_FALSE(kit::text::parseNumber(u"3.25").has_value());
    EXPECT_EQ(kit::text::formatDate(QDate(2024, 1, 2)), "02.01.2024");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1234,5");
}

TEST(MainWindow, ProgressBarSitsOnTheStatusBarAndIsFreed)
{
    testsupport::DataModuleFixture f(false);
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), "Veskarin - Program wspomagający laboratoria badań środowiska pracy.");
    window.PokazPasekPostepu();
    ASSERT_NE(window.PasekPostepu, nullptr);
    EXPECT_EQ(window.PasekPostepu->value(), 5);
    EXPECT_EQ(window.PasekPostepu->geometry().topLeft(), QPoint(2, 5));
    EXPECT_EQ(window.PasekPostepu->height(), 18);
    EXPECT_EQ(window.PasekPostepu->maximum(), 100);
    window.ReleaseProgressBar();
    EXPECT_EQ(window.PasekPostepu, nullptr);
}

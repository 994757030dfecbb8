// Start-up on program folders a new user can end up with: a garbage database file, another
// program's database, no database at all, a folder the program cannot write to. Each is said
// in Polish, naming the file and what to do; the file is left as it was.
#include "core/data_module.h"
#include "core/glob.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "shell/delivered_database.h"
#include "shell/schema.h"
#include "shell/startup.h"
#include "support/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using kit::forms::ScriptedDialogs;
using testsupport::ProgramFolder;

namespace {

// A file that cannot be opened gives an empty array, which differs from the 32 bytes of a real
// SHA-256 hash.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every shown text opens with a Polish sentence: the engine's English words come, if at all,
// on a later line.
void expectPolishFirstLines(const QStringList& texts)
{
    // One Polish letter with a diacritic is enough to take the line as Polish.
    static const QRegularExpression polish(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    // Whole words in exactly this case, so a word that merely contains one of them does not count.
    static const QRegularExpression english(
        QStringLiteral("\\b(file|database|unable|attempt|readonly|Existing|writable|open)\\b"));
    for (const QString& t : texts) {
        // The text up to the first line break; a text of one line is checked whole.
        const QString first = t.section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(first.contains(polish)) << t.toStdString();
        EXPECT_FALSE(first.contains(english)) << t.toStdString();
    }
}

// Each test puts the program folder into one broken state, calls start() and looks at the
// collected dialog texts and at the database file. The locks have a folder of their own, so they
// can still be written when the program folder cannot.
class BrokenFolder : public ::testing::Test {
protected:
    StartOptions options() const
    {
        StartOptions o;
        o.programDir = folder.path();
        o.lockFolder = locks.path();
        // Replaces the waiting with nothing, so no test is held up by it.
        o.waitSeconds = [](quint16) {};
        // Without the event loop RunProgram comes back to the test once the start is over.
        o.eventLoop = false;
        return o;
    }
    QString databaseFile() const { return kit::db::Database::databaseFile(folder.file("Dane")); }
    QString start()
    {
        // The exit code is 0 in these cases too, so the trouble shows only in the dialog texts.
        EXPECT_EQ(RunProgram(options()), 0);
        expectPolishFirstLines(script.texts());
        return script.texts().join(QStringLiteral("\n---\n"));
    }
    ProgramFolder folder;
    QTemporaryDir locks;
    ScriptedDialogs script;
};

}  // namespace

TEST_F(BrokenFolder, AGarbageDatabaseFileIsNamedAndLeftAsItWas)
{
    {
        // The inner block closes the file, so its bytes are written out before they are hashed.
        QFile f(databaseFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = hashOf(databaseFile());
    const QString shown = start();
    EXPECT_TRUE(shown.contains(QStringLiteral("nie jest bazą danych albo jest uszkodzony"))) << shown.toStdString();
    // The message shows the path with the platform's separators, so the expected path is converted
    // the same way.
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(databaseFile()))) << shown.toStdString();
    EXPECT_EQ(hashOf(databaseFile()), before);
}

TEST_F(BrokenFolder, AnotherProgramsDatabaseIsNamedAndLeftAsItWas)
{
    {
        // The connection object has to be gone before removeDatabase below, which otherwise warns
        // that the connection is still in use. The block sees to that, and the query is a
        // temporary for the same reason.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        db.setDatabaseName(databaseFile());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE faktury (id INTEGER PRIMARY KEY, kwota REAL)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    const QByteArray before = hashOf(databaseFile());
    const QString shown = start();
    EXPECT_TRUE(shown.contains(QStringLiteral("nie jest bazą danych programu Veskarin"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(databaseFile()))) << shown.toStdString();
    EXPECT_EQ(hashOf(databaseFile()), before);
}

TEST_F(BrokenFolder, AMissingDatabaseIsNamedAndNoneIsCreated)
{
    const QString shown = start();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nie można otworzyć bazy danych"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(databaseFile()))) << shown.toStdString();
    // SQLite by default creates a missing file when it opens one for writing, so a plain open
    // would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(databaseFile()));
}

TEST_F(BrokenFolder, AProgramFolderThatCannotBeWrittenIsSaidOnceAtTheStart)
{
    // A complete database, so that the read-only folder is the only thing wrong at the start.
    createDeliveredDatabase(folder.file("Dane"));
    {
        // The settings are changed while the folder can still be written, and the block ends the
        // connection before the file is hashed.
        kit::db::Database db(programSchema(), "broken-folder-test");
        db.open(kit::db::Connection::sqlite(folder.file("Dane")));
        db.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    }
    const QByteArray before = hashOf(databaseFile());
    // Root ignores permission bits: the folder is made immutable instead.
    const bool root = geteuid() == 0;
    // Returns whether the change took effect: for root when chattr exits with 0, otherwise when
    // the permissions could be set. The execute bit stays on in both states, as without it the
    // files inside could not be reached.
    auto lock = [&](bool on) {
        if (root)
            return QProcess::execute(QStringLiteral("chattr"), {on ? "+i" : "-i", folder.path()}) == 0;
        return QFile::setPermissions(folder.path(), on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
    };
    ASSERT_TRUE(lock(true)) << "cannot make the folder read-only here";
    // Confirms that the program's own check sees the folder as read-only, so the start below
    // really meets that case.
    ASSERT_FALSE(SaveFolder(folder.path()));
    const QString shown = start();
    // Unlocked before the checks, so the folder can be changed again whatever they find.
    lock(false);
    // Counts the texts holding the phrase, so a second dialog about the same folder fails the
    // test.
    EXPECT_EQ(script.texts().filter(QStringLiteral("jest tylko do odczytu")).size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(folder.path()))) << shown.toStdString();
    EXPECT_EQ(hashOf(databaseFile()), before);
}

// A process killed while it backs up, restores or packs the database leaves the database it had or
// the one it was putting in place, whole, and a backup file that is a whole, checked copy or none.
#include "core/database_maintenance.h"
#include "kit/db/database.h"
#include "kit/os/run_lock.h"
#include "shell/schema.h"
#include "support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using kit::db::Connection;
using kit::db::Database;
using kit::db::Engine;

namespace {

#ifdef Q_OS_UNIX

using Clients = QSet<QString>;

// `address`: the length of each client's address (PostgreSQL keeps at most 255).
void fill(Database& db, const QString& marker, int rows, int address = 300)
{
    // One transaction covers the delete and the inserts, so the table goes from one content to the
    // next in a single step and thousands of rows need a single commit.
    db.begin();
    db.execute("DELETE FROM KLIENT");
    for (int i = 0; i < rows; ++i)
        db.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, :a)",
                   {{"n", QStringLiteral("%1 %2").arg(marker).arg(i)}, {"a", QString(address, QLatin1Char('a'))}});
    db.commit();
}

// The names serve as the fingerprint of a whole table. They carry the marker and the row number,
// "A 0" to "A 39" against "B 0" to "B 299", so a table replaced halfway equals neither set.
Clients clients(Database& db)
{
    Clients out;
    for (const QVariantList& row : db.select("SELECT NazwaSkrocona FROM KLIENT").rows)
        out.insert(row.value(0).toString());
    return out;
}

// Reads the database through a fresh connection that is gone again on return. Opening it is part
// of the check: what the killed process left must open and pass the integrity check before its
// rows are compared.
Clients clientsOf(const Connection& place)
{
    Database db(programSchema(), QStringLiteral("VeskarinPoUbiciu"));
    db.open(place);
    EXPECT_EQ(db.integrityCheck(), "ok");
    return clients(db);
}

// The names start with a dot, so on Unix they are listed only with the Hidden flag. AllEntries
// takes in plain files as well as folders.
QStringList workFolders(const QString& folder)
{
    return QDir(folder).entryList({".vk-*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The child: restores the two copies in turn, packs and backs up, until it is killed.
[[noreturn]] void workUntilKilled(const Connection& place, const QString& a, const QString& b, const QString& c)
{
    // No exception may leave this function, or the forked copy of the test program would go on
    // running tests of its own. `_exit` also skips the destructors and exit handlers inherited
    // from the parent. Code 2 tells the parent of a failure, which it must not take for a kill.
    try {
        Database db(programSchema(), QStringLiteral("VeskarinKonserwacja"));
        Connection exclusive = place;
        exclusive.mode = kit::db::OpenMode::Exclusive;
        db.open(exclusive);
        for (int i = 0; i < 100000; ++i) {
            // Even rounds restore b and odd ones a, so the content changes between 300 and 40
            // clients and a kill can fall between two different states. With the undo in rounds 0,
            // 3, 6 and so on, the database still holds one of the two known contents, and so does
            // the copy written to c.
            maintenance::restoreBackup(db, i % 2 ? a : b);
            maintenance::rebuildTable(db, QStringLiteral("KLIENT"));
            maintenance::finishRebuild(db);
            maintenance::writeBackup(db, c);
            if (i % 3 == 0)
                maintenance::undoRestore(db);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

#endif

// Ten rounds run on the same database and the same backup folder c, each starting from what the
// kill before it left. The moment of the kill is random, between 30 and 280 ms after the fork, so
// that it can hit different steps of the work.
TEST(MaintenanceCrash, KilledDuringBackupRestoreOrPackingLeavesAWholeDatabase)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs fork and SIGKILL";
#else
    testsupport::TestDatabase place(Engine::SQLite);
    place.create(programSchema());
    QTemporaryDir a, b, c;
    Clients contentA, contentB;
    {
        // The block closes this connection before the first fork, because an open SQLite
        // connection must not be carried into a child process.
        Database db(programSchema(), QStringLiteral("VeskarinPrzygotowanie"));
        db.open(place.connection());
        // The 40 and 300 rows differ so that a row count alone can later tell which of the two
        // contents the copy in c holds.
        fill(db, "A", 40);
        contentA = clients(db);
        maintenance::writeBackup(db, a.path());
        fill(db, "B", 300);
        contentB = clients(db);
        maintenance::writeBackup(db, b.path());
    }
    auto* rng = QRandomGenerator::global();
    int killedMidWork = 0;
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            workUntilKilled(place.connection(), a.path(), b.path(), c.path());
        ::usleep(useconds_t(30000 + rng->bounded(250000)));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it is gone, and its file locks with it, before the
        // database is opened again.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Counts only children ended by a signal. One that ran to its end or failed was not
        // interrupted and proves nothing about a kill.
        killedMidWork += WIFSIGNALED(status) ? 1 : 0;
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "round " << round << ": the child failed";

        // Read before removeLeftovers is called, so the database has to be whole without that
        // cleaning.
        const Clients live = clientsOf(place.connection());
        EXPECT_TRUE(live == contentA || live == contentB) << "round " << round << ": " << live.size() << " clients";
        // The next start removes what the killed run left, in the data folder and the backup folder.
        {
            Database next(programSchema(), QStringLiteral("VeskarinNastepnyStart"));
            next.open(place.connection());
            maintenance::removeLeftovers(next, c.path());
        }
        EXPECT_EQ(workFolders(place.connection().folder), QStringList()) << "round " << round;
        EXPECT_EQ(workFolders(c.path()), QStringList()) << "round " << round;
        // A child killed before its first backup was in place leaves no copy, which is allowed. A
        // copy that is there must pass the full check and hold 40 or 300 clients.
        if (maintenance::holdsCopy(Engine::SQLite, c.path())) {
            const auto counts = maintenance::checkCopy(Connection::sqlite(c.path()), programSchema());
            EXPECT_TRUE(counts.value("KLIENT") == contentA.size() || counts.value("KLIENT") == contentB.size())
                << "round " << round;
        }
    }
    // Guards the test itself: if fewer than six of the ten children were killed at work, the
    // rounds above showed too little.
    EXPECT_GT(killedMidWork, 5);
#endif
}

#ifdef Q_OS_LINUX
// The processes whose parent is `parent` and whose program is one of `programs`.
QList<pid_t> childrenOf(pid_t parent, const QStringList& programs)
{
    QList<pid_t> out;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        // Entries of /proc that are not numbers are not processes. A process may also end between
        // the listing and the opening of its status file, and is then passed over.
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        pid_t ppid = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromLatin1(line.mid(5).trimmed());
            else if (line.startsWith("PPid:"))
                ppid = pid_t(line.mid(5).trimmed().toInt());
        }
        // The kernel cuts the name in the status file to 15 characters, so a longer program name
        // would not match here. `psql` and `pg_restore` fit.
        if (ppid == parent && programs.contains(name))
            out << pid;
    }
    return out;
}

// Still running: present and not a zombie waiting to be reaped.
bool running(pid_t pid)
{
    // A missing status file means that the process has ended and been reaped. A killed tool may
    // stay a zombie until its new parent collects it, and that counts as ended too.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("State:"))
            return !line.contains("zombie");
    return false;
}
#endif

class MaintenanceCrashOnPostgres : public ::testing::Test {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(Engine::PostgreSQL); }
};

TEST_F(MaintenanceCrashOnPostgres, AKilledRestoreTakesItsToolsAlongAndTheNextRestoreSucceeds)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "needs fork, SIGKILL and /proc";
#else
    testsupport::TestDatabase place(Engine::PostgreSQL);
    place.create(programSchema());
    Connection exclusive = place.connection();
    exclusive.mode = kit::db::OpenMode::Exclusive;
    QTemporaryDir a, b;
    Clients contentA, contentB;
    {
        Database db(programSchema(), QStringLiteral("VeskarinPrzygotowanie"));
        db.open(place.connection());
        fill(db, "A", 40, 250);
        contentA = clients(db);
        maintenance::writeBackup(db, a.path());
        // The 20000 addresses alone make 5,000,000 characters, which keeps the restore busy long
        // enough to be caught with its tools running.
        fill(db, "B", 20000, 250);
        contentB = clients(db);
        maintenance::writeBackup(db, b.path());
    }
    const QStringList tools{QStringLiteral("psql"), QStringLiteral("pg_restore")};
    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                Database db(programSchema(), QStringLiteral("VeskarinKonserwacja"));
                db.open(exclusive);
                // Repeated so that the child does not finish before it is killed; the parent takes
                // an ending of its own as a failure.
                for (int i = 0; i < 1000; ++i)
                    maintenance::restoreBackup(db, b.path());
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        // Killed while its tools run, a little later each round.
        QList<pid_t> started;
        // Looks every 5 ms for up to about 10 seconds, until both tools are seen at the same time.
        for (int wait = 0; wait < 2000 && started.size() < 2; ++wait) {
            ::usleep(5000);
            started = childrenOf(child, tools);
        }
        ASSERT_EQ(started.size(), 2) << "round " << round;
        ::usleep(useconds_t(20000 * round));
        // Looks again after the delay of 0, 20 or 40 ms to add tools started meanwhile. This has
        // to come before the kill: once the child is dead its tools get another parent and can no
        // longer be found through it.
        for (pid_t tool : childrenOf(child, tools))
            if (!started.contains(tool))
                started << tool;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
        // Left to themselves they would run on for a second or more.
        for (int wait = 0; wait < 30 && std::any_of(started.begin(), started.end(), running); ++wait)
            ::usleep(10000);
        // The tools had up to 300 ms to end, well below the second they would need to finish by
        // themselves, so a tool that is gone by now was stopped with its program.
        for (pid_t tool : started)
            EXPECT_FALSE(running(tool)) << "round " << round << ": tool " << tool << " outlived its program";

        // The next run restores a sound copy, whatever the killed one left.
        Database next(programSchema(), QStringLiteral("VeskarinNastepnyStart"));
        // Opening exclusively also shows that the killed run no longer holds the database. Rounds
        // 0 and 2 restore a, though the child was restoring b, so the expected clients can come
        // only from this restore. The connection closes with the round, before the next fork.
        next.open(exclusive);
        const QString restored = round % 2 ? b.path() : a.path();
        EXPECT_NO_THROW(maintenance::restoreBackup(next, restored)) << "round " << round;
        EXPECT_TRUE(clients(next) == (round % 2 ? contentB : contentA)) << "round " << round;
    }
#endif
}

TEST(MaintenanceLeftovers, OnlyWhatAKilledRunLeftIsRemoved)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs fork";
#else
    QTemporaryDir folder;
    QDir d(folder.path());
    // Makes the work folder first, as the lock file is created inside it, and returns the path of
    // that file.
    const auto lockIn = [&](const QString& name) {
        d.mkpath(name);
        return d.filePath(name + "/w-toku.lock");
    };
    // A run that is still working: its mark held by a living process (this one).
    kit::os::RunLock living(lockIn(".vk-zywy01"));
    ASSERT_TRUE(living.held());
    // A run that was killed: its mark stays, held by nobody.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal carries the result to the parent: SIGKILL if the lock was taken, SIGTERM if
        // not. Neither lets a destructor run, so the lock is not released in an orderly way.
        auto* dead = new kit::os::RunLock(lockIn(".vk-martw1"));
        ::kill(::getpid(), dead->held() ? SIGKILL : SIGTERM);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The lock file must have outlived its process, or the folder would be just another one
    // without a lock, a case that follows below.
    ASSERT_TRUE(QFileInfo::exists(d.filePath(".vk-martw1/w-toku.lock")));
    // Killed before its lock was written; and folders of other programs, hidden or not.
    d.mkpath(".vk-bezblo");
    // This folder matches the name pattern but holds something other than a lock file, so it has
    // to stay. The next one lacks the leading dot, and the one after that is a plain file.
    d.mkpath(".vk-cudzy/dluzsza-nazwa");
    d.mkpath("vk-abcdef");
    QFile(d.filePath(".vk-plik00")).open(QIODevice::WriteOnly);
    maintenance::removeLeftovers(folder.path());
    // Gone are the folder of the killed run and the empty one without a lock. The other three
    // stay, listed in order of name.
    EXPECT_EQ(workFolders(folder.path()), QStringList({".vk-cudzy", ".vk-plik00", ".vk-zywy01"}));
    EXPECT_TRUE(QFileInfo::exists(d.filePath("vk-abcdef")));
#endif
}

}  // namespace

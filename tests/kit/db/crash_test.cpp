// A process killed while it posts records leaves a sound SQLite database that holds every
// record it had reported committed.
#include "db_test.h"

#include <QRandomGenerator>
#include <QSet>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kit::db;

namespace dbtest {
namespace {

#ifdef Q_OS_UNIX
// The child: posts records in a bounded loop and reports each key once its post returned.
[[noreturn]] void postUntilKilled(const Connection& place, int fd, int start)
{
    try {
        Database db(testSchema(), QStringLiteral("VeskarinCrashChild"));
        db.open(place);
        Table t(db, QStringLiteral("ZLECENIE"));
        t.open();
        for (int i = 0; i < 100000; ++i) {
            t.append();
            t.setValue(QStringLiteral("NrKlienta"), start + i);
            t.setValue(QStringLiteral("Numer"), QStringLiteral("Z/%1").arg(i));
            t.setValue(QStringLiteral("Kwota"), i * 0.5);
            t.post();
            const qint32 key = t.value(QStringLiteral("NumerRec")).toInt();
            if (::write(fd, &key, sizeof key) != sizeof key)
                break;
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}
#endif

TEST(CrashTest, KilledWhilePostingTheDatabaseStaysSoundAndKeepsEveryCommittedRecord)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs fork and SIGKILL";
#else
    testsupport::TestDatabase place(Engine::SQLite);
    place.create(testSchema());
    QSet<qint32> reported;
    auto* rng = QRandomGenerator::global();
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            postUntilKilled(place.connection(), fds[1], round * 100000);
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        // Let it post for a random while once it has posted at all (a loaded machine can take
        // longer than the while to open the database), reading what it reports, then kill it
        // mid-work.
        const int wait = 20 + int(rng->bounded(180));
        const qsizetype before = reported.size();
        for (int elapsed = 0; elapsed < wait || (reported.size() == before && elapsed < 30000); elapsed += 2) {
            ::usleep(2000);
            qint32 key;
            while (::read(fds[0], &key, sizeof key) == sizeof key)
                reported.insert(key);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
        qint32 key;
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) & ~O_NONBLOCK);
        while (::read(fds[0], &key, sizeof key) == sizeof key)
            reported.insert(key);
        ::close(fds[0]);

        Database db(testSchema(), QStringLiteral("VeskarinCrashCheck"));
        db.open(place.connection());
        EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok")) << "round " << round;
        QSet<qint32> stored;
        for (const QVariantList& row : db.select(QStringLiteral("SELECT NumerRec FROM ZLECENIE")).rows)
            stored.insert(row.value(0).toInt());
        for (qint32 k : std::as_const(reported))
            EXPECT_TRUE(stored.contains(k)) << "round " << round << ": committed record " << k << " is lost";
    }
    EXPECT_GT(reported.size(), 8) << "the children posted too little to test anything";
#endif
}

}  // namespace
}  // namespace dbtest

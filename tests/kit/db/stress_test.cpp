// Two computers at work on one small laboratory at once, each in a thread of its own with its own
// connection: they edit, add and delete clients, orders and scope lines in a random order for a
// bounded number of steps. Afterwards no link is orphaned, every save that reported success was
// stored as saved, every refused save left the other computer's value, and the database is sound.
#include "sharing_test.h"

#include <QRandomGenerator>
#include <QSet>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

using namespace kit::db;

namespace dbtest {
namespace {

constexpr int kSteps = 300;  // per computer

// What both computers tried and managed to save, by "table/key/field".
struct Ledger {
    std::mutex m;
    QHash<QString, QSet<QString>> tried[2];
    QHash<QString, QSet<QString>> saved[2];

    void note(QHash<QString, QSet<QString>>* which, int who, const QString& at, const QString& value)
    {
        std::lock_guard<std::mutex> lock(m);
        which[who][at].insert(value);
    }
    bool has(QHash<QString, QSet<QString>>* which, int who, const QString& at, const QString& value)
    {
        std::lock_guard<std::mutex> lock(m);
        return which[who].value(at).contains(value);
    }
};

struct Figures {
    int saves = 0, conflicts = 0, deletedMeanwhile = 0, refusals = 0, locks = 0;
    QStringList faults;
};

class StressTest : public SharingFixture {
protected:
    int busyTimeoutMs() const override { return 3000; }
};

void work(int who, const Connection& connection, quint32 seed, Ledger& ledger, Figures& f)
{
    Database db(sharingSchema(), QStringLiteral("VeskarinStress%1").arg(who));
    db.open(connection);
    Computer pc(db);
    QRandomGenerator rng(seed);
    int serial = 0;
    const int other = 1 - who;
    auto fresh = [&] { return QStringLiteral("%1-%2").arg(who == 0 ? QLatin1Char('A') : QLatin1Char('B')).arg(++serial); };
    // Mostly the first two records of a list, so that the two computers often meet on one.
    auto moveRandomly = [&](Dataset& ds) {
        const int n = ds.recordCount();
        if (n > 0)
            ds.setRecNo(int(rng.bounded(std::min(n, rng.bounded(4) == 0 ? n : 2))) + 1);
    };
    auto storedNow = [&](const QString& table, int key, const QString& field) {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NumerRec = :k").arg(field, table), {{QStringLiteral("k"), key}})
            .toString();
    };
    struct Target {
        Table* ds;
        const char* field;
    };
    const Target targets[] = {{&pc.clientTable, "Uwagi"}, {&pc.orderTable, "Numer"}, {&pc.scopeTable, "Opis"}};

    for (int step = 0; step < kSteps; ++step) {
        const Target& t = targets[rng.bounded(3)];
        Table& ds = *t.ds;
        const QString field = QString::fromLatin1(t.field);
        const int op = int(rng.bounded(10));
        QString at, value;
        try {
            if (op <= 1) {  // look at the lists again and choose another record
                pc.clientTable.refresh();
                moveRandomly(pc.clientTable);
                moveRandomly(pc.orderTable);
                moveRandomly(pc.scopeTable);
            } else if (op <= 5) {  // edit a field, the other computer possibly saving meanwhile
                if (&ds == &pc.clientTable && rng.bounded(2) == 0)
                    pc.clientTable.first();  // both computers often on the first client
                if (ds.isEmpty() || ds.isRecordDeleted())
                    continue;
                ds.edit();
                const int key = ds.value(QStringLiteral("NumerRec")).toInt();
                at = QStringLiteral("%1/%2/%3").arg(ds.tableName()).arg(key).arg(field);
                value = fresh();
                ledger.note(ledger.tried, who, at, value);
                ds.setValue(field, value);
                std::this_thread::sleep_for(std::chrono::microseconds(rng.bounded(3000)));
                try {
                    ds.post();
                } catch (const RecordChangedError&) {
                    ++f.conflicts;
                    const QString now = storedNow(ds.tableName(), key, field);
                    // Empty: the other computer has deleted the record since.
                    if (!now.isEmpty() && !ledger.has(ledger.tried, other, at, now))
                        f.faults << QStringLiteral("refused save at %1 found \"%2\", not the other's").arg(at, now);
                    if (rng.bounded(2) == 0) {
                        ds.reloadRecord();
                        if (!ds.isRecordDeleted() && ds.value(field).toString() != now &&
                            !ledger.has(ledger.tried, other, at, ds.value(field).toString()))
                            f.faults << QStringLiteral("reload at %1 shows \"%2\"").arg(at, ds.value(field).toString());
                        continue;
                    }
                    ds.continueEditing();  // the user's informed choice: write over it
                    try {
                        ds.post();
                    } catch (const RecordChangedError&) {
                        ++f.conflicts;  // changed once more meanwhile
                        ds.reloadRecord();
                        continue;
                    }
                }
                ++f.saves;
                ledger.note(ledger.saved, who, at, value);
                if (ds.value(field).toString() != value)
                    f.faults << QStringLiteral("save at %1 read back \"%2\"").arg(at, ds.value(field).toString());
                const QString now = storedNow(ds.tableName(), key, field);
                const bool deletedSince = now.isEmpty();  // by the other computer, just now
                if (now != value && !deletedSince && !ledger.has(ledger.tried, other, at, now))
                    f.faults << QStringLiteral("save at %1 stored \"%2\"").arg(at, now);
            } else if (op <= 7) {  // add a record under the current parent
                if (&ds == &pc.clientTable && ds.recordCount() >= 4)
                    continue;
                ds.append();
                ds.setValue(&ds == &pc.clientTable ? QStringLiteral("NazwaSkrocona") : field, fresh());
                ds.post();
                ++f.saves;
            } else {  // delete the current record with what hangs below it
                if (ds.isEmpty() || (&ds == &pc.clientTable && ds.recordCount() <= 2))
                    continue;
                ds.remove();
            }
        } catch (const RecordDeletedError&) {
            ++f.deletedMeanwhile;
        } catch (const ForeignKeyError&) {
            ++f.refusals;
        } catch (const LockConflictError&) {
            ++f.locks;
        } catch (const kit::Error& e) {
            f.faults << QStringLiteral("step %1: %2").arg(step).arg(e.message());
        }
        for (Dataset* d : {static_cast<Dataset*>(&pc.scopeTable), static_cast<Dataset*>(&pc.orderTable),
                           static_cast<Dataset*>(&pc.clientTable)})
            if (d->state() != DatasetState::Browse)
                d->cancel();
        if (ds.isRecordDeleted())
            ds.refresh();
    }
}

TEST_P(StressTest, TwoComputersWorkingAtOnceLoseNothingAndLeaveNoOrphans)
{
    Connection c = place_->connection();
    c.busyTimeoutMs = busyTimeoutMs();
    db2_.reset();  // each computer gets a connection of its own, in its own thread
    Ledger ledger;
    Figures figures[2];
    const auto started = std::chrono::steady_clock::now();
    std::thread one(work, 0, c, 19u, std::ref(ledger), std::ref(figures[0]));
    std::thread two(work, 1, c, 91u, std::ref(ledger), std::ref(figures[1]));
    one.join();
    two.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (const Figures& f : figures)
        EXPECT_TRUE(f.faults.isEmpty()) << f.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(findOrphans(), QString());
    EXPECT_EQ(db1_->integrityCheck(), QStringLiteral("ok"));

    // No value whose save was refused is stored anywhere.
    int checked = 0;
    for (const auto& [table, field] : {std::pair{"KLIENT", "Uwagi"}, std::pair{"ZLECENIE", "Numer"}, std::pair{"ZAKRESZLECENIA", "Opis"}}) {
        const Rows rows = db1_->select(QStringLiteral("SELECT NumerRec, %1 FROM %2").arg(QLatin1String(field), QLatin1String(table)));
        for (const QVariantList& row : rows.rows) {
            const QString at = QStringLiteral("%1/%2/%3").arg(QLatin1String(table)).arg(row[0].toInt()).arg(QLatin1String(field));
            const QString value = row[1].toString();
            for (int who = 0; who < 2; ++who)
                if (ledger.tried[who].value(at).contains(value)) {
                    ++checked;
                    EXPECT_TRUE(ledger.saved[who].value(at).contains(value)) << at.toStdString() << " holds a refused " << value.toStdString();
                }
        }
    }

    const Figures& a = figures[0];
    const Figures& b = figures[1];
    std::cout << "[ figures  ] " << (postgres() ? "PostgreSQL" : "SQLite") << ": " << 2 * kSteps << " steps in "
              << seconds << " s; saves " << a.saves + b.saves << ", conflicts " << a.conflicts + b.conflicts
              << ", deleted meanwhile " << a.deletedMeanwhile + b.deletedMeanwhile << ", refused under a deleted parent "
              << a.refusals + b.refusals << ", lock waits given up " << a.locks + b.locks << ", stored values checked "
              << checked << ", orphans 0, integrity " << db1_->integrityCheck().toStdString() << std::endl;
    RecordProperty("conflicts", a.conflicts + b.conflicts);
    RecordProperty("refusals", a.refusals + b.refusals);
}

INSTANTIATE_TEST_SUITE_P(Engines, StressTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

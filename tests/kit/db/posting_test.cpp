// Posting keeps the pages it read: a loop posting every record costs its writes and no re-read,
// records that move, arrive or go keep every walk as the engine orders them, a failed post leaves
// the records shown as the database holds them, computed values written into every record are
// held as stored, and another computer's rows show on refresh.
#include "db_test.h"

#include "kit/db/database_impl.h"
#include "kit/db/dataset_model.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <map>
#include <stdexcept>

using namespace kit::db;

namespace dbtest {
namespace {

class PostingTest : public DbTest {
protected:
    // 130 orders (three pages), some without an amount, amounts repeating so that the key breaks ties.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().begin();
        for (int i = 0; i < 130; ++i)
            db().execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, Numer, Kwota) VALUES (:k, :n, :q)"),
                         {{QStringLiteral("k"), 1 + i % 3},
                          {QStringLiteral("n"), QStringLiteral("Z/%1").arg(i)},
                          {QStringLiteral("q"), i % 9 == 0 ? QVariant() : QVariant(double(i * 7 % 40))}});
        db().commit();
    }

    // The keys in the engine's own order of `order` (the key breaking ties), and as walked.
    std::vector<int> stored(const QString& order, const QString& where = {})
    {
        std::vector<int> keys;
        const QString text = QStringLiteral("SELECT NumerRec FROM ZLECENIE %1 ORDER BY %2").arg(where, order);
        for (const QVariantList& r : db().select(text).rows)
            keys.push_back(r.value(0).toInt());
        return keys;
    }
    static std::vector<int> walk(Dataset& t)
    {
        std::vector<int> keys;
        for (t.first(); !t.eof(); t.next())
            keys.push_back(t.value(QStringLiteral("NumerRec")).toInt());
        return keys;
    }
    QString amount(int key)
    {
        const QVariant v = db().scalar(QStringLiteral("SELECT Kwota FROM ZLECENIE WHERE NumerRec = :k"), {{QStringLiteral("k"), key}});
        return v.isNull() ? QString() : v.toString();
    }
    quint64 statements() { return db().impl().statementsRun; }
};

TEST_P(PostingTest, ALoopPostingEveryRecordCostsItsWritesAndReadsNoPageAgain)
{
    for (const QString& index : {QString(), QStringLiteral("NrKlienta")}) {
        SCOPED_TRACE(index.toStdString());
        Table t(db(), QStringLiteral("ZLECENIE"));
        t.setIndexName(index);
        t.open();
        const quint64 before = statements();
        int n = 0;
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.setValue(QStringLiteral("Kwota"), 1000.0 + n++);
            t.post();
        }
        EXPECT_EQ(n, 130);
        // Each record: the read of edit and the UPDATE that checks what was read and gives the
        // record back; the three pages and the end once each.
        EXPECT_LE(statements() - before, quint64(2 * 130 + 6));
        const std::vector<int> want = stored(index.isEmpty() ? QStringLiteral("NumerRec") : QStringLiteral("NrKlienta, NumerRec"));
        EXPECT_EQ(walk(t), want);
        EXPECT_EQ(amount(want.back()), QStringLiteral("1129"));
        t.last();
        EXPECT_EQ(t.value(QStringLiteral("Kwota")).toDouble(), 1129.0);
        EXPECT_EQ(t.recNo(), 130);
    }
}

// Inside one action the records are edited as they are now, read a page at a time rather than
// one by one: another computer's change made before the action shows, also on records this
// computer wrote in the action before, and one it deleted stops the action.
TEST_P(PostingTest, ALoopEditingEveryRecordInsideOneActionReadsEachPageOnce)
{
    Table t(db(), QStringLiteral("ZLECENIE"));
    t.open();
    walk(t);  // every page held
    const std::vector<int> keys = stored(QStringLiteral("NumerRec"));
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(place_->connection());
    auto otherNumber = [&](int row) {
        return other.scalar(QStringLiteral("SELECT Numer FROM ZLECENIE WHERE NumerRec = :k"), {{QStringLiteral("k"), keys[size_t(row)]}})
            .toString();
    };
    // One action editing every record, the number each shows checked where `seen` names one; gives
    // the records posted and the statements sent.
    auto editEvery = [&](double base, const std::map<int, QString>& seen) {
        const quint64 before = statements();
        Transaction tx(db(), Transaction::Whole);
        int n = 0;
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            if (const auto it = seen.find(n); it != seen.end()) {
                EXPECT_EQ(t.value(QStringLiteral("Numer")).toString(), it->second) << n;
            }
            t.setValue(QStringLiteral("Kwota"), base + n++);
            t.post();
        }
        tx.commit();
        return std::pair<int, quint64>(n, statements() - before);
    };

    other.execute(QStringLiteral("UPDATE ZLECENIE SET Numer = 'inny' WHERE NumerRec = :k"), {{QStringLiteral("k"), keys[70]}});
    const auto [first, firstStatements] = editEvery(2000, {{70, QStringLiteral("inny")}});
    EXPECT_EQ(first, 130);
    // Each record its UPDATE, each of the three pages one read.
    EXPECT_LE(firstStatements, quint64(130 + 3 + 2));
    EXPECT_EQ(amount(keys[70]), QStringLiteral("2070"));
    EXPECT_EQ(otherNumber(70), QStringLiteral("inny"));
    t.first();
    t.moveBy(70);
    EXPECT_EQ(t.value(QStringLiteral("Numer")).toString(), QStringLiteral("inny"));

    // Again, nothing changed elsewhere meanwhile: SQLite reads no page again (it tells that no
    // other connection committed), PostgreSQL reads each one.
    const auto again = editEvery(3000, {});
    EXPECT_LE(again.second, quint64(130 + (GetParam() == Engine::PostgreSQL ? 3 : 0) + 2));
    EXPECT_EQ(amount(keys[129]), QStringLiteral("3129"));

    // Another computer changes records this one wrote in the last action.
    other.execute(QStringLiteral("UPDATE ZLECENIE SET Numer = 'drugi' WHERE NumerRec IN (:a, :b)"),
                  {{QStringLiteral("a"), keys[0]}, {QStringLiteral("b"), keys[100]}});
    const auto third = editEvery(4000, {{0, QStringLiteral("drugi")}, {100, QStringLiteral("drugi")}});
    EXPECT_LE(third.second, quint64(130 + 3 + 2));
    EXPECT_EQ(amount(keys[100]), QStringLiteral("4100"));
    EXPECT_EQ(otherNumber(100), QStringLiteral("drugi"));

    // And deletes one: the action stops there, having written nothing it keeps.
    other.execute(QStringLiteral("DELETE FROM ZLECENIE WHERE NumerRec = :k"), {{QStringLiteral("k"), keys[60]}});
    EXPECT_THROW(editEvery(5000, {}), RecordDeletedError);
    EXPECT_EQ(t.recNo(), 61);
    t.cancel();
    EXPECT_EQ(amount(keys[0]), QStringLiteral("4000"));

    // On PostgreSQL the records read are not locked until written: another computer writes two
    // records of a page this action has read already. The one whose written column it left alone
    // is saved with its change kept; the one it wrote the same column of after the edit began
    // stops the action, named.
    if (GetParam() == Engine::PostgreSQL) {
        other.execute(QStringLiteral("SET lock_timeout = '5s'"));
        Transaction tx(db(), Transaction::Whole);
        int n = 0;
        try {
            for (t.first(); !t.eof(); t.next()) {
                t.edit();
                if (n == 10) {
                    other.execute(QStringLiteral("UPDATE ZLECENIE SET Numer = 'trzeci' WHERE NumerRec = :k"),
                                  {{QStringLiteral("k"), keys[20]}});
                }
                if (n == 30) {
                    other.execute(QStringLiteral("UPDATE ZLECENIE SET Kwota = 55 WHERE NumerRec = :k"),
                                  {{QStringLiteral("k"), keys[30]}});
                }
                t.setValue(QStringLiteral("Kwota"), 6000.0 + n);
                t.post();
                if (n == 20) {
                    EXPECT_EQ(t.value(QStringLiteral("Numer")).toString(), QStringLiteral("trzeci"));
                    EXPECT_EQ(t.value(QStringLiteral("Kwota")).toDouble(), 6020.0);
                }
                ++n;
            }
        } catch (const RecordChangedError& e) {
            EXPECT_EQ(e.table().toUpper(), QStringLiteral("ZLECENIE"));
            EXPECT_EQ(e.field(), QStringLiteral("Kwota"));
        }
        EXPECT_EQ(n, 30);
        t.cancel();
        tx.rollback();
        EXPECT_EQ(amount(keys[30]), QStringLiteral("55"));
        EXPECT_EQ(amount(keys[20]), QStringLiteral("4020"));
        EXPECT_EQ(otherNumber(20), QStringLiteral("trzeci"));
    }
}

// Edits that move a record in the order, inserts and deletes at random places, each checked
// against the engine: the walk, the record number, the count and the record the cursor stands on.
TEST_P(PostingTest, RecordsThatMoveArriveOrGoKeepTheWalkAsTheEngineOrdersIt)
{
    struct Order {
        QString fields, sql, where;
        bool linked;
    };
    // Empty amounts first, as the layer orders them on both engines.
    for (const Order& o : {Order{QStringLiteral("Kwota"), QStringLiteral("Kwota IS NOT NULL, Kwota, NumerRec"), {}, false},
                           Order{QStringLiteral("NrKlienta;Kwota"), QStringLiteral("NrKlienta, Kwota IS NOT NULL, Kwota, NumerRec"), {}, false},
                           Order{{}, QStringLiteral("NumerRec"), QStringLiteral("WHERE NrKlienta = 2"), true}}) {
        SCOPED_TRACE(o.sql.toStdString());
        Table clientTable(db(), QStringLiteral("KLIENT"));
        DataSource master(&clientTable);
        Table t(db(), QStringLiteral("ZLECENIE"));
        if (o.linked) {
            db().execute(QStringLiteral("DELETE FROM KLIENT"));
            for (int i = 0; i < 2; ++i)
                addClient(QStringLiteral("Klient %1").arg(i));
            clientTable.open();
            ASSERT_TRUE(clientTable.locate(QStringLiteral("NumerRec"), 2));
            t.setIndexName(QStringLiteral("NrKlienta"));
            t.setMasterFields(QStringLiteral("NumerRec"));
            t.setMasterSource(&master);
        } else {
            t.setIndexFieldNames(o.fields);
        }
        t.open();
        auto* rng = QRandomGenerator::global();
        walk(t);  // every page held, the count known
        for (int step = 0; step < 60; ++step) {
            const std::vector<int> before = stored(o.sql, o.where);
            ASSERT_FALSE(before.empty());
            const int at = int(rng->bounded(int(before.size())));
            t.first();
            t.moveBy(at);
            ASSERT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), before[size_t(at)]) << step;
            int current = 0;
            switch (step % 3) {
            case 0:
                t.edit();
                t.setValue(QStringLiteral("Kwota"), step % 5 == 0 ? QVariant() : QVariant(double(rng->bounded(45))));
                t.post();
                current = t.value(QStringLiteral("NumerRec")).toInt();
                break;
            case 1:
                t.append();
                t.setValue(QStringLiteral("NrKlienta"), o.linked ? 2 : 1 + int(rng->bounded(3)));
                t.setValue(QStringLiteral("Kwota"), double(rng->bounded(45)));
                t.post();
                current = t.value(QStringLiteral("NumerRec")).toInt();
                break;
            default:
                t.remove();
                current = t.eof() && t.isEmpty() ? 0 : t.value(QStringLiteral("NumerRec")).toInt();
                break;
            }
            const std::vector<int> want = stored(o.sql, o.where);
            const auto place = std::find(want.begin(), want.end(), current);
            ASSERT_NE(place, want.end()) << step;
            EXPECT_EQ(t.recNo(), int(place - want.begin()) + 1) << step;
            EXPECT_EQ(t.recordCount(), int(want.size())) << step;
            ASSERT_EQ(walk(t), want) << step;
        }
    }
}

// A post fails on purpose inside one action after others succeeded (the rollback undoes them
// all), and alone (another computer changed the record): the grid and SQL agree on what is stored.
TEST_P(PostingTest, AFailedPostLeavesTheRecordsAsTheDatabaseHoldsThem)
{
    Table t(db(), QStringLiteral("ZLECENIE"));
    DataSource source(&t);
    DatasetModel grid(&source);
    grid.setColumns({{QStringLiteral("NumerRec"), {}}, {QStringLiteral("Kwota"), {}}});
    t.open();
    const std::vector<int> keys = stored(QStringLiteral("NumerRec"));
    auto shown = [&](int row) { return grid.data(grid.index(row, 1)).toString(); };
    for (int r = 0; r < 60; ++r)
        shown(r);  // two pages held
    const QString first = amount(keys[0]), second = amount(keys[1]);
    ASSERT_NE(first, QStringLiteral("777"));

    int posted = 0;
    t.beforePost = [&](Dataset&) {
        if (++posted == 3)
            throw std::runtime_error("zatrzymane");
    };
    {
        Transaction tx(db());
        EXPECT_THROW(
            {
                for (t.first(); !t.eof(); t.next()) {
                    t.edit();
                    t.setValue(QStringLiteral("Kwota"), 777.0);
                    t.post();
                }
            },
            std::runtime_error);
        t.cancel();
        tx.rollback();
    }
    t.beforePost = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(amount(keys[0]), first);
    EXPECT_EQ(amount(keys[1]), second);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NE(shown(r), QStringLiteral("777")) << r;
        t.first();
        t.moveBy(r);
        const QVariant v = t.value(QStringLiteral("Kwota"));
        EXPECT_EQ(v.isNull() ? QString() : v.toString(), amount(keys[size_t(r)])) << r;
        EXPECT_EQ(shown(r), t.fieldByName(QStringLiteral("Kwota")).displayText()) << r;
    }

    // Alone: another computer saved the record meanwhile; this one's value is never shown.
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(place_->connection());
    t.first();
    t.moveBy(5);
    const int key = keys[5];
    t.edit();
    other.execute(QStringLiteral("UPDATE ZLECENIE SET Kwota = 55 WHERE NumerRec = :k"), {{QStringLiteral("k"), key}});
    t.setValue(QStringLiteral("Kwota"), 999.0);
    EXPECT_THROW(t.post(), RecordChangedError);
    t.cancel();
    EXPECT_EQ(amount(key), QStringLiteral("55"));
    QCoreApplication::processEvents();
    EXPECT_NE(shown(5), QStringLiteral("999"));
    t.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(5), QStringLiteral("55,00"));
    EXPECT_EQ(t.value(QStringLiteral("Kwota")).toDouble(), 55.0);
}

// The pages kept after a post are this computer's view: another computer's insert and delete
// between two moves show when the grid is refreshed.
TEST_P(PostingTest, AnotherComputersInsertAndDeleteShowWhenTheGridIsRefreshed)
{
    Table t(db(), QStringLiteral("ZLECENIE"));
    DataSource source(&t);
    DatasetModel grid(&source);
    grid.setColumns({{QStringLiteral("NumerRec"), {}}});
    t.open();
    walk(t);
    t.first();
    t.moveBy(70);
    t.edit();
    t.setValue(QStringLiteral("Kwota"), 1.0);
    t.post();

    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(place_->connection());
    const std::vector<int> keys = stored(QStringLiteral("NumerRec"));
    other.execute(QStringLiteral("DELETE FROM ZLECENIE WHERE NumerRec = :k"), {{QStringLiteral("k"), keys[10]}});
    other.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, Kwota) VALUES (1, 5)"));
    t.next();
    t.refresh();
    const std::vector<int> want = stored(QStringLiteral("NumerRec"));
    EXPECT_EQ(want.size(), keys.size());
    EXPECT_EQ(t.recordCount(), int(want.size()));
    for (int r : {9, 10, int(want.size()) - 1})
        EXPECT_EQ(grid.data(grid.index(r, 0)).toString(), QString::number(want[size_t(r)])) << r;
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), int(want.size()));
    EXPECT_EQ(walk(t), want);
}

// Computed values written into every record at once: one statement a record and no read back, the
// grid showing what is stored; a record another computer changed or deleted since it was read
// writes nothing at all; an action that fails after the write shows the records as stored again.
TEST_P(PostingTest, WritingComputedRowsHoldsThemAsStoredAndWritesNothingOverAnotherComputersChange)
{
    Table t(db(), QStringLiteral("ZLECENIE"));
    DataSource source(&t);
    DatasetModel grid(&source);
    grid.setColumns({{QStringLiteral("NumerRec"), {}}, {QStringLiteral("Kwota"), {}}});
    t.open();
    walk(t);  // every page held
    t.first();
    t.moveBy(3);
    const std::vector<int> keys = stored(QStringLiteral("NumerRec"));
    auto shown = [&](int row) { return grid.data(grid.index(row, 1)).toString(); };
    auto computed = [](double base) {
        std::vector<QVariantList> v;
        for (int i = 0; i < 130; ++i)
            v.push_back({i == 7 ? QVariant() : QVariant(base + i)});
        return v;
    };
    const quint64 before = statements();
    {
        Transaction tx(db(), Transaction::Whole);
        EXPECT_EQ(t.writeRows({QStringLiteral("Kwota")}, computed(500)), -1);
        tx.commit();
    }
    // Each record its UPDATE, each of the three pages one read: none
    // is read back.
    EXPECT_LE(statements() - before, quint64(130 + 3 + 2));
    QCoreApplication::processEvents();
    for (int r : {0, 3, 7, 129}) {
        EXPECT_EQ(amount(keys[size_t(r)]), r == 7 ? QString() : QString::number(500 + r)) << r;
        EXPECT_EQ(shown(r), r == 7 ? QString() : QStringLiteral("%1,00").arg(500 + r)) << r;
    }
    EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), keys[3]);
    EXPECT_EQ(t.value(QStringLiteral("Kwota")).toDouble(), 503.0);

    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(place_->connection());
    struct Case {
        const char* what;
        QString sql;
        int row;
    };
    for (const Case& c : {Case{"changed", QStringLiteral("UPDATE ZLECENIE SET Kwota = 55 WHERE NumerRec = :k"), 70},
                          Case{"deleted", QStringLiteral("DELETE FROM ZLECENIE WHERE NumerRec = :k"), 20}}) {
        SCOPED_TRACE(c.what);
        other.execute(c.sql, {{QStringLiteral("k"), keys[size_t(c.row)]}});
        {
            Transaction tx(db(), Transaction::Whole);
            EXPECT_EQ(t.writeRows({QStringLiteral("Kwota")}, computed(900)), c.row);
            tx.rollback();
        }
        EXPECT_EQ(amount(keys[0]), QStringLiteral("500"));
        EXPECT_EQ(amount(keys[129]), QStringLiteral("629"));
        t.refresh();
    }
    EXPECT_EQ(amount(keys[70]), QStringLiteral("55"));

    // The action fails after the rows were written: its rollback undoes them, and the grid and
    // the current record show what is stored.
    {
        Transaction tx(db(), Transaction::Whole);
        EXPECT_EQ(t.writeRows({QStringLiteral("Kwota")}, computed(700)), -1);
        tx.rollback();
    }
    QCoreApplication::processEvents();
    for (int r : {0, 3, 128}) {
        EXPECT_EQ(amount(keys[size_t(r)]), QString::number(500 + r)) << r;
        EXPECT_EQ(shown(r), QStringLiteral("%1,00").arg(500 + r)) << r;
    }
    EXPECT_EQ(t.value(QStringLiteral("Kwota")).toDouble(), 503.0);
}

// A live query read inside the action that writes its records: on SQLite nobody else can have
// changed them, so each is one plain UPDATE; read before the action, another computer's change
// is still refused with nothing written.
TEST_P(PostingTest, AQueryReadInTheWritingActionWritesItsRecordsUncheckedOnlyWhileNothingElseCanHaveChangedThem)
{
    const std::vector<int> keys = stored(QStringLiteral("NumerRec"));
    auto computed = [](double base) {
        std::vector<QVariantList> v;
        for (int i = 0; i < 130; ++i)
            v.push_back({QVariant(base + i)});
        return v;
    };
    Query q(db());
    q.setSql(QStringLiteral("SELECT NumerRec, Kwota FROM ZLECENIE ORDER BY NumerRec"));
    q.setRequestLive(true);
    {
        Transaction tx(db(), Transaction::Whole);
        q.open();
        const quint64 before = statements();
        EXPECT_EQ(q.writeRows({QStringLiteral("Kwota")}, computed(300)), -1);
        if (GetParam() == Engine::SQLite) {
            EXPECT_LE(statements() - before, quint64(130 + 2));
        }
        tx.commit();
    }
    for (int r : {0, 64, 129})
        EXPECT_EQ(amount(keys[size_t(r)]), QString::number(300 + r)) << r;

    // Read outside the action, or with the table written by another dataset since: checked.
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(place_->connection());
    struct Case {
        const char* what;
        bool readInside;
    };
    for (const Case& c : {Case{"read before the action", false}, Case{"the table written since the read", true}}) {
        SCOPED_TRACE(c.what);
        q.close();
        if (!c.readInside) {
            q.open();
            other.execute(QStringLiteral("UPDATE ZLECENIE SET Kwota = 55 WHERE NumerRec = :k"),
                          {{QStringLiteral("k"), keys[40]}});
        }
        {
            Transaction tx(db(), Transaction::Whole);
            if (c.readInside) {
                q.open();
                // Another statement of this program writes a record the query holds.
                db().execute(QStringLiteral("UPDATE ZLECENIE SET Kwota = 44 WHERE NumerRec = :k"),
                             {{QStringLiteral("k"), keys[40]}});
            }
            int refused = -1;
            try {
                refused = q.writeRows({QStringLiteral("Kwota")}, computed(900));
            } catch (const RecordChangedError&) {
                refused = -2;
            } catch (const RecordDeletedError&) {
                refused = -2;
            }
            EXPECT_NE(refused, -1);
            tx.rollback();
        }
        EXPECT_EQ(amount(keys[40]), QStringLiteral("55"));  // the other computer's, kept
        EXPECT_EQ(amount(keys[129]), QStringLiteral("429"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PostingTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

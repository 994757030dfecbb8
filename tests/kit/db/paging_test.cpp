// Tables larger than a page: walks in every order agree with a plain ordered read, the count a
// window uses is exact though a grid opens on an estimate, and a move to a record keeps its
// neighbours.
#include "db_test.h"

#include "kit/db/dataset_model.h"

#include <QCoreApplication>
#include <algorithm>

using namespace kit::db;

namespace dbtest {
namespace {

class PagingTest : public DbTest {
protected:
    struct Client {
        int key;
        QString name;  // empty: null
    };

    // 173 clients (more than three pages), every seventh removed so that the keys have gaps, some
    // without a name, names in mixed case so that the case-insensitive order differs from the key's.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        db().begin();
        for (int i = 1; i <= 173; ++i) {
            const QVariant name = i % 11 == 0 ? QVariant() : QVariant(i % 2 ? QStringLiteral("k%1").arg(i * 37 % 101, 3, 10, QLatin1Char('0'))
                                                                             : QStringLiteral("K%1").arg(i * 37 % 101, 3, 10, QLatin1Char('0')));
            db().execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, NIP) VALUES (:n, :p)"),
                         {{QStringLiteral("n"), name}, {QStringLiteral("p"), QString::number(i)}});
        }
        db().execute(QStringLiteral("DELETE FROM KLIENT WHERE NumerRec % 7 = 0"));
        db().commit();
        for (const QVariantList& r : db().select(QStringLiteral("SELECT NumerRec, NazwaSkrocona FROM KLIENT ORDER BY NumerRec")).rows)
            byKey_.push_back({r.value(0).toInt(), r.value(1).toString()});
    }

    // The clients in the order of an index, computed here: nulls first ascending, the key last.
    std::vector<int> expected(const QString& index) const
    {
        std::vector<Client> c = byKey_;
        if (!index.isEmpty()) {
            const bool down = index == QStringLiteral("NazwaMalejaco");
            std::stable_sort(c.begin(), c.end(), [&](const Client& a, const Client& b) {
                const QString x = a.name.toLower(), y = b.name.toLower();
                if (x == y)
                    return false;
                if (a.name.isEmpty() || b.name.isEmpty())
                    return down ? b.name.isEmpty() : a.name.isEmpty();
                return down ? x > y : x < y;
            });
        }
        std::vector<int> keys;
        for (const Client& k : c)
            keys.push_back(k.key);
        return keys;
    }

    static std::vector<int> walk(Table& t, bool forward)
    {
        std::vector<int> keys;
        if (forward)
            for (t.first(); !t.eof(); t.next())
                keys.push_back(t.value(QStringLiteral("NumerRec")).toInt());
        else
            for (t.last(); !t.bof(); t.prior())
                keys.push_back(t.value(QStringLiteral("NumerRec")).toInt());
        return keys;
    }

    std::vector<Client> byKey_;
};

// The client grid: its key column over the clients in the key's order.
struct Grid {
    explicit Grid(Database& db) : table(db, QStringLiteral("KLIENT")), source(&table), model(&source)
    {
        model.setColumns({{QStringLiteral("NumerRec"), {}}});
        table.open();
    }
    Table table;
    DataSource source;
    DatasetModel model;
};

TEST_P(PagingTest, WalksInEveryOrderAgreeWithAPlainOrderedRead)
{
    // The key's own order against a plain SELECT of the engine.
    std::vector<int> plain;
    for (const QVariantList& r : db().select(QStringLiteral("SELECT NumerRec FROM KLIENT ORDER BY NumerRec")).rows)
        plain.push_back(r.value(0).toInt());
    ASSERT_EQ(plain, expected({}));

    for (const QString& index : {QString(), QStringLiteral("Nazwa"), QStringLiteral("NazwaMalejaco")}) {
        SCOPED_TRACE(index.toStdString());
        const std::vector<int> want = expected(index);
        Table t(db(), QStringLiteral("KLIENT"));
        t.setIndexName(index);
        t.open();
        // Backwards from the end first, before anything counted them.
        std::vector<int> back = walk(t, false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, want);
        EXPECT_EQ(walk(t, true), want);
        // first -> last -> prior -> first, with the record numbers a window shows.
        t.first();
        t.last();
        EXPECT_EQ(t.recNo(), int(want.size()));
        t.prior();
        EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want[want.size() - 2]);
        EXPECT_EQ(t.recNo(), int(want.size()) - 1);
        t.first();
        EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want.front());
        EXPECT_EQ(t.recNo(), 1);
        EXPECT_EQ(t.recordCount(), int(want.size()));
    }
}

// A filter's count, read with its first page: none, one, a page but one, a page exactly, a page
// and one, every record; and the records walked and the last one's number agree with it.
TEST_P(PagingTest, AFilteredCountIsExactWhateverPartOfAPageItFills)
{
    for (int n : {0, 1, 49, 50, 51, int(byKey_.size())}) {
        SCOPED_TRACE(n);
        const int upTo = n == 0 ? 0 : byKey_[size_t(n - 1)].key;  // the keys are in order
        Table t(db(), QStringLiteral("KLIENT"));
        t.setFilter(Filter::compare(QStringLiteral("NumerRec"), Filter::Op::Le, upTo));
        t.setFiltered(true);
        t.open();
        EXPECT_EQ(t.recordCount(), n);
        EXPECT_EQ(int(walk(t, true).size()), n);
        t.last();
        EXPECT_EQ(t.recNo(), n);
        // Read again after the filter changed (the path of a window's filter button).
        t.setFilter(Filter::compare(QStringLiteral("NumerRec"), Filter::Op::Gt, upTo));
        EXPECT_EQ(t.recordCount(), int(byKey_.size()) - n);
        t.setFilter(Filter::compare(QStringLiteral("NumerRec"), Filter::Op::Le, upTo));
        EXPECT_EQ(t.recordCount(), n);
    }
}

TEST_P(PagingTest, AGridOpensOnAnEstimateAndShowsTheExactCountOnceItIsKnown)
{
    const std::vector<int> want = expected({});
    const int n = int(want.size());
    Grid g(db());
    Table& t = g.table;
    DatasetModel& model = g.model;
    // The key range bounds the count from above; the gaps make it more.
    EXPECT_GE(model.rowCount(), n);
    t.last();
    EXPECT_EQ(model.data(model.index(model.currentRow(), 0)).toString(), QString::number(want.back()));
    for (int i = 0; i < 60; ++i)
        t.prior();
    EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want[size_t(n - 61)]);
    // A window asking for "n of N" gets the exact figures, and the grid follows.
    EXPECT_EQ(t.recNo(), n - 60);
    EXPECT_EQ(t.recordCount(), n);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), n);
    EXPECT_EQ(model.currentRow(), n - 61);
    for (int r : {0, 49, 50, n / 2, n - 1})
        EXPECT_EQ(model.data(model.index(r, 0)).toString(), QString::number(want[size_t(r)])) << r;
}

TEST_P(PagingTest, TheLastRecordsNumberIsExactThoughItWasReachedFromTheEnd)
{
    const std::vector<int> want = expected({});
    const int n = int(want.size());
    Grid g(db());
    g.table.last();
    EXPECT_EQ(g.table.value(QStringLiteral("NumerRec")).toInt(), want.back());
    EXPECT_EQ(g.table.recNo(), n);
    g.table.prior();
    EXPECT_EQ(g.table.value(QStringLiteral("NumerRec")).toInt(), want[size_t(n - 2)]);
    EXPECT_EQ(g.table.recNo(), n - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.model.rowCount(), n);
    EXPECT_EQ(g.model.currentRow(), n - 2);
}

TEST_P(PagingTest, ScrollingAGridToTheEndLearnsTheCount)
{
    const std::vector<int> want = expected({});
    const int n = int(want.size());
    Grid g(db());
    DatasetModel& model = g.model;
    const int estimate = model.rowCount();
    ASSERT_GT(estimate, n);
    for (int r = 0; r < estimate; ++r)
        model.data(model.index(r, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), n);
    EXPECT_EQ(model.data(model.index(n - 1, 0)).toString(), QString::number(want.back()));
    EXPECT_EQ(model.currentRow(), 0);
}

TEST_P(PagingTest, AMoveToARecordKeepsItsNeighboursAndItsNumber)
{
    const std::vector<int> want = expected(QStringLiteral("Nazwa"));
    Table t(db(), QStringLiteral("KLIENT"));
    t.setIndexName(QStringLiteral("Nazwa"));
    t.open();
    const size_t middle = want.size() / 2 + 3;
    ASSERT_TRUE(t.locate(QStringLiteral("NumerRec"), want[middle]));
    EXPECT_EQ(t.recNo(), int(middle) + 1);
    t.next();
    EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want[middle + 1]);
    t.moveBy(-2);
    EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want[middle - 1]);
    t.setRecNo(int(want.size()) + 100);
    EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), want.back());
    EXPECT_TRUE(t.eof() || t.recNo() == int(want.size()));
}

TEST_P(PagingTest, AQueryOrderedToItsKeyIsReadAsItScrollsAndStillReachesItsEnd)
{
    const QString text = QStringLiteral("SELECT NumerRec, NazwaSkrocona FROM KLIENT WHERE NumerRec > :Od ORDER BY NazwaSkrocona, NumerRec");
    std::vector<int> want;
    for (const QVariantList& r : db().select(QString(text).replace(QStringLiteral(":Od"), QStringLiteral("0"))).rows)
        want.push_back(r.value(0).toInt());
    const int n = int(want.size());
    ASSERT_GT(n, 2 * Query::firstPartSize);

    Query q(db(), text);
    q.setParam(QStringLiteral("Od"), 0);
    DataSource source(&q);
    DatasetModel model(&source);
    model.setColumns({{QStringLiteral("NumerRec"), {}}});
    q.open();
    EXPECT_EQ(model.rowCount(), Query::firstPartSize);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_GT(model.rowCount(), Query::firstPartSize);
    // Walking on past what was read reads on, and the grid grows with it.
    std::vector<int> walked;
    for (q.first(); !q.eof(); q.next())
        walked.push_back(q.value(QStringLiteral("NumerRec")).toInt());
    EXPECT_EQ(walked, want);
    EXPECT_EQ(model.rowCount(), n);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(n - 1, 0)).toString(), QString::number(want.back()));

    // last() and the count read to the end at once.
    q.close();
    q.open();
    q.last();
    EXPECT_EQ(q.value(QStringLiteral("NumerRec")).toInt(), want.back());
    EXPECT_EQ(q.recordCount(), n);
    EXPECT_EQ(q.recNo(), n);
    ASSERT_TRUE(q.locate(QStringLiteral("NumerRec"), want[size_t(n / 2)]));
    EXPECT_EQ(q.recNo(), n / 2 + 1);

    // An order that is not total is read whole: its parts could overlap.
    Query byName(db(), QStringLiteral("SELECT NumerRec FROM KLIENT ORDER BY NazwaSkrocona"));
    DataSource byNameSource(&byName);
    DatasetModel byNameModel(&byNameSource);
    byName.open();
    EXPECT_EQ(byNameModel.rowCount(), n);
}

INSTANTIATE_TEST_SUITE_P(Engines, PagingTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

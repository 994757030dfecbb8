// Text in the order of the Polish alphabet on both engines: tables and queries agree, paging
// over a name index stays on that index across pages, and an older database gets its indexes
// made again in that order without losing a row.
#include "db_test.h"

#include <QRegularExpression>

using namespace kit::db;

namespace dbtest {
namespace {

// Inserted in this order, so that names equal but for case show which comes first by key.
const QStringList scrambled = {"Spawacz", "Tokarz",  "archiwista", "Łącznik", "Ślusarz", "Żuraw", "Lakiernik", "lakiernik",
                               "Zakład",  "źródło", "a-b",        "a b",     "ab",      "Ala",   "ala",       "1a"};

class CollationTest : public DbTest {
protected:
    void addNames(const QStringList& names)
    {
        db().begin();
        for (const QString& n : names)
            db().execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES (:n)"), {{QStringLiteral("n"), n}});
        db().commit();
    }

    // The plan the engine makes for `sql`, as one text; PostgreSQL is kept from a plain scan and
    // sort, which it prefers on a small table, so that the text shows whether an index can serve.
    QString plan(const QString& sql, const Params& params = {})
    {
        QStringList lines;
        if (postgres()) {
            // PostgreSQL prepares no EXPLAIN: a function of the session runs it, the values inlined.
            QString text = sql;
            for (const auto& [name, value] : params)
                text.replace(QLatin1Char(':') + name,
                             QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
            db().execute(QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.vk_plan(q text) RETURNS SETOF text LANGUAGE plpgsql "
                                        "AS $f$ DECLARE r text; BEGIN FOR r IN EXECUTE 'EXPLAIN ' || q LOOP RETURN NEXT r; "
                                        "END LOOP; END $f$"));
            db().execute(QStringLiteral("SET enable_seqscan = off"));
            db().execute(QStringLiteral("SET enable_sort = off"));
            for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM pg_temp.vk_plan(:q)"), {{QStringLiteral("q"), text}}).rows)
                lines << r.value(0).toString();
            db().execute(QStringLiteral("RESET enable_seqscan"));
            db().execute(QStringLiteral("RESET enable_sort"));
        } else {
            for (const QVariantList& r : db().select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params).rows)
                lines << r.value(3).toString();
        }
        return lines.join(QLatin1Char('\n'));
    }

    // Whether the engine reads `sql` in order from the index `index` of KLIENT, without sorting.
    ::testing::AssertionResult onIndex(const QString& index, const QString& sql, const Params& params = {})
    {
        const QString p = plan(sql, params);
        // PostgreSQL's index holds no key after the name: only ties are sorted, incrementally.
        const bool sorted = postgres() ? p.contains(QRegularExpression(QStringLiteral("(^|->\\s+)Sort\\s+\\("),
                                                                       QRegularExpression::MultilineOption))
                                       : p.contains(QLatin1String("TEMP B-TREE"));
        if (!p.contains(QStringLiteral("KLIENT_") + index, Qt::CaseInsensitive) || sorted)
            return ::testing::AssertionFailure() << p.toStdString();
        return ::testing::AssertionSuccess();
    }

    QString byName(bool caseInsensitive) const
    {
        return QStringLiteral("SELECT NazwaSkrocona FROM KLIENT ORDER BY %1, NumerRec").arg(orderedBy(caseInsensitive));
    }
    // The name ascending as the layer orders it, nulls first as in its indexes.
    QString orderedBy(bool caseInsensitive) const
    {
        return db_->sortKeySql(QStringLiteral("NazwaSkrocona"), caseInsensitive) +
               (postgres() ? QStringLiteral(" ASC NULLS FIRST") : QStringLiteral(" ASC"));
    }
};

TEST_P(CollationTest, TablesAndQueriesOrderNamesByThePolishAlphabet)
{
    addNames(scrambled);
    // Case breaks ties only; spaces and punctuation before letters, digits before letters.
    const QStringList exact = {"1a",        "a b",       "a-b",     "ab",      "ala",     "Ala",    "archiwista", "lakiernik",
                               "Lakiernik", "Łącznik", "Spawacz", "Ślusarz", "Tokarz", "Zakład", "źródło",    "Żuraw"};
    // A case-insensitive index: names equal but for case come in the order of their keys.
    const QStringList folded = {"1a",        "a b",       "a-b",     "ab",      "Ala",     "ala",    "archiwista", "Lakiernik",
                                "lakiernik", "Łącznik", "Spawacz", "Ślusarz", "Tokarz", "Zakład", "źródło",    "Żuraw"};
    struct Case {
        const char* what;
        QString index;
        QStringList want;
    } cases[] = {
        {"case-sensitive index", QStringLiteral("NazwaDokladnie"), exact},
        {"case-insensitive index", QStringLiteral("Nazwa"), folded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t(db(), QStringLiteral("KLIENT"));
        t.setIndexName(c.index);
        t.open();
        EXPECT_EQ(column(t, QStringLiteral("NazwaSkrocona")), c.want);
        QStringList back;
        for (t.last(); !t.bof(); t.prior())
            back.prepend(t.value(QStringLiteral("NazwaSkrocona")).toString());
        EXPECT_EQ(back, c.want);
    }
    for (bool caseInsensitive : {false, true}) {
        QStringList read;
        for (const QVariantList& r : db().select(byName(caseInsensitive)).rows)
            read << r.value(0).toString();
        EXPECT_EQ(read, caseInsensitive ? folded : exact);
    }
}

// More than two pages of names that differ in Polish letters only at their start, in both
// cases: every move crosses page boundaries that the engine finds by the key range of a page.
TEST_P(CollationTest, PagingByANameStaysOnItsIndexAcrossPages)
{
    const QStringList stems = {"Łąka", "Lasek", "łuk", "Śliwa", "Sowa", "żak", "Zorza", "źrebię", "Ćma", "cis"};
    QStringList names;
    for (int i = 0; i < 140; ++i)
        names << QStringLiteral("%1 %2").arg(stems[i % stems.size()]).arg(i * 37 % 140);
    addNames(names);
    QStringList want;
    for (const QVariantList& r : db().select(byName(false)).rows)
        want << r.value(0).toString();
    ASSERT_EQ(want.size(), 140);
    // Each stem's names together, the stems in the alphabet's order.
    QStringList stemsRead;
    for (const QString& n : want)
        if (const QString stem = n.section(QLatin1Char(' '), 0, 0); stemsRead.isEmpty() || stemsRead.last() != stem)
            stemsRead << stem;
    EXPECT_EQ(stemsRead, (QStringList{"cis", "Ćma", "Lasek", "Łąka", "łuk", "Sowa", "Śliwa", "Zorza", "źrebię", "żak"}));

    Table t(db(), QStringLiteral("KLIENT"));
    t.setIndexName(QStringLiteral("NazwaDokladnie"));
    t.open();
    t.last();
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), want.last());
    EXPECT_EQ(t.recNo(), 140);
    QStringList back;
    for (; !t.bof(); t.prior())
        back.prepend(t.value(QStringLiteral("NazwaSkrocona")).toString());
    EXPECT_EQ(back, want);
    EXPECT_EQ(column(t, QStringLiteral("NazwaSkrocona")), want);
    // A record of the third page found and walked from, across the boundaries of its page.
    for (int at : {120, 99, 50, 49}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(t.locate(QStringLiteral("NazwaSkrocona"), want[at]));
        EXPECT_EQ(t.recNo(), at + 1);
        t.next();
        EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), want[at + 1]);
        t.moveBy(-2);
        EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), want[at - 1]);
    }

    // The order and a page's key range as the layer asks for them are read from the index.
    const QString key = db().sortKeySql(QStringLiteral("NazwaSkrocona"), false);
    const QString param = db().sortKeySql(QStringLiteral(":n"), false);
    EXPECT_TRUE(onIndex(QStringLiteral("NazwaDokladnie"),
                        QStringLiteral("SELECT NumerRec FROM KLIENT ORDER BY %1, NumerRec ASC LIMIT 50").arg(orderedBy(false))));
    EXPECT_TRUE(onIndex(QStringLiteral("NazwaDokladnie"),
                        QStringLiteral("SELECT NumerRec FROM KLIENT WHERE %1 >= %2 AND (%1 > %2 OR NumerRec > 3) "
                                       "ORDER BY %3, NumerRec ASC LIMIT 50")
                            .arg(key, param, orderedBy(false)),
                        {{QStringLiteral("n"), want[60]}}));
    EXPECT_TRUE(onIndex(QStringLiteral("Nazwa"),
                        QStringLiteral("SELECT NumerRec FROM KLIENT ORDER BY %1, NumerRec ASC LIMIT 50").arg(orderedBy(true))));
}

// An index of an older program (here by code points) is made again when a newer schema opens
// the database: the rows stay, the order is the alphabet's, the engine reads it from the index,
// and the integrity check (on SQLite with the collation the connection registers) passes.
TEST_P(CollationTest, AnOlderDatabaseGetsItsNameIndexesOrderedByTheAlphabet)
{
    addNames(scrambled);
    const QString index = db().quoteName(QStringLiteral("KLIENT_NazwaDokladnie"));
    db().execute(QStringLiteral("DROP INDEX ") + index);
    db().execute(QStringLiteral("CREATE INDEX %1 ON KLIENT (NazwaSkrocona%2)")
                     .arg(index, postgres() ? QStringLiteral(" COLLATE \"C\"") : QString()));
    db_.reset();

    db_ = std::make_unique<Database>(testSchema(2));
    db_->open(place_->connection());
    EXPECT_EQ(db().storedSchemaVersion(), 2);
    EXPECT_EQ(count(QStringLiteral("KLIENT")), scrambled.size());
    EXPECT_TRUE(onIndex(QStringLiteral("NazwaDokladnie"),
                        QStringLiteral("SELECT NumerRec FROM KLIENT ORDER BY %1, NumerRec ASC LIMIT 50").arg(orderedBy(false))));
    Table t(db(), QStringLiteral("KLIENT"));
    t.setIndexName(QStringLiteral("NazwaDokladnie"));
    t.open();
    const QStringList names = column(t, QStringLiteral("NazwaSkrocona"));
    EXPECT_EQ(names.mid(6), (QStringList{"archiwista", "lakiernik", "Lakiernik", "Łącznik", "Spawacz", "Ślusarz", "Tokarz",
                                         "Zakład", "źródło", "Żuraw"}));
    EXPECT_EQ(db().integrityCheck(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CollationTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

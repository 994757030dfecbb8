// The connection: opening never creates, schema versions, journal mode, transactions,
// lock conflicts, exclusive opening, bound parameters and Polish folding.
#include "db_test.h"

#include <QDir>
#include <QFile>

using namespace kit::db;

namespace dbtest {
namespace {

// Runs each case once per engine against the database the fixture holds in db_, at the location
// place_ describes. A case that plays a second program opens a further Database under its own
// connection name, while one that needs another schema or other settings resets db_ first, because
// two open connections cannot share a name. Results are mostly read back with plain SQL through
// scalar or count, so they do not depend on the object that wrote them. Where the engines differ,
// a case branches on GetParam() or postgres(), or skips itself.
class DatabaseTest : public DbTest {};

TEST_P(DatabaseTest, OpeningAPlaceWithoutDatabaseFailsAndCreatesNothing)
{
    // Only the place is set up here: create() is not called, so there is nothing for the opening
    // to find.
    testsupport::TestDatabase empty(GetParam());
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    if (GetParam() == Engine::SQLite) {
        try {
            other.open(empty.connection());
            FAIL() << "opened a missing database";
        } catch (const DatabaseError& e) {
            EXPECT_NE(e.message().indexOf(QLatin1String("unable to open database file")), -1) << e.what();
        }
        // SQLite by default makes an empty file when it opens a missing one, so the exception
        // alone would not prove that nothing was left in the folder.
        EXPECT_TRUE(QDir(empty.folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    } else {
        // A schema without our tables: refused, and still without tables.
        EXPECT_THROW(other.open(empty.connection()), DatabaseError);
        EXPECT_FALSE(other.isOpen());
    }
}

TEST_P(DatabaseTest, CreateRefusesAnExistingDatabaseAndANameInUseIsNotTakenOver)
{
    EXPECT_THROW(place_->create(testSchema()), SchemaError);
    EXPECT_EQ(db().storedSchemaVersion(), 1);
    Database second(testSchema());  // the same connection name "Veskarin"
    // The name is checked on opening, not on construction. The query below runs on the first
    // connection and would fail if the second had taken its name.
    EXPECT_THROW(second.open(place_->connection()), DatasetStateError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENT")).toInt(), 0);  // still connected
}

TEST_P(DatabaseTest, NewerProgramAddsWhatTheDatabaseLacksWithoutLosingRows)
{
    const int id = addClient(QStringLiteral("Zakład Łódź"), QStringLiteral("123"));
    // Frees the default connection name, which `newer` and later `older` use in turn.
    db_.reset();

    Schema v2 = testSchema(2);
    v2.tables[0].fields << text("Telefon", 20);
    // The index covers the column added just above, so the upgrade has to add the column before it
    // builds the index.
    v2.tables[0].indexes << IndexDef{QStringLiteral("Telefon"), {QStringLiteral("Telefon")}, false, false, false};
    TableDef extra{QStringLiteral("NOWA"), {autoInc("NumerRec"), text("Opis", 10)}, {}};
    v2.tables << extra;
    {
        Database newer(v2);
        newer.open(place_->connection());
        EXPECT_EQ(newer.storedSchemaVersion(), 2);
        Table t(newer, QStringLiteral("KLIENT"));
        t.open();
        ASSERT_EQ(t.recordCount(), 1);
        EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), id);
        EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Zakład Łódź"));
        // A row from before the upgrade has null in the added column, not an empty text or a
        // default.
        EXPECT_TRUE(t.value(QStringLiteral("Telefon")).isNull());
        Table newKey(newer, QStringLiteral("NOWA"));
        newKey.open();
        EXPECT_TRUE(newKey.isEmpty());
    }
    // The older program refuses the newer database.
    Database older(testSchema(1));
    try {
        older.open(place_->connection());
        FAIL() << "an older program opened a newer database";
    } catch (const SchemaError& e) {
        EXPECT_NE(e.message().indexOf(QLatin1String("nowszej wersji programu")), -1) << e.what();
    }
    EXPECT_FALSE(older.isOpen());
}

TEST_P(DatabaseTest, SqliteKeepsARollbackJournal)
{
    if (postgres())
        GTEST_SKIP() << "SQLite only";
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // A file left in WAL mode by another tool is put back.
    db().scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
    // WAL mode is recorded in the database file and survives closing, so the next opening has to
    // switch it back itself.
    db_.reset();
    Database again(testSchema());
    again.open(place_->connection());
    EXPECT_EQ(again.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(again.integrityCheck(), QStringLiteral("ok"));
}

TEST_P(DatabaseTest, NestedTransactionsAreSavepoints)
{
    {
        Transaction outer(db());
        addClient(QStringLiteral("A"));
        try {
            // The exception destroys `inner` before the handler runs, which rolls back to its
            // savepoint: B is gone, A is still pending in `outer`, and the count is 1.
            Transaction inner(db());
            addClient(QStringLiteral("B"));
            throw std::runtime_error("inner action failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
        outer.commit();
    }
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
    {
        Transaction failed(db());
        addClient(QStringLiteral("C"));
    }  // not committed: rolled back
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A whole action (an "Oblicz", an import) sets no savepoints: a part that wrote and failed
// leaves only the rollback of all, and a commit then stores nothing of it; a part that failed
// before writing (a record found gone) leaves the action to go on.
TEST_P(DatabaseTest, AWholeActionFailsAsAWhole)
{
    {
        Transaction whole(db(), Transaction::Whole);
        addClient(QStringLiteral("A"));
        try {
            Transaction part(db());
            addClient(QStringLiteral("B"));
            throw std::runtime_error("part failed");
        } catch (const std::runtime_error&) {
        }
        // B was written in a part that failed, and without a savepoint it cannot be undone alone.
        // The commit therefore throws, and the depth of 0 shows that the transaction has already
        // ended by then, with A undone too.
        EXPECT_THROW(whole.commit(), DatabaseError);
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 0);
    {
        Transaction whole(db(), Transaction::Whole);
        addClient(QStringLiteral("C"));
        {
            Transaction part(db());
            EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
        }  // not committed, nothing written in it
        {
            Transaction part(db());
            addClient(QStringLiteral("D"));
            part.commit();
        }
        whole.commit();
    }
    // C and D: the part that only read did not spoil the action around it.
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 2);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(DatabaseTest, AValueNeverBecomesSqlText)
{
    // Holds both kinds of quote, a statement end and a comment start in 18 characters, so the
    // field of 20 does not cut it. It then goes through locate, a filter, a query parameter and a
    // scalar parameter, and each must find the row.
    const QString hostile = QStringLiteral("x'\"); DROP TABLE--");  // fits the field
    addClient(hostile);
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    EXPECT_TRUE(t.locate(QStringLiteral("NazwaSkrocona"), hostile));
    t.setFilter(Filter::equals(QStringLiteral("NazwaSkrocona"), hostile));
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 1);
    Query q(db(), QStringLiteral("SELECT NumerRec FROM KLIENT WHERE NazwaSkrocona = :n"));
    q.setParam(QStringLiteral("n"), hostile);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENT WHERE NazwaSkrocona = :n"), {{QStringLiteral("n"), hostile}}).toInt(), 1);
}

TEST_P(DatabaseTest, FoldSqlMatchesPolishLettersOfEitherCase)
{
    addClient(QStringLiteral("ŁÓDŹ ŻYWIEC"));
    addClient(QStringLiteral("Kraków"));
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM KLIENT WHERE %1 LIKE %2")
                            .arg(db().foldSql(QStringLiteral("NazwaSkrocona")), db().foldSql(QStringLiteral(":p")));
    EXPECT_EQ(db().scalar(sql, {{QStringLiteral("p"), QStringLiteral("%łódź ż%")}}).toInt(), 1);
    EXPECT_EQ(db().scalar(sql, {{QStringLiteral("p"), QStringLiteral("KRAKÓW")}}).toInt(), 1);
    // Folding joins the two cases of a letter but keeps its diacritics, so plain "lodz" does not
    // match "ŁÓDŹ".
    EXPECT_EQ(db().scalar(sql, {{QStringLiteral("p"), QStringLiteral("lodz%")}}).toInt(), 0);
}

TEST_P(DatabaseTest, AWriteBlockedByAnotherConnectionIsALockConflict)
{
    const int id = addClient(QStringLiteral("Wspólny"));
    Connection quick = place_->connection();
    // Bounds the wait in the blocked post below to about 300 ms.
    quick.busyTimeoutMs = 300;
    db_.reset();
    Database mine(testSchema());
    mine.open(quick);
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    other.open(quick);

    // The transaction stays open after the update and so holds its lock until the rollback: on the
    // row in PostgreSQL, on writing to the whole file in SQLite. `mine` can still read meanwhile.
    other.begin();
    other.execute(QStringLiteral("UPDATE KLIENT SET NIP = :nip WHERE NumerRec = :id"),
                  {{QStringLiteral("nip"), QStringLiteral("1")}, {QStringLiteral("id"), id}});
    Table t(mine, QStringLiteral("KLIENT"));
    t.open();
    t.edit();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Zmieniony"));
    EXPECT_THROW(t.post(), LockConflictError);
    EXPECT_EQ(t.state(), DatasetState::Edit);  // the record stays in editing
    other.rollback();
    // The same pending change is posted again without a new edit(), which works because the
    // refused post kept it.
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(mine.scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT")).toString(), QStringLiteral("Zmieniony"));
}

TEST_P(DatabaseTest, AnExclusiveOpeningKeepsOthersOut)
{
    db_.reset();
    Connection exclusive = place_->connection();
    exclusive.mode = OpenMode::Exclusive;
    exclusive.busyTimeoutMs = 200;
    Database maintenance(testSchema());
    maintenance.open(exclusive);
    Connection shared = place_->connection();
    shared.busyTimeoutMs = 200;
    Database other(testSchema(), QStringLiteral("VeskarinOther"));
    EXPECT_THROW(other.open(shared), LockConflictError);
    // Closing releases the place, and the same `other` object can be opened after its refused
    // attempt.
    maintenance.close();
    other.open(shared);
    EXPECT_TRUE(other.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

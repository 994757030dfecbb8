// Two computers on one database, as two connections: conditional saves and reading back, links
// the database enforces, cascades that see the other computer's children, a record deleted under
// an editor, and locks reported in Polish.
#include "sharing_test.h"

#include "kit/db/held_records.h"

using namespace kit::db;

namespace dbtest {
namespace {

// Plays two computers as two connections, db1_ and db2_, to one database, and runs each scenario
// once per engine. A typical scenario puts both sides on one record, lets the second write first,
// then has the first save and checks the exception, the dataset state left behind and the stored
// row. The second side is either a Computer with its own linked tables or plain SQL on db2_. The
// scenarios share the fixture's clients alfa_, beta_ and gamma_, and rely on Alfa and Beta having
// orders while Gamma has none. Order matters throughout: a record must be read, or put into Edit,
// before the other side changes it, or there is no stale copy to test.
class SharingTest : public SharingFixture {};

// Both sides start from the same stored NIP, so whichever posts second holds an outdated original.
// The test then walks the two ways out of the refusal: dropping the edit with reloadRecord(), and
// carrying on with continueEditing().
TEST_P(SharingTest, ALostUpdateIsRefusedAndTheUserChoosesToReloadOrToKeepEditing)
{
    Computer one(*db1_), two(*db2_);
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), alfa_));

    one.clientTable.edit();
    one.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("111"));
    // edit() reads the record afresh, so both sides must be in Edit before either posts; an edit
    // begun after the other's post would already know 222 and meet no conflict.
    two.clientTable.edit();
    two.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("222"));
    two.clientTable.post();

    try {
        one.clientTable.post();
        FAIL() << "a save over another computer's change went through";
    } catch (const RecordChangedError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rekord został zmieniony przez innego użytkownika."));
    }
    // The refused save must have written nothing, so the other computer's 222 is still stored.
    EXPECT_EQ(stored(QStringLiteral("NIP"), alfa_), QStringLiteral("222"));
    EXPECT_EQ(one.clientTable.state(), DatasetState::Edit);  // the edit stays
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NIP")).toString(), QStringLiteral("111"));

    // Reload: the record as the other computer saved it.
    one.clientTable.reloadRecord();
    EXPECT_EQ(one.clientTable.state(), DatasetState::Browse);
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NIP")).toString(), QStringLiteral("222"));
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NumerRec")).toInt(), alfa_);

    // Keep editing: the other fields show what is stored, and the next save is the user's choice.
    one.clientTable.edit();
    one.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("333"));
    two.clientTable.edit();
    two.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("444"));
    two.clientTable.setValue(QStringLiteral("Uwagi"), QStringLiteral("od drugiego"));
    two.clientTable.post();
    // NIP is what collides: the copy under this edit still has 222 as the original while 444 is
    // stored. Uwagi, changed by the other side alone, would not have blocked the save.
    EXPECT_THROW(one.clientTable.post(), RecordChangedError);
    // Takes the stored record as the new starting point and keeps the user's own changes on top:
    // NIP stays 333 over the stored 444, while the untouched Uwagi turns into "od drugiego".
    // Without this call the next post would be refused again.
    one.clientTable.continueEditing();
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NIP")).toString(), QStringLiteral("333"));
    EXPECT_EQ(one.clientTable.value(QStringLiteral("Uwagi")).toString(), QStringLiteral("od drugiego"));
    one.clientTable.post();
    EXPECT_EQ(stored(QStringLiteral("NIP"), alfa_), QStringLiteral("333"));
    // Saving NIP must not write back the older Uwagi this side had read first.
    EXPECT_EQ(stored(QStringLiteral("Uwagi"), alfa_), QStringLiteral("od drugiego"));
}

// A conflict is judged by the fields changed, not by the whole record: one side changes NIP, the
// other Rabat, so the second post succeeds although the row has changed since it was read.
TEST_P(SharingTest, DifferentFieldsChangedByTheTwoKeepBothAndBothScreensShowBoth)
{
    Computer one(*db1_), two(*db2_);
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    one.clientTable.edit();
    two.clientTable.edit();
    one.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("5270103391"));
    two.clientTable.setValue(QStringLiteral("Rabat"), 12.5);
    two.clientTable.post();
    one.clientTable.post();  // read back: the other computer's discount too
    EXPECT_EQ(one.clientTable.value(QStringLiteral("Rabat")).toDouble(), 12.5);
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NIP")).toString(), QStringLiteral("5270103391"));

    two.clientTable.edit();
    two.clientTable.setValue(QStringLiteral("Uwagi"), QStringLiteral("zmiana"));
    two.clientTable.post();
    // This side last read the record before NIP was saved by the other, so the new number can
    // appear here only if the edit or the post reads the row again.
    EXPECT_EQ(two.clientTable.value(QStringLiteral("NIP")).toString(), QStringLiteral("5270103391"));
    EXPECT_EQ(two.clientTable.value(QStringLiteral("Rabat")).toDouble(), 12.5);
    EXPECT_EQ(stored(QStringLiteral("Rabat"), alfa_), QStringLiteral("12.5"));

    // A floating value read and written back unchanged is no conflict on either engine.
    one.clientTable.edit();
    // One third has no finite decimal or binary form. If the original were compared through
    // rounded text, the next save of this field would look like a conflict though nobody else had
    // touched it.
    one.clientTable.setValue(QStringLiteral("Rabat"), 1.0 / 3.0);
    one.clientTable.post();
    two.clientTable.edit();
    // Compared exactly, with no tolerance. The value last shown here was 12.5, so this also proves
    // that edit() fetched the current record.
    EXPECT_EQ(two.clientTable.value(QStringLiteral("Rabat")).toDouble(), 1.0 / 3.0);
    two.clientTable.setValue(QStringLiteral("Rabat"), 2.0 / 3.0);
    two.clientTable.post();
    EXPECT_EQ(db1_->scalar(QStringLiteral("SELECT Rabat FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), alfa_}})
                  .toDouble(),
              2.0 / 3.0);
}

// The parent is deleted while the second computer still shows it, so no check on its own screen
// can catch this; the database's link has to refuse the insert.
TEST_P(SharingTest, AnOrderAddedUnderAClientDeletedMeanwhileIsRefusedNamingTheClient)
{
    Computer one(*db1_), two(*db2_);
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    // Takes Alfa's orders along, which is why just one order is counted further down.
    one.clientTable.remove();

    // NrKlienta is not set by hand: the new order gets it from the client the second computer
    // still stands on, whose key no longer exists.
    two.orderTable.append();
    two.orderTable.setValue(QStringLiteral("Numer"), QStringLiteral("A/9"));
    try {
        two.orderTable.post();
        FAIL() << "an order was saved under a deleted client";
    } catch (const ForeignKeyError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nie można zapisać rekordu: jego rekord nadrzędny (klient) został "
                                              "usunięty przez innego użytkownika."));
        EXPECT_EQ(e.parentTable(), QStringLiteral("KLIENT"));
        EXPECT_EQ(e.field(), QStringLiteral("NrKlienta"));
    }
    // The refused order stays open for the user, so it has to be cancelled before moving to
    // another client.
    EXPECT_EQ(two.orderTable.state(), DatasetState::Insert);
    EXPECT_EQ(count(QStringLiteral("ZLECENIE"), db1_.get()), 1);  // Beta's order only

    // One level down: a scope line under an order deleted meanwhile.
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), beta_));
    two.orderTable.cancel();
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), beta_));
    // Beta's order must be current here before it is deleted elsewhere, or the new scope line
    // would have no order to belong to.
    ASSERT_FALSE(two.orderTable.isEmpty());
    // Deletes the order but leaves the client Beta, so the refusal that follows comes from the
    // link between scope line and order, not from the one tested above.
    one.orderTable.remove();
    two.scopeTable.append();
    two.scopeTable.setValue(QStringLiteral("Opis"), QStringLiteral("hałas"));
    EXPECT_THROW(two.scopeTable.post(), ForeignKeyError);
    // An empty text means that no record points at a missing parent.
    EXPECT_EQ(findOrphans(), QString());
}

// A cascade built from the rows loaded on screen would find nothing to delete under Gamma, and the
// database would then refuse to delete the client. The children have to be looked up when the
// delete runs, through both levels.
TEST_P(SharingTest, ACascadeDeletesTheChildrenThatExistNotThoseThisComputerSaw)
{
    Computer one(*db1_), two(*db2_);
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), gamma_));
    ASSERT_TRUE(one.orderTable.isEmpty());  // the list computer one sees is empty
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), gamma_));
    two.orderTable.append();
    two.orderTable.setValue(QStringLiteral("Numer"), QStringLiteral("G/1"));
    // The order is saved before its scope line is added, because the link demands a stored order.
    two.orderTable.post();
    two.scopeTable.append();
    two.scopeTable.setValue(QStringLiteral("Opis"), QStringLiteral("pył"));
    two.scopeTable.post();

    one.clientTable.remove();
    // count() takes a condition after the table name, so this counts Gamma's orders alone.
    EXPECT_EQ(count(QStringLiteral("ZLECENIE WHERE NrKlienta = ") + QString::number(gamma_), db1_.get()), 0);
    EXPECT_EQ(count(QStringLiteral("ZAKRESZLECENIA"), db1_.get()), 2);  // Alfa's and Beta's lines stay
    EXPECT_EQ(findOrphans(), QString());

    // Without its cascade, the database refuses to leave children behind.
    Table bare(*db1_, QStringLiteral("KLIENT"));
    bare.open();
    ASSERT_TRUE(bare.locate(QStringLiteral("NumerRec"), alfa_));
    try {
        bare.remove();
        FAIL() << "a client with orders was deleted alone";
    } catch (const ForeignKeyError& e) {
        // Only the child table's name is required in the message, so the rest of the wording may
        // vary.
        EXPECT_NE(e.message().indexOf(QLatin1String("ZLECENIE")), -1) << e.what();
    }
    // Gamma is gone and the refused delete left Alfa in place, which leaves Alfa and Beta.
    EXPECT_EQ(count(QStringLiteral("KLIENT"), db1_.get()), 2);
}

// A filtered list of more than a page counts what is stored when it is read: a record another
// computer added meanwhile shows, in the count and at the end, once the list is read again.
TEST_P(SharingTest, AnotherComputersRecordShowsInAFilteredCountAfterARefresh)
{
    db2_->begin();
    // Even i gives "Parzysty": 0, 2, ... 118 makes 60 rows. The 60 odd ones must stay out of the
    // count.
    for (int i = 0; i < 120; ++i)
        db2_->execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES (:n)"),
                      {{QStringLiteral("n"), i % 2 ? QStringLiteral("Nieparzysty") : QStringLiteral("Parzysty")}});
    db2_->commit();
    Table list(*db1_, QStringLiteral("KLIENT"));
    list.setFilter(Filter::equals(QStringLiteral("NazwaSkrocona"), QStringLiteral("Parzysty")));
    list.setFiltered(true);
    list.open();
    EXPECT_EQ(list.recordCount(), 60);
    // The insert and the key lookup run at once on the second connection. The new record has the
    // highest key, so MAX(NumerRec) finds it.
    const int added = [&] {
        db2_->execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('Parzysty')"));
        return db2_->scalar(QStringLiteral("SELECT MAX(NumerRec) FROM KLIENT")).toInt();
    }();
    list.refresh();
    EXPECT_EQ(list.recordCount(), 61);
    list.last();
    // The count and the position of the last row must agree; a count left at 60 or a last page
    // read short would show here.
    EXPECT_EQ(list.recNo(), 61);
    EXPECT_EQ(list.value(QStringLiteral("NumerRec")).toInt(), added);
}

// firstChangedSinceRead() compares held rows with what is stored now and returns the index of the
// first that differs, or -1. It is tried on a table and on a live query, since both can feed a
// computation.
TEST_P(SharingTest, WhatIsComputedFromHeldRecordsKnowsWhichOneAnotherComputerChanged)
{
    const struct {
        const char* name;
        const char* change;  // run by the other computer on the client without orders (:k); null: nothing
        bool changed;
    } cases[] = {
        {"nothing changed", nullptr, false},
        {"a field never written here", "UPDATE KLIENT SET Uwagi = 'od drugiego' WHERE NumerRec = :k", true},
        {"the same value saved again", "UPDATE KLIENT SET NazwaSkrocona = NazwaSkrocona WHERE NumerRec = :k", false},
        {"deleted", "DELETE FROM KLIENT WHERE NumerRec = :k", true},  // the last: the client is gone
    };
    // The cases run in order on the same client and their changes add up. Opening the table and
    // the query anew in each round keeps an earlier change from counting as a new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table list(*db1_, QStringLiteral("KLIENT"));
        list.open();
        ASSERT_TRUE(list.locate(QStringLiteral("NumerRec"), gamma_));
        // recNo() counts from 1 and firstChangedSinceRead() from 0: a client at recNo 3 is row 2.
        const int row = list.recNo() - 1;
        // Uwagi is selected because the second case changes it; a query that does not hold a field
        // has nothing to compare it with.
        Query query(*db1_, QStringLiteral("SELECT NumerRec, NazwaSkrocona, Uwagi FROM KLIENT ORDER BY NumerRec"));
        query.setRequestLive(true);
        query.open();
        ASSERT_TRUE(query.locate(QStringLiteral("NumerRec"), gamma_));
        const int queryRow = query.recNo() - 1;
        // Must come after both reads and before the checks, or the held rows would already contain
        // the change.
        if (c.change)
            db2_->execute(QString::fromLatin1(c.change), {{QStringLiteral("k"), gamma_}});
        {
            Transaction tx(*db1_);
            EXPECT_EQ(firstChangedSinceRead(list), c.changed ? row : -1);
            EXPECT_EQ(firstChangedSinceRead(list, true), c.changed ? row : -1);
            EXPECT_EQ(firstChangedSinceRead(query), c.changed ? queryRow : -1);
            tx.commit();
        }
        // Read again, each is as stored.
        list.refresh();
        // Holds after the delete too: the client has left the list, so no held row differs.
        EXPECT_EQ(firstChangedSinceRead(list), -1);
    }
}

TEST_P(SharingTest, AnEditorWhoseRecordWasDeletedStaysOnItReadOnly)
{
    Computer one(*db1_), two(*db2_);
    // Beta stands between Alfa and Gamma: a neighbour on either side to jump to.
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), beta_));
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), beta_));
    one.clientTable.edit();
    one.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("999"));
    // Beta's order goes with it through the cascade, so the links do not stand in the way.
    two.clientTable.remove();

    try {
        one.clientTable.post();
        FAIL() << "a save of a deleted record went through";
    } catch (const RecordDeletedError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rekord został usunięty przez innego użytkownika."));
    }
    // Run again after the calls that could move the cursor. Landing on a neighbour would let the
    // user edit or delete the wrong client without noticing.
    auto staysOnBeta = [&] {
        EXPECT_TRUE(one.clientTable.isRecordDeleted());
        EXPECT_FALSE(one.clientTable.canModify());
        EXPECT_EQ(one.clientTable.value(QStringLiteral("NumerRec")).toInt(), beta_);
        EXPECT_EQ(one.clientTable.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Beta"));
    };
    staysOnBeta();
    // A changed record leaves the edit open, but a deleted one ends it, as there is nothing left
    // to save to.
    EXPECT_EQ(one.clientTable.state(), DatasetState::Browse);
    // A grid repainting behind the editor asks where the record stands; that moves nothing.
    one.clientTable.currentRow();
    one.clientTable.recNo();
    one.clientTable.recordCount();
    EXPECT_THROW(one.clientTable.edit(), RecordDeletedError);
    EXPECT_THROW(one.clientTable.remove(), RecordDeletedError);
    staysOnBeta();
    EXPECT_EQ(count(QStringLiteral("KLIENT"), db1_.get()), 2);

    // Moving on (the editor closed, the list refreshed) leaves the deleted record.
    one.clientTable.refresh();
    EXPECT_FALSE(one.clientTable.isRecordDeleted());
    EXPECT_TRUE(one.clientTable.canModify());
    // Which neighbour becomes current is left open; it just must not be Beta.
    EXPECT_NE(one.clientTable.value(QStringLiteral("NumerRec")).toInt(), beta_);

    // The last record deleted: refreshing leaves an empty list, not a deleted record.
    {
        Table alone(*db1_, QStringLiteral("KLIENT"));
        alone.setFilter(Filter::equals(QStringLiteral("NumerRec"), alfa_));
        alone.setFiltered(true);
        alone.open();
        // Has to precede the deletes, since edit() on a record already gone throws at once and
        // post() would not be reached.
        alone.edit();
        // Plain SQL has no cascade, so the rows go from the bottom up: scope lines, orders, then
        // the client. Another order would break a link.
        db2_->execute(QStringLiteral("DELETE FROM ZAKRESZLECENIA WHERE NrZlecenia IN (SELECT NumerRec FROM ZLECENIE "
                                     "WHERE NrKlienta = :k)"),
                      {{QStringLiteral("k"), alfa_}});
        db2_->execute(QStringLiteral("DELETE FROM ZLECENIE WHERE NrKlienta = :k"), {{QStringLiteral("k"), alfa_}});
        db2_->execute(QStringLiteral("DELETE FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), alfa_}});
        // Changes the held copy without asking the database, so the loss comes to light at post().
        alone.setValue(QStringLiteral("NIP"), QStringLiteral("1"));
        EXPECT_THROW(alone.post(), RecordDeletedError);
        alone.refresh();
        EXPECT_FALSE(alone.isRecordDeleted());
        EXPECT_TRUE(alone.isEmpty());
    }

    // Starting to edit a record already deleted keeps it too.
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), gamma_));
    ASSERT_TRUE(two.clientTable.locate(QStringLiteral("NumerRec"), gamma_));
    two.clientTable.remove();
    // No post is needed to find out: edit() reads the record, misses it and marks it deleted
    // without leaving it.
    EXPECT_THROW(one.clientTable.edit(), RecordDeletedError);
    EXPECT_EQ(one.clientTable.value(QStringLiteral("NumerRec")).toInt(), gamma_);
    EXPECT_TRUE(one.clientTable.isRecordDeleted());
}

TEST_P(SharingTest, AHeldLockIsWaitedForUnderABusyCursorThenReportedInPolishAndTheEditSavesLater)
{
    std::vector<bool> busy;
    Database::setBusyIndicator([&](bool on) { busy.push_back(on); });
    // The indicator belongs to the Database class, not to one connection, and its callback refers
    // to the local vector. The destructor removes it on each way out, including a failed ASSERT,
    // and runs before the vector is destroyed because it was declared later.
    struct Reset {
        ~Reset() { Database::setBusyIndicator({}); }
    } reset;

    Computer one(*db1_);
    ASSERT_TRUE(one.clientTable.locate(QStringLiteral("NumerRec"), alfa_));
    db2_->begin();
    // Left uncommitted on purpose: the open transaction holds the lock on Alfa until the rollback
    // below.
    db2_->execute(QStringLiteral("UPDATE KLIENT SET Uwagi = :u WHERE NumerRec = :k"),
                  {{QStringLiteral("u"), QStringLiteral("trzyma")}, {QStringLiteral("k"), alfa_}});
    // Drops whatever opening the tables and the update reported, so that the save alone is
    // measured.
    busy.clear();

    one.clientTable.edit();
    one.clientTable.setValue(QStringLiteral("NIP"), QStringLiteral("777"));
    try {
        one.clientTable.post();
        FAIL() << "a save went through a held lock";
    } catch (const LockConflictError& e) {
        const QStringList lines = e.message().split(QLatin1Char('\n'));
        // Must stop the test on failure, because lines[1] is read below.
        ASSERT_EQ(lines.size(), 2) << e.what();
        EXPECT_EQ(lines[0], QStringLiteral("Dane zapisuje w tej chwili inny komputer. Spróbuj zapisać ponownie."));
        EXPECT_FALSE(lines[1].isEmpty());  // the engine's own text
    }
    // One wait shows the busy cursor once and takes it away again, even though the save ends in an
    // exception.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(one.clientTable.state(), DatasetState::Edit);

    // Releases the lock and undoes the change to Uwagi, so the same open edit can be posted again
    // without retyping.
    db2_->rollback();
    one.clientTable.post();
    EXPECT_EQ(stored(QStringLiteral("NIP"), alfa_), QStringLiteral("777"));
}

// Schema version 1 has no links, so it can hold an order without a client. Opening the database
// with version 2 adds them, and must neither fail on that order nor delete or alter it.
TEST_P(SharingTest, AddingForeignKeysToAnOlderDatabaseKeepsAndReportsItsOrphans)
{
    // An older database without the links, holding an order whose client is gone.
    db1_.reset();
    db2_.reset();
    testsupport::TestDatabase old(GetParam());
    old.create(testSchema(1));
    int lastClient = 0, orphan = 0;
    {
        Database db(testSchema(1), QStringLiteral("VeskarinOld"));
        db.open(old.connection());
        db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, NIP) VALUES ('Alfa', '1')"));
        // This client gets the highest key and is then deleted, which serves two checks: the
        // orphaned order and the key sequence.
        db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('Usunięty')"));
        lastClient = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM KLIENT")).toInt();
        db.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, Numer) VALUES (:k, 'U/1')"),
                   {{QStringLiteral("k"), lastClient}});
        orphan = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ZLECENIE")).toInt();
        // Succeeds with an order still pointing at the client because version 1 enforces nothing.
        db.execute(QStringLiteral("DELETE FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), lastClient}});
    }

    // Opening is what upgrades: the stored version 1 is below 2, so the links are added here and
    // the orphans collected.
    Database db(sharingSchema(2), QStringLiteral("VeskarinNew"));
    db.open(old.connection());
    EXPECT_EQ(db.storedSchemaVersion(), 2);
    // Stops the test if the list is empty, since front() needs an element.
    ASSERT_EQ(db.orphansFoundOnUpgrade().size(), 1);
    const Orphans& found = db.orphansFoundOnUpgrade().front();
    EXPECT_EQ(found.link.table, QStringLiteral("ZLECENIE"));
    EXPECT_EQ(found.keys, QList<int>{orphan});
    EXPECT_EQ(Database::describeOrphans(db.orphansFoundOnUpgrade()),
              QStringLiteral("Tabela ZLECENIE: rekordy o numerach %1 wskazują w polu NrKlienta rekordy tabeli KLIENT, "
                             "których nie ma. Pozostawiono je bez zmian.")
                  .arg(orphan));
    // The orphan is kept, and stays editable in its other fields.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Numer FROM ZLECENIE WHERE NumerRec = :o"), {{QStringLiteral("o"), orphan}})
                  .toString(),
              QStringLiteral("U/1"));
    // NrKlienta is left alone, so the link is not broken anew by this update.
    db.execute(QStringLiteral("UPDATE ZLECENIE SET Numer = 'U/2' WHERE NumerRec = :o"), {{QStringLiteral("o"), orphan}});
    // The links hold from now on; the keys, indexes and the key sequence survived.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, Numer) VALUES (:k, 'X')"),
                            {{QStringLiteral("k"), lastClient}}),
                 ForeignKeyError);
    // NIP 1 already belongs to Alfa, so the refusal shows that the unique index outlived the
    // upgrade.
    EXPECT_THROW(db.execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, NIP) VALUES ('Bis', '1')")),
                 KeyViolationError);
    Table clientTable(db, QStringLiteral("KLIENT"));
    clientTable.open();
    clientTable.append();
    clientTable.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nowy"));
    clientTable.post();
    // With keys 1 and 2 given and 2 deleted, numbering from the highest key present would hand out
    // 2 again, and the orphaned order would suddenly belong to the new client.
    EXPECT_GT(clientTable.value(QStringLiteral("NumerRec")).toInt(), lastClient);  // never a key given before
    EXPECT_EQ(db.findOrphans().size(), 1);
    EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));

    // Opened again: nothing more to add, nothing reported.
    db.close();
    Database again(sharingSchema(2), QStringLiteral("VeskarinNew"));
    again.open(old.connection());
    // The orphan is still stored, but this list covers what an upgrade found, and at version 2
    // none runs.
    EXPECT_TRUE(again.orphansFoundOnUpgrade().isEmpty());
}

// Runs the tests above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, SharingTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

// Datasets on one table: cursor, states, posting, deleting, values, typed errors, texts,
// events, ordering by index, filters, locate and read-only datasets.
#include "db_test.h"

#include <QRandomGenerator>

using namespace kit::db;

namespace dbtest {
namespace {

// Takes datasets through the life of a record: open, move, start editing, post or cancel, then
// compare with what the engine holds, read by scalar or count. Order of calls matters throughout,
// since a value can be set only between append, insert or edit and the post or cancel that ends
// it. Table and Query are driven through their common base Dataset where both must give the same
// answer. Later cases add what surrounds a record: field texts, event handlers, index orders,
// filters, searches and the notices sent to controls through a DataSource.
class DatasetTest : public DbTest {
protected:
    // Adds the clients one by one in list order, so their keys rise in that order and a table
    // opened without an index shows them as listed.
    void addClients(const QStringList& names)
    {
        for (const QString& n : names)
            addClient(n);
    }
};

TEST_P(DatasetTest, CursorMovesWithBofEofRecordNumberAndCount)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    // With no record, bof and eof hold together and the record number is 0. The next() that
    // follows is harmless and does not throw.
    EXPECT_EQ(t.recNo(), 0);
    t.next();
    EXPECT_TRUE(t.eof());
    t.close();

    addClients({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recNo(), 1);
    t.next();
    t.next();
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("C"));
    EXPECT_FALSE(t.eof());  // on the last record, not past it
    // The cursor tries to pass the end: eof becomes true, but the cursor stays on record 3.
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 3);
    // Since the cursor never left record 3, one step back lands on record 2, not on the last
    // record again.
    t.prior();
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recNo(), 2);
    // Returns the steps really made: from record 2 only one step back is possible, so -5 gives -1.
    // Trying to go further sets bof.
    EXPECT_EQ(t.moveBy(-5), -1);
    EXPECT_TRUE(t.bof());
    // last() sets eof at once, whereas reaching the last record by next() does not, as checked
    // above.
    t.last();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("C"));
    t.setRecNo(2);
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("B"));
}

TEST_P(DatasetTest, AppendPostEditCancelAndTheStatesBetween)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    t.append();
    EXPECT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.recordCount(), 0);  // the unposted record is not counted
    // The row count includes the record being entered, which recordCount leaves out until it is
    // posted.
    EXPECT_EQ(t.rowCount(), 1);
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nowy"));
    EXPECT_TRUE(t.isModified());
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 1);
    // The key was not set by the test; it is there to read from the current record once the post
    // returns.
    const int key = t.value(QStringLiteral("NumerRec")).toInt();
    EXPECT_GT(key, 0);

    t.edit();
    EXPECT_EQ(t.state(), DatasetState::Edit);
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Zmiana"));
    // While editing, the field keeps the value it had before the change beside the new one.
    EXPECT_EQ(t.fieldByName(QStringLiteral("NazwaSkrocona")).oldValue().toString(), QStringLiteral("Nowy"));
    t.cancel();
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Nowy"));
    // Read from the engine, to show that the cancelled change never reached the table.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT")).toString(), QStringLiteral("Nowy"));

    t.edit();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Zmiana"));
    t.post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT")).toString(), QStringLiteral("Zmiana"));

    // A new record placed by its order; the key is never reused after a delete.
    t.remove();
    t.append();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Kolejny"));
    t.post();
    // The table was empty before this append. A plain integer key in SQLite would start from 1
    // again there, so a larger key shows that deleted keys are not handed out a second time.
    EXPECT_GT(t.value(QStringLiteral("NumerRec")).toInt(), key);
}

TEST_P(DatasetTest, InsertTakesThePlaceOfTheCurrentRecordAndPostPlacesItByTheOrder)
{
    addClients({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")});
    Table t(db(), QStringLiteral("KLIENT"));
    t.setIndexName(QStringLiteral("Nazwa"));
    t.open();
    t.next();
    // The new row opens at the cursor, between A and C. That is row 1 counted from zero by
    // currentRow and record 2 counted from one by recNo.
    t.insert();
    EXPECT_EQ(t.currentRow(), 1);
    EXPECT_EQ(t.recNo(), 2);
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("D"));
    t.post();
    // Posting moves the record from where it was typed to where the index puts it: A, C, D, E
    // makes D the third, and the cursor goes with it.
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(column(t, QStringLiteral("NazwaSkrocona")), (QStringList{"A", "C", "D", "E"}));
}

TEST_P(DatasetTest, DeletingMovesToTheNextRecordAndAnUnpostedRecordIsOnlyDropped)
{
    addClients({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Table t(db(), QStringLiteral("KLIENT"));
    int deletes = 0;
    // Counts only real deletes, so the count must stay at 2 when an unposted record is dropped
    // further down.
    t.beforeDelete = [&](Dataset&) { ++deletes; };
    t.open();
    t.next();
    // The cursor is on B. Once B is gone it stands on C, which took its place.
    t.remove();
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("C"));
    t.remove();  // the last: the cursor falls back to the one before
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("A"));
    EXPECT_EQ(deletes, 2);

    t.append();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Niezapisany"));
    // In the Insert state remove() acts like a cancel: it drops the new row, returns to Browse and
    // puts the cursor back on A.
    t.remove();
    EXPECT_EQ(deletes, 2);  // no delete rule ran
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("A"));

    t.remove();
    EXPECT_TRUE(t.isEmpty());
    // Removing from an empty dataset is an error of its own type and not a silent no-op.
    EXPECT_THROW(t.remove(), EmptyDatasetError);
}

TEST_P(DatasetTest, EmptyStaysDistinctFromZeroAndFalseAndDatesStayDates)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    struct Case {
        QVariant rabat, aktywny, data;
    };
    // All empty, then zero and false with a leap day, then ordinary values. The middle row is the
    // one that would be confused with the first if null were stored as zero.
    const std::vector<Case> cases = {
        {QVariant(), QVariant(), QVariant()},
        {0.0, false, QDate(2024, 2, 29)},
        {12.5, true, QDate(1999, 12, 31)},
    };
    for (const Case& c : cases) {
        t.append();
        t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("x"));
        t.setValue(QStringLiteral("Rabat"), c.rabat);
        t.setValue(QStringLiteral("Aktywny"), c.aktywny);
        t.setValue(QStringLiteral("DataWpisu"), c.data);
        t.post();
    }
    // Reopening makes the checks read values that went through the engine instead of the ones
    // still held by the dataset.
    t.close();
    t.open();
    // The rows come back by key, that is in the order of `cases`, so the loop and t.next() keep in
    // step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toString().toStdString());
        EXPECT_EQ(t.fieldByName(QStringLiteral("Rabat")).isNull(), c.rabat.isNull());
        EXPECT_EQ(t.fieldByName(QStringLiteral("Aktywny")).isNull(), c.aktywny.isNull());
        EXPECT_EQ(t.fieldByName(QStringLiteral("DataWpisu")).isNull(), c.data.isNull());
        // One test covers all three fields, because in `cases` they are either all empty or all
        // filled.
        if (!c.rabat.isNull()) {
            EXPECT_EQ(t.value(QStringLiteral("Rabat")).toDouble(), c.rabat.toDouble());
            // SQLite has no storage type for booleans or dates, so the type of the value has to be
            // restored from the field's declaration.
            EXPECT_EQ(t.value(QStringLiteral("Aktywny")).typeId(), QMetaType::Bool);
            EXPECT_EQ(t.value(QStringLiteral("Aktywny")).toBool(), c.aktywny.toBool());
            EXPECT_EQ(t.value(QStringLiteral("DataWpisu")).typeId(), QMetaType::QDate);
            EXPECT_EQ(t.value(QStringLiteral("DataWpisu")).toDate(), c.data.toDate());
        }
        t.next();
    }
    // Dates compare as dates in the engine.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENT WHERE DataWpisu > :d"),
                          {{QStringLiteral("d"), QDate(2000, 1, 1)}})
                  .toInt(),
              1);
}

TEST_P(DatasetTest, TextLongerThanItsFieldIsCut)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Przedsiębiorstwo Łączności Żółć"));
    // The cut happens when the value is set, before any post. It counts characters, not bytes: 16
    // for the first word, a space and "Łąc" make 20, though they take more bytes in UTF-8.
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Przedsiębiorstwo Łąc"));
    t.setValue(QStringLiteral("NIP"), QString());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("NIP")).isNull());  // an empty text is empty
    t.post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT")).toString(), QStringLiteral("Przedsiębiorstwo Łąc"));
}

// Each refusal is its own error type with the field involved, and leaves the record in editing.
TEST_P(DatasetTest, RefusalsAreTypedErrorsNamingTheirField)
{
    // Its NIP "111" is what the duplicate further down collides with.
    addClient(QStringLiteral("Jest"), QStringLiteral("111"));
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    auto expectField = [](const DatabaseError& e, const char* field) { EXPECT_EQ(e.field().toStdString(), field); };
    // One new record goes through all the refusals: each correction lets the post get as far as
    // the next rule, from the missing name to the constraint and then to the unique index.
    t.append();
    try {
        t.post();
        FAIL() << "posted without the required name";
    } catch (const MissingValueError& e) {
        expectField(e, "NazwaSkrocona");
        // The message shows the field's label for the user, while field() gives the column name
        // for the program.
        EXPECT_EQ(e.message(), QStringLiteral("Pole \"Nazwa skrócona\" nie może pozostać niewypełnione."));
    }
    EXPECT_EQ(t.state(), DatasetState::Insert);
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Drugi"));
    t.setValue(QStringLiteral("Rabat"), 150.0);
    try {
        t.post();
        FAIL() << "posted a value outside the constraint";
    } catch (const ConstraintError& e) {
        expectField(e, "Rabat");
        EXPECT_EQ(e.message(), QStringLiteral("Rabat musi leżeć między 0 a 100."));
    }
    // The upper bound itself is allowed, so from here only the NIP can stop the post.
    t.setValue(QStringLiteral("Rabat"), 100.0);
    t.setValue(QStringLiteral("NIP"), QStringLiteral("111"));
    try {
        t.post();
        FAIL() << "posted a duplicate of a unique index";
    } catch (const KeyViolationError& e) {
        expectField(e, "NIP");
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(t.state(), DatasetState::Insert);
    // The record is still in Insert with all its values, so changing the one refused value is
    // enough to post it.
    t.setValue(QStringLiteral("NIP"), QStringLiteral("222"));
    t.post();
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 2);

    EXPECT_THROW(t.setValue(QStringLiteral("NIP"), QStringLiteral("1")), DatasetStateError);  // browsing
    t.edit();
    // Entered text uses a decimal comma, so a point is refused and not read as 12 or 125.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Rabat")).setText(QStringLiteral("12.5")), InvalidValueError);
    // The engine assigns this key, so it cannot be set even while the record is being edited.
    EXPECT_THROW(t.setValue(QStringLiteral("NumerRec"), 5), ReadOnlyError);
    // An unknown field name throws, so the reference that fieldByName returns needs no check.
    EXPECT_THROW(t.fieldByName(QStringLiteral("Brak")), DatasetStateError);
    t.cancel();
    t.setReadOnly(true);
    // A read-only dataset refuses when the action begins, before any value can be typed.
    EXPECT_THROW(t.edit(), ReadOnlyError);
    EXPECT_THROW(t.append(), ReadOnlyError);
    EXPECT_THROW(t.remove(), ReadOnlyError);
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 2);
}

TEST_P(DatasetTest, DisplayFormatsGoThroughTheProgramsFormatter)
{
    struct Case {
        const char* format;
        QVariant value;
        const char* shown;
    };
    // 2.675 is held in binary as slightly less, so "2,68" requires rounding by the decimal digits.
    // 85.25 gives "85,3", where rounding halves to even would give "85,2". -0.004 rounds to zero
    // and loses its sign. A "#" shows a digit only if there is one: 1.2 gives "1,20" under
    // "0.00#", and 0.5 gives ",5" under "#.##". With no format a very small number appears with an
    // exponent, and null gives an empty text whatever the format.
    const std::vector<Case> cases = {
        {"0.00", 2.675, "2,68"},        {"0.00", -0.004, "0,00"},  {"0.00#", 1.2, "1,20"},
        {"0.00#", 1.2345, "1,235"},     {"0", 85.5, "86"},         {"0.0", 85.25, "85,3"},
        {"#.##", 0.5, ",5"},            {"", 0.000015, "1,5E-5"},  {"0.000", QVariant(), ""},
    };
    const int client = addClient(QStringLiteral("K"));
    Table t(db(), QStringLiteral("ZLECENIE"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("NrKlienta"), client);
    t.setValue(QStringLiteral("DataPrzyjecia"), QDate(2024, 3, 5));
    Field& kwota = t.fieldByName(QStringLiteral("Kwota"));
    EXPECT_EQ(kwota.displayFormat(), QStringLiteral("0.00"));  // from the table's declaration
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        kwota.setDisplayFormat(QString::fromLatin1(c.format));
        kwota.setValue(c.value);
        EXPECT_EQ(kwota.displayText().toStdString(), c.shown);
    }
    kwota.setValue(1234.5);
    // The format left by the loop is "0.000", which would show three decimals; the text for
    // editing ignores it.
    EXPECT_EQ(kwota.editText(), QStringLiteral("1234,5"));  // editing shows the full value
    Field& data = t.fieldByName(QStringLiteral("DataPrzyjecia"));
    EXPECT_EQ(data.displayText(), QStringLiteral("05.03.2024"));
    // The slash stands for the date separator and is not copied literally, so the text comes out
    // with dots as before.
    data.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(data.displayText(), QStringLiteral("05.03.2024"));
    data.setText(QStringLiteral("  .  .    "));  // a blank masked entry
    EXPECT_TRUE(data.isNull());
    data.setText(QStringLiteral("29.02.2024"));
    EXPECT_EQ(data.asDate(), QDate(2024, 2, 29));
    // A date that does not exist is refused and not moved on into March, while 29 February of the
    // leap year above is accepted.
    EXPECT_THROW(data.setText(QStringLiteral("30.02.2024")), InvalidValueError);
}

TEST_P(DatasetTest, GetTextAndSetTextHandlersServeDisplayAndEntry)
{
    Table t(db(), QStringLiteral("KLIENT"));
    // A declared table knows its fields before it is opened, so handlers can be attached first.
    Field& flag = t.fieldByName(QStringLiteral("Aktywny"));
    flag.onGetText = [](const Field& f, bool) { return f.asBoolean() ? QStringLiteral("Tak") : QStringLiteral("Nie"); };
    // The handler turns the text into a value and calls setValue, not setText, which would lead
    // back into the handler.
    flag.onSetText = [](Field& f, const QString& text) { f.setValue(text == QLatin1String("Tak")); };
    t.open();
    t.append();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("x"));
    flag.setText(QStringLiteral("Tak"));
    EXPECT_TRUE(flag.asBoolean());
    EXPECT_EQ(flag.displayText(), QStringLiteral("Tak"));
    flag.setText(QStringLiteral("tak"));  // compared exactly
    EXPECT_FALSE(flag.asBoolean());
    // The text for editing also comes from onGetText, so what the user edits is in the form
    // onSetText accepts.
    EXPECT_EQ(flag.editText(), QStringLiteral("Nie"));
    t.post();
    t.close();
    t.open();  // the handlers belong to the dataset and outlive closing it
    EXPECT_EQ(t.fieldByName(QStringLiteral("Aktywny")).displayText(), QStringLiteral("Nie"));
}

// A rule a module adds stays beside every other rule and the dataset's own handler: setting or
// clearing the own handler replaces only that one.
TEST_P(DatasetTest, RulesAddedToAnEventAllRunAndTheOwnHandlerReplacesOnlyItself)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    QStringList log;
    // add() returns a number by which this one rule can be removed later.
    const int first = t.beforePost.add([&](Dataset&) { log << "first rule"; });
    t.beforePost.add([&](Dataset&) { log << "second rule"; });
    t.beforePost = [&](Dataset&) { log << "own"; };
    // A second assignment replaces the first, so "own" never reaches the log. The rules added with
    // add() stay, and they run before the own handler.
    t.beforePost = [&](Dataset&) { log << "own again"; };
    t.append();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Zażółć"));
    t.post();
    EXPECT_EQ(log, (QStringList{"first rule", "second rule", "own again"}));

    log.clear();
    // Clearing the own handler and removing the first rule by its number leaves only the second
    // rule.
    t.beforePost = nullptr;
    t.beforePost.remove(first);
    t.edit();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Gęślą"));
    t.post();
    EXPECT_EQ(log, QStringList{"second rule"});

    // A rule that throws stops the post, whatever comes after it.
    t.beforePost.add([](Dataset&) { throw kit::Error(QStringLiteral("odmowa")); });
    // The own handler runs after the rules, so the rule that throws keeps it from running at all.
    t.beforePost = [&](Dataset&) { log << "own"; };
    t.edit();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Jaźń"));
    EXPECT_THROW(t.post(), kit::Error);
    EXPECT_EQ(t.state(), DatasetState::Edit);
    // The log was not cleared: one entry is from the previous post and one from this post, where
    // the second rule ran before the refusal. "own" is missing.
    EXPECT_EQ(log, (QStringList{"second rule", "second rule"}));
    t.cancel();
}

TEST_P(DatasetTest, EventsRunInOrderAndAThrowingHandlerAbortsTheAction)
{
    Table t(db(), QStringLiteral("KLIENT"));
    QStringList log;
    // The handlers hold these flags by reference, so the same handlers accept or refuse as the
    // test goes on.
    bool refuseInsert = false, refusePost = false, refuseDelete = false;
    t.beforeInsert = [&](Dataset&) {
        log << "beforeInsert";
        if (refuseInsert)
            throw kit::Error(QStringLiteral("nie"));
    };
    // Runs once the new record exists, so it can fill in starting values.
    t.onNewRecord = [&](Dataset& ds) {
        log << "onNewRecord";
        ds.setValue(QStringLiteral("Aktywny"), true);
    };
    t.beforePost = [&](Dataset& ds) {
        log << "beforePost";
        if (refusePost)
            throw kit::Error(QStringLiteral("nie"));
        // Set before the record is written, so the value is stored by the same post; the check on
        // Uwagi below reads it from the engine.
        ds.setValue(QStringLiteral("Uwagi"), QStringLiteral("z reguły"));
    };
    t.afterPost = [&](Dataset&) { log << "afterPost"; };
    t.beforeDelete = [&](Dataset&) {
        log << "beforeDelete";
        if (refuseDelete)
            throw kit::Error(QStringLiteral("nie"));
    };
    t.afterDelete = [&](Dataset&) { log << "afterDelete"; };
    t.afterScroll = [&](Dataset&) { log << "afterScroll"; };
    t.open();
    // Opening places the cursor on an empty table too, and that counts as one scroll.
    EXPECT_EQ(log, QStringList{"afterScroll"});
    log.clear();

    t.append();
    EXPECT_TRUE(t.value(QStringLiteral("Aktywny")).toBool());
    EXPECT_FALSE(t.isModified());  // what onNewRecord set is no change of the user's
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("A"));
    t.post();
    // Neither the append nor the post reports a scroll; only these four events run.
    EXPECT_EQ(log, (QStringList{"beforeInsert", "onNewRecord", "beforePost", "afterPost"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Uwagi FROM KLIENT")).toString(), QStringLiteral("z reguły"));

    refuseInsert = true;
    EXPECT_THROW(t.append(), kit::Error);
    // The refusal comes before the state changes, so there is no half-made record to cancel.
    EXPECT_EQ(t.state(), DatasetState::Browse);
    refuseInsert = false;

    t.edit();
    t.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("B"));
    refusePost = true;
    EXPECT_THROW(t.post(), kit::Error);
    // The typed value stays in the record for another try while the engine still holds "A".
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT")).toString(), QStringLiteral("A"));
    t.cancel();

    refuseDelete = true;
    EXPECT_THROW(t.remove(), kit::Error);
    EXPECT_EQ(count(QStringLiteral("KLIENT")), 1);
    refuseDelete = false;
    // Drops the entry of the refused delete, so the list below shows one complete delete only.
    log.clear();
    t.remove();
    // The scroll comes last, after the record is gone and the cursor has been placed again.
    EXPECT_EQ(log, (QStringList{"beforeDelete", "afterDelete", "afterScroll"}));
}

// Case-insensitive indexes order Polish letters after their base letters, alike on both engines;
// records with an empty key come first.
TEST_P(DatasetTest, NamedIndexesOrderPolishTextAlikeOnBothEngines)
{
    addClients({QStringLiteral("Żaba"), QStringLiteral("zebra"), QStringLiteral("Ala"), QStringLiteral("ąbc"),
                QStringLiteral("Łukasz"), QStringLiteral("lina"), QStringLiteral("Ćma"), QStringLiteral("cma"),
                QStringLiteral("źdźbło"), QStringLiteral("azot")});
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    EXPECT_EQ(t.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Żaba"));  // primary: by key
    t.setIndexName(QStringLiteral("Nazwa"));
    // A Polish letter is a letter of its own after its base letter: "ąbc" follows "azot" although
    // b comes before z. In the same way ź follows z, and ż follows ź.
    const QStringList ascending = {"Ala", "azot", "ąbc", "cma", "Ćma", "lina", "Łukasz", "zebra", "źdźbło", "Żaba"};
    EXPECT_EQ(column(t, QStringLiteral("NazwaSkrocona")), ascending);
    // The order is changed on the open table, with no close and open in between.
    t.setIndexName(QStringLiteral("NazwaMalejaco"));
    QStringList descending = ascending;
    // Reversing the list is a fair expectation because no two of these names are equal.
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(t, QStringLiteral("NazwaSkrocona")), descending);
    t.setIndexFieldNames(QStringLiteral("NIP;NazwaSkrocona"));
    // Two fields joined by a semicolon form an order without a named index, and all ten records
    // must still be there.
    EXPECT_EQ(t.recordCount(), 10);
}

// The place of a posted record is found by the engine over the index order (text keys, empty
// keys, descending order, beyond the first page); checked by walking the dataset to that place.
TEST_P(DatasetTest, APostedRecordIsPlacedWhereTheOrderPutsIt)
{
    Table t(db(), QStringLiteral("KLIENT"));
    t.setIndexName(QStringLiteral("NazwaMalejaco"));
    t.open();
    auto* rng = QRandomGenerator::global();
    const QString letters = QStringLiteral("aąbcćelłnoóśzźżAĄCĆŁŻ");
    // Takes the record number reported after the post, walks there from the first record and
    // expects the posted key. This compares the computed place with the one reached by moving.
    // When they agree, the cursor is back on the posted record.
    auto expectPlaced = [&](int key, const char* what, int i) {
        const int recNo = t.recNo();
        t.first();
        t.moveBy(recNo - 1);
        EXPECT_EQ(t.value(QStringLiteral("NumerRec")).toInt(), key) << what << " " << i;
    };
    for (int i = 0; i < 150; ++i) {
        QString name;
        // Names of one to three letters from a short alphabet repeat often, so places among equal
        // names are tested too.
        for (int k = 0, n = 1 + int(rng->bounded(3)); k < n; ++k)
            name += letters[int(rng->bounded(letters.size()))];
        t.append();
        t.setValue(QStringLiteral("NazwaSkrocona"), name);
        // Every seventh record has no NIP. The index on NIP is unique, but empty values do not
        // collide with each other, and the numbers are all different.
        t.setValue(QStringLiteral("NIP"), i % 7 == 0 ? QVariant() : QVariant(QString::number(i)));
        t.post();
        // Walking from the start each time is slow, so only a sample is checked: 0, 20 and so on
        // to 140, then each of the last nine.
        if (i % 20 == 0 || i > 140)
            expectPlaced(t.value(QStringLiteral("NumerRec")).toInt(), "name", i);
    }
    // The whole order agrees with the same rule applied in C++.
    const QHash<QChar, QString> polish = {
        {u'ą', "a~"}, {u'Ą', "a~"}, {u'ć', "c~"}, {u'Ć', "c~"}, {u'ł', "l~"}, {u'Ł', "l~"}, {u'ó', "o~"},
        {u'ś', "s~"}, {u'ź', "z~"}, {u'ż', "z~~"}, {u'Ż', "z~~"}};
    // Writes a Polish letter as its base letter and a tilde, which sorts after all plain letters:
    // "ą" becomes "a~" and follows "az". For ż two tildes put it after ź. Case is dropped, as in
    // the index.
    auto sortKey = [&](const QString& s) {
        QString out;
        for (QChar c : s)
            out += polish.value(c, QString(c.toLower()));
        return out;
    };
    const QStringList names = column(t, QStringLiteral("NazwaSkrocona"));
    ASSERT_EQ(names.size(), 150);
    // Neighbours may be equal, since names that differ only in case have the same key here; the
    // order is descending.
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_GE(sortKey(names[i - 1]), sortKey(names[i])) << names[i - 1].toStdString() << " / " << names[i].toStdString();

    // An order whose key may be empty: empty ones first, each edit placed again.
    t.setIndexName(QStringLiteral("NIP"));
    // Goes to keys 1, 12, 23 and so on to 122, which exist because 150 records were posted in a
    // fresh table. Each edit changes the very key the table is ordered by, so the record has to
    // move.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(t.locate(QStringLiteral("NumerRec"), 1 + i * 11));  // a different record each time
        t.edit();
        t.setValue(QStringLiteral("NIP"), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("x%1").arg(i)));
        t.post();
        expectPlaced(t.value(QStringLiteral("NumerRec")).toInt(), "nip", i);
    }
    t.first();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("NIP")).isNull());
    t.last();
    // The order is by text: "x10" and "x11" come before "x2", which leaves "x8" as the last. The
    // untouched values start with a digit and so come before these.
    EXPECT_EQ(t.value(QStringLiteral("NIP")).toString(), QStringLiteral("x8"));
}

// The same filters give the same records on a table (in SQL) and on a query (in memory).
TEST_P(DatasetTest, StructuredFiltersAgreeOnTablesAndQueries)
{
    // The third row has no date and the second no discount, so each filter on those fields also
    // has an empty value to deal with.
    const QList<std::tuple<QString, QVariant, QVariant>> rows = {
        {QStringLiteral("Łódź"), QDate(2024, 1, 10), 5.0},   {QStringLiteral("łódka"), QDate(2024, 2, 1), QVariant()},
        {QStringLiteral("Kraków"), QVariant(), 0.0},         {QStringLiteral("O'Neil 50%"), QDate(2023, 12, 31), 50.0},
        {QStringLiteral("Opole"), QDate(2024, 1, 31), 99.5},
    };
    for (const auto& [name, date, rabat] : rows) {
        Table t(db(), QStringLiteral("KLIENT"));
        t.open();
        t.append();
        t.setValue(QStringLiteral("NazwaSkrocona"), name);
        t.setValue(QStringLiteral("DataWpisu"), date);
        t.setValue(QStringLiteral("Rabat"), rabat);
        t.post();
    }
    struct Case {
        const char* what;
        Filter filter;
        QStringList names;
    };
    // Rabat holds 5, empty, 0, 50 and 99.5. "Not 5" gives 0, 50 and 99.5, since an empty value is
    // neither equal nor unequal. "Not below 50" keeps 50 itself. A range includes both ends, and
    // an empty end leaves it open, so from 31 January on both 31 January and 1 February match. An
    // empty filter accepts all rows, so its negation accepts none.
    const std::vector<Case> cases = {
        {"equals", Filter::equals("NazwaSkrocona", QStringLiteral("Kraków")), {"Kraków"}},
        {"equals null", Filter::equals("Rabat", QVariant()), {"łódka"}},
        {"zero is not empty", Filter::equals("Rabat", 0), {"Kraków"}},
        {"not equal skips empty", Filter::compare("Rabat", Filter::Op::Ne, 5), {"Kraków", "O'Neil 50%", "Opole"}},
        {"dates between", Filter::between("DataWpisu", QDate(2024, 1, 1), QDate(2024, 1, 31)), {"Łódź", "Opole"}},
        {"open end", Filter::between("DataWpisu", QDate(2024, 1, 31), QVariant()), {"łódka", "Opole"}},
        {"like folds Polish", Filter::like("NazwaSkrocona", QStringLiteral("ŁÓD%")), {"Łódź", "łódka"}},
        {"like exact case", Filter::like("NazwaSkrocona", QStringLiteral("ł%"), false), {"łódka"}},
        {"contains takes % literally", Filter::contains("NazwaSkrocona", QStringLiteral("50%")), {"O'Neil 50%"}},
        {"or", Filter::equals("Rabat", 5) || Filter::isNull("DataWpisu"), {"Łódź", "Kraków"}},
        {"and not", Filter::notNull("Rabat") && !Filter::compare("Rabat", Filter::Op::Lt, 50), {"O'Neil 50%", "Opole"}},
        {"not of nothing", !Filter(), {}},
    };
    Table table(db(), QStringLiteral("KLIENT"));
    // Ordered by key like the table without an index, so one list of names serves both.
    Query query(db(), QStringLiteral("SELECT * FROM KLIENT ORDER BY NumerRec"));
    table.open();
    query.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Dataset* ds : {static_cast<Dataset*>(&table), static_cast<Dataset*>(&query)}) {
            ds->setFilter(c.filter);
            ds->setFiltered(true);
            EXPECT_EQ(column(*ds, QStringLiteral("NazwaSkrocona")), c.names);
            // Switching filtering off must bring back all five rows, so one case cannot affect the
            // next.
            ds->setFiltered(false);
            EXPECT_EQ(ds->recordCount(), 5);
        }
    }
}

TEST_P(DatasetTest, LocateFindsTheFirstMatchInTheDatasetsOrder)
{
    // By name the order is łódka, ŁÓDŹ, Opole, Żywiec, which differs from the order of adding.
    addClients({QStringLiteral("Żywiec"), QStringLiteral("ŁÓDŹ"), QStringLiteral("łódka"), QStringLiteral("Opole")});
    // The first option ignores case, the second accepts a match at the beginning of the text.
    struct Case {
        const char* value;
        LocateOptions options;
        const char* found;  // nullptr: not found
    };
    const std::vector<Case> cases = {
        {"ŁÓDŹ", {}, "ŁÓDŹ"},
        {"łódź", {}, nullptr},
        {"łódź", {true, false}, "ŁÓDŹ"},
        {"ŁÓD", {false, true}, "ŁÓDŹ"},
        {"łód", {false, true}, "łódka"},
        {"ŁÓD", {true, true}, "łódka"},  // by the index: łódka before ŁÓDŹ
        {"%", {true, true}, nullptr},
    };
    for (bool queryDataset : {false, true}) {
        std::unique_ptr<Dataset> ds;
        if (queryDataset) {
            // Sorted by the same key the layer uses for its case-insensitive index, so the first
            // match is the same record in both kinds of dataset.
            ds = std::make_unique<Query>(db(), QStringLiteral("SELECT * FROM KLIENT ORDER BY ") +
                                                   db().sortKeySql(QStringLiteral("NazwaSkrocona"), true));
        } else {
            auto t = std::make_unique<Table>(db(), QStringLiteral("KLIENT"));
            t->setIndexName(QStringLiteral("Nazwa"));
            ds = std::move(t);
        }
        ds->open();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.value) + (queryDataset ? " query" : " table"));
            // Starts on Żywiec, the last record. A match before it shows that the search does not
            // go forward from the cursor, and a failed search must leave the cursor where it is.
            ds->last();
            const bool found = ds->locate(QStringLiteral("NazwaSkrocona"), QString::fromUtf8(c.value), c.options);
            EXPECT_EQ(found, c.found != nullptr);
            EXPECT_EQ(ds->value(QStringLiteral("NazwaSkrocona")).toString(),
                      c.found ? QString::fromUtf8(c.found) : QStringLiteral("Żywiec"));
        }
    }
    Table t(db(), QStringLiteral("KLIENT"));
    t.open();
    // Several fields take a list of values in the same order; a null value matches an empty field.
    EXPECT_TRUE(t.locate(QStringLiteral("NazwaSkrocona;NIP"), {QStringLiteral("Opole"), QVariant()}));
    // This table has no index set, so Opole is fourth by key and not third as by name.
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_EQ(t.lookup(QStringLiteral("NazwaSkrocona"), QStringLiteral("Opole"), QStringLiteral("NumerRec")).toInt(),
              t.value(QStringLiteral("NumerRec")).toInt());
}

TEST_P(DatasetTest, TablesAreChosenByNameAtRunTimeAndKeylessOnesGetAHiddenKey)
{
    // Tables the schema does not declare take their fields from the engine; without a key of
    // their own they cannot be opened as tables (a query reads them).
    db().execute(postgres() ? QStringLiteral("CREATE TABLE OBCA (NumerRec SERIAL PRIMARY KEY, Opis VARCHAR(12))")
                            : QStringLiteral("CREATE TABLE OBCA (NumerRec INTEGER PRIMARY KEY, Opis VARCHAR(12))"));
    db().execute(QStringLiteral("INSERT INTO OBCA (NumerRec, Opis) VALUES (7, 'siedem')"));
    db().execute(QStringLiteral("CREATE TABLE BEZKLUCZA (Opis VARCHAR(12))"));
    Table t(db());
    for (const QString& name : {QStringLiteral("BUDZET"), QStringLiteral("OBCA")}) {
        SCOPED_TRACE(name.toStdString());
        // Harmless on the first pass, when nothing is open yet; later it closes the previous table
        // before the name changes.
        t.close();
        t.setTableName(name);
        t.open();
        QStringList names;
        for (Field* f : t.fields())
            names << f->name();
        // BUDZET has no key among its declared fields, so the layer uses a hidden one to address
        // its rows. It must not show among the fields, which leaves two in either table.
        EXPECT_FALSE(names.contains(QStringLiteral("vk_key"), Qt::CaseInsensitive));
        EXPECT_EQ(names.size(), 2);
        EXPECT_TRUE(t.canModify());
    }
    EXPECT_EQ(t.value(QStringLiteral("Opis")).toString(), QStringLiteral("siedem"));
    // OBCA is not in the schema, so the length and the key type below can only come from the
    // engine's description of the table.
    EXPECT_EQ(t.fieldByName(QStringLiteral("Opis")).size(), 12);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NumerRec")).type(), FieldType::AutoInc);
    t.close();
    t.setTableName(QStringLiteral("BEZKLUCZA"));
    EXPECT_THROW(t.open(), DatasetStateError);

    Table budget(db(), QStringLiteral("BUDZET"));
    budget.open();
    for (const char* dataSource : {"Wzorcowanie", "Rozdzielczość"}) {
        budget.append();
        budget.setValue(QStringLiteral("Zrodlo"), QString::fromUtf8(dataSource));
        budget.post();
    }
    // The edit and the delete that follow must each touch a single row. If the hidden key did not
    // tell the rows apart, the remaining one would be missing or hold another value.
    budget.first();
    budget.edit();
    budget.setValue(QStringLiteral("Wartosc"), 0.5);
    budget.post();
    budget.last();
    budget.remove();
    EXPECT_EQ(count(QStringLiteral("BUDZET")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Wartosc FROM BUDZET")).toDouble(), 0.5);
}

// Stands in for a control: counts the notices that arrive through its DataSource and hands over
// its pending text when asked. An empty pending text writes nothing, so a post that has nothing
// typed in the control does not overwrite the name.
class CountingLink : public DataLink {
public:
    int changed = 0, scrolled = 0, states = 0, records = 0, updates = 0;
    QString pending;  // text a control holds, written on updateData
    void dataSetChanged() override { ++changed; }
    void dataSetScrolled() override { ++scrolled; }
    void stateChanged() override { ++states; }
    void recordChanged(const Field*) override { ++records; }
    void updateData() override
    {
        ++updates;
        if (!pending.isEmpty())
            dataset()->fieldByName(QStringLiteral("NazwaSkrocona")).setText(pending);
    }
};

TEST_P(DatasetTest, DataSourcesTellControlsUnlessDisabledAndControlsStartEditing)
{
    addClients({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Table t(db(), QStringLiteral("KLIENT"));
    DataSource source(&t);
    CountingLink control;
    // Notices go from the table to the source and on to this link, which is attached before the
    // table opens.
    control.setDataSource(&source);
    t.open();
    t.next();
    // Only the next() counts; opening the table did not report a scroll.
    EXPECT_EQ(control.scrolled, 1);

    t.disableControls();
    t.next();
    t.first();
    // The calls nest: after two disables one enable is not enough, and the counts must stay as
    // they were.
    t.disableControls();
    t.enableControls();
    EXPECT_EQ(control.scrolled, 1);
    EXPECT_EQ(control.changed, 0);
    t.enableControls();
    EXPECT_EQ(control.changed, 1);  // one notice of everything at the end

    // Typing into a control: its first change starts editing; its text is written before posting.
    EXPECT_TRUE(source.edit());
    EXPECT_EQ(t.state(), DatasetState::Edit);
    control.pending = QStringLiteral("Wpisany");
    // Posting first asks the links to write their text, so the name typed in the control is stored
    // although no one called setValue.
    t.post();
    EXPECT_GE(control.updates, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NazwaSkrocona FROM KLIENT WHERE NumerRec = 1")).toString(),
              QStringLiteral("Wpisany"));
    // Otherwise a later updateData would write the text again.
    control.pending.clear();
    source.setAutoEdit(false);
    // With automatic editing off the source answers false and leaves the table browsing; a
    // read-only table below is an error instead.
    EXPECT_FALSE(source.edit());
    source.setAutoEdit(true);
    t.setReadOnly(true);
    EXPECT_THROW(source.edit(), ReadOnlyError);
}

TEST_P(DatasetTest, LiveQueriesWithParametersEditTheirTable)
{
    const int a = addClient(QStringLiteral("A"));
    const int b = addClient(QStringLiteral("B"));
    // Two orders for A and one for B, so the parameter decides whether the query shows two rows or
    // one.
    for (int k : {a, a, b})
        addRow(QStringLiteral("ZLECENIE"), {{QStringLiteral("NrKlienta"), k}, {QStringLiteral("Numer"), QStringLiteral("Z%1").arg(k)}});
    Query q(db(), QStringLiteral("SELECT * FROM ZLECENIE WHERE NrKlienta = :NrKlienta ORDER BY Numer"));
    // Asks for a query whose records can be edited and written back to the table it reads.
    q.setRequestLive(true);
    q.setParam(QStringLiteral("NrKlienta"), a);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    // The display format comes from the declaration of ZLECENIE, although the dataset is a query.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Kwota")).displayFormat(), QStringLiteral("0.00"));
    q.edit();
    q.setValue(QStringLiteral("Kwota"), 12.5);
    q.post();
    q.append();
    q.setValue(QStringLiteral("NrKlienta"), a);
    q.setValue(QStringLiteral("Numer"), QStringLiteral("A0"));
    q.post();
    EXPECT_EQ(q.recordCount(), 3);
    // A posted record takes its place by the query's own ORDER BY: "A0" comes before both numbers
    // that start with Z.
    EXPECT_EQ(q.recNo(), 1);  // "A0" sorts first
    q.remove();
    // Removing "A0" leaves the three orders made at the start, the one of B included, which this
    // query never showed.
    EXPECT_EQ(count(QStringLiteral("ZLECENIE")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ZLECENIE WHERE Kwota = 12.5")).toInt(), 1);

    Query joined(db(), QStringLiteral("SELECT z.NumerRec, k.NazwaSkrocona FROM ZLECENIE z JOIN KLIENT k ON k.NumerRec = z.NrKlienta"));
    joined.setRequestLive(true);
    // Rows of a join do not belong to one table, so such a query cannot be edited. The refusal
    // comes on opening, not when the option is set.
    EXPECT_THROW(joined.open(), DatasetStateError);
    Query readOnly(db(), QStringLiteral("SELECT * FROM ZLECENIE"));
    readOnly.open();
    EXPECT_FALSE(readOnly.canModify());
    EXPECT_THROW(readOnly.edit(), ReadOnlyError);
    Query change(db(), QStringLiteral("UPDATE ZLECENIE SET Kwota = :k WHERE NrKlienta = :c"));
    change.setParam(QStringLiteral("k"), 1.0);
    change.setParam(QStringLiteral("c"), b);
    // Returns the number of rows changed: only one order belongs to B.
    EXPECT_EQ(change.execSql(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatasetTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest

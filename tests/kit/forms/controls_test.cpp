/*
 * Drives the data-bound form controls with simulated keys and clicks and compares them with the
 * record behind them. A test places a control, binds it to recordsSource and a field, acts on it
 * as a user would, and then looks at the dataset's state, the field's value and the reported
 * errors. Text typed in an edit or a memo waits in the control until the focus leaves it or the
 * record is posted, and only then is it parsed into the field. Check boxes, radio buttons and
 * picks from a list write at once. Leaving a control never posts, so tests that need a stored
 * record call post themselves.
 */
#include "forms_fixture.h"

#include "kit/text/numbers.h"
#include "support/typing.h"

#include <QBuffer>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace formstest;
using kit::forms::DbCheckBox;
using kit::forms::DbComboBox;
using kit::forms::DbDateField;
using kit::forms::DbEdit;
using kit::forms::DbLabel;
using kit::forms::DbLookupComboBox;
using kit::forms::DbMemo;
using kit::forms::DbPicture;
using kit::forms::DbRadioGroup;

// ---- edit masks ----------------------------------------------------------------------------

struct MaskCase {
    // Mask text, then optional parts after semicolons, the last of them the character shown for a
    // blank.
    const char* editMask;
    // The same mask in the notation of QLineEdit::setInputMask, with the blank character after the
    // semicolon.
    const char* inputMask;
};

class InputMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(InputMasks, TranslateTheSystemsMaskToQt)
{
    EXPECT_EQ(kit::forms::inputMaskFor(QString::fromUtf8(GetParam().editMask)), QString::fromUtf8(GetParam().inputMask));
}

// The two notations use the digits the other way round: an optional 9 becomes Qt's 0, and a
// required 0 becomes Qt's 9. Without a part for the blank it is an underscore, so ">LL-l" ends in
// ";_". The pair "<>" turns case conversion off, which Qt writes as "!", whereas a leading "!" is
// dropped. An empty mask stays empty and gets no blank character.
INSTANTIATE_TEST_SUITE_P(Forms, InputMasks,
                         ::testing::Values(MaskCase{"!99/99/9999;1;_", "00.00.0000;_"},  // optional digits, date separator
                                           MaskCase{"00:00;1; ", "99:99; "},            // required digits, blank given
                                           MaskCase{">LL-l", ">AA-a;_"},                // letters
                                           MaskCase{"\\A\\;0", "\\A\\;9;_"},            // escaped literals stay literal
                                           MaskCase{"<>cC_", "!xX ;_"},
                                           MaskCase{"", ""}));

// ---- edit ----------------------------------------------------------------------------------

class EditTest : public FormsFixture {
protected:
    // Gives an edit that already shows the field of the current record, with no focus yet.
    DbEdit* edit(const char* fieldName)
    {
        auto* e = place(new DbEdit);
        e->setDataSource(recordsSource.get());
        e->setDataField(QString::fromUtf8(fieldName));
        return e;
    }
    // Focus comes first because it replaces the display text with the entry text, 85,26 with
    // 85,255, and the selection must cover the latter. The first key then replaces everything. An
    // empty text types nothing and just leaves the content selected.
    void typeOver(DbEdit* e, const QString& text)
    {
        focus(e);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST_F(EditTest, TypingStartsEditingAndThePostStoresTheParsedNumber)
{
    DbEdit* e = edit("Wartosc");
    typeOver(e, "12,5");
    // The first key alone puts the record into editing; the number itself is still only text in
    // the box.
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(e->text(), "12,5");
    records->post();  // the pending text reaches the field before the post
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 12.5);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(EditTest, LeavingTheEditWritesTheTextToTheField)
{
    DbEdit* e = edit("Wartosc");
    typeOver(e, "7,125");
    leave();
    // Leaving hands the value to the field but does not post the record.
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 7.125);
    EXPECT_EQ(e->text(), "7,13");  // the display format again once left
}

TEST_F(EditTest, MovingToAnotherRecordPostsThePendingText)
{
    DbEdit* e = edit("Nazwa");
    typeOver(e, "Zmieniony");
    // Moving away posts the edited record first, so the pending text must go to the first record
    // and not to the one moved to.
    records->next();
    EXPECT_EQ(e->text(), "Drugi");
    records->first();
    EXPECT_EQ(value("Nazwa").toString(), "Zmieniony");
}

// The parameter comes in through WithParamInterface because EditTest is already a test class;
// TestWithParam would bring in a second Test base.
class BadNumbers : public EditTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadNumbers, RefuseThePostAndKeepTheRecordInEditing)
{
    DbEdit* e = edit("Wartosc");
    typeOver(e, QString::fromUtf8(GetParam()));
    // The text is parsed as part of the post, so the failure stops it before anything is stored
    // and the user can correct the entry.
    EXPECT_THROW(records->post(), InvalidValueError);
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(e->text(), QString::fromUtf8(GetParam()));
    EXPECT_TRUE(e->hasPendingValue());

    // Leaving the edit reports the text as no value and keeps it.
    leave();
    // Just one report, from leaving: the exception of the post above went to its caller and not to
    // the reporter.
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(e->text(), QString::fromUtf8(GetParam()));
    EXPECT_THROW(records->post(), InvalidValueError);
    // The refused text has not touched the stored value, even after two attempts to post.
    EXPECT_DOUBLE_EQ(records->fieldByName("Wartosc").oldValue().toDouble(), 85.255);
}

// A letter after a valid beginning, a comma without digits, and a second comma: no part of such a
// text may be taken as the number.
INSTANTIATE_TEST_SUITE_P(Forms, BadNumbers, ::testing::Values("12,a", ",", "1,2,3"));

// A number typed with the decimal point, from the main keys or the keypad, is the number typed;
// a text that is still no number is refused naming the box and stays in it.
struct TypedNumber {
    const char* field;
    const char* keys;
    // Whether the keys are sent as those of the numeric keypad.
    bool keypad;
    const char* shown;  // in the box once typed
    QVariant stored;    // invalid: refused
};

class TypedNumbers : public EditTest, public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(TypedNumbers, TheDecimalPointIsTheCommaAndNoKeyChangesTheNumberSilently)
{
    // The label is tied to the edit before typing, so that a refusal can name the box by its
    // caption.
    const TypedNumber& c = GetParam();
    auto* caption = new QLabel(QStringLiteral("Opis:"));
    layout->addWidget(caption);
    DbEdit* e = edit(c.field);
    kit::forms::labelFor(caption, e);
    focus(e);
    e->selectAll();
    testsupport::typeNumberKeys(e, QString::fromUtf8(c.keys), c.keypad);
    EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    leave();
    // A case with a valid stored value must be accepted without a report; one without must be
    // refused and keep its text.
    if (c.stored.isValid()) {
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_EQ(value(c.field), c.stored);
    } else {
        ASSERT_EQ(errors().size(), 1);
        // The message quotes the text as the box shows it, with commas, and names the caption
        // without its colon.
        EXPECT_EQ(errors()[0], QStringLiteral("\"%1\" nie jest poprawną liczbą. Popraw wartość w polu \"Opis\".")
                                   .arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(e->hasPendingValue());
    }
}

// Each typed point turns into a comma, so "2.5.1" shows as "2,5,1" and is refused rather than
// shortened to 2.5. "2OO" ends in two letters and is not taken as 2. NrSlownika refuses 8,5, which
// Wartosc would accept, instead of rounding it.
INSTANTIATE_TEST_SUITE_P(Forms, TypedNumbers,
                         ::testing::Values(TypedNumber{"Wartosc", "0.3", false, "0,3", 0.3},
                                           TypedNumber{"Wartosc", "198.5", true, "198,5", 198.5},
                                           TypedNumber{"Wartosc", "-2.5", false, "-2,5", -2.5},
                                           TypedNumber{"Wartosc", "2.5.1", false, "2,5,1", QVariant()},
                                           TypedNumber{"Wartosc", "2OO", false, "2OO", QVariant()},
                                           TypedNumber{"NrSlownika", "8.5", true, "8,5", QVariant()},
                                           // A text keeps its point.
                                           TypedNumber{"Nazwa", "ul. 3.5", false, "ul. 3.5", QStringLiteral("ul. 3.5")}));

struct FormatCase {
    const char* format;
    double value;
    // Text without the focus, rounded by the format.
    const char* shown;
    // Text with the focus: the full value, so that editing does not start from a rounded number.
    const char* entry;
};

class DisplayFormats : public EditTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DisplayFormats, ShowThroughTheProgramsFormatterAndTheEntryTextWhenFocused)
{
    const FormatCase& c = GetParam();
    // The format is in place before the edit is bound, so its very first text already uses it.
    records->fieldByName("Wartosc").setDisplayFormat(QString::fromUtf8(c.format));
    records->edit();
    records->setValue("Wartosc", c.value);
    // Posted so that the record is back in Browse; the last check can then show that focus did not
    // start an edit.
    records->post();
    DbEdit* e = edit("Wartosc");
    EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    focus(e);
    EXPECT_EQ(e->text(), QString::fromUtf8(c.entry));
    leave();
    EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(state(), DatasetState::Browse);  // focus alone changes nothing
}

// Halves round away from zero: 85.25 gives 85,3 and 2.5 gives 3. A negative value that rounds to
// zero loses its sign, so -0.004 shows as 0,00 while its entry text keeps the minus.
INSTANTIATE_TEST_SUITE_P(Forms, DisplayFormats,
                         ::testing::Values(FormatCase{"0.00", 85.255, "85,26", "85,255"},
                                           FormatCase{"0.0", 85.25, "85,3", "85,25"},
                                           FormatCase{"0.00", -0.004, "0,00", "-0,004"},
                                           FormatCase{"0", 2.5, "3", "2,5"}));

TEST_F(EditTest, EmptyNumberShowsEmptyAndAnEmptiedEditStoresNull)
{
    // The second record is given a null number, which must show as nothing and not as 0,00.
    records->next();
    records->edit();
    records->setValue("Wartosc", QVariant());
    records->post();
    DbEdit* e = edit("Wartosc");
    EXPECT_EQ(e->text(), "");
    records->first();
    // With no text to type this only focuses and selects; the Delete key below does the emptying.
    typeOver(e, "");
    QTest::keyClick(e, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(value("Wartosc").isNull());
}

TEST_F(EditTest, TheFieldSizeLimitsTheText)
{
    DbEdit* e = edit("Nazwa");
    // The limit comes from the field's size when the edit is bound; the test sets none itself.
    EXPECT_EQ(e->maxLength(), 10);
    typeOver(e, "Bardzo dluga nazwa");
    // The keys after the tenth character are dropped, and the space counts as one of the ten.
    EXPECT_EQ(e->text(), QString("Bardzo dlu"));
}

TEST_F(EditTest, TheEditMaskShapesTheDateWhileTyping)
{
    DbEdit* e = edit("Data");
    EXPECT_EQ(e->text(), "01.03.2024");
    // The mask is there only while the edit has the focus; otherwise the box shows plain display
    // text.
    EXPECT_TRUE(e->inputMask().isEmpty());
    focus(e);
    EXPECT_EQ(e->inputMask(), "00.00.0000;_");
    e->home(false);
    e->selectAll();
    // Deleting the selection clears the digits but leaves the mask, so the eight digits typed next
    // fill the gaps and the dots are not typed.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, "15022025");
    EXPECT_EQ(e->text(), "15.02.2025");
    leave();
    EXPECT_EQ(value("Data").toDate(), QDate(2025, 2, 15));
    EXPECT_TRUE(e->inputMask().isEmpty());
}

TEST_F(EditTest, EscapeBringsBackTheFieldsText)
{
    DbEdit* e = edit("Nazwa");
    typeOver(e, "Inny");
    // Escape throws away only the text waiting in the box, so the later leave and post have
    // nothing to write.
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(e->text(), "Pierwszy");
    EXPECT_FALSE(e->hasPendingValue());
    leave();
    records->post();
    EXPECT_EQ(value("Nazwa").toString(), "Pierwszy");
}

struct ReadOnlyCase {
    // Also the end of the test's name, so only letters, digits and underscores are allowed.
    const char* name;
    // Blocks editing in one way; it runs on an edit that is already bound.
    std::function<void(Table&, DataSource&, DbEdit&)> make;
};

class ReadOnlyEdits : public EditTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyEdits, TakeNoTypingAndStartNoEdit)
{
    DbEdit* e = edit("Nazwa");
    GetParam().make(*records, *recordsSource, *e);
    typeOver(e, "X");
    // The qualified call asks the Qt line edit itself, which must refuse keys whether the block
    // was set on the field, the dataset, the source or the control.
    EXPECT_TRUE(e->QLineEdit::isReadOnly());
    EXPECT_EQ(e->text(), "Pierwszy");
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_TRUE(errors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadOnlyEdits,
    ::testing::Values(ReadOnlyCase{"field", [](Table& t, DataSource&, DbEdit& e) {
                                       // The field is set again after the change, so that the edit
                                       // is bound with the new setting in force.
                                       t.fieldByName("Nazwa").setReadOnly(true);
                                       e.setDataField("Nazwa");
                                   }},
                      ReadOnlyCase{"dataset", [](Table& t, DataSource&, DbEdit& e) {
                                       t.setReadOnly(true);
                                       e.setDataField("Nazwa");
                                   }},
                      ReadOnlyCase{"control", [](Table&, DataSource&, DbEdit& e) { e.setReadOnly(true); }},
                      ReadOnlyCase{"noAutoEdit",
                                   [](Table&, DataSource& s, DbEdit& e) {
                                       // Without automatic editing, typing may not put the record
                                       // into editing, so in Browse the box behaves as read-only.
                                       s.setAutoEdit(false);
                                       e.setDataField("Nazwa");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, DisabledControlsHearNothingUntilEnabled)
{
    DbEdit* e = edit("Nazwa");
    // While disabled, the edit keeps the first record's text through both moves; enabling brings
    // it straight to the third.
    records->disableControls();
    records->next();
    records->next();
    EXPECT_EQ(e->text(), "Pierwszy");
    records->enableControls();
    EXPECT_EQ(e->text(), "Trzeci");
}

TEST_F(EditTest, ClosingTheDatasetEmptiesTheEdit)
{
    DbEdit* e = edit("Nazwa");
    records->close();
    // A closed dataset has no record to show or change. The binding outlives the closing, so
    // opening again fills the edit without setting the field anew.
    EXPECT_EQ(e->text(), "");
    EXPECT_TRUE(e->QLineEdit::isReadOnly());
    records->open();
    EXPECT_EQ(e->text(), "Pierwszy");
}

TEST_F(EditTest, ErrorsGoToTheInstalledReporter)
{
    QStringList reported;
    // The lambda writes to this test's own list, so it must not be called once the test has ended.
    kit::forms::setErrorReporter([&](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    DbEdit* e = edit("Wartosc");
    typeOver(e, "abc");
    leave();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("abc"));
    // The installed reporter takes the place of the fixture's, so the error is reported once and
    // not to both.
    EXPECT_TRUE(errors().isEmpty());
}

// ---- memo, check box, combos, radio group --------------------------------------------------

class ControlsTest : public FormsFixture {};

TEST_F(ControlsTest, MemoTypingStartsEditingAndIsWrittenWhenLeft)
{
    auto* m = place(new DbMemo);
    m->setDataSource(recordsSource.get());
    m->setDataField("Opis");
    EXPECT_EQ(m->toPlainText(), "");
    focus(m);
    QTest::keyClicks(m, "Linia");
    // Return is part of the text in a memo, and it is stored as a plain newline.
    QTest::keyClick(m, Qt::Key_Return);
    QTest::keyClicks(m, "druga");
    EXPECT_EQ(state(), DatasetState::Edit);
    leave();
    EXPECT_EQ(value("Opis").toString(), "Linia\ndruga");
    records->post();
    records->next();
    // The second record has no text, so the first one's must not stay behind.
    EXPECT_EQ(m->toPlainText(), "");
}

TEST_F(ControlsTest, AMemoOnATextFieldTakesNoMoreThanItsSize)
{
    auto* m = place(new DbMemo);
    m->setDataSource(recordsSource.get());
    m->setDataField("Nazwa");  // text of 10
    focus(m);
    m->selectAll();
    QTest::keyClicks(m, "Ala ma kota i psa");
    // The memo applies the field's limit while typing, so what is seen is what gets stored: ten
    // characters, two spaces included.
    EXPECT_EQ(m->toPlainText(), "Ala ma kot");
    leave();
    EXPECT_EQ(value("Nazwa").toString(), "Ala ma kot");
}

TEST_F(ControlsTest, CheckBoxIsGreyWhileEmptyAndAClickNeverEmptiesIt)
{
    records->next();  // Flaga empty
    auto* c = place(new DbCheckBox);
    c->setDataSource(recordsSource.get());
    c->setDataField("Flaga");
    // Grey stands for null, which differs from an unticked false.
    EXPECT_EQ(c->checkState(), Qt::PartiallyChecked);
    clickIndicator(c);
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(value("Flaga"), QVariant(true));
    EXPECT_EQ(c->checkState(), Qt::Checked);
    clickIndicator(c);
    EXPECT_EQ(value("Flaga"), QVariant(false));
    // A three-state QCheckBox would go from unticked to grey here. This one goes back to ticked,
    // so clicks alternate between true and false, and only the cancel below brings back null.
    clickIndicator(c);
    EXPECT_EQ(value("Flaga"), QVariant(true));
    records->cancel();
    EXPECT_EQ(c->checkState(), Qt::PartiallyChecked);
}

TEST_F(ControlsTest, ReadOnlyCheckBoxIgnoresClicks)
{
    auto* c = place(new DbCheckBox);
    c->setDataSource(recordsSource.get());
    c->setDataField("Flaga");
    c->setReadOnly(true);
    clickIndicator(c);
    // The first record's flag is true, and the click must change neither the tick nor the state.
    EXPECT_EQ(c->checkState(), Qt::Checked);
    EXPECT_EQ(state(), DatasetState::Browse);
}

TEST_F(ControlsTest, ComboStoresThePickedOrTypedText)
{
    auto* c = place(new DbComboBox);
    c->setItems({"Sprawny", "Nie sprawny"});
    c->setDataSource(recordsSource.get());
    c->setDataField("Nazwa");
    // The stored text is not among the items. It is still shown, with index -1, so that opening a
    // record does not hide or replace an unlisted value.
    EXPECT_EQ(c->currentText(), "Pierwszy");
    EXPECT_EQ(c->currentIndex(), -1);

    c->setTextEditable(false);
    // From index -1, Down goes to the first item, and a pick is written to the field without
    // waiting for the focus to leave.
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(value("Nazwa").toString(), "Sprawny");
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(value("Nazwa").toString(), "Nie sprawn");  // cut to the field's size
    records->post();

    // Must precede the typing below, since QComboBox has a line edit only while it is editable.
    c->setTextEditable(true);
    focus(c);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), "Wpisany");
    EXPECT_EQ(state(), DatasetState::Edit);
    // Typed text, unlike a pick, is still pending here; the post collects it.
    records->post();
    EXPECT_EQ(value("Nazwa").toString(), "Wpisany");
}

TEST_F(ControlsTest, LookupComboShowsTheListTextAndStoresTheKey)
{
    auto* c = place(new DbLookupComboBox);
    // List, key and list fields are set before the data field, so that the key can be turned into
    // its text as soon as the combo is bound.
    c->setListSource(dictionarySource.get());
    c->setKeyField("NumerRec");
    // The first name gives the text shown in the combo; the names after it become further columns
    // of the drop-down.
    c->setListFields("Nazwa;Kod");
    c->setDataSource(recordsSource.get());
    c->setDataField("NrSlownika");
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->currentText(), "Beta");
    EXPECT_EQ(c->model()->index(1, 1).data().toString(), "B");  // the second list field drops down beside it

    QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_EQ(c->currentText(), "Beta");
    // Down and Up end on the same key, but each step was a pick, so the record stays in editing.
    // The cancel makes the next step start from Browse again.
    EXPECT_EQ(state(), DatasetState::Edit);
    records->cancel();
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->currentText(), "Gamma");
    EXPECT_EQ(state(), DatasetState::Edit);
    // The expected key is looked up in the dictionary, so the test does not depend on the number
    // Gamma was given.
    EXPECT_EQ(value("NrSlownika"), dictionary->lookup("Nazwa", QString("Gamma"), "NumerRec"));
    records->post();

    records->next();  // no key: nothing shown
    EXPECT_EQ(c->currentIndex(), -1);
    records->edit();
    // An unknown key clears the choice and raises no error, and a valid key set afterwards is
    // shown as usual.
    records->setValue("NrSlownika", 99);  // a key the list lacks
    EXPECT_EQ(c->currentIndex(), -1);
    records->setValue("NrSlownika", 1);
    EXPECT_EQ(c->currentText(), "Alfa");
    records->cancel();

    // A list that changes is read again.
    records->first();
    // The first record refers to Gamma by its key, so renaming the list entry must change the
    // shown text without touching that record.
    dictionary->locate("Nazwa", QString("Gamma"));
    dictionary->edit();
    dictionary->setValue("Nazwa", QString("Gamma 2"));
    dictionary->post();
    EXPECT_EQ(c->currentText(), "Gamma 2");
}

class RadioGroupTest : public FormsFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as it provides the records whose field gets the handlers.
        FormsFixture::SetUp();
        // The equipment flags' handlers: "Tak"/"Nie", any other entry stores false.
        Field& stateField = records->fieldByName("Stan");
        // Null gives an empty text, which matches neither button, so an unset flag leaves the
        // group without a choice.
        stateField.onGetText = [](const Field& f, bool) {
            return f.isNull() ? QString() : f.asBoolean() ? QStringLiteral("Tak") : QStringLiteral("Nie");
        };
        // The group hands over the text of the chosen button and this turns it into the boolean.
        // Both handlers are in place before the group is bound, so its first reading uses them.
        stateField.onSetText = [](Field& f, const QString& text) { f.setValue(text == QStringLiteral("Tak")); };
        group = place(new DbRadioGroup(QStringLiteral("Włączony do eksploatacji ")));
        group->setItems({"Tak", "Nie"});
        group->setDataSource(recordsSource.get());
        group->setDataField("Stan");
    }
    DbRadioGroup* group = nullptr;
};

TEST_F(RadioGroupTest, StoresThroughTheFieldsTextHandler)
{
    EXPECT_EQ(group->checkedIndex(), -1);  // empty: nothing chosen
    // The second button is "Nie", which the handler stores as false and not as null.
    clickIndicator(group->button(1));
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(value("Stan"), QVariant(false));
    clickIndicator(group->button(0));
    EXPECT_EQ(value("Stan"), QVariant(true));
    // Back to Browse, so that the last click of the test can show that it starts no edit.
    records->post();
    records->next();
    EXPECT_EQ(group->checkedIndex(), -1);
    records->first();
    EXPECT_EQ(group->checkedIndex(), 0);
    clickIndicator(group->button(0));  // the choice it holds already: no change
    EXPECT_EQ(state(), DatasetState::Browse);
}

TEST_F(RadioGroupTest, ValuesOtherThanCaptionsAndReadOnlyGroups)
{
    group->setItems({"Wzorzec", "Przyrząd"});
    // The values are what is exchanged with the field, and the items are only captions. False
    // reads as "Nie", the second value, so the button captioned "Przyrząd" is chosen.
    group->setValues({"Tak", "Nie"});
    records->edit();
    records->setValue("Stan", false);
    EXPECT_EQ(group->checkedIndex(), 1);
    records->post();

    group->setReadOnly(true);
    clickIndicator(group->button(0));
    // A refused click must also leave the button unchecked, or the group would show a choice the
    // record does not hold.
    EXPECT_EQ(group->checkedIndex(), 1);
    EXPECT_EQ(state(), DatasetState::Browse);
}

// ---- label, picture ------------------------------------------------------------------------

TEST_F(ControlsTest, LabelShowsTheDisplayTextAsPlainText)
{
    auto* l = place(new DbLabel);
    l->setDataSource(recordsSource.get());
    l->setDataField("Wartosc");
    EXPECT_EQ(l->text(), "85,26");
    // As plain text, characters such as < in a field are shown and not read as markup.
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    records->next();
    EXPECT_EQ(l->text(), "1,50");
}

TEST_F(ControlsTest, PictureShowsTheBlob)
{
    // The picture is made in memory and encoded as PNG, so the test needs no image file.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    records->edit();
    records->setValue("Obraz", png);
    records->post();

    auto* p = place(new DbPicture);
    p->setDataSource(recordsSource.get());
    p->setDataField("Obraz");
    EXPECT_TRUE(p->hasPicture());
    // The size differs in width and height, so a picture that was scaled or turned would be
    // noticed.
    EXPECT_EQ(p->pixmap().size(), QSize(4, 3));
    records->next();
    EXPECT_FALSE(p->hasPicture());
}

// ---- date field ----------------------------------------------------------------------------

struct PickCase {
    const char* name;
    // What the picker returns: true for a date chosen, false for cancelled.
    bool chosen;
    // What the picker writes through its pointer, in the cancelled case too.
    QDate date;
    // What the field must hold afterwards.
    QDate stored;
};

class DateFieldButton : public FormsFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(DateFieldButton, PutsTheRecordIntoEditingAndWritesAChosenDate)
{
    const PickCase& c = GetParam();
    QDate offered;
    int calls = 0;
    // The picker receives the field's date through the pointer and answers through the same
    // pointer, so the offered date is copied before it is overwritten.
    kit::forms::setCalendarPicker([&](QDate* date) {
        ++calls;
        offered = *date;
        *date = c.date;
        return c.chosen;
    });
    auto* f = place(new DbDateField);
    f->setDataSource(recordsSource.get());
    f->setDataField("Data");
    EXPECT_EQ(f->edit()->text(), "01.03.2024");
    QTest::mouseClick(f->button(), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(offered, QDate(2024, 3, 1));
    EXPECT_EQ(state(), DatasetState::Edit);  // also when no date was chosen
    EXPECT_EQ(value("Data").toDate(), c.stored);
    EXPECT_EQ(f->edit()->text(), kit::text::formatDate(c.stored));
}

// The cancelled case writes 31 January 2025 as well but returns false, so the field must keep 1
// March 2024: the date counts only together with the result.
INSTANTIATE_TEST_SUITE_P(Forms, DateFieldButton,
                         ::testing::Values(PickCase{"chosen", true, QDate(2025, 1, 31), QDate(2025, 1, 31)},
                                           PickCase{"cancelled", false, QDate(2025, 1, 31), QDate(2024, 3, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, DateFieldTakesTenCharactersAndItsButtonDoesNothingOnAReadOnlyField)
{
    int calls = 0;
    // Would report a chosen date if it were called, so a button that ignored the block would show
    // in both the count and the state.
    kit::forms::setCalendarPicker([&](QDate*) { return ++calls > 0; });
    auto* f = place(new DbDateField);
    f->setDataSource(recordsSource.get());
    f->setDataField("Data");
    f->setReadOnly(true);
    // Two dots and eight digits, as in 01.03.2024.
    EXPECT_EQ(f->edit()->maxLength(), 10);
    QTest::mouseClick(f->button(), Qt::LeftButton);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state(), DatasetState::Browse);
}

struct FirstFreeCase {
    const char* name;
    bool byTab;  // else a click at the right end of the empty entry
};

class MaskedDateEntry : public FormsFixture, public ::testing::WithParamInterface<FirstFreeCase> {};

TEST_P(MaskedDateEntry, TypingStartsAtTheFirstFreePositionWhereverTheCursorWasPut)
{
    records->next();  // "Drugi": no date
    auto* f = place(new DbDateField);
    f->setDataSource(recordsSource.get());
    f->setDataField("Data");
    if (GetParam().byTab) {
        // Starts from the neighbouring widget so that a real Tab brings the focus; the assertion
        // stops the test if it lands elsewhere, as the keys would then go to the wrong widget.
        focus(spare);
        QTest::keyClick(spare, Qt::Key_Tab);
        ASSERT_TRUE(f->edit()->hasFocus());
    } else {
        // Four pixels from the right edge, well behind the first gap of the mask. Typing from
        // there would lose digits or put them in the wrong places.
        QTest::mouseClick(f->edit(), Qt::LeftButton, {}, QPoint(f->edit()->width() - 4, f->edit()->height() / 2));
    }
    typeKeys("05062024");
    leave();
    // All eight digits landed in order, day first: 05, 06, 2024.
    EXPECT_EQ(value("Data").toDate(), QDate(2024, 6, 5));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, MaskedDateEntry,
                         ::testing::Values(FirstFreeCase{"click", false}, FirstFreeCase{"tab", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, AFilledMaskedDateKeepsTheCursorWhereItIsClicked)
{
    auto* f = place(new DbDateField);
    f->setDataSource(recordsSource.get());
    f->setDataField("Data");
    // Two pixels from the left edge is in front of the first digit. With no gaps to fill, the
    // cursor must not be moved from there.
    QTest::mouseClick(f->edit(), Qt::LeftButton, {}, QPoint(2, f->edit()->height() / 2));
    EXPECT_EQ(f->edit()->cursorPosition(), 0);
    QTest::keyClick(f->edit(), Qt::Key_End);
    EXPECT_EQ(f->edit()->cursorPosition(), 10) << "a date already typed is edited where the user puts the cursor";
}

TEST_F(ControlsTest, AFieldsMessagesNameItByTheCaptionItsLabelGives)
{
    auto* caption = new QLabel(QStringLiteral("Data pomiaru:"));
    auto* f = new DbDateField;
    f->setDataSource(recordsSource.get());
    f->setDataField("Data");
    // The label is tied to the whole date field, although the keys go to the edit inside it; the
    // message must still find the caption.
    kit::forms::labelFor(caption, f);
    layout->addWidget(caption);
    place(f);
    EXPECT_EQ(caption->buddy(), f);
    focus(f->edit());
    f->edit()->selectAll();
    // The mask accepts these digits, since it checks only their kind. That February has no 31st
    // day is found when the text is parsed on leaving.
    typeKeys("31022024");
    leave();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0],
              "\"31.02.2024\" nie jest poprawną datą (dd.mm.rrrr). Popraw wartość w polu \"Data pomiaru\".");
}

}  // namespace

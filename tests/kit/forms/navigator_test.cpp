/*
 * Clicks the buttons of a DbNavigator and checks what becomes of the fixture's table of three
 * records. Each test gets its navigator from navigator(), bound to recordsSource; the bound edit
 * and the grid use the same source, so a change made through one of them has to reach the others.
 * enabled() turns the button states into one string, which the table of states compares whole.
 * Answers to a question are queued before the click that asks it.
 */
#include "forms_fixture.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"

#include <QToolButton>

namespace {

using namespace formstest;
using kit::forms::DbNavigator;
using Button = kit::forms::NavigatorButton;

class NavigatorTest : public FormsFixture {
protected:
    DbNavigator* navigator()
    {
        auto* n = place(new DbNavigator);
        n->setDataSource(recordsSource.get());
        return n;
    }
    // The enabled buttons as a string in their order: First Prior Next Last Insert Delete Edit
    // Post Cancel Refresh, "1" for enabled.
    static std::string enabled(DbNavigator* n)
    {
        std::string out;
        // The cast needs the enumerators to run from 0 without gaps in the order given above.
        // Tests that cut a piece out of the string count on it too: substr(0, 4) is the four
        // moves.
        for (int i = 0; i < DbNavigator::buttonCount; ++i)
            out += n->button(Button(i))->isEnabled() ? '1' : '0';
        return out;
    }
    // The click goes through the button's own event handling, so a disabled button ignores it and
    // the check that follows sees an unchanged dataset.
    void press(DbNavigator* n, Button b) { QTest::mouseClick(n->button(b), Qt::LeftButton); }
};

struct StateCase {
    const char* name;
    std::function<void(Table&, Database&)> arrange;
    const char* enabled;
};

class NavigatorStates : public NavigatorTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(NavigatorStates, FollowThePositionAndStateOfTheDataset)
{
    DbNavigator* n = navigator();
    // The dataset changes after the navigator is bound, so the buttons must follow the change and
    // not merely show the state they met at binding.
    GetParam().arrange(*records, *db);
    EXPECT_EQ(enabled(n), GetParam().enabled);
}

// At the last record 1100111001 reads: First and Prior on, Next and Last off, Insert, Delete and
// Edit on, Post and Cancel off, Refresh on. In editing and inserting, Edit goes off while Post and
// Cancel come on.
INSTANTIATE_TEST_SUITE_P(
    Forms, NavigatorStates,
    ::testing::Values(
        //                                                              FPNLIDEPCR
        StateCase{"atTheFirst", [](Table&, Database&) {}, "0011111001"},
        StateCase{"inTheMiddle", [](Table& t, Database&) { t.next(); }, "1111111001"},
        StateCase{"atTheLast", [](Table& t, Database&) { t.last(); }, "1100111001"},
        StateCase{"editing", [](Table& t, Database&) { t.edit(); }, "0011110111"},
        StateCase{"inserting", [](Table& t, Database&) { t.append(); }, "1111110111"},
        StateCase{"empty",
                  [](Table& t, Database& db) {
                      // The SQL goes past the table object, so it takes the refresh to show it
                      // empty. Edit then stays enabled, Delete does not.
                      db.execute("DELETE FROM REKORDY");
                      t.refresh();
                  },
                  "0000101001"},
        StateCase{"readOnly",
                  [](Table& t, Database&) {
                      // The table is closed for the switch and opened again, so the buttons pass
                      // through the all-off state and must come back with just the moves and
                      // Refresh.
                      t.close();
                      t.setReadOnly(true);
                      t.open();
                  },
                  "0011000001"},
        StateCase{"closed", [](Table& t, Database&) { t.close(); }, "0000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorTest, ButtonsMoveAndChangeTheDataset)
{
    DbNavigator* n = navigator();
    press(n, Button::Next);
    EXPECT_EQ(records->recNo(), 2);
    press(n, Button::Last);
    EXPECT_EQ(records->recNo(), 3);
    EXPECT_EQ(enabled(n).substr(0, 4), "1100");
    press(n, Button::Prior);
    EXPECT_EQ(records->recNo(), 2);
    press(n, Button::First);
    EXPECT_EQ(records->recNo(), 1);
    press(n, Button::Edit);
    EXPECT_EQ(state(), DatasetState::Edit);
    press(n, Button::Cancel);
    EXPECT_EQ(state(), DatasetState::Browse);
    press(n, Button::Insert);
    EXPECT_EQ(state(), DatasetState::Insert);
    records->setValue("Nazwa", QString("Nowy"));
    press(n, Button::Post);
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_EQ(records->recordCount(), 4);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(NavigatorTest, PostTakesTheTextTypedInABoundEditThatKeepsTheFocus)
{
    DbNavigator* n = navigator();
    auto* e = place(new kit::forms::DbEdit);
    e->setDataSource(recordsSource.get());
    e->setDataField("Wartosc");
    focus(e);
    e->selectAll();
    // No focus change hands the text over, so Post itself has to fetch it from the edit. The
    // decimal comma is read as such: "4,25" becomes 4.25.
    QTest::keyClicks(e, "4,25");
    // Typing alone has put the dataset into editing, before the edit gives up its text.
    EXPECT_TRUE(n->button(Button::Post)->isEnabled());
    press(n, Button::Post);
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 4.25);
}

TEST_F(NavigatorTest, DeleteAsksFirst)
{
    DbNavigator* n = navigator();
    dialogs.push(kit::forms::Answer::no());
    press(n, Button::Delete);
    EXPECT_EQ(records->recordCount(), 3);
    dialogs.push(kit::forms::Answer::yes());
    press(n, Button::Delete);
    EXPECT_EQ(records->recordCount(), 2);
    // The first record is gone and the one after it has become current.
    EXPECT_EQ(value("Nazwa").toString(), "Drugi");
    ASSERT_EQ(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::Question);
    EXPECT_EQ(dialogs.prompts()[0].text, "Usunąć rekord?");
}

TEST_F(NavigatorTest, ARefusedPostIsReportedAndTheRecordStaysInEditing)
{
    records->fieldByName("Nazwa").setRequired(true, QStringLiteral("Pole \"Nazwa\" nie może pozostać niewypełnione."));
    DbNavigator* n = navigator();
    records->edit();
    records->setValue("Nazwa", QVariant());
    press(n, Button::Post);
    EXPECT_EQ(errors(), QStringList({QStringLiteral("Pole \"Nazwa\" nie może pozostać niewypełnione.")}));
    EXPECT_EQ(state(), DatasetState::Edit);
    // Positions 7 and 8 are Post and Cancel: after the refusal the user can still correct and
    // post, or give up.
    EXPECT_EQ(enabled(n).substr(7, 2), "11");
}

TEST_F(NavigatorTest, HiddenButtonsAndHints)
{
    DbNavigator* n = navigator();
    n->setVisibleButtons({Button::Post, Button::Cancel});
    n->setHint(Button::Post, QStringLiteral("Zatwierdź zmiany"));
    for (int i = 0; i < DbNavigator::buttonCount; ++i)
        EXPECT_EQ(n->button(Button(i))->isVisible(), Button(i) == Button::Post || Button(i) == Button::Cancel) << i;
    EXPECT_EQ(n->button(Button::Post)->toolTip(), QString::fromUtf8("Zatwierdź zmiany"));
    EXPECT_EQ(n->button(Button::Cancel)->toolTip(), QString::fromUtf8("Cofnij zmiany w bieżącym rekordzie"));
    // The test of the edit that keeps its focus relies on this policy.
    EXPECT_EQ(n->button(Button::Post)->focusPolicy(), Qt::NoFocus);
}

// After Insert the typing goes into the new row of the grid that shows it: its first editable
// cell. Insert puts the row above the current one, or after the last where the window asks.
TEST_F(NavigatorTest, InsertPutsTheFocusIntoTheNewRowsFirstEditableCell)
{
    for (const bool appends : {false, true}) {
        SCOPED_TRACE(appends ? "appending" : "inserting");
        auto* g = place(new kit::forms::DbGrid);
        g->setReadOnly(false);
        // "Nazwa" is read-only, so the first editable cell is in column 1.
        g->setColumns(
            {kit::forms::GridColumn("Nazwa", "Nazwa", 100).setReadOnly(), {"Wartosc", "", 90}, {"Data", "", 90}});
        g->setDataSource(recordsSource.get());
        DbNavigator* n = navigator();
        n->setAppendOnInsert(appends);
        records->first();
        // Starting in column 2 shows that Insert moves to column 1 and does not just keep the
        // column.
        g->setCurrentIndex(g->model()->index(0, 2));
        n->button(Button::Post)->setFocus();
        press(n, Button::Insert);
        EXPECT_EQ(records->state(), DatasetState::Insert);
        EXPECT_EQ(g->currentRecord(), appends ? 3 : 0);
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->currentIndex().row(), g->currentRecord());
        EXPECT_EQ(g->currentIndex().column(), 1);
        // Dropping the new row brings back three records, so the second round again finds the
        // appended row at index 3.
        records->cancel();
        delete n;
        delete g;
    }
}

}  // namespace

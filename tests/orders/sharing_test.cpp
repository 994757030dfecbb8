// Two computers on one database through the program's windows: the first runs the main window's
// client and order operations, the second works on the same database over a connection of its own.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "kit/db/errors.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/dialogs.h"
#include "orders/client_window.h"
#include "orders/order_chain_operations.h"
#include "orders/order_window.h"
#include "shell/schema.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using kit::db::Engine;
using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;
using testsupport::ModalDriver;

namespace {

const int kGuardClosed = 4;  // the close guard's box closed: the main window saves afterwards

// Replaces a field's content as a user would, by keys and not by setting the text. The selection
// makes the typing overwrite the old value, and the Tab at the end leaves the field.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// f_ is the first computer, with the data module and windows under test, and other_ the second,
// which only sends SQL over its own connection. client_ is the record on which they meet. Tests
// prepare the answers in script, start an operation with press(), and let other_ step in from
// inside the open dialog.
class SharingThroughWindowsTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f_ = std::make_unique<DataModuleFixture>(false, GetParam());
        orders::InstallOperations();
        // The first computer waits for a lock only briefly here.
        auto& dm = f_->dm();
        kit::db::Connection c = dm.Database1.connection();
        // In milliseconds. The timeout belongs to the connection's settings, so the database is
        // closed and opened again with the changed copy, and the datasets are opened anew after
        // it.
        c.busyTimeoutMs = 300;
        dm.Database1.close();
        dm.Database1.open(c);
        for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&dm.TKlient), static_cast<kit::db::Dataset*>(&dm.TZlecenie),
                                    static_cast<kit::db::Dataset*>(&dm.TZakresZlecenia), static_cast<kit::db::Dataset*>(&dm.TMetody)})
            d->open();
        // Has a connection name of its own, so the two databases do not share one connection and
        // can lock each other out.
        other_ = std::make_unique<kit::db::Database>(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
        other_->open(c);
        // A client of its own, without orders, the first computer standing on it.
        dm.TKlient.append();
        testsupport::fillRequired(dm.TKlient);
        // Set after fillRequired(), so this name is the one that is posted.
        dm.TKlient.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Wspólny"));
        dm.TKlient.post();
        client_ = dm.TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger();
    }
    void TearDown() override
    {
        // The second connection closes before the fixture that holds the database is taken down.
        other_.reset();
        f_.reset();
    }
    void press(const QString& name) { ASSERT_TRUE(RunAction(name)) << name.toStdString(); }
    // Reads over the second connection, so it shows what the first computer really stored and not
    // what its dataset holds in memory.
    QString storedAddress()
    {
        return other_
            ->scalar(QStringLiteral("SELECT Adres FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), client_}})
            .toString();
    }
    void otherSetsAddress(const QString& address)
    {
        other_->execute(QStringLiteral("UPDATE KLIENT SET Adres = :a WHERE NumerRec = :k"),
                        {{QStringLiteral("a"), address}, {QStringLiteral("k"), client_}});
    }
    DataModule& dm() { return f_->dm(); }

    std::unique_ptr<DataModuleFixture> f_;
    std::unique_ptr<kit::db::Database> other_;
    ScriptedDialogs script;
    int client_ = 0;
};

TEST_P(SharingThroughWindowsTest, ALostUpdateIsToldAndTheUserReloadsOrKeepsEditing)
{
    // Both answers to the same conflict. The address is set back at the start of each round, so
    // the second does not depend on how the first ended.
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "reload" : "keep editing");
        otherSetsAddress(QStringLiteral("ul. Stara 1"));
        int shown = 0;
        ModalDriver driver([&](QDialog& d) {
            auto* editor = dynamic_cast<ClientEditor*>(&d);
            ASSERT_NE(editor, nullptr);
            // The first time the window opens, this computer types one address and the other then
            // stores another, so the save on closing meets a changed record. The window opens a
            // second time only if the user keeps editing.
            if (++shown == 1) {
                typeInto(editor->Pole("Adres"), QStringLiteral("ul. Pierwsza 1"));
                otherSetsAddress(QStringLiteral("ul. Druga 2"));
            } else {
                // Editing goes on with what this computer typed.
                EXPECT_EQ(editor->Pole("Adres")->text(), QStringLiteral("ul. Pierwsza 1"));
            }
            editor->close();
        });
        script.clear();
        // Answers are used in order: the close guard, then the question about the changed record.
        // After a no the editor returns and closes again, which needs a third answer for the
        // guard.
        script.push(Answer::button(kGuardClosed));
        script.push(reload ? Answer::yes() : Answer::no());
        if (!reload)
            script.push(Answer::button(kGuardClosed));
        press("SpeedButton7");
        ASSERT_GE(script.prompts().size(), 2u);
        EXPECT_TRUE(script.prompts()[1].text.startsWith(QStringLiteral("Rekord został zmieniony przez innego użytkownika.")));
        EXPECT_EQ(shown, reload ? 1 : 2);
        // Reloading gives up the typed address and keeps the one of the other computer. Going on
        // with the edit lets the second save overwrite it.
        EXPECT_EQ(storedAddress(), reload ? QStringLiteral("ul. Druga 2") : QStringLiteral("ul. Pierwsza 1"));
        EXPECT_EQ(dm().TKlient.fieldByName(QStringLiteral("Adres")).asString(), storedAddress());
        EXPECT_EQ(dm().TKlient.state(), kit::db::DatasetState::Browse);
        // No question came up beyond those with a scripted answer.
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST_P(SharingThroughWindowsTest, TheClientEditorStaysReadOnlyOnAClientDeletedByTheOtherComputer)
{
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<ClientEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        // The edit has begun before the record is deleted, so the Post below is what finds out
        // that it is gone.
        typeInto(editor->Pole("Adres"), QStringLiteral("ul. Nowa 5"));
        other_->execute(QStringLiteral("DELETE FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), client_}});
        editor->Navigator()->perform(kit::forms::NavigatorButton::Post);
        // The qualified call asks QLineEdit itself, past any function of the same name in the
        // field's own class.
        EXPECT_TRUE(editor->Pole("Adres")->QLineEdit::isReadOnly());
        EXPECT_TRUE(editor->Pole("NazwaSkrocona")->QLineEdit::isReadOnly());
        EXPECT_EQ(editor->Pole("NazwaSkrocona")->text(), QStringLiteral("Wspólny"));
        typeInto(editor->Pole("Telefon1T"), QStringLiteral("123"));  // nothing to edit any more
        // While the window is open the dataset stays on the deleted client, so the user still sees
        // whose data it was.
        EXPECT_EQ(dm().TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(), client_);
        EXPECT_EQ(dm().TKlient.state(), kit::db::DatasetState::Browse);
        editor->close();
    });
    press("SpeedButton7");
    // Comparing the whole list shows that the deletion was told once and that typing into the
    // locked field and closing brought no further message.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Rekord został usunięty przez innego użytkownika.")});
    // Closed, the list moves on.
    EXPECT_FALSE(dm().TKlient.isRecordDeleted());
    EXPECT_NE(dm().TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(), client_);
}

TEST_P(SharingThroughWindowsTest, DeletingAClientTakesTheOrderTheOtherComputerAddedAndTheListsShowIt)
{
    ASSERT_TRUE(dm().TZlecenie.isEmpty());
    // Stored by the other computer after the first one's list was read and found empty, so the
    // deletion has to go by the database and not by that list.
    other_->execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (:k, '9/2024')"),
                    {{QStringLiteral("k"), client_}});
    script.push(Answer::button(1));
    press("SpeedButton1");
    EXPECT_EQ(f_->count("ZLECENIE", "NrKlienta", client_), 0);
    EXPECT_EQ(f_->count("KLIENT", "NumerRec", client_), 0);
    // No record is left pointing at a parent that is gone.
    EXPECT_TRUE(other_->findOrphans().isEmpty());
}

TEST_P(SharingThroughWindowsTest, AnOrderAddedUnderAClientTheOtherComputerDeletedIsRefused)
{
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<OrderEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        // The client disappears while the editor for its new order is already open, so the refusal
        // can only come when the order is saved on closing.
        other_->execute(QStringLiteral("DELETE FROM KLIENT WHERE NumerRec = :k"), {{QStringLiteral("k"), client_}});
        typeInto(editor->Pole("SposobZgloszenia"), QStringLiteral("telefon"));
        typeInto(editor->Pole("NumerEwidencyjnyZlecania"), QStringLiteral("8/2024"));
        typeInto(editor->DateField("DataPrzyjecia")->edit(), QStringLiteral("05.06.2024"));
        editor->close();
    });
    script.push(Answer::button(kGuardClosed));
    press("SpeedButton13");
    // Text 0 is that of the close guard. value() gives empty text if there is no second message,
    // so the test fails here without reading past the end.
    EXPECT_EQ(script.texts().value(1), QStringLiteral("Nie można zapisać rekordu: jego rekord nadrzędny (klient) został "
                                                      "usunięty przez innego użytkownika."));
    EXPECT_EQ(f_->count("ZLECENIE", "NrKlienta", client_), 0);
    // The refused order is not left behind as an open edit.
    EXPECT_EQ(dm().TZlecenie.state(), kit::db::DatasetState::Browse);
    EXPECT_NE(dm().TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(), client_);  // the lists read again
}

TEST_P(SharingThroughWindowsTest, AHeldLockIsWaitedForUnderABusyCursorThenToldAndTheEditSavesOnceItIsGone)
{
    std::vector<int> cursors;
    // Notes the cursor's shape at each attempt to save, with -1 where no override cursor is set.
    // The function refers to a local variable, so it is removed at the end of the test.
    dm().TKlient.beforePost = [&](kit::db::Dataset&) {
        const QCursor* c = QGuiApplication::overrideCursor();
        cursors.push_back(c ? int(c->shape()) : -1);
    };
    int shown = 0;
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<ClientEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        if (++shown == 1) {
            typeInto(editor->Pole("Adres"), QStringLiteral("ul. Zablokowana 3"));
            // The transaction stays open after the update and so holds the lock. The first save
            // waits its 300 ms and gives up. In the second round the rollback frees the lock, and
            // the telephone number is not kept.
            other_->begin();
            other_->execute(QStringLiteral("UPDATE KLIENT SET Telefon1T = '1' WHERE NumerRec = :k"),
                            {{QStringLiteral("k"), client_}});
        } else {
            other_->rollback();  // the other computer is done
        }
        editor->close();
    });
    script.push(Answer::button(kGuardClosed));
    script.push(Answer::button(2));  // "Anulować wprowadzone zmiany?" "Nie": the editor again
    script.push(Answer::button(kGuardClosed));
    press("SpeedButton7");
    // In order: the close guard, the message about the lock, the question about dropping the
    // changes, and the guard again on the second closing.
    ASSERT_EQ(script.prompts().size(), 4u);
    EXPECT_EQ(script.prompts()[2].text, QStringLiteral("Anulować wprowadzone zmiany?"));
    // Only the first line has a fixed text to compare. Of the second it is checked that it exists.
    const QStringList lines = script.prompts()[1].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Dane zapisuje w tej chwili inny komputer. Spróbuj zapisać ponownie."));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(storedAddress(), QStringLiteral("ul. Zablokowana 3"));
    // Needed before the loop, which would pass without checking anything if no save had been
    // tried.
    EXPECT_FALSE(cursors.empty());
    for (int c : cursors)
        EXPECT_EQ(c, int(Qt::WaitCursor));
    // The busy cursor is taken off again after the failed save as well as after the good one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dm().TKlient.beforePost = nullptr;
}

// Runs each test of the suite once per engine from bothEngines(), with engineName supplying the
// name of each run.
INSTANTIATE_TEST_SUITE_P(Engines, SharingThroughWindowsTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

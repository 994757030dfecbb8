/*
 * Exercises the chain from client to order to scope line by running the main window's named
 * actions and answering the windows they open. An action blocks while its window is open, so each
 * test first sets up a driver for the windows and queues the answers to the questions, then
 * presses the button and checks the tables. The windows and the tests share the data module's
 * tables, and each step works on the record the previous one left current. In the record
 * questions, answer 1 is "Tak", 2 is "Nie", 3 is "Anuluj" and 4 means the box was closed without a
 * choice.
 */
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "orders/client_window.h"
#include "orders/order_chain_operations.h"
#include "orders/order_window.h"
#include "orders/scope_window.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;
using testsupport::ModalDriver;

namespace {

// Reads the current record's key, so the result changes whenever the dataset moves; keep it in a
// local when it is needed later.
int key(kit::db::Dataset& d)
{
    return d.fieldByName("NumerRec").asInteger();
}

// Types into a bound edit as a person would: focus, text, leave.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The order chain's operations as the main window's buttons run them: by their names.
class OrderChainTest : public ::testing::Test {
protected:
    // The operations have to be installed before press can find them by name.
    OrderChainTest() { orders::InstallOperations(); }
    void press(const QString& name) { ASSERT_TRUE(RunAction(name)) << name.toStdString(); }

    // Declared before the dialogs, so the data is built first and destroyed last.
    DataModuleFixture f;
    ScriptedDialogs script;
};

}  // namespace

TEST_F(OrderChainTest, AddsAClientAnOrderAndAScopeLineThroughTheirWindows)
{
    // One driver serves all three actions and tells the windows apart by type, since each press
    // opens a different one.
    ModalDriver driver([](QDialog& d) {
        if (auto* editor = dynamic_cast<ClientEditor*>(&d)) {
            EXPECT_EQ(editor->windowTitle(), "Klient");
            typeInto(editor->Pole("NazwaSkrocona"), QStringLiteral("Źródło Gęśle"));
            typeInto(editor->Pole("Adres"), QStringLiteral("ul. Łąkowa 1, Łódź"));
            typeInto(editor->Pole("NazwaPelna"), QStringLiteral("Przedsiębiorstwo „Źródło” Gęśle"));
            QTest::mouseClick(editor->CloseButton(), Qt::LeftButton);
        } else if (auto* orderNo = dynamic_cast<OrderEditor*>(&d)) {
            typeInto(orderNo->Pole("SposobZgloszenia"), QStringLiteral("telefon"));
            typeInto(orderNo->Pole("NumerEwidencyjnyZlecania"), QStringLiteral("7/2024"));
            typeInto(orderNo->DateField("DataPrzyjecia")->edit(), QStringLiteral("05.06.2024"));
            QTest::mouseClick(orderNo->CloseButton(), Qt::LeftButton);
        } else if (auto* scope = dynamic_cast<ScopeEditor*>(&d)) {
            // The add button takes the method that is current in the list, so the list is moved to
            // a known one first. The current method does not change between the two clicks, which
            // makes the second a duplicate.
            ASSERT_TRUE(scope->Metody().locate("Dziedzina", "HS"));
            QTest::mouseClick(scope->AddButton(), Qt::LeftButton);
            // The same method twice is refused, at once after the first.
            QTest::mouseClick(scope->AddButton(), Qt::LeftButton);
            QTest::mouseClick(scope->CloseButton(), Qt::LeftButton);
        }
    });
    // Three close-guard answers of "Tak": client, order; the scope window has no guard.
    script.push(Answer::button(1));
    script.push(Answer::button(1));
    press("SpeedButton6");
    auto& dm = f.dm();
    // Browse means the new client is already saved when the action returns.
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(dm.TKlient.fieldByName("NazwaSkrocona").asString(), "Źródło Gęśle");
    // Kept now, to compare with the client number that the order receives from the current client.
    const int clientNo = key(dm.TKlient);
    press("SpeedButton13");
    EXPECT_EQ(dm.TZlecenie.fieldByName("NrKlienta").asInteger(), clientNo);
    EXPECT_EQ(dm.TZlecenie.fieldByName("DataPrzyjecia").asDate(), QDate(2024, 6, 5));
    press("SpeedButton20");
    // The refused second click must leave no extra line, neither here nor in the table counted at
    // the end.
    EXPECT_EQ(dm.TZakresZlecenia.recordCount(), 1);
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Dziedzina").asString(), "HS");
    // Two guard questions and the duplicate error. The error needs no queued answer, which is why
    // two were pushed for three prompts.
    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\""));
    EXPECT_EQ(script.prompts()[2].kind, kit::forms::PromptKind::Error);
    EXPECT_EQ(script.prompts()[2].text,
              "Metoda znajduje się w zakresie zlecenia, wybierz inną metodę do zakresu zlecenia.");
    EXPECT_EQ(f.count("ZAKRESZLECENIA", "NrZlecenia", key(dm.TZlecenie)), 1);
}

TEST_F(OrderChainTest, TheClientWindowsCloseGuardAnswers)
{
    auto& dm = f.dm();
    const int clients = f.count("KLIENT");
    // "Nie" on a fresh client leaves no client; "Anuluj" keeps the window open; closing the box
    // otherwise leaves the record for the main window to save.
    int shown = 0;
    // The same steps run for each press; the queued answers alone decide what closing the editor
    // does.
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<ClientEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        ++shown;
        typeInto(editor->Pole("NazwaSkrocona"), QStringLiteral("Nowy"));
        typeInto(editor->Pole("Adres"), QStringLiteral("Adres"));
        editor->close();
        // With "Anuluj" queued first, the editor survives the first close and the second one takes
        // the next answer. With the other answers it is already closed here.
        if (editor->isVisible())  // "Anuluj" kept it open: now "Tak"
            editor->close();
    });
    // "Nie" drops the new record, so the count stays as it was and nothing is left in editing.
    script.push(Answer::button(2));
    press("SpeedButton6");
    EXPECT_EQ(f.count("KLIENT"), clients);
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);

    // These two belong to a single press: the first keeps the editor open, the second saves on the
    // repeated close.
    script.push(Answer::button(3));
    script.push(Answer::button(1));
    press("SpeedButton6");
    EXPECT_EQ(f.count("KLIENT"), clients + 1);

    // Closing the box makes no choice, yet the client is still saved.
    script.push(Answer::button(4));
    press("SpeedButton6");
    EXPECT_EQ(f.count("KLIENT"), clients + 2);  // saved by the main window afterwards
    // Three openings for four answers, because "Anuluj" keeps the same editor instead of opening
    // another.
    EXPECT_EQ(shown, 3);
}

// Enter typed in a box of the client editor ends nothing: the window has no default button.
TEST_F(OrderChainTest, EnterInAClientBoxDoesNotCloseTheEditor)
{
    int boxes = 0;
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<ClientEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        // Takes every bound edit of the window, so a box added later is covered without changing
        // the test.
        for (kit::forms::DbEdit* box : editor->findChildren<kit::forms::DbEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->setFocus();
            // Typing changes the record, so an Enter that closed the window would also bring up
            // the guard's question.
            testsupport::typeText(box, QStringLiteral("Ż"));
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_TRUE(script.prompts().empty());
        }
        // Queued after the loop, because no question may appear while the keys are tried. "Nie"
        // then drops the record and lets the editor close.
        script.push(Answer::button(2));
        editor->close();
    });
    press("SpeedButton6");
    // Makes sure the loop really ran; with no boxes found, the checks inside it would pass unseen.
    EXPECT_GE(boxes, 3);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(OrderChainTest, AddingWhileTheClientIsPendingIsRefused)
{
    auto& dm = f.dm();
    // Changed straight in the dataset, without a window, to leave a client pending when the add
    // action runs.
    dm.TKlient.edit();
    dm.TKlient.setValue("Telefon1T", "123");
    press("SpeedButton6");
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].text, "Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");
    EXPECT_EQ(script.prompts()[0].buttons, QStringList{"O.K."});
    // The refusal neither saves nor drops the pending change, so the test has to cancel it itself.
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Edit);
    dm.TKlient.cancel();
}

TEST_F(OrderChainTest, DeletingAClientAsksAndRemovesItsOrdersScopeStaffAndEquipment)
{
    auto& dm = f.dm();
    // "Nie" and closing the box both mean no deletion: the same client must still be current,
    // ready for the next press.
    for (int answer : {2, 4}) {
        script.push(Answer::button(answer));
        press("SpeedButton1");
        EXPECT_EQ(key(dm.TKlient), f.clientNo);
    }
    script.push(Answer::button(1));
    press("SpeedButton1");
    EXPECT_EQ(f.count("KLIENT", "NumerRec", f.clientNo), 0);
    // The single rows left in these four tables belong to other data; the deletion must take the
    // client's own rows and leave the rest.
    EXPECT_EQ(f.count("ZLECENIE"), 1);
    EXPECT_EQ(f.count("ZAKRESZLECENIA"), 1);
    EXPECT_EQ(f.count("PERSONELZLEC"), 1);
    EXPECT_EQ(f.count("WYPZLEC"), 1);
    EXPECT_EQ(script.prompts().back().text,
              "Czy na pewno chcesz usunąć klienta i wszystkie związane z nim dane jak zlecenia i wyniki badań.");
}

TEST_F(OrderChainTest, FindsClientsByPartOfANameFoldingPolishLetters)
{
    auto& dm = f.dm();
    // Starts from the last client to show that a new search begins at the first one and not at the
    // current position.
    dm.TKlient.last();
    ModalDriver driver([&](QDialog& d) {
        auto* search = dynamic_cast<ClientSearch*>(&d);
        ASSERT_NE(search, nullptr);
        typeInto(search->Sought(), QStringLiteral("śląski"));
        QTest::mouseClick(search->Find(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.clientNo);
        // No further match exists, so this click gives the end message and leaves the client as it
        // is.
        QTest::mouseClick(search->Find(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.clientNo);
        // Another field starts again; "ł" matches "Ł" of "Łabędy".
        QTest::mouseClick(search->Pozycja(1), Qt::LeftButton);
        // The changed field and text begin a new search, and with no hit at all the message is the
        // not-found one instead of the end one.
        typeInto(search->Sought(), QStringLiteral("xyz"));
        QTest::mouseClick(search->Find(), Qt::LeftButton);
        QTest::mouseClick(search->Pozycja(0), Qt::LeftButton);
        typeInto(search->Sought(), QStringLiteral("ł"));
        QTest::mouseClick(search->Find(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.clientNo);  // "ZAKŁAD" first
        // Field and text are unchanged, so the search goes on from the first match to the second.
        QTest::mouseClick(search->Find(), Qt::LeftButton);
        EXPECT_EQ(key(dm.TKlient), f.secondClientNo);
        QTest::mouseClick(search->CloseButton(), Qt::LeftButton);
    });
    press("SpeedButton8");
    // One message each from the second "śląski" click and from "xyz"; the other searches ended on
    // a match and said nothing.
    EXPECT_EQ(script.texts(), (QStringList{"Zakończono przeszukiwanie.", "Nie znaleziono rekordu zawierającego: xyz"}));
}


struct FailedSaveCase {
    const char* name;
    int answer;  // to "Anulować wprowadzone zmiany?": 1 "Tak", 2 "Nie", 4 the box closed
};

// Takes the order chain's setup from one base and the parameter from the other, as
// WithParamInterface lets an existing fixture be parameterized.
class FailedAutomaticSave : public OrderChainTest, public ::testing::WithParamInterface<FailedSaveCase> {};

// The editor closes with the record unsaved, the main window's save fails on the empty address,
// and a question follows. "Tak" drops the client. "Nie" or closing the box opens the editor again
// on the same record, where the address is filled in and the save succeeds.
TEST_P(FailedAutomaticSave, IsReportedAndEndsCancelledOrBackInTheEditor)
{
    auto& dm = f.dm();
    const int clients = f.count("KLIENT");
    int opened = 0;
    ModalDriver driver([&](QDialog& d) {
        auto* editor = dynamic_cast<ClientEditor*>(&d);
        ASSERT_NE(editor, nullptr);
        // Tells the two visits apart: the first leaves the address empty, the second fills it in.
        ++opened;
        if (opened == 1) {
            // The required address left empty, the window closed with its title-bar button and
            // the guard's box closed too: the main window's save is what refuses it.
            typeInto(editor->Pole("NazwaSkrocona"), QStringLiteral("Nowy klient"));
            editor->close();
        } else {
            EXPECT_EQ(editor->Pole("NazwaSkrocona")->text(), "Nowy klient") << "the same record, still in editing";
            typeInto(editor->Pole("Adres"), QStringLiteral("ul. Polna 1"));
            QTest::mouseClick(editor->CloseButton(), Qt::LeftButton);
        }
    });
    // Answers are used in the order they are queued. When the second one is "Tak" the editor does
    // not open again, so the third is left over.
    script.push(Answer::button(4));                 // the guard's box closed
    script.push(Answer::button(GetParam().answer));  // "Anulować wprowadzone zmiany?"
    script.push(Answer::button(1));                 // the guard's "Tak" in the reopened editor
    press("SpeedButton6");
    const QStringList texts = script.texts();
    // The least case is three texts: the guard's question, the message about the address and the
    // question about cancelling. Reopening the editor adds the guard's second question.
    ASSERT_GE(texts.size(), 3) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Pole \"adres\" nie może pozostać niewypełnione."))) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Anulować wprowadzone zmiany?")));
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse) << "nothing stays in editing";
    // Only "Tak" gives the record up; a closed box counts as "Nie", so both other cases end with
    // one more client.
    if (GetParam().answer == 1) {
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(f.count("KLIENT"), clients);
    } else {
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(f.count("KLIENT"), clients + 1);
        EXPECT_EQ(dm.TKlient.fieldByName("Adres").asString(), "ul. Polna 1");
    }
    // The chain works on: another client can be added.
    script.clear();
    EXPECT_EQ(dm.TKlient.state(), kit::db::DatasetState::Browse);
}

// The last argument uses the case name in the test name, so names must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(OrderChain, FailedAutomaticSave,
                         ::testing::Values(FailedSaveCase{"cancelled", 1}, FailedSaveCase{"reopened", 2},
                                           FailedSaveCase{"box_closed_reopens", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderChainTest, TheMethodListSortsByDomainCodeOrByAgent)
{
    ModalDriver driver([&](QDialog& d) {
        auto* scope = dynamic_cast<ScopeEditor*>(&d);
        ASSERT_NE(scope, nullptr);
        // Walks the whole list in its present order and returns to the first row, so it can be
        // called again after each change of sorting.
        auto codes = [&] {
            QStringList out;
            kit::db::Dataset& m = scope->Metody();
            for (m.first(); !m.eof(); m.next())
                out << m.fieldByName("Dziedzina").asString() + QLatin1Char('/') + m.fieldByName("CechaKrotko").asString();
            m.first();
            return out;
        };
        EXPECT_TRUE(scope->SortByDomain()->isChecked());
        QStringList byDomain = codes();
        QStringList sorted = byDomain;
        // Sorting the joined texts gives the order by code and then agent, because the codes are
        // all two letters long and the slash stands at the same place in each.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(byDomain, sorted) << "by the two-letter code, then the agent";
        EXPECT_EQ(byDomain.value(0), "CD/Benzen");
        QTest::mouseClick(scope->SortByCompound(), Qt::LeftButton);
        EXPECT_FALSE(scope->SortByDomain()->isChecked());
        const QStringList byAgent = codes();
        // The three methods of an agent ("Benzen") come together, after or before the rest.
        EXPECT_EQ(byAgent.filter("/Benzen").size(), 3);
        // Finds where the first "Benzen" entry stands; the three entries from there must be the
        // same three that the filter picks out, so nothing stands between them.
        const int first = byAgent.indexOf(byAgent.filter("/Benzen").value(0));
        EXPECT_EQ(byAgent.mid(first, 3), byAgent.filter("/Benzen"));
        QTest::mouseClick(scope->SortByDomain(), Qt::LeftButton);
        // Going back must restore the very first order, not merely some order by domain.
        EXPECT_EQ(codes(), byDomain);
        QTest::mouseClick(scope->CloseButton(), Qt::LeftButton);
    });
    press("SpeedButton20");
}

TEST_F(OrderChainTest, TheSampleOrdersSubmissionMethodsAreInTheirDictionary)
{
    auto& dm = f.dm();
    QStringList dictionary;
    // Opened and closed here, since the test reads the dictionary without a window that would do
    // it.
    dm.TSpZgloszenia.open();
    for (dm.TSpZgloszenia.first(); !dm.TSpZgloszenia.eof(); dm.TSpZgloszenia.next())
        dictionary << dm.TSpZgloszenia.fieldByName("SposobZgloszenia").asString();
    dm.TSpZgloszenia.close();
    EXPECT_EQ(dictionary, (QStringList{"telefon", "e-mail", "pismo"}));
    // A table of its own reads the orders of every client, independent of the data module's
    // TZlecenie and its current client.
    kit::db::Table orders(dm.Database1, "ZLECENIE");
    orders.open();
    for (orders.first(); !orders.eof(); orders.next())
        EXPECT_TRUE(dictionary.contains(orders.fieldByName("SposobZgloszenia").asString()));
}

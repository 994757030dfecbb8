/*
 * Works the limit list, its search window and the dictionary windows through their buttons, then
 * checks the method record and the tables. A modal window blocks its opener, so each test first
 * creates a ModalDriver whose callback receives the dialog; a press that opens a further window
 * brings the callback in again for that one. Message boxes go to the scripted dialogs, which
 * record the text and take answers queued beforehand. The datasets of DataModule4 and globals such
 * as Form4 and Wybrano are shared with the windows, so the tests also check in what state these
 * are left.
 */
#include "methods_fixture.h"

#include "kit/forms/db_grid.h"
#include "lab/dictionary_window.h"
#include "lab/limit_list_window.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "core/glob.h"
#include "kit/text/numbers.h"
#include "support/modal_driver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using kit::forms::Answer;
using methodstest::kliknij;
using testsupport::ModalDriver;

namespace {

// Adds five limits, four of kind "C" and one of kind "P". The stem "ług" occurs in both kinds and
// in different letter case, so one search word tests the filter and case folding together. The
// tests count on these numbers and names.
class Dictionaries : public methodstest::Metody {
protected:
    Dictionaries()
    {
        auto& db = f.dm().Database1;
        const char* rows[][4] = {
            {"C", "Benzen", "1,6", "3,2"},
            {"C", "Ług sodowy", "0,5", "1"},
            {"P", "Pył ługowy", "4", ""},
            {"C", "Związki ŁUGU", "2", "6"},
            {"C", "Toluen", "100", "200"},
        };
        // The numbers use a decimal comma and go through parseNumber; a text it refuses would be
        // stored as 0. An empty last column binds an invalid QVariant instead, so "Pył ługowy" has
        // no second limit rather than a limit of 0.
        for (const auto& w : rows)
            db.execute("INSERT INTO O_NDSNDN (Czynnik, Nazwa, Okreslenie1T, Wartosc1L, Wartosc2L, Jednostka1M) "
                       "VALUES (:c, :n, 'NDS', :w1, :w2, 'mg/m3')",
                       {{"c", QString::fromUtf8(w[0])},
                        {"n", QString::fromUtf8(w[1])},
                        {"w1", kit::text::parseNumber(QString::fromUtf8(w[2])).value_or(0)},
                        {"w2", *w[3] ? QVariant(kit::text::parseNumber(QString::fromUtf8(w[3])).value_or(0)) : QVariant()}});
    }
};

TEST_F(Dictionaries, TheCompoundPickerSearchesChemicalAgentsAndCopiesTheChosenLimits)
{
    naMetode("CD");
    QStringList kursor;
    // One callback serves three nested windows: the editor opens the list and the list opens the
    // search. It tells them apart by type, and each branch closes its own window so that the one
    // beneath can go on.
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("PrzyciskZwiazek")));
            kliknij(editable->Confirm());
            kliknij(editable->Zamknij());
        } else if (auto* list = dynamic_cast<LimitListWindow*>(&d)) {
            EXPECT_EQ(list->windowTitle(), "Wykaz NDS / NDN");
            EXPECT_EQ(list->DataGrid()->model()->rowCount(), 4) << "chemical agents only";
            kliknij(list->Find());
            kliknij(list->Zamknij());
        } else if (auto* search = dynamic_cast<LimitSearchWindow*>(&d)) {
            search->Sought()->setText(QStringLiteral("ług"));
            // Two chemical agents match. Presses 1 and 2 step to them, press 3 stays on the last
            // one, and press 4 stays there too but reports the end of the search, so four presses
            // give one message.
            for (int i = 0; i < 4; ++i) {
                kliknij(search->Find());
                // The search moves the cursor of the shared dataset, so the row it found can be
                // read there while the window is still open.
                kursor << DataModule4->TNDSY.fieldByName("Nazwa").asString();
            }
            kliknij(search->Zamknij());
        }
    });
    // Returns after the editor has been closed, so the checks below see the finished record.
    kliknij(folder->ButtonNamed("Edytuj"));
    EXPECT_EQ(kursor, (QStringList{QStringLiteral("Ług sodowy"), QStringLiteral("Związki ŁUGU"),
                                   QStringLiteral("Związki ŁUGU"), QStringLiteral("Związki ŁUGU")}));
    ASSERT_EQ(dialogs.prompts().size(), 1u);
    EXPECT_EQ(dialogs.prompts()[0].text, QStringLiteral("Zakończono przeszukiwanie."));
    EXPECT_EQ(val("Cecha", method("CD")).toString(), QStringLiteral("Związki ŁUGU"));
    // The chosen row is "Związki ŁUGU" with 2 and 6: the first value goes to NDS and the second to
    // NDSCH.
    EXPECT_DOUBLE_EQ(val("NDS", method("CD")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(val("NDSCH", method("CD")).toDouble(), 6.0);
    EXPECT_TRUE(val("NDSP", method("CD")).isNull()) << "an empty limit clears its field";
    // The dataset outlives the window; a filter left on would narrow the rows for whatever opens
    // it next.
    EXPECT_FALSE(DataModule4->TNDSY.isOpen());
    EXPECT_FALSE(DataModule4->TNDSY.isFiltered());
}

TEST_F(Dictionaries, ASearchFindsNothingOutsideTheFilterAndStartsAgainWhenTheTextChanges)
{
    auto& nds = DataModule4->TNDSY;
    // The filter is set before the window exists, and the search has to respect it: "Pył ługowy"
    // is the one row of kind "P".
    nds.setFilter(kit::db::Filter::equals("Czynnik", "P"));
    nds.setFiltered(true);
    nds.open();
    Form4 = new LimitListWindow;
    ModalDriver driver([&](QDialog& d) {
        if (auto* list = dynamic_cast<LimitListWindow*>(&d)) {
            kliknij(list->Find());
            kliknij(list->Anuluj());
            return;
        }
        // Casting to a reference throws if some other dialog turns up, so an unexpected window is
        // not passed over in silence.
        auto& search = dynamic_cast<LimitSearchWindow&>(d);
        // "Benzen" is in the table but hidden by the filter, so this must report that nothing was
        // found.
        search.Sought()->setText(QStringLiteral("BENZ"));
        kliknij(search.Find());
        // One match: the second press stays on it, the third ends the search.
        search.Sought()->setText(QStringLiteral("ŁUG"));
        for (int i = 0; i < 3; ++i)
            kliknij(search.Find());
        // The search for "ŁUG" has just ended. A new text starts over, so this press finds "Pył
        // ługowy" again and adds no message.
        search.Sought()->setText(QStringLiteral("ługo"));
        kliknij(search.Find());
        // "_" and "%" are the characters typed, not wildcards.
        search.Sought()->setText(QStringLiteral("ł_g%"));
        // Read as a LIKE pattern, "ł_g%" would match "ługowy" and the third message would be
        // missing.
        kliknij(search.Find());
        kliknij(search.Zamknij());
    });
    kit::forms::openModal(Form4);
    // One message each for "BENZ", for the end of the "ŁUG" search and for the wildcard text; the
    // successful searches add none.
    ASSERT_EQ(dialogs.prompts().size(), 3u);
    EXPECT_EQ(dialogs.prompts()[0].text, QStringLiteral("Nie znaleziono rekordu: BENZ"));
    EXPECT_EQ(dialogs.prompts()[1].text, QStringLiteral("Zakończono przeszukiwanie."));
    EXPECT_EQ(dialogs.prompts()[2].text, QStringLiteral("Nie znaleziono rekordu: ł_g%"));
    // A failed search leaves the cursor on the last row found.
    EXPECT_EQ(nds.fieldByName("Nazwa").asString(), QStringLiteral("Pył ługowy"));
    // The list was left with "Anuluj", so no choice may be recorded even though the cursor stands
    // on a row.
    EXPECT_EQ(Wybrano, 0);
    // The test opened and filtered the dataset itself, so it also restores it.
    nds.setFiltered(false);
    nds.close();
}

TEST_F(Dictionaries, TheSubcontractorPickerCopiesNameAndCertificateOnlyWhenClosedWithZamknij)
{
    f.dm().Database1.execute("INSERT INTO PODWYKONAWCY (NazwaPodwykonawcy, NrCertyfikatu) VALUES (:n, 'AB 123')",
                             {{"n", QStringLiteral("Laboratorium Łódź")}});
    naMetode("PD");
    // Counts the openings of the dictionary: the first is cancelled and the second closed with
    // "Zamknij", so one run covers both ways out.
    int opened = 0;
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            auto* pushButton = qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("PrzyciskPodwykonawca"));
            kliknij(pushButton);
            // Checked between the two openings, while the method could be in edit state only
            // because of the cancelled one.
            EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Browse) << "\"Anuluj\" changes nothing";
            kliknij(pushButton);
            kliknij(editable->Confirm());
            kliknij(editable->Zamknij());
            return;
        }
        auto& dictionary = dynamic_cast<DictionaryWindow&>(d);
        EXPECT_EQ(dictionary.windowTitle(), QStringLiteral("Podwykonawstwo oznaczeń"));
        kliknij(++opened == 1 ? dictionary.CancelButton() : dictionary.CloseButton());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    EXPECT_EQ(val("Podwykonawca", method("PD")).toString(), QStringLiteral("Laboratorium Łódź"));
    EXPECT_EQ(val("NrCertyfikatuPodwykonawcy", method("PD")).toString(), "AB 123");
    EXPECT_FALSE(DataModule4->TPodwykonawcy.isOpen());
}

TEST_F(Dictionaries, AddingWhileARowIsUnsavedIsRefusedAndTheCloseGuardSaves)
{
    const int before = f.count("NORMY");
    ModalDriver driver([&](QDialog& d) {
        auto& dictionary = dynamic_cast<DictionaryWindow&>(d);
        EXPECT_EQ(dictionary.windowTitle(), "Norma i/lub udokumentowana procedura badawcza");
        kliknij(dictionary.AddButton());
        auto* model = dictionary.DataGrid()->model();
        // Typing into the new row is what leaves it unsaved. The column is addressed through the
        // dataset's current row, which is the one just added.
        model->setData(model->index(dictionary.DatasetNamed().currentRow(), 0), QStringLiteral("PN-EN 12464-1"));
        kliknij(dictionary.AddButton());
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        dialogs.push(Answer::button(1));
        kliknij(dictionary.CloseButton());
    });
    OpenStandards();
    ASSERT_EQ(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[0].text, "Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");
    // One row more: the first was saved by button 1 of the question, and the refused second "add"
    // left nothing behind.
    EXPECT_EQ(f.count("NORMY"), before + 1);
    EXPECT_FALSE(DataModule4->TNormy.isOpen());
}

TEST_F(Dictionaries, TheStaffListHasItsOwnAddMessageAndDiscardsWhenTheQuestionIsClosed)
{
    const int before = f.count("PERSONEL");
    ModalDriver driver([&](QDialog& d) {
        auto& staff = dynamic_cast<DictionaryWindow&>(d);
        // The staff list is the same DictionaryWindow class, told apart by its object name,
        // headings and messages.
        EXPECT_EQ(staff.objectName(), "TForm17");
        EXPECT_EQ(staff.DataGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Imie i nazwisko");
        kliknij(staff.AddButton());
        auto* model = staff.DataGrid()->model();
        model->setData(model->index(staff.DatasetNamed().currentRow(), 0), QStringLiteral("Żaneta Ćwik"));
        kliknij(staff.AddButton());
        // Button 4 stands for closing the question without choosing, which must drop the typed row
        // and still let the window close.
        dialogs.push(Answer::button(4));
        kliknij(staff.CloseButton());
    });
    OpenStaff();
    EXPECT_EQ(dialogs.prompts()[0].text, "Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone zmiany a "
                                         "następnie dodaj nowy rekord.");
    EXPECT_EQ(f.count("PERSONEL"), before);
    EXPECT_FALSE(DataModule4->TPersonel.isOpen());
}

}  // namespace

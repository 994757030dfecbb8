/*
 * Runs the uncertainty budget windows from the method editor, as a user would reach them, and
 * checks both the screen and the database afterwards. The folder's edit button opens the editor,
 * the editor's budget button opens a budget nested inside it, and closing the budget hands two
 * rounded results back to the method. Component rows are saved by the navigator on their own, so
 * they stay even when the budget is cancelled. Results reach the method only through the close
 * button, which refuses while changes have not been computed.
 */
#include "methods_fixture.h"

#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/uncertainty_budget_window.h"
#include "support/modal_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using kit::forms::Answer;
using methodstest::kliknij;
using testsupport::ModalDriver;

namespace {

// The order must follow the columns of the budget grid, since these values are used directly as
// model column numbers.
enum Kolumna { SourceCol, U, GivenInCol, Rozklad, Standardowa };

// One component typed into the budget's grid as a person picks it: a new row, its cells, and
// the navigator's save unless `zatwierdz` is false.
void skladowa(UncertaintyBudgetWindow& b, const QString& source, const QString& u, const QString& podana,
              const QString& distribution, bool zatwierdz = true)
{
    kliknij(b.AddButton());
    auto* model = b.DataGrid()->model();
    // Read after the add button is pressed, so that it points at the new row and not at the one
    // selected before.
    const int row = b.UncertaintiesTable.currentRow();
    // A null QString skips its cell, leaving the field unset; an empty but non-null string would
    // be written.
    for (const auto& [column, str] :
         {std::pair{SourceCol, source}, {U, u}, {GivenInCol, podana}, {Rozklad, distribution}})
        if (!str.isNull())
            model->setData(model->index(row, column), str);
    if (zatwierdz)
        kliknij(b.Navigator()->button(kit::forms::NavigatorButton::Post));
}

class Budget : public methodstest::Metody {
protected:
    // Opens the editor on the method, presses its budget button and lets `budget` drive the window.
    void wBudzecie(const QString& code, const char* pushButton,
                   const std::function<void(UncertaintyBudgetWindow&)>& budget)
    {
        naMetode(code);
        // The driver is called for each dialog as it opens. For the editor it presses the budget
        // button, which brings it back here for the budget window; once that window has closed,
        // the outer call goes on and closes the editor.
        ModalDriver driver([&](QDialog& d) {
            if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
                kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed(QString::fromLatin1(pushButton))));
                kliknij(editable->Zamknij());
                return;
            }
            // Whatever is not the editor has to be a budget window; the reference cast throws for
            // another dialog.
            budget(dynamic_cast<UncertaintyBudgetWindow&>(d));
        });
        // Returns after both windows have closed, so callers can check the database straight after
        // wBudzecie.
        kliknij(folder->ButtonNamed("Edytuj"));
    }
};

TEST_F(Budget, TheCombinedUncertaintiesAreHandedBackRoundedAndPostedAtOnce)
{
    // Written past the folder's own dataset, so the refresh below is needed before the editor can
    // show the value.
    f.dm().Database1.execute("UPDATE METODYBADLAB SET NiepewnoscBwProc = 7.123456 WHERE NumerRec = :m",
                             {{"m", method("OS")}});
    kliknij(folder->ButtonNamed("Odswiez"));
    wBudzecie("OS", "BudzetB", [&](UncertaintyBudgetWindow& b) {
        EXPECT_EQ(b.objectName(), "TForm11");
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Składowe niepewności"));
        EXPECT_EQ(b.UnitsLabel()->text(), "lx");
        // The window opens with the method's present values, rounded to four decimals; the units
        // value shows as zero.
        EXPECT_EQ(b.PercentResult()->text(), "7,1235");
        EXPECT_EQ(b.UnitResult()->text(), "0,0000");
        // The percent rows 3 and 4 combine to 5, and the units row stays apart in its own group.
        skladowa(b, QStringLiteral("Luksomierz"), "3", "w %", "normalny k=1");
        skladowa(b, QStringLiteral("Odczyt"), "4", "w %", "normalny k=1");
        skladowa(b, QStringLiteral("Kalibracja"), "0,123456", "w jednostkach", "normalny k=1");
        // Closing before "Oblicz" is refused.
        kliknij(b.CloseButton());
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(dialogs.prompts().back().text,
                  "Po wprowadzeniu zmian należy wykonać obliczenia. Naciśnij przycisk \"Oblicz\".");
        kliknij(b.ComputeButton());
        EXPECT_EQ(b.PercentResult()->text(), "5,0000");
        EXPECT_EQ(b.UnitResult()->text(), "0,1235");
        EXPECT_EQ(b.UncertaintiesTable.recNo(), 3) << "the grid is left on the last row";
        kliknij(b.CloseButton());
    });
    // The rounded texts are what is stored: 0.1235, not the 0.123456 that was typed.
    EXPECT_DOUBLE_EQ(val("NiepewnoscBwProc", method("OS")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(val("NiepewnoscBwJedn", method("OS")).toDouble(), 0.1235);
    EXPECT_EQ(length("NIEPEWNOSCI_B", method("OS")), 3);
    // The handed-back values are already posted, so the method is not left in editing.
    EXPECT_EQ(folder->TMetody.state(), kit::db::DatasetState::Browse);
}

TEST_F(Budget, TheDistributionsStoreTheirKAndShowItBackByTheirRanges)
{
    wBudzecie("PW", "BudzetC", [&](UncertaintyBudgetWindow& b) {
        EXPECT_EQ(b.objectName(), "TForm127");
        EXPECT_EQ(b.UnitsLabel()->text(), QStringLiteral("włókien"));
        // Picking "2,45" stores 2.449, so the standard uncertainty is 4.898 / 2.449 = 2.
        skladowa(b, QStringLiteral("Liczenie"), "4,898", "w jednostkach", QStringLiteral("trójkątny k=2,45"));
        skladowa(b, QStringLiteral("Pole"), "1", "w %", QStringLiteral("rozkład U k=1,41"));
        // A text that is none of the offered ones leaves k as it was.
        auto* model = b.DataGrid()->model();
        model->setData(model->index(1, Rozklad), QStringLiteral("normalny k=7"));
        kliknij(b.ComputeButton());
        EXPECT_EQ(model->index(0, Rozklad).data().toString(), QStringLiteral("trójkątny k=2,449"));
        EXPECT_EQ(model->index(0, Standardowa).data().toString(), "2");
        EXPECT_EQ(model->index(1, Rozklad).data().toString(), QStringLiteral("rozkład U k=1,414"));
        EXPECT_EQ(model->index(1, GivenInCol).data().toString(), "w %");
        kliknij(b.CancelButton());
    });
    // Both rows were posted before the window was cancelled, so they are still there. Ascending
    // order puts 1.414 first.
    const auto k = f.dm().Database1.select("SELECT Rozklad FROM NIEPEWNOSCI_C WHERE NrMetody = :m ORDER BY Rozklad",
                                           {{"m", method("PW")}});
    ASSERT_EQ(k.rows.size(), 2);
    EXPECT_DOUBLE_EQ(k.rows[0].value(0).toDouble(), 1.414);
    EXPECT_DOUBLE_EQ(k.rows[1].value(0).toDouble(), 2.449);
}

TEST_F(Budget, AComponentThatCannotBeSummedNamesItsRowAndTheMethodKeepsItsValues)
{
    f.dm().Database1.execute("UPDATE METODYBADLAB SET NiepewnoscAwProc = 1.5, NiepewnoscAwJedn = 0.25 WHERE NumerRec = :m",
                             {{"m", method("OS")}});
    kliknij(folder->ButtonNamed("Odswiez"));
    wBudzecie("OS", "BudzetA", [&](UncertaintyBudgetWindow& b) {
        EXPECT_EQ(b.objectName(), "TForm12");
        skladowa(b, QStringLiteral("Powtarzalność"), "2", "w %", "normalny k=2");
        // The null text leaves the distribution unset and the false leaves the row unsaved, which
        // sets up both refusals below.
        skladowa(b, QStringLiteral("Bez rozkładu"), "3", "w %", QString(), false);
        // Adding while the row is unsaved is refused.
        kliknij(b.AddButton());
        EXPECT_EQ(dialogs.prompts().back().text, "Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");
        EXPECT_EQ(dialogs.prompts().back().buttons, QStringList{"O.K."});
        // The first row could be summed, yet one incomplete row stops the whole calculation, so
        // the results keep their opening values. The row in the message is counted from 1.
        kliknij(b.ComputeButton());
        EXPECT_EQ(dialogs.prompts().back().text, "Wypełnij wszystkie pola rekordu (wiersza).\nWiersz: 2");
        EXPECT_EQ(b.PercentResult()->text(), "1,5000");
        kliknij(b.CancelButton());
    });
    EXPECT_DOUBLE_EQ(val("NiepewnoscAwProc", method("OS")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(val("NiepewnoscAwJedn", method("OS")).toDouble(), 0.25);
    EXPECT_EQ(length("NIEPEWNOSCI_A", method("OS")), 1) << "the saved row stays, the unsaved one is dropped";
}

TEST_F(Budget, ClosingAtOnceHandsBackWhatTheOpenerGaveAndAnEmptyBudgetCalculatesNothing)
{
    // One value has too many decimals and the other is NULL, to show what a plain open and close
    // does to each.
    f.dm().Database1.execute("UPDATE METODYBADLAB SET NiepewnoscBwProc = 2.345678, NiepewnoscBwJedn = NULL "
                             "WHERE NumerRec = :m",
                             {{"m", method("DO")}});
    kliknij(folder->ButtonNamed("Odswiez"));
    wBudzecie("DO", "BudzetB", [&](UncertaintyBudgetWindow& b) {
        // With no rows there is nothing to compute: the results stay, and the close button does
        // not ask for a calculation.
        kliknij(b.ComputeButton());
        EXPECT_EQ(b.PercentResult()->text(), "2,3457");
        kliknij(b.CloseButton());
    });
    // Even without a change the values come back through the boxes, so 2.345678 is stored as
    // 2.3457 and NULL as 0.
    EXPECT_DOUBLE_EQ(val("NiepewnoscBwProc", method("DO")).toDouble(), 2.3457);
    EXPECT_DOUBLE_EQ(val("NiepewnoscBwJedn", method("DO")).toDouble(), 0.0);
}

TEST_F(Budget, ABudgetOfAMethodBeingEditedIsRefused)
{
    // wBudzecie is not used here because no budget window may open; the driver meets the editor
    // alone.
    naMetode("OS");
    ModalDriver driver([&](QDialog& d) {
        auto& editable = dynamic_cast<MethodEditor&>(d);
        methodstest::enter(editable.Pola()->Pole("Opis"), QStringLiteral("Zmieniony opis"));
        kliknij(qobject_cast<QAbstractButton*>(editable.Pola()->ButtonNamed("BudzetB")));
        // The changed description puts the method into editing, and the budget button must then
        // show its message instead of creating the window.
        EXPECT_EQ(Form11, nullptr);
        // Undoing first lets the editor close without a question, so the refusal is the one prompt
        // counted below.
        kliknij(editable.Cofnij());
        kliknij(editable.Zamknij());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    ASSERT_EQ(dialogs.prompts().size(), 1u);
    EXPECT_TRUE(dialogs.prompts()[0].text.endsWith("określ składowe niepewności. Składowe niepewności mogą być "
                                                   "określone po zatwierdzeniu lub zapisaniu metody. Użyj przycisków "
                                                   "nawigacyjnych w lewym górnym rogu formularza."));
    EXPECT_EQ(val("Opis", method("OS")).toString(), "Metoda OS");
}

}  // namespace

// The day and night results of a noise-emission point through `TForm83` and its pairs editor
// `TForm84`: the worked day and night vectors entered as a person does and "Oblicz"; the spread warnings by the
// number of readings; what stops the calculation with nothing written; the editor's rows.
#include "emission_fixture.h"

#include "domains/physical/emission/emission_description_window.h"
#include "domains/physical/emission/emission_pairs_editor.h"
#include "domains/physical/emission/emission_results_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

using emission::EmissionDescriptionWindow;
using emission::EmissionResultsWindow;
using emission::PairsEditor;
using emissiontest::EmissionTest;
using kit::forms::Answer;
using noisetest::typeCell;

namespace {

// Steers TForm83 through nested callbacks: a test hands its steps to onResults, which reaches the
// window by way of TForm81, and within those steps addRow and typePairs fill the grids and open
// TForm84 in turn. The steps run inside RunDomainWindow, so checks written after onResults look at
// what was stored, not at a live window. Results are compared in both places, as rounded text on
// the screen and as unrounded values in the tables.
class EmissionResults : public EmissionTest {
protected:
    EmissionResults()
    {
        // The base constructor has already made the order's HZ scope line current, and the chain
        // of keys starts there: scope line, its description, that description's point. value(0)
        // gives 0 for an empty list, so missing fixture rows would show as a key of 0, not as a
        // crash.
        const int line = dm().TZakresZlecenia.fieldByName("NumerRec").asInteger();
        description = keys("HALSRZLEC", "NrZleceniaZakr", line).value(0);
        point = keys("HALSRPPOM", "NrHalSrZlec", description).value(0);
        // The point's rows are this test's own.
        for (const char* table : {"HALSRDWYNIKI", "HALSRNWYNIKI"})
            dm().Database1.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The rows went by plain SQL, past the datasets. Closing these makes the windows read the
        // tables afresh instead of showing rows that no longer exist.
        reread();
    }
    // TForm83 of the fixture's point, opened from the description window as a person does.
    void onResults(const std::function<void(EmissionResultsWindow&)>& act)
    {
        // The acts have to be registered before RunDomainWindow, since the windows they serve are
        // opened within that call. The description window is just the way in: points page, button,
        // close.
        windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
            w.PageControl1()->setCurrentIndex(emission::Punkty);
            QTest::mouseClick(w.ButtonNamed("SpeedButton1"), Qt::LeftButton);
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        });
        windows.on<EmissionResultsWindow>("TForm83", act);
        // A failed ASSERT returns from this helper alone; the test that called it goes on to its
        // own checks.
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    }
    // The pairs of the current row (grid 0 day, 1 night) typed into the editor, "Zamknij".
    void typePairs(EmissionResultsWindow& r, int grid, const QList<QStringList>& pairs)
    {
        // The editor's act is registered first and the ellipsis button clicked afterwards, because
        // that click is what opens TForm84.
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            QTableWidget* g = e.StringGrid1();
            for (int i = 0; i < pairs.size(); ++i) {
                // The editor of a fresh row starts with one empty row, so the first pair needs no
                // click on the add button; two pairs need one click.
                if (i > 0)
                    QTest::mouseClick(e.AddRowButton(), Qt::LeftButton);
                for (int c = 0; c < 2; ++c) {
                    g->setCurrentCell(i, c);
                    g->setFocus();
                    // The first character goes to the table and opens the cell's own editor, which
                    // then holds the focus and takes the rest: "50" is typed as "5" into the table
                    // and "0" into the focus widget.
                    testsupport::typeText(g, pairs[i].value(c).left(1));
                    testsupport::typeText(QApplication::focusWidget(), pairs[i].value(c).mid(1));
                    // Return hands the text back to the cell. It goes to the focus widget, as the
                    // table itself does not have the focus at this point.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
            }
            QTest::mouseClick(e.CloseButton(), Qt::LeftButton);
        });
        kit::forms::DbGrid* g = grid == 0 ? r.DataGrid() : r.SecondGrid();
        // The ellipsis button belongs to the current cell, so the pairs column (2) of the current
        // record is made current before the click.
        g->setCurrentIndex(g->model()->index(g->currentRecord(), 2));
        QTest::mouseClick(g->ellipsisButton(), Qt::LeftButton);
        // The results window is active again, as it is for a person once the editor closes.
        QApplication::setActiveWindow(&r);
    }
    // A new row of the grid with its working time, pairs and background typed; a row still being
    // edited is confirmed with the navigator first, as the add button refuses it.
    void addRow(EmissionResultsWindow& r, int grid, const QString& time, const QList<QStringList>& pairs,
                const QString& background = {})
    {
        // Grid, navigator, add button and dataset have to be of the same side, day for 0 and night
        // for 1; a mix would post one table and add to the other.
        kit::forms::DbNavigator* nav = grid == 0 ? r.Navigator() : r.SecondNavigator();
        if (domains::editing(set(grid == 0 ? "THalSrDzWyniki" : "THalSrNoWyniki")))
            QTest::mouseClick(nav->button(kit::forms::NavigatorButton::Post), Qt::LeftButton);
        QTest::mouseClick(grid == 0 ? r.AddButton() : r.SecondAddButton(), Qt::LeftButton);
        kit::forms::DbGrid* g = grid == 0 ? r.DataGrid() : r.SecondGrid();
        typeCell(g, g->currentRecord(), 0, QStringLiteral("Wentylator"));
        typeCell(g, g->currentRecord(), 1, time);
        if (!background.isEmpty())
            typeCell(g, g->currentRecord(), 3, background);
        // The pairs come last and leave the row in editing. It is posted by the next addRow on the
        // same grid, by Oblicz or by a click on Post in the test.
        typePairs(r, grid, pairs);
    }
    // Reads the display text, so the expected values are rounded and carry a decimal comma:
    // "50,00", not 49.99996.
    QString cell(kit::forms::DbGrid* g, int row, int column) { return g->model()->index(row, column).data().toString(); }
    QString shown(EmissionResultsWindow& r, const char* field) { return r.Wynik(QString::fromLatin1(field))->text(); }
    // The statement must contain :k, which is bound to the HZ method's record. Call it before
    // onResults, so that the window works with the changed method.
    void method(const char* sql)
    {
        dm().Database1.execute(QString::fromLatin1(sql), {{"k", f.methodByDomain.value("HZ")}});
    }

    // Both keys are set in the constructor body; 0 stands until then and remains if no row was
    // found.
    int description = 0;
    int point = 0;
    // One registry serves the whole test, which lets typePairs add the editor's act while the act
    // of the results window is still running.
    noisetest::Windows windows;
};

}  // namespace

// Two day rows and one night row take the whole path from typed text to stored level. The day
// checks the averaging over the working times, the night the reduction for a source that works for
// part of the reference time.
TEST_F(EmissionResults, DayAndNightRowsGiveThePointsLevelsAndTimes)
{
    onResults([&](EmissionResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Emisja hałasu do środowiska od instalacji - wyniki badań");
        EXPECT_EQ(r.UncertaintyMarks().value(0)->text(), "(±");
        addRow(r, 0, QStringLiteral("240"), {{"50", "60"}, {"50", "60"}});
        EXPECT_EQ(cell(r.DataGrid(), 0, 2), "50/60; 50/60");
        EXPECT_TRUE(domains::editing(set("THalSrDzWyniki"))) << "the editor leaves the row to be posted";
        // Adding the second row posts the first one through addRow; the second then stays in
        // editing when the night row is added, as the night grid has its own dataset.
        addRow(r, 0, QStringLiteral("240"), {{"40", "60"}, {"40", "60"}});
        addRow(r, 1, QStringLiteral("30"), {{"50", "60"}});
        EXPECT_TRUE(r.Oblicz());
        // 10 lg(10^5 - 1) = 49,99996: no background takes 1 from the energy.
        EXPECT_EQ(cell(r.DataGrid(), 0, 4), "50,00");
        EXPECT_EQ(cell(r.DataGrid(), 0, 5), "50,00");
        EXPECT_EQ(cell(r.DataGrid(), 0, 6), "0,00");
        // The day's time is the sum of its rows, 240 + 240 = 480. With equal times the level is
        // that of the mean energy: (99999 + 9999) / 2 = 54999, and 10 lg 54999 = 47,40.
        EXPECT_EQ(shown(r, "TD"), "480");
        EXPECT_EQ(shown(r, "LAeqD"), "47,40");
        EXPECT_EQ(shown(r, "TN"), "30");
        // The night's 30 minutes count as half of the reference time: 10 lg 0,5 = -3,01, which
        // takes 50,00 down to 46,99.
        EXPECT_EQ(shown(r, "LAeqN"), "46,99");
        EXPECT_EQ(shown(r, "NumPunktuPom"), set("THalSrPunkt").fieldByName("NumPunktuPom").asString());
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    // No dialog may have come up that the script had no answer for; the texts are printed to show
    // which one did.
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
    const QList<int> day = keys("HALSRDWYNIKI", "NrHalPPom", point);
    // An ASSERT, because day[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(day.size(), 2);
    // The table keeps the level unrounded. The tolerance of 1e-9 would not let the displayed 50,00
    // pass, as it differs from 49,99996 by about 4e-5.
    EXPECT_NEAR(stored("HALSRDWYNIKI", "LAek", day[0]).toDouble(), 10 * std::log10(1e5 - 1), 1e-9);
    EXPECT_NEAR(stored("HALSRPPOM", "LAeqD", point).toDouble(), 10 * std::log10((240 * (1e5 - 1) + 240 * (1e4 - 1)) / 480),
                1e-9);
    EXPECT_NEAR(stored("HALSRPPOM", "LAeqN", point).toDouble(), 10 * std::log10(1e5 - 1) + 10 * std::log10(0.5), 1e-9);
}

// Both sides run through the same steps in turn: a refused add, a post, an add that works. Each
// pass cancels its second row, so one row per side must be left in the database.
TEST_F(EmissionResults, TheAddButtonsRefuseARowBeingEditedAndAddNothing)
{
    onResults([&](EmissionResultsWindow& r) {
        for (const int grid : {0, 1}) {
            SCOPED_TRACE(grid);
            kit::forms::DbGrid* g = grid == 0 ? r.DataGrid() : r.SecondGrid();
            QToolButton* add = grid == 0 ? r.AddButton() : r.SecondAddButton();
            kit::db::Dataset& rows = set(grid == 0 ? "THalSrDzWyniki" : "THalSrNoWyniki");
            QTest::mouseClick(add, Qt::LeftButton);
            typeCell(g, 0, 0, QStringLiteral("Wentylator"));
            typeCell(g, 0, 1, QStringLiteral("30"));
            typePairs(r, grid, {{"50", "60"}});
            // What filling the row may have recorded is dropped, so that the single prompt counted
            // below is the one of the refused add.
            script.clear();
            // The answer is queued ahead of the click, because the message is shown and answered
            // while the click is being handled.
            script.push(Answer::button(1));
            QTest::mouseClick(add, Qt::LeftButton);
            ASSERT_EQ(script.prompts().size(), 1u);
            EXPECT_EQ(script.prompts()[0].text, "Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone "
                                                "zmiany a następnie dodaj nowy rekord.");
            EXPECT_EQ(script.prompts()[0].buttons, QStringList{"O.K."});
            EXPECT_TRUE(domains::editing(rows)) << "the row stays in editing, not saved";
            EXPECT_EQ(g->model()->rowCount(), 1);
            // Once the row is posted the same button works again, which shows that the edit state
            // alone was in the way.
            QTest::mouseClick((grid == 0 ? r.Navigator() : r.SecondNavigator())->button(kit::forms::NavigatorButton::Post),
                              Qt::LeftButton);
            QTest::mouseClick(add, Qt::LeftButton);
            EXPECT_EQ(g->model()->rowCount(), 2) << script.texts().join('|').toStdString();
            // The second row is still empty and in editing. Cancelling it keeps it out of the
            // database and leaves nothing pending when the window closes.
            rows.cancel();
        }
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(keys("HALSRDWYNIKI", "NrHalPPom", point).size(), 1);
    EXPECT_EQ(keys("HALSRNWYNIKI", "NrHalPPom", point).size(), 1);
}

TEST_F(EmissionResults, TheWorkingTimesSpreadGivesTheUncertaintyAndOnlyNightRowsEmptyTheDay)
{
    // No type B part: the uncertainty is the working time's alone, k = 2.
    method("UPDATE METODYBADLAB SET NiepewnoscBwProc = 0, NiepewnoscBwJedn = 0 WHERE NumerRec = :k");
    // An earlier day result is planted on the point. It makes Oblicz ask before computing again,
    // and it gives the test something that must be emptied when the day has no rows.
    dm().Database1.execute("UPDATE HALSRPPOM SET LAeqD = 50, ULAeqD = 1, TD = 10 WHERE NumerRec = :p", {{"p", point}});
    reread();
    onResults([&](EmissionResultsWindow& r) {
        // Several readings of the working time are averaged: (120 + 125 + 118) / 3 = 121. The two
        // pairs are equal, so the levels add no spread of their own.
        addRow(r, 1, QStringLiteral("120 125 118"), {{"50", "60"}, {"50", "60"}});
        script.push(Answer::button(1));  // "Wykonać ponownie obliczenia ?"
        EXPECT_TRUE(r.Oblicz());
        EXPECT_EQ(shown(r, "LAeqD"), "");
        EXPECT_EQ(shown(r, "TD"), "");
        EXPECT_EQ(shown(r, "TN"), "121");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(script.texts().value(0), "Wykonać ponownie obliczenia ?");
    // u(tp) = sqrt((1 + 16 + 9) / 6) = 2,08; the level's coefficient is 1, the time's 4,34 / tp.
    const double uTp = std::sqrt(26.0 / 6.0);
    // Guards the hand calculation: the deviations from 121 are -1, 4 and -3, their squares add up
    // to 26, and 26 is divided by n(n - 1) = 6.
    EXPECT_NEAR(uTp, 2.08, 0.005);
    // In numbers: 2 * 4,34 / 121 * 2,08 = 0,149 dB. The constant is 4,34 and not the exact 10 / ln
    // 10, a difference that the tolerance of 1e-9 would reveal.
    EXPECT_NEAR(stored("HALSRPPOM", "ULAeqN", point).toDouble(), 2 * 4.34 / 121 * uTp, 1e-9);
    // The old values have to become NULL; a 0 would read as a measured level of 0 dB.
    EXPECT_TRUE(stored("HALSRPPOM", "ULAeqD", point).isNull());
    EXPECT_TRUE(stored("HALSRPPOM", "LAeqD", point).isNull());
}

// The permitted spread R, highest minus lowest level, grows with the number of readings: a range
// of 4 passes with four readings, 6,5 is reported with five, and 7 passes with six.
TEST_F(EmissionResults, TheSpreadWarnsByTheNumberOfReadingsAndTheCalculationGoesOn)
{
    const struct {
        QString pairs;
        bool warned;
        const char* range;
    } cases[] = {
        {"50/10; 51/10; 52,5/10", true, "2,5"},
        {"50/10; 52/10", false, ""},
        {"50/10; 51/10; 52/10; 54/10", false, ""},
        {"50/10; 51/10; 52/10; 54,5/10", true, "4,5"},
        {"50/10; 51/10; 52/10; 53/10; 56,5/10", true, "6,5"},
        {"50/10; 51/10; 52/10; 53/10; 54/10; 57/10", false, ""},
        {"40/10; 41/10; 42/10; 43/10; 44/10; 45/10; 60/10", false, ""},
        {"50/10; /30; 52,5/10", true, "2,5"},  // a duration alone is no level
    };
    onResults([&](EmissionResultsWindow& r) {
        // A single row is enough; the cases below replace its pairs, so the warning names row 1
        // throughout.
        addRow(r, 1, QStringLiteral("30"), {{"50", "60"}});
        kit::db::Table& night = set("THalSrNoWyniki");
        bool first = true;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pairs.toStdString());
            // The row is in editing after addRow but may have been posted by the previous Oblicz,
            // and setValue needs a row in editing.
            if (!domains::editing(night))
                night.edit();
            night.setValue("LAK", c.pairs);
            if (!first)
                script.push(Answer::button(1));
            first = false;
            script.clear();
            EXPECT_TRUE(r.Oblicz());
            const QString warning = QStringLiteral("Pora nocy - Wykonano za małą liczbę pomiarów w wierszu 1. Rozstęp R= ") +
                                    QString::fromLatin1(c.range) + QStringLiteral("dB. Popraw dane!");
            // contains on a string list compares whole entries, so the side, the row number and
            // the range have to match to the letter. In the last case 50 and 52,5 count and the
            // lone duration does not, hence R = 2,5.
            EXPECT_EQ(script.texts().contains(warning), c.warned) << script.texts().join('|').toStdString();
            EXPECT_FALSE(set("THalSrPunkt").fieldByName("LAeqN").isNull()) << "computed all the same";
        }
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

// The message counts columns and rows from 1: column 2 is the working time, 3 the pairs, 4 the
// background. In the cases with two rows the first is sound, so the test also shows that a failure
// in row 2 leaves row 1 unwritten.
TEST_F(EmissionResults, AResultWithoutMeaningStopsNamingItsCellAndWritesNothing)
{
    const struct {
        QList<QStringList> rows;  // CzasTp, LAK, LATlo
        const char* named;
    } cases[] = {
        {{{"30", "55/60", ""}, {"30", "50/60", "50 51"}}, "kolumna 4, wiersz 2"},  // background not below the level
        {{{"30", "55/60", ""}, {"30", "0/60", ""}}, "kolumna 3, wiersz 2"},        // no background, 0 dB
        {{{"30", "55/60", ""}, {"0", "50/60", ""}}, "kolumna 2, wiersz 2"},        // a working time of 0
        {{{"0", "50/60", ""}}, "kolumna 2 !"},                                     // no working time at all
        // A sign the pairs list would drop: -52 dB read as 52.
        {{{"30", "55/60", ""}, {"30", "-52/60", ""}}, "kolumna 3, wiersz 2 ! Popraw dane. Odczyt \"-52/60\" zawiera znak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // The rows are put in by SQL because typing could not produce some of them: the editor's
        // cells take digits and the comma, so a minus sign has to come straight from the database.
        // An empty background is stored as NULL.
        dm().Database1.execute("DELETE FROM HALSRDWYNIKI");
        for (const QStringList& row : c.rows)
            dm().Database1.execute("INSERT INTO HALSRDWYNIKI (NrHalPPom, CzasTp, LAK, LATlo) VALUES (:p, :t, :l, :b)",
                                   {{"p", point}, {"t", row[0]}, {"l", row[1]}, {"b", row[2].isEmpty() ? QVariant() : row[2]}});
        reread();
        script.clear();
        onResults([&](EmissionResultsWindow& r) {
            EXPECT_FALSE(r.Oblicz());
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        });
        const QString texts = script.texts().join('|');
        EXPECT_TRUE(texts.contains("Błąd danych, tabela \"Pora dnia (8 najniekorzystniejszych godzin między 6:00 do "
                                   "22:00 T=480min)\": " + QString::fromLatin1(c.named)))
            << texts.toStdString();
        // A NULL LAsr in the sound first row is the telling check: its mean could be computed, yet
        // it must not be stored on its own.
        for (const int row : keys("HALSRDWYNIKI", "NrHalPPom", point))
            EXPECT_TRUE(stored("HALSRDWYNIKI", "LAsr", row).isNull()) << "nothing is written";
        EXPECT_TRUE(stored("HALSRPPOM", "LAeqD", point).isNull());
    }
}

// The stored text and the editor's rows are followed through closing and cancelling. The dataset
// row stays in editing throughout, so the field can be set and read without posting.
TEST_F(EmissionResults, ThePairsEditorKeepsItsRowsAsTypedAndWritesOnlyTheRow)
{
    onResults([&](EmissionResultsWindow& r) {
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        kit::forms::DbGrid* g = r.DataGrid();
        typeCell(g, 0, 1, QStringLiteral("30"));
        // An empty pairs list: one empty row, stored as a lone "/".
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            EXPECT_EQ(e.windowTitle(), "Wyniki pomiarów");
            EXPECT_EQ(e.rows(), (QList<QStringList>{{"", ""}}));
            QTest::mouseClick(e.CloseButton(), Qt::LeftButton);
        });
        r.editPairs(4);
        EXPECT_EQ(set("THalSrDzWyniki").fieldByName("LAK").asString(), "/");

        set("THalSrDzWyniki").setValue("LAK", QStringLiteral("45,2/30; 46,0/30; /30; 47"));
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            // A number without a slash is taken as a duration, so "47" lands in the second column
            // and not in the first.
            EXPECT_EQ(e.rows(), (QList<QStringList>{{"45,2", "30"}, {"46,0", "30"}, {"", "30"}, {"", "47"}}));
            // Only digits and the comma are typed.
            QTableWidget* grid = e.StringGrid1();
            grid->setCurrentCell(3, 0);
            grid->setFocus();
            testsupport::typeText(grid, QStringLiteral("4"));
            // The letter and the slash are dropped and "8,5" is left, which makes "48,5" with the
            // "4" typed before. A slash let through would split the pair when the text is read
            // again.
            testsupport::typeText(QApplication::focusWidget(), QStringLiteral("a8/,5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();  // the cell's editor gives its text back queued
            EXPECT_EQ(e.rows().value(3), (QStringList{"48,5", "47"}));
            // At most 20 rows.
            for (int i = 0; i < 20; ++i)
                QTest::mouseClick(e.AddRowButton(), Qt::LeftButton);
            EXPECT_EQ(e.StringGrid1()->rowCount(), PairsEditor::kMostRows);
            // "Anuluj" with "Nie" stays; deleting rows down to none leaves one empty row.
            script.push(Answer::button(2));
            QTest::mouseClick(e.CancelButton(), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            // Deleting asks for confirmation, hence one answer per click. The last remaining row
            // is emptied, not removed, so the loop ends on one row with no text instead of on a
            // count of 0.
            while (e.StringGrid1()->rowCount() > 1 || !e.rows().value(0).join(QString()).isEmpty()) {
                e.StringGrid1()->setCurrentCell(0, 0);
                script.push(Answer::yes());
                QTest::mouseClick(e.DeleteRowButton(), Qt::LeftButton);
                if (e.StringGrid1()->rowCount() == 1 && e.rows().value(0).join(QString()).isEmpty())
                    break;
            }
            EXPECT_EQ(e.rows(), (QList<QStringList>{{"", ""}}));
            script.push(Answer::button(1));
            QTest::mouseClick(e.CancelButton(), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible());
        });
        r.editPairs(4);
        // The text is the one set before, with a bare "47". Had the rows been written back, the
        // changed cells or an added slash would show here.
        EXPECT_EQ(set("THalSrDzWyniki").fieldByName("LAK").asString(), "45,2/30; 46,0/30; /30; 47")
            << "\"Anuluj\" stores nothing";
        EXPECT_TRUE(script.texts().contains("Usunąć rekord (wiersz)."));
        EXPECT_TRUE(script.texts().contains("Czy na pewno chcesz opuścić formularz bez zachowania zmian."));
        // The close guard posts the row the editor left.
        script.push(Answer::button(1));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    const QList<int> day = keys("HALSRDWYNIKI", "NrHalPPom", point);
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(stored("HALSRDWYNIKI", "LAK", day[0]).toString(), "45,2/30; 46,0/30; /30; 47");
}

// The times and the pairs typed as a technician types them: the decimal point, from the main keys
// or the keypad, is the comma; a letter is dropped as the filters drop it; and a list of more pairs
// than the editor adds (an import's) comes back from the editor whole.
TEST_F(EmissionResults, NumbersTypedWithADecimalPointAndEveryPairOfAListAreKept)
{
    // Keys as pressed, whether the keypad is used, and the text the field must then hold.
    struct Slip {
        const char* keys;
        bool keypad;
        const char* stored;
    };
    QStringList imported;
    // Gives "50,0/30" up to "74,4/30": 25 pairs of 7 characters and 24 separators of 2, together
    // 223, which still fits a field of 255.
    for (int i = 0; i < 25; ++i)
        imported << QStringLiteral("%1,%2/30").arg(50 + i).arg(i % 10);
    onResults([&](EmissionResultsWindow& r) {
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        kit::forms::DbGrid* g = r.DataGrid();
        kit::db::Table& day = set("THalSrDzWyniki");
        // The order matters: the value of the last entry, "238,5", stays in the row and is looked
        // for in the database at the end.
        for (const Slip& s : {Slip{"238.5", false, "238,5"}, Slip{"238.5 12.25", true, "238,5 12,25"},
                              Slip{"2a38.5", false, "238,5"}}) {
            SCOPED_TRACE(s.keys);
            noisetest::typeNumberCell(g, g->currentRecord(), 1, QString::fromLatin1(s.keys), s.keypad);
            EXPECT_EQ(day.fieldByName("CzasTp").asString(), QString::fromLatin1(s.stored));
        }
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            QTableWidget* pairs = e.StringGrid1();
            const char* typed[] = {"52.8", "30.5"};
            for (int c = 0; c < 2; ++c) {
                pairs->setCurrentCell(0, c);
                pairs->setFocus();
                // The level is typed on the keypad and the duration on the main keys, so both
                // kinds of decimal point are covered in one pair.
                testsupport::typeNumberKeys(pairs, QString::fromLatin1(typed[c]), c == 0);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTest::mouseClick(e.CloseButton(), Qt::LeftButton);
        });
        r.editPairs(4);
        EXPECT_EQ(day.fieldByName("LAK").asString(), "52,8/30,5");

        day.setValue("LAK", imported.join(QStringLiteral("; ")));
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            // The limit of 20 applies to adding by hand; a longer list opens with its full number
            // of rows.
            EXPECT_EQ(e.StringGrid1()->rowCount(), 25);
            QTest::mouseClick(e.CloseButton(), Qt::LeftButton);
        });
        r.editPairs(4);
        EXPECT_EQ(day.fieldByName("LAK").asString(), imported.join(QStringLiteral("; ")));

        // A list the field cannot hold whole is refused, not cut.
        windows.on<PairsEditor>("TForm84", [&](PairsEditor& e) {
            // Forty digits take the place of the four characters "74,4", so the text grows from
            // 223 to 259 and passes the limit of 255.
            e.StringGrid1()->item(24, 0)->setText(QString(40, QLatin1Char('9')));
            script.push(Answer::button(1));
            QTest::mouseClick(e.CloseButton(), Qt::LeftButton);
            // The refusal leaves the editor open with the rows as typed. It is then left through
            // the cancel button, which asks its own question and needs a second answer.
            EXPECT_TRUE(e.isVisible());
            script.push(Answer::button(1));
            QTest::mouseClick(e.CancelButton(), Qt::LeftButton);
        });
        r.editPairs(4);
        EXPECT_TRUE(script.texts().join(u'|').contains(QStringLiteral("zmieści się w niej najwyżej 255")))
            << script.texts().join(u'|').toStdString();
        EXPECT_EQ(day.fieldByName("LAK").asString(), imported.join(QStringLiteral("; ")));
        script.push(Answer::button(1));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    const QList<int> rows = keys("HALSRDWYNIKI", "NrHalPPom", point);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(stored("HALSRDWYNIKI", "LAK", rows[0]).toString(), imported.join(QStringLiteral("; ")));
    EXPECT_EQ(stored("HALSRDWYNIKI", "CzasTp", rows[0]).toString(), "238,5");
}

// Checks the two conversions without a window: an empty list still gives one row to type in, and a
// space after the semicolon makes no difference.
TEST(EmissionPairs, ThePairsListAndTheEditorsRowsMapOntoEachOther)
{
    EXPECT_EQ(emission::pairRows(QString()), (QList<QStringList>{{"", ""}}));
    EXPECT_EQ(emission::pairRows(QStringLiteral("45,2/30; 46,0/30")), (QList<QStringList>{{"45,2", "30"}, {"46,0", "30"}}));
    EXPECT_EQ(emission::pairRows(QStringLiteral("/30;47/")), (QList<QStringList>{{"", "30"}, {"47", ""}}));
    // An empty pair is kept as "/", so row positions survive. The slash after 46 is needed, since
    // a bare number would come back as a duration.
    EXPECT_EQ(emission::pairsText({{"45,2", "30"}, {"", ""}, {"46", ""}}), "45,2/30; /; 46/");
}

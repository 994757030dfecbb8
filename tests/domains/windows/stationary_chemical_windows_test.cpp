// Chemical agents by stationary sampling through their windows: the compound in the captions, the
// masks of the list, the marks of the uncertainties, the exposure time's key filter, the samples
// of an activity opened from its row, "Oblicz" with the conversion to standard conditions, a
// calculation that stops writing nothing, the question before calculating again, the close guard
// of an unsaved activity, the special characters of the description, and "Kopiuj wyniki".
#include "airborne_fixture.h"

#include "domains/airborne/chemical/stationary_chemical_domain.h"
#include "domains/airborne/chemical/stationary_chemical_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/sample_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using domains::SampleWindow;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using stationary_chemical::StationaryChemicalResultsWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

class StationaryChemical : public airbornetest::AirborneTest {
protected:
    StationaryChemical() : AirborneTest(QStringLiteral("CS"))
    {
        // The baseline for each test: results with two decimals, reporting mode 2, NDS 2 and NDSCH
        // 10. A test that needs another setting calls method() again with just the fields it
        // changes, before its window opens.
        method({{"WynikMiejsc", 2},
                {"KrotnoscMiejsc", 3},
                {"OblNiepRozsz", 2},
                {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.0},
                {"NiepewnoscAwProc", 0.0},
                {"NiepewnoscAwJedn", 0.0},
                {"GranicaOznaczalnosci", 0.0},
                {"NDS", 2.0},
                {"NDSCH", 10.0},
                {"NiepWlasnaLab", false}});
        compound = dm().TZakresZlecenia.fieldByName(QStringLiteral("Zwiozek")).asString();
    }
    // Handlers are registered first, since the windows open one out of another inside
    // RunDomainWindow: the list stands on the workplace and EnterResults brings up TForm66, where
    // `act` runs. Once this returns the windows are done, so tests read the stored tables after
    // it.
    void onResults(int workplace, std::function<void(StationaryChemicalResultsWindow&)> act)
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm64", [&](WorkplaceListWindow& list) {
            // A failed ASSERT leaves the lambda alone, not the test: the results window is then
            // not opened and `act` does not run.
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<StationaryChemicalResultsWindow>("TForm66", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("CS")));
    }
    // A workplace with its flows and an NDS activity of 480 minutes.
    int workplace(const QString& name, Values values = {})
    {
        // A flow of 1 dm3/min keeps the arithmetic short: 0.1 mg over 100 minutes is 0.1 mg in 0.1
        // m3, so 1 mg/m3. It is appended after the caller's values, so callers give the other
        // fields, such as PrzeplywCh.
        values << std::pair{QStringLiteral("PrzeplywC"), QVariant(1.0)};
        // `place` and `activity` follow the latest call. A test that makes several workplaces has
        // to add its eight-hour samples before making the next one, or they go under the wrong
        // activity.
        const int w = place = addWorkplace("TChemStZlecenie", name, values);
        activity =
            addRows("TChemStWyniki", "TChemStZlecenie", w, {{{"OpisCzynnosci", "Mieszanie"}, {"CzasNarazenia", 480.0}}})
                .value(0);
        return w;
    }
    // Samples (time, mass) under an activity row of `rows`.
    QList<int> samples(int workplace, const QString& rows, const QString& table, int row,
                       const QList<std::pair<double, double>>& tm)
    {
        QList<QList<std::pair<QString, QVariant>>> values;
        int i = 0;
        // Samples are numbered P1, P2 and so on in the order given, and the keys come back in that
        // order. X is not set here: saving the row fills it, as the tests that read it without a
        // calculation show.
        for (const auto& [t, m] : tm)
            values.append({{"NrProbki", QStringLiteral("P%1").arg(++i)}, {"CzasPob", t}, {"Mo", m}});
        // The workplaces have to stand on the right row before addRows looks for the activity
        // `row` beneath it; the table is closed again so that the windows start from their own
        // opening.
        kit::db::Table& places = dm().DatasetNamed(QStringLiteral("TChemStZlecenie"));
        places.open();
        places.locate(QStringLiteral("NumerRec"), workplace);
        const QList<int> keys = addRows(table, rows, row, values);
        places.close();
        return keys;
    }
    // Short for the NDS side of the latest workplace(); short-term samples go through samples()
    // with their own tables and row.
    QList<int> eightHourSamples(const QList<std::pair<double, double>>& tm)
    {
        return samples(place, "TChemStWyniki", "TChStMas", activity, tm);
    }

    QString compound;
    int place = 0;
    int activity = 0;
};

}  // namespace

TEST_F(StationaryChemical, TheWindowsNameTheScopeLinesCompoundAndTheListSetsTheMasks)
{
    // Swaps the baseline's precision to three decimals for results and two for multiples, so a
    // mask built from the wrong one of the two settings shows up.
    method({{"WynikMiejsc", 3}, {"KrotnoscMiejsc", 2}});
    const int w = workplace("Mieszalnia");
    eightHourSamples({{100, 0.1}});
    // The three windows share this beginning and differ in the ending each expectation adds.
    const QString head = "Czynniki chemiczne [" + compound + "], pobieranie próbek powietrza metodą stacjonarną - ";
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm64", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), head + "lista stanowisk");
        // Results follow WynikMiejsc 3 (\"0.000\") and multiples follow KrotnoscMiejsc 2
        // (\"0.00\"). The mass Mo gets 3 + 2 = 5 decimals in both sample tables.
        const std::pair<const char*, const char*> masks[] = {
            {"TChemStZlecenie/GG", "0.000"},   {"TChemStZlecenie/UX2Ch", "0.000"}, {"TChemStZlecenie/KXg", "0.00"},
            {"TChemStZlecenie/KX1Ch", "0.00"}, {"TChemStWyniki/DG", "0.000"},      {"TChemStChWyniki/UXg", "0.000"},
            {"TChStMas/X", "0.000"},           {"TChStChMas/X", "0.000"},          {"TChStMas/Mo", "0.00000"},
            {"TChStChMas/Mo", "0.00000"},
        };
        for (const auto& [where, mask] : masks) {
            // \"TChemStZlecenie/GG\" splits into the dataset p[0] and the field p[1].
            const QStringList p = QString::fromLatin1(where).split(u'/');
            EXPECT_EQ(dm().DatasetNamed(p[0]).fieldByName(p[1]).displayFormat(), QString::fromLatin1(mask)) << where;
        }
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), w));
        // The list opens the description and then the results for the row just located, so one run
        // passes through both windows.
        list.Edytuj();
        list.EnterResults();
    });
    windows.on<WorkplaceDescriptionWindow>(
        "TForm65", [&](WorkplaceDescriptionWindow& d) { EXPECT_EQ(d.windowTitle(), head + "opis stanowiska"); });
    windows.on<StationaryChemicalResultsWindow>("TForm66", [&](StationaryChemicalResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), head + "wyniki badań");
        // Top to bottom: the NDS grid, the NDSCh grid, the conversion, the results.
        const auto top = [&r](const QWidget* w) { return w->mapTo(&r, QPoint(0, 0)).y(); };
        // Fatal, because top() dereferences the control in the lines that follow.
        ASSERT_NE(r.Input("PrzeliczajNaNorm"), nullptr);
        // top() maps into the window's coordinates: the grids and boxes may have different
        // parents, whose own y values could not be compared.
        EXPECT_LT(top(r.DataGrid()), top(r.SecondGrid()));
        EXPECT_LT(top(r.SecondGrid()), top(r.Input("PrzeliczajNaNorm")));
        EXPECT_LT(top(r.Input("Cisn")), top(r.Wynik("Stanowisko")));
        // The \"...\" button belongs to the current cell, so the cell in column 2 is made current
        // before the button is looked for. The click then opens TForm67, whose handler is
        // registered further down but still ahead of RunDomainWindow.
        r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 2));
        ASSERT_TRUE(r.DataGrid()->ellipsisButton()->isVisible());
        QTest::mouseClick(r.DataGrid()->ellipsisButton(), Qt::LeftButton);
    });
    windows.on<SampleWindow>("TForm67", [&](SampleWindow& s) {
        EXPECT_EQ(s.windowTitle(), "Wyniki badań [" + compound + "], odniesienie do NDS");
        // The row's sample, its mass with two decimals more than the results.
        ASSERT_EQ(s.DataGrid()->model()->rowCount(), 1);
        // The mask is written with a point and the grid shows the comma: 0.1 under \"0.00000\"
        // reads \"0,10000\".
        EXPECT_EQ(s.DataGrid()->model()->index(0, 2).data().toString(), "0,10000");
        EXPECT_EQ(s.DataGrid()->model()->index(0, 3).data().toString(), "1,000");
        // Every column whole, the concentration included, without scrolling.
        EXPECT_EQ(s.DataGrid()->horizontalScrollBar()->maximum(), 0);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CS")));
    // A prompt that no answer was queued for counts as unexpected; the joined texts tell which one
    // it was.
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

TEST_F(StationaryChemical, TheUncertaintyMarksFollowTheReportingMode)
{
    const int w = workplace("Tryb");
    // Modes 1 and 2 give the two-sided mark, 3 and 0 the one-sided. The same workplace serves all
    // four, and the mode is set before its window opens in each pass.
    for (const auto& [mode, mark] : {std::pair{1, "(±"}, std::pair{2, "(±"}, std::pair{3, "(+"}, std::pair{0, "(+"}}) {
        SCOPED_TRACE(mode);
        method({{"OblNiepRozsz", mode}});
        // `mark = mark` makes a plain copy, because C++17 does not let a lambda capture a
        // structured binding directly.
        onResults(w, [&, mark = mark](StationaryChemicalResultsWindow& r) {
            // The count comes first: with an empty list the loop below would pass without
            // comparing anything.
            ASSERT_EQ(r.UncertaintyMarks().size(), 3);
            for (QLabel* l : r.UncertaintyMarks())
                EXPECT_EQ(l->text(), QString::fromUtf8(mark));
        });
    }
}

TEST_F(StationaryChemical, TheExposureTimeTakesNoLetterAndTheDescriptionTakesAny)
{
    const int w = workplace("Klawisze");
    onResults(w, [&](StationaryChemicalResultsWindow& r) {
        kit::db::Table& t = dm().DatasetNamed(QStringLiteral("TChemStWyniki"));
        // A letter after a digit is dropped in the editor, a letter first opens none.
        noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("4b5"));
        // The 45 left by \"4b5\" has to survive this: a letter that opens no editor cannot replace
        // the value.
        noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("a"));
        noisetest::typeCell(r.DataGrid(), 0, 0, QStringLiteral("Ważenie x"));
        // Typing may leave the row in edit, and the row has to be posted for the stored value to
        // be read after the window. The 45 then replaces the 480 that workplace() gave the
        // activity.
        if (domains::editing(t))
            t.post();
        EXPECT_EQ(t.fieldByName(QStringLiteral("CzasNarazenia")).asFloat(), 45.0);
        EXPECT_EQ(t.fieldByName(QStringLiteral("OpisCzynnosci")).asString(), "Ważenie x");
    });
    EXPECT_EQ(stored("CHEMSTWYNIKI", "CzasNarazenia", activity).toDouble(), 45.0);
}

TEST_F(StationaryChemical, TheSamplesOfANewRowWithoutItsTimeDoNotOpen)
{
    const int w = workplace("Nowy");
    // Set by either sample window's handler, so one flag covers both grids.
    bool opened = false;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm64", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), w));
        list.EnterResults();
    });
    windows.on<StationaryChemicalResultsWindow>("TForm66", [&](StationaryChemicalResultsWindow& r) {
        for (int grid : {0, 1}) {
            // Cleared for each grid, so that value(0) is the refusal of this click and not the one
            // before.
            script.clear();
            QTest::mouseClick(grid == 0 ? r.AddButton() : r.SecondAddButton(), Qt::LeftButton);
            kit::forms::DbGrid* g = grid == 0 ? r.DataGrid() : r.SecondGrid();
            // The new row is the last one: row 1 in the first grid, after the activity workplace()
            // made, and row 0 in the second, which was empty.
            g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 2));
            ASSERT_TRUE(g->ellipsisButton()->isVisible());
            QTest::mouseClick(g->ellipsisButton(), Qt::LeftButton);
            EXPECT_EQ(script.texts().value(0),
                      "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie "
                      "naciśnij przycisk jeśli chcesz wprowadzić wyniki z badań.");
        }
        // The new rows go unsaved.
        script.push(kit::forms::Answer::button(2));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    windows.on<SampleWindow>("TForm67", [&](SampleWindow&) { opened = true; });
    windows.on<SampleWindow>("TForm68", [&](SampleWindow&) { opened = true; });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CS")));
    EXPECT_FALSE(opened);
    // The one row is the activity made by workplace(); neither new row reached its table.
    EXPECT_EQ(f.count("CHEMSTWYNIKI", "NrChemStZlec", w), 1);
    EXPECT_EQ(f.count("CHEMSTCHWYNIKI", "NrChemStZlec", w), 0);
}

TEST_F(StationaryChemical, TheConversionGoesToTheWorkplaceAndTheShortTermRowsOnly)
{
    // F = (20 + 273) * 1013 / (506,5 * 293) = 2.
    const int w =
        workplace("Przeliczenie", {{"PrzeplywCh", 2.0}, {"PrzeliczajNaNorm", true}, {"Temp", 20.0}, {"Cisn", 506.5}});
    // 1 and 4 mg/m3: the geometric mean 2.
    const QList<int> eightHour = eightHourSamples({{100, 0.1}, {100, 0.4}});
    // A single short-term row gives X1Ch a value and leaves nothing for X2Ch, which the end of the
    // test expects empty.
    const int process =
        addRows("TChemStChWyniki", "TChemStZlecenie", w, {{{"OpisCzynnosci", "Zasyp"}, {"CzasNarazenia", 15.0}}})
            .value(0);
    // 10 mg/m3 at 2 dm3/min over 15 minutes.
    const QList<int> shortTerm = samples(w, "TChemStChWyniki", "TChStChMas", process, {{15, 0.3}});
    onResults(w, [&](StationaryChemicalResultsWindow& r) {
        EXPECT_TRUE(r.Oblicz());
        // The workplace's index is the mean times the factor: 2 · 2 = 4. The short-term one is 10
        // · 2 = 20.
        EXPECT_EQ(r.Wynik("Xg")->text(), "4,00");
        EXPECT_EQ(r.Wynik("X1Ch")->text(), "20,00");
        EXPECT_EQ(r.Wynik("X2Ch")->text(), "");
    });
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    EXPECT_NEAR(stored("CHEMSTMAS", "X", eightHour[0]).toDouble(), 1.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTMAS", "X", eightHour[1]).toDouble(), 4.0, 1e-12);
    // The eight-hour activity keeps its unconverted mean of 2, while the workplace gets 4,00. The
    // short-term row differs: its own Xg is already converted, 20, though its sample stays at 10.
    EXPECT_NEAR(stored("CHEMSTWYNIKI", "Xg", activity).toDouble(), 2.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTMAS", "X", eightHour[0]).toDouble(), 1.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTCHMAS", "X", shortTerm[0]).toDouble(), 10.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTCHWYNIKI", "Xg", process).toDouble(), 20.0, 1e-12);
    // The index is stored as text with its rounding and comma, the multiples as numbers: KXg = 4 /
    // NDS 2 = 2 and KX1Ch = 20 / NDSCH 10 = 2.
    EXPECT_EQ(stored("CHEMSTZLEC", "Xg", w).toString(), "4,00");
    EXPECT_NEAR(stored("CHEMSTZLEC", "KXg", w).toDouble(), 2.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTZLEC", "TeX", w).toDouble(), 480.0, 1e-12);
    EXPECT_NEAR(stored("CHEMSTZLEC", "KX1Ch", w).toDouble(), 2.0, 1e-12);
    for (const char* field : {"X2Ch", "UX2Ch", "KX2Ch"})
        EXPECT_TRUE(stored("CHEMSTZLEC", field, w).isNull()) << field;
}

TEST_F(StationaryChemical, AStoppedCalculationNamesItsPlaceAndWritesNothing)
{
    // Each case breaks one thing: an activity with a time and no samples, a pressure that would be
    // a divisor of 0, and a mass of 0, which has no logarithm. `message` need only be contained in
    // the last prompt.
    const struct {
        const char* name;
        Values workplace;
        bool secondRowWithoutSamples;
        double mass;
        const char* message;
    } cases[] = {
        {"check",
         {},
         true,
         0.1,
         "Błąd danych, tabela \"Ocena zgodności warunków pracy z NDS\": kolumna 3, wiersz 2 ! Nie zawiera danych do "
         "obliczeń lub nie określono czasu narażenia, określ \"Czas narażenia\" i wprowadź dane (kolumna 3). Lub "
         "wyczyść pola \"Przepływ powietrza w aspiratorze\" i \"Czas narażenia\"."},
        {"pressure 0",
         {{"PrzeliczajNaNorm", true}, {"Temp", 20.0}, {"Cisn", 0.0}},
         false,
         0.1,
         "ciśnienie w miejscu pobierania"},
        {"mass 0", {}, false, 0.0,
         "czynności z wiersza 1 tabeli \"Ocena zgodności warunków pracy z NDS\", kolumna \"Zawartość związku w próbce "
         "[mg]\", wiersz 2: stężenie próbki wynosi 0; średniej geometrycznej nie można obliczyć. Popraw dane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int w = workplace(QString::fromLatin1(c.name), c.workplace);
        // The first sample is sound in every case, 0.2 mg giving 2 mg/m3. The second has the
        // case's mass, so row 2 is the one the last message names.
        const QList<int> keys = eightHourSamples({{100, 0.2}, {100, c.mass}});
        // Added straight through addRows, so `activity` still means the first row, the one that
        // could have been calculated and must stay empty all the same.
        if (c.secondRowWithoutSamples)
            addRows("TChemStWyniki", "TChemStZlecenie", w, {{{"OpisCzynnosci", "Pusty"}, {"CzasNarazenia", 10.0}}});
        onResults(w, [&](StationaryChemicalResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        ASSERT_FALSE(script.texts().isEmpty());
        EXPECT_TRUE(script.texts().last().contains(QString::fromUtf8(c.message)))
            << script.texts().join(u'|').toStdString();
        // The samples keep what their saving gave them.
        EXPECT_NEAR(stored("CHEMSTMAS", "X", keys[0]).toDouble(), 2.0, 1e-12);
        // At 1 dm3/min over 100 minutes X is ten times the mass: 0.1 gives 1 and 0 gives 0.
        EXPECT_NEAR(stored("CHEMSTMAS", "X", keys[1]).toDouble(), 10 * c.mass, 1e-12);
        EXPECT_TRUE(stored("CHEMSTWYNIKI", "Xg", activity).isNull());
        EXPECT_TRUE(stored("CHEMSTZLEC", "Xg", w).isNull());
        EXPECT_TRUE(stored("CHEMSTZLEC", "TeX", w).isNull());
    }
}

TEST_F(StationaryChemical, AnUnsavedActivityAsksOnClosingAndAnulujKeepsWindowAndRow)
{
    const int w = workplace("Zamykanie");
    onResults(w, [&](StationaryChemicalResultsWindow& r) {
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        // Row 0 is the activity from workplace(), so the added one is row 1.
        noisetest::typeCell(r.DataGrid(), 1, 0, QStringLiteral("Pakowanie"));
        // Answer 3 is \"Anuluj\": close() returns with the window up and the row still in edit.
        script.push(kit::forms::Answer::button(3));
        r.close();
        EXPECT_TRUE(r.isVisible());
        EXPECT_TRUE(script.texts().value(0).startsWith(RecordChangesQuestion));
        EXPECT_TRUE(domains::editing(dm().DatasetNamed(QStringLiteral("TChemStWyniki"))));
        EXPECT_EQ(r.DataGrid()->model()->index(1, 0).data().toString(), "Pakowanie");
        // The row is still pending and would ask again, so the second closing gets answer 2, which
        // drops it.
        script.push(kit::forms::Answer::button(2));
        r.close();
        EXPECT_FALSE(r.isVisible());
    });
    EXPECT_EQ(f.count("CHEMSTWYNIKI", "NrChemStZlec", w), 1);
}

TEST_F(StationaryChemical, TheDescriptionsSpecialCharactersGoToItsTextsAndNotToTheWorkingDay)
{
    // The working day is filled beforehand, so a character inserted into it by mistake would show
    // against 480.
    const int w = workplace("Opis", {{"CzasTrwaniaDniaRob", 480}});
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm64", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), w));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm65", [&](WorkplaceDescriptionWindow& d) {
        QApplication::setActiveWindow(&d);
        kit::forms::DbEdit* box = d.Pole("OchronyZbiorowe");
        ASSERT_NE(box, nullptr);
        // The menu action works on the box that has the focus, so the focus is set before each
        // trigger.
        box->setFocus();
        box->setText(QStringLiteral("20"));
        // Puts the caret after \"20\" with nothing selected; a selection could be replaced by the
        // inserted character.
        box->end(false);
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        // Lets events queued by the action run before the text is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), QStringLiteral("20°"));
        d.Pole("CzasTrwaniaDniaRob")->setFocus();
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Pole("CzasTrwaniaDniaRob")->text(), "480");
        // Answer 1 saves the description, so the stored values below are those the window held.
        script.push(kit::forms::Answer::button(1));
        d.Zamknij();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CS")));
    EXPECT_EQ(stored("CHEMSTZLEC", "OchronyZbiorowe", w).toString(), "20°");
    EXPECT_EQ(stored("CHEMSTZLEC", "CzasTrwaniaDniaRob", w).toInt(), 480);
}

// Either index filled asks before calculating again; "Nie" leaves every table as it was.
TEST_F(StationaryChemical, AFilledShortTermIndexAloneAsksBeforeCalculatingAgain)
{
    // Only X1Ch is filled and Xg is empty, so the question cannot come from the eight-hour index.
    const int w = workplace("Ponownie", {{"X1Ch", "5,00"}});
    const QList<int> keys = eightHourSamples({{100, 0.1}});
    script.push(kit::forms::Answer::button(2));
    onResults(w, [&](StationaryChemicalResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    // The whole list is compared: exactly one question and no message after it.
    EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    EXPECT_EQ(stored("CHEMSTZLEC", "X1Ch", w).toString(), "5,00");
    EXPECT_TRUE(stored("CHEMSTZLEC", "Xg", w).isNull());
    EXPECT_TRUE(stored("CHEMSTWYNIKI", "Xg", activity).isNull());
    // This 1 mg/m3 was there from saving the sample, not from a calculation.
    EXPECT_NEAR(stored("CHEMSTMAS", "X", keys[0]).toDouble(), 1.0, 1e-12);
}

// "Kopiuj wyniki" opens TForm69 over the workplace open in the window; what it pastes from a CS
// workplace is in both grids when it closes.
TEST_F(StationaryChemical, KopiujWynikiPastesIntoBothGrids)
{
    const int source = workplace("Źródło");
    addRows("TChemStChWyniki", "TChemStZlecenie", source, {{{"OpisCzynnosci", "Zasyp"}, {"CzasNarazenia", 15.0}}});
    // Made without workplace(), so it has no activity or flow: the single row counted in each
    // table at the end can come from the paste alone.
    const int target = addWorkplace("TChemStZlecenie", QStringLiteral("Cel"));
    int pasted = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm64", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), target));
        list.EnterResults();
    });
    windows.on<StationaryChemicalResultsWindow>("TForm66", [&](StationaryChemicalResultsWindow& r) {
        ASSERT_TRUE(r.CopyResultsButton()->isVisible());
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        // The click returns once the copy window has finished, so the grids can be read at once,
        // without reopening the results.
        EXPECT_EQ(r.DataGrid()->model()->rowCount(), 1);
        EXPECT_EQ(r.SecondGrid()->model()->rowCount(), 1);
    });
    windows.on<domains::ResultsCopyWindow>("TForm69", [&](domains::ResultsCopyWindow& c) {
        ++pasted;
        // The number and the domain are looked up together, as the list's key has both.
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("NrStanowiska;Dziedzina"), {source, QStringLiteral("CS")}));
        QTest::mouseClick(c.PasteButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CS")));
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(f.count("CHEMSTWYNIKI", "NrChemStZlec", target), 1);
    EXPECT_EQ(f.count("CHEMSTCHWYNIKI", "NrChemStZlec", target), 1);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

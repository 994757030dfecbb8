// Respirable dust and fibres through their windows: the list and description of a PW scope line
// with the method's masks and the dust kind, the mass and fibre samples typed and calculated, the
// refusals that write nothing, the close guard and the control filters.
#include "airborne_fixture.h"

#include "core/edit_window.h"
#include "domains/airborne/fibres/fibres_domain.h"
#include "domains/airborne/fibres/fibres_results_window.h"
#include "domains/control_filter_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/text/numbers.h"
#include "lab/limit_list_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using fibres::FibresResultsWindow;

namespace {

// The window helpers register their handlers on a local `noisetest::Windows` and then run the PW
// window: the list's handler finds the workplace and opens the next window, whose handler runs
// `act`. Tests therefore read what was saved after the helper returns. A failed ASSERT inside a
// helper or handler leaves only that function, so the test body still goes on to its own checks.
class FibresWindows : public airbornetest::AirborneTest {
protected:
    FibresWindows() : AirborneTest(QStringLiteral("PW"))
    {
        // A baseline that tests narrow by calling `method` again with the fields they care about.
        // Two values carry tests that don't repeat them: `WynikMiejsc` 4 gives results such as
        // "0,2604", and `GranicaOznaczalnosci` 0.0 is what makes a fibre count of 0 an error.
        method({{"WynikMiejsc", 4}, {"KrotnoscMiejsc", 2}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.1}, {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.01},
                {"NiepewnoscRozszeLAMAX", 10.0}, {"NiepewnoscRozszeLCPIK", 2.0}, {"GranicaOznaczalnosci", 0.0},
                {"PrzelicznikPPMnaMG", 0.0}, {"POLE1D", QVariant()}, {"NiepWlasnaLab", false}});
    }
    // Opens the list, then `act` on it.
    void onList(std::function<void(WorkplaceListWindow&)> act)
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm129", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PW")));
    }
    // Opens the description of `workplace` from the list, active, then `act` on it.
    void onDescription(int workplace, std::function<void(WorkplaceDescriptionWindow&)> act)
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm129", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.Edytuj();
        });
        windows.on<WorkplaceDescriptionWindow>("TForm134", [&](WorkplaceDescriptionWindow& d) {
            // Qt gives a widget keyboard focus only in the active window. The description tests
            // need real focus changes, because the character menu writes to the focused box and
            // the working day is checked when focus leaves it.
            QApplication::setActiveWindow(&d);
            act(d);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PW")));
    }
    // Takes the same route as `onDescription`, but through the list's `EnterResults`. `filters` is
    // needed only by tests that open the control filters from the results window.
    void onResults(int workplace, std::function<void(FibresResultsWindow&)> act,
                   std::function<void(domains::ControlFilterWindow&)> filters = {})
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm129", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<FibresResultsWindow>("TForm135", act);
        // The default `filters` is an empty std::function, and calling one throws, so the handler
        // is registered only when a test supplies it.
        if (filters)
            windows.on<domains::ControlFilterWindow>("TForm136", filters);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PW")));
    }
    // Adds mass samples straight to the dataset, not through the grid, so a test can also preset a
    // result field. The returned record numbers follow the order of `rows`, so `[0]` belongs to
    // the first sample.
    QList<int> mass(int workplace, const QList<QList<std::pair<QString, QVariant>>>& rows)
    {
        return addRows(QStringLiteral("TPylWlCWyniki"), QStringLiteral("TPylWlZlecenie"), workplace, rows);
    }
    // The fibre counterpart of `mass`: another results dataset under the same parent workplace.
    QList<int> counted(int workplace, const QList<QList<std::pair<QString, QVariant>>>& rows)
    {
        return addRows(QStringLiteral("TPylWlRWyniki"), QStringLiteral("TPylWlZlecenie"), workplace, rows);
    }
    // Reads the workplace's row from the database table, so it shows what was saved and not what a
    // window still holds unposted.
    QVariant pw(const QString& field, int workplace) { return stored(QStringLiteral("PYLWLZLEC"), field, workplace); }
};

// `XC` is left out, so it stays null until a calculation fills it or the test adds it. The weight
// gain is `mk - mo`: 10.0 and 10.25 give 0.25.
QList<std::pair<QString, QVariant>> massSample(double mo, double mk, double t)
{
    return {{"OpisCzynnosci", "Izolowanie"}, {"NrProbkiC", "M1"}, {"CzasPobieraniaC", t}, {"MoC", mo}, {"MkC", mk}};
}

// Fibre rows use the same `C`-ending field names as mass rows, so only the helper used, `counted`
// or `mass`, decides which series a sample joins.
QList<std::pair<QString, QVariant>> fibreSample(double l, double t)
{
    return {{"OpisCzynnosci", "Izolowanie"}, {"NrProbkiC", "W1"}, {"CzasPobieraniaC", t}, {"LC", l}};
}

}  // namespace

TEST_F(FibresWindows, ListAndDescriptionShowTheDomainsCaptionsMasksAndDustKind)
{
    // Three result decimals here instead of the fixture's four, to show that the masks follow the
    // method: 3 becomes "0.000" and 2 becomes "0.00".
    method({{"WynikMiejsc", 3}, {"KrotnoscMiejsc", 2}});
    // The two limits differ on purpose: `Wartosc1L` 1.0 must arrive in `NDSC` and `Wartosc2L` 0.2
    // in `NDSR`, so swapping them would fail the checks at the end.
    dm().Database1.execute(
        QStringLiteral("INSERT INTO O_NDSNDN (Czynnik, Nazwa, Wartosc1L, Wartosc2L) VALUES ('P', :n, 1.0, 0.2)"),
        {{"n", QStringLiteral("Włókna szklane")}});
    const int workplace = addWorkplace("TPylWlZlecenie", "Izolator");
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm129", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Pyły i włókna respirabilne metoda dozymetrii indywidualnej - lista stanowisk");
        const QAbstractItemModel* m = list.DataGrid()->model();
        EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "Cw [[wł./cm3] (włókna respirabilne)");
        EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), "Nazwa Czynnika");
        // The method's decimals: three on the results and the uncertainties, two on the multiples.
        for (const auto& [set, field, format] :
             {std::tuple{"TPylWlZlecenie", "UCwC", "0.000"}, std::tuple{"TPylWlZlecenie", "UCwR", "0.000"},
              std::tuple{"TPylWlZlecenie", "KCwR", "0.00"}, std::tuple{"TPylWlCWyniki", "XC", "0.000"},
              std::tuple{"TPylWlRWyniki", "XC", "0.000"}})
            EXPECT_EQ(dm().DatasetNamed(QString::fromLatin1(set)).fieldByName(QString::fromLatin1(field)).displayFormat(),
                      QString::fromLatin1(format))
                << set << "." << field;
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm134", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Pyły i włókna respirabilne metoda dozymetrii indywidualnej - opis stanowiska");
        QStringList captions;
        for (const QLabel* l : d.findChildren<QLabel*>())
            captions << l->text();
        for (const char* caption : {"NDS (frakcja wdychana)", "NDS (włókna respirabilne)", "wł./cm3", "mg/m3"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
        // The limit list opens from inside this handler, so its own handler must be registered,
        // and `inner` still in scope, when the pick button is clicked.
        noisetest::Windows inner;
        inner.on<LimitListWindow>("TForm4", [&](LimitListWindow& list) {
            // Nothing is chosen explicitly: the row that is current in `TNDSY` when the list
            // closes is the one taken into the description.
            ASSERT_TRUE(dm().TNDSY.locate(QStringLiteral("Nazwa"), QStringLiteral("Włókna szklane")));
            QTest::mouseClick(list.Zamknij(), Qt::LeftButton);
        });
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("PickPylRodzaj")), Qt::LeftButton);
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    // Queued before the windows run, for the question that closing the changed description asks;
    // answer 1 saves the picked dust kind and its limits.
    script.push(kit::forms::Answer::button(1));
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("PW")));
    EXPECT_EQ(pw("PylRodzaj", workplace).toString(), "Włókna szklane");
    EXPECT_DOUBLE_EQ(pw("NDSC", workplace).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(pw("NDSR", workplace).toDouble(), 0.2);
    // The global form pointers must be null again once the windows have closed.
    EXPECT_EQ(Form129, nullptr);
    EXPECT_EQ(Form134, nullptr);
}

// Typed as a person does: the mass sample in the first grid, the fibre count in the second, left
// pending when "Oblicz" is pressed; both are posted and calculated.
TEST_F(FibresWindows, SamplesTypedInBothGridsGiveTheirConcentrationsAndIndices)
{
    const int workplace = addWorkplace("TPylWlZlecenie", "Izolator", {{"NDSC", 2.0}, {"NDSR", 0.1}});
    onResults(workplace, [&](FibresResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Pyły i włókna respirabilne metoda dozymetrii indywidualnej - wyniki badań");
        EXPECT_EQ(r.ControlFiltersButton()->toolTip(), "Wprowadź masy sączków kontrolnych ");
        EXPECT_EQ(r.UncertaintyMarks().size(), 2);
        // The flows go in through the boxes rather than through `addWorkplace`, so the calculation
        // has to pick up values typed in this same window.
        noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("PrzeplywC")), "2");
        noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("PrzeplywR")), "1");
        auto* rule = qobject_cast<kit::forms::DbRadioGroup*>(r.Input("CzasPobRow"));
        ASSERT_NE(rule, nullptr);
        // The second choice opens the exposure time box and the first closes it. The test ends on
        // the first, so the time comes from the samples: `TeR` is later expected to be the fibre
        // sample's own 480 minutes.
        airbornetest::clickChoice(rule->button(1));
        EXPECT_TRUE(r.Input("CzasEksp")->isEnabled());
        airbornetest::clickChoice(rule->button(0));
        EXPECT_FALSE(r.Input("CzasEksp")->isEnabled());

        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        // Cells follow the grid's column order, and decimals are typed with a comma. The mass gain
        // is 10,250 - 10,000 = 0.25 mg over 240 minutes.
        const QStringList massCells{"Izolowanie", "M1", "240", "10,000", "10,250"};
        for (int c = 0; c < massCells.size(); ++c)
            noisetest::typeCell(r.DataGrid(), 0, c, massCells[c]);
        QTest::mouseClick(r.SecondAddButton(), Qt::LeftButton);
        const QStringList fibreCells{"Izolowanie", "W1", "480", "200"};
        for (int c = 0; c < fibreCells.size(); ++c)
            noisetest::typeCell(r.SecondGrid(), 0, c, fibreCells[c]);
        // A letter in either grid's sampling time changes nothing; the activity takes any key.
        for (kit::forms::DbGrid* grid : {r.DataGrid(), r.SecondGrid()}) {
            // The text is compared with what the cell showed just before the letter, so the check
            // doesn't depend on how the grid formats minutes.
            const QString was = grid->model()->index(0, 2).data().toString();
            noisetest::typeCell(grid, 0, 2, "x");
            EXPECT_EQ(grid->model()->index(0, 2).data().toString(), was);
        }
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        // 2 l/min for 240 min is 480 l, or 0.48 m3, and 0.25 mg / 0.48 gives 0.52083. Sampling
        // covered 240 of 480 minutes, so the result is half of that, 0.26042, shown with four
        // decimals.
        EXPECT_EQ(r.Wynik("CwC")->text(), "0,2604");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    // No answer was queued in this test, so an unplanned question from the calculation or from the
    // close is reported here together with its text.
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    // Rows typed in a grid return no record number, so it is looked up by workplace. One row was
    // typed in each grid, so a single value is enough. The table name is put in with `arg` because
    // SQL parameters can't stand for identifiers.
    auto only = [&](const char* table) {
        return dm().Database1.scalar(QStringLiteral("SELECT NumerRec FROM %1 WHERE NrPylDsZlec = :w").arg(table),
                                     {{"w", workplace}}).toInt();
    };
    EXPECT_NEAR(stored("PYLWLCWYNIKI", "XC", only("PYLWLCWYNIKI")).toDouble(), 0.5208333, 1e-7);
    // 200 fibres in 1 l/min * 480 min = 480 l = 480000 cm3 give 0.000416667. The tolerance is
    // tight because the rounded 0.0004 must not pass for the sample's value.
    EXPECT_NEAR(stored("PYLWLRWYNIKI", "XC", only("PYLWLRWYNIKI")).toDouble(), 0.000416667, 1e-9);
    EXPECT_EQ(pw("CwC", workplace).toString(), "0,2604");
    EXPECT_EQ(pw("CwR", workplace).toString(), "0,0004");
    // The index is 0.2604167 / 2.0 (`NDSC`) = 0.1302083. Dividing the rounded "0,2604" would give
    // 0.1302, which is outside the tolerance, so the unrounded concentration has to be used.
    EXPECT_NEAR(pw("KCwC", workplace).toDouble(), 0.1302083, 1e-7);
    EXPECT_NEAR(pw("TeR", workplace).toDouble(), 480, 1e-9);
    EXPECT_FALSE(pw("UCwR", workplace).isNull());
}

// Modes 1 and 2 share the "(±" prefix and mode 3 has "(+". The window is opened anew for each
// mode, after the method has changed, and both marks must agree.
TEST_F(FibresWindows, TheReportingModeSetsBothPrefixes)
{
    const int workplace = addWorkplace("TPylWlZlecenie", "Tryb");
    for (const auto& c : {std::pair{1, "(±"}, std::pair{2, "(±"}, std::pair{3, "(+"}}) {
        const int mode = c.first;
        const char* mark = c.second;
        method({{"OblNiepRozsz", mode}});
        onResults(workplace, [&](FibresResultsWindow& r) {
            ASSERT_EQ(r.UncertaintyMarks().size(), 2);
            for (const QLabel* l : r.UncertaintyMarks())
                EXPECT_EQ(l->text(), QString::fromUtf8(mark)) << mode;
        });
    }
}

// Whatever stops "Oblicz" leaves every row as it was and says why.
TEST_F(FibresWindows, AStoppedCalculationWritesNothing)
{
    // Mass samples without fibre counts are refused, while fibre counts without mass samples are
    // accepted, as `FibreCountsAloneEmptyTheMassResults` shows. In each case the mass samples are
    // valid and only the fibre side stops the calculation, so writing the mass results before
    // checking the fibres would be caught.
    const struct {
        const char* name;
        bool fibres;  // the workplace has fibre counts: 200, then `LC`
        // A QVariant, so that an empty flow and a flow of 0.0 stay distinct: the first is answered
        // with a request to enter it, the second with a message that it must be greater than 0.
        QVariant PrzeplywR;
        // Goes into the second fibre row only; the first always has 200. That is why the message
        // for a count of 0 names "wiersz 2".
        double LC;
        const char* message;
    } cases[] = {
        {"mass samples only", false, 1.0, 200, "Wprowadź wyniki z badań przed wykonaniem obliczeń."},
        {"no fibre flow", true, QVariant(), 200,
         "Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla włókien respirabilnych."},
        {"fibre flow of 0", true, 0.0, 200,
         "Błąd danych, pole \"Przepływ powietrza\" (Oznaczenie włókien respirabilnych): wartość 0 nie może być "
         "wynikiem pomiaru, musi być większa od 0. Obliczeń nie wykonano. Popraw dane."},
        // No limit of quantification to substitute: a count of 0 leaves its uncertainty a division by zero.
        {"count of 0", true, 1.0, 0,
         "Błąd danych, tabela \"Oznaczenie włókien respirabilnych\", kolumna \"Liczba włókien na sączku\", wiersz 2: "
         "oznaczona wartość wynosi 0, niepewności nie można obliczyć. Popraw dane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the texts of the previous case, since each case is compared with the complete list
        // of its messages.
        script.clear();
        const int workplace = addWorkplace("TPylWlZlecenie", QString::fromLatin1(c.name),
                                           {{"PrzeplywC", 2.0}, {"PrzeplywR", c.PrzeplywR}, {"CzasPobRow", true}});
        // One mass row starts with 99 and the other with nothing. Samples like these would
        // calculate to about 0.5, so both overwriting an old value and filling an empty one would
        // show.
        auto first = massSample(10.0, 10.25, 240);
        first << std::pair{QStringLiteral("XC"), QVariant(99.0)};
        const QList<int> weighed = mass(workplace, {first, massSample(10.0, 10.5, 240)});
        if (c.fibres)
            counted(workplace, {fibreSample(200, 480), fibreSample(c.LC, 480)});
        onResults(workplace, [&](FibresResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        // Comparing the whole list also proves that the refusal is a single message, with no
        // further question before or after it.
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_DOUBLE_EQ(stored("PYLWLCWYNIKI", "XC", weighed[0]).toDouble(), 99.0);
        EXPECT_TRUE(stored("PYLWLCWYNIKI", "XC", weighed[1]).isNull());
        EXPECT_TRUE(pw("CwC", workplace).isNull());
        EXPECT_TRUE(pw("TeC", workplace).isNull());
    }
}

// Fibres without mass samples are evaluated, the mass series left empty.
TEST_F(FibresWindows, FibreCountsAloneEmptyTheMassResults)
{
    // The workplace starts with old mass results. They make the calculation ask before it runs
    // again, and they show that the fields are cleared, not just left as they were.
    const int workplace = addWorkplace("TPylWlZlecenie", "Same włókna",
                                       {{"PrzeplywR", 1.0}, {"CzasPobRow", true}, {"CwC", "5,0"}, {"TeC", 30.0}});
    counted(workplace, {fibreSample(200, 480)});
    // Answers "Wykonać ponownie obliczenia ?" with yes; it must be queued before `Oblicz` asks.
    script.push(kit::forms::Answer::button(1));
    onResults(workplace, [&](FibresResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    for (const char* field : {"CwC", "UCwC", "KCwC", "TeC"})
        EXPECT_TRUE(pw(QString::fromLatin1(field), workplace).isNull()) << field;
    // The fibre series is still calculated: 200 / (1 l/min * 480 min * 1000) = 0.000417, stored as
    // text with four decimals.
    EXPECT_EQ(pw("CwR", workplace).toString(), "0,0004");
}

// The row is complete but never posted, so the close has to ask. "Tak" saves it and closes, "Nie"
// drops it and closes, and "Anuluj" keeps both the window and the row.
TEST_F(FibresWindows, TheCloseGuardOnAPendingFibreRow)
{
    const struct {
        const char* name;
        int answer;  // 1 "Tak", 2 "Nie", 3 "Anuluj"
        bool saved;
        bool staysOpen;
    } cases[] = {{"Tak", 1, true, false}, {"Nie", 2, false, false}, {"Anuluj", 3, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int workplace = addWorkplace("TPylWlZlecenie", QString::fromLatin1(c.name));
        script.push(kit::forms::Answer::button(c.answer));
        bool open = false;
        onResults(workplace, [&](FibresResultsWindow& r) {
            QTest::mouseClick(r.SecondAddButton(), Qt::LeftButton);
            // Every cell is filled, so "Tak" can save the row; a row with the activity alone would
            // be refused, as the "Kopiuj wyniki" test shows.
            const QStringList cells{"Cięcie", "W7", "60", "150"};
            for (int col = 0; col < cells.size(); ++col)
                noisetest::typeCell(r.SecondGrid(), 0, col, cells[col]);
            r.close();
            // Visibility right after `close()` tells whether the guard held the window back.
            open = r.isVisible();
            if (open) {
                // Left open, the row is still there to be discarded.
                script.push(kit::forms::Answer::button(2));
                r.close();
            }
        });
        EXPECT_EQ(open, c.staysOpen);
        // "Anuluj" leads to a second question, so only the first text is checked. `value(0)` gives
        // an empty string when nothing was asked, which fails the check instead of reading past
        // the end of the list.
        EXPECT_TRUE(script.texts().value(0).startsWith(RecordChangesQuestion));
        EXPECT_EQ(f.count("PYLWLRWYNIKI", "NrPylDsZlec", workplace), c.saved ? 1 : 0);
    }
}

TEST_F(FibresWindows, ControlFiltersGiveTheirMeanChangeAndAnulujKeepsIt)
{
    // The limit lies below the mean of the filters used here, 0.009, so that saving them has to
    // bring up the warning.
    method({{"GranicaOznaczalnosci", 0.005}});
    // The starting `MSK` of 5.0 is far from the mean to come, so it is clear whether the stored
    // value was kept or replaced.
    const int workplace = addWorkplace("TPylWlZlecenie", "Sączki", {{"MSK", 5.0}});
    // Masses before and after giving the changes 0.010, 0.020 and -0.003 mg.
    const QList<std::pair<QString, QString>> filters{{"10,110", "10,100"}, {"10,120", "10,100"}, {"10,100", "10,103"}};
    bool open = false;
    onResults(
        workplace, [&](FibresResultsWindow& r) { QTest::mouseClick(r.ControlFiltersButton(), Qt::LeftButton); },
        [&](domains::ControlFilterWindow& w) {
            EXPECT_EQ(w.windowTitle(), "Sączki kontrolne");
            int row = 0;
            for (const auto& [mo, mk] : filters) {
                w.DataGrid()->setFocus();
                // Appending puts the new row at the end, so `row` also addresses it in the grid.
                // The navigator's insert would place it above the current row.
                dm().DatasetNamed(QStringLiteral("TPylWlSKon")).append();
                noisetest::typeCell(w.DataGrid(), row, 0, QStringLiteral("K%1").arg(row + 1));
                noisetest::typeCell(w.DataGrid(), row, 1, mo);
                noisetest::typeCell(w.DataGrid(), row, 2, mk);
                ++row;
            }
            // The last row still pending: "Anuluj" keeps the window and the stored mean.
            script.push(kit::forms::Answer::button(3));
            w.close();
            open = w.isVisible();
            EXPECT_DOUBLE_EQ(pw("MSK", workplace).toDouble(), 5.0);
            // The second close is answered with yes: the pending third row is posted and the mean,
            // now over all three filters, replaces the stored one.
            script.push(kit::forms::Answer::button(1));
            w.close();
        });
    // `open` starts as false, so this also fails if the control filter window never appeared.
    EXPECT_TRUE(open);
    EXPECT_EQ(f.count("PYLWLKON", "NrPylDsZlec", workplace), 3);
    // The changes keep their sign: (0.010 + 0.020 - 0.003) / 3 = 0.009. With the last one taken as
    // positive the mean would be 0.011.
    EXPECT_NEAR(pw("MSK", workplace).toDouble(), 0.009, 1e-12);
    // The script also holds the texts of the close questions, so the warning is picked out by its
    // wording.
    const QString warning = script.texts().filter("Średnia zmiana").value(0);
    EXPECT_EQ(warning, "Średnia zmiana masy sączków kontrolnych = 0,009mg, przekracza granicę oznaczenia ilościowego "
                       "analizy wagowej = 0,005mg.");
}

// The navigators show only editing, the help button and "Zamknij" of the control filters carry
// their hints, and the control filters' navigator inserts, deletes and edits.
TEST_F(FibresWindows, TheNavigatorsShowTheirButtonsAndTheButtonsTheirHints)
{
    using kit::forms::NavigatorButton;
    const int workplace = addWorkplace("TPylWlZlecenie", "Przyciski");
    // `isVisibleTo(n)` asks whether a button is hidden within the navigator itself, whatever the
    // state of the windows around it. The result follows the enum's order, so the expected lists
    // must be written in that order too.
    auto shown = [](kit::forms::DbNavigator* n) {
        QList<NavigatorButton> visible;
        for (int b = 0; b < kit::forms::DbNavigator::buttonCount; ++b)
            if (n->button(NavigatorButton(b))->isVisibleTo(n))
                visible << NavigatorButton(b);
        return visible;
    };
    const QList<NavigatorButton> editing{NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel};
    onResults(
        workplace,
        [&](FibresResultsWindow& r) {
            // The results window adds and deletes rows with its own buttons for each grid, so its
            // navigators are left with editing alone.
            EXPECT_EQ(shown(r.Navigator()), editing);
            EXPECT_EQ(shown(r.SecondNavigator()), editing);
            EXPECT_EQ(r.HelpButton()->toolTip(), "Pomoc");
            QTest::mouseClick(r.ControlFiltersButton(), Qt::LeftButton);
        },
        [&](domains::ControlFilterWindow& w) {
            EXPECT_EQ(shown(w.Navigator()), (QList<NavigatorButton>{NavigatorButton::Insert, NavigatorButton::Delete,
                                                                     NavigatorButton::Edit, NavigatorButton::Post,
                                                                     NavigatorButton::Cancel}));
            EXPECT_EQ(w.Navigator()->button(NavigatorButton::Insert)->toolTip(), "Wstaw rekord powyżej ");
            EXPECT_EQ(w.Navigator()->button(NavigatorButton::Post)->toolTip(), "Zatwierdź zmiany w bieżącym rekordzie");
            EXPECT_EQ(w.CloseButton()->toolTip(), "Zamknij formularz.");
            w.close();
        });
}

// Every descriptive box carries the special characters, the working day too, whose digits-only
// filter drops them.
TEST_F(FibresWindows, TheDescriptionsSpecialCharactersGoToItsTextsAndNotToTheWorkingDay)
{
    const int workplace = addWorkplace("TPylWlZlecenie", "Opis", {{"CzasTrwaniaDniaRob", 480}});
    onDescription(workplace, [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("PylRodzaj"))->contextMenuPolicy(), Qt::DefaultContextMenu);
        kit::forms::DbEdit* box = d.Pole(QStringLiteral("OchronyZbiorowe"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->setText(QStringLiteral("20"));
        // Puts the cursor at the end without selecting, so the character is added after "20" and
        // doesn't replace it.
        box->end(false);
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        // Lets queued events be handled before the box's text is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), QStringLiteral("20°"));
        // The same menu action is used for both boxes and writes to the one with focus, so focus
        // has to move first. Here the filter rejects "°" and 480 stays.
        d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->setFocus();
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->text(), "480");
        script.push(kit::forms::Answer::button(1));
        d.Zamknij();
    });
    EXPECT_EQ(pw("OchronyZbiorowe", workplace).toString(), "20°");
    EXPECT_EQ(pw("CzasTrwaniaDniaRob", workplace).toInt(), 480);
}

// The working day takes whole minutes: a letter is dropped, and a fraction typed with the decimal
// point is refused naming the box, staying in it, rather than becoming ten times the minutes.
TEST_F(FibresWindows, AFractionOfTheWorkingDayIsRefusedAndALetterDropped)
{
    const int workplace = addWorkplace("TPylWlZlecenie", "Opis", {{"CzasTrwaniaDniaRob", 480}});
    onDescription(workplace, [&](WorkplaceDescriptionWindow& d) {
        kit::forms::DbEdit* day = d.Pole(QStringLiteral("CzasTrwaniaDniaRob"));
        ASSERT_NE(day, nullptr);
        // The decimal key is tried on the main keys and on the keypad, and both must produce the
        // comma: "4a50.5" becomes "450,5" once the letter is dropped.
        for (const bool keypad : {false, true}) {
            script.clear();
            day->setFocus();
            // Selecting everything makes the typed keys replace the old text, both the initial 480
            // and the refused "450,5" that the first round leaves behind.
            day->selectAll();
            testsupport::typeNumberKeys(day, QStringLiteral("4a50.5"), keypad);
            EXPECT_EQ(day->text(), "450,5");
            // Leaving the box is what triggers the check. No answer is queued, because the refusal
            // is a message and not a question.
            d.Pole(QStringLiteral("OchronyZbiorowe"))->setFocus();
            // An ASSERT, because the next checks index the first text.
            ASSERT_EQ(script.texts().size(), 1);
            EXPECT_TRUE(script.texts()[0].startsWith(
                QStringLiteral("\"450,5\" nie jest poprawną liczbą. Popraw wartość w polu \"")))
                << script.texts()[0].toStdString();
            // The message must name the box by a caption the user can read, not by its database
            // field.
            EXPECT_FALSE(script.texts()[0].contains(QStringLiteral("CzasTrwaniaDniaRob")));
            EXPECT_EQ(day->text(), "450,5");
        }
        // The refused text has to be replaced by whole minutes before the close can save. The
        // stored 450 also shows that neither 480 nor 4505 got through.
        day->setFocus();
        day->selectAll();
        testsupport::typeNumberKeys(day, QStringLiteral("450"));
        script.push(kit::forms::Answer::button(1));
        d.Zamknij();
    });
    EXPECT_EQ(pw("CzasTrwaniaDniaRob", workplace).toInt(), 450);
}

// "Kopiuj wyniki" first saves what is typed in either grid; a fibre row that cannot be saved
// stops it with the save error and opens no copy window.
TEST_F(FibresWindows, KopiujWynikiSavesBothGridsFirst)
{
    const struct {
        const char* name;
        QStringList fibreCells;
        bool opens;
    } cases[] = {
        {"a whole row", {"Cięcie", "W1", "60", "150"}, true},
        {"no sample number", {"Cięcie"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int workplace = addWorkplace("TPylWlZlecenie", QString::fromLatin1(c.name));
        int opened = 0;
        // `onResults` has no handler for the copy window, so this test registers its own set.
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm129", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<FibresResultsWindow>("TForm135", [&](FibresResultsWindow& r) {
            QTest::mouseClick(r.SecondAddButton(), Qt::LeftButton);
            for (int col = 0; col < c.fibreCells.size(); ++col)
                noisetest::typeCell(r.SecondGrid(), 0, col, c.fibreCells[col]);
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
            // The row that could not be saved is still pending and makes the close ask. "Nie"
            // discards it, and it is queued only now so that the save error before it can't use up
            // the answer.
            if (!c.opens) {
                script.push(kit::forms::Answer::button(2));
                r.close();
            }
        });
        windows.on<domains::ResultsCopyWindow>("TForm137", [&](domains::ResultsCopyWindow& w) {
            ++opened;
            w.close();
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PW")));
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        // No answer is queued for the case with a whole row, so its stored row comes from the save
        // that "Kopiuj wyniki" makes and not from the close.
        EXPECT_EQ(f.count("PYLWLRWYNIKI", "NrPylDsZlec", workplace), c.opens ? 1 : 0);
        if (!c.opens) {
            EXPECT_EQ(script.texts().value(0),
                      "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie "
                      "naciśnij przycisk \"Kopiuj wyniki\" jeśli chcesz kopiować wyniki  z innego stanowiska.");
        }
    }
}

// Each grid's delete asks the same question; only "Tak" deletes that grid's current row.
TEST_F(FibresWindows, EachGridsDeleteAsksFirst)
{
    const struct {
        const char* name;
        bool fibres;  // the fibre grid's button, else the mass grid's
        // 1 is "Tak" and 2 is "Nie"; 4 stands for the question being closed without a choice,
        // which must count as a refusal.
        int answer;
        bool deleted;
    } cases[] = {{"mass Tak", false, 1, true}, {"mass Nie", false, 2, false}, {"fibres Tak", true, 1, true},
                 {"fibres closed", true, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int workplace = addWorkplace("TPylWlZlecenie", QString::fromLatin1(c.name));
        // Each table gets one row, so deleting from the wrong grid would show in the other table's
        // count.
        mass(workplace, {massSample(10.0, 10.25, 240)});
        counted(workplace, {fibreSample(200, 480)});
        script.push(kit::forms::Answer::button(c.answer));
        onResults(workplace, [&](FibresResultsWindow& r) {
            QTest::mouseClick(c.fibres ? r.SecondDeleteButton() : r.DeleteButton(), Qt::LeftButton);
        });
        EXPECT_EQ(script.texts(), QStringList{"Czy na pewno chcesz usunąć wiersz z tabeli \"Ocena zgodności warunków "
                                              "pracy z NDS\" i wszystkie związane z nim wyniki z badań."});
        // `&&` binds tighter than `?:`, so the count is 0 only when the mass grid's button was
        // used and confirmed. The fibre table is checked the same way.
        EXPECT_EQ(f.count("PYLWLCWYNIKI", "NrPylDsZlec", workplace), !c.fibres && c.deleted ? 0 : 1);
        EXPECT_EQ(f.count("PYLWLRWYNIKI", "NrPylDsZlec", workplace), c.fibres && c.deleted ? 0 : 1);
    }
}

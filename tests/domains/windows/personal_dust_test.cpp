// Industrial dust by personal sampling through its windows: the list and description of a PD
// scope line, the dust kind picked from the limit list, the samples calculated, the close guard
// and the control filters.
#include "airborne_fixture.h"

#include "domains/airborne/dust/personal_dust_domain.h"
#include "domains/airborne/dust/personal_dust_results_window.h"
#include "domains/control_filter_window.h"
#include "core/edit_window.h"
#include "kit/text/numbers.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "lab/limit_list_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using personal_dust::PersonalDustResultsWindow;

namespace {

// Sets up a dust scope line and a limit list of known content, and opens the description from the
// workplace list. The results tests build on it through the derived class further down.
class PersonalDust : public airbornetest::AirborneTest {
protected:
    PersonalDust() : AirborneTest(QStringLiteral("PD"))
    {
        // The list's rows are this test's own, in place of the delivered ones.
        dm().Database1.execute(QStringLiteral("DELETE FROM O_NDSNDN"));
        // Two dusts and one other agent: "Benzen" must not be offered for dust, and the dust
        // without a second limit tests how a NULL is taken over. QVariant() stands for that NULL
        // and keeps the tuples of one type, which the braced list requires.
        for (const auto& [czynnik, agentName, nds, ndsr] :
             {std::tuple{"P", "Pył drewna", QVariant(2.0), QVariant(0.5)},
              std::tuple{"P", "Pył bez NDS respirabilnego", QVariant(4.0), QVariant()},
              std::tuple{"C", "Benzen", QVariant(1.6), QVariant(3.2)}})
            dm().Database1.execute(
                QStringLiteral("INSERT INTO O_NDSNDN (Czynnik, Nazwa, Wartosc1L, Wartosc2L) VALUES (:c, :n, :a, :b)"),
                {{"c", czynnik}, {"n", QString::fromUtf8(agentName)}, {"a", nds}, {"b", ndsr}});
    }
    // Opens the description of `workplace` from the list and runs `act` on it.
    void onDescription(int workplace, std::function<void(WorkplaceDescriptionWindow&)> act)
    {
        // `act` runs while the description is open, and the helper returns after the windows have
        // closed. The caller can then read what was stored.
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm51", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.Edytuj();
        });
        windows.on<WorkplaceDescriptionWindow>("TForm52", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PD")));
    }
    // The picker's "..." pressed in the description; `pick` drives the limit list.
    void pickIn(WorkplaceDescriptionWindow& d, std::function<void(LimitListWindow&)> pick)
    {
        // A second set of handlers is enough here, since the limit list opens and closes within
        // the click. When this returns, the picked values are in the description, or the choice
        // was dropped.
        noisetest::Windows inner;
        inner.on<LimitListWindow>("TForm4", pick);
        auto* button = d.findChild<QToolButton*>(QStringLiteral("PickPylRodzaj"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

}  // namespace

TEST_F(PersonalDust, ListAndDescriptionShowTheDomainsCaptionsAndBoxes)
{
    const int workplace = addWorkplace("TPylDiZlecenie", "Szlifierz");
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm51", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Pyły przemysłowe metoda dozymetrii indywidualnej - lista stanowisk");
        // Columns are found by position, so a column added or moved ahead of these two changes the
        // captions read here.
        EXPECT_EQ(list.DataGrid()->model()->headerData(4, Qt::Horizontal).toString(), "Cw [mg/m3] (fr. wdychana)");
        EXPECT_EQ(list.DataGrid()->model()->headerData(10, Qt::Horizontal).toString(), "Nazwa Czynnika");
        // The print menu is also the refresh button's right-click menu.
        EXPECT_EQ(list.ButtonNamed("SpeedButton3")->contextMenuPolicy(), Qt::CustomContextMenu);
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm52", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Pyły przemysłowe metoda dozymetrii indywidualnej - opis stanowiska");
        for (const char* field : {"PylRodzaj", "NDSC", "NDSR", "CzasTrwaniaDniaRob", "WarunkiBadan"})
            EXPECT_NE(d.Pole(QString::fromLatin1(field)), nullptr) << field;
        EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("PickPylRodzaj"))->toolTip(),
                  "Wprowadź rodzaj czynnika (pyłu)");
        // The dust block's boxes carry no special-character menu; the descriptive ones do.
        EXPECT_EQ(d.Pole(QStringLiteral("PylRodzaj"))->contextMenuPolicy(), Qt::DefaultContextMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->contextMenuPolicy(), Qt::DefaultContextMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("ProcesyPracy"))->contextMenuPolicy(), Qt::CustomContextMenu);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("PD")));
    // The global pointers must be null again after closing, or later code would take a destroyed
    // window for an open one.
    EXPECT_EQ(Form51, nullptr);
    EXPECT_EQ(Form52, nullptr);
}

TEST_F(PersonalDust, TheDustKindComesFromTheDustsOfTheLimitList)
{
    // Each workplace starts with "dawny", 9.0 and 9.5, values that no row of the limit list has. A
    // case that expects them back shows that nothing was written; any other value must come from
    // the chosen row.
    const struct {
        const char* name;
        const char* agent;  // chosen in the list; nullptr: the list is left without a choice
        bool close;         // "Zamknij" (else "Anuluj", or the close box when `agent` is null)
        QVariant NDSC, NDSR;
        const char* PylRodzaj;
    } cases[] = {
        {"Zamknij", "Pył drewna", true, 2.0, 0.5, "Pył drewna"},
        {"an empty respirable limit clears NDSR", "Pył bez NDS respirabilnego", true, 4.0, QVariant(),
         "Pył bez NDS respirabilnego"},
        {"Anuluj", "Pył drewna", false, 9.0, 9.5, "dawny"},
        {"close box", nullptr, false, 9.0, 9.5, "dawny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int workplace = addWorkplace("TPylDiZlecenie", QString::fromLatin1(c.name),
                                           {{"PylRodzaj", "dawny"}, {"NDSC", 9.0}, {"NDSR", 9.5}});
        QStringList agents;
        onDescription(workplace, [&](WorkplaceDescriptionWindow& d) {
            pickIn(d, [&](LimitListWindow& list) {
                EXPECT_TRUE(list.Anuluj()->isVisibleTo(&list));
                // The rows are read through the table the list itself shows, so what is collected
                // is what the filter lets through.
                kit::db::Table& nds = dm().TNDSY;
                for (nds.first(); !nds.eof(); nds.next())
                    agents << nds.fieldByName(QStringLiteral("Nazwa")).asString();
                // Without an agent the handler returns having clicked nothing, and the list goes
                // away without a choice.
                if (c.agent) {
                    ASSERT_TRUE(nds.locate(QStringLiteral("Nazwa"), QString::fromUtf8(c.agent)));
                    QTest::mouseClick(c.close ? list.Zamknij() : list.Anuluj(), Qt::LeftButton);
                }
            });
            // The list is gone, its table closed and unfiltered, whatever the way out.
            EXPECT_EQ(Form4, nullptr);
            EXPECT_FALSE(dm().TNDSY.isOpen());
            EXPECT_FALSE(dm().TNDSY.isFiltered());
            QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
        });
        // "Benzen" is filtered out, and the names come in alphabetical order, not in the order
        // they were inserted.
        EXPECT_EQ(agents, (QStringList{"Pył bez NDS respirabilnego", "Pył drewna"}));
        EXPECT_EQ(stored("PYLDIZLEC", "PylRodzaj", workplace).toString(), QString::fromUtf8(c.PylRodzaj));
        for (const auto& [field, expected] : {std::pair{"NDSC", c.NDSC}, std::pair{"NDSR", c.NDSR}}) {
            const QVariant v = stored("PYLDIZLEC", QString::fromLatin1(field), workplace);
            EXPECT_EQ(v.isNull(), expected.isNull()) << field;
            if (!expected.isNull()) {
                EXPECT_DOUBLE_EQ(v.toDouble(), expected.toDouble()) << field;
            }
        }
    }
}

namespace {

// Adds the method settings a calculation needs and the way to the results window. From there a
// test can go on to the control filters.
class PersonalDustResults : public PersonalDust {
protected:
    PersonalDustResults()
    {
        // The result has 2 decimal places, and the quantification limit is 0, so no sample counts
        // as below it unless a test sets its own limit.
        method({{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 6}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.1}, {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.01},
                {"GranicaOznaczalnosci", 0.0}, {"POLE1D", QVariant()}, {"NiepWlasnaLab", false}});
    }
    void onResults(int workplace, std::function<void(PersonalDustResultsWindow&)> act,
                   std::function<void(domains::ControlFilterWindow&)> filters = {})
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm51", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<PersonalDustResultsWindow>("TForm53", act);
        // An empty std::function tests false, so the filter window gets a handler just in the
        // tests that pass one.
        if (filters)
            windows.on<domains::ControlFilterWindow>("TForm54", filters);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PD")));
    }
    QList<int> samples(int workplace, const QList<QList<std::pair<QString, QVariant>>>& rows)
    {
        return addRows(QStringLiteral("TPylDiWyniki"), QStringLiteral("TPylDiZlecenie"), workplace, rows);
    }
};

// One inhalable sample of `mk` mg on a clean 10 mg filter over 480 minutes.
QList<std::pair<QString, QVariant>> inhalable(double mk, double t = 480)
{
    // `mk` is the mass of the filter after sampling, not that of the dust: 10.5 against the 10.0
    // before it means 0.5 mg collected.
    return {{"OpisCzynnosci", "Szlifowanie"}, {"NrProbkiC", "1"}, {"CzasPobieraniaC", t}, {"MoC", 10.0}, {"MkC", mk}};
}

}  // namespace

TEST_F(PersonalDustResults, TheToolbarStartsWithAddAndTheSummaryStandsAboveTheGrids)
{
    const int workplace = addWorkplace("TPylDiZlecenie", "Układ", {});
    onResults(workplace, [&](PersonalDustResultsWindow& r) {
        // The control filter button is passed to the check because this window has it on top of
        // the buttons of the chemical one.
        airbornetest::expectAddFirstWithSummaryAbove(r, {r.ControlFiltersButton()});
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

TEST_F(PersonalDustResults, SamplesTypedInTheWindowGiveTheExposureIndex)
{
    // Follows one sample from typing to the stored result. The flow of 2 l/min over 480 minutes
    // gives 0.96 m3, and 10,500 - 10,000 = 0.5 mg, so the concentration is 0.5 / 0.96 = 0.520833
    // mg/m3, shown as 0,52.
    const int workplace = addWorkplace("TPylDiZlecenie", "Szlifierz", {{"NDSC", 4.0}});
    onResults(workplace, [&](PersonalDustResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Pyły przemysłowe metoda dozymetrii indywidualnej - wyniki badań");
        ASSERT_NE(r.SecondGrid(), nullptr);
        EXPECT_EQ(r.ControlFiltersButton()->toolTip(), "Wprowadź masy sączków kontrolnych ");
        noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("PrzeplywC")), "2");
        auto* rule = qobject_cast<kit::forms::DbRadioGroup*>(r.Input("CzasPobRow"));
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(r.Input("CzasEksp")->isEnabled());  // empty rule: the exposure time can be typed
        // The first choice takes the sampling time as the exposure time, so the box for typing it
        // is locked and TeC later equals the 480 minutes of the sample.
        airbornetest::clickChoice(rule->button(0));
        EXPECT_FALSE(r.Input("CzasEksp")->isEnabled());
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        const QStringList cells{"Szlifowanie", "P1", "480", "10,000", "10,500"};
        for (int c = 0; c < cells.size(); ++c)
            noisetest::typeCell(r.DataGrid(), 0, c, cells[c]);
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        EXPECT_EQ(r.Wynik("CwC")->text(), "0,52");
        EXPECT_EQ(r.UncertaintyMarks().value(0)->text(), "(±");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    // The window created the row, so its key isn't known to the test and is looked up by the
    // workplace.
    const int sample = dm().Database1.scalar("SELECT NumerRec FROM PYLDIWYNIKI WHERE NrPylDsZlec = :w",
                                             {{"w", workplace}}).toInt();
    EXPECT_NEAR(stored("PYLDIWYNIKI", "XC", sample).toDouble(), 0.520833, 1e-6);
    // No respirable masses were typed, and the result must then be NULL, not 0, which would read
    // as a measured value.
    EXPECT_TRUE(stored("PYLDIWYNIKI", "XR", sample).isNull());
    EXPECT_EQ(stored("PYLDIZLEC", "CwC", workplace).toString(), "0,52");
    EXPECT_NEAR(stored("PYLDIZLEC", "UCwC", workplace).toDouble(), 0.0793310, 1e-7);
    // 0.520833 / 4.0 = 0.130208. The rounded 0,52 would give 0.13, so the ratio is taken from the
    // unrounded concentration.
    EXPECT_NEAR(stored("PYLDIZLEC", "KCwC", workplace).toDouble(), 0.130208, 1e-6);
    EXPECT_NEAR(stored("PYLDIZLEC", "TeC", workplace).toDouble(), 480, 1e-9);
    EXPECT_TRUE(stored("PYLDIZLEC", "CwR", workplace).isNull());
    EXPECT_TRUE(stored("PYLDIZLEC", "CzasPobRow", workplace).toBool());
}

TEST_F(PersonalDustResults, ASampleBelowTheLimitIsNoticedAndReportedBelowIt)
{
    method({{"GranicaOznaczalnosci", 0.05}});
    const int workplace = addWorkplace("TPylDiZlecenie", "LOQ", {{"NDSC", 4.0}, {"PrzeplywC", 2.0}, {"CzasPobRow", true}});
    // The filter gained 10.020 - 10.0 = 0.020 mg, less than the limit of 0.05. The limit takes its
    // place: 0.05 mg in 0.96 m3 is about 0.052, hence "poniżej 0,05".
    samples(workplace, {inhalable(10.020)});
    onResults(workplace, [&](PersonalDustResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    EXPECT_EQ(script.texts(), QStringList{"Dla wyników pomiaru poniżej granicy oznaczalności = 0,05mg , przyjęto w "
                                          "obliczeniach wskaźnika ekspozycji granicę oznaczalności."});
    EXPECT_EQ(stored("PYLDIZLEC", "CwC", workplace).toString(), "poniżej 0,05");
    // A result given as "below" has no uncertainty.
    EXPECT_TRUE(stored("PYLDIZLEC", "UCwC", workplace).isNull());
}

TEST_F(PersonalDustResults, NieToTheRepeatQuestionWritesNothing)
{
    // The result already stored in CwC is what brings up the question. 7,00 and 1.5 are far from
    // what the sample would give, so a recalculation could not go unnoticed.
    const int workplace = addWorkplace("TPylDiZlecenie", "Ponownie",
                                       {{"PrzeplywC", 2.0}, {"CzasPobRow", true}, {"CwC", "7,00"}, {"UCwC", 1.5}});
    const int sample = samples(workplace, {inhalable(10.5)}).value(0);
    script.push(kit::forms::Answer::button(2));
    onResults(workplace, [&](PersonalDustResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    EXPECT_EQ(stored("PYLDIZLEC", "CwC", workplace).toString(), "7,00");
    EXPECT_DOUBLE_EQ(stored("PYLDIZLEC", "UCwC", workplace).toDouble(), 1.5);
    // The sample row is checked too, since the calculation writes to it as well as to the
    // workplace.
    EXPECT_TRUE(stored("PYLDIWYNIKI", "XC", sample).isNull());
}

TEST_F(PersonalDustResults, AStopPartWayLeavesEveryRowAsItWas)
{
    // The first row passes; the second has a respirable sample and no respirable flow, or a flow of 0.
    const struct {
        const char* name;
        QVariant PrzeplywR;
        const char* message;
    } cases[] = {
        {"no flow", QVariant(), "Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla pyłu respirabilnego."},
        {"flow of 0", 0.0,
         "Błąd danych, pole \"Przepływ powietrza\" (Oznaczenie frakcji respirabilnej): wartość 0 nie może być "
         "wynikiem pomiaru, musi być większa od 0. Obliczeń nie wykonano. Popraw dane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int workplace = addWorkplace("TPylDiZlecenie", QString::fromLatin1(c.name),
                                           {{"PrzeplywC", 2.0}, {"PrzeplywR", c.PrzeplywR}, {"CzasPobRow", true}});
        // Both rows have the same inhalable part. Just the second gets respirable masses, so the
        // missing or zero respirable flow matters first at that row, after the first one has
        // passed.
        auto second = inhalable(10.5);
        second << std::pair{QStringLiteral("CzasPobieraniaR"), QVariant(480.0)}
               << std::pair{QStringLiteral("MoR"), QVariant(10.0)} << std::pair{QStringLiteral("MkR"), QVariant(10.2)};
        auto first = inhalable(10.5);
        // The calculation would put 0.520833 here. If 99 survives, the first row was not written
        // before the stop came.
        first << std::pair{QStringLiteral("XC"), QVariant(99.0)};
        const QList<int> keys = samples(workplace, {first, second});
        onResults(workplace, [&](PersonalDustResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        // The first message must be the stop itself. The workplace has no earlier result, so no
        // repeat question comes before it.
        EXPECT_EQ(script.texts().value(0), QString::fromUtf8(c.message));
        EXPECT_DOUBLE_EQ(stored("PYLDIWYNIKI", "XC", keys[0]).toDouble(), 99.0);
        EXPECT_TRUE(stored("PYLDIWYNIKI", "XC", keys[1]).isNull());
        EXPECT_TRUE(stored("PYLDIZLEC", "CwC", workplace).isNull());
    }
}

TEST_F(PersonalDustResults, TheCloseGuardOnAPendingSampleRow)
{
    // The table pairs each answer with its effect on the row and on the window. Closing the
    // question box counts as discarding, not as staying.
    const struct {
        const char* name;
        int answer;  // 1 "Tak", 2 "Nie", 3 "Anuluj", 4 the box closed
        bool saved;
        bool staysOpen;
    } cases[] = {{"Tak", 1, true, false}, {"Nie", 2, false, false}, {"Anuluj", 3, false, true}, {"closed", 4, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int workplace = addWorkplace("TPylDiZlecenie", QString::fromLatin1(c.name));
        // Queued before the window opens, because r.close() asks at once and takes the next
        // answer.
        script.push(kit::forms::Answer::button(c.answer));
        bool open = false;
        onResults(workplace, [&](PersonalDustResultsWindow& r) {
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            const QStringList cells{"Cięcie", "P7", "60", "10", "10,1"};
            for (int col = 0; col < cells.size(); ++col)
                noisetest::typeCell(r.DataGrid(), 0, col, cells[col]);
            // The typed row hasn't been posted at this point, and that is what the guard reacts
            // to.
            r.close();
            open = r.isVisible();
            // The window must be closed before the handler ends, and the row is still pending, so
            // the same question comes again and needs an answer of its own.
            if (open) {
                // Left open, the row is still there to be discarded.
                script.push(kit::forms::Answer::button(2));
                r.close();
            }
        });
        EXPECT_EQ(open, c.staysOpen);
        EXPECT_EQ(script.texts().value(0).startsWith(RecordChangesQuestion), true);
        // Checked after the window has closed: in the "Anuluj" case the row is gone because of the
        // second answer, not the first.
        EXPECT_EQ(f.count("PYLDIWYNIKI", "NrPylDsZlec", workplace), c.saved ? 1 : 0);
    }
}

TEST_F(PersonalDustResults, ControlFiltersGiveTheirMeanChangeAndWarnBeyondTheLimit)
{
    method({{"GranicaOznaczalnosci", 0.01}});
    // The change is Mo - Mk, so a filter that gained mass counts as negative: (10.000 - 10.004 +
    // 10.000 - 9.998) / 2 = -0.001. The warning compares the size without the sign: 0.020 exceeds
    // the limit of 0.01, while 0.001 does not.
    const struct {
        const char* name;
        QList<std::pair<double, double>> filters;  // Mo, Mk
        double MSK;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"two within the limit", {{10.000, 10.004}, {10.000, 9.998}}, -0.001, nullptr},
        {"one beyond", {{10.000, 10.020}}, -0.020,
         "Średnia zmiana masy sączków kontrolnych = -0,020mg, przekracza granicę oznaczenia ilościowego analizy "
         "wagowej = 0,01mg."},
        {"none", {}, 0.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        // MSK starts at 5.0, so even the case without filters shows a write: it must become 0.
        const int workplace = addWorkplace("TPylDiZlecenie", QString::fromLatin1(c.name), {{"MSK", 5.0}});
        // The first handler opens the control filters from the results window, the second fills
        // them in. Closing the filter window is what stores the mean.
        onResults(
            workplace,
            [&](PersonalDustResultsWindow& r) { QTest::mouseClick(r.ControlFiltersButton(), Qt::LeftButton); },
            [&](domains::ControlFilterWindow& w) {
                EXPECT_EQ(w.windowTitle(), "Sączki kontrolne");
                int row = 0;
                for (const auto& [mo, mk] : c.filters) {
                    w.DataGrid()->setFocus();
                    // The row is appended through the dataset, and its cells are then typed in the
                    // grid at the matching row index.
                    dm().DatasetNamed(QStringLiteral("TPylDiSKon")).append();
                    noisetest::typeCell(w.DataGrid(), row, 0, QStringLiteral("K%1").arg(row + 1));
                    noisetest::typeCell(w.DataGrid(), row, 1, kit::text::formatFixed(mo, 3));
                    noisetest::typeCell(w.DataGrid(), row, 2, kit::text::formatFixed(mk, 3));
                    ++row;
                }
                QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
            });
        EXPECT_NEAR(stored("PYLDIZLEC", "MSK", workplace).toDouble(), c.MSK, 1e-12);
        // Other messages are filtered out. With no warning the filtered list is empty, and
        // value(0) gives an empty string, equal to the one expected.
        EXPECT_EQ(script.texts().filter("Średnia zmiana").value(0), c.warning ? QString::fromUtf8(c.warning) : QString());
    }
}

TEST_F(PersonalDustResults, AnulujInTheControlFiltersKeepsTheWindowOpenAndMSKUnchanged)
{
    const int workplace = addWorkplace("TPylDiZlecenie", "Anuluj", {{"MSK", 5.0}});
    bool open = false;
    onResults(
        workplace, [&](PersonalDustResultsWindow& r) { QTest::mouseClick(r.ControlFiltersButton(), Qt::LeftButton); },
        [&](domains::ControlFilterWindow& w) {
            // One typed cell is enough to leave a pending row, which makes the close ask.
            dm().DatasetNamed(QStringLiteral("TPylDiSKon")).append();
            noisetest::typeCell(w.DataGrid(), 0, 0, "K1");
            script.push(kit::forms::Answer::button(3));
            w.close();
            open = w.isVisible();
            // MSK is read while the window is still open, since the later, successful close does
            // overwrite it.
            EXPECT_DOUBLE_EQ(stored("PYLDIZLEC", "MSK", workplace).toDouble(), 5.0);
            // The second answer discards the row, so this close goes through and the handler can
            // end.
            script.push(kit::forms::Answer::button(2));
            w.close();
        });
    EXPECT_TRUE(open);
    EXPECT_EQ(f.count("PYLDIKON", "NrPylDsZlec", workplace), 0);
    // Closed after discarding the row, the mean of no filters is 0.
    EXPECT_DOUBLE_EQ(stored("PYLDIZLEC", "MSK", workplace).toDouble(), 0.0);
}

TEST_F(PersonalDustResults, ARowAnotherComputerChangedStopsTheCalculationWithNothingWritten)
{
    const int workplace = addWorkplace("TPylDiZlecenie", "Dwa komputery", {{"PrzeplywC", 2.0}, {"CzasPobRow", true}});
    // The second row is the one changed elsewhere, so the first has been dealt with by the time
    // the conflict appears. This shows that its result is not kept.
    const QList<int> keys = samples(workplace, {inhalable(10.5), inhalable(10.6)});
    onResults(workplace, [&](PersonalDustResultsWindow& r) {
        // Another computer computes the second row after this window has read it.
        dm().Database1.execute("UPDATE PYLDIWYNIKI SET XC = 7 WHERE NumerRec = :k", {{"k", keys[1]}});
        EXPECT_FALSE(r.Oblicz());
    });
    // The message comes from the refused write. The other computer's 7 must survive, and no index
    // may be stored from a mix of old and new rows.
    EXPECT_TRUE(script.texts().value(0).startsWith("Rekord został zmieniony lub usunięty przez innego użytkownika"));
    EXPECT_TRUE(stored("PYLDIWYNIKI", "XC", keys[0]).isNull());
    EXPECT_DOUBLE_EQ(stored("PYLDIWYNIKI", "XC", keys[1]).toDouble(), 7.0);
    EXPECT_TRUE(stored("PYLDIZLEC", "CwC", workplace).isNull());
}

// A sample typed as a technician types it: the decimal point, from the main keys or the keypad,
// is the comma in the time and mass cells and in the flow box; a letter in a cell is dropped as
// its filter drops it; nothing makes the number typed another.
TEST_F(PersonalDustResults, NumbersTypedWithADecimalPointAreTheNumbersTyped)
{
    struct Slip {
        int column;  // of the grid; -1: the flow box
        const char* field;
        const char* keys;
        bool keypad;
        double stored;
    };
    // The entries work on one sample row in turn, and MkC is typed twice, so the last value must
    // replace the first. In "1x8.2" the letter is dropped and the rest stays in order, giving
    // 18.2.
    const Slip slips[] = {
        {4, "MkC", "18.244", false, 18.244}, {3, "MoC", "17.5", true, 17.5},     {2, "CzasPobieraniaC", "480.5", false, 480.5},
        {4, "MkC", "1x8.2", false, 18.2},    {-1, "PrzeplywC", "2.5", true, 2.5},
    };
    const int workplace = addWorkplace("TPylDiZlecenie", "Szlifierz", {{"NDSC", 4.0}});
    samples(workplace, {inhalable(10.5)});
    onResults(workplace, [&](PersonalDustResultsWindow& r) {
        for (const Slip& s : slips) {
            SCOPED_TRACE(s.keys);
            if (s.column < 0) {
                auto* box = qobject_cast<QLineEdit*>(r.Input(QString::fromLatin1(s.field)));
                // Selecting the whole text makes the keys replace what the box holds. Tab then
                // leaves the box, which passes the text on to the field.
                box->setFocus();
                box->selectAll();
                testsupport::typeNumberKeys(box, QString::fromLatin1(s.keys), s.keypad);
                QTest::keyClick(box, Qt::Key_Tab);
            } else {
                noisetest::typeNumberCell(r.DataGrid(), 0, s.column, QString::fromLatin1(s.keys), s.keypad, Qt::Key_Tab);
            }
            // The flow belongs to the workplace and the cells to the sample, so the dataset
            // differs. The field is read from the record being edited, before anything is posted.
            kit::db::Table& t =
                dm().DatasetNamed(s.column < 0 ? QStringLiteral("TPylDiZlecenie") : QStringLiteral("TPylDiWyniki"));
            EXPECT_DOUBLE_EQ(t.fieldByName(QString::fromLatin1(s.field)).asFloat(), s.stored);
        }
        // The edits are still pending when the window closes, so its question is answered with
        // "Nie".
        script.push(kit::forms::Answer::button(2));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// A sample saved under a workplace another computer deleted is refused naming the workplace, not
// its table.
TEST_F(PersonalDustResults, ASampleUnderAWorkplaceAnotherComputerDeletedNamesTheWorkplace)
{
    const int workplace = addWorkplace("TPylDiZlecenie", "Usunięte", {{"NDSC", 4.0}});
    // This test works on the datasets without a window, so it opens and closes them itself. The
    // workplace is made current before the samples are opened, because the new sample goes under
    // it.
    kit::db::Table& places = dm().DatasetNamed(QStringLiteral("TPylDiZlecenie"));
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TPylDiWyniki"));
    places.open();
    ASSERT_TRUE(places.locate(QStringLiteral("NumerRec"), workplace));
    rows.open();
    // The delete bypasses the open table, which still stands on the workplace and lets a sample be
    // added.
    dm().Database1.execute("DELETE FROM PYLDIZLEC WHERE NumerRec = :k", {{"k", workplace}});
    rows.append();
    for (const auto& [field, value] : inhalable(10.5))
        rows.setValue(field, value);
    try {
        rows.post();
        // Reached when the post succeeds, which would leave a sample without a workplace. An error
        // of another type isn't caught here and fails the test as well.
        ADD_FAILURE() << "a sample saved under a deleted workplace";
    } catch (const kit::db::ForeignKeyError& e) {
        EXPECT_EQ(e.message(), "Nie można zapisać rekordu: jego rekord nadrzędny (stanowisko pracy) został usunięty "
                               "przez innego użytkownika.");
    }
    // The refused row is still pending after the error. It is cancelled before the shared tables
    // are closed, samples first and then workplaces.
    rows.cancel();
    rows.close();
    places.close();
}

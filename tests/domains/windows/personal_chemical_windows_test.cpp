// Chemical agents by personal sampling through their windows: the compound in the captions, the
// two highest short-term samples, the warning of a short-term sample longer than 15 minutes.
#include "airborne_fixture.h"

#include "domains/airborne/chemical/personal_chemical_domain.h"
#include "domains/airborne/chemical/personal_chemical_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using personal_chemical::PersonalChemicalResultsWindow;

namespace {

// Supplies a chemical scope line with fixed method settings, a workplace whose full-shift sample
// is complete, and short-term samples on request. The tests vary the short-term side and use the
// full-shift result to see whether a calculation was written at all.
class PersonalChemical : public airbornetest::AirborneTest {
protected:
    PersonalChemical() : AirborneTest(QStringLiteral("CD"))
    {
        // NDSCH of 1.0 makes the short-term ratio equal to the concentration. The absolute
        // uncertainty of 0.001 weighs more on a small mass than on a large one, which lets two
        // samples of equal concentration be told apart.
        method({{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 3}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.0}, {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.001},
                {"GranicaOznaczalnosci", 0.0}, {"NDS", 2.0}, {"NDSCH", 1.0}, {"NiepWlasnaLab", false}});
        // Read from the current scope line, so the caption tests don't depend on a fixed compound
        // name.
        compound = dm().TZakresZlecenia.fieldByName(QStringLiteral("Zwiozek")).asString();
    }
    void onResults(int workplace, std::function<void(PersonalChemicalResultsWindow&)> act)
    {
        // These tests open nothing beyond the results window, so the set of handlers can live
        // inside the helper. They are registered before RunDomainWindow, which runs the windows.
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm56", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<PersonalChemicalResultsWindow>("TForm58", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("CD")));
    }
    int workplace(const QString& name)
    {
        // With a flow of 1 l/min, 480 minutes draw 480 l = 0.48 m3, so 0.48 mg gives exactly 1
        // mg/m3, the "1,00" expected in Cw.
        const int w = addWorkplace("TChemDiZlecenie", name, {{"PrzeplywC", 1.0}, {"PrzeplywCh", 1.0}, {"CzasPobRow", true}});
        addRows("TChemDiWyniki", "TChemDiZlecenie", w, {{{"NrProbki", "8h"}, {"CzasPobierania", 480.0}, {"MoC", 0.48}}});
        return w;
    }
    // Each pair is the time in minutes and the mass in milligrams. The samples are numbered K1, K2
    // and so on, and the keys come back in the order given, so keys[0] belongs to the first pair.
    QList<int> shortTerm(int w, const QList<std::pair<double, double>>& samples)  // time, mass
    {
        QList<QList<std::pair<QString, QVariant>>> rows;
        int i = 0;
        for (const auto& [t, m] : samples)
            rows.append({{"NrProbki", QStringLiteral("K%1").arg(++i)}, {"CzasPobierania", t}, {"MoCh", m}});
        return addRows("TChemDiChWyniki", "TChemDiZlecenie", w, rows);
    }
    QString compound;
};

}  // namespace

// One pass through the list opens the description and then the results, so the three captions are
// checked against the same scope line.
TEST_F(PersonalChemical, TheWindowsNameTheScopeLinesCompound)
{
    const int w = workplace("Lakiernik");
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm56", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Czynniki chemiczne [" + compound +
                                          "], pobieranie próbek powietrza metodą dozymetrii indywidualnej - lista stanowisk");
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), w));
        // Both calls act on the row located above: Edytuj opens the description, EnterResults the
        // results window.
        list.Edytuj();
        list.EnterResults();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm57", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Czynniki chemiczne [" + compound +
                                       "], pobieranie próbek powietrza metodą dozymetrii indywidualnej - opis stanowiska");
    });
    windows.on<PersonalChemicalResultsWindow>("TForm58", [&](PersonalChemicalResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Czynniki chemiczne [" + compound +
                                       "], pobieranie próbek powietrza metodą dozymetrii indywidualnej - wyniki badań");
        // Temperature and pressure follow the conversion switch.
        auto* convert = qobject_cast<kit::forms::DbRadioGroup*>(r.Input("PrzeliczajNaNorm"));
        // The cast gives null if the field is shown by another kind of control, and the choices
        // below would then be reached through a null pointer.
        ASSERT_NE(convert, nullptr);
        EXPECT_FALSE(r.Input("Temp")->isEnabled());
        // Choice 0 switches the conversion on and choice 1 switches it off. The last one clicked
        // is off, which is what the table must hold after closing.
        airbornetest::clickChoice(convert->button(0));
        EXPECT_TRUE(r.Input("Temp")->isEnabled());
        EXPECT_TRUE(r.Input("Cisn")->isEnabled());
        airbornetest::clickChoice(convert->button(1));
        EXPECT_FALSE(r.Input("Cisn")->isEnabled());
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CD")));
    EXPECT_FALSE(stored("CHEMDIZLEC", "PrzeliczajNaNorm", w).toBool());
}

TEST_F(PersonalChemical, TheToolbarStartsWithAddAndTheSummaryStandsAboveTheGrids)
{
    // The workplace is needed just to get the window open; the layout check itself is a helper
    // shared with the dust tests.
    const int w = workplace(QStringLiteral("Układ"));
    onResults(w, [&](PersonalChemicalResultsWindow& r) {
        airbornetest::expectAddFirstWithSummaryAbove(r, {});
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

TEST_F(PersonalChemical, EqualShortTermValuesKeepTheirOrder)
{
    const int w = workplace("Kolejność");
    // 0,8 mg/m3 from 12 µg in 15 minutes, 0,8 from 8 µg in 10 minutes, 0,5 from 7,5 µg in 15.
    const QList<int> keys = shortTerm(w, {{15, 0.012}, {10, 0.008}, {15, 0.0075}});
    onResults(w, [&](PersonalChemicalResultsWindow& r) {
        EXPECT_TRUE(r.Oblicz());
        EXPECT_EQ(r.Wynik("CwChP")->text(), "0,80");
    });
    // No message may appear: a sample of exactly 15 minutes is still within the limit.
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("CHEMDIZLEC", "CwChP", w).toString(), "0,80");
    EXPECT_EQ(stored("CHEMDIZLEC", "CwChD", w).toString(), "0,80");
    // The two concentrations are equal, so they can't show which sample went where. Their
    // uncertainties differ, and they serve as the mark of each sample.
    const double first = stored("CHEMDICHWYNIKI", "UXCh", keys[0]).toDouble();
    const double second = stored("CHEMDICHWYNIKI", "UXCh", keys[1]).toDouble();
    // If these were equal, the two comparisons below would pass with the samples swapped, so the
    // test stops here.
    ASSERT_NE(first, second);
    // The first of the tied samples must supply the highest value and the second the next one.
    EXPECT_DOUBLE_EQ(stored("CHEMDIZLEC", "UCwChP", w).toDouble(), first);
    EXPECT_DOUBLE_EQ(stored("CHEMDIZLEC", "UCwChD", w).toDouble(), second);
    EXPECT_NEAR(stored("CHEMDICHWYNIKI", "XCh", keys[2]).toDouble(), 0.5, 1e-12);
    // The ratio to the limit is 0.8 / 1.0 = 0.8.
    EXPECT_NEAR(stored("CHEMDIZLEC", "KCwChP", w).toDouble(), 0.8, 1e-12);
    EXPECT_EQ(stored("CHEMDIZLEC", "Cw", w).toString(), "1,00");
}

TEST_F(PersonalChemical, AShortTermSampleOverFifteenMinutesWarnsAndStillComputes)
{
    const int w = workplace("Za długo");
    onResults(w, [&](PersonalChemicalResultsWindow& r) {
        ASSERT_NE(r.SecondAddButton(), nullptr);
        QTest::mouseClick(r.SecondAddButton(), Qt::LeftButton);
        // Description, sample number, minutes and milligrams, in column order. 0,0151 mg in 15.1 l
        // is again 1 mg/m3, so the result shows that the long sample was used and not dropped.
        const QStringList cells{"Mieszanie", "K1", "15,1", "0,0151"};
        for (int c = 0; c < cells.size(); ++c)
            noisetest::typeCell(r.SecondGrid(), 0, c, cells[c]);
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(script.texts().contains(
        "Błąd danych. Czas pobierania próbki do oceny zgodności z NDSCh nie powinien przekraczać 15 min."));
    EXPECT_EQ(stored("CHEMDIZLEC", "CwChP", w).toString(), "1,00");
    // No step above posts the typed row explicitly; the count shows that it reached the table.
    EXPECT_EQ(f.count("CHEMDICHWYNIKI", "NrChemDiZlec", w), 1);
}

// The warning comes as the sample is met: a stop at a later sample does not swallow it.
TEST_F(PersonalChemical, TheFifteenMinuteWarningComesBeforeTheStopOfALaterSample)
{
    const int w = workplace("Bez przepływu");
    // The flow is removed in the database before the window opens, so the calculation meets a
    // workplace that has a short-term sample but no flow for it.
    dm().Database1.execute(QStringLiteral("UPDATE CHEMDIZLEC SET PrzeplywCh = NULL WHERE NumerRec = :k"), {{"k", w}});
    const QList<int> keys = shortTerm(w, {{16, 0.016}});
    onResults(w, [&](PersonalChemicalResultsWindow& r) { QTest::mouseClick(r.ComputeButton(), Qt::LeftButton); });
    // The whole list is compared, so the order counts: first the warning about 16 minutes, then
    // the stop for the missing flow, and nothing else.
    EXPECT_EQ(
        script.texts(),
        (QStringList{"Błąd danych. Czas pobierania próbki do oceny zgodności z NDSCh nie powinien przekraczać 15 min.",
                     "Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla ceny zgodności warunków pracy z "
                     "NDSCh."}));
    // The full-shift sample alone would give 1,00, so the NULL shows that the stop kept back that
    // result as well.
    EXPECT_TRUE(stored("CHEMDIZLEC", "Cw", w).isNull());
    EXPECT_TRUE(stored("CHEMDICHWYNIKI", "XCh", keys[0]).isNull());
}

TEST_F(PersonalChemical, TheShortTermDeleteAsksNamingItsTable)
{
    const int w = workplace("Usuń");
    shortTerm(w, {{15, 0.012}, {15, 0.01}});
    // Refusal comes first, because it must leave both rows for the second round, where accepting
    // removes one.
    for (int answer : {2, 1}) {
        // Clearing the script makes texts().value(0) the question of this round.
        script.clear();
        script.push(kit::forms::Answer::button(answer));
        onResults(w, [&](PersonalChemicalResultsWindow& r) { QTest::mouseClick(r.SecondDeleteButton(), Qt::LeftButton); });
        EXPECT_EQ(script.texts().value(0), "Czy na pewno chcesz usunąć wiersz z tabeli \"Ocena zgodności warunków pracy "
                                           "z NDSCh\" i wszystkie związane z nim wyniki z badań.");
        EXPECT_EQ(f.count("CHEMDICHWYNIKI", "NrChemDiZlec", w), answer == 1 ? 1 : 2);
    }
    // The delete button of the short-term grid must leave the full-shift sample alone.
    EXPECT_EQ(f.count("CHEMDIWYNIKI", "NrChemDiZlec", w), 1);
}

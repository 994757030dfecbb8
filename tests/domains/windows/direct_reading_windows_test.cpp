// Chemical agents by direct-reading instruments through their windows: readings typed into the
// activity grid, the 8-hour index of two activities, and a bad reading of a process refused.
#include "airborne_fixture.h"

#include "domains/airborne/chemical/direct_reading_domain.h"
#include "domains/airborne/chemical/direct_reading_results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"

#include <QPushButton>
#include <QToolButton>

using direct_reading::DirectReadingResultsWindow;
using domains::WorkplaceListWindow;

namespace {

// Runs the "GT" domain against a test database whose method settings are fixed in the constructor,
// so expected results can be worked out by hand. A test adds a workplace, adds activity rows or
// types them in the window, drives the windows through onResults and then compares the stored
// fields.
class DirectReading : public airbornetest::AirborneTest {
protected:
    DirectReading() : AirborneTest(QStringLiteral("GT"))
    {
        // Two result decimals give stored texts such as "10,00". The conversion factor of 1 leaves
        // readings as typed, and the limit NDS of 30 turns a mean of 15 into an index of 0,5.
        method({{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 3}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.0}, {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.0},
                {"GranicaOznaczalnosci", 0.0}, {"PrzelicznikPPMnaMG", 1.0}, {"NDS", 30.0}, {"NDSCH", 60.0},
                {"NiepWlasnaLab", false}});
    }
    // Both handlers are set before the domain is run, because the list opens first and its handler
    // opens the results window in which `act` runs. A failed ASSERT leaves just the lambda or this
    // helper, so the calling test goes on to its own checks.
    void onResults(int workplace, std::function<void(DirectReadingResultsWindow&)> act)
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm60", [&](WorkplaceListWindow& list) {
            EXPECT_EQ(list.windowTitle(), "Czynniki chemiczne [" +
                                              dm().TZakresZlecenia.fieldByName(QStringLiteral("Zwiozek")).asString() +
                                              "], pomiary za pomocą przyrządów o bezpośrednim odczycie - lista stanowisk");
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<DirectReadingResultsWindow>("TForm62", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("GT")));
    }
    // Takes pairs of exposure time and readings text, and returns the new keys in the order of the
    // pairs. The same fields serve the activity table and the process table, so the caller chooses
    // with `table`.
    QList<int> rows(const char* table, int w, const QList<std::pair<double, QString>>& lists)
    {
        QList<QList<std::pair<QString, QVariant>>> r;
        for (const auto& [t, readings] : lists)
            r.append({{"OpisCzynnosci", "Czynność"}, {"CzasNarazenia", t}, {"Stezenie", readings}});
        return addRows(QString::fromLatin1(table), QStringLiteral("TChemToZlecenie"), w, r);
    }
};

}  // namespace

TEST_F(DirectReading, ReadingsTypedInTheGridGiveTheActivitysLimits)
{
    const int w = addWorkplace("TChemToZlecenie", "Odczyty");
    onResults(w, [&](DirectReadingResultsWindow& r) {
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        const QStringList cells{"Malowanie", "480", "1 10 100"};
        for (int c = 0; c < cells.size(); ++c)
            noisetest::typeCell(r.DataGrid(), 0, c, cells[c]);
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    // The activity was added through the grid, so its key is not known beforehand; the query
    // relies on it being the workplace's one row.
    const int activity =
        dm().Database1.scalar("SELECT NumerRec FROM CHEMTOKWYNIKI WHERE NrChemToZlec = :w", {{"w", w}}).toInt();
    EXPECT_EQ(stored("CHEMTOKWYNIKI", "Stezenie", activity).toString(), "1 10 100");
    EXPECT_NEAR(stored("CHEMTOKWYNIKI", "Xg", activity).toDouble(), 10.0, 1e-9);
    // The logarithms of 1, 10 and 100 have mean ln 10 and standard deviation ln 10. With Student's
    // t of 4.303 for two degrees of freedom the factor is exp(4.303 * 2.3026 / 1.732), about
    // 304.9, which gives 10 * 304.9 above and 10 / 304.9 below.
    EXPECT_NEAR(stored("CHEMTOKWYNIKI", "GG", activity).toDouble(), 3049, 1);
    EXPECT_NEAR(stored("CHEMTOKWYNIKI", "DG", activity).toDouble(), 0.0328, 1e-4);
    EXPECT_EQ(stored("CHEMTOKZLEC", "Xg", w).toString(), "10,00");
}

TEST_F(DirectReading, TheToolbarStartsWithAddAndTheSummaryStandsAboveTheGrids)
{
    const int w = addWorkplace("TChemToZlecenie", "Układ", {});
    onResults(w, [&](DirectReadingResultsWindow& r) {
        airbornetest::expectAddFirstWithSummaryAbove(r, {});
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

// The weighted mean is (240 * 10 + 240 * 20) / 480 = 15, and against the limit of 30 the index is
// 0.5.
TEST_F(DirectReading, TwoActivitiesOfFourHoursGiveTheirTimeWeightedIndex)
{
    const int w = addWorkplace("TChemToZlecenie", "Dwie");
    rows("TChemToWyniki", w, {{240, "10"}, {240, "20"}});
    onResults(w, [&](DirectReadingResultsWindow& r) {
        EXPECT_TRUE(r.Oblicz());
        EXPECT_EQ(r.Wynik("Xg")->text(), "15,00");
    });
    EXPECT_EQ(stored("CHEMTOKZLEC", "Xg", w).toString(), "15,00");
    EXPECT_NEAR(stored("CHEMTOKZLEC", "TeX", w).toDouble(), 480, 1e-9);
    EXPECT_NEAR(stored("CHEMTOKZLEC", "KXg", w).toDouble(), 0.5, 1e-12);
}

TEST_F(DirectReading, ABadReadingOfAProcessIsNamedAndNothingIsWritten)
{
    // The workplace already holds a result, so computing asks first. That old "7,00" also shows
    // later that the refusal left it alone.
    const int w = addWorkplace("TChemToZlecenie", "Błąd", {{"Xg", "7,00"}});
    const QList<int> activities = rows("TChemToWyniki", w, {{480, "5"}});
    const QList<int> processes = rows("TChemToChWyniki", w, {{15, "3"}, {15, "4"}, {15, "1,,2"}});
    script.push(kit::forms::Answer::button(1));  // "Tak" to computing again
    onResults(w, [&](DirectReadingResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    // The first text is the question about computing again, so the refusal is the second. `value`
    // gives an empty string if it never came, and the test fails instead of reading past the end.
    EXPECT_EQ(script.texts().value(1),
              "Błąd danych, tabela \"Ocena zgodności warunków pracy z NDSCh\": kolumna 3, wiersz 3 ! Popraw dane.");
    EXPECT_EQ(stored("CHEMTOKZLEC", "Xg", w).toString(), "7,00");
    // The activity's own reading "5" is valid, yet it gets no mean: a bad process row stops the
    // writing of the good rows too.
    EXPECT_TRUE(stored("CHEMTOKWYNIKI", "Xg", activities[0]).isNull());
    EXPECT_TRUE(stored("CHEMTOKCHWYNIKI", "Xg", processes[0]).isNull());
}

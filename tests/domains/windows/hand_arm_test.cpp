// Hand-arm vibration through its windows: both hands typed in their two grids and calculated, a
// second hand left out, the below-limit notice, what the check refuses, and the copy of tasks.
#include "noise_fixture.h"

#include "domains/physical/vibration/hand_arm_results_window.h"
#include "domains/physical/vibration/vibration_domain.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "support/fixture_vibration.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

using domains::WorkplaceListWindow;
using noisetest::typeCell;
using vibration::HandArmResultsWindow;

namespace {

// Column order for the value lists handed to add: description, the two locations, exposure time,
// three axes of the first hand, three of the second. A list of seven values therefore stops before
// the second hand's axes. The field names must match the table's spelling exactly, "LoklaizacjaRp"
// included.
const QStringList kTaskFields = {"OpisCzynnosci", "LoklaizacjaRp", "LokalizacjaRl", "CzasEksp", "AxRp",
                                 "AyRp",          "AzRp",          "AxRl",          "AyRl",     "AzRl"};
// Workplace results that must stay null when the second hand has no readings; the exposure time
// TeRl is among them.
const char* const kSecondHand[] = {"TeRl", "A8hRl", "KA8hRl", "UA8hRl", "A30mRl", "KA30mRl", "UA30mRl"};
// The same rule one level down, for the means and totals of a single task row.
const char* const kSecondHandTask[] = {"AxSrRl", "AySrRl", "AzSrRl", "AvRl", "UdzAvRl"};

// Fixture shared by the hand-arm tests. add prepares stored rows, onResults drives the windows
// down to the results window, and stored with taskKeys read back what reached the tables, so a
// test compares saved values as well as what the screen shows.
class HandArm : public ::testing::Test {
protected:
    // Locates the order before its DM scope line and leaves both current for the workplaces and
    // windows that follow. The method starts with no limit and no uncertainty, so a test that
    // needs either calls method again.
    HandArm()
    {
        vibration::InstallWindows();
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("DM"));
        method(0, 0);
    }
    DataModule& dm() { return f.dm(); }
    // Rewrites the method's settings directly in the table, so call it before the calculation
    // runs. The absolute part of the uncertainty is held at zero, which leaves the percentage
    // bwProc as the only part a test varies.
    void method(double loq, double bwProc)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 2, NiepewnoscBwProc = :p, "
                                              "NiepewnoscBwJedn = 0, GranicaOznaczalnosci = :l WHERE NumerRec = :k"),
                               {{"p", bwProc}, {"l", loq}, {"k", f.methodByDomain.value("DM")}});
    }
    QVariant stored(const QString& table, const QString& field, int key)
    {
        return noisetest::stored(dm(), table, field, key);
    }
    int add(const QString& name, const QList<QStringList>& tasks)
    {
        return testsupport::addVibrationWorkplace(dm(), "TDrgMiZlecenie", "TDrgMiWyniki", name, kTaskFields, tasks);
    }
    // Keys come back in ascending order, and the tests index them by position: the first row added
    // is expected at 0.
    QList<int> taskKeys(int workplace)
    {
        QList<int> keys;
        kit::db::Query q(dm().Database1,
                         QStringLiteral("SELECT NumerRec FROM DRGMIWYNIKI WHERE NrDrgMiZlec = :w ORDER BY NumerRec"));
        q.setParam(QStringLiteral("w"), workplace);
        q.open();
        for (q.first(); !q.eof(); q.next())
            keys << q.fieldByName(QStringLiteral("NumerRec")).asInteger();
        return keys;
    }
    // Both handlers have to be registered before RunDomainWindow, because the windows open and
    // close inside that call. EnterResults in the list's handler leads to TForm42, where act runs.
    void onResults(int key, std::function<void(HandArmResultsWindow&)> act)
    {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm40", [&](WorkplaceListWindow& list) {
            // A failed ASSERT leaves only this lambda, so the results are not entered for
            // whichever workplace happened to be current.
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), key));
            list.EnterResults();
        });
        windows.on<HandArmResultsWindow>("TForm42", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("DM")));
    }

    // Declared before script, so it is built first and destroyed last; the constructor body
    // already relies on it.
    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
};

}  // namespace

TEST_F(HandArm, BothHandsTypedInTheirGridsGiveTheirValues)
{
    // Added without tasks: the rows have to come from the window's own add button.
    const int workplace = add("Szlifierz", {});
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm40", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Drgania miejscowe - lista stanowisk");
        const QString fourth = list.DataGrid()->model()->headerData(4, Qt::Horizontal).toString();
        const QString ninth = list.DataGrid()->model()->headerData(9, Qt::Horizontal).toString();
        EXPECT_EQ(fourth, "Prawa A(8) [m/s2]");
        EXPECT_EQ(ninth, "Lewa A(8) [m/s2]");
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
        list.EnterResults();
    });
    windows.on<HandArmResultsWindow>("TForm42", [&](HandArmResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Drgania miejscowe - wyniki badań");
        ASSERT_NE(r.SecondGrid(), nullptr);
        // The axes are picked for round totals: 2, 3, 6 give sqrt(4 + 9 + 36) = 7, while 1, 1, 1
        // give sqrt(3).
        const QStringList first[] = {{"Szlifowanie", "prawa dłoń", "240", "1,0", "1,0", "1,0"},
                                     {"Cięcie", "prawa", "20", "2,0", "3,0", "6,0"}};
        // These lists have no description, hence the index c - 1 below: column 1 reads entry 0 and
        // columns 3 to 5 read entries 2 to 4. Entry 1 is only a placeholder for the duration,
        // which is not typed here. The totals are 1 for 0,6 and 0,8 and 5 for 3,0 and 4,0.
        const QStringList second[] = {{"lewa dłoń", "", "0,6", "0,8", "0"}, {"lewa", "", "3,0", "4,0", "0"}};
        for (int row = 0; row < 2; ++row) {
            // One click serves both grids: the second grid's cells of the same row are typed
            // without another add.
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            for (int c = 0; c < 6; ++c)
                typeCell(r.DataGrid(), row, c, first[row][c]);
            // The second grid takes the location and the axes; the duration is the first grid's.
            for (int c : {1, 3, 4, 5})
                typeCell(r.SecondGrid(), row, c, second[row][c - 1]);
        }
        // The 30-minute values equal the totals of the 20-minute task, 7 and 5; the 240-minute
        // task does not enter them.
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        EXPECT_EQ(r.Wynik("A30mRp")->text(), "7,0");
        EXPECT_EQ(r.Wynik("A30mRl")->text(), "5,0");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("DM")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();

    // Read only after the windows have closed, so the checks below concern what was saved.
    const QList<int> tasks = taskKeys(workplace);
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(stored("DRGMIWYNIKI", "LokalizacjaRl", tasks[0]).toString(), "lewa dłoń");
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AvRp", tasks[0]).toDouble(), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AvRl", tasks[0]).toDouble(), 1.0, 1e-12);
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AvRp", tasks[1]).toDouble(), 7.0, 1e-12);
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AvRl", tasks[1]).toDouble(), 5.0, 1e-12);
    // Squares of the totals weighted by minutes over a 480-minute day: (3·240 + 49·20) / 480 =
    // 1700 / 480, whose root is about 1.882. The second hand gives 740 / 480, about 1.242.
    const double first = std::sqrt((3.0 * 240 + 49.0 * 20) / 480);
    const double second = std::sqrt((1.0 * 240 + 25.0 * 20) / 480);
    // The multiples divide by 2.8 for the daily value and by 11.2 for the 30-minute one, so 7 /
    // 11.2 = 0.625. Both hands share the exposure time 240 + 20 = 260.
    const struct {
        const char* field;
        double value;
    } expected[] = {{"A8hRp", first},   {"KA8hRp", first / 2.8},   {"A30mRp", 7}, {"KA30mRp", 0.625},
                    {"TeRp", 260},      {"A8hRl", second},         {"KA8hRl", second / 2.8},
                    {"A30mRl", 5},      {"KA30mRl", 5.0 / 11.2},   {"TeRl", 260}};
    for (const auto& e : expected)
        EXPECT_NEAR(stored("DRGMIZLEC", e.field, workplace).toDouble(), e.value, 1e-9) << e.field;
}

TEST_F(HandArm, AnEmptySecondHandLeavesItsResultsEmpty)
{
    // Ten percent of the total sqrt(3) is about 0.173; the expected stored uncertainty is 0.2.
    method(0, 10);
    const int workplace = add("Jedna ręka", {{"Wiercenie", "prawa", "", "480", "1,0", "1,0", "1,0", "", "", ""}});
    onResults(workplace, [&](HandArmResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    EXPECT_NEAR(stored("DRGMIZLEC", "A8hRp", workplace).toDouble(), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(stored("DRGMIZLEC", "UA8hRp", workplace).toDouble(), 0.2, 1e-12);
    EXPECT_NEAR(stored("DRGMIZLEC", "TeRp", workplace).toDouble(), 480, 1e-12);
    // The single task lasts 480 minutes, so even the measured hand gets no 30-minute value.
    EXPECT_TRUE(stored("DRGMIZLEC", "A30mRp", workplace).isNull());
    // The 480 minutes are typed for the row, yet TeRl stays null too: without readings the shared
    // duration does not count for the second hand.
    for (const char* field : kSecondHand)
        EXPECT_TRUE(stored("DRGMIZLEC", field, workplace).isNull()) << field;
    for (const char* field : kSecondHandTask)
        EXPECT_TRUE(stored("DRGMIWYNIKI", field, taskKeys(workplace)[0]).isNull()) << field;
}

TEST_F(HandArm, ReadingsBelowTheLimitOfBothHandsGiveOneNotice)
{
    // With the limit at 0.05, the readings 0,01 and 0,02 are both under it, and each hand has at
    // least one such reading.
    method(0.05, 0);
    const int workplace =
        add("LOQ", {{"A", "p", "l", "240", "0,01", "1,0", "1,0", "0,02 0,01", "1,0", "1,0"}});
    onResults(workplace, [&](HandArmResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    // Counts the texts that contain the phrase, so a separate notice for each hand would make it
    // 2.
    EXPECT_EQ(script.texts().filter(QStringLiteral("granicy oznaczalności")).size(), 1);
    // A reading under the limit enters the mean as the limit itself: 0,01 becomes 0.05, and the
    // list "0,02 0,01" also averages to 0.05.
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AxSrRp", taskKeys(workplace)[0]).toDouble(), 0.05, 1e-12);
    EXPECT_NEAR(stored("DRGMIWYNIKI", "AxSrRl", taskKeys(workplace)[0]).toDouble(), 0.05, 1e-12);
}

TEST_F(HandArm, TheCheckNamesHandColumnAndRowAndWritesNothing)
{
    // The message counts columns and rows from 1 within the named grid. The doubled comma sits in
    // AyRp, index 4 of the first grid, so it is column 5; the broken AzRl is column 6 of the
    // second. Row 1 is valid in both cases.
    const struct {
        const char* name;
        QList<QStringList> tasks;
        const char* message;  // empty: the calculation goes through
    } cases[] = {
        {"first hand", {{"A", "p", "l", "240", "1,0", "1,0", "1,0"}, {"A", "p", "l", "240", "1,0", "1,,0", "1,0"}},
         "Błąd danych: kolumna 5, wiersz 2, tabela ręka pierwsza ! Popraw dane."},
        {"second hand",
         {{"A", "p", "l", "240", "1,0", "1,0", "1,0", "1,0", "1,0", "1,0"},
          {"A", "p", "l", "240", "1,0", "1,0", "1,0", "1,0", "1,0", "1;;,0,5"}},
         "Błąd danych: kolumna 6, wiersz 2, tabela ręka druga ! Popraw dane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int workplace = add(QString::fromLatin1(c.name), c.tasks);
        // Drops the prompts of the previous case, so the last one found below belongs to this
        // case.
        script.clear();
        onResults(workplace, [&](HandArmResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        ASSERT_FALSE(script.prompts().empty());
        EXPECT_EQ(script.prompts().back().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(stored("DRGMIZLEC", "A8hRp", workplace).isNull());
        // The first row holds good data and still has no total: the check covers all rows before
        // anything is written.
        EXPECT_TRUE(stored("DRGMIWYNIKI", "AvRp", taskKeys(workplace)[0]).isNull());
    }
}

TEST_F(HandArm, TheSecondGridsCellsFillThePanel)
{
    const int workplace = add("Panel", {{"Wiercenie", "prawa", "lewa dłoń", "480", "1,0", "1,0", "1,0", "0,3 0,4", "1", "1"}});
    onResults(workplace, [&](HandArmResultsWindow& r) {
        // A list typed with a space between readings appears in the panel one reading per line;
        // the last case is a cell with nothing to show.
        const struct {
            int column;
            const char* shown;
        } cases[] = {{1, "lewa dłoń"}, {3, "0,3\n0,4"}, {8, ""}};
        for (const auto& c : cases) {
            // A known text goes in before each click, so the empty case proves that the panel was
            // cleared and not merely left alone.
            r.Panel()->setPlainText(QStringLiteral("poprzedni"));
            // visualRect is given in viewport coordinates, which is why the click goes to the
            // viewport and not to the grid.
            const QRect cell = r.SecondGrid()->visualRect(r.SecondGrid()->model()->index(0, c.column));
            QTest::mouseClick(r.SecondGrid()->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_EQ(r.Panel()->toPlainText(), QString::fromUtf8(c.shown)) << c.column;
        }
    });
}

TEST_F(HandArm, TheCopysTaskListShowsTheTotalValueWithTwoDecimals)
{
    const int source = add("Źródło", {{"A", "p", "l", "240", "1,0", "1,0", "1,0", "2", "2", "2"}});
    // 2.675 has no exact binary form and its double lies slightly below, so formatting it directly
    // to two decimals would give 2,67. The expected 2,68 needs rounding that allows for this.
    dm().Database1.execute(QStringLiteral("UPDATE DRGMIWYNIKI SET AvRp = 2.675 WHERE NrDrgMiZlec = :w"), {{"w", source}});
    domains::ResultsCopyWindow c(vibration::handArmCopy());
    ASSERT_TRUE(c.Sources().locate(QStringLiteral("NrStanowiska"), source));
    EXPECT_EQ(c.TasksGrid()->model()->index(0, 2).data().toString(), "2,68");
}

TEST_F(HandArm, PastedTasksCarryBothHandsWithoutComputedValues)
{
    const int source = add("Źródło", {{"A", "p", "l", "240", "1,0", "1,0", "1,0", "2", "2", "2"},
                                      {"B", "p2", "l2", "20", "1,5", "1,0", "1,0", "", "", ""}});
    // The source is calculated first, so its rows hold totals; otherwise the null totals in the
    // pasted rows would prove nothing.
    onResults(source, [&](HandArmResultsWindow& r) { ASSERT_TRUE(r.Oblicz()); });
    // The target already has a task of its own, which shows that pasting appends: one row plus two
    // makes three.
    const int target = add("Cel", {{"C", "p", "l", "100", "1", "1", "1", "", "", ""}});
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm40", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), target));
        list.EnterResults();
    });
    windows.on<HandArmResultsWindow>("TForm42", [&](HandArmResultsWindow& r) {
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
    });
    windows.on<domains::ResultsCopyWindow>("TForm43", [&](domains::ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla drgań miejscowych.");
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("NrStanowiska"), source));
        QTest::mouseClick(c.PasteButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("DM")));
    // Ascending keys put the target's own row at 0 and the pasted ones at 1 and 2, in the order of
    // the source.
    const QList<int> after = taskKeys(target);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(stored("DRGMIWYNIKI", "LokalizacjaRl", after[1]).toString(), "l");
    EXPECT_EQ(stored("DRGMIWYNIKI", "AzRl", after[1]).toString(), "2");
    EXPECT_EQ(stored("DRGMIWYNIKI", "AxRp", after[2]).toString(), "1,5");
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(stored("DRGMIWYNIKI", "AvRp", after[i]).isNull());
        EXPECT_TRUE(stored("DRGMIWYNIKI", "AvRl", after[i]).isNull());
    }
}

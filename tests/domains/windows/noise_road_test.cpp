// The road of a noise workplace through the windows: the list, the description, the task
// readings and "Oblicz", with what "Oblicz" refuses and what it leaves behind when it fails.
#include "noise_fixture.h"

#include "domains/physical/noise/noise_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"
#include "kit/text/numbers.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using noise::NoiseResultsWindow;
using noisetest::NoiseTest;
using noisetest::typeCell;
using noisetest::typeInto;

namespace {

// Each row holds duration, levels, maximum and peak, in the order addWorkplace and the grid
// columns expect. The numbers are chosen to be checked by hand: the second duration averages 110,
// so the day is 240 + 110 + 130 = 480 minutes. Spaces and semicolons are mixed to exercise both
// separators.
const QList<QStringList> kThreeTasks = {
    {"240", "90 90;90", "110", "130"},
    {"100 110 120", "86 87", "112;117", "131"},
    {"130", "80", "100", "120"},
};

// Indexes without a bounds check, so every inner list must have at least four entries.
std::vector<noise::Task> asTasks(const QList<QStringList>& lists)
{
    std::vector<noise::Task> tasks;
    for (const QStringList& l : lists)
        tasks.push_back({l[0], l[1], l[2], l[3]});
    return tasks;
}

// The fixture's method: k = 2, no uncertainty components.
domains::MethodBlock fixtureMethod()
{
    // These values must agree with the method record the fixture stores, since the tests compare
    // results posted by the window with a direct noise::Oblicz call using this block.
    domains::MethodBlock m;
    m.OblNiepRozsz = 2;
    m.KrotnoscMiejsc = 2;
    m.WynikMiejsc = 1;
    m.GranicaOznaczalnosci = 0.01;
    return m;
}

// These names serve as column names in results(). A computed column left out of either list would
// escape the checks that nothing was written or that everything was rolled back.
const char* const kWorkplaceResults[] = {"Te", "LAEQTe", "LEX8h", "LMaks", "LCPIK", "KLEX8h", "KLMaks",
                                         "KLCPIK", "ULEX8h", "ULAEQTe", "ULMaks", "ULCPIK"};
const char* const kTaskResults[] = {"LAEQj", "LEX8j", "LMax", "LPik"};

class NoiseRoad : public NoiseTest {
protected:
    // Ordering by key gives the tasks in the order they were added, which lets the tests pair
    // index j here with row j of kThreeTasks and with expected.tasks[j].
    QList<int> taskKeys(int workplace)
    {
        QList<int> keys;
        kit::db::Query q(dm().Database1,
                         QStringLiteral("SELECT NumerRec FROM HALWYNIKI WHERE NrHalZlec = :w ORDER BY NumerRec"));
        q.setParam(QStringLiteral("w"), workplace);
        q.open();
        for (q.first(); !q.eof(); q.next())
            keys << q.fieldByName(QStringLiteral("NumerRec")).asInteger();
        return keys;
    }
    // Every computed value of a workplace and its tasks as stored.
    QVariantList results(int workplace)
    {
        // Reads the database, not the open datasets, so unsaved edits do not show. The list has 12
        // workplace values followed by 4 per task: 24 for three tasks. The fixed order makes two
        // snapshots comparable with ==.
        QVariantList out;
        for (const char* f : kWorkplaceResults)
            out << stored("HALZLEC", f, workplace);
        for (int task : taskKeys(workplace))
            for (const char* f : kTaskResults)
                out << stored("HALWYNIKI", f, task);
        return out;
    }
    bool allEmpty(const QVariantList& values)
    {
        // An empty list would pass as well, but results() returns at least the 12 workplace
        // values.
        return std::all_of(values.begin(), values.end(), [](const QVariant& v) { return v.isNull(); });
    }
    // Opens the results window of workplace `key` from its list, runs `act` on it, closes both.
    void onResults(int key, std::function<void(NoiseResultsWindow&)> act)
    {
        // The windows nest: RunDomainWindow opens the list, EnterResults opens the results window
        // from inside the list's handler, and act runs there. Windows closes each one when its
        // handler returns, so act need not. An ASSERT failing inside a handler leaves just that
        // handler, not the test.
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), key));
            list.EnterResults();
        });
        windows.on<NoiseResultsWindow>("TForm31", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    }
};

}  // namespace

TEST_F(NoiseRoad, AWorkplaceDescribedWithThreeTasksIsCalculatedAndPosted)
{
    // The fixture already has workplaces on this scope line, so the test checks for one more
    // rather than for a fixed number.
    const int before = f.count(QStringLiteral("HALZLEC"), QStringLiteral("NrZleceniaZakr"), scope);
    int workplace = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm30", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Hałas słyszalny - lista stanowisk");
        // The description window is modal, so its handler below has filled in and saved the record
        // before this click returns. That is why the table is expected in Browse and the new key
        // can be read here.
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        kit::db::Table& w = domains::workplaceTable(list.descriptor());
        EXPECT_EQ(w.state(), kit::db::DatasetState::Browse);
        workplace = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    // Handlers are found by object name when a window appears, so their order here does not
    // matter, but all must be registered before RunDomainWindow.
    windows.on<WorkplaceDescriptionWindow>("TForm29", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Hałas słyszalny - opis stanowiska");
        typeInto(d.Pole("DataBadan"), QStringLiteral("12.03.2024"));
        typeInto(d.Pole("DataObliczen"), QStringLiteral("13.03.2024"));
        typeInto(d.Pole("Stanowisko"), QStringLiteral("Szlifierz"));
        typeInto(d.Pole("MiejscePomiarow"), QStringLiteral("Hala Łożysk"));
        typeInto(d.Pole("CzasTrwaniaDniaRob"), QStringLiteral("480"));
        // The answer has to be queued before the click, because the question comes up while the
        // click is still being handled.
        script.push(Answer::button(1));  // "Tak": save and close
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    windows.on<NoiseResultsWindow>("TForm31", [&](NoiseResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Hałas słyszalny - wyniki badań");
        for (int row = 0; row < kThreeTasks.size(); ++row) {
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            typeCell(r.DataGrid(), row, 0, QStringLiteral("Zadanie %1").arg(row + 1));
            // Column 0 is the description, so reading c goes to column c + 1.
            for (int c = 0; c < 4; ++c)
                typeCell(r.DataGrid(), row, c + 1, kThreeTasks[row][c]);
        }
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        // The summary shows the posted level with the method's one decimal.
        EXPECT_EQ(r.Wynik("LEX8h")->text(),
                  kit::text::formatFixed(noise::Oblicz(asTasks(kThreeTasks), fixtureMethod()).LEX8h, 1));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(f.count(QStringLiteral("HALZLEC"), QStringLiteral("NrZleceniaZakr"), scope), before + 1);
    EXPECT_EQ(stored("HALZLEC", "Stanowisko", workplace).toString(), "Szlifierz");
    EXPECT_EQ(stored("HALZLEC", "CzasTrwaniaDniaRob", workplace).toInt(), 480);
    const QList<int> tasks = taskKeys(workplace);
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(stored("HALWYNIKI", "LAMaks", tasks[1]).toString(), "112;117");

    // The expected figures come from the same readings passed straight to the calculation, so this
    // part checks what the windows carry and store, not the formulas themselves.
    const noise::Result expected = noise::Oblicz(asTasks(kThreeTasks), fixtureMethod());
    // 240 + 110 + 130: a task timed several times counts with its mean duration, 110 for "100 110
    // 120".
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "Te", workplace).toDouble(), 480.0);
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "LEX8h", workplace).toDouble(), expected.LEX8h);
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "LAEQTe", workplace).toDouble(), expected.LAEQTe);
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "ULEX8h", workplace).toDouble(), expected.ULEX8h);
    // The highest single reading of all tasks, from the "112;117" of the second one; the peak 131
    // below comes from that task too.
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "LMaks", workplace).toDouble(), 117.0);
    // A difference of 2 dB expressed as a sound pressure ratio: 10^(2/20), about 1.259.
    EXPECT_NEAR(stored("HALZLEC", "KLMaks", workplace).toDouble(), std::pow(10.0, 2.0 / 20.0), 1e-12);
    EXPECT_DOUBLE_EQ(stored("HALZLEC", "LCPIK", workplace).toDouble(), 131.0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(stored("HALWYNIKI", "LAEQj", tasks[j]).toDouble(), expected.tasks[size_t(j)].LAEQj);
        EXPECT_DOUBLE_EQ(stored("HALWYNIKI", "LEX8j", tasks[j]).toDouble(), expected.tasks[size_t(j)].LEX8j);
    }
}

TEST_F(NoiseRoad, NieToTheRepeatQuestionWritesNothing)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Tokarz", kThreeTasks);
    QVariantList first;
    onResults(workplace, [&](NoiseResultsWindow& r) {
        ASSERT_TRUE(r.Oblicz());
        first = results(workplace);
        EXPECT_FALSE(allEmpty(first));
        // Column 2 holds the levels, so 95 replaces "90 90;90" of the first task. Without a
        // changed reading, a repeated calculation would give the same results and the last check
        // could not tell that it ran.
        typeCell(r.DataGrid(), 0, 2, QStringLiteral("95"));  // a new level, posted by "Oblicz"
        script.push(Answer::button(2));
        EXPECT_FALSE(r.Oblicz());
        EXPECT_EQ(script.texts().last(), "Wykonać ponownie obliczenia ?");
        // Any other answer, closing the box too, calculates again.
        script.push(Answer::button(4));
        EXPECT_TRUE(r.Oblicz());
    });
    // No answer was queued for the first calculation, so a zero here also shows that the repeat
    // question is not asked while the workplace has no results.
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_NE(results(workplace), first);
}

TEST_F(NoiseRoad, WhatStopsTheCalculationNamesItsPlaceAndWritesNothing)
{
    // The uncertainty mode is written to the method record before the window opens. The cases with
    // mode 2 fail on their data, and the last has good data but mode 0.
    struct Case {
        const char* name;
        QList<QStringList> tasks;
        int uncertaintyMode;
        QString message;
    };
    // Messages count columns and rows from 1 and include the description column. Levels are entry
    // 1 of a task list, grid column 2, and so "kolumna 3"; "85,1,2" in the second task gives
    // "wiersz 2".
    const Case cases[] = {
        {"bad reading", {{"240", "85", "110", "130"}, {"240", "85,1,2", "110", "130"}}, 2,
         "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane."},
        {"bad duration", {{"2,4,0", "85", "110", "130"}}, 2, "Błąd danych: kolumna 2, wiersz 1 ! Popraw dane."},
        {"bad peak", {{"240", "85", "110", "13,,0"}}, 2, "Błąd danych: kolumna 5, wiersz 1 ! Popraw dane."},
        {"task of 0 minutes", {{"240", "85", "110", "130"}, {"0", "85", "110", "130"}}, 2,
         "Błąd danych: kolumna 2, wiersz 2 ! Czas trwania czynności Tm jest równy 0. Popraw dane."},
        {"method without its reporting mode", {{"240", "85", "110", "130"}}, 0,
         "Wystąpił błąd podczas odczytu składowych niepewności metody badawczej."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, so none depends on the mode the case before it left behind.
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :m WHERE NumerRec = :k"),
                               {{"m", c.uncertaintyMode}, {"k", f.methodByDomain.value("HS")}});
        const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", QString::fromLatin1(c.name), c.tasks);
        // Clears the prompts of the previous case; otherwise back() could return an old message if
        // this case showed none.
        script.clear();
        onResults(workplace, [&](NoiseResultsWindow& r) {
            EXPECT_FALSE(r.Oblicz());
            EXPECT_TRUE(r.isVisible());  // the window stays usable
            EXPECT_EQ(domains::resultsTable(noise::hs()).recordCount(), c.tasks.size());
        });
        ASSERT_FALSE(script.prompts().empty());
        EXPECT_EQ(script.prompts().back().text, c.message);
        EXPECT_EQ(script.prompts().back().kind, kit::forms::PromptKind::Error);
        // In the two-task cases the first task is valid, yet it stays empty too: an error in a
        // later row must keep results from being stored for the earlier ones.
        EXPECT_TRUE(allEmpty(results(workplace)));
    }
}

TEST_F(NoiseRoad, NoTaskRowsIsRefused)
{
    // The empty list creates the workplace without task rows, so the refusal concerns missing
    // rows, not unreadable ones.
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Pusty", {});
    onResults(workplace, [&](NoiseResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    EXPECT_EQ(script.texts().last(), "Wprowadź wyniki z badań przed wykonaniem obliczeń.");
}

// A short list spanning more than 3,0 dB is warned about and still calculated.
TEST_F(NoiseRoad, RangeWarningOnShortLevelLists)
{
    // The limit is strict: 80 to 83,1 spans 3,1 dB and warns, 80 to 83 spans exactly 3,0 and does
    // not. Two or three readings can warn, while the four spanning 10 dB do not, and a single
    // reading has no range.
    const struct {
        const char* levels;
        bool warns;
    } cases[] = {
        {"80 81 83,1", true}, {"80 81 83", false}, {"80 81 83 90", false}, {"80", false}, {"80;84", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        // The list under test belongs to the second task, which is why the expected text says
        // "wiersz 2". The first task's single level cannot cause a warning of its own.
        const int workplace =
            addWorkplace("THalasZlecenie", "THalasWyniki", "Zakres", {{"480", "85", "110", "130"}, {"60", c.levels, "110", "130"}});
        script.clear();
        onResults(workplace, [&](NoiseResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
        const QString warning = QStringLiteral(
            "Różnica między największym a najmniejszym zmierzonym poziomem ciśnienia akustycznego przekracza 3,0 dB, "
            "w: kolumnie 3, wiersz 2 ! Popraw dane.");
        // Searches all prompts, so the check does not depend on where the warning falls among
        // them.
        EXPECT_EQ(script.texts().contains(warning), c.warns);
        EXPECT_FALSE(stored("HALZLEC", "LEX8h", workplace).isNull());
    }
}

// A failure while posting, here the workplace record refused at the end, rolls every row back:
// the task rows keep the results of the calculation before.
TEST_F(NoiseRoad, AFailurePartWayLeavesEveryRowAsItWas)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Ślusarz", kThreeTasks);
    QVariantList first;
    onResults(workplace, [&](NoiseResultsWindow& r) {
        ASSERT_TRUE(r.Oblicz());
        first = results(workplace);
        // Changes the third task's level from 80 to 99, so a calculation that was stored even in
        // part would differ from the first snapshot.
        typeCell(r.DataGrid(), 2, 2, QStringLiteral("99"));
        kit::db::Table& w = domains::workplaceTable(noise::hs());
        // Set after the first calculation, which has to succeed to give results worth preserving.
        w.beforePost = [](kit::db::Dataset&) { throw kit::Error(QStringLiteral("Awaria zapisu.")); };
        // Results exist by now, so the repeat question comes up and needs a "Tak"; a "Nie" would
        // also return false, but without reaching the failing post.
        script.push(Answer::button(1));
        EXPECT_FALSE(r.Oblicz());
        w.beforePost = nullptr;
        EXPECT_EQ(script.texts().last(), "Awaria zapisu.");
        // The window shows the rows as they are stored.
        EXPECT_EQ(domains::resultsTable(noise::hs()).state(), kit::db::DatasetState::Browse);
        // Neither table may be left in edit by the exception, or the refused values would still be
        // pending in the window.
        EXPECT_EQ(w.state(), kit::db::DatasetState::Browse);
    });
    const QVariantList after = results(workplace);
    // Compares the computed columns alone, which is why the edited reading is checked separately
    // below.
    EXPECT_EQ(after, first);
    EXPECT_EQ(stored("HALWYNIKI", "LAEQi", taskKeys(workplace)[2]).toString(), "99");  // posted before "Oblicz" began
}

// The list cells take digits, spaces, commas (a typed point among them) and semicolons only; the
// description takes any text.
// A click shows a list cell reading by reading and the description whole.
TEST_F(NoiseRoad, ListCellsFilterTheirKeysAndAClickShowsTheReadings)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Klucze", {{"480", "85", "100", "120"}});
    onResults(workplace, [&](NoiseResultsWindow& r) {
        // The letters are dropped and the point becomes a comma, leaving "85,5;86,5 87". Column 0
        // below keeps its letter x, so the filter depends on the column.
        typeCell(r.DataGrid(), 0, 2, QStringLiteral("85a,5;86.5x 87"));
        typeCell(r.DataGrid(), 0, 0, QStringLiteral("Cięcie 2x"));
        kit::db::Table& t = domains::resultsTable(noise::hs());
        // Leaving a cell can keep the row in edit, so it is posted here if still pending before
        // the stored texts are read.
        if (domains::editing(t))
            t.post();
        EXPECT_EQ(t.fieldByName("LAEQi").asString(), "85,5;86,5 87");
        EXPECT_EQ(t.fieldByName("OpisCzynnosci").asString(), "Cięcie 2x");
        // Semicolon and space both separate readings, so the cell becomes three lines, while the
        // decimal commas stay inside their numbers.
        r.ShowCell(2);
        EXPECT_EQ(r.Panel()->toPlainText(), "85,5\n86,5\n87");
        r.ShowCell(0);
        EXPECT_EQ(r.Panel()->toPlainText(), "Cięcie 2x");
        // Columns 0 to 4 are the description and the four typed lists, so 5 is the first one past
        // them. The panel must be cleared, not left with the description shown just before.
        r.ShowCell(5);  // a computed column shows nothing
        EXPECT_TRUE(r.Panel()->toPlainText().isEmpty());
    });
}

// Whole-body vibration through its windows: the road from the list to "Oblicz", what the panel
// shows of a clicked cell, what stops the calculation, and the copy of task results.
#include "noise_fixture.h"

#include "domains/physical/vibration/vibration_domain.h"
#include "domains/physical/vibration/whole_body_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "support/fixture_vibration.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using noisetest::typeCell;
using noisetest::typeInto;
using vibration::WholeBodyResultsWindow;

namespace {

// The order is relied on in several places: a name's position is the grid column that typeCell
// fills, the place of its value in a row of kThreeTasks, and one less than the column number in an
// error message, so "CzasEksp" at index 2 is reported as "kolumna 3".
const QStringList kTaskFields = {"OpisCzynnosci", "Loklaizacja", "CzasEksp", "Ax", "Ay", "Az"};
// Result columns of the workplace's own row in DRGOGZLEC. nothingComputed walks this list, so a
// new result column is covered by the tests of a stopped calculation once it is named here.
const char* const kWorkplaceResults[] = {"Te",    "AX8h",  "AY8h", "AZ8h", "KAX8h", "KAY8h", "KAZ8h", "A8h",
                                         "KA8h", "UA8h",  "AMax", "KAMax", "UamAX", "UAX8h", "UAY8h", "UAZ8h"};
// The same for one task's row in DRGOGWYNIKI. The paste test walks this list too, to see that
// pasted rows arrive without results.
const char* const kTaskResults[] = {"AxSr", "AySr", "AzSr", "UdzAx", "UdzAy", "UdzAz"};

// Three tasks: the third, of 20 minutes, gives A(30min); z dominates.
const QList<QStringList> kThreeTasks = {
    {"Jazda wózkiem", "Siedzisko", "240", "0,5", "0,5", "0,5"},
    {"Praca na prasie", "Podłoga", "190 210", "0,3 0,4", "0,2", "1,0"},
    {"Załadunek", "Siedzisko", "20", "2,0", "1;1", "2,5"},
};

// Starts each test on one order's "DO" scope line, with scripted dialogs to answer the questions.
// The tests add workplaces, open them through the real windows and then read the database, so what
// the grid shows and what is stored are checked separately.
class WholeBody : public ::testing::Test {
protected:
    // The two locates choose the order and its scope line, the position from which workplaces are
    // then added and listed. The method starts with zero Bw uncertainty and a limit of 0,01, below
    // every reading of kThreeTasks, so no reading is replaced by the limit unless a test sets
    // another one.
    WholeBody()
    {
        vibration::InstallWindows();
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("DO"));
        scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        method(2, 0, 0, 0.01);
    }
    DataModule& dm() { return f.dm(); }
    // Writes the method's row straight to the database, so it has to run before the calculation it
    // is meant to influence. The mode acts as the factor of the expanded uncertainty: with mode 2
    // and bwProc 10, a value of 0.7 gets 2 * 0.10 * 0.7 = 0.14.
    void method(int mode, double bwProc, double bwJedn, double loq)
    {
        dm().Database1.execute(
            QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :m, NiepewnoscBwProc = :p, "
                           "NiepewnoscBwJedn = :j, GranicaOznaczalnosci = :l WHERE NumerRec = :k"),
            {{"m", mode}, {"p", bwProc}, {"j", bwJedn}, {"l", loq}, {"k", f.methodByDomain.value("DO")}});
    }
    QVariant stored(const QString& table, const QString& field, int key)
    {
        return noisetest::stored(dm(), table, field, key);
    }
    // Each inner list is one task, its texts in the order of kTaskFields. The returned key is what
    // stored, taskKeys and onResults expect.
    int add(const QString& name, const QList<QStringList>& tasks)
    {
        return testsupport::addVibrationWorkplace(dm(), "TDrgOgZlecenie", "TDrgOgWyniki", name, kTaskFields, tasks);
    }
    // Sorted by key, so that index i stands for the i-th task added; the tests compare tasks[i]
    // with the i-th typed row. A query of its own leaves the current row of the windows' tables
    // alone.
    QList<int> taskKeys(int workplace)
    {
        QList<int> keys;
        kit::db::Query q(dm().Database1,
                         QStringLiteral("SELECT NumerRec FROM DRGOGWYNIKI WHERE NrDrgOgZlec = :w ORDER BY NumerRec"));
        q.setParam(QStringLiteral("w"), workplace);
        q.open();
        for (q.first(); !q.eof(); q.next())
            keys << q.fieldByName(QStringLiteral("NumerRec")).asInteger();
        return keys;
    }
    // Tests for null, not for zero: a result written as 0 counts as computed. The workplace row is
    // read first, then each of its tasks, and the first value found ends the search.
    bool nothingComputed(int workplace)
    {
        for (const char* field : kWorkplaceResults)
            if (!stored("DRGOGZLEC", field, workplace).isNull())
                return false;
        for (int task : taskKeys(workplace))
            for (const char* field : kTaskResults)
                if (!stored("DRGOGWYNIKI", field, task).isNull())
                    return false;
        return true;
    }
    // Opens the results window of workplace `key` from its list and runs `act` on it.
    void onResults(int key, std::function<void(WholeBodyResultsWindow&)> act)
    {
        // The handlers are registered before RunDomainWindow because they are called while the
        // windows open inside it; act has therefore finished when this method returns. A failed
        // ASSERT leaves just the lambda or this helper, and the calling test goes on.
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm36", [&](WorkplaceListWindow& list) {
            // EnterResults works on the table's current row, so the workplace has to be located
            // first.
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), key));
            list.EnterResults();
        });
        windows.on<WholeBodyResultsWindow>("TForm38", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("DO")));
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
    int scope = 0;
};

}  // namespace

// Goes the whole way by clicks: a workplace is added and described, its tasks are typed and
// calculated, and the checks after RunDomainWindow read what reached the database.
TEST_F(WholeBody, AWorkplaceOfThreeTasksIsDescribedTypedAndCalculated)
{
    int workplace = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm36", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Drgania ogólne - lista stanowisk");
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        // The key can be read only after the click above, which leaves the table on the new
        // workplace. It goes into a variable captured by reference, for the checks made once the
        // windows are closed.
        workplace = domains::workplaceTable(list.descriptor()).fieldByName(QStringLiteral("NumerRec")).asInteger();
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm37", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Drgania ogólne - opis stanowiska");
        EXPECT_EQ(d.DateField("DataBadan")->button()->toolTip(), "Wprowadź datę");
        EXPECT_EQ(d.DateField("DataObliczen")->button()->toolTip(), "Wprowadź datę");
        EXPECT_TRUE(d.Pole("DataBadan")->inputMask().isEmpty());
        typeInto(d.Pole("DataBadan"), QStringLiteral("12.03.2024"));
        typeInto(d.Pole("DataObliczen"), QStringLiteral("13.03.2024"));
        typeInto(d.Pole("Stanowisko"), QStringLiteral("Kierowca wózka"));
        typeInto(d.Pole("MiejscePomiarow"), QStringLiteral("Magazyn Łódź"));
        typeInto(d.Pole("CzasTrwaniaDniaRob"), QStringLiteral("480"));
        // The answer must be queued before the click, because the question comes up while the
        // click is still being handled.
        script.push(Answer::button(1));  // "Tak": save and close
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    windows.on<WholeBodyResultsWindow>("TForm38", [&](WholeBodyResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Drgania ogólne - wyniki badań");
        for (int row = 0; row < kThreeTasks.size(); ++row) {
            // The row has to exist before its cells can be typed into, so each task starts with
            // its own click on the add button.
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            for (int c = 0; c < kTaskFields.size(); ++c)
                typeCell(r.DataGrid(), row, c, kThreeTasks[row][c]);
        }
        // Here z leads with sqrt(385 / 480), about 0.896, which one decimal turns into 0,9.
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        // The summary shows the dominant axis with the method's one decimal.
        EXPECT_EQ(r.Wynik("A8h")->text(), "0,9");
        for (QLabel* mark : r.UncertaintyMarks())
            EXPECT_EQ(mark->text(), "(±");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("DO")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(stored("DRGOGZLEC", "Stanowisko", workplace).toString(), "Kierowca wózka");
    const QList<int> tasks = taskKeys(workplace);
    // Fatal, since the lines below index tasks up to 2.
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(stored("DRGOGWYNIKI", "Loklaizacja", tasks[1]).toString(), "Podłoga");
    // Squares weighted by minutes over a day of 480, then the factor 1.4 of the horizontal axes.
    // Readings are averaged as squares, so "0,3 0,4" gives (0.09 + 0.16) / 2 = 0.125, while the
    // times "190 210" average to 200 minutes.
    const double ax = 1.4 * std::sqrt((0.25 * 240 + 0.125 * 200 + 4.0 * 20) / 480);
    // The semicolon parts readings just as the space does: "1;1" is two readings of 1, whose mean
    // square is 1.
    const double ay = 1.4 * std::sqrt((0.25 * 240 + 0.04 * 200 + 1.0 * 20) / 480);
    // The z axis carries no factor: (60 + 200 + 125) / 480 = 385 / 480.
    const double az = std::sqrt((0.25 * 240 + 1.0 * 200 + 6.25 * 20) / 480);
    // Te is 240 + 200 + 20 = 460. The multiples of the 8-hour values divide by 0.8. AMax comes
    // from the third task, where x gives 1.4 * 2.0 = 2.8 and so beats z with 2.5; KAMax is then
    // 2.8 / 3.2 = 0.875.
    const struct {
        const char* field;
        double value;
    } expected[] = {{"Te", 460},          {"AX8h", ax},        {"AY8h", ay},        {"AZ8h", az},
                    {"KAX8h", ax / 0.8},  {"KAY8h", ay / 0.8}, {"KAZ8h", az / 0.8}, {"A8h", az},
                    {"KA8h", az / 0.8},   {"AMax", 2.8},       {"KAMax", 0.875}};
    for (const auto& e : expected)
        EXPECT_NEAR(stored("DRGOGZLEC", e.field, workplace).toDouble(), e.value, 1e-9) << e.field;
    // The stored mean is the root of the mean square, about 0.3536, without the factor 1.4. The
    // plain mean of 0.3 and 0.4 would be 0.35, which the tolerance keeps apart.
    EXPECT_NEAR(stored("DRGOGWYNIKI", "AxSr", tasks[1]).toDouble(), std::sqrt(0.125), 1e-12);
    // A task's share does carry the axis factor and is scaled to the day: 240 of 480 minutes gives
    // sqrt(0.5).
    EXPECT_NEAR(stored("DRGOGWYNIKI", "UdzAx", tasks[0]).toDouble(), 1.4 * 0.5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(stored("DRGOGWYNIKI", "UdzAz", tasks[2]).toDouble(), 2.5 * std::sqrt(20.0 / 480), 1e-12);
}

// The dominant axis: ties go x before y before z; a single long task leaves A(30min) empty.
TEST_F(WholeBody, DominantAxisUncertaintiesAndTheThirtyMinuteValue)
{
    // Ten percent of Bw uncertainty doubled by the mode makes a fifth of the result: 0.14 for 0.7
    // and 0.18 for 0.9.
    method(2, 10, 0, 0.01);
    // The single task fills the 480 minutes, so A(8h) equals the weighted reading. In the first
    // case x and y both give 1.4 * 0.5 = 0.7 against 0.5 on z; in the second y reaches 0.7 and
    // meets z, while x stays at 0.14.
    const struct {
        const char* name;
        QStringList axes;
        double a8h, ua8h;
    } cases[] = {
        {"x ties y", {"0,5", "0,5", "0,5"}, 0.7, 0.14},
        {"y ties z above x", {"0,1", "0,5", "0,7"}, 0.7, 0.14},
        {"z alone", {"0,1", "0,1", "0,9"}, 0.9, 0.18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Appending the axes to activity, place and time yields the six texts in the order of
        // kTaskFields.
        const int workplace = add(QString::fromLatin1(c.name), {QStringList{"Jazda", "Fotel", "480"} + c.axes});
        onResults(workplace, [&](WholeBodyResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
        EXPECT_NEAR(stored("DRGOGZLEC", "A8h", workplace).toDouble(), c.a8h, 1e-12);
        EXPECT_NEAR(stored("DRGOGZLEC", "UA8h", workplace).toDouble(), c.ua8h, 1e-12);
        EXPECT_TRUE(stored("DRGOGZLEC", "AMax", workplace).isNull());
        EXPECT_TRUE(stored("DRGOGZLEC", "KAMax", workplace).isNull());
        EXPECT_TRUE(stored("DRGOGZLEC", "UamAX", workplace).isNull());
    }
    EXPECT_EQ(script.unexpected(), 0);
}

// Low readings are spread over two tasks and two axes, yet the notice must come once for the
// calculation, not once per reading or task.
TEST_F(WholeBody, ReadingsBelowTheLimitCountAsTheLimitWithOneNoticeAfterPosting)
{
    // Below this limit are 0,01 and 0,02 on x of the first task and 0,01 on y of the second. The
    // 0,05 on z is equal to it and is left as it is.
    method(2, 0, 0, 0.05);
    const int workplace =
        add("LOQ", {{"A", "B", "240", "0,01 0,02", "0,5", "0,5"}, {"C", "D", "240", "0,5", "0,01", "0,05"}});
    onResults(workplace, [&](WholeBodyResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    // Filtered by a fragment of the notice, so that other dialog texts do not disturb the count.
    const QStringList notices = script.texts().filter(QStringLiteral("granicy oznaczalności"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "Dla wyników pomiaru poniżej granicy oznaczalności = 0,05 , przyjęto w obliczeniach "
                          "wskaźnika ekspozycji granicę oznaczalności.");
    // Both readings are raised to 0.05 before averaging, so the mean is 0.05; the readings as
    // typed would have given about 0.016.
    EXPECT_NEAR(stored("DRGOGWYNIKI", "AxSr", taskKeys(workplace)[0]).toDouble(), 0.05, 1e-12);
    // A reading equal to the limit gives no notice.
    script.clear();
    const int exact = add("LOQ równe", {{"A", "B", "480", "0,05", "0,5", "0,5"}});
    onResults(exact, [&](WholeBodyResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    EXPECT_TRUE(script.texts().filter(QStringLiteral("granicy oznaczalności")).isEmpty());
}

// Each case puts one fault into otherwise good data and expects Oblicz to return false, an error
// as the last dialog, and no result in the workplace or its tasks.
TEST_F(WholeBody, WhatStopsTheCalculationIsNamedAndNothingIsWritten)
{
    method(2, 0, 0, 0);  // without a limit of quantification a reading of 0 stays 0
    // Messages count columns and rows from 1: the faulty "0,5,1" is at index 4 of the second task
    // and is named as column 5, row 2.
    const struct {
        const char* name;
        QList<QStringList> tasks;
        const char* message;  // empty: any error naming its place
    } cases[] = {
        {"bad reading", {{"A", "B", "240", "0,5", "0,5", "0,5"}, {"A", "B", "240", "0,5", "0,5,1", "0,5"}},
         "Błąd danych: kolumna 5, wiersz 2 ! Popraw dane."},
        {"duration without a number", {{"A", "B", ";", "0,5", "0,5", "0,5"}}, ""},
        {"task of 0 minutes", {{"A", "B", "240", "0,5", "0,5", "0,5"}, {"A", "B", "0", "0,5", "0,5", "0,5"}},
         "Błąd danych: kolumna 3, wiersz 2 ! Czas trwania czynności Ti jest równy 0. Popraw dane."},
        {"axis of zeros", {{"A", "B", "240", "0", "0,5", "0,5"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int workplace = add(QString::fromLatin1(c.name), c.tasks);
        // Drops the dialogs of the previous case, so that the last prompt below belongs to this
        // one.
        script.clear();
        onResults(workplace, [&](WholeBodyResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(script.prompts().empty());
        EXPECT_EQ(script.prompts().back().kind, kit::forms::PromptKind::Error);
        if (*c.message) {
            EXPECT_EQ(script.prompts().back().text, QString::fromUtf8(c.message));
        }
        // Where the fault is in the second task, the first one is good and must still have no
        // results: a partly calculated workplace is not allowed.
        EXPECT_TRUE(nothingComputed(workplace));
    }
}

// Texts appear in the panel as they are, readings one per line, and the cells past the six typed
// columns empty it.
TEST_F(WholeBody, TheClickedCellShowsTextsAndReadings)
{
    const int workplace = add("Panel", {{"Jazda po torowisku", "Siedzisko fotela", "240", "0,3 0,4;0,5", "0,5", "0,5"}});
    onResults(workplace, [&](WholeBodyResultsWindow& r) {
        ASSERT_TRUE(r.Oblicz());
        const struct {
            int column;
            const char* shown;
        } cases[] = {{0, "Jazda po torowisku"}, {1, "Siedzisko fotela"}, {3, "0,3\n0,4\n0,5"}, {6, ""}, {9, ""}};
        for (const auto& c : cases) {
            // Old text is put in before each click, so an empty panel proves that the click
            // cleared it and not that nothing happened.
            r.Panel()->setPlainText(QStringLiteral("poprzedni"));
            // visualRect gives viewport coordinates, which is why the click goes to the viewport
            // and not to the grid itself.
            const QRect cell = r.DataGrid()->visualRect(r.DataGrid()->model()->index(0, c.column));
            QTest::mouseClick(r.DataGrid()->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_EQ(r.Panel()->toPlainText(), QString::fromUtf8(c.shown)) << c.column;
        }
    });
}

TEST_F(WholeBody, TheCopysTaskListShowsTheMeanAccelerationsWithTwoDecimals)
{
    const int source = add("Źródło", {kThreeTasks[0]});
    // Written directly to get exact halves: 0.125 and 0.875 have exact binary forms. Rounding
    // halves to the even digit would show 0.125 as 0,12, so the expected 0,13 pins rounding
    // upwards.
    dm().Database1.execute(QStringLiteral("UPDATE DRGOGWYNIKI SET AxSr = 0.125, AySr = 2, AzSr = 0.875 WHERE NrDrgOgZlec = :w"),
                           {{"w", source}});
    domains::ResultsCopyWindow c(vibration::wholeBodyCopy());
    // The current source decides whose tasks the grid lists, so it is located before the cells are
    // read.
    ASSERT_TRUE(c.Sources().locate(QStringLiteral("NrStanowiska"), source));
    const QStringList shown{c.TasksGrid()->model()->index(0, 2).data().toString(),
                            c.TasksGrid()->model()->index(0, 3).data().toString(),
                            c.TasksGrid()->model()->index(0, 4).data().toString()};
    EXPECT_EQ(shown, (QStringList{"0,13", "2,00", "0,88"}));
}

// The paste appends: the target keeps its two calculated rows, the three copied tasks follow them,
// and the source stays as it was.
TEST_F(WholeBody, PastingThreeTasksOntoTwoLeavesFiveRowsWithoutComputedValues)
{
    const int source = add("Źródło", kThreeTasks);
    const int target = add("Cel", {kThreeTasks[0], kThreeTasks[1]});
    // The target is calculated first, so that its own rows hold values which the paste could
    // damage.
    onResults(target, [&](WholeBodyResultsWindow& r) { ASSERT_TRUE(r.Oblicz()); });
    const QList<int> before = taskKeys(target);
    QVariantList computedBefore;
    for (int task : before)
        computedBefore << stored("DRGOGWYNIKI", "AxSr", task);

    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm36", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), target));
        list.EnterResults();
    });
    windows.on<WholeBodyResultsWindow>("TForm38", [&](WholeBodyResultsWindow& r) {
        // The copy window is opened and handled within this click, so the record count on the next
        // line already includes the pasted rows: 2 + 3 = 5.
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        EXPECT_EQ(domains::resultsTable(vibration::wholeBody()).recordCount(), 5);
    });
    windows.on<domains::ResultsCopyWindow>("TForm39", [&](domains::ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla drgań ogólnych.");
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("NrStanowiska"), source));
        EXPECT_EQ(c.Tasks().recordCount(), 3);
        QTest::mouseClick(c.PasteButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("DO")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();

    const QList<int> after = taskKeys(target);
    ASSERT_EQ(after.size(), 5);
    // New rows get higher keys, so the first two are the target's own and must keep the means
    // noted before the paste.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(stored("DRGOGWYNIKI", "AxSr", after[i]), computedBefore[i]);
    // Row i of the target answers to task i - 2 of the source; indexes 3 and 1 are "Ax" and
    // "Loklaizacja" in kTaskFields.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(stored("DRGOGWYNIKI", "Ax", after[i]).toString(), kThreeTasks[i - 2][3]);
        EXPECT_EQ(stored("DRGOGWYNIKI", "Loklaizacja", after[i]).toString(), kThreeTasks[i - 2][1]);
        for (const char* field : kTaskResults)
            EXPECT_TRUE(stored("DRGOGWYNIKI", field, after[i]).isNull()) << field;
    }
    EXPECT_EQ(taskKeys(source).size(), 3);
}

// A multiple computed as 0,7/0,8 is stored as 0,8749999999999999; the list shows it as it reads,
// 0,88 with the method's two decimals of multiples, and the list opens as wide as its columns.
TEST_F(WholeBody, AComputedHalfShowsRoundedUpInTheListWhichOpensAsWideAsItsColumns)
{
    // With 480 minutes on z at 0,7 the 8-hour value is 0.7, well above 1.4 * 0.1 = 0.14 on the
    // other two axes.
    const int workplace = add(QStringLiteral("Kierowca"), {{"Jazda", "Siedzisko", "480", "0,1", "0,1", "0,7"}});
    onResults(workplace, [&](WholeBodyResultsWindow& r) {
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    // Compared exactly on purpose: the display check below needs the stored value to lie just
    // under the half, where plain rounding to two decimals would give 0,87.
    EXPECT_EQ(stored("DRGOGZLEC", "KA8h", workplace).toDouble(), 0.7 / 0.8);
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm36", [&](WorkplaceListWindow& list) {
        kit::forms::DbGrid* grid = list.DataGrid();
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
        // The column is found by its field, so its place in the list may change; -1 remains if it
        // is not there and stops the test.
        int column = -1;
        for (int c = 0; c < grid->columns().size(); ++c)
            if (grid->columns()[c].field == QStringLiteral("KA8h"))
                column = c;
        ASSERT_GE(column, 0);
        EXPECT_EQ(grid->model()->index(grid->currentRecord(), column).data().toString(), "0,88");
        // Every column shows whole, unless the screen is narrower: then the window takes the screen.
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            columns += grid->columnWidth(c);
        const int screen = list.screen()->availableGeometry().width();
        // With columns of 900 on a screen of 1200 the viewport must hold all 900. With 1000 on a
        // screen of 1024 the 60 pixels do not fit, and the window must be 1024 wide.
        if (columns + 60 < screen) {
            EXPECT_GE(grid->viewport()->width(), columns);
        } else {
            EXPECT_EQ(list.width(), screen);
        }
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("DO")));
}

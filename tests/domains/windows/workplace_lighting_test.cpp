// Workplace lighting through its windows: a room described and its areas calculated from the
// list, the requirement picked and copied between rows, what stops "Oblicz", and the copy of
// results from a room of another client.
#include "noise_fixture.h"

#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/lighting_requirements_window.h"
#include "domains/physical/lighting/lighting_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "shell/program_modules.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

using domains::ResultsCopyWindow;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using lighting::LightingRequirementsWindow;
using lighting::LightingResultsWindow;
using noisetest::typeCell;
using noisetest::typeInto;

namespace {

// Starts each test on an order's "OS" scope line without rooms. Tests add rooms and areas through
// the tables, work on them in the windows, and read OSWWYNIKI to see what was really stored.
class WorkplaceLighting : public ::testing::Test {
protected:
    WorkplaceLighting()
    {
        InstallDomains();
        lighting::installRequirementsEditor();
        // The order is located before its scope line; rooms added later belong to the line that is
        // current at that moment.
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("OS"));
        // Only the rooms of the test on the scope line.
        const QVariant scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).value();
        // Areas go before rooms, because the subquery finds them through the rooms that the next
        // statement deletes.
        dm().Database1.execute("DELETE FROM OSWWYNIKI WHERE NrOswZlec IN (SELECT NumerRec FROM OSWZLEC WHERE "
                               "NrZleceniaZakr = :s)",
                               {{"s", scope}});
        dm().Database1.execute("DELETE FROM OSWZLEC WHERE NrZleceniaZakr = :s", {{"s", scope}});
        // The deletes went past these tables, so both are closed; a table left open could still
        // hold the deleted rows.
        areas().close();
        rooms().close();
        // AwP 2, AwJ 0, BwP 3, BwJ 1, k = 2, two decimals.
        method(2, false);
    }
    static QVariant number(const QString& text)
    {
        return text.isEmpty() ? QVariant() : QVariant(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    DataModule& dm() { return f.dm(); }
    kit::db::Table& rooms() { return dm().DatasetNamed(QStringLiteral("TOswZlecenie")); }
    kit::db::Table& areas() { return dm().DatasetNamed(QStringLiteral("TOswWyniki")); }
    // Both uncertainty models are written each time, and the flag own chooses between them. It
    // updates the database directly, so call it before the calculation. The limit of 1 lies below
    // the readings used in these tests, except the zero that is meant to fail.
    void method(int mode, bool own)
    {
        dm().Database1.execute(
            "UPDATE METODYBADLAB SET OblNiepRozsz = :m, NiepewnoscAwProc = 2, NiepewnoscAwJedn = 0, NiepewnoscBwProc = 3, "
            "NiepewnoscBwJedn = 1, NiepWlasnaLab = :o, NiepWlasnaProc = 5, NiepWlasnaJedn = 2, GranicaOznaczalnosci = 1, "
            "WynikMiejsc = 2 WHERE NumerRec = :k",
            {{"m", mode}, {"o", own}, {"k", f.methodByDomain.value("OS")}});
    }
    // A room of the current scope line with its areas (Strefa, Natezenie, NormaTyt, NormaE, NormaU
    // each); its key.
    int addRoom(const QString& name, const QList<QStringList>& rows)
    {
        // Remembers whether the rooms were open, so that a test with an open list keeps its table
        // open and one without gets it closed again.
        const bool open = rooms().isOpen();
        // Neither the room nor its areas name their parent here: they are attached through the
        // current records. The areas must therefore be added while the new room is current.
        const int key = testsupport::addRecord(rooms(), {{"DataBadan", QDate(2024, 9, 2)},
                                                         {"DataObliczen", QDate(2024, 9, 3)},
                                                         {"MiejscePomiarow", name}});
        // value(i) returns an empty string past the end of a short row, so a row may leave out its
        // last norms; number then makes them missing values.
        for (const QStringList& r : rows)
            testsupport::addRecord(areas(), {{"Strefa", r.value(0)},
                                             {"Natezenie", r.value(1)},
                                             {"NormaTyt", r.value(2)},
                                             {"NormaE", number(r.value(3))},
                                             {"NormaU", number(r.value(4))}});
        areas().close();
        if (!open)
            rooms().close();
        return key;
    }
    // Sorted by key, so keys[i] is the i-th area added. The rows are read from the database and
    // not from the window's table, whose current row stays put.
    QList<int> areaKeys(int room)
    {
        QList<int> keys;
        kit::db::Query q(dm().Database1, "SELECT NumerRec FROM OSWWYNIKI WHERE NrOswZlec = :r ORDER BY NumerRec");
        q.setParam("r", room);
        q.open();
        for (q.first(); !q.eof(); q.next())
            keys << q.fieldByName("NumerRec").asInteger();
        return keys;
    }
    QVariant stored(const char* field, int key) { return noisetest::stored(dm(), "OSWWYNIKI", field, key); }
    // Gives the text as the grid displays it, rounded and with a comma; stored gives the value
    // behind it.
    QString shown(LightingResultsWindow& r, int row, int column)
    {
        return r.DataGrid()->model()->index(row, column).data().toString();
    }
    // Opens the results window of `room` from its list and runs `act` on it.
    void onResults(int room, std::function<void(LightingResultsWindow&)> act)
    {
        // For tests that need no window besides the list and the results.
        noisetest::Windows windows;
        onResults(room, act, windows);
    }
    // Takes the caller's handlers, so a test can first register a window opened from the results,
    // such as the copy window. The two handlers added here complete the set before RunDomainWindow
    // starts.
    void onResults(int room, std::function<void(LightingResultsWindow&)> act, noisetest::Windows& windows)
    {
        windows.on<WorkplaceListWindow>("TForm44", [&](WorkplaceListWindow& list) {
            // The list enters the results of the current room, which is why the room is located
            // first.
            ASSERT_TRUE(rooms().locate(QStringLiteral("NumerRec"), room));
            list.EnterResults();
        });
        windows.on<LightingResultsWindow>("TForm48", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("OS")));
    }
    void fillRequirements()
    {
        auto& db = dm().Database1;
        db.execute("INSERT INTO O_OSWIETLENIE_TAB (Tabela) VALUES ('PN-EN 12464-1:2022 Tabela 5.26 Biura')");
        // The item is tied to its table through the highest key, so this insert has to follow the
        // insert of that table.
        db.execute("INSERT INTO O_OSWIETLENIE_POLE (NumerTAB, Okreslenie, Natezenie, Rownomiernosc) "
                   "VALUES ((SELECT MAX(NumerRec) FROM O_OSWIETLENIE_TAB), '5.26.2 Pisanie, czytanie', 500, 0.6)");
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
};

}  // namespace

// The full road through five windows: list, description, results, the requirements picker opened
// from a cell, and back. Displayed texts are checked while the windows are open, stored values
// after they have closed.
TEST_F(WorkplaceLighting, ARoomIsDescribedItsAreaPickedAndCalculatedFromTheList)
{
    // The picker needs a requirement to offer, so the tables are filled before the windows open.
    fillRequirements();
    int room = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm44", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Oświetlenie miejsc pracy - lista pomieszczeń");
        EXPECT_EQ(list.DataGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Badane pomieszczenie");
        EXPECT_EQ(list.PopupMenu1(), nullptr);  // the print button prints at once
        EXPECT_EQ(list.ButtonNamed("SpeedButton2")->toolTip(), "Drukuj protokół z pomiarów");
        // Answers the notice raised by the next click, which asks for results while the list is
        // still empty. Its text is checked at the end as the first one recorded.
        script.push(Answer::button(1));
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);  // no room yet
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        // Read after the click that creates the room, when the table stands on it.
        room = rooms().fieldByName(QStringLiteral("NumerRec")).asInteger();
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm45", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Oświetlenie miejsc pracy - opis pomieszczenia");
        // The headings are looked for among the texts of the labels, so their order and position
        // in the window are free.
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        for (const char* heading : {"Opis pomieszczenia, obszaru i sposobu użytkowania:", "Opis zainstalowanego oświetlenia:",
                                    "Badane pomieszczenie, obszar", "Oświetlenie ogólne", "Wskaźnik Ra"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(heading))) << heading;
        EXPECT_EQ(d.DateField("DataObliczen")->button()->toolTip(), "Wprowadź datę");
        typeInto(d.Pole("DataBadan"), QStringLiteral("02.09.2024"));
        typeInto(d.Pole("DataObliczen"), QStringLiteral("03.09.2024"));
        typeInto(d.Pole("MiejscePomiarow"), QStringLiteral("Biuro księgowości"));
        typeInto(d.Pole("WskaznikRa"), QStringLiteral("80"));
        script.push(Answer::button(1));  // "Tak": save and close
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    windows.on<LightingResultsWindow>("TForm48", [&](LightingResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Oświetlenie miejsc pracy - wyniki badań");
        EXPECT_EQ(r.findChild<kit::forms::DbLabel*>("MiejscePomiarow")->text(), "Biuro księgowości");
        EXPECT_EQ(r.DataGrid()->model()->headerData(8, Qt::Horizontal).toString(), "Niep. Eśr (±)[lx]");
        EXPECT_EQ(r.DataGrid()->model()->headerData(10, Qt::Horizontal).toString(), "Niep. Uo (±)");
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        typeCell(r.DataGrid(), 0, 0, QStringLiteral("Biurko przy oknie"));
        // Three readings with both separators. Their mean is 500 and the smallest is 480, which
        // gives the uniformity 480 / 500 = 0.96.
        typeCell(r.DataGrid(), 0, 2, QStringLiteral("500 520;480"));
        // The ellipsis of "Punkt normy" picks the requirement; the row stays in editing.
        r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 4));
        ASSERT_TRUE(r.DataGrid()->ellipsisButton()->isVisible());
        // Registered while the results window is already running, but before the click that opens
        // the picker.
        windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
            QTest::mouseClick(w.PickButton(), Qt::LeftButton);
        });
        QTest::mouseClick(r.DataGrid()->ellipsisButton(), Qt::LeftButton);
        // Picking fills the fields without posting them, so the choice can still be cancelled.
        EXPECT_TRUE(domains::editing(areas()));
        EXPECT_EQ(shown(r, 0, 3), "PN-EN 12464-1:2022 Tabela 5.26 Biura");
        EXPECT_EQ(shown(r, 0, 6), "0,60");
        // The uncertainty of the mean joins 2 % of 500, 3 % of 500 and the fixed 1 as squares: 100
        // + 225 + 1 = 326, and 2 * sqrt(326) is 36.11. The spread of the three readings does not
        // enter.
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        EXPECT_EQ(shown(r, 0, 7), "500,00");
        EXPECT_EQ(shown(r, 0, 8), "36,11");
        EXPECT_EQ(shown(r, 0, 9), "0,96");
        EXPECT_EQ(shown(r, 0, 10), "0,10");
        // A click on the readings shows them one per line.
        r.ShowCell(2);
        EXPECT_EQ(r.Panel()->toPlainText(), "500\n520\n480");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("OS")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
    EXPECT_EQ(script.texts().value(0), "Wprowadź opis pomieszczenie, a następnie dodaj wyniki.");

    EXPECT_EQ(noisetest::stored(dm(), "OSWZLEC", "WskaznikRa", room).toString(), "80");
    const QList<int> keys = areaKeys(room);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_DOUBLE_EQ(stored("SrednieE", keys[0]).toDouble(), 500);
    EXPECT_DOUBLE_EQ(stored("Rownomiernosc", keys[0]).toDouble(), 0.96);
    // The database keeps the unrounded value; the two decimals belong to the display.
    EXPECT_NEAR(stored("USrednie", keys[0]).toDouble(), 2 * std::sqrt(326.0), 1e-9);
    // The relative uncertainties of the smallest reading and of the mean are joined as squares:
    // sqrt(300.52) / 480 and sqrt(326) / 500 are about 0.036 each, together 0.051, and 2 * 0.96 *
    // 0.051 is about 0.098.
    EXPECT_NEAR(stored("URownomiernosc", keys[0]).toDouble(), 0.098, 5e-4);
    EXPECT_DOUBLE_EQ(stored("NormaE", keys[0]).toDouble(), 500);
    EXPECT_EQ(stored("Okreslenie", keys[0]).toString(), "5.26.2 Pisanie, czytanie");
}

// The first area is good in both cases and the fault is in the second, so the test also shows that
// no area is written before all of them have been read.
TEST_F(WorkplaceLighting, AZeroOrABadNumberStopsTheCalculationAndNothingIsWritten)
{
    // Columns and rows are counted from 1, so grid column 2 is named as "kolumna 3". A zero is
    // recognised by its value, even written as "0,0" among good readings, and adds a sentence to
    // the message.
    const struct {
        const char* second;
        const char* message;
    } cases[] = {
        {"300 0,0 200", "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane. Niedopuszczalna wartość 0"},
        {"48,0,5", "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane."},
    };
    for (const auto& c : cases) {
        const int room = addRoom("Hala", {{"Stół", "500", "N", "300"}, {"Regał", QString::fromUtf8(c.second), "N", "300"}});
        script.clear();
        onResults(room, [&](LightingResultsWindow& r) {
            EXPECT_FALSE(r.Oblicz());
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        });
        // Compares the whole list, so a second dialog would fail the test as well.
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        // Checks both areas, the good one included.
        for (int key : areaKeys(room))
            EXPECT_TRUE(stored("SrednieE", key).isNull()) << c.second;
    }
}

TEST_F(WorkplaceLighting, ARepeatedCalculationAsksFirstAndTheOwnModelGivesItsUncertainties)
{
    method(2, true);  // P 5, J 2, k 2
    // The same readings as in the test of the full road, so the two models can be compared on a
    // mean of 500 and a smallest reading of 480.
    const int room = addRoom("Biuro", {{"Biurko", "500 520 480", "N", "500", "0,6"}});
    onResults(room, [&](LightingResultsWindow& r) {
        // The first calculation asks nothing, because the room has no results yet; the single text
        // expected below comes from the second.
        EXPECT_TRUE(r.Oblicz());
        script.push(Answer::button(2));  // "Nie": nothing changes
        EXPECT_FALSE(r.Oblicz());
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    const int key = areaKeys(room).value(0);
    // The own model adds its parts before the factor instead of joining squares: 5 % of 500 is 25,
    // plus 2 is 27, times 2 is 54.
    EXPECT_NEAR(stored("USrednie", key).toDouble(), 54, 1e-9);
    // The smallest reading gives 5 % of 480 plus 2 = 26. Then 26 / 480 and 27 / 500 joined as
    // squares make about 0.0765, and 2 * 0.96 * 0.0765 is about 0.147.
    EXPECT_NEAR(stored("URownomiernosc", key).toDouble(), 0.147, 5e-4);
}

// Three menu items copy a requirement from above, from below, and from the current row into the
// last. Each leaves the changed row in editing, so the test cancels or posts between the steps.
TEST_F(WorkplaceLighting, TheRequirementIsCopiedBetweenRowsAndLeftInEditing)
{
    const int room = addRoom("Biuro", {{"Pierwszy", "500", "Norma A", "500", "0,6"},
                                       {"Drugi", "500", "Norma B", "300", ""},
                                       {"Trzeci", "500", "Norma C", "200", "0,4"}});
    const QList<int> keys = areaKeys(room);
    onResults(room, [&](LightingResultsWindow& r) {
        kit::db::Table& rows = areas();
        QList<QAction*> items = r.CopyRequirementMenu()->actions();
        // Fatal, as the items are used by index from here on.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), "Kopiuj normę i punkt z poprzedniego wiersza (z wiersza powyżej)");
        // On the first row the copy from above does nothing.
        rows.first();
        items[0]->trigger();
        EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
        // The second row takes the first's requirement; its empty Uo of the source arrives as 0.
        rows.setRecNo(2);
        items[0]->trigger();
        EXPECT_EQ(rows.state(), kit::db::DatasetState::Edit);
        EXPECT_EQ(rows.fieldByName("NormaTyt").asString(), "Norma A");
        // Takes the second row back to its stored "Norma B", from which the next copies start.
        rows.cancel();
        items[1]->trigger();  // from below
        EXPECT_EQ(rows.fieldByName("NormaTyt").asString(), "Norma C");
        EXPECT_DOUBLE_EQ(rows.fieldByName("NormaU").asFloat(), 0.4);
        rows.cancel();
        items[2]->trigger();  // the current row into the last
        // The cursor has moved to the row that received the copy, and that row is the one now in
        // editing.
        EXPECT_EQ(rows.recNo(), 3);
        EXPECT_EQ(rows.fieldByName("NormaTyt").asString(), "Norma B");
        // Comparing with QVariant(0.0) tells a zero from a missing value; asFloat alone would not
        // show the difference.
        EXPECT_EQ(rows.fieldByName("NormaU").value(), QVariant(0.0));
        // Posted, because the next step expects the last stored row to carry "Norma B".
        rows.post();
        // A row being appended takes the last stored row's requirement from above, nothing from below.
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        // There is no row below the one being appended, so the copy must leave its norm empty.
        items[1]->trigger();
        EXPECT_TRUE(rows.fieldByName("NormaTyt").isNull());
        items[0]->trigger();
        EXPECT_EQ(rows.fieldByName("NormaTyt").asString(), "Norma B");
        // Drops the appended row; the count of three after the windows close depends on it.
        rows.cancel();
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(stored("NormaTyt", keys[2]).toString(), "Norma B");
    // The second row was changed twice and cancelled twice, so it still has its own norm.
    EXPECT_EQ(stored("NormaTyt", keys[1]).toString(), "Norma B");
    EXPECT_EQ(areaKeys(room).size(), 3);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
}

TEST_F(WorkplaceLighting, TheCopyOfResultsListsEveryClientsRoomsAndAppendsTheRowsWithoutResults)
{
    // A room of another client's order, calculated.
    dm().TKlient.locate("NumerRec", f.secondClientNo);
    // Client, order and scope line are set from the top down, so that the room added next belongs
    // to the other client.
    dm().TZlecenie.locate("NumerRec", f.otherOrderNo);
    testsupport::addRecord(dm().TZakresZlecenia, {{"NrMetody", f.methodByDomain.value("OS")}});
    const int source = addRoom("Hala Łabędy", {{"Suwnica", "200 210", "Norma A", "200", "0,4"},
                                               {"Przejście", "100", "Norma B", "100", ""},
                                               {"Magazyn", "150", "Norma C", "150", "0,4"}});
    // Marks the source areas as calculated. The nulls expected in the target therefore show that
    // the paste leaves results behind, not that there were none to copy.
    for (int key : areaKeys(source))
        dm().Database1.execute("UPDATE OSWWYNIKI SET SrednieE = 1 WHERE NumerRec = :k", {{"k", key}});
    // The way back takes the same order of steps, and the target room then lands on the first
    // client's scope line.
    dm().TKlient.locate("NumerRec", f.clientNo);
    dm().TZlecenie.locate("NumerRec", f.orderNo);
    dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("OS"));
    // Left without areas, so whatever the target holds afterwards came from the paste.
    const int target = addRoom("Biuro", {});

    noisetest::Windows windows;
    // Registered here and handed to onResults, which adds the list and the results window to the
    // same set.
    windows.on<ResultsCopyWindow>("TForm50", [&](ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla oświetlenia miejsc pracy.");
        ASSERT_TRUE(c.Sources().locate("NrStanowiska", source));
        // The source is found although another client's order is current, and it is listed under
        // that client's name.
        EXPECT_EQ(c.Sources().fieldByName("NazwaSkrocona").asString(), "Huta Łabędy");
        EXPECT_EQ(c.Tasks().recordCount(), 3);
        EXPECT_TRUE(c.Wklej());
    });
    // Shows that the results handler really ran. Without it, a window that never opened would skip
    // the expectations inside unnoticed.
    bool shown = false;
    onResults(target, [&](LightingResultsWindow& r) {
        shown = true;
        EXPECT_TRUE(r.CopyResultsButton()->isVisible());
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    }, windows);
    EXPECT_TRUE(shown);
    const QList<int> keys = areaKeys(target);
    ASSERT_EQ(keys.size(), 3) << script.texts().join('|').toStdString();
    EXPECT_EQ(stored("Strefa", keys[0]).toString(), "Suwnica");
    EXPECT_EQ(stored("Natezenie", keys[0]).toString(), "200 210");
    // The source area had no uniformity norm; in the copy it arrives as 0, as it does when a
    // requirement is copied between rows.
    EXPECT_EQ(stored("NormaU", keys[1]), QVariant(0.0));
    for (int key : keys)
        EXPECT_TRUE(stored("SrednieE", key).isNull());
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
}

// Readings and norms typed as a technician types them: the decimal point, from the main keys or
// the keypad, is the comma; a letter in a list is dropped as the filter drops it; a norm that is
// still no number is refused naming its column and stays in its cell to be put right.
TEST_F(WorkplaceLighting, NumbersTypedWithADecimalPointAreTheNumbersTyped)
{
    // One typing attempt: the grid column, the field behind it, the keys pressed, whether the
    // keypad is used, and the value expected in the field.
    struct Slip {
        int column;
        const char* field;
        const char* keys;
        bool keypad;
        QVariant stored;  // invalid: refused
    };
    // The attempts share one row, so a later one replaces the value of an earlier one in the same
    // column. Readings are kept as text with a comma, norms as numbers, which is why the expected
    // values differ in type.
    const Slip slips[] = {
        {2, "Natezenie", "198.5 201.5", false, QStringLiteral("198,5 201,5")},
        {2, "Natezenie", "198.5", true, QStringLiteral("198,5")},
        {2, "Natezenie", "19a8.5", false, QStringLiteral("198,5")},
        {5, "NormaE", "500.5", true, 500.5},
        {6, "NormaU", "0.4", false, 0.4},
        {6, "NormaU", "0.4.1", false, QVariant()},
    };
    const int room = addRoom("Biuro", {{"Biurko", "500", "N", "300", "0,6"}});
    onResults(room, [&](LightingResultsWindow& r) {
        kit::forms::DbGrid* g = r.DataGrid();
        for (const Slip& s : slips) {
            SCOPED_TRACE(s.keys);
            // Each attempt starts with no recorded dialogs, so a message found below was caused by
            // its own typing.
            script.clear();
            // Tab leaves the cell, and leaving it is what hands the typed text over to the field.
            noisetest::typeNumberCell(g, 0, s.column, QString::fromLatin1(s.keys), s.keypad, Qt::Key_Tab);
            if (s.stored.isValid()) {
                EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'|').toStdString();
                EXPECT_EQ(areas().fieldByName(QString::fromLatin1(s.field)).value(), s.stored);
                continue;
            }
            // The message quotes the text after the points have become commas: "0.4.1" is reported
            // as "0,4,1".
            EXPECT_EQ(script.texts(),
                      QStringList{"\"0,4,1\" nie jest poprawną liczbą. Popraw wartość w polu \"Norma Uo\"."});
            // The refused cell keeps the focus and its open editor, so the text can be corrected
            // without typing it again.
            EXPECT_EQ(g->currentIndex().column(), s.column);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), "0,4,1");
            // Two deletions shorten "0,4,1" to "0,4", which Return then hands over as 0.4.
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClick(editor, Qt::Key_Return);
            // Lets queued events run before the field is read.
            QCoreApplication::processEvents();
            EXPECT_DOUBLE_EQ(areas().fieldByName(QStringLiteral("NormaU")).asFloat(), 0.4);
        }
        // Closing raises a question at this point, and the first button is queued as its answer.
        // The values read below show that the edits were saved.
        script.push(Answer::button(1));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    const int key = areaKeys(room).value(0);
    // The last accepted attempt in this column remains, "198,5" from the keys "19a8.5".
    EXPECT_EQ(stored("Natezenie", key).toString(), "198,5");
    EXPECT_DOUBLE_EQ(stored("NormaE", key).toDouble(), 500.5);
    EXPECT_DOUBLE_EQ(stored("NormaU", key).toDouble(), 0.4);
}

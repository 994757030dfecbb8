// Emergency lighting through its windows: a room with its luminaires described from the list, a
// zone preset by its PN-EN 1838 point, its points entered and "Oblicz"; what stops the
// calculation; the presets attached only while the results window is open; the copies of zones
// and of a room with its luminaires.
#include "noise_fixture.h"

#include "domains/physical/lighting/emergency_results_window.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/room_copy_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "shell/program_modules.h"
#include "shell/schema.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

using domains::ResultsCopyWindow;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using kit::forms::NavigatorButton;
using lighting::EmergencyPointsWindow;
using lighting::EmergencyResultsWindow;
using lighting::RoomCopyWindow;
using noisetest::typeCell;
using noisetest::typeInto;

namespace {

// Choosing this norm fills NormaEmin with 0,5 and NormaEmaxDoEmin with 40 and leaves NormaEsr
// empty.
const QString kOpen = QStringLiteral("PN-EN 1838:2005 pkt.4.2 - strefa otwarta");
// This norm fills NormaEsr with 15 and leaves the other two limits empty, so switching between the
// two texts shows both the filling and the clearing of limits.
const QString kHighRisk = QStringLiteral("PN-EN 1838:2005 pkt.4.3 - strefa wysokiego ryzyka");

// Types into whichever record is current, so the caller first inserts or selects the row it means.
void typeHere(kit::forms::DbGrid* grid, int column, const QString& text)
{
    typeCell(grid, grid->currentRecord(), column, text);
}

// A text chosen from a cell's pick list, written as the cell's list writes it.
void choose(kit::forms::DbGrid* grid, int column, const QString& text)
{
    const QModelIndex cell = grid->model()->index(grid->currentRecord(), column);
    // The cell is made current before the write, as it would be for a person opening its list. The
    // ASSERT below ends just this helper on failure; the test itself runs on.
    grid->setCurrentIndex(cell);
    ASSERT_TRUE(grid->model()->setData(cell, text, Qt::EditRole));
}

// Drives the "OE" domain from the list of rooms (TForm85) to the description (TForm86), the
// results (TForm87) and the points of a zone (TForm89). Data nests in the same way: an order's
// scope line holds rooms, a room holds luminaires and zones, and a zone holds points. Tests
// prepare rows with addRoom, act inside window handlers and then read the tables by key, so what
// they check is what was saved and not what a window shows.
class EmergencyLighting : public ::testing::Test {
protected:
    EmergencyLighting()
    {
        // The domains have to be registered before a test runs "OE", since RunDomainWindow opens
        // registered domains.
        InstallDomains();
        lighting::installRequirementsEditor();
        onOrder(f.clientNo, f.orderNo);
        // AwP 2, AwJ 0, BwP 3, BwJ 0,1, k = 2, three decimals.
        dm().Database1.execute(
            "UPDATE METODYBADLAB SET OblNiepRozsz = 2, NiepewnoscAwProc = 2, NiepewnoscAwJedn = 0, NiepewnoscBwProc = 3, "
            "NiepewnoscBwJedn = 0.1, NiepWlasnaLab = :o, GranicaOznaczalnosci = 0.1, WynikMiejsc = 3 WHERE NumerRec = :k",
            {{"o", false}, {"k", f.methodByDomain.value("OE")}});
    }
    // The order's emergency-lighting scope line made current, added when the order has none.
    void onOrder(int client, int order)
    {
        // The client and the order are located first, so that a scope line added below goes to the
        // order just chosen. Tests that copy between orders call this again to switch back.
        dm().TKlient.locate("NumerRec", client);
        dm().TZlecenie.locate("NumerRec", order);
        if (!dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("OE")))
            testsupport::addRecord(dm().TZakresZlecenia, {{"NrMetody", f.methodByDomain.value("OE")}});
    }
    DataModule& dm() { return f.dm(); }
    kit::db::Table& rooms() { return dm().DatasetNamed(QStringLiteral("TOswEwZlecenie")); }
    kit::db::Table& zones() { return dm().DatasetNamed(QStringLiteral("TOswEwWyniki")); }
    QVariant stored(const char* table, const char* field, int key) { return noisetest::stored(dm(), table, field, key); }
    // The tests index the result by the order in which the rows were added: entry 0 is the first
    // luminaire, zone or point of the master.
    QList<int> keys(const char* table, const char* link, int master)
    {
        return noisetest::keys(dm(), table, link, master);
    }
    // A posted room with its luminaires (TypRodzaj each) and zones (RodzajStrefy, Norma, points).
    int addRoom(const QString& name, const QStringList& luminaires, const QList<QStringList>& zoneRows)
    {
        // Masters are posted before their details, because the luminaires, zones and points go to
        // the room or zone that is current when they are added.
        const int room = testsupport::addRecord(rooms(), {{"DataBadan", QDate(2024, 9, 2)},
                                                          {"DataObliczen", QDate(2024, 9, 3)},
                                                          {"MiejscePomiarow", name},
                                                          {"CzasDzialania", QStringLiteral("1 h")}});
        for (const QString& l : luminaires)
            testsupport::addRecord(dm().DatasetNamed("TOswEwOprawy"), {{"TypRodzaj", l}, {"IloscOpraw", 4}});
        for (const QStringList& z : zoneRows) {
            testsupport::addRecord(zones(), {{"RodzajStrefy", z.value(0)}, {"Norma", z.value(1)}});
            for (const QString& p : z.mid(2))
                testsupport::addRecord(dm().DatasetNamed("TOswEwPunkty"), {{"PunktPomiarowy", QStringLiteral("P")},
                                                                    {"WynikE", p.toDouble()}});
        }
        // Details are closed before their masters, and the windows then start from closed tables
        // instead of the rows and positions left by the adding.
        for (const char* set : {"TOswEwPunkty", "TOswEwWyniki", "TOswEwOprawy", "TOswEwZlecenie"})
            dm().DatasetNamed(set).close();
        return room;
    }
    // The caller owns `windows`, so that it can add handlers for windows opened from the results,
    // such as the points or the copy of zones, and they stay in force for the whole run.
    void onResults(int room, std::function<void(EmergencyResultsWindow&)> act, noisetest::Windows& windows)
    {
        windows.on<WorkplaceListWindow>("TForm85", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(rooms().locate(QStringLiteral("NumerRec"), room));
            list.EnterResults();
        });
        windows.on<EmergencyResultsWindow>("TForm87", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("OE")));
    }
    // Gives the text as the grid displays it, with the decimal comma and the rounding, where
    // stored() gives the saved value.
    QString shown(EmergencyResultsWindow& r, int column)
    {
        return r.DataGrid()->model()->index(r.DataGrid()->currentRecord(), column).data().toString();
    }

    // Declared before `script`, so the data module is built first and outlives the scripted
    // answers.
    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
};

}  // namespace

// Goes the whole way of a technician in one run of the domain. The list handler adds the room,
// which opens the description, and then opens the results. The stored rows are checked after the
// list has closed.
TEST_F(EmergencyLighting, ARoomWithItsLuminairesAndAPresetZoneOfThreePointsIsCalculated)
{
    int room = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm85", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Oświetlenie ewakuacyjne - lista pomieszczeń");
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        // The click above returns after the description window has closed, so the room is saved by
        // now and its key can be kept for the checks at the end.
        room = rooms().fieldByName(QStringLiteral("NumerRec")).asInteger();
        QTest::mouseClick(list.ButtonNamed("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm86", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Oświetlenie ewakuacyjne - opis pomieszczenia");
        kit::forms::DbGrid* luminaires = d.RowsGrid("TOswEwOprawy");
        ASSERT_NE(luminaires, nullptr);
        // The room is still being added: the luminaires wait for its description.
        script.push(Answer::button(1));
        luminaires->setFocus();
        // Moving the focus to the luminaires tries to save the room. With its required fields
        // still empty this is refused, and the message sends the user back to the description; the
        // same move succeeds further down once the fields are filled.
        EXPECT_EQ(script.texts().value(0), "Błąd zapisu opisu pomieszczenia. Zakończ opis pomieszczenia, wypełnij pola "
                                           "wymagane i zatwierdź wprowadzone dane, a następnie wprowadź oprawy.");
        typeInto(d.Pole("DataBadan"), QStringLiteral("02.09.2024"));
        typeInto(d.Pole("DataObliczen"), QStringLiteral("03.09.2024"));
        typeInto(d.Pole("MiejscePomiarow"), QStringLiteral("Korytarz główny"));
        typeInto(d.Pole("CzasDzialania"), QStringLiteral("1 h"));
        luminaires->setFocus();  // saves the room
        EXPECT_FALSE(domains::editing(rooms()));
        d.RowsNavigator("TOswEwOprawy")->perform(NavigatorButton::Insert);
        typeHere(luminaires, 0, QStringLiteral("Oprawa LED 3 W"));
        typeHere(luminaires, 3, QStringLiteral("4"));
        // A luminaire still being typed is saved by the close guard's "Tak".
        script.push(Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    windows.on<EmergencyResultsWindow>("TForm87", [&](EmergencyResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Oświetlenie ewakuacyjne - wyniki badań");
        EXPECT_EQ(r.DataGrid()->model()->headerData(6, Qt::Horizontal).toString(), "U (Eśr) (±)[lx]");
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        typeHere(r.DataGrid(), 0, QStringLiteral("Droga ewakuacyjna"));
        // The first choice sets a limit that the second has to take away: 15 must disappear when
        // the open-area norm brings 0,5 and 40. Choosing one norm alone would not show whether old
        // limits are cleared.
        choose(r.DataGrid(), 1, kHighRisk);
        EXPECT_EQ(shown(r, 2), "15");
        EXPECT_EQ(shown(r, 3), "");
        EXPECT_EQ(shown(r, 4), "");
        choose(r.DataGrid(), 1, kOpen);
        EXPECT_EQ(shown(r, 2), "");
        EXPECT_EQ(shown(r, 3), "0,5");
        EXPECT_EQ(shown(r, 4), "40");
        // The points of the zone: the zone is saved first.
        windows.on<EmergencyPointsWindow>("TForm89", [&](EmergencyPointsWindow& p) {
            EXPECT_EQ(p.windowTitle(), "Wyniki pomiarów oświetlenia ewakuacyjnego w punktach pomiarowych.");
            // Both columns in sight: a point's right-aligned value is not beyond the window's edge.
            EXPECT_GE(p.DataGrid()->width(), p.DataGrid()->widthForColumns());
            // Numbers the points P1 to P3. Their values 2, 1 and 4 are out of order, so the
            // minimum and the maximum cannot be mistaken for the first and the last point.
            int n = 0;
            for (const char* e : {"2", "1", "4"}) {
                p.Navigator()->perform(NavigatorButton::Insert);
                typeHere(p.DataGrid(), 0, QStringLiteral("P%1").arg(++n));
                typeHere(p.DataGrid(), 1, QString::fromLatin1(e));
            }
            QTest::mouseClick(p.CloseButton(), Qt::LeftButton);
            // Wybrano is how the points window reports its outcome: 1 after a close that took the
            // points, another value when the close was refused.
            EXPECT_EQ(Wybrano, 1);
        });
        // The ellipsis button works for the current cell, so the mean's column is made current
        // before the click that opens the points.
        r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 5));
        QTest::mouseClick(r.DataGrid()->ellipsisButton(), Qt::LeftButton);
        // (2 + 1 + 4) / 3 = 2,333 with the three decimals of the method settings.
        EXPECT_EQ(shown(r, 5), "2,333");
        EXPECT_TRUE(domains::editing(zones())) << "the mean waits for the zone's save";
        script.push(Answer::button(1));  // "Wykonać ponownie obliczenia ?" "Tak"
        EXPECT_TRUE(r.Oblicz());
        // The parts for the mean are 3 % of 2,333 = 0,07, the fixed 0,1, and 2 % of 2,333 = 0,047.
        // Their root sum of squares is 0,1307, and doubled by k = 2 it is 0,261.
        EXPECT_EQ(shown(r, 6), "0,261");
        EXPECT_EQ(shown(r, 9), "4,0");
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("OE")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
    EXPECT_TRUE(script.texts().contains("Wykonać ponownie obliczenia ?"));

    const QList<int> lum = keys("OPREWAK", "NrOswZlec", room);
    ASSERT_EQ(lum.size(), 1);
    EXPECT_EQ(stored("OPREWAK", "IloscOpraw", lum[0]).toInt(), 4);
    const QList<int> zone = keys("OSWEWWYNIKI", "NrOswZlec", room);
    ASSERT_EQ(zone.size(), 1);
    EXPECT_EQ(keys("OSWEWPUNKT", "NrOswStrefa", zone[0]).size(), 3);
    // The mean is stored unrounded, hence the narrow tolerance around 7/3 although the grid shows
    // 2,333.
    EXPECT_NEAR(stored("OSWEWWYNIKI", "SrednieE", zone[0]).toDouble(), 7.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "MinE", zone[0]).toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "MaxE", zone[0]).toDouble(), 4);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "StosunekE", zone[0]).toDouble(), 4);
    EXPECT_NEAR(stored("OSWEWWYNIKI", "UEsr", zone[0]).toDouble(), 0.261, 5e-4);
    // For the minimum of 1 the parts are 0,03, 0,1 and 0,02, which gives 2 * 0,1063 = 0,213.
    EXPECT_NEAR(stored("OSWEWWYNIKI", "UEmin", zone[0]).toDouble(), 0.213, 5e-4);
    // The ratio 4 / 1 combines the relative uncertainties of its two ends: 0,0439 for the maximum
    // and 0,1063 for the minimum give 0,115, and 2 * 4 * 0,115 = 0,92.
    EXPECT_NEAR(stored("OSWEWWYNIKI", "URown", zone[0]).toDouble(), 0.92, 5e-3);
    // The limit of the norm chosen first was cleared to null, not to zero, which would read as a
    // limit of 0 lx.
    EXPECT_TRUE(stored("OSWEWWYNIKI", "NormaEsr", zone[0]).isNull());
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEmin", zone[0]).toDouble(), 0.5);
}

// The first zone is complete and the second has no points. The message has to name row 2, and the
// first zone must stay without a mean as well, so the refusal leaves no room half calculated.
TEST_F(EmergencyLighting, AZoneWithoutPointsStopsTheCalculationAndNothingIsWritten)
{
    const int room = addRoom("Hala", {}, {{"Droga", kOpen, "2", "1", "4"}, {"Strefa bez punktów", kOpen}});
    noisetest::Windows windows;
    onResults(room, [&](EmergencyResultsWindow& r) {
        EXPECT_FALSE(r.Oblicz());
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    }, windows);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains("wierszu 2")) << script.texts()[0].toStdString();
    for (int key : keys("OSWEWWYNIKI", "NrOswZlec", room))
        EXPECT_TRUE(stored("OSWEWWYNIKI", "SrednieE", key).isNull());
}

// Guards against the new row being placed at the current record. The first point is current when
// Insert is pressed, yet the row must come fourth, and saving must neither move the current record
// nor scroll it out of sight.
TEST_F(EmergencyLighting, ANewPointIsAddedAfterTheLastAndStaysCurrentInSightOnceSaved)
{
    const int room = addRoom("Hala", {}, {{"Droga", kOpen, "2", "1", "4"}});
    noisetest::Windows windows;
    QStringList points;
    onResults(room, [&](EmergencyResultsWindow& r) {
        windows.on<EmergencyPointsWindow>("TForm89", [&](EmergencyPointsWindow& p) {
            kit::forms::DbGrid* grid = p.DataGrid();
            kit::db::Table& set = dm().DatasetNamed(QStringLiteral("TOswEwPunkty"));
            set.first();  // the first point current, as a person reading the list leaves it
            p.Navigator()->perform(NavigatorButton::Insert);
            // Records count from 0, so 3 is the row after the three existing points.
            EXPECT_EQ(grid->currentRecord(), 3);
            EXPECT_EQ(QApplication::focusWidget(), grid) << "typing goes to the new row";
            EXPECT_EQ(grid->currentIndex().column(), 0);
            typeHere(grid, 0, QStringLiteral("P4"));
            typeHere(grid, 1, QStringLiteral("3"));
            set.post();
            EXPECT_EQ(grid->currentRecord(), 3) << "the saved point stays current";
            const QRect cell = grid->visualRect(grid->model()->index(3, 0));
            EXPECT_TRUE(grid->viewport()->rect().contains(cell));
            for (int row = 0; row < set.rowCount(); ++row)
                points << set.valueAt(row, set.fieldByName(QStringLiteral("WynikE"))).toString();
            QTest::mouseClick(p.CloseButton(), Qt::LeftButton);
        });
        r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 5));
        QTest::mouseClick(r.DataGrid()->ellipsisButton(), Qt::LeftButton);
        // Closing the points window has put a new mean into the zone, which is still unsaved, so
        // closing the results asks about it. The points were posted on their own and are there
        // whatever the answer.
        script.push(Answer::button(2));
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    }, windows);
    EXPECT_EQ(points, (QStringList{"2", "1", "4", "3"}));
    const QList<int> zone = keys("OSWEWWYNIKI", "NrOswZlec", room);
    ASSERT_EQ(zone.size(), 1);
    const QList<int> saved = keys("OSWEWPUNKT", "NrOswStrefa", zone[0]);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(stored("OSWEWPUNKT", "PunktPomiarowy", saved[0]).toString(), "P") << "the first point untouched";
    EXPECT_EQ(stored("OSWEWPUNKT", "PunktPomiarowy", saved[3]).toString(), "P4");
}

// Presets hang on a change of the Norma field in the shared table, not on the grid. They must
// therefore be detached with the window, or other code that edits the same table would have its
// limits overwritten.
TEST_F(EmergencyLighting, PresetsHoldOnlyWhileTheResultsWindowIsOpen)
{
    const int room = addRoom("Hala", {}, {{"Droga", "inna"}});
    noisetest::Windows windows;
    onResults(room, [&](EmergencyResultsWindow& r) {
        zones().first();
        zones().edit();
        zones().fieldByName("Norma").setText(kHighRisk);
        EXPECT_DOUBLE_EQ(zones().fieldByName("NormaEsr").asFloat(), 15);
        zones().post();
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    }, windows);
    kit::db::Table& z = zones();
    z.open();
    z.first();
    z.edit();
    // A value of 3 is put in by hand before the norm changes. An attached preset for this norm
    // would clear it, so its survival shows that nothing is listening. The edit is then cancelled
    // and leaves no trace in the table.
    z.fieldByName("NormaEsr").setValue(3.0);
    z.fieldByName("Norma").setText(kOpen);
    EXPECT_DOUBLE_EQ(z.fieldByName("NormaEsr").asFloat(), 3.0) << "no window, no preset";
    z.cancel();
    z.close();
}

// The source room belongs to another client's order, so the copy window has to offer rooms from
// beyond the current one. The target has no saved row when the paste begins; it has to be saved
// first, because the luminaires need its key.
TEST_F(EmergencyLighting, PastingARoomWithThreeLuminairesIntoANewRoomSavesItFirst)
{
    onOrder(f.secondClientNo, f.otherOrderNo);
    const int source = addRoom("Klatka schodowa", {"Oprawa A", "Oprawa B", "Oprawa C"}, {});
    onOrder(f.clientNo, f.orderNo);
    int target = 0;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm85", [&](WorkplaceListWindow& list) {
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm86", [&](WorkplaceDescriptionWindow& d) {
        // Registered from inside the description's handler, since the copy window is opened by a
        // button of that description.
        windows.on<RoomCopyWindow>("TForm46", [&](RoomCopyWindow& c) {
            EXPECT_EQ(c.windowTitle(), "Kopiuj opis pomieszczenia.");
            ASSERT_TRUE(c.Query1.locate("NrStanowiska", source));
            EXPECT_EQ(c.Query1.fieldByName("Dziedzina").displayText(), "Oświetlenie ewakuacyjne");
            EXPECT_TRUE(c.Wklej());
        });
        QTest::mouseClick(d.CopyDescription(), Qt::LeftButton);
        // Read after the paste, when the room has its key. The initial 0 would mean that this
        // handler was never reached.
        target = rooms().fieldByName("NumerRec").asInteger();
        EXPECT_EQ(d.RowsGrid("TOswEwOprawy")->model()->rowCount(), 3);
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("OE")));
    ASSERT_NE(target, 0);
    EXPECT_EQ(stored("OSWEWZLEC", "MiejscePomiarow", target).toString(), "Klatka schodowa");
    EXPECT_EQ(stored("OSWEWZLEC", "CzasDzialania", target).toString(), "1 h");
    const QList<int> lum = keys("OPREWAK", "NrOswZlec", target);
    ASSERT_EQ(lum.size(), 3);
    EXPECT_EQ(stored("OPREWAK", "TypRodzaj", lum[2]).toString(), "Oprawa C");
    // The source keeps its three luminaires, so they were copied and not moved.
    EXPECT_EQ(keys("OPREWAK", "NrOswZlec", source).size(), 3);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
}

// The copy takes the zones' descriptions and limits but not their measurements. For a known norm
// the preset fills the limits, and a limit the source holds itself takes precedence over it.
TEST_F(EmergencyLighting, TheCopyOfZonesPresetsByTheNormAndKeepsTheSourcesOwnValues)
{
    onOrder(f.secondClientNo, f.otherOrderNo);
    const int source = addRoom("Hala", {}, {{"Droga", kHighRisk, "2"}, {"Strefa", "własna"}});
    // Written by SQL, past the presets: 7 is a limit this norm's preset leaves empty, and the mean
    // of 2 stands for a result that must not be copied. NormaEsr stays null in the source, so the
    // 15 found in the target can come only from the preset.
    dm().Database1.execute("UPDATE OSWEWWYNIKI SET NormaEmin = 7, SrednieE = 2 WHERE NrOswZlec = :r", {{"r", source}});
    onOrder(f.clientNo, f.orderNo);
    const int target = addRoom("Biuro", {}, {});
    noisetest::Windows windows;
    windows.on<ResultsCopyWindow>("TForm88", [&](ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla oświetlenia ewakuacyjnego.");
        ASSERT_TRUE(c.Sources().locate("NrStanowiska", source));
        EXPECT_TRUE(c.Wklej());
    });
    onResults(target, [&](EmergencyResultsWindow& r) {
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    }, windows);
    const QList<int> z = keys("OSWEWWYNIKI", "NrOswZlec", target);
    ASSERT_EQ(z.size(), 2);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEsr", z[0]).toDouble(), 15);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEmin", z[0]).toDouble(), 7) << "the source's own value";
    EXPECT_TRUE(stored("OSWEWWYNIKI", "SrednieE", z[0]).isNull());
    EXPECT_TRUE(keys("OSWEWPUNKT", "NrOswStrefa", z[0]).isEmpty());
    EXPECT_EQ(stored("OSWEWWYNIKI", "Norma", z[1]).toString(), "własna");
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
}

// The room is saved before its luminaires, and they are saved one by one. A refusal at the second
// therefore leaves the room and "Oprawa A" in place, and "Oprawa C" is not reached.
TEST_F(EmergencyLighting, ALuminaireThatCannotBeSavedStopsThePasteAndTheSavedRoomStays)
{
    const int source = addRoom("Klatka schodowa", {"Oprawa A", "Oprawa B", "Oprawa C"}, {});
    kit::db::Table& luminaires = dm().DatasetNamed(QStringLiteral("TOswEwOprawy"));
    // Set after addRoom, otherwise the source's own "Oprawa B" would be refused while the data is
    // being prepared.
    luminaires.beforePost = [](kit::db::Dataset& d) {
        if (d.value(QStringLiteral("TypRodzaj")).toString() == QLatin1String("Oprawa B"))
            throw kit::Error(QStringLiteral("Zapis odrzucony."));
    };
    int target = 0;
    // Starts as true, so the later check for false also proves that the paste was tried.
    bool pasted = true;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm85", [&](WorkplaceListWindow& list) {
        QTest::mouseClick(list.ButtonNamed("SpeedButton13"), Qt::LeftButton);
        QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
    });
    windows.on<WorkplaceDescriptionWindow>("TForm86", [&](WorkplaceDescriptionWindow& d) {
        windows.on<RoomCopyWindow>("TForm46", [&](RoomCopyWindow& c) {
            ASSERT_TRUE(c.Query1.locate("NrStanowiska", source));
            script.push(Answer::button(1));
            pasted = c.Wklej();
            EXPECT_TRUE(c.isVisible()) << "the window stays open";
        });
        QTest::mouseClick(d.CopyDescription(), Qt::LeftButton);
        target = rooms().fieldByName("NumerRec").asInteger();
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("OE")));
    // The hook is taken off the table once the windows are closed, so it refuses nothing further.
    luminaires.beforePost = nullptr;
    EXPECT_FALSE(pasted);
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_TRUE(script.texts().last().contains("Oprawa B")) << script.texts().last().toStdString();
    EXPECT_EQ(stored("OSWEWZLEC", "MiejscePomiarow", target).toString(), "Klatka schodowa");
    const QList<int> lum = keys("OPREWAK", "NrOswZlec", target);
    ASSERT_EQ(lum.size(), 1);
    EXPECT_EQ(stored("OPREWAK", "TypRodzaj", lum[0]).toString(), "Oprawa A");
}

// The zone's mean is of its points as stored: a point another computer saved since the points
// window read it stops the mean, the window shows the stored point, and the next "Zamknij" takes it.
TEST_F(EmergencyLighting, APointAnotherComputerSavedIsReadBeforeTheZonesMean)
{
    const int room = addRoom("Hala", {}, {{"Droga", kOpen, "2", "1", "4"}});
    const int zone = keys("OSWEWWYNIKI", "NrOswZlec", room).value(0);
    const int point = keys("OSWEWPUNKT", "NrOswStrefa", zone).value(0);
    // A second database object on the same connection plays the other computer: its writes reach
    // the same tables without passing through the datasets the windows have open.
    kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
    other.open(dm().Database1.connection());
    noisetest::Windows windows;
    QStringList refused;
    int first = -1;
    QString shownPoint;
    windows.on<EmergencyPointsWindow>("TForm89", [&](EmergencyPointsWindow& p) {
        other.execute("UPDATE OSWEWPUNKT SET WynikE = 10 WHERE NumerRec = :k", {{"k", point}});
        // The first close is refused and brings in the stored value; the second finds the points
        // up to date and goes through. The messages, Wybrano and the shown point are kept between
        // the two, before the second close can change them.
        QTest::mouseClick(p.CloseButton(), Qt::LeftButton);
        refused = script.texts();
        first = Wybrano;
        shownPoint = p.DataGrid()->model()->index(0, 1).data().toString();
        QTest::mouseClick(p.CloseButton(), Qt::LeftButton);
    });
    onResults(
        room,
        [&](EmergencyResultsWindow& r) {
            r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 5));
            QTest::mouseClick(r.DataGrid()->ellipsisButton(), Qt::LeftButton);
            // (10 + 1 + 4) / 3 = 5; with the outdated first point of 2 it would have been 2,333.
            EXPECT_EQ(shown(r, 5), "5,000");
            zones().post();
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        },
        windows);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith("Rekord został zmieniony lub usunięty przez innego użytkownika: tabela OSWEWPUNKT"))
        << refused[0].toStdString();
    EXPECT_NE(first, 1);
    EXPECT_EQ(shownPoint, "10");
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "SrednieE", zone).toDouble(), 5.0);
}

// The norms typed as a technician types them: the decimal point, from the main keys or the
// keypad, is the comma; a letter is dropped as the filter drops it; a norm that is still no number
// is refused naming its column and stays in its cell.
TEST_F(EmergencyLighting, NormsTypedWithADecimalPointAreTheNumbersTyped)
{
    // The refused entry comes last and goes to the column the first entry filled. The final check
    // of 2.5 thus also shows that a refused text does not damage the value already there.
    const struct {
        int column;
        const char* field;
        const char* keys;
        bool keypad;
        double stored;  // 0: refused
    } slips[] = {
        {2, "NormaEsr", "2.5", false, 2.5},
        {3, "NormaEmin", "1.25", true, 1.25},
        {4, "NormaEmaxDoEmin", "4a0", false, 40},
        {2, "NormaEsr", "2.5.1", false, 0},
    };
    const int room = addRoom("Korytarz", {"Oprawa"}, {{"Droga", kOpen, "1", "2"}});
    noisetest::Windows windows;
    onResults(
        room,
        [&](EmergencyResultsWindow& r) {
            kit::forms::DbGrid* g = r.DataGrid();
            for (const auto& s : slips) {
                SCOPED_TRACE(s.keys);
                // Forgets the messages of the entry before, so that the texts compared below
                // belong to this one.
                script.clear();
                noisetest::typeNumberCell(g, g->currentRecord(), s.column, QString::fromLatin1(s.keys), s.keypad);
                if (s.stored != 0) {
                    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'|').toStdString();
                    EXPECT_DOUBLE_EQ(zones().fieldByName(QString::fromLatin1(s.field)).asFloat(), s.stored);
                    continue;
                }
                EXPECT_EQ(script.texts(),
                          QStringList{"\"2,5,1\" nie jest poprawną liczbą. Popraw wartość w polu \"Norma Eśr [lx]\"."});
                // The refusal must leave the cell's editor open, focused and holding the typed
                // text, so the user can correct it instead of typing it again.
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->text(), "2,5,1");
                EXPECT_EQ(g->currentIndex().column(), s.column);
                // Escape gives up the refused text, and the pending events are processed so that
                // the editor is gone before the window is closed.
                QTest::keyClick(editor, Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
            // The accepted limits are still unsaved in the zone; this answer to the question on
            // closing saves them, and the stored values below depend on it.
            script.push(Answer::button(1));
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        },
        windows);
    const int zone = keys("OSWEWWYNIKI", "NrOswZlec", room).value(0);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEsr", zone).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEmin", zone).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(stored("OSWEWWYNIKI", "NormaEmaxDoEmin", zone).toDouble(), 40);
}

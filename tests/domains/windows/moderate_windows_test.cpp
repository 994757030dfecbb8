// Moderate environments through their windows: the list of an MU scope line with its masks and
// its one print button, the description with its flag group and its Tab order, the rows typed in
// the results and readings windows, "Oblicz" of PMV and PPD with its notice and its stops, and
// "Kopiuj wyniki".
#include "airborne_fixture.h"
#include "results_copy_fixture.h"

#include "domains/results_copy_window.h"
#include "domains/thermal/moderate/moderate_domain.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using thermal::Height;
using thermal::ReadingsWindow;
using thermal::RowsResultsWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The tests add workplaces and rows straight to the data, drive the windows from handlers, and
// mostly read the results back from the stored tables by key, so that an outcome counts once it
// has been saved.
class ModerateWindows : public airbornetest::AirborneTest {
protected:
    ModerateWindows() : AirborneTest(QStringLiteral("MU")) {}
    int workplace(const QString& name, const QList<std::pair<QString, QVariant>>& values = {})
    {
        // Each workplace starts with 70 W/m² and 0.5 clo; a test's own values come after these.
        return addWorkplace(QStringLiteral("TMikUmZlecenie"), name,
                            QList<std::pair<QString, QVariant>>{{"Metabolizm", 70.0}, {"Icl", 0.5}} + values);
    }
    QList<int> rows(int workplace, const QList<Values>& values)
    {
        return addRows(QStringLiteral("TMikUmWyniki"), QStringLiteral("TMikUmZlecenie"), workplace, values);
    }
    void onResults(int workplace, std::function<void(RowsResultsWindow&)> act, noisetest::Windows* more = nullptr)
    {
        // runResults goes through the list TForm108 to the results window TForm110 and hands the
        // latter to `act`. Windows that open on top of it, such as the readings or the copy, need
        // handlers of their own, which come in through `more`.
        runResults<RowsResultsWindow>("MU", "TForm108", "TForm110", workplace, std::move(act), more);
    }
    // This helper and the next read the stored tables by key, so a result still pending in a
    // window does not show up in them.
    QVariant ofRow(const char* field, int key) { return stored(QStringLiteral("MIKUMWYNIKI"), QString::fromLatin1(field), key); }
    QVariant ofPlace(const char* field, int key) { return stored(QStringLiteral("MIKUMZLEC"), QString::fromLatin1(field), key); }
    QString mask(const char* dataset, const char* field)
    {
        // The mask is read from the dataset's field, not from the grid, and is asked for while the
        // list window is open.
        return dm().DatasetNamed(QString::fromLatin1(dataset)).fieldByName(QString::fromLatin1(field)).displayFormat();
    }
};

// The next box Tab reaches from `w`, as the focus chain gives it.
QWidget* nextByTab(QWidget* w)
{
    // The focus chain is a ring, so coming back to `w` ends the search. It also holds labels,
    // hidden boxes and disabled ones, which Tab passes over. The policy is tested with & because
    // StrongFocus and WheelFocus contain the TabFocus bit.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled())
            return n;
    return nullptr;
}

}  // namespace

// PMV follows the method's decimals; the percentages keep one decimal whatever it says.
TEST_F(ModerateWindows, ListMasksTheResultsAndPrintsTheProtocolFromOneButton)
{
    // The number of decimals becomes the number of zeros after the point: 3 gives "0.000", and 0
    // gives "0" with no point at all. The mask itself is written with a point although the windows
    // show a comma.
    const struct {
        int decimals;
        const char* pmv;
    } cases[] = {{3, "0.000"}, {1, "0.0"}, {0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        // The method is changed before the window opens, and each pass opens a new one, so masks
        // left over from the pass before would be caught by the next comparison.
        method({{"WynikMiejsc", c.decimals}, {"KrotnoscMiejsc", 2}});
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm108", [&](WorkplaceListWindow& list) {
            EXPECT_EQ(list.windowTitle(), "Środowiska umiarkowane - wyznaczanie komfortu termicznego - lista stanowisk");
            for (const char* field : {"PMV", "UPMV"})
                EXPECT_EQ(mask("TMikUmZlecenie", field), c.pmv) << field;
            for (const char* field : {"Ta", "RH", "Tg", "Va", "To", "Tr", "Var", "PMV", "UPMV"})
                EXPECT_EQ(mask("TMikUmWyniki", field), c.pmv) << field;
            for (const char* field : {"PPD", "UPPD"})
                EXPECT_EQ(mask("TMikUmZlecenie", field), "0.0") << field;
            for (const char* field : {"PPD", "UPPD", "PDa", "PDr", "DR"})
                EXPECT_EQ(mask("TMikUmWyniki", field), "0.0") << field;
            const auto* header = list.DataGrid()->model();
            EXPECT_EQ(header->headerData(4, Qt::Horizontal).toString(), "Tempo metabolizmu M [W/m2]");
            EXPECT_EQ(header->headerData(9, Qt::Horizontal).toString(), "Podstawa czasu Te [min]");
            QToolButton* print = list.ButtonNamed(QStringLiteral("SpeedButton2"));
            ASSERT_NE(print, nullptr);
            EXPECT_EQ(print->toolTip(), "Drukuj protokół z pomiarów");
            EXPECT_EQ(list.PopupMenu1(), nullptr);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MU")));
    }
}

// The homogeneity flag shows neither answer while it is empty, stores what is clicked, and Tab
// visits the work processes before the room that stands above them.
TEST_F(ModerateWindows, DescriptionStoresTheFlagGroupAndTabsThroughTheProcessesBeforeTheRoom)
{
    const int place = workplace(QStringLiteral("Biuro"));
    // The flag is emptied after the workplace has been added, whatever value it got there, so the
    // first pass meets a null. The second pass works on the same row and finds the true stored by
    // the first.
    dm().Database1.execute(QStringLiteral("UPDATE MIKUMZLEC SET SrodowiskoJednorodne = NULL"));
    const struct {
        int button;
        bool stored;
    } answers[] = {{0, true}, {1, false}};
    for (const auto& a : answers) {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm108", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
            list.Edytuj();
        });
        windows.on<WorkplaceDescriptionWindow>("TForm109", [&](WorkplaceDescriptionWindow& d) {
            EXPECT_EQ(d.windowTitle(), "Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis stanowiska");
            kit::forms::DbRadioGroup* group = d.Choice(QStringLiteral("SrodowiskoJednorodne"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), "Środowiska jednorodne:");
            EXPECT_EQ(group->button(0)->text(), "Tak");
            EXPECT_EQ(group->button(1)->text(), "Nie");
            if (a.stored) {  // the first time round the flag is still empty
                EXPECT_EQ(group->checkedIndex(), -1);
            }
            airbornetest::clickChoice(group->button(a.button));

            QWidget* at = d.Pole(QStringLiteral("MiejscePomiarow"));
            QStringList visited;
            for (int i = 0; i < 3; ++i) {
                at = nextByTab(at);
                ASSERT_NE(at, nullptr);
                visited << at->objectName();
            }
            EXPECT_EQ(visited, (QStringList{"ProcesyPracy", "OpisPomieszczenia", "Narzedzia"}));
            // Tab lands on a radio button inside the group, not on the group itself, hence the
            // question about its ancestor.
            EXPECT_TRUE(group->isAncestorOf(nextByTab(d.Pole(QStringLiteral("WarunkiBadan")))));
            for (const char* field : {"OpisOdziezy", "Metabolizm", "PracaZewnetrzna", "Icl"})
                EXPECT_NE(d.Pole(QString::fromLatin1(field)), nullptr) << field;
            // Pushed before the click: closing asks what to do with the changed flag, and button 1
            // keeps it, as the stored value read below confirms.
            script.push(kit::forms::Answer::button(1));
            QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MU")));
        EXPECT_EQ(stored("MIKUMZLEC", "SrodowiskoJednorodne", place).toBool(), a.stored);
        // A null also converts to false, so without this check the "Nie" pass would accept a flag
        // that had been left empty.
        EXPECT_FALSE(stored("MIKUMZLEC", "SrodowiskoJednorodne", place).isNull());
    }
    EXPECT_EQ(Form108, nullptr);
    EXPECT_EQ(Form109, nullptr);
}

namespace {

// Types the lists of the visible heights of a readings window and leaves it with "Zamknij".
void typeLists(ReadingsWindow& w, const QStringList& lists)
{
    int i = 0;
    // `i` moves on only when a list is visible, so the texts are matched to the visible lists in
    // the order G, B, K. With B alone, {"22"} goes into B; with three heights, {"30", "32; 34",
    // "31"} go to G, B and K. If there are fewer texts than lists, value() gives an empty string.
    for (const Height h : {Height::G, Height::B, Height::K})
        if (w.List(h)->isVisibleTo(&w))
            noisetest::typeInto(w.List(h), lists.value(i++));
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
}

// Homogeneous, with no external work; workplace() adds the 70 W/m² and 0.5 clo.
const Values kOffice{{"SrodowiskoJednorodne", true}, {"PracaZewnetrzna", 0.0}};

}  // namespace

// One homogeneous hour typed as a person types it, each quantity in its readings window, then
// "Oblicz": the office climate of 22 °C, 60 % and 0.1 m/s at 70 W/m² and 0.5 clo.
TEST_F(ModerateWindows, OneHomogeneousRowGivesItsComfortIndicesAndDraught)
{
    method({{"WynikMiejsc", 1}, {"OblNiepRozsz", 3}});
    const int place = workplace(QStringLiteral("Biuro"), kOffice);
    noisetest::Windows windows;
    QStringList opened;
    // This handler runs once for each of the four quantities. The title and unit are noted in the
    // order of opening and compared after the results window has closed.
    windows.on<ReadingsWindow>("TForm111", [&](ReadingsWindow& w) {
        opened << w.windowTitle() + " [" + w.Unit(Height::B)->text() + "]";
        EXPECT_FALSE(w.List(Height::G)->isVisibleTo(&w));
        const QString list = w.Wielkosc() == 2 ? "60" : w.Wielkosc() == 4 ? "0,1" : "22";
        typeLists(w, {list});
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            EXPECT_EQ(r.windowTitle(), "Środowiska umiarkowane - wyznaczanie komfortu termicznego - wyniki badań");
            EXPECT_EQ(r.UncertaintyMarks().value(0)->text(), "(+");
            EXPECT_EQ(r.UncertaintyMarks().value(1)->text(), "(+");
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, "Praca biurowa");
            noisetest::typeCell(r.DataGrid(), 0, 1, "6a0.");  // the letter and the stop are refused
            // Each click opens the readings window of one quantity and returns after typeLists()
            // has closed it, so the four readings are in the row before "Oblicz".
            for (int column : {2, 3, 4, 5})
                airbornetest::clickEllipsis(r.DataGrid(), 0, column);
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            EXPECT_EQ(r.Wynik("PMV")->text(), "-1,0");
            EXPECT_EQ(r.Wynik("PPD")->text(), "24,9");
            EXPECT_EQ(r.Wynik("Te")->text(), "60");
            EXPECT_EQ(r.DataGrid()->model()->index(0, 11).data().toString(), "24,9");
            EXPECT_EQ(r.DataGrid()->model()->index(0, 15).data().toString(), "8,7");
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        },
        &windows);
    EXPECT_EQ(opened, (QStringList{"Wyniki pomiarów - temperatura poczernionej kuli tg [<sup>o</sup>C]",
                                   "Wyniki pomiarów - temperatura powietrza ta [<sup>o</sup>C]",
                                   "Wyniki pomiarów - wilgotności względnej powietrza RH [%]",
                                   "Wyniki pomiarów - prędkości powietrza va [m/s]"}));
    // The single row lasts 60 minutes, exactly the time base PMV is meant for, so no notice about
    // the time is due.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    const int row = noisetest::keys(dm(), "MIKUMWYNIKI", "NrMUZlec", place).value(0);
    EXPECT_DOUBLE_EQ(ofRow("CzasEksp", row).toDouble(), 60.0);
    EXPECT_EQ(ofRow("RHB", row).toString(), "60");
    EXPECT_NEAR(ofRow("PMV", row).toDouble(), -0.970, 5e-4);
    EXPECT_NEAR(ofRow("PPD", row).toDouble(), 24.9, 0.05);
    EXPECT_NEAR(ofRow("DR", row).toDouble(), 8.65, 0.005);
    // Both local indices stay empty for a homogeneous workplace; the test with three heights sees
    // them filled.
    EXPECT_TRUE(ofRow("PDa", row).isNull());
    EXPECT_TRUE(ofRow("PDr", row).isNull());
    // With a single row, the time-weighted result of the workplace equals that of the row.
    EXPECT_NEAR(ofPlace("PMV", place).toDouble(), -0.970, 5e-4);
    EXPECT_NEAR(ofPlace("PPD", place).toDouble(), 24.9, 0.05);
    EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 60.0);
}

// Three heights weigh alike: 30, the mean 33 of "32; 34" and 31 give 31.33; both local
// discomfort indices are filled for such a workplace.
TEST_F(ModerateWindows, TheRowsAreNavyAndTheComfortIndicesTitledInBold)
{
    const int place = workplace(QStringLiteral("Biuro"));
    onResults(place, [&](RowsResultsWindow& r) {
        airbornetest::expectThermalEmphasis(r, {QStringLiteral("Wskaźnik PMV"), QStringLiteral("Wskaźnik PPD [%]")}, true);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

TEST_F(ModerateWindows, ThreeHeightsWeighAlikeAndGiveTheLocalDiscomfort)
{
    const int place = workplace(QStringLiteral("Hala"), {{"SrodowiskoJednorodne", false}});
    // TgB starts as 1 and is replaced through the readings window, so a mean that still used it
    // would miss the expected 31.33. The other quantities are stored ready for "Oblicz".
    const QList<int> keys = rows(place, {{{"CzasEksp", 60.0}, {"TaG", "21"}, {"TaB", "22"}, {"TaK", "19"},
                                          {"TgB", "1"}, {"RHG", "50"}, {"RHB", "50"}, {"RHK", "50"},
                                          {"VaG", "0,1"}, {"VaB", "0,1"}, {"VaK", "0,1"}}});
    noisetest::Windows windows;
    windows.on<ReadingsWindow>("TForm111", [&](ReadingsWindow& w) {
        EXPECT_EQ(w.Wielkosc(), 1);
        typeLists(w, {"30", "32; 34", "31"});
        // The list of B is averaged first, (32 + 34) / 2 = 33, and then the heights: (30 + 33 +
        // 31) / 3 = 31.3333. Pooling the four readings would give 127 / 4 = 31.75, well outside
        // the tolerance.
        EXPECT_NEAR(dm().DatasetNamed("TMikUmWyniki").fieldByName("Tg").asFloat(), 31.3333333, 1e-6);
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            airbornetest::clickEllipsis(r.DataGrid(), 0, 2);
            EXPECT_TRUE(r.Oblicz());
        },
        &windows);
    EXPECT_NEAR(ofRow("Tg", keys[0]).toDouble(), 31.3333333, 1e-6);
    EXPECT_GT(ofRow("PDa", keys[0]).toDouble(), 0.0);
    EXPECT_FALSE(ofRow("PDr", keys[0]).isNull());
}

// A reading that is no number stops "Oblicz" naming the reading, its row and its list; nothing is
// written, not the rows before it nor the workplace's time.
TEST_F(ModerateWindows, AReadingThatIsNoNumberStopsTheCalculationWithNothingWritten)
{
    const struct {
        const char* reading;
        bool homogeneous;
        const char* field;
        const char* message;
    } cases[] = {
        {"25-26", true, "RHB",
         "'25-26' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Brzuch:\" okna \"Wyniki pomiarów - "
         "wilgotności względnej powietrza RH\"."},
        {"-", false, "VaK",
         "'-' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Kostki nóg:\" okna \"Wyniki pomiarów - "
         "prędkości powietrza va\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.reading), {{"SrodowiskoJednorodne", c.homogeneous}});
        Values good{{"CzasEksp", 30.0}};
        for (const char* q : {"Ta", "Tg", "RH", "Va"})
            for (const char* h : {"G", "B", "K"})
                good << std::pair{QString::fromLatin1(q) + QLatin1String(h),
                                  QVariant(QString::fromLatin1(QByteArray(q) == "RH" ? "50" : QByteArray(q) == "Va" ? "0,1" : "22"))};
        Values bad = good;
        // The field is now in the list twice, and the later pair has to win, so that just this
        // reading of the good row is replaced.
        bad << std::pair{QString::fromLatin1(c.field), QVariant(QString::fromLatin1(c.reading))};
        // The good row comes first. The message must therefore name row 2, and the first row can
        // show whether its results were written before the second was reached.
        const QList<int> keys = rows(place, {good, bad});
        onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        // The means of the readings count as results too: Ta of the good row stays empty like its
        // PMV.
        EXPECT_TRUE(ofRow("PMV", keys[0]).isNull());
        EXPECT_TRUE(ofRow("Ta", keys[0]).isNull());
        EXPECT_TRUE(ofPlace("PMV", place).isNull());
        EXPECT_TRUE(ofPlace("Te", place).isNull());
    }
}

// External work far above the metabolic rate leaves the clothing's surface temperature without a
// root in every row and for the workplace: 82 notices of one "Oblicz" come in one box.
TEST_F(ModerateWindows, TheModelsNoticesOfManyRowsComeInOneBox)
{
    const int place =
        workplace(QStringLiteral("Czterdzieści"), {{"SrodowiskoJednorodne", true}, {"PracaZewnetrzna", 40000.0}});
    // 40 rows of 1.5 minutes add up to 60, so no notice about the time base mixes with the
    // model's.
    const Values office{{"CzasEksp", 1.5}, {"TaB", "20"}, {"TgB", "20"}, {"RHB", "50"}, {"VaB", "0,1"}};
    rows(place, QList<Values>(40, office));
    onResults(place, [&](RowsResultsWindow& r) { QTest::mouseClick(r.ComputeButton(), Qt::LeftButton); });
    const QString notice = QStringLiteral("Problemy z obliczeniem temperatury powierzchni odzieży.");
    ASSERT_EQ(script.texts().size(), 1) << script.texts().join(u'|').toStdString();
    // Ten notices are written out, parted by blank lines, and the rest are counted: 82 - 10 = 72.
    EXPECT_EQ(script.texts()[0], QStringList(10, notice).join(QStringLiteral("\n\n")) +
                                     QStringLiteral("\n\nLiczba pozostałych komunikatów: 72."));
}

// Two rows of 45 minutes: the time base is their 90 minutes, told once everything is stored; a
// second "Oblicz" asks first, and "Nie" leaves the results.
TEST_F(ModerateWindows, MoreThanAnHourIsToldAfterPostingAndASecondRunAsks)
{
    const int place = workplace(QStringLiteral("Dwie czynności"), kOffice);
    const Values office{{"CzasEksp", 45.0}, {"TaB", "22"}, {"TgB", "22"}, {"RHB", "60"}, {"VaB", "0,1"}};
    rows(place, {office, office});
    onResults(place, [&](RowsResultsWindow& r) {
        EXPECT_TRUE(r.Oblicz());
        EXPECT_EQ(script.texts(),
                  QStringList{"Podstawa czasu do obliczenia średniej wartości wskaźnika PMV, powinna wynosić 60 min. "
                              "Wprowadzone wartości dają podstawę czasu odniesienia = 90min. Obliczona wartość "
                              "wskaźnika PMV jest poprawna jeśli zachowano proporcję."});
        script.clear();
        script.push(Answer::button(2));  // "Nie" to "Wykonać ponownie obliczenia ?"
        // The rate is changed behind the window so that a second calculation would have another
        // rate to work with; the old PMV found at the end shows that "Nie" stopped it.
        dm().Database1.execute("UPDATE MIKUMZLEC SET Metabolizm = 150 WHERE NumerRec = :k", {{"k", place}});
        EXPECT_FALSE(r.Oblicz());
        EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    });
    // Two equal rows weigh 45 minutes each, so the mean is the PMV of either, the same -0.970 as
    // for the single office row.
    EXPECT_NEAR(ofPlace("PMV", place).toDouble(), -0.970, 5e-4);
    EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 90.0);
}

// "Kopiuj wyniki" opens the thermal copy, which appends the chosen hot workplace's rows to this
// workplace with the humidity and air speed a hot environment does not measure.
TEST_F(ModerateWindows, KopiujWynikiAppendsAHotWorkplacesRows)
{
    // The scope line is moved to MG while the hot workplace and its row are added, and back to MU
    // before the office is added; each workplace is thus added under its own method's line.
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("MG")));
    const int hot = addWorkplace(QStringLiteral("TMikGoZlecenie"), QStringLiteral("Hutnik"),
                                 {{"SrodowiskoJednorodne", true}, {"Znaslonecznieniem", false}});
    addRows(QStringLiteral("TMikGoWyniki"), QStringLiteral("TMikGoZlecenie"), hot,
            {{{"OpisCzynnosci", QStringLiteral("Spust")}, {"CzasEksp", 30.0}, {"TaB", "30"}, {"TgB", "40"}, {"TnwB", "25"}}});
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), methodKey);
    const int place = workplace(QStringLiteral("Biuro"), kOffice);
    noisetest::Windows windows;
    windows.on<domains::ResultsCopyWindow>("TForm107", [&](domains::ResultsCopyWindow& w) {
        copytest::choose(w, "MG", hot);
        EXPECT_TRUE(w.Wklej());
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
            EXPECT_EQ(r.DataGrid()->model()->rowCount(), 1);
        },
        &windows);
    // The text follows the order of the fields asked for: time 30, ta 30, tg 40, then RH 50 and va
    // 0, which the hot row did not have. Its TnwB of 25 is not among them.
    EXPECT_EQ(copytest::storedRows(dm(), "MIKUMWYNIKI", "NrMUZlec", place, {"OpisCzynnosci", "CzasEksp", "TaB", "TgB", "RHB", "VaB"}),
              QStringList{"Spust|30|30|40|50|0"});
}

// Rows whose times add up to nothing have no time-weighted climate: "Oblicz" stops naming the
// time column, and nothing is written, not the rows' results either.
TEST_F(ModerateWindows, RowsWithoutTimeStopTheCalculationWithNothingWritten)
{
    const int place = workplace(QStringLiteral("Bez czasu"), kOffice);
    const Values office{{"CzasEksp", 0.0}, {"TaB", "22"}, {"TgB", "22"}, {"RHB", "60"}, {"VaB", "0,1"}};
    // Two rows, so it is the sum that is zero: 0 + 0 leaves nothing to divide the weighted means
    // by.
    const QList<int> keys = rows(place, {office, office});
    onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    EXPECT_EQ(script.texts(), QStringList{thermal::zeroTotalTimeErrorText() + " Kolumna \"Czas Tm [min]\"."});
    // A row's own PMV needs no time weight, yet it is held back as well, so a stopped run leaves
    // no half of its results behind.
    for (int key : keys)
        EXPECT_TRUE(ofRow("PMV", key).isNull());
    EXPECT_TRUE(ofPlace("PMV", place).isNull());
    EXPECT_TRUE(ofPlace("Te", place).isNull());
}

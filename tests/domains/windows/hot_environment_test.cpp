// Hot environments (MG) through their windows: the list and description of an MG scope line,
// the activity rows with their temperatures typed in the readings window, "Oblicz" of the WBGT
// index with its notice and its stops, and the close guard over what the readings window left.
#include "airborne_fixture.h"

#include "domains/thermal/hot/hot_domain.h"
#include "domains/results_copy_window.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "shell/main_window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using thermal::Height;
using thermal::ReadingsWindow;
using thermal::RowsResultsWindow;

using airbornetest::clickEllipsis;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The 90 in the text is the sum of two 45-minute rows, so this notice fits only a workplace with
// that total.
const QString kTimeBaseNotice = QStringLiteral(
    "Podstawa czasu do obliczenia średniej wartości wskaźnika WBGT, powinna wynosić 60 min. Wprowadzone wartości "
    "dają czas ekspozycji równy = 90min. Obliczona wartość wskaźnika WBGT jest poprawna jeśli zachowano proporcję.");

// The description's four conditions of a workplace.
Values conditions(bool homogeneous, bool sun)
{
    // Only homogeneity and solar load vary between tests; the other two are fixed, one true and
    // one false, so that a stored "Nie" is seen as well as a stored "Tak".
    return {{"SrodowiskoJednorodne", homogeneous}, {"Znaslonecznieniem", sun}, {"Zaaklimatyzowana", true},
            {"RuchPowOdczuwalny", false}};
}

// Fixture for the MG domain. workplace and rows store data directly, onResults leads through the
// list to the results window, and ofRow and ofPlace read the two tables afterwards.
class HotEnvironmentWindows : public airbornetest::AirborneTest {
protected:
    HotEnvironmentWindows() : AirborneTest(QStringLiteral("MG"))
    {
        // One decimal for the results and an absolute uncertainty of 0.1, with the percentage
        // parts at zero. The display masks and the rounded texts expected below depend on these
        // settings.
        method({{"WynikMiejsc", 1}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 0.0}, {"NiepewnoscBwJedn", 0.1},
                {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.0}, {"NiepWlasnaLab", false}});
    }
    int workplace(const QString& name, const Values& values)
    {
        return addWorkplace(QStringLiteral("TMikGoZlecenie"), name, values);
    }
    // The tests use the returned keys by position, the first key for the first entry of values.
    QList<int> rows(int workplace, const QList<Values>& values)
    {
        return addRows(QStringLiteral("TMikGoWyniki"), QStringLiteral("TMikGoZlecenie"), workplace, values);
    }
    // Runs the results window of `workplace` from its list.
    void onResults(int workplace, std::function<void(RowsResultsWindow&)> act, noisetest::Windows* more = nullptr)
    {
        // A caller that needs more windows, such as the readings or the copy window, registers
        // them in its own object and passes it as more. A local set is built only when none is
        // passed, so the handlers of one run stay together.
        std::optional<noisetest::Windows> own;
        if (!more)
            own.emplace();
        noisetest::Windows& windows = more ? *more : *own;
        // The list's handler chooses the workplace and enters its results; the results window then
        // opens from there and act receives it.
        windows.on<WorkplaceListWindow>("TForm102", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<RowsResultsWindow>("TForm104", act);
        // Returns once the windows are done, so a test may read the tables straight after
        // onResults.
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MG")));
    }
    // The stored rows of a hot workplace: description, time, abdomen air and globe lists.
    QStringList copytestRows(int workplace)
    {
        // Joins four fields of each row with a bar, so that one comparison covers row count, order
        // and content, as in "Rampa|30|-5|-4".
        QStringList out;
        for (const int key : noisetest::keys(dm(), "MIKGOWYNIKI", "NrMGZlec", workplace))
            out << QStringList{ofRow("OpisCzynnosci", key).toString(), ofRow("CzasEksp", key).toString(),
                               ofRow("TaB", key).toString(), ofRow("TgB", key).toString()}
                       .join(u'|');
        return out;
    }
    // Reads the row from its table by key, independently of which record a dataset has current or
    // what a grid shows.
    QVariant ofRow(const char* field, int key) { return stored(QStringLiteral("MIKGOWYNIKI"), QString::fromLatin1(field), key); }
    QVariant ofPlace(const char* field, int key) { return stored(QStringLiteral("MIKGOZLEC"), QString::fromLatin1(field), key); }
};

// Types the lists of the visible heights of a readings window and leaves it with "Zamknij".
void typeLists(ReadingsWindow& w, const QStringList& lists)
{
    // Counts visible lists only. In a homogeneous workplace the one list shown, Height::B, takes
    // entry 0; with three heights the entries go to G, B and K in that order.
    int i = 0;
    for (const Height h : {Height::G, Height::B, Height::K})
        if (w.List(h)->isVisibleTo(&w)) {
            // value returns an empty string past the end, so a short argument clears the remaining
            // lists instead of failing.
            const QString list = lists.value(i++);
            // An empty entry has to erase what the list already holds: select all, Backspace, then
            // Tab so that the field is left as a person would leave it.
            if (list.isEmpty()) {
                w.List(h)->setFocus();
                w.List(h)->selectAll();
                QTest::keyClick(w.List(h), Qt::Key_Backspace);
                QTest::keyClick(w.List(h), Qt::Key_Tab);
            } else {
                noisetest::typeInto(w.List(h), list);
            }
        }
    // The click only asks for closing; with three heights and an empty list the window refuses and
    // stays open.
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
}

}  // namespace

TEST_F(HotEnvironmentWindows, TheMainWindowsResultsButtonOpensTheList)
{
    // The date is fixed for the whole program, so it is set before the main window is built and
    // released at the end for the tests that follow.
    SetTodaysDateForTests(QDate(2024, 6, 10));
    dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    InstallModules();
    auto window = std::make_unique<MainWindow>();
    window->show();
    QStringList opened;
    noisetest::Windows windows;
    // Each opening adds a name, which lets the test count the openings as well as identify the
    // window.
    windows.on<WorkplaceListWindow>("TForm102", [&](WorkplaceListWindow& list) {
        opened << list.objectName();
        EXPECT_EQ(list.windowTitle(),
                  "Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - lista stanowisk");
    });
    // The current scope line decides which domain's list opens, so it must stand on MG before
    // either route is tried.
    ASSERT_TRUE(dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("MG")));
    // The button and a double click on the scope grid are two routes to the same list, hence two
    // equal names. The second is raised as a signal, without a mouse event.
    QTest::mouseClick(window->ButtonNamed("SpeedButton22"), Qt::LeftButton);
    emit window->ScopeGrid()->recordDoubleClicked();
    EXPECT_EQ(opened, (QStringList{"TForm102", "TForm102"}));
    // The global pointer must be null again once the list has closed, or later code could follow
    // it to a window that is gone.
    EXPECT_EQ(Form102, nullptr);
    // The main window is destroyed while the fixed date still holds, and only then is the date
    // released.
    window.reset();
    SetTodaysDateForTests({});
}

// One decimal of the method: the WBGT results with one, the row temperatures with two; the list's
// columns; the description's conditions as "Tak"/"Nie" choices, and a new workplace whose
// solar load is left untouched refused with its field's message.
TEST_F(HotEnvironmentWindows, ListMasksAndTheDescriptionsChoices)
{
    const int place = workplace(QStringLiteral("Hutnik"), conditions(true, true));
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm102", [&](WorkplaceListWindow& list) {
        const auto* header = list.DataGrid()->model();
        EXPECT_EQ(header->headerData(1, Qt::Horizontal).toString(), "Miejsce pomiarów");
        EXPECT_EQ(header->headerData(2, Qt::Horizontal).toString(), "Data badań");
        EXPECT_EQ(header->headerData(6, Qt::Horizontal).toString(), "Wskaźnik WBGT [st. C]");
        EXPECT_EQ(header->headerData(9, Qt::Horizontal).toString(), "Podstawa czasu Te [min]");
        // Each entry is a dataset, a field and its expected mask. The masks are read from the
        // datasets while the list is open, not from text in the grid.
        const struct {
            const char* dataset;
            const char* field;
            const char* mask;
        } masks[] = {{"TMikGoZlecenie", "WBGT", "0.0"}, {"TMikGoZlecenie", "UWGBT", "0.0"},
                     {"TMikGoWyniki", "Tg", "0.00"},    {"TMikGoWyniki", "Ta", "0.00"},
                     {"TMikGoWyniki", "WBGTK", "0.0"},  {"TMikGoWyniki", "UWBGT", "0.0"}};
        for (const auto& m : masks)
            EXPECT_EQ(dm().DatasetNamed(QString::fromLatin1(m.dataset)).fieldByName(QString::fromLatin1(m.field)).displayFormat(),
                      QString::fromLatin1(m.mask))
                << m.dataset << "." << m.field;
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        // The stored workplace is opened first and a new one second; the description's handler
        // tells them apart by this order alone.
        list.Edytuj();
        list.Dodaj();
    });
    // Number of description windows handled so far: 0 during the edit, 1 during the addition.
    int seen = 0;
    windows.on<WorkplaceDescriptionWindow>("TForm103", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(),
                  "Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - opis stanowiska");
        const std::pair<const char*, const char*> choices[] = {
            {"SrodowiskoJednorodne", "Środowiska jednorodne:"},
            {"Znaslonecznieniem", "Stanowisko z nasłonecznieniem:"},
            {"Zaaklimatyzowana", "Osoba zaaklimatyzowana:"},
            {"RuchPowOdczuwalny", "Odczuwalny ruch powietrza:"},
        };
        // Index 0 is "Tak", 1 is "Nie" and -1 means nothing chosen. The stored workplace has three
        // conditions true and RuchPowOdczuwalny false, so it shows 0, 0, 0, 1; a new one must show
        // -1 throughout, so that an unanswered condition cannot pass for "Nie".
        for (const auto& [field, title] : choices) {
            auto* group = d.Choice(QString::fromLatin1(field));
            ASSERT_NE(group, nullptr) << field;
            EXPECT_EQ(group->title(), QString::fromUtf8(title));
            EXPECT_EQ(group->button(0)->text(), "Tak");
            EXPECT_EQ(group->button(1)->text(), "Nie");
            // The stored workplace shows its conditions; the new one none.
            EXPECT_EQ(group->checkedIndex(), seen == 0 ? (QByteArray(field) == "RuchPowOdczuwalny" ? 1 : 0) : -1)
                << field;
        }
        ASSERT_NE(d.Pole(QStringLiteral("Metabolizm")), nullptr);
        ASSERT_NE(d.Pole(QStringLiteral("OpisOdziezy")), nullptr);
        // The first opening ends here unchanged; everything below applies to the new workplace
        // only.
        if (seen++ == 0) {
            d.Zamknij();
            return;
        }
        noisetest::typeInto(d.Pole("DataBadan"), QStringLiteral("12.03.2024"));
        noisetest::typeInto(d.Pole("DataObliczen"), QStringLiteral("13.03.2024"));
        noisetest::typeInto(d.Pole("Stanowisko"), QStringLiteral("Wytapiacz"));
        noisetest::typeInto(d.Pole("MiejscePomiarow"), QStringLiteral("Piec 2"));
        // Three of the four conditions are answered "Nie". Znaslonecznieniem is left out on
        // purpose, so it is the only one that can hold up the save.
        for (const char* field : {"SrodowiskoJednorodne", "Zaaklimatyzowana", "RuchPowOdczuwalny"})
            airbornetest::clickChoice(d.Choice(QString::fromLatin1(field))->button(1));
        script.clear();
        // The answer must be queued before the click, because the question appears while the click
        // is being handled.
        script.push(Answer::button(1));  // "Tak": save
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
        EXPECT_TRUE(script.texts().contains("Pole \"Z nasłonecznieniem\" nie może pozostać niewypełnione."))
            << script.texts().join(" | ").toStdString();
        // A refused save leaves the window open with what was typed, so the missing choice can be
        // added and saving tried again.
        EXPECT_TRUE(d.isVisible());
        airbornetest::clickChoice(d.Choice(QStringLiteral("Znaslonecznieniem"))->button(0));
        // The first answer was used up by the refused attempt, so the second close needs one of
        // its own.
        script.push(Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("MG")));
    // Checks made inside a handler count only if the handler ran; this confirms both openings.
    EXPECT_EQ(seen, 2);
    // The new workplace is taken as the last key under the current scope line, after the one
    // stored at the start of the test.
    const int added = noisetest::keys(dm(), "MIKGOZLEC", "NrZleceniaZakr", dm().TZakresZlecenia.fieldByName("NumerRec").asInteger()).last();
    EXPECT_EQ(ofPlace("Stanowisko", added).toString(), "Wytapiacz");
    EXPECT_EQ(ofPlace("Znaslonecznieniem", added), QVariant(true));
    EXPECT_EQ(ofPlace("SrodowiskoJednorodne", added), QVariant(false));
}

// A row typed as a person types it, its temperatures in the readings window, then "Oblicz":
// 0.7·25 + 0.2·40 + 0.1·30 = 28.5 with solar load, 0.7·25 + 0.3·40 = 29.5 without.
TEST_F(HotEnvironmentWindows, OneHomogeneousHourGivesTheWbgtOfItsRow)
{
    // The same three temperatures serve both cases. Only the solar load differs, and it decides
    // whether the air temperature enters the index.
    const struct {
        bool sun;
        const char* wbgt;
    } cases[] = {{true, "28,5"}, {false, "29,5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sun);
        script.clear();
        const int place = workplace(c.sun ? QStringLiteral("Słońce") : QStringLiteral("Cień"), conditions(true, c.sun));
        noisetest::Windows windows;
        QStringList captions;
        // Runs once for each of the three ellipsis clicks; the captions collected here are
        // compared after the run, order included.
        windows.on<ReadingsWindow>("TForm105", [&](ReadingsWindow& w) {
            captions << w.windowTitle();
            EXPECT_FALSE(w.List(Height::G)->isVisibleTo(&w));
            EXPECT_FALSE(w.List(Height::K)->isVisibleTo(&w));
            // Wielkosc tells which temperature the window was opened for: 1 is the black globe
            // with 40, 2 the natural wet bulb with 25, and otherwise the air with 30.
            const QString list = w.Wielkosc() == 1 ? "40" : w.Wielkosc() == 2 ? "25" : "30";
            typeLists(w, {list});
        });
        onResults(
            place,
            [&](RowsResultsWindow& r) {
                EXPECT_EQ(r.windowTitle(),
                          "Środowiska gorące - wyznaczanie wskaźnika obciążenia termicznego WBGT - wyniki badań");
                EXPECT_EQ(r.UncertaintyMarks().value(0)->text(), "(±");
                // The row must exist before its cells can be typed; the ellipsis clicks below then
                // work on this same row.
                QTest::mouseClick(r.AddButton(), Qt::LeftButton);
                noisetest::typeCell(r.DataGrid(), 0, 0, "Spust");
                noisetest::typeCell(r.DataGrid(), 0, 1, "6a0.");  // the letter and the stop are refused
                // Columns 2, 3 and 4 open the same window class for tg, tnw and ta. Each window
                // closes before the next click.
                for (int column : {2, 3, 4})
                    clickEllipsis(r.DataGrid(), 0, column);
                // The readings window has put the mean in the row, and the grid shows it with the
                // two decimals of row temperatures although the method works with one.
                EXPECT_EQ(r.DataGrid()->model()->index(0, 2).data().toString(), "40,00");
                QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
                EXPECT_EQ(r.Wynik("WBGT")->text(), c.wbgt);
                EXPECT_EQ(r.Wynik("Te")->text(), "60");
                // Column 8 holds the row's own index. With a single row it equals the workplace's
                // result.
                EXPECT_EQ(r.DataGrid()->model()->index(0, 8).data().toString(), c.wbgt);
                r.ShowCell(0);
                EXPECT_EQ(r.Panel()->toPlainText(), "Spust");
                QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
            },
            &windows);
        EXPECT_EQ(captions, (QStringList{"Wyniki pomiarów - temperatura poczernionej kuli tg",
                                         "Wyniki pomiarów - temperatura naturalna wilgotna tnw",
                                         "Wyniki pomiarów - temperatura powietrza ta"}));
        // The exposure is exactly 60 minutes, so the time-base notice must not appear, nor any
        // question on closing after the calculation.
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
        const int row = noisetest::keys(dm(), "MIKGOWYNIKI", "NrMGZlec", place).value(0);
        EXPECT_DOUBLE_EQ(ofRow("CzasEksp", row).toDouble(), 60.0);
        EXPECT_DOUBLE_EQ(ofRow("WBGT", row).toDouble(), c.sun ? 28.5 : 29.5);
        EXPECT_DOUBLE_EQ(ofPlace("WBGT", place).toDouble(), c.sun ? 28.5 : 29.5);
        EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 60.0);
        // Only the abdomen is measured in a homogeneous workplace, so the index at height G stays
        // null instead of becoming zero.
        EXPECT_TRUE(ofRow("WBGTG", row).isNull());
    }
}

// Two rows of 45 minutes, WBGT 28 and 32: the hour base is the 90 minutes, the index 30, and
// the notice comes once everything is stored; asked again, "Nie" leaves the results.
TEST_F(HotEnvironmentWindows, TheRowsAreNavyAndTheWbgtTitledInBold)
{
    const int place = workplace(QStringLiteral("Piec"), conditions(true, false));
    onResults(place, [&](RowsResultsWindow& r) {
        // The list names the column titles expected in bold, here the row's index alone.
        airbornetest::expectThermalEmphasis(r, {QStringLiteral("WBGT czynności [st.C]")}, true);
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

TEST_F(HotEnvironmentWindows, MoreThanAnHourIsWeightedOverItsTimeWithTheNotice)
{
    // The metabolic rate is given because the reference value is derived from it; the test checks
    // that value too.
    const int place = workplace(QStringLiteral("Dwie czynności"), conditions(true, false) + Values{{"Metabolizm", 150.0}});
    // Without solar load the rows give 0.7·28 + 0.3·28 = 28 and 0.7·32 + 0.3·32 = 32. The second
    // air temperature, 30, differs from the rest and must not affect the result. Weighted by time:
    // (28·45 + 32·45) / 90 = 30.
    rows(place, {{{"CzasEksp", 45.0}, {"TgB", "28"}, {"TnwB", "28"}, {"TaB", "28"}},
                 {{"CzasEksp", 45.0}, {"TgB", "32"}, {"TnwB", "32"}, {"TaB", "30"}}});
    onResults(place, [&](RowsResultsWindow& r) {
        // The calculation succeeds despite the notice: a total other than 60 minutes informs the
        // user but does not stop it.
        EXPECT_TRUE(r.Oblicz());
        EXPECT_EQ(script.texts(), QStringList{kTimeBaseNotice});
        EXPECT_EQ(r.Wynik("WBGT")->text(), "30,0");
        EXPECT_EQ(r.Wynik("WBGTodniesienia")->text(), "28");
        // Removes the first notice, so the next comparison sees only what the second call shows.
        script.clear();
        script.push(Answer::button(2));  // "Nie" to "Wykonać ponownie obliczenia ?"
        // Changes an input behind the window's back, giving a repeated calculation something new
        // to work from.
        dm().Database1.execute("UPDATE MIKGOZLEC SET Metabolizm = 300 WHERE NumerRec = :k", {{"k", place}});
        // Declining counts as not calculated, so the call returns false and asks nothing further.
        EXPECT_FALSE(r.Oblicz());
        EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    });
    EXPECT_DOUBLE_EQ(ofPlace("WBGT", place).toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 90.0);
    // Still the reference value of the first calculation, made with a metabolic rate of 150 and
    // not 300.
    EXPECT_DOUBLE_EQ(ofPlace("WBGTodniesienia", place).toDouble(), 28.0);
}

// A reading that is no number stops "Oblicz" naming the reading, its row and its list; nothing is
// written, not the rows before it nor the workplace's time.
TEST_F(HotEnvironmentWindows, AReadingThatIsNoNumberStopsTheCalculationWithNothingWritten)
{
    // Between them the cases cover a one-height and a three-height workplace, two temperatures and
    // two lists, so the message has to be built from the actual place of the reading. Both texts
    // use characters that a list accepts when typed, which is why the check comes at the
    // calculation.
    const struct {
        const char* reading;
        bool homogeneous;
        const char* field;
        const char* message;
    } cases[] = {
        {"25-26", true, "TgB",
         "'25-26' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Brzuch:\" okna \"Wyniki pomiarów - "
         "temperatura poczernionej kuli tg\"."},
        {"-", false, "TnwK",
         "'-' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Kostki nóg:\" okna \"Wyniki pomiarów - "
         "temperatura naturalna wilgotna tnw\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.reading), conditions(c.homogeneous, true));
        // Filled at all three heights, so the same row is complete for the homogeneous case and
        // for the other one.
        const Values good{{"CzasEksp", 30.0}, {"TgG", "30"}, {"TgB", "30"}, {"TgK", "30"}, {"TnwG", "20"},
                          {"TnwB", "20"}, {"TnwK", "20"}, {"TaG", "25"}, {"TaB", "25"}, {"TaK", "25"}};
        Values bad = good;
        // Appended after the good value for the same field, so the test relies on the later pair
        // taking effect.
        bad << std::pair{QString::fromLatin1(c.field), QVariant(QString::fromLatin1(c.reading))};
        // The good row goes first; that is why the message names row 2, and it gives the checks
        // below a valid row that must still be untouched.
        const QList<int> keys = rows(place, {good, bad});
        onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        // Row 1 could have been calculated, yet neither its index nor its globe mean is stored:
        // all readings are checked before the first write.
        EXPECT_TRUE(ofRow("WBGT", keys[0]).isNull());
        EXPECT_TRUE(ofRow("Tg", keys[0]).isNull());
        EXPECT_TRUE(ofPlace("WBGT", place).isNull());
        EXPECT_TRUE(ofPlace("Te", place).isNull());
    }
}

// The readings window at three heights: the abdomen weighs twice, an empty list keeps the window
// open with its message and empties the row's value; the keys a list refuses; and "Nie" in the
// results window's guard drops the lists and the value the readings window left in the row.
TEST_F(HotEnvironmentWindows, TheReadingsWindowWeighsTheHeightsAndTheGuardDropsWhatItLeft)
{
    const int place = workplace(QStringLiteral("Trzy wysokości"), conditions(false, true));
    // Starts with a stored mean of 1 and lists at the abdomen only, so each later change and its
    // undoing can be told from the initial state.
    const int row = rows(place, {{{"CzasEksp", 60.0}, {"TgB", "1"}, {"TnwB", "1"}, {"TaB", "1"}, {"Tg", 1.0}}}).value(0);
    noisetest::Windows windows;
    int openings = 0;
    windows.on<ReadingsWindow>("TForm105", [&](ReadingsWindow& w) {
        ++openings;
        EXPECT_EQ(w.Wielkosc(), 1);
        EXPECT_TRUE(w.List(Height::G)->isVisibleTo(&w));
        EXPECT_EQ(w.Unit(Height::K)->text(), "<sup>o</sup>C");
        // A letter beeps; the decimal point, from the keypad too, is the comma; "-" and ";" go in.
        w.List(Height::G)->setFocus();
        w.List(Height::G)->selectAll();
        // The letter is dropped and the point becomes a comma, so the keys "3a0.5" leave 30,5 in
        // the list.
        testsupport::typeNumberKeys(w.List(Height::G), QStringLiteral("3a0.5"), true);
        QTest::keyClick(w.List(Height::G), Qt::Key_Tab);
        EXPECT_EQ(w.List(Height::G)->text(), "30,5");
        // Two readings separated by a semicolon; their mean, 33, is the abdomen's value.
        noisetest::typeInto(w.List(Height::B), QStringLiteral("32; 34"));
        // Clears the third list, so the first attempt to close meets an incomplete set of heights.
        noisetest::typeInto(w.List(Height::K), QString());
        script.clear();
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_EQ(script.texts(), QStringList{thermal::incompleteHeightsText()});
        EXPECT_TRUE(w.isVisible());
        // The row's earlier mean of 1 is gone as well: a value that no longer matches the lists
        // must not remain beside them.
        EXPECT_TRUE(dm().DatasetNamed("TMikGoWyniki").fieldByName("Tg").isNull());
        noisetest::typeInto(w.List(Height::K), QStringLiteral("31"));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        // With the abdomen counted twice: (30.5 + 2·33 + 31) / 4 = 127.5 / 4 = 31.875.
        EXPECT_DOUBLE_EQ(dm().DatasetNamed("TMikGoWyniki").fieldByName("Tg").asFloat(), 31.875);
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            clickEllipsis(r.DataGrid(), 0, 2);
            // The grid shows the mean rounded to two decimals; the dataset keeps 31.875.
            EXPECT_EQ(r.DataGrid()->model()->index(0, 2).data().toString(), "31,88");
            script.clear();
            script.push(Answer::button(2));  // "Nie": close without the changes
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
            // Only the first 40 characters of the guard's question are compared, so the check
            // identifies the question without depending on the rest of its text.
            EXPECT_EQ(script.texts().value(0).left(40), CloseGuardText(RecordChangesQuestion).left(40));
        },
        &windows);
    // Confirms that the readings window really opened, and once only; without this the checks in
    // its handler could be skipped unnoticed.
    EXPECT_EQ(openings, 1);
    // The table still holds the row as it was added: "1" at the abdomen, nothing at G and a mean
    // of 1. What the readings window left lived only in the unsaved edit.
    EXPECT_EQ(ofRow("TgB", row).toString(), "1");
    EXPECT_EQ(ofRow("TgG", row).toString(), "");
    EXPECT_DOUBLE_EQ(ofRow("Tg", row).toDouble(), 1.0);
}

// The homogeneous window: only "Brzuch:", whose mean is the row's value, and an empty list
// empties it and closes.
TEST_F(HotEnvironmentWindows, TheHomogeneousReadingsWindowTakesTheAbdomenAlone)
{
    // The mean of "25 26" is 25.5; an empty list has no mean and is expected as null, not as zero.
    const struct {
        const char* list;
        std::optional<double> value;
    } cases[] = {{"25 26", 25.5}, {"", std::nullopt}};
    const int place = workplace(QStringLiteral("Jednorodne"), conditions(true, true));
    // The stored mean of 9 agrees with neither case, so a value left over from before would fail
    // both.
    rows(place, {{{"CzasEksp", 60.0}, {"TgB", "1"}, {"TnwB", "1"}, {"TaB", "1"}, {"Ta", 9.0}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // A new set of handlers for each case, because the lambda refers to the case of the
        // current pass.
        noisetest::Windows windows;
        windows.on<ReadingsWindow>("TForm105", [&](ReadingsWindow& w) {
            EXPECT_EQ(w.windowTitle(), "Wyniki pomiarów - temperatura powietrza ta");
            EXPECT_TRUE(w.List(Height::B)->isVisibleTo(&w));
            EXPECT_FALSE(w.List(Height::G)->isVisibleTo(&w));
            typeLists(w, {QString::fromLatin1(c.list)});
            // Unlike the three-height window, this one also closes on an empty list.
            EXPECT_FALSE(w.isVisible());
        });
        onResults(
            place,
            [&](RowsResultsWindow& r) {
                clickEllipsis(r.DataGrid(), 0, 4);
                // Read from the dataset and not from the table, because the row is still being
                // edited at this point.
                const kit::db::Field& ta = dm().DatasetNamed("TMikGoWyniki").fieldByName("Ta");
                EXPECT_EQ(ta.isNull(), !c.value.has_value());
                if (c.value) {
                    EXPECT_DOUBLE_EQ(ta.asFloat(), *c.value);
                }
                // Drops the edit, so the next case starts again from the stored row and the close
                // guard has no changes to ask about.
                dm().DatasetNamed("TMikGoWyniki").cancel();
            },
            &windows);
    }
}

// "Kopiuj wyniki" first saves the row being typed, and refuses to go on when it cannot; then the
// copy window appends the rows of the workplace chosen, here a cold one, to the hot workplace's grid.
TEST_F(HotEnvironmentWindows, KopiujWynikiSavesTheRowThenAppendsTheChosenWorkplacesRows)
{
    const int place = workplace(QStringLiteral("Docelowe"), conditions(true, true));
    // A workplace is added under the current scope line, so the line is switched to MZ for the
    // cold one and back to MG before the windows run.
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("MZ")));
    const int cold = addWorkplace(QStringLiteral("TMikZiZlecenie"), QStringLiteral("Chłodnia"));
    addRows(QStringLiteral("TMikZiWyniki"), QStringLiteral("TMikZiZlecenie"), cold,
            {{{"OpisCzynnosci", "Rampa"}, {"CzasEksp", 30.0}, {"TaB", "-5"}, {"TgB", "-4"}, {"RHB", "80"}, {"VaB", "1"}}});
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), methodKey);
    noisetest::Windows windows;
    // Tells a refused copy, where the window never opens, from one that went through.
    int copies = 0;
    windows.on<domains::ResultsCopyWindow>("TForm107", [&](domains::ResultsCopyWindow& w) {
        ++copies;
        // The sources come from more than one domain, so the workplace's number is searched
        // together with its domain; the number alone might also match a hot workplace.
        ASSERT_TRUE(w.Sources().locate(QStringLiteral("NrStanowiska;Dziedzina"), {cold, QStringLiteral("MZ")}));
        QTest::mouseClick(w.PasteButton(), Qt::LeftButton);
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            ASSERT_TRUE(r.CopyResultsButton()->isVisibleTo(&r));
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            // Only the description is typed. Without a time the row cannot be saved, and that is
            // what stops the first click.
            noisetest::typeCell(r.DataGrid(), 0, 0, "Bez czasu");
            script.clear();
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
            EXPECT_TRUE(script.texts().value(0).startsWith(QStringLiteral("Błąd zapisu wprowadzonych dotychczas danych.")))
                << script.texts().join(u'|').toStdString();
            EXPECT_EQ(copies, 0);
            // Discards the unfinished row, so the second click has nothing left to save and goes
            // on to the copy window.
            dm().DatasetNamed(QStringLiteral("TMikGoWyniki")).cancel();
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
            EXPECT_EQ(copies, 1);
            // One row only: the pasted one. The cancelled row has left no trace in the grid.
            EXPECT_EQ(r.DataGrid()->model()->rowCount(), 1);
            EXPECT_EQ(r.DataGrid()->model()->index(0, 0).data().toString(), "Rampa");
        },
        &windows);
    // The exposure time and the temperature lists arrive in the hot table unchanged, negative
    // readings included, and they are still there after the windows have closed.
    EXPECT_EQ(copytestRows(place), QStringList{"Rampa|30|-5|-4"});
}

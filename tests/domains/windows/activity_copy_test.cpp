// The copy of an activity list into the PD, CD and GT results: the client's airborne workplaces,
// the activity list of the chosen one, and "Wklej" with its fixed sample values.
#include "noise_fixture.h"
#include "results_copy_fixture.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "domains/airborne/activity_copy.h"
#include "domains/results_copy_window.h"
#include "domains/results_window.h"
#include "domains/workplace_list_window.h"
#include "shell/program_modules.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/qstring_printer.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using domains::ResultsCopyWindow;

namespace {

// Keeps a fresh data module per test and the helpers that fill it. The tests lean on the current
// record: a paste goes into the workplace that is current in its dataset, so the target is
// normally the last one added, or is located again before the window is built.
class ActivityCopy : public ::testing::Test {
protected:
    // The workplaces are added under the current order, so it has to be selected before any helper
    // runs.
    void SetUp() override { dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo); }
    DataModule& dm() { return f.dm(); }

    // A workplace of `code` on the first order, with one row in `rows` per activity and one in
    // `secondRows` per short-term activity; its key. It stays the current workplace.
    int addWorkplace(const QString& code, const QString& workplaces, const QString& name,
                     const QString& rows = {}, const QStringList& activities = {},
                     const QString& secondRows = {}, const QStringList& shortTerm = {})
    {
        // The record added next is given neither order nor method, so the scope row for the
        // domain's method must be current first.
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(code));
        const int key = testsupport::addRecord(dm().DatasetNamed(workplaces),
                                               {{"Stanowisko", name},
                                                {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                                                {"DataBadan", QDate(2024, 3, 12)},
                                                {"DataObliczen", QDate(2024, 3, 13)}});
        // The activities are added without naming their workplace and so depend on the new one
        // being current. With the default arguments the inner loop does not run, and no dataset is
        // looked up under an empty name. The order of the texts becomes the row order that later
        // tests count by.
        for (const auto& [set, texts] : {std::pair{rows, activities}, std::pair{secondRows, shortTerm}})
            for (const QString& a : texts)
                testsupport::addRecord(dm().DatasetNamed(set), {{"OpisCzynnosci", a}});
        return key;
    }
    // Gives one string per row with the fields joined by a bar; an empty field leaves nothing
    // between the bars, which sets it apart from a stored 0.
    QStringList stored(const QString& table, const QString& link, int workplace, const QStringList& fields)
    {
        return copytest::storedRows(dm(), table, link, workplace, fields);
    }
    static void choose(ResultsCopyWindow& w, const QString& code, int workplace) { copytest::choose(w, code, workplace); }

    testsupport::DataModuleFixture f;
    // Collects the texts of messages the windows raise, so an empty list at the end of a test
    // means that the user was told nothing.
    kit::forms::ScriptedDialogs dialogs;
};

// The first five fields are the ones a paste sets; XC and NrProbkiR come last and must stay empty,
// hence the two bars at the end of the expected rows.
const QStringList kPdRow{"OpisCzynnosci", "NrProbkiC", "CzasPobieraniaC", "MoC", "MkC", "XC", "NrProbkiR"};

}  // namespace

// The later order first; within an order by workplace, then by domain; only the client's orders.
TEST_F(ActivityCopy, ListsTheClientsAirborneWorkplacesNewestOrderFirst)
{
    // The dates are set explicitly so that the second order is the later one. Sorting by key or by
    // order number could otherwise pass for sorting by date.
    dm().Database1.execute(QStringLiteral("UPDATE ZLECENIE SET DataPrzyjecia = :d WHERE NumerRec = :k"),
                           {{"d", QDate(2008, 3, 10)}, {"k", f.orderNo}});
    dm().Database1.execute(QStringLiteral("UPDATE ZLECENIE SET DataPrzyjecia = :d WHERE NumerRec = :k"),
                           {{"d", QDate(2008, 3, 12)}, {"k", f.secondOrderNo}});
    // The three are added in an order that differs from the expected one, so the list cannot pass
    // by keeping the order of insertion. Two share a name to bring the domain into play as the
    // last sort key.
    addWorkplace("PD", "TPylDiZlecenie", "Malarz");
    addWorkplace("GT", "TChemToZlecenie", "Betoniarz");
    addWorkplace("CD", "TChemDiZlecenie", "Malarz");
    ResultsCopyWindow w(airborne::personalDustCopy());
    EXPECT_EQ(w.objectName(), "TForm55");
    EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla pyłów przemysłowych metoda dozymetrii indywidualnej.");
    QStringList headers;
    const QAbstractItemModel* model = w.SourcesGrid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Numer zlecenia", "Data badań", "Stanowisko", "Oznaczany związek",
                                    "Miejsce pomiarów", "Dziedzina badań"}));

    kit::db::Query& s = w.Sources();
    QStringList orders, mine;
    QSet<QString> codes;
    for (s.first(); !s.eof(); s.next()) {
        orders << s.fieldByName("NumerEwidencyjnyZlecania").asString();
        // The field holds the short code, while displayText further down gives the long name the
        // user sees.
        codes << s.fieldByName("Dziedzina").asString();
        const QString name = s.fieldByName("Stanowisko").asString();
        // The fixture brings workplaces of its own, so the exact comparison is limited to the
        // names added here.
        if (name == "Malarz" || name == "Betoniarz")
            mine << name + "|" + s.fieldByName("Dziedzina").displayText() + "|" + s.fieldByName("CechaKrotko").asString();
    }
    // Stops the test before first() is called on an empty list.
    ASSERT_FALSE(orders.isEmpty());
    EXPECT_EQ(orders.first(), "2/2024");
    // Together with the check above, this shows that the rows of the later order form one block at
    // the front: with two of them, the last index must be 1.
    EXPECT_EQ(orders.lastIndexOf("2/2024"), orders.count("2/2024") - 1) << orders.join(',').toStdString();
    EXPECT_EQ(orders.count("3/2024"), 0) << "another client's order";
    EXPECT_EQ(codes, (QSet<QString>{"PS", "PD", "PW", "CS", "CD", "GT"}));
    // The dust workplace has no short substance name, so its entry ends with an empty part.
    EXPECT_EQ(mine, (QStringList{
                        "Betoniarz|Chemia pomiary za pomocą przyrządów o bezpośrednim odczycie|Benzen",
                        "Malarz|Chemia (w tym metale) próbki powietrza metoda dozymetrii indywidualnej|Benzen",
                        "Malarz|Pyły metoda dozymetrii indywidualnej|",
                    }));
}

// The activity list follows the chosen workplace's domain; a PS workplace's activities arrive as
// personal-dust samples with the fixed values, after the target's own rows, the rest left empty.
TEST_F(ActivityCopy, TheActivityListFollowsTheDomainAndPastesWithFixedValues)
{
    // The PS workplace supplies the rows to paste; the PW one makes sure that its domain occurs
    // among the sources.
    const int ps = addWorkplace("PS", "TPylStZlecenie", "Szlifierz", "TPylStWyniki", {"Szlifowanie", "Cięcie"});
    addWorkplace("PW", "TPylWlZlecenie", "Izolator", "TPylWlRWyniki", {"Montaż izolacji"});
    const int target = addWorkplace("PD", "TPylDiZlecenie", "Cel", "TPylDiWyniki", {"Własna czynność"});
    // Read before the paste, so that the final comparison also proves the target's own row was
    // left unchanged and in front.
    const QStringList own = stored("PYLDIWYNIKI", "NrPylDsZlec", target, kPdRow);
    // The paste posts through this dataset, and the test opens it beforehand.
    dm().DatasetNamed(QStringLiteral("TPylDiWyniki")).open();
    ResultsCopyWindow w(airborne::personalDustCopy());
    w.show();
    for (const auto& [code, table] : {std::pair{"PW", "PYLWLRWYNIKI"}, std::pair{"CS", "CHEMSTWYNIKI"},
                                      std::pair{"GT", "CHEMTOKWYNIKI"}, std::pair{"CD", "CHEMDIWYNIKI"},
                                      std::pair{"PD", "PYLDIWYNIKI"}, std::pair{"PS", "PYLSTWYNIKI"}}) {
        // Moving the source cursor is enough to switch the activity list to another table. Any
        // workplace of the domain will do here; the exact one is chosen after the loop.
        ASSERT_TRUE(w.Sources().locate(QStringLiteral("Dziedzina"), QString::fromLatin1(code)));
        EXPECT_EQ(w.Tasks().tableName(), QString::fromLatin1(table)) << code;
    }
    choose(w, "PS", ps);
    EXPECT_EQ(w.Tasks().recordCount(), 2);
    // The list shows what would be copied and takes no input.
    EXPECT_FALSE(w.TasksGrid()->isEnabled());
    QTest::mouseClick(w.PasteButton(), Qt::LeftButton);
    // A paste that succeeds closes the window.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored("PYLDIWYNIKI", "NrPylDsZlec", target, kPdRow),
              (own + QStringList{"Szlifowanie|0|0|0|0||", "Cięcie|0|0|0|0||"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A workplace copied onto itself gains each of its activities once.
TEST_F(ActivityCopy, ASelfCopyAppendsExactlyItsOwnRows)
{
    const int pd = addWorkplace("PD", "TPylDiZlecenie", "Ślusarz", "TPylDiWyniki", {"Gięcie", "Spawanie", "Szlifowanie"});
    // Source and target are the same table here, so rows appended during the paste could turn up
    // in the list being read. The paste must stop after the three rows that were there at the
    // start.
    dm().DatasetNamed(QStringLiteral("TPylDiWyniki")).open();
    ResultsCopyWindow w(airborne::personalDustCopy());
    choose(w, "PD", pd);
    EXPECT_TRUE(w.Wklej());
    const QStringList rows = stored("PYLDIWYNIKI", "NrPylDsZlec", pd, {"OpisCzynnosci", "NrProbkiC"});
    // Three original rows and three copies. The assertion comes first because the next line skips
    // the originals by position.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.mid(3), (QStringList{"Gięcie|0", "Spawanie|0", "Szlifowanie|0"}));
}

// TForm59 takes the short-term rows only from a CD workplace, each with its time of 15 min;
// TForm63 does the same with the processes of a GT workplace.
TEST_F(ActivityCopy, TheShortTermRowsComeOnlyFromTheWindowsOwnDomain)
{
    const int cd = addWorkplace("CD", "TChemDiZlecenie", "Lakiernik", "TChemDiWyniki", {"Lakierowanie", "Mycie"},
                                "TChemDiChWyniki", {"Natrysk"});
    const int pd = addWorkplace("PD", "TPylDiZlecenie", "Tynkarz", "TPylDiWyniki", {"Tynkowanie"});
    const int gt = addWorkplace("GT", "TChemToZlecenie", "Operator", "TChemToWyniki", {"Obsługa pieca"},
                                "TChemToChWyniki", {"Spust", "Zasyp"});
    // The long and the short-term table name their mass and result fields differently, so each
    // needs its own list. For GT one list fits both tables.
    const QStringList cdRow{"OpisCzynnosci", "NrProbki", "CzasPobierania", "MoC", "XC"};
    const QStringList cdShort{"OpisCzynnosci", "NrProbki", "CzasPobierania", "MoCh", "XCh"};
    const QStringList gtRow{"OpisCzynnosci", "CzasNarazenia", "Stezenie", "Xg"};

    // Added after the sources, which makes it the current workplace and so the target of both
    // pastes below.
    const int cdTarget = addWorkplace("CD", "TChemDiZlecenie", "Cel CD");
    dm().DatasetNamed(QStringLiteral("TChemDiWyniki")).open();
    dm().DatasetNamed(QStringLiteral("TChemDiChWyniki")).open();
    // Both pastes go into the same target and accumulate. The dust workplace comes second, so a
    // stray short-term row from it would show up next to Natrysk.
    for (const auto& [code, source] : {std::pair{"CD", cd}, std::pair{"PD", pd}}) {
        ResultsCopyWindow w(airborne::personalChemicalCopy());
        EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla czynników chemicznych (w tym metale), pobieranie próbek "
                                   "powietrza metodą dozymetrii indywidualnej.");
        choose(w, code, source);
        EXPECT_TRUE(w.Wklej());
    }
    // Two rows come from the CD workplace and one from the dust workplace, with number, time and
    // mass 0 and the result left empty.
    EXPECT_EQ(stored("CHEMDIWYNIKI", "NrChemDiZlec", cdTarget, cdRow),
              (QStringList{"Lakierowanie|0|0|0|", "Mycie|0|0|0|", "Tynkowanie|0|0|0|"}));
    // The sample number is 0 and the time 15; the second paste has added nothing here.
    EXPECT_EQ(stored("CHEMDICHWYNIKI", "NrChemDiZlec", cdTarget, cdShort), (QStringList{"Natrysk|0|15|0|"}));

    const int gtTarget = addWorkplace("GT", "TChemToZlecenie", "Cel GT");
    dm().DatasetNamed(QStringLiteral("TChemToWyniki")).open();
    dm().DatasetNamed(QStringLiteral("TChemToChWyniki")).open();
    // The CD workplace has a short-term row of its own, yet it must not reach the GT target: a
    // matching kind of list is not enough, the domain has to match.
    for (const auto& [code, source] : {std::pair{"GT", gt}, std::pair{"CD", cd}}) {
        ResultsCopyWindow w(airborne::directReadingCopy());
        EXPECT_EQ(w.windowTitle(),
                  "Kopiuj wyniki dla czynników chemicznych, pomiary za pomocą przyrządów o bezpośrednim odczycie");
        choose(w, code, source);
        EXPECT_TRUE(w.Wklej());
    }
    // The activities of both sources arrive with time and concentration 0.
    EXPECT_EQ(stored("CHEMTOKWYNIKI", "NrChemToZlec", gtTarget, gtRow),
              (QStringList{"Obsługa pieca|0|0|", "Lakierowanie|0|0|", "Mycie|0|0|"}));
    // Here the 15 goes into CzasNarazenia; Natrysk from the CD workplace is absent.
    EXPECT_EQ(stored("CHEMTOKCHWYNIKI", "NrChemToZlec", gtTarget, gtRow), (QStringList{"Spust|15|0|", "Zasyp|15|0|"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Before any workplace is chosen each window lists its own domain's activities; a client without
// airborne workplaces copies nothing.
TEST_F(ActivityCopy, AClientWithoutAirborneWorkplacesCopiesNothing)
{
    // The window lists the workplaces of the current client, so moving to another client is what
    // empties the list.
    dm().TKlient.locate(QStringLiteral("NumerRec"), f.secondClientNo);
    const int rows = f.count(QStringLiteral("PYLDIWYNIKI"));
    // The specifications are taken by address, so the pairs hold pointers to the objects the
    // functions return and not copies.
    for (const auto& [spec, table] : {std::pair{&airborne::personalDustCopy(), "PYLDIWYNIKI"},
                                      std::pair{&airborne::personalChemicalCopy(), "CHEMDIWYNIKI"},
                                      std::pair{&airborne::directReadingCopy(), "CHEMTOKWYNIKI"}}) {
        ResultsCopyWindow w(*spec);
        EXPECT_TRUE(w.Sources().isEmpty());
        EXPECT_EQ(w.Tasks().tableName(), QString::fromLatin1(table));
        // Having nothing to copy counts as success, not as an error, and gives no message.
        EXPECT_TRUE(w.Wklej());
    }
    EXPECT_EQ(f.count(QStringLiteral("PYLDIWYNIKI")), rows);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A row the target refuses is left out and the paste goes on; one message at the end names each
// row left out, of either list, and why; the window closes.
TEST_F(ActivityCopy, ARefusedRowIsSkippedAndNamedOnceAtTheEnd)
{
    // One row will be refused in each list, in the middle of the first and at the start of the
    // second. This shows that the paste continues both within a list and from one list to the
    // next.
    const int cd = addWorkplace("CD", "TChemDiZlecenie", "Lakiernik", "TChemDiWyniki", {"Gruntowanie", "Szlifowanie", "Lakierowanie"},
                                "TChemDiChWyniki", {"Natrysk", "Czyszczenie pistoletu"});
    const int target = addWorkplace("CD", "TChemDiZlecenie", "Cel");
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TChemDiWyniki"));
    kit::db::Table& shortTerm = dm().DatasetNamed(QStringLiteral("TChemDiChWyniki"));
    rows.open();
    shortTerm.open();
    // Builds a hook that throws for one activity and lets others through. It captures the bare
    // pointer, which stays valid because the callers pass string literals.
    auto refuse = [](const char* activity) {
        return [activity](kit::db::Dataset& d) {
            if (d.fieldByName("OpisCzynnosci").asString() == QString::fromUtf8(activity))
                throw kit::Error(QStringLiteral("Odmowa zapisu."));
        };
    };
    rows.beforePost = refuse("Szlifowanie");
    shortTerm.beforePost = refuse("Natrysk");
    ResultsCopyWindow w(airborne::personalChemicalCopy());
    w.show();
    choose(w, "CD", cd);
    // The result is false as soon as a row was left out, although the others were stored and the
    // window closes.
    EXPECT_FALSE(w.Wklej());
    // The hooks are removed before the checks so that they cannot affect later use of the
    // datasets.
    rows.beforePost = nullptr;
    shortTerm.beforePost = nullptr;
    EXPECT_FALSE(w.isVisible());
    // A refused row must be cancelled; otherwise the dataset would stay in insert mode with the
    // half-filled record.
    EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(shortTerm.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(stored("CHEMDIWYNIKI", "NrChemDiZlec", target, {"OpisCzynnosci"}),
              (QStringList{"Gruntowanie", "Lakierowanie"}));
    // The row after the refused one arrives with its fixed time of 15.
    EXPECT_EQ(stored("CHEMDICHWYNIKI", "NrChemDiZlec", target, {"OpisCzynnosci", "CzasPobierania"}),
              (QStringList{"Czyszczenie pistoletu|15"}));
    // A list with one entry means one message for both lists. The number is the position in the
    // source list: Szlifowanie is second there, Natrysk first in its own. Rows of the second list
    // also carry the title of their table.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Nie skopiowano wiersza 2: Odmowa zapisu.\n"
                           "Nie skopiowano wiersza 1 tabeli \"Ocena zgodności warunków pracy z NDSCh\": Odmowa zapisu."}));
}

// "Kopiuj wyniki" of the CD results window opens TForm59 on the workplace being edited; what it
// pastes is in both of the window's grids when it closes.
TEST_F(ActivityCopy, TheResultsWindowsCopyButtonPastesIntoBothGrids)
{
    // The domain windows have to be registered before RunDomainWindow can open one by its code.
    InstallDomains();
    const int source = addWorkplace("CD", "TChemDiZlecenie", "Lakiernik", "TChemDiWyniki", {"Lakierowanie", "Mycie"},
                                    "TChemDiChWyniki", {"Natrysk"});
    const int target = addWorkplace("CD", "TChemDiZlecenie", "Cel");
    // The helpers above left these open. Closing them makes the windows open what they need
    // themselves, as in a normal run.
    for (const char* set : {"TChemDiZlecenie", "TChemDiWyniki", "TChemDiChWyniki"})
        dm().DatasetNamed(QString::fromLatin1(set)).close();
    int pasted = 0;
    // Each handler is tied to a window's object name and runs when that window appears, so they
    // must be registered before the run starts.
    noisetest::Windows windows;
    windows.on<domains::WorkplaceListWindow>("TForm56", [&](domains::WorkplaceListWindow& list) {
        // The source was added before the target, and the list has to stand on the target before
        // the results are opened. A failed assertion leaves just this lambda, not the test.
        ASSERT_TRUE(dm().DatasetNamed(QStringLiteral("TChemDiZlecenie")).locate(QStringLiteral("NumerRec"), target));
        list.EnterResults();
    });
    windows.on<domains::ResultsWindow>("TForm58", [&](domains::ResultsWindow& r) {
        ASSERT_TRUE(r.CopyResultsButton()->isVisible());
        // The click returns after the copy window has closed, so the row counts below already
        // describe the state after the paste.
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        EXPECT_EQ(r.DataGrid()->model()->rowCount(), 2);
        EXPECT_EQ(r.SecondGrid()->model()->rowCount(), 1);
    });
    windows.on<ResultsCopyWindow>("TForm59", [&](ResultsCopyWindow& w) {
        ++pasted;
        choose(w, "CD", source);
        QTest::mouseClick(w.PasteButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("CD")));
    // The checks inside the handlers count for nothing if the handler is not reached; the counter
    // proves that the copy window opened exactly once.
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(stored("CHEMDIWYNIKI", "NrChemDiZlec", target, {"OpisCzynnosci", "NrProbki"}),
              (QStringList{"Lakierowanie|0", "Mycie|0"}));
    EXPECT_EQ(stored("CHEMDICHWYNIKI", "NrChemDiZlec", target, {"OpisCzynnosci", "CzasPobierania"}),
              (QStringList{"Natrysk|15"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// TForm137 appends a PW source's fibre counts and mass samples with their fixed values, from
// any other domain the activities as fibre rows only; a copy onto itself adds each row once.
TEST_F(ActivityCopy, TheFibresCopyTakesMassSamplesOnlyFromAFibresWorkplace)
{
    // Three fibre counts and two mass samples: the different sizes make a mix-up of the two lists
    // visible in the counts below.
    const int pw = addWorkplace("PW", "TPylWlZlecenie", "Izolator", "TPylWlRWyniki", {"Cięcie", "Montaż", "Sprzątanie"},
                                "TPylWlCWyniki", {"Ważenie", "Szlifowanie"});
    const int ps = addWorkplace("PS", "TPylStZlecenie", "Szlifierz", "TPylStWyniki", {"Szlifowanie wełny"});
    // Fibre rows have the count LC where mass rows have the two masses MoC and MkC.
    const QStringList fibreRow{"OpisCzynnosci", "NrProbkiC", "CzasPobieraniaC", "LC", "XC"};
    const QStringList massRow{"OpisCzynnosci", "NrProbkiC", "CzasPobieraniaC", "MoC", "MkC", "XC"};
    const int target = addWorkplace("PW", "TPylWlZlecenie", "Cel PW");
    dm().DatasetNamed(QStringLiteral("TPylWlRWyniki")).open();
    dm().DatasetNamed(QStringLiteral("TPylWlCWyniki")).open();
    // Both sources are pasted into the same target. The PS workplace comes second, so its activity
    // must appear at the end of the fibre rows and nowhere among the mass samples.
    for (const auto& [code, source] : {std::pair{"PW", pw}, std::pair{"PS", ps}}) {
        ResultsCopyWindow w(airborne::fibresCopy());
        EXPECT_EQ(w.objectName(), "TForm137");
        EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla pyłu i włókien respirabilnych, pobieranie próbek powietrza "
                                   "metodą dozymetrii indywidualnej.");
        // The long caption is not cut in the title bar.
        QFont bold = w.font();
        bold.setBold(true);
        EXPECT_GT(w.width(), QFontMetrics(bold).horizontalAdvance(w.windowTitle()));
        choose(w, code, source);
        EXPECT_TRUE(w.Wklej());
    }
    EXPECT_EQ(stored("PYLWLRWYNIKI", "NrPylDsZlec", target, fibreRow),
              (QStringList{"Cięcie|0|0|0|", "Montaż|0|0|0|", "Sprzątanie|0|0|0|", "Szlifowanie wełny|0|0|0|"}));
    EXPECT_EQ(stored("PYLWLCWYNIKI", "NrPylDsZlec", target, massRow),
              (QStringList{"Ważenie|0|0|0|0|", "Szlifowanie|0|0|0|0|"}));

    // The target added last is still current; without this step the copy would go there and not
    // onto the source itself.
    dm().DatasetNamed(QStringLiteral("TPylWlZlecenie")).locate(QStringLiteral("NumerRec"), pw);
    ResultsCopyWindow self(airborne::fibresCopy());
    choose(self, "PW", pw);
    EXPECT_TRUE(self.Wklej());
    // Three rows become six and two become four: each list is copied once, without picking up its
    // own new rows.
    EXPECT_EQ(stored("PYLWLRWYNIKI", "NrPylDsZlec", pw, {"OpisCzynnosci"}).size(), 6);
    EXPECT_EQ(stored("PYLWLCWYNIKI", "NrPylDsZlec", pw, {"OpisCzynnosci"}).size(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A row the fibres target refuses stops the paste there: the rows before it stay, each whole,
// that one is cancelled, the message names it, and the window stays open.
TEST_F(ActivityCopy, ARefusedFibreRowStopsThePasteNamingIt)
{
    // The refused row is the middle one, so there is a row before it that must stay and one after
    // it that must not arrive. The mass sample shows whether the second list is still started.
    const int pw = addWorkplace("PW", "TPylWlZlecenie", "Izolator", "TPylWlRWyniki", {"Cięcie", "Montaż", "Sprzątanie"},
                                "TPylWlCWyniki", {"Ważenie"});
    const int target = addWorkplace("PW", "TPylWlZlecenie", "Cel");
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TPylWlRWyniki"));
    rows.open();
    dm().DatasetNamed(QStringLiteral("TPylWlCWyniki")).open();
    // Throwing in beforePost refuses the row at the moment it would be stored, after its fields
    // have been filled.
    rows.beforePost = [](kit::db::Dataset& d) {
        if (d.fieldByName("OpisCzynnosci").asString() == QStringLiteral("Montaż"))
            throw kit::Error(QStringLiteral("Odmowa zapisu."));
    };
    ResultsCopyWindow w(airborne::fibresCopy());
    w.show();
    choose(w, "PW", pw);
    EXPECT_FALSE(w.Wklej());
    rows.beforePost = nullptr;
    // Unlike the CD copy, which skips a refused row and closes, this one stops and leaves the
    // window up.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
    // The row stored before the stop has its fixed values, not just its text.
    EXPECT_EQ(stored("PYLWLRWYNIKI", "NrPylDsZlec", target, {"OpisCzynnosci", "NrProbkiC", "CzasPobieraniaC", "LC"}),
              (QStringList{"Cięcie|0|0|0"}));
    // The mass samples come after the fibre rows, so a stop in the first list means that none of
    // them arrives.
    EXPECT_TRUE(stored("PYLWLCWYNIKI", "NrPylDsZlec", target, {"OpisCzynnosci"}).isEmpty());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Nie skopiowano wiersza 2: Odmowa zapisu."}));
}

// TForm69 appends a CS workplace's NDS and NDSCh rows with their times of 0, and only the NDS
// rows from a workplace of another domain; a CS workplace copied onto itself gains each row once.
TEST_F(ActivityCopy, StationaryChemicalRowsComeInBothKindsOnlyFromAStationaryChemicalWorkplace)
{
    // Both sources have a short-term row, so the absence of Natrysk from the target depends on the
    // domain check and not on a missing row.
    const int cs = addWorkplace("CS", "TChemStZlecenie", "Operator", "TChemStWyniki", {"Mieszanie", "Ważenie"},
                                "TChemStChWyniki", {"Zasyp"});
    const int cd = addWorkplace("CD", "TChemDiZlecenie", "Lakiernik", "TChemDiWyniki", {"Lakierowanie"},
                                "TChemDiChWyniki", {"Natrysk"});
    const int target = addWorkplace("CS", "TChemStZlecenie", "Cel CS");
    dm().DatasetNamed(QStringLiteral("TChemStWyniki")).open();
    dm().DatasetNamed(QStringLiteral("TChemStChWyniki")).open();
    // One field list serves both tables, since the NDS and NDSCh rows share these names. Both
    // times are 0 here, unlike the 15 of the CD and GT short-term rows.
    const QStringList row{"OpisCzynnosci", "CzasNarazenia", "Xg"};
    for (const auto& [code, source] : {std::pair{"CS", cs}, std::pair{"CD", cd}}) {
        ResultsCopyWindow w(airborne::stationaryChemicalCopy());
        EXPECT_EQ(w.objectName(), "TForm69");
        EXPECT_EQ(w.windowTitle(),
                  "Kopiuj wyniki dla czynników chemicznych, pobieranie próbek powietrza metodą stacjonarną.");
        choose(w, code, source);
        EXPECT_TRUE(w.Wklej());
    }
    // The CD workplace gives its one long-term activity, placed after the two from the CS
    // workplace.
    EXPECT_EQ(stored("CHEMSTWYNIKI", "NrChemStZlec", target, row),
              (QStringList{"Mieszanie|0|", "Ważenie|0|", "Lakierowanie|0|"}));
    EXPECT_EQ(stored("CHEMSTCHWYNIKI", "NrChemStZlec", target, row), (QStringList{"Zasyp|0|"}));

    // Moves back from the target to the source, so that the window opened next copies onto its own
    // workplace.
    dm().DatasetNamed(QStringLiteral("TChemStZlecenie")).locate(QStringLiteral("NumerRec"), cs);
    ResultsCopyWindow self(airborne::stationaryChemicalCopy());
    choose(self, "CS", cs);
    EXPECT_TRUE(self.Wklej());
    // The copies follow the originals in the same order, and the paste ends there, although it
    // appends to the table it reads from.
    EXPECT_EQ(stored("CHEMSTWYNIKI", "NrChemStZlec", cs, {"OpisCzynnosci"}),
              (QStringList{"Mieszanie", "Ważenie", "Mieszanie", "Ważenie"}));
    EXPECT_EQ(stored("CHEMSTCHWYNIKI", "NrChemStZlec", cs, {"OpisCzynnosci"}), (QStringList{"Zasyp", "Zasyp"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A row TForm69's target refuses stops the paste there: the rows before it stay, each whole, the
// refused one is cancelled and named, nothing after it arrives, and the window stays open.
TEST_F(ActivityCopy, AStationaryChemicalRowRefusedPartWayStopsThePasteThere)
{
    // Pakowanie follows the refused row and Zasyp is in the second list; neither may arrive once
    // the paste has stopped.
    const int cs = addWorkplace("CS", "TChemStZlecenie", "Operator", "TChemStWyniki",
                                {"Mieszanie", "Ważenie", "Pakowanie"}, "TChemStChWyniki", {"Zasyp"});
    const int target = addWorkplace("CS", "TChemStZlecenie", "Cel");
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TChemStWyniki"));
    rows.open();
    dm().DatasetNamed(QStringLiteral("TChemStChWyniki")).open();
    rows.beforePost = [](kit::db::Dataset& d) {
        if (d.fieldByName("OpisCzynnosci").asString() == QStringLiteral("Ważenie"))
            throw kit::Error(QStringLiteral("Odmowa zapisu."));
    };
    ResultsCopyWindow w(airborne::stationaryChemicalCopy());
    w.show();
    choose(w, "CS", cs);
    // The refusal is reported through the return value and the message; the exception thrown by
    // the hook does not leave Wklej.
    EXPECT_FALSE(w.Wklej());
    rows.beforePost = nullptr;
    EXPECT_TRUE(w.isVisible());
    // The record being inserted has been cancelled, so the dataset can be used again while the
    // window stays open.
    EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(stored("CHEMSTWYNIKI", "NrChemStZlec", target, {"OpisCzynnosci", "CzasNarazenia"}),
              (QStringList{"Mieszanie|0"}));
    // The NDSCh rows come after the NDS rows and are not started after a refusal.
    EXPECT_TRUE(stored("CHEMSTCHWYNIKI", "NrChemStZlec", target, {"OpisCzynnosci"}).isEmpty());
    // The number counts rows of the source list, where Ważenie is second.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Nie skopiowano wiersza 2: Odmowa zapisu."}));
}

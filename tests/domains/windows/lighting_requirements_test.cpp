// The lighting-requirement list: filled in from the main window's legal-bases item, picked from
// into an area row of workplace lighting, and what the picker says while the lists are empty.
#include "noise_fixture.h"

#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/lighting_requirements_window.h"
#include "kit/forms/db_navigator.h"
#include "shell/program_modules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using kit::forms::Answer;
using kit::forms::NavigatorButton;
using lighting::LightingRequirementsWindow;
using noisetest::typeCell;

namespace {

// Types a cell of the grid's current record (a row just inserted included).
void typeHere(kit::forms::DbGrid* grid, int column, const QString& text)
{
    // The row is read from the grid at the moment of the call, so after an Insert the text goes
    // into the new row and no caller has to work out its index.
    typeCell(grid, grid->currentRecord(), column, text);
}

// Each test gets an order, its OS scope line, one room and one area row whose old norm values are
// easy to tell from what the picker writes. rows() shows the area row with its pending changes,
// stored() what has been posted, and comparing the two tells an edit left open from a saved one.
class LightingRequirements : public ::testing::Test {
protected:
    LightingRequirements()
    {
        InstallDomains();
        lighting::installRequirementsEditor();
        // The records are selected or added from the outside in: the order, its OS line, the room,
        // then the area row.
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("OS"));
        kit::db::Table& rooms = dm().DatasetNamed(QStringLiteral("TOswZlecenie"));
        rooms.open();
        testsupport::addRecord(rooms, {{"DataBadan", QDate(2024, 9, 2)},
                                       {"DataObliczen", QDate(2024, 9, 3)},
                                       {"MiejscePomiarow", QStringLiteral("Biuro Łódź")}});
        // The key is kept in `area` for locating the row and for reading its stored fields. 300
        // and 0.4 differ from the 150 and the empty Uo of the point picked later, so a field the
        // picker skipped would show.
        area = testsupport::addRecord(rows(), {{"Strefa", QStringLiteral("Biurko")},
                                                        {"Natezenie", QStringLiteral("500 520 480")},
                                                        {"NormaTyt", QStringLiteral("dotychczasowa")},
                                                        {"Okreslenie", QStringLiteral("dotychczasowy")},
                                                        {"NormaE", 300},
                                                        {"NormaU", 0.4}});
    }
    ~LightingRequirements() override
    {
        // The area rows close before the rooms, the reverse of the order in which they were
        // filled. This body runs before the member `f` is destroyed, so the data module is still
        // there to be asked for them.
        rows().close();
        dm().DatasetNamed(QStringLiteral("TOswZlecenie")).close();
    }
    DataModule& dm() { return f.dm(); }
    kit::db::Table& rows() { return dm().DatasetNamed(QStringLiteral("TOswWyniki")); }
    QVariant stored(const char* field) { return noisetest::stored(dm(), "OSWWYNIKI", field, area); }
    // Two norms, the second with a point whose texts outgrow the row's fields and whose Uo is empty.
    void fillLists()
    {
        auto& db = dm().Database1;
        db.execute("INSERT INTO O_OSWIETLENIE_TAB (Tabela) VALUES ('PN-EN 12464-1:2022 Tabela 5.26 Biura')");
        // The highest key is that of the norm just inserted, as long as it is read before the next
        // norm goes in; the point below needs it for NumerTAB.
        const int office = db.scalar("SELECT MAX(NumerRec) FROM O_OSWIETLENIE_TAB").toInt();
        db.execute("INSERT INTO O_OSWIETLENIE_POLE (NumerTAB, Okreslenie, Natezenie, Rownomiernosc) "
                   "VALUES (:t, '5.26.2 Pisanie, czytanie', 500, 0.6)",
                   {{"t", office}});
        db.execute("INSERT INTO O_OSWIETLENIE_TAB (Tabela) VALUES (:t)", {{"t", longNorm}});
        const int halls = db.scalar("SELECT MAX(NumerRec) FROM O_OSWIETLENIE_TAB").toInt();
        // Rownomiernosc is left out, so it stays empty for this point; the picking test expects it
        // to arrive in the area row as 0.
        db.execute("INSERT INTO O_OSWIETLENIE_POLE (NumerTAB, Okreslenie, Natezenie) VALUES (:t, :o, 150)",
                   {{"t", halls}, {"o", longPoint}});
    }

    // 30 characters of heading and 120 letters make 150, past the 120 the picker keeps. The letter
    // Ż takes two bytes in UTF-8, so a cut made by bytes would leave a shorter text than one made
    // by characters.
    const QString longNorm = QStringLiteral("PN-EN 12464-1:2022 Tabela 5.5 ") + QString(120, QChar(u'Ż'));
    const QString longPoint = QStringLiteral("5.5.1 Hale ") + QString(130, QChar(u'ś'));
    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
    int area = 0;
};

}  // namespace

// Typing goes where a new norm or point is written: the lists open with the focus in the norms,
// and each list's add button puts it into the new row, never on a button a space would press.
TEST_F(LightingRequirements, TheFocusIsInTheNormsOnOpeningAndInTheNewRowAfterEachAdd)
{
    fillLists();
    noisetest::Windows windows;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        EXPECT_EQ(QApplication::focusWidget(), w.TablesGrid());
        const struct {
            kit::forms::DbNavigator* navigator;
            kit::forms::DbGrid* grid;
        } lists[] = {{w.TablesNavigator(), w.TablesGrid()}, {w.PointsNavigator(), w.PointsGrid()}};
        for (const auto& l : lists) {
            SCOPED_TRACE(l.grid->objectName().toStdString());
            // The focus is first sent to the close button. Otherwise the norms grid could still
            // hold it from the opening and the check after the click would prove nothing.
            w.CloseButton()->setFocus();
            QTest::mouseClick(l.navigator->button(NavigatorButton::Insert), Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), l.grid);
            // The view's current cell and the dataset's current record are separate things; if
            // they differed, typing would land in a row other than the new one.
            EXPECT_EQ(l.grid->currentIndex().row(), l.grid->currentRecord());
            EXPECT_EQ(l.grid->currentIndex().column(), 0);
            // The new row is given up before the next pass, so the final close has no row being
            // typed to ask about.
            l.navigator->perform(NavigatorButton::Cancel);
        }
        w.close();
    });
    ASSERT_TRUE(RunAction(QStringLiteral("Panel36")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// Opened from the main window, the lists can be edited but not picked from. The test adds one norm
// and three points, the last still unposted at closing, then opens the window again and deletes
// the norm.
TEST_F(LightingRequirements, TheMainWindowsItemFillsTheListsWithoutPicking)
{
    noisetest::Windows windows;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Wykaz wymagań oświetleniowych");
        EXPECT_FALSE(w.PickButton()->isVisible());
        w.TablesNavigator()->perform(NavigatorButton::Insert);
        typeHere(w.TablesGrid(), 0, QStringLiteral("PN-EN 12464-1 Tabela 5.26"));
        // The norm is posted before a point is inserted, since the points are tied to it by its
        // key in NumerTAB.
        w.TablesNavigator()->perform(NavigatorButton::Post);
        for (const char* point : {"Pisanie", "Kreślenie"}) {
            w.PointsNavigator()->perform(NavigatorButton::Insert);
            typeHere(w.PointsGrid(), 0, QString::fromUtf8(point));
            typeHere(w.PointsGrid(), 1, QStringLiteral("750"));
            typeHere(w.PointsGrid(), 2, QStringLiteral("0,7"));
            w.PointsNavigator()->perform(NavigatorButton::Post);
        }
        // A point still being typed is saved by the close guard's "Tak".
        w.PointsNavigator()->perform(NavigatorButton::Insert);
        typeHere(w.PointsGrid(), 0, QStringLiteral("Rysunek"));
        // The answer has to be waiting before the click, because the question comes up while the
        // click is still being handled.
        script.push(Answer::button(1));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Wybrano, 0);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("Panel36")));
    EXPECT_EQ(Form49, nullptr);
    EXPECT_EQ(f.count("O_OSWIETLENIE_TAB"), 1);
    const int table = dm().Database1.scalar("SELECT NumerRec FROM O_OSWIETLENIE_TAB").toInt();
    EXPECT_EQ(f.count("O_OSWIETLENIE_POLE", "NumerTAB", table), 3);
    EXPECT_EQ(dm().Database1.scalar("SELECT Rownomiernosc FROM O_OSWIETLENIE_POLE WHERE Okreslenie = 'Pisanie'").toDouble(),
              0.7);
    // Nothing was picked: the area row is as it was.
    EXPECT_EQ(stored("NormaTyt").toString(), "dotychczasowa");
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();

    // A norm deleted there goes with its points.
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        w.TablesNavigator()->setConfirmDelete(false);
        w.TablesNavigator()->perform(NavigatorButton::Delete);
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("Panel36")));
    EXPECT_EQ(f.count("O_OSWIETLENIE_TAB"), 0);
    EXPECT_EQ(f.count("O_OSWIETLENIE_POLE"), 0);
}

// Em and Uo typed as a technician types them: the decimal point, from the main keys or the keypad,
// is the comma; a text that is no number is refused naming its column, and stays in its cell.
TEST_F(LightingRequirements, EmAndUoTypedWithADecimalPointAreTheNumbersTyped)
{
    noisetest::Windows windows;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        w.TablesNavigator()->perform(NavigatorButton::Insert);
        typeHere(w.TablesGrid(), 0, QStringLiteral("PN-EN 12464-1 Tabela 5.26"));
        w.TablesNavigator()->perform(NavigatorButton::Post);
        w.PointsNavigator()->perform(NavigatorButton::Insert);
        typeHere(w.PointsGrid(), 0, QStringLiteral("Pisanie"));
        kit::forms::DbGrid* g = w.PointsGrid();
        // The order of the slips matters. The two good numbers go in first, so each refused text
        // has an earlier value in its cell to fall back to: "7.5.0" is shown as "7,5,0", refused,
        // and after Escape Em is 500.5 again.
        const struct {
            int column;
            const char* keys;
            bool keypad;
            const char* refused;  // the message, when the text is no number
        } slips[] = {
            {1, "500.5", true, nullptr},
            {2, "0.4", false, nullptr},
            {2, "2OO", false, "\"2OO\" nie jest poprawną liczbą. Popraw wartość w polu \"Uo\"."},
            {1, "7.5.0", true, "\"7,5,0\" nie jest poprawną liczbą. Popraw wartość w polu \"Em [lx]\"."},
        };
        for (const auto& s : slips) {
            SCOPED_TRACE(s.keys);
            script.clear();
            noisetest::typeNumberCell(g, g->currentRecord(), s.column, QString::fromLatin1(s.keys), s.keypad);
            if (!s.refused) {
                EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'|').toStdString();
                continue;
            }
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(s.refused)});
            // The refused text leaves its editor open with the focus, which is how the test gets
            // hold of it.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(g->currentIndex().column(), s.column);
            QTest::keyClick(editor, Qt::Key_Escape);  // given up: the value typed before stays
            QCoreApplication::processEvents();
        }
        w.PointsNavigator()->perform(NavigatorButton::Post);
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("Panel36")));
    EXPECT_DOUBLE_EQ(dm().Database1.scalar("SELECT Natezenie FROM O_OSWIETLENIE_POLE").toDouble(), 500.5);
    EXPECT_DOUBLE_EQ(dm().Database1.scalar("SELECT Rownomiernosc FROM O_OSWIETLENIE_POLE").toDouble(), 0.4);
}

TEST_F(LightingRequirements, ACloseOfTheEditedListsKeepsARowBeingTypedUnlessAnswered)
{
    noisetest::Windows windows;
    // Counted inside the window and checked after it. An empty norm table would also be found if
    // the window had never opened, whereas 2 shows that both attempts to close were made.
    int closes = 0;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        w.TablesNavigator()->perform(NavigatorButton::Insert);
        typeHere(w.TablesGrid(), 0, QStringLiteral("Norma robocza"));
        for (int answer : {3, 4}) {  // "Anuluj", then a box closed without a button: the window stays
            script.push(Answer::button(answer));
            w.close();
            EXPECT_TRUE(w.isVisible()) << answer;
            ++closes;
        }
        script.push(Answer::button(2));  // "Nie" gives the row up
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(RunAction(QStringLiteral("Panel36")));
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(f.count("O_OSWIETLENIE_TAB"), 0);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(LightingRequirements, WprowadzWritesTheChosenPointIntoTheAreaRowLeftInEditing)
{
    fillLists();
    ASSERT_TRUE(rows().locate("NumerRec", area));
    noisetest::Windows windows;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        EXPECT_TRUE(w.PickButton()->isVisible());
        EXPECT_EQ(w.PickButton()->toolTip(), "Zamknij formularz i przepisz  wybrany rekord.");
        EXPECT_TRUE(w.TablesGrid()->isReadOnly());
        EXPECT_EQ(Wybrano, 0);
        // Last moves to the second norm of fillLists(), and the points follow it: one record, the
        // one with the long text.
        w.TablesNavigator()->perform(NavigatorButton::Last);
        EXPECT_EQ(w.TPunkty.recordCount(), 1);
        QTest::mouseClick(w.PickButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // The call returns after the window has closed, true when a norm was picked. Wybrano tells the
    // same as a number.
    EXPECT_TRUE(lighting::pickRequirement());
    EXPECT_EQ(Wybrano, 1);
    kit::db::Table& row = rows();
    EXPECT_EQ(row.state(), kit::db::DatasetState::Edit);
    // 150 characters come down to the first 120: the 30 of the heading and 90 of the letters.
    EXPECT_EQ(row.fieldByName("NormaTyt").asString(), longNorm.left(120));
    EXPECT_EQ(row.fieldByName("Okreslenie").asString(), longPoint.left(120));
    EXPECT_EQ(row.fieldByName("NormaE").value(), QVariant(150.0));
    // The empty Uo arrives as the number 0, not as null, so the old 0.4 is replaced and the field
    // shows "0,00".
    EXPECT_EQ(row.fieldByName("NormaU").value(), QVariant(0.0));
    EXPECT_EQ(row.fieldByName("NormaU").displayText(), "0,00");
    // Not saved by the picker: the results window saves the row with its other changes.
    EXPECT_EQ(stored("NormaTyt").toString(), "dotychczasowa");
    // Posting saves the row and returns it to Browse, which the "Zamknij" case below relies on to
    // see that the row was not touched.
    row.post();
    EXPECT_EQ(stored("NormaE").toDouble(), 150.0);
    EXPECT_EQ(stored("NormaU").toDouble(), 0.0);

    // "Zamknij" picks nothing and leaves the row alone.
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(lighting::pickRequirement());
    EXPECT_EQ(Wybrano, 0);
    EXPECT_EQ(row.state(), kit::db::DatasetState::Browse);

    // A norm without points: the norm is taken, the point empty, its values 0.
    dm().Database1.execute("INSERT INTO O_OSWIETLENIE_TAB (Tabela) VALUES ('PN-EN 12464-2:2014 Tabela 5.1')");
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow& w) {
        w.TablesNavigator()->perform(NavigatorButton::Last);
        EXPECT_EQ(w.TPunkty.recordCount(), 0);
        QTest::mouseClick(w.PickButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(lighting::pickRequirement());
    EXPECT_EQ(Wybrano, 1);
    EXPECT_EQ(row.state(), kit::db::DatasetState::Edit);
    EXPECT_EQ(row.fieldByName("NormaTyt").asString(), "PN-EN 12464-2:2014 Tabela 5.1");
    // The text picked before is cleared rather than left beside the new norm.
    EXPECT_EQ(row.fieldByName("Okreslenie").asString(), "");
    EXPECT_EQ(row.fieldByName("NormaE").value(), QVariant(0.0));
    EXPECT_EQ(row.fieldByName("NormaU").value(), QVariant(0.0));
    // The second pick is dropped, so the fixture does not close the table with a row in editing.
    row.cancel();
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();
}

TEST_F(LightingRequirements, ThePickerOnEmptyListsSaysWhereTheyAreFilledIn)
{
    ASSERT_TRUE(rows().locate("NumerRec", area));
    bool opened = false;
    noisetest::Windows windows;
    windows.on<LightingRequirementsWindow>("TForm49", [&](LightingRequirementsWindow&) { opened = true; });
    script.push(Answer::button(1));
    EXPECT_FALSE(lighting::pickRequirement());
    EXPECT_FALSE(opened);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts().front().contains("pusty"));
    EXPECT_TRUE(script.texts().front().contains("PODSTAWY PRAWNE"));
    EXPECT_TRUE(script.texts().front().contains("Wymagania oświetleniowe"));
    // The area row was not put into editing, so a pick that comes to nothing leaves no change to
    // save.
    EXPECT_EQ(rows().state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(script.unexpected(), 0);
}

/*
 * Prepares the equipment printouts without a preview and examines the finished pages: texts, row
 * order, colours and box geometry. The printouts get their content from shared state and not from
 * arguments, namely the windows behind Form118 and Form120, the current row of TWyposazenie and
 * the label settings table. The tests therefore set that state first, then let a common helper
 * build, prepare and delete the report, and pick items from the pages by name. Changes made by
 * statement need a refresh of the open dataset before printing.
 */
#include "equipment_fixture.h"
#include "kit/print/report.h"
#include "lab/control_register_printout.h"
#include "lab/equipment_card_printout.h"
#include "lab/equipment_list_printout.h"
#include "lab/equipment_list_window.h"
#include "lab/label_printout.h"
#include "lab/schedule_printout.h"
#include "lab/schedule_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using equipmenttest::Pozycja;
using kit::print::Page;
using kit::print::PageItem;

namespace {

// Collects the texts of all items with one name, in page and item order. Empty texts are kept, so
// an index in one result stands for the same row as in another as long as both items print on
// every row. Wrapped lines are joined with a space, so a match does not depend on where a text
// breaks.
QStringList nazwane(const std::vector<Page>& pages, const QString& nameText)
{
    QStringList textList;
    for (const auto& s : pages)
        for (const auto& item : s.items)
            if (item.name == nameText && item.kind == kit::print::PageItemKind::Text)
                textList.append(item.lines().join(QLatin1Char(' ')));
    return textList;
}

// Gives every text of the pages whatever its name. Line breaks stay in, which is why the headings
// are looked up as "Nr\nfabryczny".
QStringList allQueries(const std::vector<Page>& pages)
{
    QStringList textList;
    for (const auto& s : pages)
        textList += s.texts();
    return textList;
}

// Asks for the kind as well as the name, to reach boxes that the text helper passes over. The
// pointer leads into the given page, so it is good only while that page exists; null means no such
// item.
const PageItem* element(const Page& s, const QString& nameText, kit::print::PageItemKind kindValue)
{
    for (const auto& item : s.items)
        if (item.name == nameText && item.kind == kindValue)
            return &item;
    return nullptr;
}

class PrintoutsTest : public equipmenttest::Wyposazenie {
protected:
    void SetUp() override
    {
        // The base class prepares the program folder and the date before the dataset is opened.
        equipmenttest::Wyposazenie::SetUp();
        f.dm().TWyposazenie.open();
    }
    // A printout prepared outside the preview, as the tests of its items need it.
    template <class Raport>
    std::vector<Page> przygotuj(Raport*& globalny)
    {
        // The type of the global pointer decides which printout is built, so the caller names just
        // the global.
        auto* r = new Raport(nullptr);
        // Set before preparing, so that code which reaches the report through its global finds
        // this one.
        globalny = r;
        // The pages are held by value and can be examined after the report is gone.
        std::vector<Page> pages = r->report().prepare();
        delete r;
        // The parameter is a reference to the global itself, so this checks that the destructor
        // cleared it. A stale pointer would pass for an open printout.
        EXPECT_EQ(globalny, nullptr);
        return pages;
    }
};

}  // namespace

TEST_F(PrintoutsTest, TheListPrintsWhatTheListShowsInItsFilterAndOrder)
{
    // Added first but printed last, so the row order has to come from the list and not from the
    // order of insertion.
    add({"Wzorzec zepsuty", "W-1", true, false, false, {}, true, 6});
    add({"Przyrząd Ż", "A-1", false, true, true, 12, false, {}, true, 3});
    EquipmentListWindow window;
    Form118 = &window;
    std::vector<Page> pages = przygotuj(Raport31);
    ASSERT_GE(pages.size(), 1u);
    EXPECT_EQ(nazwane(pages, "Nazwa"),
              (QStringList{"Przyrząd Ż", "Miernik poziomu dźwięku", "Luksomierz", "Wzorzec zepsuty"}));
    EXPECT_EQ(nazwane(pages, "Lp"), (QStringList{"1", "2", "3", "4"}));
    // One entry per printed row, empty where the mark is missing: the first two rows are
    // calibrated and the last two are not.
    EXPECT_EQ(nazwane(pages, "Wzorcowanie"), (QStringList{"X", "X", "", ""}));
    EXPECT_EQ(nazwane(pages, "SprawdzenieOkr"), (QStringList{"X", "", "", ""}));
    EXPECT_EQ(nazwane(pages, "CzasookresSprawdzenOkr"), (QStringList{"3", "", "", ""}));
    const QStringList textList = allQueries(pages);
    for (const char* t : {"SPIS WYPOSAŻENIA POMIAROWO BADAWCZEGO", "Lp", "Typ, model", "Nr\nfabryczny",
                          "Obsługa\nmetrologiczna", "So", "Lokalizacja", "Częstość\nsprawdzeń \n[miesiące]",
                          "Wzorcowania", "Wymagania", "Zakres", "Strona: 1"})
        EXPECT_TRUE(textList.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(nazwane(pages, "Legenda").value(0).startsWith("Legenda: W - wzorcowanie, So - sprawdzenie okresowe"));

    // The filter "Wzorce", "Nie sprawne": the printout follows; run twice, the numbers restart.
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Rodzaj, 1)->click();
    // Together with the group "Wzorce" this leaves W-1, a standard that is not in working order.
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Stan, 2)->click();
    window.Panel()->Wykonaj()->click();
    // Built by hand because the helper prepares once, and here the same object has to run twice.
    auto* r = new EquipmentListPrintout(nullptr);
    Raport31 = r;
    r->report().prepare();
    // If the counter carried on from the first run, the single row would be numbered 2 instead of
    // 1.
    pages = r->report().prepare();
    delete r;
    EXPECT_EQ(nazwane(pages, "Nazwa"), QStringList{"Wzorzec zepsuty"});
    EXPECT_EQ(nazwane(pages, "Lp"), QStringList{"1"});

    // An empty list prints only the title, the headings and the footer.
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    window.Panel()->Wykonaj()->click();
    pages = przygotuj(Raport31);
    // An empty list must still give one page, with its footer, and not an empty set of pages.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(nazwane(pages, "Nazwa").isEmpty());
    EXPECT_TRUE(allQueries(pages).contains("Strona: 1"));
    Form118 = nullptr;
}

TEST_F(PrintoutsTest, TheCardLeavesOutAnIntervalThatIsEmptyAndARangeThatIsMissing)
{
    // Calibrated every 12 months and checked every 6, with no maintenance and no calibration
    // range: one case each of a line to print and a line to leave out.
    const int w = add({"Kalibrator akustyczny", "K-7", true, true, true, 12, false, {}, true, 6});
    // The card prints the dataset's current row, so the item has to be located first.
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    std::vector<Page> pages = przygotuj(Raport40);
    ASSERT_EQ(pages.size(), 1u);
    QStringList textList = allQueries(pages);
    EXPECT_TRUE(textList.contains("KARTA EWIDENCYJNA WYPOSAŻENIA"));
    EXPECT_EQ(nazwane(pages, "Nazwa"), QStringList{"Kalibrator akustyczny"});
    EXPECT_EQ(nazwane(pages, "MiejsceUzytkowania"), QStringList{"Hala 1"});
    EXPECT_EQ(nazwane(pages, "Wzorzec"), QStringList{"X"});
    // A mark that is not set is still printed, as an empty text, so a list with one empty entry is
    // expected here.
    EXPECT_EQ(nazwane(pages, "Przyrzad"), QStringList{""});
    EXPECT_EQ(nazwane(pages, "Wzorcowanie"), QStringList{"X"});
    EXPECT_EQ(nazwane(pages, "Konserwacja"), QStringList{""});
    EXPECT_EQ(nazwane(pages, "SprawdzenieOkr"), QStringList{"X"});
    EXPECT_EQ(nazwane(pages, "CzasookresWzorcowan"), QStringList{"12"});
    EXPECT_EQ(nazwane(pages, "CzasookresSprawdzenOkr"), QStringList{"6"});
    // An interval that is empty is left out altogether, which gives an empty list and not an empty
    // entry.
    EXPECT_TRUE(nazwane(pages, "CzasookresKonserwacji").isEmpty());
    EXPECT_EQ(textList.count("Konserwacja:"), 1) << "only in \"Rodzaj kontroli\", not in \"Częstość kontroli\"";
    // One unit for each interval printed, 12 and 6; a third would mean that the maintenance line
    // was left with no number.
    EXPECT_EQ(textList.count("miesiące"), 2);
    // The label has to go along with its missing value, or the card would show a heading with
    // nothing after it.
    EXPECT_FALSE(textList.contains("Zakres wzorcowania:"));
    for (const char* t : {"Rodzaj wyposażenia", "Przyrząd pomiarowy: ", "Rodzaj kontroli", "Sprawdzenie bieżące:",
                          "Częstość kontroli", "Etykieta", "Adres jednostki dokonującej kontroli metrologicznej:",
                          "Data włączenia do eksploatacji:", "Odpowiedzialny za urządzenia", "Podpis", "Strona: 1 z 1"})
        EXPECT_TRUE(textList.contains(QString::fromUtf8(t))) << t;

    db().execute("UPDATE WYPOSAZENIE SET ZakresWzorcow = '94 dB, 114 dB' WHERE NumerRec = :w", {{"w", w}});
    // Loads the range written by the statement. The item must still be the current row afterwards,
    // as it is not located again.
    f.dm().TWyposazenie.refresh();
    pages = przygotuj(Raport40);
    textList = allQueries(pages);
    EXPECT_TRUE(textList.contains("Zakres wzorcowania:"));
    EXPECT_EQ(nazwane(pages, "ZakresWzorcow"), QStringList{"94 dB, 114 dB"});
}

TEST_F(PrintoutsTest, TheRegisterListsTheItemsControlsByDateUnderItsNames)
{
    const int w = add({"Wzorzec napięcia", "N-1", true, true, true, 12, true, 6});
    calibration(w, {2024, 2, 1}, QDate(2025, 2, 1), "PCA Łódź");
    maintenance(w, {2024, 2, 1}, QDate(2024, 8, 1));
    // Added last but with the earliest date, so it must come first in the register.
    check(w, {2023, 5, 5}, QDate(2023, 11, 5));
    // Belongs to another item. A register that did not limit itself to the current one would print
    // a fourth row.
    calibration(f.equipmentNo, {2024, 5, 5}, QDate(2025, 5, 5));
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    const std::vector<Page> pages = przygotuj(Raport41);
    EXPECT_EQ(nazwane(pages, "Nazwa"), QStringList{"Wzorzec napięcia"});
    EXPECT_EQ(nazwane(pages, "NrEwidencyjny"), QStringList{"N-1"});
    EXPECT_EQ(nazwane(pages, "Lp"), (QStringList{"1", "2", "3"}));
    // Two controls of the same day both keep a row of their own.
    EXPECT_EQ(nazwane(pages, "Data"), (QStringList{"05.05.2023", "01.02.2024", "01.02.2024"}));
    const QStringList units = nazwane(pages, "Jednostka");
    EXPECT_TRUE(units.contains("PCA Łódź"));
    // Row 0 is the check of 2023, which the fixture stores as not in working order.
    EXPECT_EQ(nazwane(pages, "Sprawny").value(0), "nie sprawny");
    EXPECT_EQ(nazwane(pages, "DataNastepna").value(0), "05.11.2023");
    const QStringList textList = allQueries(pages);
    for (const char* t : {"REJESTR WZORCOWANIA, SPRAWDZENIA I KONSERWACJI WYPOSAŻENIA", "Nazwa:", "Typ, model:",
                          "Nr ewidencyjny:", "Rodzaj kontroli", "Data\nkontroli", "Laboratorium wzorcujące",
                          "Nr świadectwa", "Stan", "Data następnej\nkontroli"})
        EXPECT_TRUE(textList.contains(QString::fromUtf8(t))) << t;
}

TEST_F(PrintoutsTest, TheScheduleLayoutFollowsTheControlGroupAtTheMomentOfPrinting)
{
    // Subject to maintenance but not to calibration, so the combined layout has a row with each
    // kind of date missing.
    const int w = add({"Termometr", "T-1", false, true, false, {}, true, 6});
    maintenance(w, {2024, 1, 1}, QDate(2024, 7, 1));
    ScheduleWindow window;
    Form120 = &window;
    // No control group is chosen yet, so the layout has the columns of both kinds.
    std::vector<Page> pages = przygotuj(Raport32);
    QStringList textList = allQueries(pages);
    EXPECT_TRUE(textList.contains("HARMONOGRAM KONTROLI METROLOGICZNYCH WYPOSAŻENIA"));
    EXPECT_TRUE(textList.contains("Wzorcowania"));
    EXPECT_TRUE(textList.contains("Konserwacje"));
    EXPECT_TRUE(textList.contains("Data\nOstatnij"));
    EXPECT_EQ(nazwane(pages, "DataK").value(0), "") << "E-1 first: no maintenance";
    EXPECT_TRUE(nazwane(pages, "DataK").contains("01.07.2024"));
    // This date comes from the fixture laboratory's own equipment, not from the item added above.
    EXPECT_TRUE(nazwane(pages, "DataW").contains("10.02.2025"));

    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();  // not run: the layout still follows
    pages = przygotuj(Raport34);
    textList = allQueries(pages);
    EXPECT_TRUE(textList.contains("HARMONOGRAM WZORCOWANIA WYPOSAŻENIA"));
    EXPECT_FALSE(textList.contains("Konserwacje"));
    // The maintenance items are absent from this layout, not merely empty.
    EXPECT_TRUE(nazwane(pages, "DataK").isEmpty());
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 2)->click();
    pages = przygotuj(Raport35);
    textList = allQueries(pages);
    EXPECT_TRUE(textList.contains("HARMONOGRAM KONSERWACJI WYPOSAŻENIA"));
    EXPECT_FALSE(textList.contains("Wzorcowania"));
    EXPECT_TRUE(nazwane(pages, "DataW").isEmpty());
    // Every row prints its maintenance date item even when the date is empty, so the count equals
    // the number of rows.
    EXPECT_EQ(nazwane(pages, "MiejsceUzytkowania").size(), nazwane(pages, "DataK").size());
    Form120 = nullptr;
}

namespace {

// Label tests with a layout of their own, stored in the settings table before each printout.
class Etykiety : public PrintoutsTest {
protected:
    // 5 x 3 cm, frames shown; row 1: "Nic" 40 %, "Sprawny" 60 %; row 2: an empty code; row 3: "Wzorzec".
    void ustawienia(bool obramowanie)
    {
        // Leaves the inserted row as the only label layout, so the printout cannot pick up the
        // fixture's.
        db().execute("DELETE FROM USTAWIENIAEtykieta");
        // Columns the statement does not name stay at the table's defaults. Row 2 has no value
        // chosen, which is the "empty code" case, and row 3 sets no font or colour.
        db().execute("INSERT INTO USTAWIENIAEtykieta (EtSzerokosc, EtWysokosc, EtWierszy, EtObramowanie, EtW1Kolumn, "
                     "EtW1K1Szerokosc, EtW1K1Wartosc, EtW1K2Szerokosc, EtW1K2Wartosc, EtW2Kolumn, EtW2K1Szerokosc, "
                     "EtW2K1Czcionka, EtW2K1Rozmiar, EtW2K1Bold, EtW2K1CzarnaSzara, EtW3Kolumn, EtW3K1Szerokosc, "
                     "EtW3K1Wartosc) VALUES (5.0, 3.0, 3, :o, 2, 40, 'Nic', 60, 'Sprawny', 1, 100, 'Arial', 14, :t, "
                     ":t, 1, 100, 'Wzorzec')",
                     {{"o", obramowanie}, {"t", true}});
    }
};

}  // namespace

TEST_F(Etykiety, NicSprawnyAndAnEmptyCodeAsPreparedPages)
{
    ustawienia(true);
    const int zepsuty = add({"Zepsuty", "Z-1", true, false});
    // Gives the label a code that differs from the inventory number, so the text printed below can
    // come only from this column.
    db().execute("UPDATE WYPOSAZENIE SET Etykieta = 'ETK-Ż1' WHERE NumerRec = :w", {{"w", zepsuty}});
    f.dm().TWyposazenie.refresh();
    // This printout makes the label of the current item alone, hence a single page with one set of
    // frames.
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", zepsuty));
    std::vector<Page> pages = przygotuj(Raport43);
    ASSERT_EQ(pages.size(), 1u);
    const Page& s = pages[0];
    EXPECT_TRUE(s.withText("ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"));
    // The digits in the names are row and column: "Ramka12" is the frame of row 1, column 2, and
    // "Pole21" the text of row 2, column 1.
    const PageItem* nic = element(s, "Ramka11", kit::print::PageItemKind::Box);
    const PageItem* state = element(s, "Ramka12", kit::print::PageItemKind::Box);
    ASSERT_NE(nic, nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(nic->fill, QColor(Qt::white));
    EXPECT_EQ(nic->color, QColor(Qt::black));
    EXPECT_EQ(state->fill, QColor(255, 0, 0)) << "not in working order: red";
    // One unit less than the width of the first frame, so neighbouring frames overlap by a line
    // and the border between them is not drawn double.
    EXPECT_EQ(state->rect.x() - nic->rect.x(), 199);
    // The label is 5 cm wide, or 500 units of a tenth of a millimetre: 40 % gives 200 and 60 %
    // gives 300.
    EXPECT_EQ(nic->rect.width(), 200);
    EXPECT_EQ(state->rect.width(), 300);
    EXPECT_EQ(s.named("Pole11"), nullptr) << "\"Nic\" prints its frame alone";
    EXPECT_EQ(s.named("Pole12"), nullptr) << "\"Sprawny\" prints no text";
    // The field is looked up by name and must exist, because an empty code stands for the label
    // code and not for an empty field.
    const PageItem* code = s.named("Pole21");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text, "ETK-Ż1") << "an empty code prints the label code";
    EXPECT_EQ(code->font.family(), "Arial");
    EXPECT_TRUE(code->font.bold());
    // Row 2 has the black-or-grey setting on and prints black; row 3 leaves it unset and prints
    // grey.
    EXPECT_EQ(code->color, QColor(Qt::black));
    // Rows 1 and 2 start at the same left edge, so this is the inset of the text from its frame.
    EXPECT_EQ(code->rect.x() - nic->rect.x(), 8);
    ASSERT_NE(s.named("Pole31"), nullptr);
    EXPECT_EQ(s.named("Pole31")->text, "Wzorzec");
    EXPECT_EQ(s.named("Pole31")->color, QColor(128, 128, 128));

    // All labels, frames hidden: white outlines, the state colour per item.
    ustawienia(false);
    // Prints the labels of all items instead of the current one, so the collected lists have an
    // entry per item.
    pages = przygotuj(Raport44);
    QList<QColor> stany;
    QStringList rodzaje;
    for (const auto& page : pages)
        for (const auto& item : page.items) {
            if (item.name == "Ramka12" && item.kind == kit::print::PageItemKind::Box) {
                stany << item.fill;
                // Hidden frames are still on the page; they are drawn in white, so positions do
                // not change with the setting.
                EXPECT_EQ(item.color, QColor(Qt::white));
            }
            if (item.name == "Pole31")
                rodzaje << item.text;
        }
    // Two working items of the fixture in green, then the broken one in red. The kinds below
    // follow in the same order, so entry 3 of both lists is the same label.
    EXPECT_EQ(stany, (QList<QColor>{QColor(0, 128, 0), QColor(0, 128, 0), QColor(255, 0, 0)}));
    EXPECT_EQ(rodzaje, (QStringList{"Przyrząd pomiarowy", "Przyrząd pomiarowy", "Wzorzec"}));
}

TEST_F(Etykiety, NoEquipmentPrintsTheTitleAlone)
{
    ustawienia(true);
    // Rows that point at equipment go first; with foreign keys enforced, deleting the equipment
    // before them would be refused.
    db().execute("DELETE FROM WZORCOWANIA");
    db().execute("DELETE FROM WYPDLAMETODY");
    db().execute("DELETE FROM WYPZLEC");
    db().execute("DELETE FROM WYPOSAZENIE");
    const std::vector<Page> pages = przygotuj(Raport44);
    ASSERT_EQ(pages.size(), 1u);
    // Comparing the whole list of texts also rules out an empty label or a footer beside the
    // title.
    EXPECT_EQ(pages[0].texts(), QStringList{"ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"});
}

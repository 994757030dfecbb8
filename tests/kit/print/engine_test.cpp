/*
 * Builds small reports in memory, lays them out with prepare() and checks the resulting pages item
 * by item: text, position, font and pen. Records come from a ListSource, which a data band walks
 * while hooks and dependent sources read its current record. Positions are in tenths of a
 * millimetre from the paper's corner, so the margins are part of each expected number. The later
 * tests hand the prepared pages on to paintPage() or printPages() and look at the pixels or the
 * PDF.
 */
#include "kit/error.h"
#include "kit/print/fonts.h"
#include "kit/print/painter.h"
#include "kit/print/printing.h"
#include "kit/print/record_source.h"
#include "kit/print/report.h"
#include "kit/print/text_metrics.h"
#include "kit/text/numbers.h"
#include "support/pdf_pages.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kit::print;

namespace {

// 100 × 100 mm with 10 mm margins: 800 × 800 units to print on, from (100, 100) to (900, 900).
PageSetup smallPage()
{
    return PageSetup{{100, 100}, Orientation::Portrait, {10, 10, 10, 10}};
}

// Gives records (1, "Wiersz 1") to (n, "Wiersz n"), and an empty source for 0. The tests keep the
// result in a local variable because the report is handed its address and reads it during
// prepare().
ListSource numbered(int n)
{
    ListSource::Records records;
    for (int i = 1; i <= n; ++i)
        records.push_back({i, QStringLiteral("Wiersz %1").arg(i)});
    return ListSource({"Nr", "Nazwa"}, records);
}

// The page counts from 0. The item points into the pages that were searched, so it must not be
// used once they have been prepared again. A text that is not found gives -1 and null.
struct Found {
    int page = -1;
    const PageItem* item = nullptr;
};

// Returns the first match in page order, so a text that prints several times is found at its
// earliest place. Tests that use the item without a check rely on the text being there.
Found find(const std::vector<Page>& pages, const QString& text)
{
    for (size_t p = 0; p < pages.size(); ++p)
        if (const PageItem* i = pages[p].withText(text))
            return {int(p), i};
    return {};
}

// Every text of the printout in placing order.
QStringList allTexts(const std::vector<Page>& pages)
{
    QStringList out;
    for (const auto& p : pages)
        out += p.texts();
    return out;
}

// Adds the height to the top because QRect::bottom() is one less: a rect from 100 with height 50
// ends at 150 here, not at 149. That lets a bottom be compared directly with the edge of the next
// band.
Unit bottomOf(const PageItem& i)
{
    return i.rect.y() + i.rect.height();
}

}  // namespace

// --- pages, page header and footer, column header ------------------------------------------

struct PagingCase {
    // The number of entries in rowsPerPage is also the expected number of pages.
    bool footerOnLastPage;
    std::vector<int> rowsPerPage;
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, HeadersAndFootersFrameEveryPageAndRowsFlowInOrder)
{
    ListSource src = numbered(12);
    Report r;
    r.page = smallPage();
    r.band(BandType::PageHeader, mm(10)).addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK");
    r.band(BandType::Title, mm(10)).addLabel(mmRect(0, 0, 80, 5), "TYTUŁ");
    r.band(BandType::ColumnHeader, mm(5)).addLabel(mmRect(0, 0, 80, 4), "Kolumny");
    Band& footer = r.band(BandType::PageFooter, mm(10));
    footer.addSystem(mmRect(50, 2, 30, 5), SystemKind::PageOfPages, "Strona ").setName("strona");
    footer.printOnLastPage = GetParam().footerOnLastPage;
    r.detail(&src, mm(10)).addField(mmRect(0, 0, 80, 5), "Nazwa");

    const auto& pages = r.prepare();
    // On page 1 the header ends at 200, the title at 300 and the column header at 350, which
    // leaves 450 units above the footer at 800: 4 rows of 100. Later pages have no title, so rows
    // start at 250 and 5 fit. The last 3 of the 12 records go to page 3.
    const auto& expected = GetParam().rowsPerPage;
    ASSERT_EQ(pages.size(), expected.size());
    // Counts on across the pages, so a row that is lost, doubled or out of order breaks the text
    // comparison. After 12 rows it stands at 13.
    int row = 1;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        EXPECT_EQ(page.size, QSize(1000, 1000));
        ASSERT_NE(page.withText("NAGŁÓWEK"), nullptr) << p;
        EXPECT_EQ(page.withText("NAGŁÓWEK")->rect.topLeft(), QPoint(100, 100));
        EXPECT_EQ(page.withText("TYTUŁ") != nullptr, p == 0);
        ASSERT_NE(page.withText("Kolumny"), nullptr) << p;
        EXPECT_EQ(page.withText("Kolumny")->rect.y(), p == 0 ? 300 : 200);
        const PageItem* number = page.named("strona");
        // Pages before the last carry the footer in both cases; the parameter decides just for the
        // last one.
        const bool footerHere = p + 1 < pages.size() || GetParam().footerOnLastPage;
        ASSERT_EQ(number != nullptr, footerHere) << p;
        if (number) {
            // The total is printed on page 1 already, though it is known only when the layout is
            // finished.
            EXPECT_EQ(number->text, QStringLiteral("Strona %1 z %2").arg(p + 1).arg(pages.size()));
            EXPECT_EQ(number->rect.y(), 820);  // 2 mm into the footer, which ends at the bottom margin
        }
        Unit lastBottom = 0;
        int rows = 0;
        for (const auto& item : page.items)
            if (item.text.startsWith("Wiersz")) {
                EXPECT_EQ(item.text, QStringLiteral("Wiersz %1").arg(row++));
                EXPECT_GE(item.rect.y(), lastBottom);
                // Uses the band's height of 100, not the field's 50, so the next row must clear
                // the whole band and the last band must end above the footer.
                lastBottom = item.rect.y() + 100;
                ++rows;
            }
        EXPECT_LE(lastBottom, 800) << "rows stay above the footer";
        EXPECT_EQ(rows, expected[p]) << p;
    }
    EXPECT_EQ(row, 13);
}

// Page 1: header, title and column header leave room for 4 rows above the footer; then 5.
INSTANTIATE_TEST_SUITE_P(Footers, Paging,
                         ::testing::Values(PagingCase{true, {4, 5, 3}}, PagingCase{false, {4, 5, 3}}));

TEST(Paging, PageHeaderCanSkipTheFirstPage)
{
    ListSource src = numbered(9);  // 8 fill the first page without its header
    Report r;
    r.page = smallPage();
    r.band(BandType::PageHeader, mm(10)).addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK");
    // Asking for the band by type alone gives back the one made above, with its height and label.
    r.band(BandType::PageHeader).printOnFirstPage = false;
    r.detail(&src, mm(10)).addField(mmRect(0, 0, 80, 5), "Nazwa");
    const auto& pages = r.prepare();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].withText("NAGŁÓWEK"), nullptr);
    EXPECT_EQ(pages[0].withText("Wiersz 1")->rect.y(), 100);
    // The skipped header also gives up its room: rows run from 100 to 900. If its 100 units were
    // still kept, 7 rows would fit and row 8 would move to page 2.
    EXPECT_EQ(pages[0].withText("Wiersz 8")->rect.y(), 800);
    EXPECT_NE(pages[1].withText("NAGŁÓWEK"), nullptr);
    EXPECT_EQ(pages[1].withText("Wiersz 9")->rect.y(), 200);
}

TEST(Paging, AnEmptySourceStillPrintsTitleAndFooter)
{
    ListSource src = numbered(0);
    Report r;
    r.page = smallPage();
    r.band(BandType::Title, mm(10)).addLabel(mmRect(0, 0, 80, 5), "TYTUŁ");
    r.band(BandType::PageFooter, mm(10)).addSystem(mmRect(0, 0, 30, 5), SystemKind::PageNumber, "Strona: ");
    r.detail(&src, mm(10)).addField(mmRect(0, 0, 80, 5), "Nazwa");
    const auto& pages = r.prepare();
    ASSERT_EQ(pages.size(), 1u);
    // The list is compared whole, so it also shows that the detail band printed nothing for the
    // empty source.
    EXPECT_EQ(pages[0].texts(), (QStringList{"TYTUŁ", "Strona: 1"}));
}

// The page counts from 0; the top is in units, unlike the height.
struct SummaryCase {
    double heightMm;
    int page;
    Unit top;
};

class Summary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, PrintsOnceAfterTheLastRecordOrOnANewPage)
{
    ListSource src = numbered(8);
    Report r;
    r.page = smallPage();
    r.band(BandType::PageHeader, mm(10)).addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK");
    r.band(BandType::PageFooter, mm(10)).addLabel(mmRect(0, 0, 80, 5), "STOPKA");
    r.detail(&src, mm(10)).addField(mmRect(0, 0, 80, 5), "Nazwa");
    r.band(BandType::Summary, mm(GetParam().heightMm)).addLabel(mmRect(0, 0, 80, 5), "PODSUMOWANIE");
    const auto& pages = r.prepare();
    // 6 rows per page between header (to 200) and footer (from 800): page 2 holds rows 7-8 to 400.
    const Found s = find(pages, "PODSUMOWANIE");
    ASSERT_EQ(s.page, GetParam().page);
    EXPECT_EQ(s.item->rect.y(), GetParam().top);
    EXPECT_EQ(allTexts(pages).count("PODSUMOWANIE"), 1);
    for (const auto& p : pages)
        EXPECT_NE(p.withText("STOPKA"), nullptr);
}

// Rows 7 and 8 end at 400 and the footer starts at 800. A summary of 40 mm fills those 400 units
// exactly and stays; one of 41 mm needs 410 and starts a third page, at 200 under its header.
INSTANTIATE_TEST_SUITE_P(Heights, Summary,
                         ::testing::Values(SummaryCase{40, 1, 400}, SummaryCase{41, 2, 200}));

// --- child bands, sub-details, groups ---------------------------------------------------------

TEST(Bands, ChildBandsDecideForThemselvesThroughTheirHook)
{
    ListSource src = numbered(4);
    Report r;
    r.page = smallPage();
    DataBand& d = r.detail(&src, mm(6));
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    // The master itself is left out for record 3; its children still print.
    d.beforePrint = [&](Band&) { return src.value("Nr").toInt() != 3; };
    Band& uwagi = d.addChild(mm(6));
    uwagi.addLabel(mmRect(0, 0, 80, 5), "uwagi");
    // Prints for records 2 and 4. For 1 and 3 it is left out, yet the "stopka" after it still
    // prints.
    uwagi.beforePrint = [&](Band&) { return src.value("Nr").toInt() % 2 == 0; };
    d.addChild(mm(6)).addLabel(mmRect(0, 0, 80, 5), "stopka");  // the child of "uwagi"
    const auto& pages = r.prepare();
    EXPECT_EQ(allTexts(pages), (QStringList{"Wiersz 1", "stopka", "Wiersz 2", "uwagi", "stopka", "stopka",
                                            "Wiersz 4", "uwagi", "stopka"}));
    // A hidden band takes no room: record 4 follows right under the "stopka" of record 3.
    const auto& items = pages[0].items;
    // Item 5 is the "stopka" of record 3, after two texts of record 1 and three of record 2. Its
    // band is 6 mm high, hence 60.
    EXPECT_EQ(find(pages, "Wiersz 4").item->rect.y(), items[5].rect.y() + 60);
}

TEST(Bands, SubDetailsPrintBeforeOrAfterTheirMasterWithHeadersAndFooters)
{
    ListSource masters({"Nr", "Stanowisko"}, {{1, "STANOWISKO 1"}, {2, "STANOWISKO 2"}});
    // Makes a record function for a source that depends on the master. It holds masters by
    // reference, so it sees the record current when it is called, but keeps its own copy of the
    // records. For another master it gives an empty list.
    auto forMaster = [&](int masterNo, ListSource::Records records) {
        return [&masters, masterNo, records] {
            return masters.value("Nr").toInt() == masterNo ? records : ListSource::Records{};
        };
    };
    ListSource staff({"Osoba"}, forMaster(1, {{"Osoba A"}, {"Osoba B"}}));
    ListSource tasks({"Nr", "Zadanie"}, [&masters] {
        if (masters.value("Nr").toInt() == 1)
            return ListSource::Records{{11, "zad 1.1"}, {12, "zad 1.2"}};
        return ListSource::Records{};
    });
    // Depends on the task and not on the master, so the samples print between "zad 1.2" and the
    // footer of the tasks, and nothing prints under "zad 1.1".
    ListSource samples({"Probka"}, [&tasks] {
        return tasks.value("Nr").toInt() == 12 ? ListSource::Records{{"próbka 1"}, {"próbka 2"}} : ListSource::Records{};
    });
    ListSource equipment({"Nazwa"}, forMaster(1, {{"Miernik"}}));

    Report r;
    r.page = PageSetup::a4();
    DataBand& d = r.detail(&masters, mm(6));
    d.addField(mmRect(0, 0, 80, 5), "Stanowisko");
    DataBand& s = d.addSubDetail(staff, mm(6), SubDetailPlace::BeforeMaster);
    s.addField(mmRect(0, 0, 80, 5), "Osoba");
    // Master 2 has no staff, so this band leaves no trace there.
    s.printIfEmpty = false;
    DataBand& t = d.addSubDetail(tasks, mm(6));
    t.addField(mmRect(0, 0, 80, 5), "Zadanie");
    t.header().height = mm(6);
    t.header().addLabel(mmRect(0, 0, 80, 5), "ZADANIA");  // printed also when there are none
    t.footer().height = mm(6);
    t.footer().addLabel(mmRect(0, 0, 80, 5), "koniec");
    t.addSubDetail(samples, mm(6)).addField(mmRect(10, 0, 70, 5), "Probka");
    DataBand& e = d.addSubDetail(equipment, mm(6));
    // Turning this off also drops the header: "Wyposażenie" is missing for master 2, while the
    // tasks, which keep the default, print "ZADANIA" and "koniec" around nothing.
    e.printIfEmpty = false;
    e.header().height = mm(6);
    e.header().addLabel(mmRect(0, 0, 80, 5), "Wyposażenie");
    e.addField(mmRect(0, 0, 80, 5), "Nazwa");

    const auto& pages = r.prepare();
    EXPECT_EQ(allTexts(pages),
              (QStringList{"Osoba A", "Osoba B", "STANOWISKO 1", "ZADANIA", "zad 1.1", "zad 1.2", "próbka 1",
                           "próbka 2", "koniec", "Wyposażenie", "Miernik", "STANOWISKO 2", "ZADANIA", "koniec"}));
    // The sample's field starts 10 mm into its band and the task's at 0, so the 100 units come
    // from the field alone; nesting adds no indent.
    EXPECT_EQ(find(pages, "próbka 1").item->rect.x(), find(pages, "zad 1.1").item->rect.x() + 100);
}

TEST(Bands, GroupHeadersAndFootersFollowTheChangesOfTheKey)
{
    // The key takes four values in a row, A, B, C and null, so four headers and four footers
    // surround the six names. A null key forms a group of its own.
    ListSource src({"Dzial", "Nazwa"},
                   {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"C", "c1"}, {"C", "c2"}, {QVariant(), "bez działu"}});
    Report r;
    DataBand& d = r.detail(&src, mm(6));
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    Group& g = d.addGroup("Dzial");
    g.header().height = mm(6);
    // The format is called for null as well, which lets it print "Dział ?" instead of leaving the
    // heading blank.
    g.header().addField(mmRect(0, 0, 80, 5), "Dzial").setFormat(FieldFormat::custom([](const QVariant& v) {
        return "Dział " + (v.isNull() ? QStringLiteral("?") : v.toString());
    }));
    g.footer().height = mm(6);
    g.footer().addLabel(mmRect(0, 0, 80, 5), "koniec działu");
    const auto& pages = r.prepare();
    // The last group is closed too, although no further change of key follows it.
    EXPECT_EQ(allTexts(pages), (QStringList{"Dział A", "a1", "a2", "koniec działu", "Dział B", "b1", "koniec działu",
                                            "Dział C", "c1", "c2", "koniec działu", "Dział ?", "bez działu",
                                            "koniec działu"}));
}

struct KeepCase {
    bool keepWithNext;
    int headingPage;
};

class KeepWithNext : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepWithNext, AHeadingAtTheFootOfAPageMovesWithTheBandAfterIt)
{
    ListSource src = numbered(3);
    Report r;
    r.page = smallPage();
    // The title runs from 100 to 800, so the heading of 100 units just fits above the bottom
    // margin at 900 and the first row does not.
    r.band(BandType::Title, mm(70)).addLabel(mmRect(0, 0, 80, 5), "TYTUŁ");  // leaves 10 mm on page 1
    DataBand& d = r.detail(&src, mm(10));
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    Band& heading = d.header();
    heading.height = mm(10);
    heading.keepWithNext = GetParam().keepWithNext;
    heading.addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK TABELI");
    const auto& pages = r.prepare();
    EXPECT_EQ(find(pages, "NAGŁÓWEK TABELI").page, GetParam().headingPage);
    EXPECT_EQ(find(pages, "Wiersz 1").page, 1);
    // Kept with the row, the heading takes 100 to 200 on page 2 and the row starts under it. Left
    // behind on page 1, it lets the row start at the top margin.
    EXPECT_EQ(find(pages, "Wiersz 1").item->rect.y(), GetParam().keepWithNext ? 200 : 100);
}

INSTANTIATE_TEST_SUITE_P(Both, KeepWithNext, ::testing::Values(KeepCase{false, 0}, KeepCase{true, 1}));

// A record printed by the children of an empty detail band (the protocols' table lines): the
// heading waits for the first line that prints, not for the empty band.
TEST(KeepWithNextChain, AHeadingMovesWithTheFirstLineOfARecordOfChildBands)
{
    ListSource src = numbered(3);
    Report r;
    r.page = smallPage();
    r.band(BandType::Title, mm(70)).addLabel(mmRect(0, 0, 80, 5), "TYTUŁ");
    // The band has no height and would fit at the foot of page 1. A check that looked no further
    // than this band would leave the heading there, while the child with the text needs 100 units
    // more and goes to page 2.
    DataBand& d = r.detail(&src, 0);
    d.addChild(mm(10)).addField(mmRect(0, 0, 80, 5), "Nazwa");
    Band& heading = d.header().addChild(mm(10));
    heading.keepWithNext = true;
    heading.addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK TABELI");
    const auto& pages = r.prepare();
    // Without the rule the heading would stay on page 0, where the 100 units left are just enough
    // for it.
    EXPECT_EQ(find(pages, "NAGŁÓWEK TABELI").page, 1);
    EXPECT_EQ(find(pages, "Wiersz 1").page, 1);
}

// A gap with nothing to print at the foot of a page ends that page: alone it opens no page of
// its own, and what follows it starts the next one.
TEST(Paging, AnEmptyGapAtTheFootOfAPageOpensNoPageOfItsOwn)
{
    for (const bool more : {false, true}) {
        SCOPED_TRACE(more);
        Report r;
        r.page = smallPage();
        // Ends at 850 and leaves 50 units, too few for the gap of 100 that follows.
        Band& title = r.band(BandType::Title, mm(75));
        title.addLabel(mmRect(0, 0, 80, 5), "TREŚĆ");
        Band& gap = title.addChild(mm(10));
        // At 30 units this child would fit into the 50 left on page 1. It prints on page 2 because
        // the gap before it has already ended the page.
        if (more)
            gap.addChild(mm(3)).addLabel(mmRect(0, 0, 80, 3), "DALEJ");
        const auto& pages = r.prepare();
        ASSERT_EQ(pages.size(), more ? 2u : 1u);
        if (more) {
            EXPECT_EQ(find(pages, QStringLiteral("DALEJ")).page, 1);
        }
    }
}

TEST(Bands, APageBreakPerRecordLeavesNoEmptyFirstPage)
{
    ListSource src = numbered(3);
    Report r;
    r.page = smallPage();
    r.band(BandType::PageHeader, mm(10)).addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK");
    r.band(BandType::Title, mm(10)).addLabel(mmRect(0, 0, 80, 5), "KARTA");
    DataBand& d = r.detail(&src, mm(10));
    // The break applies between records: the first one stays under the title on page 1, so three
    // records make three pages and not four.
    d.forceNewPage = true;
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    d.addChild(mm(10)).addLabel(mmRect(0, 0, 80, 5), "wiersz karty");
    const auto& pages = r.prepare();
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(find(pages, QStringLiteral("Wiersz %1").arg(p + 1)).page, p);
        EXPECT_EQ(pages[size_t(p)].texts().count("wiersz karty"), 1);
    }
    // Header to 200 and title to 300 on the first page; the title does not return, so later
    // records start at 200.
    EXPECT_EQ(pages[0].withText("Wiersz 1")->rect.y(), 300);
    EXPECT_EQ(pages[1].withText("Wiersz 2")->rect.y(), 200);
}

// --- wrapped text, scripts, formats -----------------------------------------------------------

TEST(Texts, AStretchingMemoGrowsItsBandAndMovesWhatIsBelowIt)
{
    const QString memo = QStringLiteral(
        "Hala produkcyjna z dwiema liniami montażowymi, oświetlenie dzienne przez świetliki dachowe, "
        "posadzka betonowa, ściany murowane, wentylacja mechaniczna nawiewno-wywiewna.");
    ListSource src({"Opis"}, {{memo}, {"krótki"}});
    Report r;
    // The label "pod" lies below the memo and must move when it grows, "obok" starts at the same
    // height beside it and must not, and the line has to follow the height of the band.
    DataBand& d = r.detail(&src, mm(15));
    d.addLabel(mmRect(0, 0, 60, 5), "Opis pomieszczenia, obszaru:");
    d.addField(mmRect(0, 5, 40, 5), "Opis").setStretch().setName("opis");
    d.addLabel(mmRect(0, 10, 60, 5), "Pod opisem").setName("pod");
    d.addLabel(mmRect(45, 5, 30, 5), "obok").setName("obok");
    d.addVerticalLine(mm(100), 0, mm(15)).setFitBandHeight().setName("linia");
    const auto& pages = r.prepare();
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    std::vector<const PageItem*> description, pod, obok, lineItem;
    for (const auto& i : page.items) {
        if (i.name == "opis")
            description.push_back(&i);
        if (i.name == "pod")
            pod.push_back(&i);
        if (i.name == "obok")
            obok.push_back(&i);
        if (i.name == "linia")
            lineItem.push_back(&i);
    }
    ASSERT_EQ(description.size(), 2u);
    const QStringList lines = description[0]->lines();
    // More than two lines are needed for the test to mean anything: the memo must outgrow its 5 mm
    // for the band to stretch.
    ASSERT_GT(lines.size(), 2);
    // Joining with single spaces gives the memo back, so lines break only at spaces and no word is
    // lost.
    EXPECT_EQ(lines.join(' '), memo);
    for (const auto& l : lines)
        EXPECT_LE(textWidth(description[0]->font, l), mm(40));
    // The memo's own 5 mm are used up first; only what its lines need beyond that is growth. The
    // same number then has to turn up in the memo's height, the shift of the label below and the
    // length of the line.
    const Unit growth = Unit(lines.size()) * description[0]->lineHeight - mm(5);
    EXPECT_EQ(description[0]->rect.height(), mm(5) + growth);
    EXPECT_EQ(pod[0]->rect.y(), 100 + mm(10) + growth);  // moved down
    EXPECT_EQ(obok[0]->rect.y(), 100 + mm(5));           // beside the memo: stays
    EXPECT_EQ(lineItem[0]->rect.height(), mm(15) + growth);
    // The second record starts under the grown band; its short memo does not grow.
    EXPECT_EQ(description[1]->rect.y(), 100 + mm(15) + growth + mm(5));
    // Growth belongs to one record: here the label is again 5 mm below the memo, as laid out.
    EXPECT_EQ(pod[1]->rect.y(), description[1]->rect.y() + mm(5));
    EXPECT_EQ(lineItem[1]->rect.height(), mm(15));
}

TEST(Texts, ABandTallerThanAPageContinuesOnTheNextWithoutLosingALine)
{
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("słowo%1").arg(i);
    // A single record whose text needs more than two pages. Each page offers 600 units, from the
    // header's end at 200 to the footer at 800, so the band has to be cut and not just moved.
    ListSource src({"Opis"}, {{words.join(' ')}});
    Report r;
    r.page = smallPage();
    r.band(BandType::PageHeader, mm(10)).addLabel(mmRect(0, 0, 80, 5), "NAGŁÓWEK");
    r.band(BandType::PageFooter, mm(10)).addSystem(mmRect(0, 0, 30, 5), SystemKind::PageNumber).setName("nr");
    DataBand& d = r.detail(&src, mm(10));
    d.frame = Frame::sides();
    d.addField(mmRect(0, 0, 80, 5), "Opis").setStretch().setName("opis");
    d.addLabel(mmRect(0, 5, 80, 5), "KONIEC");
    const auto& pages = r.prepare();
    ASSERT_GE(pages.size(), 3u);
    QStringList lines;
    for (const auto& p : pages) {
        for (const auto& i : p.items) {
            if (i.name == "opis") {
                // The memo appears as one item per page under the same name, and the pieces are
                // gathered in page order. Joined, they must equal the input, so no line may be
                // lost or printed twice at a cut.
                lines += i.lines();
                EXPECT_GE(i.rect.y(), 200);
                EXPECT_LE(bottomOf(i), 800);
            }
            if (i.kind == PageItemKind::Line) {
                EXPECT_LE(bottomOf(i), 800) << "the band's frame is cut with it";
            }
        }
        EXPECT_NE(p.named("nr"), nullptr);
    }
    EXPECT_EQ(lines.join(' '), words.join(' '));
    // The label lies below the start of the memo, so it is pushed down by all of the memo's growth
    // and lands after its last line.
    EXPECT_EQ(find(pages, "KONIEC").page, int(pages.size()) - 1);
}

TEST(Texts, RaisedAndLoweredPartsStandBesideTheirTextInASmallerFont)
{
    Report r;
    r.font = QFont("Calibri", 11);
    // With no source the band prints once.
    DataBand& d = r.detail(nullptr, mm(10));
    // The rect has no width: each part is as wide as its text, and the raised part starts where
    // the part before it ends.
    d.addScripted(mmRect(0, 0, 0, 5), u"m/s^2").setName("jednostka");
    // Braces hold together a script of more than one character; without them the example above
    // raises just the "2".
    d.addScripted(mmRect(50, 0, 0, 5), u"a_{hw}").setName("indeks");
    const auto& pages = r.prepare();
    std::vector<const PageItem*> unit, index;
    for (const auto& i : pages[0].items)
        (i.name == "jednostka" ? unit : index).push_back(&i);
    ASSERT_EQ(unit.size(), 2u);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(unit[0]->text, "m/s");
    EXPECT_EQ(unit[1]->text, "2");
    EXPECT_EQ(unit[1]->script, Script::Super);
    EXPECT_LT(unit[1]->font.pointSizeF(), 11);
    // One unit of tolerance allows for rounding the measured width to whole units.
    EXPECT_NEAR(unit[1]->rect.x(), unit[0]->rect.x() + unit[0]->rect.width(), 1);
    EXPECT_LT(bottomOf(*unit[1]), bottomOf(*unit[0]));  // raised
    EXPECT_EQ(index[1]->text, "hw");
    EXPECT_EQ(index[1]->script, Script::Sub);
    EXPECT_GT(index[1]->rect.y(), index[0]->rect.y());  // lowered
    EXPECT_EQ(scripted(u"mg/m^3")[1].text, "3");
    EXPECT_EQ(scripted(u"2^").size(), 1u);  // a caret at the end is plain text
}

struct FormatCase {
    QVariant value;
    FieldFormat format;
    QString expected;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, FieldTextsUseTheProgramsOneFormatter)
{
    ListSource src({"Pole"}, {{GetParam().value}});
    Report r;
    r.detail(&src, mm(6)).addField(mmRect(0, 0, 80, 5), "Pole").setFormat(GetParam().format).setName("pole");
    EXPECT_EQ(r.prepare()[0].named("pole")->text, GetParam().expected);
}

// Null converts to false, so a missing value prints "nie sprawny", while the number and date
// formats give an empty text for null.
const auto flag = FieldFormat::custom([](const QVariant& v) { return v.toBool() ? "sprawny" : "nie sprawny"; });
// Halves round away from zero in decimal terms: 85.25 gives "85,3", and 2.675 gives "2,68"
// although its binary value lies slightly below. A negative number that rounds to zero loses its
// sign, so -0.004 prints "0,00".
INSTANTIATE_TEST_SUITE_P(
    Values, Formats,
    ::testing::Values(FormatCase{85.25, FieldFormat::fixed(1), "85,3"}, FormatCase{2.675, FieldFormat::fixed(2), "2,68"},
                      FormatCase{-0.004, FieldFormat::fixed(2), "0,00"}, FormatCase{QVariant(), FieldFormat::fixed(2), ""},
                      FormatCase{1.5e-5, FieldFormat::general(), "1,5E-5"},
                      FormatCase{QDate(2024, 3, 5), FieldFormat::date(), "05.03.2024"},
                      FormatCase{QVariant(), FieldFormat::date(), ""}, FormatCase{0.5, FieldFormat::display(), "0,5"},
                      FormatCase{true, flag, "sprawny"}, FormatCase{QVariant(), flag, "nie sprawny"}));

TEST(Texts, SystemDataAndFontsByNameAndSize)
{
    Report r;
    r.reportTitle = "Protokół z badań hałasu";
    r.font = QFont("Arial", 10);
    Band& t = r.band(BandType::Title, mm(20));
    // The nearest font wins: an item's own, then its band's, then the report's. "data" takes
    // Calibri 11 from the band, "naglowek" brings its own bold 12, and the footer, which sets
    // nothing, falls back to the report's Arial.
    t.font = QFont("Calibri", 11);
    t.addSystem(mmRect(0, 0, 50, 5), SystemKind::Date, "Data: ").setName("data");
    t.addSystem(mmRect(0, 5, 80, 5), SystemKind::ReportTitle).setName("tytul");
    QFont bold("Calibri", 12);
    bold.setBold(true);
    t.addLabel(mmRect(0, 10, 80, 5), "PROTOKÓŁ").setFont(bold).setName("naglowek");
    r.band(BandType::PageFooter, mm(5)).addLabel(mmRect(0, 0, 80, 5), "stopka").setName("stopka");
    const auto& page = r.prepare()[0];
    EXPECT_EQ(page.named("data")->text, "Data: " + kit::text::formatDate(QDate::currentDate()));
    EXPECT_EQ(page.named("tytul")->text, "Protokół z badań hałasu");
    EXPECT_EQ(page.named("data")->font.family(), "Calibri");
    EXPECT_EQ(page.named("data")->font.pointSizeF(), 11);
    EXPECT_TRUE(page.named("naglowek")->font.bold());
    EXPECT_EQ(page.named("naglowek")->font.pointSizeF(), 12);
    EXPECT_EQ(page.named("stopka")->font.family(), "Arial");
    EXPECT_GT(page.named("naglowek")->lineHeight, page.named("data")->lineHeight);
}

// --- preparation runs -------------------------------------------------------------------------

TEST(Preparation, EveryRunStartsFromTheReportsHookAndGivesTheSamePages)
{
    ListSource src = numbered(3);
    Report r;
    int counter = 0;
    // Runs once at the start of each prepare(). Without it the second run would go on from 4,
    // where the first run leaves the counter.
    r.beforePrint = [&] { counter = 1; };
    DataBand& d = r.detail(&src, mm(6));
    d.addLabel(mmRect(0, 0, 80, 5), "STANOWISKO - ").setName("naglowek");
    d.beforePrint = [&](Band& b) {
        // The hook runs before the band is laid out for each record, so the text it sets appears
        // in that same band.
        b.item("naglowek").setText(QStringLiteral("STANOWISKO - %1").arg(counter++));
        return true;
    };
    const QStringList first = allTexts(r.prepare());
    EXPECT_EQ(first, (QStringList{"STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3"}));
    // The first texts were copied out as strings, so preparing again cannot change what they are
    // compared with.
    EXPECT_EQ(allTexts(r.prepare()), first);
}

TEST(Preparation, AFailingHookOrAMissingFieldPassesOutAndLeavesNoPages)
{
    ListSource src = numbered(3);
    Report r;
    DataBand& d = r.detail(&src, mm(6));
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    // A good run comes first, so the report has a page that the failing run must clear away.
    ASSERT_EQ(r.prepare().size(), 1u);
    d.beforePrint = [&](Band&) -> bool {
        // Fails at the second record, when the first has been laid out already. The half-finished
        // page must not remain either.
        if (src.value("Nr").toInt() == 2)
            throw kit::Error("Brak danych.");
        return true;
    };
    EXPECT_THROW(r.prepare(), kit::Error);
    EXPECT_EQ(r.pageCount(), 0);
    // The hook is removed so that the next error can come only from the field the source does not
    // have.
    d.beforePrint = nullptr;
    d.addField(mmRect(0, 0, 80, 5), "NieMaTakiego");
    EXPECT_THROW(r.prepare(), kit::Error);
    EXPECT_THROW(d.item("brak"), kit::Error);
}

// --- shapes, page setup, painting and printing ------------------------------------------------

TEST(Shapes, APictureFromAFieldShowsItsImageAndNothingWhenEmpty)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The field holds the bytes of an encoded PNG, not an image. The second record is null and
    // must add no picture item, not an empty one.
    ListSource src({"Logo"}, {{png}, {QVariant()}});
    Report r;
    r.detail(&src, mm(10)).addPictureField(mmRect(0, 0, 20, 10), "Logo").setName("logo");
    const auto& page = r.prepare()[0];
    int pictures = 0;
    for (const auto& i : page.items)
        if (i.kind == PageItemKind::Picture) {
            ++pictures;
            // The item keeps the image in its own 8 × 4 pixels; the rect alone carries the printed
            // size of 20 × 10 mm.
            EXPECT_EQ(i.image.size(), QSize(8, 4));
            EXPECT_EQ(i.rect, QRect(100, 100, 200, 100));
        }
    EXPECT_EQ(pictures, 1);
}

TEST(Shapes, LinesFramesFillsAndBandFramesAreItemsOnThePage)
{
    Report r;
    // The margins go left, top, right, bottom: the width left is 2970 - 200 - 100 = 2670 and the
    // height 2100 - 150 - 150 = 1800.
    r.page = PageSetup::a4(Orientation::Landscape, {20, 15, 10, 15});
    EXPECT_EQ(r.page.size(), QSize(2970, 2100));
    EXPECT_EQ(r.page.printable(), QRect(200, 150, 2670, 1800));
    DataBand& d = r.detail(nullptr, mm(20));
    // Width 5 is used by no other item here, so the count at the end finds the frame's four sides
    // and nothing else.
    d.frame = Frame::all(5);
    d.background = Qt::lightGray;
    d.addHorizontalLine(0, mm(10), mm(100)).setName("pozioma");
    d.addHorizontalLine(mm(110), mm(10), mm(60)).setPen(2, Qt::black, Qt::DotLine).setName("podpis");
    d.addFrame(mmRect(5, 5, 20, 10)).setFill(Qt::yellow).setName("ramka");
    d.addFill(mmRect(30, 5, 20, 10), Qt::blue).setName("wypelnienie");
    const auto& page = r.prepare()[0];
    // Items are painted in list order, so a background further back in the list would cover the
    // band's content.
    EXPECT_EQ(page.items.front().kind, PageItemKind::Box);  // the background goes first
    EXPECT_EQ(page.items.front().rect, QRect(200, 150, 2670, 200));
    EXPECT_EQ(page.named("pozioma")->kind, PageItemKind::Line);
    // A horizontal line is a rect of height 0. Its y is the top margin of 150 plus 100 within the
    // band.
    EXPECT_EQ(page.named("pozioma")->rect, QRect(200, 250, 1000, 0));
    EXPECT_EQ(page.named("pozioma")->penStyle, Qt::SolidLine);
    EXPECT_EQ(page.named("podpis")->penStyle, Qt::DotLine);
    EXPECT_EQ(page.named("podpis")->penWidth, 2);
    EXPECT_EQ(page.named("ramka")->fill, QColor(Qt::yellow));
    EXPECT_EQ(page.named("ramka")->penWidth, 3);
    // A plain fill has no outline, unlike the frame above with its default pen of 3.
    EXPECT_EQ(page.named("wypelnienie")->penWidth, 0);
    int frameLines = 0;
    for (const auto& i : page.items)
        frameLines += i.kind == PageItemKind::Line && i.penWidth == 5;
    EXPECT_EQ(frameLines, 4);
}

TEST(Painting, ThePainterDrawsEachItemWhereThePageSaysItIs)
{
    Report r;
    r.page = smallPage();
    DataBand& d = r.detail(nullptr, mm(40));
    d.addFill(mmRect(0, 0, 20, 10), Qt::red);
    d.addLabel(mmRect(0, 20, 60, 8), "WWWWWWWW").setFont(QFont("Arial", 20));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    d.addPicture(mmRect(40, 0, 10, 10), picture);
    const Page& page = r.prepare()[0];
    QImage img(500, 500, QImage::Format_RGB32);  // half a pixel per unit
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, 0.5);
    // Painting must be finished before the pixels are read.
    p.end();
    EXPECT_EQ(img.pixelColor(60, 60), QColor(Qt::red));     // the fill, from (50, 50)
    EXPECT_EQ(img.pixelColor(40, 40), QColor(Qt::white));   // the margin
    // The picture starts 40 mm into the band: (100 + 400) / 2 = 250 pixels across and 50 down, 50
    // pixels square, so this point is its centre.
    EXPECT_EQ(img.pixelColor(275, 75), QColor(Qt::green));  // the picture, from (250, 50)
    int dark = 0;
    // The label's rect in pixels: 60 × 8 mm from (100, 300) units, halved to 300 × 40 from (50,
    // 150). Counting dark pixels shows that text was drawn there without depending on the shape of
    // the letters.
    for (int y = 150; y < 190; ++y)
        for (int x = 50; x < 350; ++x)
            dark += img.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 100) << "the text is painted in its place";
}

struct RangeCase {
    int from, to, copies, expectedPages;
};

class Printing : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Printing, ThePdfHoldsTheChosenPagesInEveryCopy)
{
    ListSource src = numbered(5);
    Report r;
    r.page = smallPage();
    DataBand& d = r.detail(&src, mm(10));
    d.forceNewPage = true;
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    ASSERT_EQ(r.prepare().size(), 5u);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("wydruk.pdf"));
    const auto& c = GetParam();
    // The printer has been given no paper size, so the size checked below must come from the page
    // setup of the report.
    ASSERT_TRUE(printPages(printer, r.pages(), {c.from, c.to, c.copies}));
    EXPECT_EQ(printtest::pdfPageCount(dir.filePath("wydruk.pdf")), c.expectedPages);
    EXPECT_EQ(printer.pageLayout().fullRectPoints().size(), QPageSize(QSizeF(100, 100), QPageSize::Millimeter).sizePoints());
}

// Pages count from 1, and 0 to 0 means the whole printout. Pages 2 to 3 in two copies make 4; 4 to
// 9 is cut to the five pages there are and gives 2; page 3 in three copies gives 3.
INSTANTIATE_TEST_SUITE_P(Ranges, Printing,
                         ::testing::Values(RangeCase{0, 0, 1, 5}, RangeCase{2, 3, 2, 4}, RangeCase{4, 9, 1, 2},
                                           RangeCase{3, 3, 3, 3}));

// --- whole words, repeated headings, fonts ----------------------------------------------------

struct WholeWordsCase {
    const char* text;
    double cellMm;
    std::vector<const char*> lines;  // empty: the text on one line, its font made smaller
};

class WholeWords : public ::testing::TestWithParam<WholeWordsCase> {};

// A cell breaks its text only between words, keeps a sign with its number, and makes a word
// wider than itself smaller instead of cutting it ("OŚWIETLE" over "NIA", "0,00" over "4").
TEST_P(WholeWords, ACellBreaksItsTextOnlyBetweenWords)
{
    const WholeWordsCase& c = GetParam();
    ListSource src({"Tekst"}, {{QString::fromUtf8(c.text)}});
    Report r;
    r.font = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    DataBand& d = r.detail(&src, mm(6));
    d.addField(mmRect(0, 0, c.cellMm, 5), "Tekst").setStretch().setName("komorka");
    const auto& pages = r.prepare();
    const PageItem* cell = pages.at(0).named("komorka");
    ASSERT_NE(cell, nullptr);
    // A single word too wide for its cell stays on one line and pays with a smaller font. Text
    // that can be broken keeps its 10 points exactly, so shrinking is not used where a break is
    // enough.
    if (c.lines.empty()) {
        EXPECT_EQ(cell->lines(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_LT(cell->font.pointSizeF(), 10);
    } else {
        QStringList expected;
        for (const char* l : c.lines)
            expected << QString::fromUtf8(l);
        EXPECT_EQ(cell->lines(), expected);
        EXPECT_EQ(cell->font.pointSizeF(), 10);
    }
    // Holds for both cases, measured in the font the cell ended up with.
    for (const QString& line : cell->lines())
        EXPECT_LE(textWidth(cell->font, line), mm(c.cellMm)) << line.toStdString();
}

// "-20,0 -20,4" breaks at the space and not after a minus. In "- 20,4" the sign is followed by a
// space, yet it moves down with its number instead of ending the line above.
INSTANTIATE_TEST_SUITE_P(
    Cells, WholeWords,
    ::testing::Values(WholeWordsCase{"OŚWIETLENIA", 20, {}}, WholeWordsCase{"0,004", 6, {}},
                      WholeWordsCase{"Nieczynnych opraw", 25, {"Nieczynnych", "opraw"}},
                      WholeWordsCase{"-20,0 -20,4", 12, {"-20,0", "-20,4"}},
                      WholeWordsCase{"od 20,0 do - 20,4", 22, {"od 20,0 do", "- 20,4"}}));

// A table whose records run on to the next page prints its column headings again over them;
// the title above the headings prints once, and a page its records do not reach repeats nothing.
TEST(Paging, AColumnHeadingRepeatsOnEveryPageItsRecordsContinueOn)
{
    ListSource src = numbered(30);
    Report r;
    r.page = smallPage();
    // The 200 units left take "PUNKTY", the column heading and one row, 60 each. The second row
    // would end at 940, past the margin at 900, so the table runs on to page 2.
    r.band(BandType::Title, mm(60)).addLabel(mmRect(0, 0, 80, 5), "TYTUŁ");  // 20 mm left on page 1
    DataBand& d = r.detail(&src, mm(6));
    d.addField(mmRect(0, 0, 80, 5), "Nazwa");
    Band& title = d.header().addChild(mm(6));
    title.keepWithNext = true;
    title.addLabel(mmRect(0, 0, 80, 5), "PUNKTY");
    Band& columns = title.addChild(mm(6));
    columns.keepWithNext = true;
    // Set for this band alone: "PUNKTY" above it is part of the same heading but must not come
    // back on later pages.
    columns.repeatOnNewPage = true;
    columns.addLabel(mmRect(0, 0, 80, 5), "Nr / Nazwa");
    d.footer().height = mm(30);
    d.footer().addLabel(mmRect(0, 0, 80, 5), "KONIEC");
    Band& summary = r.band(BandType::Summary, mm(80));
    // Puts the summary on a page without rows, where the column heading must not appear.
    summary.forceNewPage = true;
    summary.addLabel(mmRect(0, 0, 80, 5), "PODSUMOWANIE");
    const auto& pages = r.prepare();
    ASSERT_GE(pages.size(), 4u);
    int headings = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QStringList texts = pages[p].texts();
        const bool rows = std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Wiersz"); });
        // The heading must be there exactly once where rows are, on page 1 as well as on those
        // that repeat it, and not at all elsewhere.
        EXPECT_EQ(texts.count("Nr / Nazwa"), rows ? 1 : 0) << "page " << p + 1;
        if (rows) {
            // Texts are in placing order, so a lower index means the heading stands before the
            // rows. The pattern ends in .* because indexOf matches whole strings.
            EXPECT_LT(texts.indexOf("Nr / Nazwa"), texts.indexOf(QRegularExpression("Wiersz.*"))) << "page " << p + 1;
            // The flag tells the copies from the original, which is the one on page 0.
            EXPECT_EQ(pages[p].withText("Nr / Nazwa")->repeated, p > 0) << "page " << p + 1;
            ++headings;
        }
    }
    EXPECT_EQ(allTexts(pages).count("PUNKTY"), 1);
    EXPECT_EQ(find(pages, "Wiersz 1").page, 0);
    EXPECT_GE(headings, 3);
}

// The fonts the printouts name lay out with the widths of their metric-compatible stand-ins
// where the machine lacks them, and the PDF carries the fonts it was drawn with.
TEST(Fonts, NamedFontsLayOutWithTheirStandInsWidthsAndThePdfEmbedsThem)
{
    const QString sample = QStringLiteral("OŚWIETLENIA Wszystkich Nieczynnych WSKAŹNIK Dopuszczalny 0,004");
    for (const auto& [named, standIn] : fontStandIns()) {
        Report r;  // a page laid out first resolves the printouts' fonts
        for (const bool bold : {false, true}) {
            QFont namedFont(named, 10, bold ? QFont::Bold : QFont::Normal);
            QFont standInFont(standIn, 10, bold ? QFont::Bold : QFont::Normal);
            ASSERT_TRUE(QFontInfo(standInFont).family() == standIn) << standIn.toStdString() << " is not installed";
            EXPECT_DOUBLE_EQ(textWidth(namedFont, sample), textWidth(standInFont, sample)) << named.toStdString();
        }
    }
    ListSource src({"Tekst"}, {{QStringLiteral("Zażółć gęślą jaźń 0,004")}});
    Report r;
    r.font = QFont(QStringLiteral("Calibri"), 10);
    r.detail(&src, mm(6)).addField(mmRect(0, 0, 80, 5), "Tekst");
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("fonts.pdf"));
    ASSERT_TRUE(printPages(printer, r.prepare(), {}));
    QFile pdf(dir.filePath("fonts.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // FontFile2 is the PDF key under which a TrueType font program is embedded, so its presence
    // shows that the file carries the font and does not merely name it.
    EXPECT_TRUE(bytes.contains("FontFile2"));
    const bool calibri = bytes.contains("Calibri");
    EXPECT_TRUE(calibri || bytes.contains("Carlito"));
}

/*
 * Checks the printed review, first as prepared pages and then through the program's preview. Most
 * tests call przygotuj(), which prepares the pages without a window, and read them by item name
 * with nazwane() or as a whole with allQueries(). The last test opens the preview from the main
 * menu, prints to a PDF and reads its text back with pdftotext if that is installed. Raport33 and
 * Wydruk are globals that must be null again after each test.
 */
#include "core/print_preview.h"
#include "kit/print/printing.h"
#include "orders/review_printout.h"
#include "review_fixture.h"
#include "support/modal_driver.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::ModalDriver;

namespace {

// The texts of the items of that name over all pages, wrapped lines joined again.
QStringList nazwane(const std::vector<kit::print::Page>& pageList, const QString& nameText)
{
    // An item with empty text still adds an entry, so the size of the result is the number of
    // printed items. Tests use this to tell an empty box from a missing one. A text wrapped into
    // "a" and "b" comes back as "a b".
    QStringList textList;
    for (const auto& s : pageList)
        for (const auto& item : s.items)
            if (item.name == nameText)
                textList.append(item.lines().join(QLatin1Char(' ')));
    return textList;
}

// Gathers the texts of the pages in page order, whatever item they belong to. It suits checks that
// a text is printed somewhere, not where.
QStringList allQueries(const std::vector<kit::print::Page>& pageList)
{
    QStringList textList;
    for (const auto& s : pageList)
        textList += s.texts();
    return textList;
}

class ReviewPrintoutTest : public reviewtest::Review {
protected:
    // Also holds for przygotuj(), which sets Raport33 and never clears it itself: deleting the
    // printout has to do that.
    void TearDown() override
    {
        EXPECT_EQ(Raport33, nullptr);
        EXPECT_EQ(Wydruk, nullptr);
    }
    // The printout prepared outside the preview, as the tests of its items need it.
    std::vector<kit::print::Page> przygotuj()
    {
        auto* r = new ReviewPrintout(nullptr);
        Raport33 = r;
        // The pages are held by value and are read by the tests after the printout has been
        // deleted.
        std::vector<kit::print::Page> pageList = r->report().prepare();
        delete r;
        return pageList;
    }
};

}  // namespace

TEST_F(ReviewPrintoutTest, PrintsTheOrdersRequestWithTheClientsPolishNameAndTheLaboratory)
{
    const auto pageList = przygotuj();
    ASSERT_GE(pageList.size(), 1u);
    const QStringList textList = allQueries(pageList);
    // The labels and the values of the fixture's order together. A text must match an entry in
    // full, which is why some labels here end in a space.
    for (const char* t : {"Laboratorium Badań Środowiska Pracy", "PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW", "Klient:",
                          "(nazwa, adres)", "ZAKŁAD ŚLĄSKI ŻUBR", "ul. Źródlana 5, 40-001 Katowice", "Sposób zapytania:",
                          "(telefon, e-mail, korespondencja list.)", "telefon", "Data:", "01.03.2024",
                          "Przedstawiciel klienta:", "Łucja Gęś", "tel.:", "32 123 45 67", "Przyjęto do realizacji:",
                          "(termin realizacji)", "29.03.2024", "Nr zlecenia:", "1/2024", "Uwagi do realizacji:",
                          "Pomiary w drugiej zmianie", "ZAKRES BADAŃ", "Metody badań", "Norma lub procedura ",
                          "Podwykonawstwo oznaczeń:", "(poinformowanie klienta) ", "Odstępstwa od metod badań:",
                          "Termin zakończenia:", "(sposób przekazania sprawozdania)", "Akceptacja: ", "(klient)",
                          "(laboratorium)", "Uwagi:"})
        EXPECT_TRUE(textList.contains(QString::fromUtf8(t))) << t;
    // named() gives a pointer that may be null, so it is checked before the font is read.
    const auto* number = pageList[0].named("NumerEwidencyjnyZlecania");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->font.bold());
    // The alignment is a set of flags, so the one bit is tested and not the whole value.
    EXPECT_TRUE(number->alignment & Qt::AlignRight);
    EXPECT_TRUE(pageList[0].named("NazwaLaboratorium")->font.italic());
    // Takes one page at a time, so a page with no number or with two would fail as well. The index
    // starts at 0 and the printed number at 1.
    for (size_t i = 0; i < pageList.size(); ++i)
        EXPECT_EQ(nazwane({pageList[i]}, "Strona"), QStringList{QStringLiteral("Strona: %1").arg(i + 1)});
}

TEST_F(ReviewPrintoutTest, PrintsOneRowPerDomainAndShortNameWithItsLowestNorm)
{
    const auto pageList = przygotuj();
    // The three lists run in parallel: entry i of each belongs to the same printed row. That holds
    // only while each row prints all three items, so the sizes are asserted before one list's
    // index is used in another.
    const QStringList domainLines = nazwane(pageList, "Dziedzina");
    const QStringList cechy = nazwane(pageList, "CechaKrotko");
    const QStringList limits = nazwane(pageList, "NrNormy");
    // 19 domains and 20 scope lines: the two noise methods of one short name share a row.
    ASSERT_EQ(domainLines.size(), 19);
    ASSERT_EQ(cechy.size(), 19);
    ASSERT_EQ(limits.size(), 19);
    // indexOf() gives -1 for a missing text, and the assertion below stops the test before that is
    // used as an index.
    const int noise = int(domainLines.indexOf("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas."));
    ASSERT_GE(noise, 0);
    EXPECT_EQ(cechy[noise], "Leq");
    // The norm was linked second but inserted first, so this would fail if the row followed the
    // order of the links.
    EXPECT_EQ(limits[noise], "PN-N-01307:1994") << "the norm with the lowest record of the three";
    const int lighting = int(domainLines.indexOf("Oświetlenie miejsc pracy."));
    ASSERT_GE(lighting, 0);
    EXPECT_EQ(limits[lighting], "PN-EN 12464-1:2022");
    const int chemical = int(
        domainLines.indexOf("Pobieranie próbek powietrza do oznaczeń chemicznych metodą dozymetrii indywidualnej."));
    ASSERT_GE(chemical, 0);
    EXPECT_EQ(cechy[chemical], "Benzen");
    // The empty text is still an entry, which keeps the lists in step.
    EXPECT_EQ(limits[chemical], "") << "a method without norms leaves its box empty";
    EXPECT_FALSE(domainLines.contains("")) << "every domain of the fixture has its text";
}

TEST_F(ReviewPrintoutTest, WithoutAnOrderPrintsEmptyValuesAndNoScopeRows)
{
    DataModule& dm = f.dm();
    dm.Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES ('Bez zleceń', 'Opole')");
    dm.TKlient.refresh();
    ASSERT_TRUE(dm.TKlient.locate("NazwaSkrocona", QStringLiteral("Bez zleceń")));
    // Confirms the starting point: with this client current, the order dataset shows no records.
    ASSERT_TRUE(dm.TZlecenie.isEmpty());
    const auto pageList = przygotuj();
    ASSERT_EQ(pageList.size(), 1u);
    EXPECT_EQ(nazwane(pageList, "NazwaSkrocona"), QStringList{"Bez zleceń"});
    // A list with one empty text means that the box is printed but blank. For the domain below,
    // the list itself is empty, so no scope row was printed.
    EXPECT_EQ(nazwane(pageList, "NumerEwidencyjnyZlecania"), QStringList{""});
    EXPECT_EQ(nazwane(pageList, "DataPrzyjecia"), QStringList{""});
    EXPECT_TRUE(nazwane(pageList, "Dziedzina").isEmpty());
    EXPECT_TRUE(allQueries(pageList).contains("Akceptacja: ")) << "the summary prints without scope rows";
}

TEST_F(ReviewPrintoutTest, TheMenuShowsItInThePreviewAndItPrintsToPdfWithThePolishName)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    RegisterReview();
    MainWindow window;
    Form1 = &window;
    window.show();
    // Drops the prompts of the main window's start.
    dialogs.clear();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("przeglad.pdf");
    kit::print::ScriptedPrintDialog printer;
    // The print dialog is answered by script and sends the output to the PDF path.
    printer.push({true, 0, 0, 1, pdf});
    bool pokazany = false;
    {
        // Runs inside the preview while trigger() below waits for it. The printout is checked here
        // because Raport33 exists only as long as the preview does, being its child.
        ModalDriver driver([&](QDialog& d) {
            auto& w = static_cast<PrintPreview&>(d);
            pokazany = true;
            EXPECT_EQ(w.Label7->text(), "Przegląd zapytań, ofert i umów");
            ASSERT_NE(Raport33, nullptr);
            EXPECT_EQ(Raport33->parent(), &w);
            EXPECT_TRUE(w.QRPreview1->pages()[0].withText("ZAKŁAD ŚLĄSKI ŻUBR"));
            w.Drukuj()->click();
            w.Zamknij()->click();
        });
        QAction* printout = window.ReviewMenu()->actions().value(0);
        ASSERT_NE(printout, nullptr);
        EXPECT_EQ(printout->text(), "Przygotuj wydruk");
        printout->trigger();
    }
    EXPECT_TRUE(pokazany);
    EXPECT_EQ(window.PasekPostepu, nullptr) << "no progress bar is left behind";
    // The print dialog came up once, for the single click on Drukuj.
    EXPECT_EQ(printer.shown(), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    // Must come before the skip below, which leaves the test at once. The global would otherwise
    // point at a window that no longer exists.
    Form1 = nullptr;
    if (!reviewtest::narzedziaPdf())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess str;
    // The final dash sends the text to standard output, and UTF-8 is asked for so that the Polish
    // letters can be compared.
    str.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    // Up to one minute, given in milliseconds.
    ASSERT_TRUE(str.waitForFinished(60000));
    const QString result = QString::fromUtf8(str.readAllStandardOutput());
    EXPECT_TRUE(result.contains("ZAKŁAD ŚLĄSKI ŻUBR")) << result.toStdString();
    EXPECT_TRUE(result.contains("PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW"));
}

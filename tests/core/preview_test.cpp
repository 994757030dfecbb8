/*
 * Drives the print preview from the call that opens it to the closing of its window, using a
 * sample printout and scripted dialogs. ShowPrintPreview fills the pointer TrialReport with a new
 * TrialReportItem and, once the window is up, returns only after it has closed, so checks on the
 * open window sit in a ModalDriver callback set up before the call. Static switches in
 * TrialReportItem choose the page count and the failures beforehand, and its counters tell
 * afterwards how many printouts were made and how many still live. The fixture's TearDown checks
 * after its tests that no window, printout or progress bar remains.
 */
#include "shell/main_window.h"
#include "core/print_preview.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/print/printing.h"
#include "kit/print/record_source.h"
#include "support/pdf_pages.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::print::mm;
using kit::print::mmRect;
using testsupport::ModalDriver;

namespace {

// A printout of one page per record, whose creation or preparation can be made to fail.
class TrialReportItem : public PrintFrame {
public:
    // Printouts alive now. The constructor raises it and the destructor lowers it, so anything but
    // 0 at the end of a test means a printout was not freed.
    static inline int zywe = 0;
    // Printouts made since SetUp. The destructor leaves it alone, so one that is already freed
    // still counts.
    static inline int utworzone = 0;
    // Read by the constructor alone, so a test sets it before it calls ShowPrintPreview.
    static inline int pageList = 1;
    static inline bool bladKonstruktora = false;
    static inline bool bladPrzygotowania = false;

    explicit TrialReportItem(QObject* owner) : PrintFrame(owner), source({"Nazwa"})
    {
        // The throw comes before the counters. C++ runs no destructor for an object whose
        // constructor threw, so nothing would lower zywe again if it had been raised first.
        if (bladKonstruktora)
            throw kit::Error("Nie można otworzyć tabeli.");
        ++zywe;
        ++utworzone;
        kit::print::ListSource::Records rows;
        for (int i = 1; i <= pageList; ++i)
            rows.push_back({QStringLiteral("Strona próbna %1").arg(i)});
        source.setRecords(rows);
        QuickRep1.reportTitle = "Protokół próbny";
        // The band is given the address of source, which is therefore a member and not a local:
        // the pages are made after the constructor has returned. With a new page for each record,
        // pageList = 3 gives three pages.
        auto& d = QuickRep1.detail(&source, mm(10));
        d.forceNewPage = true;
        d.addField(mmRect(0, 0, 100, 5), "Nazwa");
        // The flag is read when the hook runs, not when it is set, so this failure strikes a
        // printout that is already built and counted.
        QuickRep1.beforePrint = [] {
            if (bladPrzygotowania)
                throw kit::Error("Błąd przygotowania wydruku.");
        };
    }
    ~TrialReportItem() override;

    kit::print::ListSource source;
};

TrialReportItem* TrialReport = nullptr;

// Only the object that TrialReport points to clears it, so the end of one printout cannot wipe a
// pointer to another. TearDown relies on the null.
TrialReportItem::~TrialReportItem()
{
    --zywe;
    if (TrialReport == this)
        TrialReport = nullptr;
}

bool previewWindowExists()
{
    // topLevelWidgets also lists hidden windows, so a preview that was closed but not deleted is
    // found too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<PrintPreview*>(w))
            return true;
    return false;
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Statics outlive a test, so the counts and switches left by the previous one must be
        // reset here.
        TrialReportItem::zywe = TrialReportItem::utworzone = 0;
        TrialReportItem::pageList = 1;
        TrialReportItem::bladKonstruktora = TrialReportItem::bladPrzygotowania = false;
        reportData_ = std::make_unique<testsupport::DataModuleFixture>(false);
        form1_ = std::make_unique<MainWindow>();
        Form1 = form1_.get();
        dialogs_.clear();  // whatever the main window said on opening
    }
    void TearDown() override
    {
        // These checks come before the resets because Form1 is a plain pointer to the window that
        // form1_ owns. The window then goes before the data module it needs.
        EXPECT_EQ(Wydruk, nullptr);
        EXPECT_EQ(TrialReport, nullptr);
        EXPECT_EQ(TrialReportItem::zywe, 0);
        EXPECT_EQ(Form1->PasekPostepu, nullptr) << "no progress bar is left behind";
        EXPECT_FALSE(previewWindowExists());
        form1_.reset();
        reportData_.reset();
    }

    kit::forms::ScriptedDialogs dialogs_;
    std::unique_ptr<testsupport::DataModuleFixture> reportData_;  // the main window needs its data module
    std::unique_ptr<MainWindow> form1_;
};

// The cast is not checked at run time, so use it only where the modal dialog is known to be the
// preview.
PrintPreview& preview(QDialog& d)
{
    return static_cast<PrintPreview&>(d);
}

}  // namespace

TEST_F(PrintPreviewTest, ShowsThePrintoutWithItsTitleWhileTheBarStandsAt95)
{
    TrialReportItem::pageList = 3;
    bool shown = false;
    // Runs while ShowPrintPreview is still waiting on the open window. A failed ASSERT in here
    // leaves just this callback, not the test, and skips the click that closes the preview.
    ModalDriver driver([&](QDialog& d) {
        PrintPreview& w = preview(d);
        shown = true;
        EXPECT_EQ(Wydruk, &w);
        EXPECT_EQ(w.windowTitle(), "Podgląd wydruku.");
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_GE(w.minimumWidth(), 800);
        ASSERT_NE(Form1->PasekPostepu, nullptr);
        EXPECT_EQ(Form1->PasekPostepu->value(), 95);
        ASSERT_NE(TrialReport, nullptr);
        EXPECT_EQ(TrialReport->parent(), &w) << "the printout is owned by the preview";
        EXPECT_EQ(w.Label7->text(), "Protokół próbny");
        EXPECT_EQ(w.PageField()->text(), "Strona: 1");
        EXPECT_EQ(w.PagesField()->text(), "Stron: 3");
        // pages() counts from 0, so index 2 is the third page, while the labels count from 1.
        EXPECT_EQ(w.QRPreview1->pages()[2].texts(), QStringList{"Strona próbna 3"});
        w.Zamknij()->click();
    });
    ShowPrintPreview(TrialReport);
    // Without this the test would pass even if the window never opened, as the checks above sit in
    // the callback.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs_.prompts().empty());
}

// The presses run in order on one open preview, so each expected page builds on the one before.
// With 5 pages, "Następna" twice gives 2 and 3, "Ostatnia" 5, another "Następna" stays at 5,
// "Poprzednia" gives 4, "Pierwsza" 1, and a last "Poprzednia" stays at 1.
struct PageMovesCase {
    int pages;
    std::vector<std::pair<const char*, int>> presses;  // button, page shown after it
};

class PageMoves : public PrintPreviewTest, public ::testing::WithParamInterface<PageMovesCase> {};

TEST_P(PageMoves, TheFourButtonsStayWithinThePrintout)
{
    TrialReportItem::pageList = GetParam().pages;
    ModalDriver driver([&](QDialog& d) {
        PrintPreview& w = preview(d);
        const std::map<std::string, QPushButton*> buttons{{"Pierwsza", w.Pierwsza()},
                                                          {"Poprzednia", w.Poprzednia()},
                                                          {"Następna", w.NextWidget()},
                                                          {"Ostatnia", w.Ostatnia()}};
        for (const auto& [press, page] : GetParam().presses) {
            // at() throws for a name missing from the map, so a case must spell its buttons
            // exactly as the keys above.
            buttons.at(press)->click();
            EXPECT_EQ(w.PageField()->text(), QStringLiteral("Strona: %1").arg(page)) << press;
            EXPECT_EQ(w.QRPreview1->pageNumber(), page);
            EXPECT_EQ(w.PagesField()->text(), QStringLiteral("Stron: %1").arg(GetParam().pages));
        }
        d.close();  // the system menu's close
    });
    ShowPrintPreview(TrialReport);
}

INSTANTIATE_TEST_SUITE_P(
    Printouts, PageMoves,
    ::testing::Values(PageMovesCase{1, {{"Poprzednia", 1}, {"Następna", 1}, {"Ostatnia", 1}, {"Pierwsza", 1}}},
                      PageMovesCase{5, {{"Następna", 2}, {"Następna", 3}, {"Ostatnia", 5}, {"Następna", 5},
                                        {"Poprzednia", 4}, {"Pierwsza", 1}, {"Poprzednia", 1}}}));

TEST_F(PrintPreviewTest, ZoomStepsByFiveFromTheOpeningAndFromAFittedZoom)
{
    ModalDriver driver([&](QDialog& d) {
        PrintPreview& w = preview(d);
        // The zoom box shows the zoom in use, in step with the status bar.
        EXPECT_EQ(w.SizeField()->text(), "Rozmiar: 80%");
        EXPECT_EQ(w.Zoom()->currentText(), "80%");
        // Two steps of 5 from 80 give 90, which is not among the fixed entries of the list.
        w.ZoomIn()->click();
        w.ZoomIn()->click();
        EXPECT_EQ(w.SizeField()->text(), "Rozmiar: 90%");
        EXPECT_EQ(w.Zoom()->currentText(), "90%") << "a zoom of its own shows as one extra entry";

        QTest::keyClick(w.Zoom(), Qt::Key_Home);  // picks "Cała strona"
        ASSERT_EQ(w.Zoom()->currentText(), "Cała strona");
        const int fitted = w.QRPreview1->zoom();
        EXPECT_EQ(w.SizeField()->text(), QStringLiteral("Rozmiar: %1%").arg(fitted));
        // maximumViewportSize is the area without scroll bars, so the fit is measured against the
        // whole view.
        const QSize view = w.QRPreview1->maximumViewportSize();
        const QSize page = w.QRPreview1->pages()[0].size;
        EXPECT_LE(page.height() * w.QRPreview1->pixelsPerUnit(), view.height());
        // The step starts from the computed fit, not from the 90 reached earlier: a fit of 62
        // would give 57.
        w.Pomniejsz()->click();
        EXPECT_EQ(w.SizeField()->text(), QStringLiteral("Rozmiar: %1%").arg(fitted - 5));
        EXPECT_EQ(w.Zoom()->currentText(), QStringLiteral("%1%").arg(fitted - 5));

        w.ToWidth()->click();
        EXPECT_GT(w.QRPreview1->zoom(), fitted) << "a portrait page is fitted by its height";
        EXPECT_LE(page.width() * w.QRPreview1->pixelsPerUnit(), view.width());
        EXPECT_EQ(w.Zoom()->currentText(), "Do szerokości");
        w.ToPage()->click();
        EXPECT_EQ(w.QRPreview1->zoom(), fitted);
        EXPECT_EQ(w.Zoom()->currentText(), "Cała strona");
        // Qt emits activated for a user's choice, not for an index set from code, so it is sent by
        // hand. Emitting it does not move the box, so the text checked below was set by the
        // preview in response.
        emit w.Zoom()->activated(w.Zoom()->findText("160%"));
        EXPECT_EQ(w.SizeField()->text(), "Rozmiar: 160%");
        EXPECT_EQ(w.Zoom()->currentText(), "160%");
        EXPECT_EQ(w.Zoom()->count(), 9) << "the extra entry is reused, never added twice";
        w.Zamknij()->click();
    });
    ShowPrintPreview(TrialReport);
}

TEST_F(PrintPreviewTest, PrintsTheChosenPagesInTheChosenCopiesAndStaysWhereItWas)
{
    TrialReportItem::pageList = 5;
    QTemporaryDir dir;
    kit::print::ScriptedPrintDialog printDialog;
    // Each reply holds the answer, first page, last page, copies and target file, and the replies
    // are used in the order of the clicks. Pages 2 to 3 in 2 copies make 4 pages; 0 to 0 gives the
    // whole printout, here 5; false is a cancelled dialog, which must leave no file.
    printDialog.push({true, 2, 3, 2, dir.filePath("zakres.pdf")});
    printDialog.push({true, 0, 0, 1, dir.filePath("wszystkie.pdf")});
    printDialog.push({false, 0, 0, 1, dir.filePath("anulowany.pdf")});
    ModalDriver driver([&](QDialog& d) {
        PrintPreview& w = preview(d);
        // Page 5, back to 4, and zoom 80 to 85: a state unlike the opening one, so that a reset
        // caused by printing would show.
        w.Ostatnia()->click();
        w.Poprzednia()->click();
        w.ZoomIn()->click();
        w.Drukuj()->click();
        EXPECT_EQ(printDialog.lastPageCount(), 5);
        EXPECT_EQ(printtest::pdfPageCount(dir.filePath("zakres.pdf")), 4);
        EXPECT_EQ(w.PageField()->text(), "Strona: 4");
        EXPECT_EQ(w.SizeField()->text(), "Rozmiar: 85%");
        w.Drukuj()->click();
        EXPECT_EQ(printtest::pdfPageCount(dir.filePath("wszystkie.pdf")), 5);
        w.Drukuj()->click();
        EXPECT_FALSE(QFile::exists(dir.filePath("anulowany.pdf")));
        EXPECT_TRUE(w.isVisible());
        w.Zamknij()->click();
    });
    ShowPrintPreview(TrialReport);
    EXPECT_EQ(printDialog.shown(), 3);
    EXPECT_EQ(printDialog.unexpected(), 0);
    EXPECT_TRUE(dialogs_.prompts().empty()) << "no printing error was reported";
}

TEST_F(PrintPreviewTest, ASecondPreviewIsRefusedAndCreatesNothing)
{
    bool refused = false;
    ModalDriver driver([&](QDialog& d) {
        ShowPrintPreview(TrialReport);  // a print command while the preview is open
        EXPECT_EQ(dialogs_.texts(), QStringList{"Zamknij formularz z poprzednim podglądem wydruku"});
        EXPECT_EQ(dialogs_.prompts().front().kind, kit::forms::PromptKind::Message);
        // The count still covers the first printout alone, so the refusal came before a second one
        // was constructed.
        EXPECT_EQ(TrialReportItem::utworzone, 1);
        EXPECT_EQ(Wydruk, &d);
        // The bar stands at 95 while a preview opens; after the refused call it is gone.
        EXPECT_EQ(Form1->PasekPostepu, nullptr);
        refused = true;
        preview(d).Zamknij()->click();
    });
    ShowPrintPreview(TrialReport);
    EXPECT_TRUE(refused);
}

TEST_F(PrintPreviewTest, ClosingAndPrintingAgainMakesANewPreviewAndPrintout)
{
    QPointer<QDialog> first;
    QPointer<TrialReportItem> firstPrintout;
    ModalDriver driver([&](QDialog& d) {
        if (!first) {
            first = &d;
            firstPrintout = TrialReport;
        } else {
            EXPECT_NE(TrialReport, nullptr);
            EXPECT_EQ(first, nullptr) << "the previous preview no longer exists";
            EXPECT_EQ(firstPrintout, nullptr);
        }
        d.close();
    });
    ShowPrintPreview(TrialReport);
    // A QPointer turns null when its object is destroyed, so the preview is gone, not just hidden,
    // once the call returns.
    EXPECT_EQ(first, nullptr);
    ShowPrintPreview(TrialReport);
    EXPECT_EQ(TrialReportItem::utworzone, 2);
}

struct FailureCase {
    bool inConstructor;
    bool inPreparation;
};

class FailingPrintout : public PrintPreviewTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingPrintout, FreesEverythingAndPassesTheErrorOn)
{
    // An error in the constructor leaves no finished printout; one in the preparation leaves a
    // complete object that has to be freed. The zywe check in TearDown covers both.
    TrialReportItem::bladKonstruktora = GetParam().inConstructor;
    TrialReportItem::bladPrzygotowania = GetParam().inPreparation;
    bool shown = false;
    ModalDriver driver([&](QDialog&) { shown = true; });
    EXPECT_THROW(ShowPrintPreview(TrialReport), kit::Error);
    EXPECT_FALSE(shown);
    // The next print command starts afresh.
    TrialReportItem::bladKonstruktora = TrialReportItem::bladPrzygotowania = false;
    // If the failed call still counted as an open preview, this one would be refused and shown
    // would stay false.
    ShowPrintPreview(TrialReport);
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingPrintout,
                         ::testing::Values(FailureCase{true, false}, FailureCase{false, true}));

// Uses no fixture: the window is built directly, with no main window and no printout.
TEST(PreviewWindow, PanelCaptionsHintsAndZoomList)
{
    PrintPreview w;
    EXPECT_EQ(Wydruk, nullptr) << "only the print path fills Wydruk";
    const std::vector<std::tuple<QAbstractButton*, QString, QString>> controls{
        {w.ZoomIn(), "", "Powiększ widok"},
        {w.Pomniejsz(), "", "Pomniejsz widok"},
        {w.ToWidth(), "Do szerokości", "Do szerokości"},
        {w.ToPage(), "Do strony", "Cała strona"},
        {w.Pierwsza(), "Pierwsza", "Pierwsza strona"},
        {w.Poprzednia(), "&Poprzednia", "Poprzednia strona"},
        {w.NextWidget(), "&Następna", "Następna strona"},
        {w.Ostatnia(), "Ostatnia", "Ostatnia strona"},
        {w.Drukuj(), "&Drukuj", "Drukuj dokument"},
        {w.Zamknij(), "&Zamknij", "Zamknij podgląd."},
    };
    // text() keeps the "&" that marks the shortcut letter, so the expected captions include it.
    for (const auto& [button, caption, hint] : controls) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), hint);
    }
    EXPECT_FALSE(w.ZoomIn()->icon().isNull());
    EXPECT_TRUE(w.Drukuj()->font().bold());
    QStringList items;
    for (int i = 0; i < w.Zoom()->count(); ++i)
        items << w.Zoom()->itemText(i);
    // The opening zoom of 80% is a fixed entry, so the list has its eight entries and no extra
    // one.
    EXPECT_EQ(items, (QStringList{"Cała strona", "Do szerokości", "50%", "80%", "100%", "120%", "140%", "160%"}));
    EXPECT_FALSE(w.Zoom()->isEditable());
    EXPECT_EQ(w.Zoom()->toolTip(), "Powiększenie X%");
    // pixelSize() is -1 for a font sized in points, so this also proves that the size is set in
    // pixels.
    EXPECT_EQ(w.font().pixelSize(), 12);
}

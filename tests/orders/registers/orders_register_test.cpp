/*
 * Checks the register of orders: the list itself, its filter by period and order of rows, the
 * calendar button, the printout and the RTF export. The window is built on the fixture's three
 * orders and fills Query1 at once, while Query2 follows the current order with its scope lines. A
 * test that adds an order afterwards has to refresh Query1 or run the filter to see it. The
 * printout and the export work from the window's own queries, and both are reached through global
 * pointers that must be null again at the end.
 */
#include "core/print_preview.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "orders/orders_register.h"
#include "orders/orders_register_export.h"
#include "orders/orders_register_printout.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using kit::forms::Answer;
using orders::OrdersRegister;
using orders::OrdersRegisterFilter;

namespace {

class OrdersRegisterTest : public registertest::Rejestry {
protected:
    void SetUp() override
    {
        Rejestry::SetUp();
        window = std::make_unique<OrdersRegister>();
    }
    void TearDown() override
    {
        // Destroyed before the base tears down the database that the window's queries read.
        window.reset();
        Rejestry::TearDown();
    }
    // The order numbers as listed, so both the choice of rows and their sequence are compared.
    QStringList numbers() { return registertest::column(window->Query1, "NumerEwidencyjnyZlecania"); }
    // Types the period and the ordering into the panel and runs "Wykonaj".
    void filtruj(const QString& from, const QString& to_,
                 OrdersRegisterFilter::EquipmentOrder ordering = OrdersRegisterFilter::AcceptanceDates)
    {
        // The panel is opened, filled and run like a user would do it. An empty date leaves that
        // end of the period open, and the sorting is set on each call, so nothing carries over
        // from the call before.
        window->SetFilter()->click();
        window->Frame121()->PeriodFrame()->Od()->setText(from);
        window->Frame121()->PeriodFrame()->Do()->setText(to_);
        window->Frame121()->Sorting(ordering)->setChecked(true);
        window->Wykonaj();
    }
    std::unique_ptr<OrdersRegister> window;
};

}  // namespace

TEST_F(OrdersRegisterTest, OpensWithEveryOrderByTheDateReceivedAndTheScopeOfTheCurrentOne)
{
    EXPECT_EQ(window->objectName(), "TForm122");
    EXPECT_EQ(window->windowTitle(), "Rejestr zleceń");
    EXPECT_FALSE(window->Frame121()->isVisible());
    EXPECT_TRUE(window->Frame121()->Sorting(OrdersRegisterFilter::AcceptanceDates)->isChecked());
    EXPECT_EQ(numbers(), (QStringList{"1/2024", "2/2024", "3/2024"}));
    EXPECT_EQ(window->Query1.fieldByName("NazwaSkrocona").asString(), "ZAKŁAD ŚLĄSKI ŻUBR");
    // The first order has a line of every domain, shown by the register's own texts.
    EXPECT_EQ(window->Query2.recordCount(), 19);
    EXPECT_TRUE(registertest::column(window->Query2, "Dziedzina").contains("Badania chemiczne,  metoda stacjonarna."));
    // Only Query1 is moved; Query2 has to follow by itself to the two lines of the second order.
    window->Query1.next();
    EXPECT_EQ(registertest::column(window->Query2, "Dziedzina"),
              (QStringList{"Ekspozycja zawodowa na hałas.", "Badania chemiczne,  metoda stacjonarna."}));
}

TEST_F(OrdersRegisterTest, ThePeriodIncludesBothEndsAndOrdersAsChosen)
{
    struct CaseRow {
        const char* from;
        const char* to_;
        QStringList numbers;
    };
    // The dates lie exactly on the days of orders, so an end left out by mistake would lose a row:
    // 1/2024 is of 1 March and 2/2024 of 2 April. Dates without leading zeros are accepted too.
    const CaseRow przypadki[] = {
        {"01.03.2024", "02.04.2024", {"1/2024", "2/2024"}},  // both ends included
        {"02.04.2024", "", {"2/2024", "3/2024"}},
        {"", "01.03.2024", {"1/2024"}},
        {"2.4.2024", "6.5.2024", {"2/2024", "3/2024"}},
        {"07.05.2024", "", {}},
        {"02.04.2024", "01.03.2024", {}},  // start after end: empty, no error
        {"", "", {"1/2024", "2/2024", "3/2024"}},
    };
    for (const auto& p : przypadki) {
        filtruj(p.from, p.to_);
        EXPECT_EQ(numbers(), p.numbers) << p.from << " - " << p.to_;
        EXPECT_FALSE(window->Frame121()->isVisible());
    }
    filtruj("", "", OrdersRegisterFilter::ClientNames);
    // By date this client is not the first, so finding it at the top shows that the sorting by
    // name took effect.
    EXPECT_EQ(registertest::column(window->Query1, "NazwaSkrocona").first(), "Huta Łabędy");
    filtruj("", "", OrdersRegisterFilter::OrderNumberOf);
    EXPECT_EQ(numbers(), (QStringList{"1/2024", "2/2024", "3/2024"}));
    // None of the periods above asked the user anything, the reversed one included.
    EXPECT_EQ(dialogs.prompts().size(), 0u);
}

TEST_F(OrdersRegisterTest, ABadDateStopsTheFilterWithItsMessageAndKeepsTheRegister)
{
    // A narrowed list is the starting point, so that falling back to the full register would be
    // noticed.
    filtruj("02.04.2024", "");
    const QStringList before = numbers();
    // Quotes and percent signs are no dates: they never reach the query.
    for (const char* str : {"31.02.2024", "'", "1.1.2024'--", "%"}) {
        // Tries each text in both fields with the other left empty, so the message must name the
        // field that is wrong.
        for (const bool endFragment : {false, true}) {
            // Clears the message of the previous round; the check below expects exactly one.
            dialogs.clear();
            window->Frame121()->PeriodFrame()->Od()->setText(endFragment ? "" : str);
            window->Frame121()->PeriodFrame()->Do()->setText(endFragment ? str : "");
            EXPECT_THROW(window->Wykonaj(), kit::Error) << str;
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_EQ(dialogs.texts()[0],
                      QStringLiteral("Wprowadź datę do pola \"%1\" (w formacie dd.mm.rrrr np.08.06.2012 ).  "
                                     "Separator daty zgodny z ustawieniami w panelu sterowania.")
                          .arg(endFragment ? "do" : "od"));
            EXPECT_EQ(numbers(), before);
        }
    }
}

TEST_F(OrdersRegisterTest, AnOrderWithoutItsClientStillAppears)
{
    // Such an order survives only from a database older than its links (kept when they were added).
    ASSERT_EQ(database().engine(), kit::db::Engine::SQLite);
    // SQLite ignores this setting inside a transaction, so it is switched outside one, and
    // switched back right after the insert.
    database().execute("PRAGMA foreign_keys=OFF");
    orderNo(987654, "9/2024", QDate(2024, 9, 1));
    database().execute("PRAGMA foreign_keys=ON");
    filtruj("01.09.2024", "");
    ASSERT_EQ(numbers(), QStringList{"9/2024"});
    // The row is kept although no client matches, with the client's columns null.
    EXPECT_TRUE(window->Query1.fieldByName("NazwaSkrocona").isNull());
    EXPECT_EQ(window->Query2.recordCount(), 0);
}

TEST_F(OrdersRegisterTest, TheCalendarButtonWritesTheChosenDate)
{
    testsupport::ModalDriver driver([](QDialog& d) {
        // Plays the part of the calendar: the choice is handed over in this global, so it is
        // filled before the dialog closes.
        WynikKalendarza.Wybrana = 1;
        WynikKalendarza.Data = QDateTime(QDate(2012, 6, 8), QTime());
        d.close();
    });
    window->Frame121()->PeriodFrame()->CalendarTo()->click();
    EXPECT_EQ(window->Frame121()->PeriodFrame()->Do()->text(), "08.06.2012");
}

TEST_F(OrdersRegisterTest, ThePrintoutNumbersItsLinesAndHeadsEveryOrderWithItsScope)
{
    const int bezZakresu = orderNo(f.secondClientNo, "4/2024", QDate(2024, 6, 1));
    (void)bezZakresu;
    // The window read its rows before the order was added, so without this the printout would have
    // three lines.
    window->Query1.refresh();
    // Builds the report directly, without a preview, and registers it in the global as the program
    // expects. The pages are kept by value, so they can be examined after the report is deleted,
    // which itself clears the global.
    auto* r = new orders::OrdersRegisterPrintout(nullptr, *window);
    orders::Raport36 = r;
    const auto pages = r->report().prepare();
    delete r;
    EXPECT_EQ(orders::Raport36, nullptr);
    ASSERT_GE(pages.size(), 1u);
    // Items are sorted out by name across all pages, as the list may run over more than one.
    QStringList ordinal, scope, names, page;
    for (const auto& s : pages)
        for (const auto& item : s.items) {
            if (item.name == "Lp")
                ordinal << item.text;
            if (item.name == "ZakresZlecenia")
                scope << item.text;
            if (item.name == "NazwaSkrocona")
                names << item.text;
            if (item.name == "Strona")
                page << item.text;
        }
    EXPECT_EQ(ordinal, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(scope.size(), 4);  // the order without scope lines too
    EXPECT_EQ(names.first(), "ZAKŁAD ŚLĄSKI ŻUBR");
    // One page number on each page, with the last one equal to the number of pages.
    EXPECT_EQ(page.size(), int(pages.size()));
    EXPECT_EQ(page.last(), QStringLiteral("Strona: %1").arg(pages.size()));
    EXPECT_NE(pages[0].withText("REJESTR ZLECEŃ, UMÓW"), nullptr);
    EXPECT_NE(pages[0].withText("Ekspozycja zawodowa na hałas."), nullptr);
    EXPECT_GT(pages[0].size.width(), pages[0].size.height());  // landscape
}

TEST_F(OrdersRegisterTest, PrintsThroughThePreviewFromTheMenuAndNumbersFromOneEachTime)
{
    QStringList pierwsze;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& podglad = static_cast<PrintPreview&>(d);
        ASSERT_NE(orders::Raport36, nullptr);
        // The counter already stands at the next number after three lines. On the second printing
        // it must again be 4 and not 7, so it starts anew each time.
        EXPECT_EQ(orders::Raport36->OrdinalNumber(), 4);  // three lines printed
        pierwsze << podglad.Label7->text();
        d.close();
    });
    // The one driver handles both previews, which open and close one after the other.
    window->PreparePrintout()->trigger();
    window->PreparePrintout()->trigger();
    EXPECT_EQ(pierwsze, (QStringList{"Rejestr zleceń, umów", "Rejestr zleceń, umów"}));
    EXPECT_EQ(orders::Raport36, nullptr);
    EXPECT_EQ(Wydruk, nullptr);
}

TEST_F(OrdersRegisterTest, TheExportWritesABlockPerOrderWithItsScopeLines)
{
    // A global switch: the expected texts with \f16 hold for the value 1, and it is put back to 0
    // after the export so that later tests are not affected.
    TrybWordFont = 1;
    const int zlec = orderNo(f.secondClientNo, "5/2024", QDate(2024, 7, 1));
    // Braces delimit groups in RTF, so an unescaped telephone number would break the structure of
    // the document.
    database().execute("UPDATE KLIENT SET Telefon3T = '32 {555}' WHERE NumerRec = :k", {{"k", f.secondClientNo}});
    scope(zlec, f.methodByDomain.value("OS"));
    window->Query1.refresh();
    QStringList lines;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& exportAction = static_cast<orders::OrdersRegisterExport&>(d);
        EXPECT_EQ(exportAction.objectName(), "TForm149");
        EXPECT_EQ(exportAction.windowTitle(), "Eksportuj \"Rejestr zleceń\".");
        EXPECT_EQ(QFileInfo(exportAction.Path()->text()).fileName(), "Rejestr zlecen.rtf");
        // The document is complete as soon as the dialog opens; the lines are copied before it
        // closes, and no file has to be written.
        lines = exportAction.Dokument().Lines();
        d.close();
    });
    window->ExportToFile()->trigger();
    TrybWordFont = 0;
    EXPECT_EQ(orders::Form149, nullptr);
    const QString str = lines.join('\n');
    EXPECT_EQ(str.count("ZAKRES ZLECENIA"), 4);
    // The scope lines of the four orders: 19 in the first, 2 in the second and 1 in each of the
    // others, 23 together.
    EXPECT_EQ(str.count("\\cellx10640"), 19 + 2 + 1 + 1);  // a D block per scope line
    // Texts are escaped, the client's telephone only against RTF: the planned date is empty.
    EXPECT_TRUE(str.contains("ZAK{\\f16 \\'a3}AD {\\f16 \\'8c}L{\\f16 \\'a5}SKI {\\f16 \\'af}UBR"));
    EXPECT_TRUE(str.contains("32 \\{555\\}"));
    EXPECT_TRUE(str.contains("O{\\f16 \\'9c}wietlenie miejsc pracy."));
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 4\\cell"));
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 01.07.2024\\cell"));
    EXPECT_FALSE(str.contains("<"));
    // The export walks through the window's own Query1, so afterwards that query stands at its end
    // or on the last row.
    EXPECT_TRUE(window->Query1.eof() || window->Query1.recNo() == window->Query1.recordCount());
}

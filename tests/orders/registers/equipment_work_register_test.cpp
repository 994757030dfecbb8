/*
 * Checks the register of the dates on which an item of equipment was used, together with its
 * filter, its export to RTF and its printout. The fixture adds one item with its own order,
 * commits, builds the window and places Table1 on that item. Query1 holds the register of the item
 * current in Table1: it opens on request or when the filter is run, and moving to another item
 * closes it. The export and the printout take their rows from that shown register, so the tests
 * show it before using them.
 */
#include "core/print_preview.h"
#include "kit/error.h"
#include "orders/equipment_work_export.h"
#include "orders/equipment_work_printout.h"
#include "orders/equipment_work_register.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using orders::EquipmentWorkRegister;

namespace {

// An equipment item used in 2025 on lines of noise (two workplaces measured on one day),
// lighting and the hot environment, and on lines of clothing insulation and of weekly noise
// whose workplace has no date: neither of the last two ever shows.
class EquipmentWorkRegisterTest : public registertest::Rejestry {
protected:
    // The window is built only after the commit and is then moved to the new item, because the
    // tests take that item as the current one. A failed locate is fatal here, as their expected
    // rows would mean nothing.
    void SetUp() override
    {
        Rejestry::SetUp();
        kit::db::Transaction t(database());
        sprzet = insert("WYPOSAZENIE",
                        "INSERT INTO WYPOSAZENIE (Nazwa, TypModel, NrEwidencyjny, Wzorzec, Sprawny, WloczonyDoEksp) "
                        "VALUES ('Dozymetr hałasu Żuraw', 'DH-2', 'E-9', 0, 1, 1)");
        const int z = orderNo(clientNo("Kopalnia Żwirownia"), "8/2025", QDate(2025, 2, 1));
        // Adds a scope line of the domain, one workplace for each date given, and one record that
        // ties the equipment to the line. The check texts carry the domain code, such as "HS
        // przed", so a row of the register can be traced to the line it came from.
        auto line = [&](const char* domain, const char* table, QList<QDate> daty, const QVariant& stanPrzed,
                        const QVariant& stanPo) {
            const int l = scope(z, f.methodByDomain.value(domain));
            for (const QDate& d : daty)
                workplace(table, l, d);
            database().execute(
                "INSERT INTO WYPZLEC (NrZlecZakr, NrWyposazenia, WynikSprPrPom, StanPrPom, WynikSprPoPom, "
                "StanPoPom) VALUES (:l, :w, :p, :sp, :o, :so)",
                {{"l", l},
                 {"w", sprzet},
                 {"p", QStringLiteral("%1 przed").arg(domain)},
                 {"sp", stanPrzed},
                 {"o", QStringLiteral("%1 po").arg(domain)},
                 {"so", stanPo}});
        };
        // Two workplaces on the same day: the register must show 10.02.2025 once.
        line("HS", "HALZLEC", {QDate(2025, 2, 10), QDate(2025, 2, 10)}, true, false);
        // A null condition after the measurements, which has to be shown as an empty text and not
        // as "nie sprawny".
        line("OS", "OSWZLEC", {QDate(2025, 2, 5)}, false, QVariant());
        line("MG", "MIKGOZLEC", {QDate(2025, 2, 20)}, true, true);
        line("IC", "CLOZLEC", {QDate(2025, 2, 7)}, true, true);
        // A null date still creates a workplace, which is different from a line that has none.
        line("HW", "HALWIKZLEC", {QDate()}, true, true);
        t.commit();
        window = std::make_unique<EquipmentWorkRegister>();
        ASSERT_TRUE(window->Table1.locate("NumerRec", sprzet));
    }
    void TearDown() override
    {
        // The window goes first, while the database its queries use is still there.
        window.reset();
        Rejestry::TearDown();
    }
    // The dates as the register shows them, in its own order; it can be read only while Query1 is
    // open.
    QStringList daty() { return registertest::column(window->Query1, "DataBadan"); }
    int sprzet = 0;
    std::unique_ptr<EquipmentWorkRegister> window;
};

}  // namespace

TEST_F(EquipmentWorkRegisterTest, ShowsTheItemsDatesOverTheDomainsWhenAskedAndClosesOnAnotherItem)
{
    EXPECT_EQ(window->objectName(), "TForm126");
    EXPECT_EQ(window->windowTitle(), "Rejestr pracy wyposażenia");
    EXPECT_EQ(window->ShowRegisterButton()->toolTip(), "Pokaż rejestr (wykonaj zapytanie po wybraniu wyposażenia)");
    // The item is already current, yet nothing is listed until the button is pressed.
    EXPECT_FALSE(window->Query1.isOpen());
    window->ShowRegisterButton()->click();
    ASSERT_TRUE(window->Query1.isOpen());
    // Sorted by date, not by creation: the noise line was made first, but lighting on 5 February
    // leads.
    EXPECT_EQ(daty(), (QStringList{"05.02.2025", "10.02.2025", "20.02.2025"}));
    auto& q = window->Query1;
    EXPECT_EQ(registertest::column(q, "WynikSprPrPom"), (QStringList{"OS przed", "HS przed", "MG przed"}));
    EXPECT_EQ(registertest::column(q, "StanPrPom"), (QStringList{"nie sprawny", "sprawny", "sprawny"}));
    EXPECT_EQ(registertest::column(q, "StanPoPom"), (QStringList{"", "nie sprawny", "sprawny"}));
    EXPECT_EQ(registertest::column(q, "NumerEwidencyjnyZlecania"), (QStringList{"8/2025", "8/2025", "8/2025"}));
    // The three rows belong to one order, so it does not matter on which of them the query stands.
    EXPECT_EQ(q.fieldByName("DataPrzyjecia").asDate(), QDate(2025, 2, 1));

    // Leaves the item of this test for the first one in the table; the change of row alone has to
    // close the register.
    window->Table1.first();
    EXPECT_FALSE(window->Query1.isOpen());
    window->ShowRegisterButton()->click();
    // The fixture's noise meter was used on every line of the three fixture orders, all measured
    // on one day: the nineteen lines of the first order merge into one row.
    EXPECT_EQ(daty(), (QStringList{"15.03.2024", "15.03.2024", "15.03.2024"}));
    // The three rows share a date, so their order among themselves is not relied on and the
    // numbers are sorted before comparing.
    QStringList numbers = registertest::column(window->Query1, "NumerEwidencyjnyZlecania");
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"1/2024", "2/2024", "3/2024"}));
}

TEST_F(EquipmentWorkRegisterTest, TheFilterShowsTheCurrentItemAtOnceAndIsKeptForTheNextShowing)
{
    window->SetFilter()->click();
    // The period starts a day after the lighting line, which drops out, and ends on the very day
    // of the hot environment line, which stays: the last day counts.
    window->Frame123()->PeriodFrame()->Od()->setText("06.02.2025");
    window->Frame123()->PeriodFrame()->Do()->setText("20.02.2025");
    window->Wykonaj();
    EXPECT_FALSE(window->Frame123()->isVisible());
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));
    // Away and back again: returning to the item does not reopen its register, but showing it
    // applies the same period once more.
    window->Table1.first();
    ASSERT_TRUE(window->Table1.locate("NumerRec", sprzet));
    EXPECT_FALSE(window->Query1.isOpen());
    window->ShowRegister();
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));

    // A date that cannot be read must give one message and an exception, and leave the rows of the
    // last good period on show.
    window->Frame123()->PeriodFrame()->Do()->setText("20.2.25x");
    EXPECT_THROW(window->Wykonaj(), kit::Error);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Wprowadź datę do pola \"do\""));
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));
}

TEST_F(EquipmentWorkRegisterTest, TheExportIsRefusedUntilTheRegisterIsShown)
{
    QString path;
    // Runs one whole export through the modal dialog. The answer for the closing question is
    // queued before the button is pressed, since the question comes up during the click. The path
    // is kept for the caller, who looks for the file.
    auto eksportuj = [&] {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& exportAction = static_cast<orders::EquipmentWorkExport&>(d);
            EXPECT_EQ(exportAction.objectName(), "TForm146");
            EXPECT_EQ(exportAction.windowTitle(), "Eksportuj \"Rejestr\".");
            path = exportAction.Path()->text();
            // A file left by an earlier run would make the checks for its existence meaningless.
            QFile::remove(path);
            dialogs.push(kit::forms::Answer::no());
            exportAction.ExportButton()->click();
            d.close();
        });
        window->ExportToFile()->trigger();
    };
    eksportuj();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\".");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialogs.pending(), 1);  // no final question came
    // Drops both the recorded message and the unused answer, so the second export starts from an
    // empty queue.
    dialogs.clear();

    window->ShowRegister();
    eksportuj();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(path.endsWith("Rejestr pracy.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns every byte into one character, so the Polish letters can be compared by their
    // byte values.
    const QString str = QString::fromLatin1(file.readAll());
    // The literal is split after \xb3 because a hex escape takes in every hex digit that follows,
    // and the "a" of the next letters would become part of it.
    EXPECT_TRUE(
        str.contains(QString::fromLatin1("\\b Nazwa:\\b0  Dozymetr ha\xb3"
                                         "asu \xafuraw\\par")))
        << str.toStdString();
    EXPECT_TRUE(str.contains("\\b Nr ewidencyjny:\\b0  E-9\\par"));
    EXPECT_TRUE(str.contains("\\ql\\f0\\fs16 nie sprawny\\cell"));
    // The last running number is 3 and there is no 4, so exactly the three dates were written.
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 3\\cell"));
    EXPECT_FALSE(str.contains("\\qc\\f0\\fs16 4\\cell"));
}

TEST_F(EquipmentWorkRegisterTest, ThePrintoutNamesTheItemAndNumbersItsLines)
{
    window->ShowRegister();
    std::vector<kit::print::Page> pageList;
    // Copies the pages before closing, as the preview is gone once trigger() returns.
    testsupport::ModalDriver driver([&](QDialog& d) {
        pageList = static_cast<PrintPreview&>(d).QRPreview1->pages();
        d.close();
    });
    window->PreparePrintout()->trigger();
    ASSERT_EQ(pageList.size(), 1u);
    const auto& s = pageList[0];
    for (const char* t : {"REJESTR PRACY WYPOSAŻENIA", "Nazwa:", "Dozymetr hałasu Żuraw", "Typ, model:", "DH-2",
                          "Nr ewidencyjny:", "E-9", "Sprawdzenie przed pomiarami", "Sprawdzenie po pomiarach", "nie sprawny",
                          "Strona: 1"})
        EXPECT_NE(s.withText(QString::fromUtf8(t)), nullptr) << t;
    // Collects the running numbers in the order the items were placed on the page, so a wrong
    // order fails as well as a wrong count.
    QStringList ordinal;
    for (const auto& item : s.items)
        if (item.name == "Lp")
            ordinal << item.text;
    EXPECT_EQ(ordinal, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(orders::Raport42, nullptr);
}

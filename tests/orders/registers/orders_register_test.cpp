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
        okno = std::make_unique<OrdersRegister>();
    }
    void TearDown() override
    {
        okno.reset();
        Rejestry::TearDown();
    }
    QStringList numery() { return registertest::kolumna(okno->Query1, "NumerEwidencyjnyZlecania"); }
    // Types the period and the ordering into the panel and runs "Wykonaj".
    void filtruj(const QString& od, const QString& do_, OrdersRegisterFilter::EquipmentOrder porzadek = OrdersRegisterFilter::AcceptanceDates)
    {
        okno->SetFilter()->click();
        okno->Frame121()->PeriodFrame()->Od()->setText(od);
        okno->Frame121()->PeriodFrame()->Do()->setText(do_);
        okno->Frame121()->Sorting(porzadek)->setChecked(true);
        okno->Wykonaj();
    }
    std::unique_ptr<OrdersRegister> okno;
};

}  // namespace

TEST_F(OrdersRegisterTest, OpensWithEveryOrderByTheDateReceivedAndTheScopeOfTheCurrentOne)
{
    EXPECT_EQ(okno->objectName(), "TForm122");
    EXPECT_EQ(okno->windowTitle(), "Rejestr zleceń");
    EXPECT_FALSE(okno->Frame121()->isVisible());
    EXPECT_TRUE(okno->Frame121()->Sorting(OrdersRegisterFilter::AcceptanceDates)->isChecked());
    EXPECT_EQ(numery(), (QStringList{"1/2024", "2/2024", "3/2024"}));
    EXPECT_EQ(okno->Query1.fieldByName("NazwaSkrocona").asString(), "ZAKŁAD ŚLĄSKI ŻUBR");
    // The first order has a line of every domain, shown by the register's own texts.
    EXPECT_EQ(okno->Query2.recordCount(), 19);
    EXPECT_TRUE(registertest::kolumna(okno->Query2, "Dziedzina").contains("Badania chemiczne,  metoda stacjonarna."));
    okno->Query1.next();
    EXPECT_EQ(registertest::kolumna(okno->Query2, "Dziedzina"),
              (QStringList{"Ekspozycja zawodowa na hałas.", "Badania chemiczne,  metoda stacjonarna."}));
}

TEST_F(OrdersRegisterTest, ThePeriodIncludesBothEndsAndOrdersAsChosen)
{
    struct CaseRow {
        const char* od;
        const char* do_;
        QStringList numery;
    };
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
        filtruj(p.od, p.do_);
        EXPECT_EQ(numery(), p.numery) << p.od << " - " << p.do_;
        EXPECT_FALSE(okno->Frame121()->isVisible());
    }
    filtruj("", "", OrdersRegisterFilter::ClientNames);
    EXPECT_EQ(registertest::kolumna(okno->Query1, "NazwaSkrocona").first(), "Huta Łabędy");
    filtruj("", "", OrdersRegisterFilter::OrderNumberOf);
    EXPECT_EQ(numery(), (QStringList{"1/2024", "2/2024", "3/2024"}));
    EXPECT_EQ(dialogs.prompts().size(), 0u);
}

TEST_F(OrdersRegisterTest, ABadDateStopsTheFilterWithItsMessageAndKeepsTheRegister)
{
    filtruj("02.04.2024", "");
    const QStringList przed = numery();
    // Quotes and percent signs are no dates: they never reach the query.
    for (const char* tekst : {"31.02.2024", "'", "1.1.2024'--", "%"}) {
        for (const bool koniec : {false, true}) {
            dialogs.clear();
            okno->Frame121()->PeriodFrame()->Od()->setText(koniec ? "" : tekst);
            okno->Frame121()->PeriodFrame()->Do()->setText(koniec ? tekst : "");
            EXPECT_THROW(okno->Wykonaj(), kit::Error) << tekst;
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_EQ(dialogs.texts()[0],
                      QStringLiteral("Wprowadź datę do pola \"%1\" (w formacie dd.mm.rrrr np.08.06.2012 ).  "
                                     "Separator daty zgodny z ustawieniami w panelu sterowania.")
                          .arg(koniec ? "do" : "od"));
            EXPECT_EQ(numery(), przed);
        }
    }
}

TEST_F(OrdersRegisterTest, AnOrderWithoutItsClientStillAppears)
{
    // Such an order survives only from a database older than its links (kept when they were added).
    ASSERT_EQ(baza().engine(), kit::db::Engine::SQLite);
    baza().execute("PRAGMA foreign_keys=OFF");
    zlecenie(987654, "9/2024", QDate(2024, 9, 1));
    baza().execute("PRAGMA foreign_keys=ON");
    filtruj("01.09.2024", "");
    ASSERT_EQ(numery(), QStringList{"9/2024"});
    EXPECT_TRUE(okno->Query1.fieldByName("NazwaSkrocona").isNull());
    EXPECT_EQ(okno->Query2.recordCount(), 0);
}

TEST_F(OrdersRegisterTest, TheCalendarButtonWritesTheChosenDate)
{
    testsupport::ModalDriver driver([](QDialog& d) {
        WynikKalendarza.Wybrana = 1;
        WynikKalendarza.Data = QDateTime(QDate(2012, 6, 8), QTime());
        d.close();
    });
    okno->Frame121()->PeriodFrame()->CalendarTo()->click();
    EXPECT_EQ(okno->Frame121()->PeriodFrame()->Do()->text(), "08.06.2012");
}

TEST_F(OrdersRegisterTest, ThePrintoutNumbersItsLinesAndHeadsEveryOrderWithItsScope)
{
    const int bezZakresu = zlecenie(f.klientDrugi, "4/2024", QDate(2024, 6, 1));
    (void)bezZakresu;
    okno->Query1.refresh();
    auto* r = new orders::OrdersRegisterPrintout(nullptr, *okno);
    orders::Raport36 = r;
    const auto strony = r->report().prepare();
    delete r;
    EXPECT_EQ(orders::Raport36, nullptr);
    ASSERT_GE(strony.size(), 1u);
    QStringList lp, zakres, nazwy, strona;
    for (const auto& s : strony)
        for (const auto& item : s.items) {
            if (item.name == "Lp")
                lp << item.text;
            if (item.name == "ZakresZlecenia")
                zakres << item.text;
            if (item.name == "NazwaSkrocona")
                nazwy << item.text;
            if (item.name == "Strona")
                strona << item.text;
        }
    EXPECT_EQ(lp, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(zakres.size(), 4);  // the order without scope lines too
    EXPECT_EQ(nazwy.first(), "ZAKŁAD ŚLĄSKI ŻUBR");
    EXPECT_EQ(strona.size(), int(strony.size()));
    EXPECT_EQ(strona.last(), QStringLiteral("Strona: %1").arg(strony.size()));
    EXPECT_NE(strony[0].withText("REJESTR ZLECEŃ, UMÓW"), nullptr);
    EXPECT_NE(strony[0].withText("Ekspozycja zawodowa na hałas."), nullptr);
    EXPECT_GT(strony[0].size.width(), strony[0].size.height());  // landscape
}

TEST_F(OrdersRegisterTest, PrintsThroughThePreviewFromTheMenuAndNumbersFromOneEachTime)
{
    QStringList pierwsze;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& podglad = static_cast<PrintPreview&>(d);
        ASSERT_NE(orders::Raport36, nullptr);
        EXPECT_EQ(orders::Raport36->OrdinalNumber(), 4);  // three lines printed
        pierwsze << podglad.Label7->text();
        d.close();
    });
    okno->PreparePrintout()->trigger();
    okno->PreparePrintout()->trigger();
    EXPECT_EQ(pierwsze, (QStringList{"Rejestr zleceń, umów", "Rejestr zleceń, umów"}));
    EXPECT_EQ(orders::Raport36, nullptr);
    EXPECT_EQ(Wydruk, nullptr);
}

TEST_F(OrdersRegisterTest, TheExportWritesABlockPerOrderWithItsScopeLines)
{
    TrybWordFont = 1;
    const int zlec = zlecenie(f.klientDrugi, "5/2024", QDate(2024, 7, 1));
    baza().execute("UPDATE KLIENT SET Telefon3T = '32 {555}' WHERE NumerRec = :k", {{"k", f.klientDrugi}});
    zakres(zlec, f.metody.value("OS"));
    okno->Query1.refresh();
    QStringList linie;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& eksport = static_cast<orders::OrdersRegisterExport&>(d);
        EXPECT_EQ(eksport.objectName(), "TForm149");
        EXPECT_EQ(eksport.windowTitle(), "Eksportuj \"Rejestr zleceń\".");
        EXPECT_EQ(QFileInfo(eksport.Path()->text()).fileName(), "Rejestr zlecen.rtf");
        linie = eksport.Dokument().Lines();
        d.close();
    });
    okno->ExportToFile()->trigger();
    TrybWordFont = 0;
    EXPECT_EQ(orders::Form149, nullptr);
    const QString tekst = linie.join('\n');
    EXPECT_EQ(tekst.count("ZAKRES ZLECENIA"), 4);
    EXPECT_EQ(tekst.count("\\cellx10640"), 19 + 2 + 1 + 1);  // a D block per scope line
    // Texts are escaped, the client's telephone only against RTF: the planned date is empty.
    EXPECT_TRUE(tekst.contains("ZAK{\\f16 \\'a3}AD {\\f16 \\'8c}L{\\f16 \\'a5}SKI {\\f16 \\'af}UBR"));
    EXPECT_TRUE(tekst.contains("32 \\{555\\}"));
    EXPECT_TRUE(tekst.contains("O{\\f16 \\'9c}wietlenie miejsc pracy."));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 4\\cell"));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 01.07.2024\\cell"));
    EXPECT_FALSE(tekst.contains("<"));
    EXPECT_TRUE(okno->Query1.eof() || okno->Query1.recNo() == okno->Query1.recordCount());
}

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
    void SetUp() override
    {
        Rejestry::SetUp();
        kit::db::Transaction t(baza());
        sprzet = wstaw("WYPOSAZENIE",
                       "INSERT INTO WYPOSAZENIE (Nazwa, TypModel, NrEwidencyjny, Wzorzec, Sprawny, WloczonyDoEksp) "
                       "VALUES ('Dozymetr hałasu Żuraw', 'DH-2', 'E-9', 0, 1, 1)");
        const int z = zlecenie(klient("Kopalnia Żwirownia"), "8/2025", QDate(2025, 2, 1));
        auto linia = [&](const char* dziedzina, const char* tabela, QList<QDate> daty, const QVariant& stanPrzed,
                         const QVariant& stanPo) {
            const int l = zakres(z, f.metody.value(dziedzina));
            for (const QDate& d : daty)
                stanowisko(tabela, l, d);
            baza().execute("INSERT INTO WYPZLEC (NrZlecZakr, NrWyposazenia, WynikSprPrPom, StanPrPom, WynikSprPoPom, "
                           "StanPoPom) VALUES (:l, :w, :p, :sp, :o, :so)",
                           {{"l", l}, {"w", sprzet}, {"p", QStringLiteral("%1 przed").arg(dziedzina)},
                            {"sp", stanPrzed}, {"o", QStringLiteral("%1 po").arg(dziedzina)}, {"so", stanPo}});
        };
        linia("HS", "HALZLEC", {QDate(2025, 2, 10), QDate(2025, 2, 10)}, true, false);
        linia("OS", "OSWZLEC", {QDate(2025, 2, 5)}, false, QVariant());
        linia("MG", "MIKGOZLEC", {QDate(2025, 2, 20)}, true, true);
        linia("IC", "CLOZLEC", {QDate(2025, 2, 7)}, true, true);
        linia("HW", "HALWIKZLEC", {QDate()}, true, true);
        t.commit();
        okno = std::make_unique<EquipmentWorkRegister>();
        ASSERT_TRUE(okno->Table1.locate("NumerRec", sprzet));
    }
    void TearDown() override
    {
        okno.reset();
        Rejestry::TearDown();
    }
    QStringList daty() { return registertest::kolumna(okno->Query1, "DataBadan"); }
    int sprzet = 0;
    std::unique_ptr<EquipmentWorkRegister> okno;
};

}  // namespace

TEST_F(EquipmentWorkRegisterTest, ShowsTheItemsDatesOverTheDomainsWhenAskedAndClosesOnAnotherItem)
{
    EXPECT_EQ(okno->objectName(), "TForm126");
    EXPECT_EQ(okno->windowTitle(), "Rejestr pracy wyposażenia");
    EXPECT_EQ(okno->ShowRegisterButton()->toolTip(), "Pokaż rejestr (wykonaj zapytanie po wybraniu wyposażenia)");
    EXPECT_FALSE(okno->Query1.isOpen());
    okno->ShowRegisterButton()->click();
    ASSERT_TRUE(okno->Query1.isOpen());
    EXPECT_EQ(daty(), (QStringList{"05.02.2025", "10.02.2025", "20.02.2025"}));
    auto& q = okno->Query1;
    EXPECT_EQ(registertest::kolumna(q, "WynikSprPrPom"), (QStringList{"OS przed", "HS przed", "MG przed"}));
    EXPECT_EQ(registertest::kolumna(q, "StanPrPom"), (QStringList{"nie sprawny", "sprawny", "sprawny"}));
    EXPECT_EQ(registertest::kolumna(q, "StanPoPom"), (QStringList{"", "nie sprawny", "sprawny"}));
    EXPECT_EQ(registertest::kolumna(q, "NumerEwidencyjnyZlecania"), (QStringList{"8/2025", "8/2025", "8/2025"}));
    EXPECT_EQ(q.fieldByName("DataPrzyjecia").asDate(), QDate(2025, 2, 1));

    okno->Table1.first();
    EXPECT_FALSE(okno->Query1.isOpen());
    okno->ShowRegisterButton()->click();
    // The fixture's noise meter was used on every line of the three fixture orders, all measured
    // on one day: the nineteen lines of the first order merge into one row.
    EXPECT_EQ(daty(), (QStringList{"15.03.2024", "15.03.2024", "15.03.2024"}));
    QStringList numery = registertest::kolumna(okno->Query1, "NumerEwidencyjnyZlecania");
    numery.sort();
    EXPECT_EQ(numery, (QStringList{"1/2024", "2/2024", "3/2024"}));
}

TEST_F(EquipmentWorkRegisterTest, TheFilterShowsTheCurrentItemAtOnceAndIsKeptForTheNextShowing)
{
    okno->SetFilter()->click();
    okno->Frame123()->PeriodFrame()->Od()->setText("06.02.2025");
    okno->Frame123()->PeriodFrame()->Do()->setText("20.02.2025");
    okno->Wykonaj();
    EXPECT_FALSE(okno->Frame123()->isVisible());
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));
    okno->Table1.first();
    ASSERT_TRUE(okno->Table1.locate("NumerRec", sprzet));
    EXPECT_FALSE(okno->Query1.isOpen());
    okno->ShowRegister();
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));

    okno->Frame123()->PeriodFrame()->Do()->setText("20.2.25x");
    EXPECT_THROW(okno->Wykonaj(), kit::Error);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Wprowadź datę do pola \"do\""));
    EXPECT_EQ(daty(), (QStringList{"10.02.2025", "20.02.2025"}));
}

TEST_F(EquipmentWorkRegisterTest, TheExportIsRefusedUntilTheRegisterIsShown)
{
    QString sciezka;
    auto eksportuj = [&] {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& eksport = static_cast<orders::EquipmentWorkExport&>(d);
            EXPECT_EQ(eksport.objectName(), "TForm146");
            EXPECT_EQ(eksport.windowTitle(), "Eksportuj \"Rejestr\".");
            sciezka = eksport.Path()->text();
            QFile::remove(sciezka);
            dialogs.push(kit::forms::Answer::no());
            eksport.ExportButton()->click();
            d.close();
        });
        okno->ExportToFile()->trigger();
    };
    eksportuj();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\".");
    EXPECT_FALSE(QFile::exists(sciezka));
    EXPECT_EQ(dialogs.pending(), 1);  // no final question came
    dialogs.clear();

    okno->ShowRegister();
    eksportuj();
    ASSERT_TRUE(QFile::exists(sciezka));
    EXPECT_TRUE(sciezka.endsWith("Rejestr pracy.rtf"));
    QFile plik(sciezka);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromLatin1(plik.readAll());
    EXPECT_TRUE(tekst.contains(QString::fromLatin1("\\b Nazwa:\\b0  Dozymetr ha\xb3" "asu \xafuraw\\par"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("\\b Nr ewidencyjny:\\b0  E-9\\par"));
    EXPECT_TRUE(tekst.contains("\\ql\\f0\\fs16 nie sprawny\\cell"));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 3\\cell"));
    EXPECT_FALSE(tekst.contains("\\qc\\f0\\fs16 4\\cell"));
}

TEST_F(EquipmentWorkRegisterTest, ThePrintoutNamesTheItemAndNumbersItsLines)
{
    okno->ShowRegister();
    std::vector<kit::print::Page> strony;
    testsupport::ModalDriver driver([&](QDialog& d) {
        strony = static_cast<PrintPreview&>(d).QRPreview1->pages();
        d.close();
    });
    okno->PreparePrintout()->trigger();
    ASSERT_EQ(strony.size(), 1u);
    const auto& s = strony[0];
    for (const char* t : {"REJESTR PRACY WYPOSAŻENIA", "Nazwa:", "Dozymetr hałasu Żuraw", "Typ, model:", "DH-2",
                          "Nr ewidencyjny:", "E-9", "Sprawdzenie przed pomiarami", "Sprawdzenie po pomiarach", "nie sprawny",
                          "Strona: 1"})
        EXPECT_NE(s.withText(QString::fromUtf8(t)), nullptr) << t;
    QStringList lp;
    for (const auto& item : s.items)
        if (item.name == "Lp")
            lp << item.text;
    EXPECT_EQ(lp, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(orders::Raport42, nullptr);
}

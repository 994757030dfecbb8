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
QStringList nazwane(const std::vector<kit::print::Page>& strony, const QString& nazwa)
{
    QStringList teksty;
    for (const auto& s : strony)
        for (const auto& item : s.items)
            if (item.name == nazwa)
                teksty.append(item.lines().join(QLatin1Char(' ')));
    return teksty;
}

QStringList wszystkie(const std::vector<kit::print::Page>& strony)
{
    QStringList teksty;
    for (const auto& s : strony)
        teksty += s.texts();
    return teksty;
}

class ReviewPrintoutTest : public reviewtest::Review {
protected:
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
        std::vector<kit::print::Page> strony = r->report().prepare();
        delete r;
        return strony;
    }
};

}  // namespace

TEST_F(ReviewPrintoutTest, PrintsTheOrdersRequestWithTheClientsPolishNameAndTheLaboratory)
{
    const auto strony = przygotuj();
    ASSERT_GE(strony.size(), 1u);
    const QStringList teksty = wszystkie(strony);
    for (const char* t : {"Laboratorium Badań Środowiska Pracy", "PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW", "Klient:",
                          "(nazwa, adres)", "ZAKŁAD ŚLĄSKI ŻUBR", "ul. Źródlana 5, 40-001 Katowice", "Sposób zapytania:",
                          "(telefon, e-mail, korespondencja list.)", "telefon", "Data:", "01.03.2024",
                          "Przedstawiciel klienta:", "Łucja Gęś", "tel.:", "32 123 45 67", "Przyjęto do realizacji:",
                          "(termin realizacji)", "29.03.2024", "Nr zlecenia:", "1/2024", "Uwagi do realizacji:",
                          "Pomiary w drugiej zmianie", "ZAKRES BADAŃ", "Metody badań", "Norma lub procedura ",
                          "Podwykonawstwo oznaczeń:", "(poinformowanie klienta) ", "Odstępstwa od metod badań:",
                          "Termin zakończenia:", "(sposób przekazania sprawozdania)", "Akceptacja: ", "(klient)",
                          "(laboratorium)", "Uwagi:"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
    const auto* numer = strony[0].named("NumerEwidencyjnyZlecania");
    ASSERT_NE(numer, nullptr);
    EXPECT_TRUE(numer->font.bold());
    EXPECT_TRUE(numer->alignment & Qt::AlignRight);
    EXPECT_TRUE(strony[0].named("NazwaLaboratorium")->font.italic());
    for (size_t i = 0; i < strony.size(); ++i)
        EXPECT_EQ(nazwane({strony[i]}, "Strona"), QStringList{QStringLiteral("Strona: %1").arg(i + 1)});
}

TEST_F(ReviewPrintoutTest, PrintsOneRowPerDomainAndShortNameWithItsLowestNorm)
{
    const auto strony = przygotuj();
    const QStringList dziedziny = nazwane(strony, "Dziedzina");
    const QStringList cechy = nazwane(strony, "CechaKrotko");
    const QStringList normy = nazwane(strony, "NrNormy");
    // 19 domains and 20 scope lines: the two noise methods of one short name share a row.
    ASSERT_EQ(dziedziny.size(), 19);
    ASSERT_EQ(cechy.size(), 19);
    ASSERT_EQ(normy.size(), 19);
    const int halas = int(dziedziny.indexOf("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas."));
    ASSERT_GE(halas, 0);
    EXPECT_EQ(cechy[halas], "Leq");
    EXPECT_EQ(normy[halas], "PN-N-01307:1994") << "the norm with the lowest record of the three";
    const int oswietlenie = int(dziedziny.indexOf("Oświetlenie miejsc pracy."));
    ASSERT_GE(oswietlenie, 0);
    EXPECT_EQ(normy[oswietlenie], "PN-EN 12464-1:2022");
    const int chemia = int(dziedziny.indexOf(
        "Pobieranie próbek powietrza do oznaczeń chemicznych metodą dozymetrii indywidualnej."));
    ASSERT_GE(chemia, 0);
    EXPECT_EQ(cechy[chemia], "Benzen");
    EXPECT_EQ(normy[chemia], "") << "a method without norms leaves its box empty";
    EXPECT_FALSE(dziedziny.contains("")) << "every domain of the fixture has its text";
}

TEST_F(ReviewPrintoutTest, WithoutAnOrderPrintsEmptyValuesAndNoScopeRows)
{
    DataModule& dm = f.dm();
    dm.Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES ('Bez zleceń', 'Opole')");
    dm.TKlient.refresh();
    ASSERT_TRUE(dm.TKlient.locate("NazwaSkrocona", QStringLiteral("Bez zleceń")));
    ASSERT_TRUE(dm.TZlecenie.isEmpty());
    const auto strony = przygotuj();
    ASSERT_EQ(strony.size(), 1u);
    EXPECT_EQ(nazwane(strony, "NazwaSkrocona"), QStringList{"Bez zleceń"});
    EXPECT_EQ(nazwane(strony, "NumerEwidencyjnyZlecania"), QStringList{""});
    EXPECT_EQ(nazwane(strony, "DataPrzyjecia"), QStringList{""});
    EXPECT_TRUE(nazwane(strony, "Dziedzina").isEmpty());
    EXPECT_TRUE(wszystkie(strony).contains("Akceptacja: ")) << "the summary prints without scope rows";
}

TEST_F(ReviewPrintoutTest, TheMenuShowsItInThePreviewAndItPrintsToPdfWithThePolishName)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    RegisterReview();
    MainWindow okno;
    Form1 = &okno;
    okno.show();
    dialogs.clear();
    QTemporaryDir katalog;
    const QString pdf = katalog.filePath("przeglad.pdf");
    kit::print::ScriptedPrintDialog drukarka;
    drukarka.push({true, 0, 0, 1, pdf});
    bool pokazany = false;
    {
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
        QAction* wydruk = okno.ReviewMenu()->actions().value(0);
        ASSERT_NE(wydruk, nullptr);
        EXPECT_EQ(wydruk->text(), "Przygotuj wydruk");
        wydruk->trigger();
    }
    EXPECT_TRUE(pokazany);
    EXPECT_EQ(okno.PasekPostepu, nullptr) << "no progress bar is left behind";
    EXPECT_EQ(drukarka.shown(), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    Form1 = nullptr;
    if (!reviewtest::narzedziaPdf())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess tekst;
    tekst.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const QString wynik = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(wynik.contains("ZAKŁAD ŚLĄSKI ŻUBR")) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains("PRZEGLĄD ZAPYTAŃ, OFERT i UMÓW"));
}

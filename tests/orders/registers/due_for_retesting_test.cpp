#include "core/print_preview.h"
#include "kit/error.h"
#include "orders/due_for_retesting.h"
#include "orders/due_for_retesting_printout.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

using orders::DueForRetestingWindow;

namespace {

const QDate kDzis(2026, 6, 1);

// A workplace result of one client: its domain, the multiples it reached and how long ago.
struct Wynik {
    const char* klient;
    const char* dziedzina;
    const char* tabela;
    QList<std::pair<const char*, double>> krotnosci;
    int dniTemu;
};

class RetestingDates : public registertest::Rejestry {
protected:
    void SetUp() override
    {
        Rejestry::SetUp();
        SetTodaysDateForTests(kDzis);
        // The fixture's hot and cold environments of 2024 are due every year: out of the way.
        baza().execute("DELETE FROM MIKGOWYNIKI");  // the database keeps no result without its workplace
        baza().execute("DELETE FROM MIKGOZLEC");
        baza().execute("DELETE FROM MIKZIWYNIKI");
        baza().execute("DELETE FROM MIKZIZLEC");
    }
    // A client with one order and one scope line of the domain, with that workplace result.
    int wynik(const Wynik& w)
    {
        const int z = zlecenie(klient(QString::fromUtf8(w.klient)), QStringLiteral("Z-%1").arg(QString::fromUtf8(w.klient)),
                               kDzis.addDays(-w.dniTemu));
        const int linia = zakres(z, f.metody.value(w.dziedzina));
        dodajStanowisko(w.tabela, linia, w.krotnosci, w.dniTemu);
        return linia;
    }
    void dodajStanowisko(const char* tabela, int linia, const QList<std::pair<const char*, double>>& krotnosci, int dniTemu)
    {
        const int s = stanowisko(tabela, linia, kDzis.addDays(-dniTemu));
        for (const auto& [pole, wartosc] : krotnosci)
            baza().execute(QStringLiteral("UPDATE %1 SET %2 = :k WHERE NumerRec = :s").arg(tabela, pole),
                           {{"k", wartosc}, {"s", s}});
    }
    QSet<QString> klienci(int dni)
    {
        okno->Days()->setText(QString::number(dni));
        okno->Wykonaj();
        const QStringList lista = registertest::kolumna(okno->Query1, "NazwaSkrocona");
        return {lista.begin(), lista.end()};
    }
    std::unique_ptr<DueForRetestingWindow> okno;
};

}  // namespace

TEST_F(RetestingDates, TheBandsOfTheMultipleDecideWhenAClientIsDue)
{
    const Wynik wyniki[] = {
        {"Hałas 0,5 przed 700 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.5}}, 700},
        {"Hałas 0,51 przed 366 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.51}}, 366},
        {"Hałas 0,51 przed 300 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.51}}, 300},
        {"Hałas 0,2 przed 731 dniami", "HW", "HALWIKZLEC", {{"KLEX8h", 0.2}}, 731},
        {"Hałas 0,19", "HS", "HALZLEC", {{"KLEX8h", 0.19}}, 2000},
        {"Drgania 0,19", "DO", "DRGOGZLEC", {{"KA8h", 0.19}}, 2000},
        {"Chemia 0,09", "CD", "CHEMDIZLEC", {{"KCw", 0.09}}, 2000},
        {"Pył 0,09", "PS", "PYLSTZLEC", {{"KXgC", 0.09}, {"KXgR", 0.09}}, 2000},
        {"Chemia 0,1 przed 731 dniami", "GT", "CHEMTOKZLEC", {{"KXg", 0.1}}, 731},
        {"Drgania miejscowe, druga krotność", "DM", "DRGMIZLEC", {{"KA8hRp", 0.1}, {"KA8hRl", 0.6}}, 400},
        {"Pył, frakcja respirabilna", "PD", "PYLDIZLEC", {{"KCwR", 0.3}}, 740},
        {"Mikroklimat gorący przed 366 dniami", "MG", "MIKGOZLEC", {}, 366},
        {"Mikroklimat zimny przed 300 dniami", "MZ", "MIKZIZLEC", {}, 300},
        {"Mikroklimat umiarkowany", "MU", "MIKUMZLEC", {}, 2000},
        {"Oświetlenie", "OS", "OSWZLEC", {}, 2000},
    };
    {
        kit::db::Transaction t(baza());
        for (const Wynik& w : wyniki)
            wynik(w);
        t.commit();
    }
    okno = std::make_unique<DueForRetestingWindow>();
    EXPECT_EQ(okno->objectName(), "TForm125");
    EXPECT_EQ(okno->windowTitle(), "Wyszukaj klientów z mijającym terminem badań.");
    EXPECT_EQ(okno->Days()->text(), "90");
    const QSet<QString> zawsze{"Hałas 0,51 przed 366 dniami",       "Hałas 0,2 przed 731 dniami",
                               "Chemia 0,1 przed 731 dniami",       "Drgania miejscowe, druga krotność",
                               "Pył, frakcja respirabilna",         "Mikroklimat gorący przed 366 dniami"};
    // The window opened with its 90 days.
    QSet<QString> po90 = zawsze + QSet<QString>{"Hałas 0,5 przed 700 dniami", "Hałas 0,51 przed 300 dniami",
                                                "Mikroklimat zimny przed 300 dniami"};
    const QStringList lista = registertest::kolumna(okno->Query1, "NazwaSkrocona");
    EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()), po90);
    EXPECT_EQ(klienci(20), zawsze);
    EXPECT_EQ(klienci(0), zawsze);
    EXPECT_EQ(klienci(90), po90);
    // The list is ordered by the order's date: the oldest test first.
    EXPECT_EQ(registertest::kolumna(okno->Query1, "NazwaSkrocona").first(), "Pył, frakcja respirabilna");
    ASSERT_TRUE(okno->Query1.locate("NazwaSkrocona", "Chemia 0,1 przed 731 dniami"));
    EXPECT_EQ(okno->Query1.fieldByName("Dziedzina").displayText(), "Substancje chemiczne");
    EXPECT_EQ(okno->Query1.fieldByName("NumerEwidencyjnyZlecania").asString(), "Z-Chemia 0,1 przed 731 dniami");
}

TEST_F(RetestingDates, TheScopeLineWithTheHighestRecordNumberIsTheLatestTest)
{
    {
        kit::db::Transaction t(baza());
        // The later-dated order holds the earlier scope line: the due result there does not count.
        const int k1 = klient("Wyższy numer niedotrzymany");
        const int nowe = zlecenie(k1, "N-1", kDzis.addDays(-10));
        const int stare = zlecenie(k1, "N-2", kDzis.addDays(-900));
        dodajStanowisko("HALZLEC", zakres(nowe, f.metody.value("HS")), {{"KLEX8h", 0.9}}, 500);
        dodajStanowisko("HALZLEC", zakres(stare, f.metody.value("HS")), {{"KLEX8h", 0.1}}, 900);
        // The other way round the client is due, by its later scope line's order.
        const int k2 = klient("Wyższy numer dotrzymany");
        const int a = zlecenie(k2, "D-1", kDzis.addDays(-10));
        const int b = zlecenie(k2, "D-2", kDzis.addDays(-900));
        dodajStanowisko("HALZLEC", zakres(a, f.metody.value("HS")), {{"KLEX8h", 0.1}}, 10);
        const int linia = zakres(b, f.metody.value("HS"));
        dodajStanowisko("HALZLEC", linia, {{"KLEX8h", 0.9}}, 900);
        dodajStanowisko("HALZLEC", linia, {{"KLEX8h", 0.6}}, 800);  // a second due workplace: one row
        // A latest scope line without a workplace hides an older due one.
        const int k3 = klient("Bez stanowiska");
        dodajStanowisko("CHEMDIZLEC", zakres(zlecenie(k3, "B-1", kDzis.addDays(-900)), f.metody.value("CD")),
                        {{"KCw", 0.9}}, 900);
        zakres(zlecenie(k3, "B-2", kDzis.addDays(-5)), f.metody.value("CD"));
        t.commit();
    }
    okno = std::make_unique<DueForRetestingWindow>();
    EXPECT_EQ(registertest::kolumna(okno->Query1, "NumerEwidencyjnyZlecania"), QStringList{"D-2"});
    EXPECT_EQ(okno->Query1.fieldByName("Dziedzina").displayText(), "Hałas");
}

TEST_F(RetestingDates, TheDayCountTakesDigitsOnlyAndAnEmptyOrTooLargeOneLeavesTheListClosed)
{
    {
        kit::db::Transaction t(baza());
        wynik({"Hałas przed 400 dniami", "HS", "HALZLEC", {{"KLEX8h", 0.8}}, 400});
        t.commit();
    }
    okno = std::make_unique<DueForRetestingWindow>();
    okno->Days()->clear();
    QTest::keyClicks(okno->Days(), "1a2-'%");
    EXPECT_EQ(okno->Days()->text(), "12");
    QTest::keyClick(okno->Days(), Qt::Key_Backspace);
    EXPECT_EQ(okno->Days()->text(), "1");

    for (const char* zla : {"", "2147483648", "99999999999999999999"}) {
        okno->Days()->setText(zla);
        EXPECT_THROW(okno->Wykonaj(), kit::Error) << zla;
        EXPECT_FALSE(okno->Query1.isOpen()) << zla;
    }
    try {
        okno->Days()->setText("");
        okno->Wykonaj();
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), "Wpisz liczbę dni, w ciągu których mija termin badań.");
    }
    // The largest count lists everything that will ever fall due.
    okno->Days()->setText("2147483647");
    okno->Wykonaj();
    EXPECT_EQ(registertest::kolumna(okno->Query1, "NazwaSkrocona"), QStringList{"Hałas przed 400 dniami"});
    EXPECT_EQ(orders::CutoffDate(kDzis, 2147483647), QDate(9999, 12, 31));
    EXPECT_EQ(orders::CutoffDate(kDzis, 90), kDzis.addDays(90));
}

TEST_F(RetestingDates, ThePrintoutListsTheClientsWithTheirRunningNumbers)
{
    {
        kit::db::Transaction t(baza());
        wynik({"Huta Zgoda", "HS", "HALZLEC", {{"KLEX8h", 0.8}}, 400});
        wynik({"Kopalnia Łęg", "DO", "DRGOGZLEC", {{"KA8h", 0.8}}, 380});
        t.commit();
    }
    okno = std::make_unique<DueForRetestingWindow>();
    std::vector<kit::print::Page> strony;
    QString tytul;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& podglad = static_cast<PrintPreview&>(d);
        tytul = podglad.Label7->text();
        strony = podglad.QRPreview1->pages();
        d.close();
    });
    okno->PrintButton()->click();
    EXPECT_EQ(tytul, "Klienci z mijającym terminem badań.");
    ASSERT_EQ(strony.size(), 1u);
    for (const char* t : {"KLIENCI Z MIJAJĄCYM TERMINEM BADAŃ", "Badany czynnik", "Huta Zgoda", "Kopalnia Łęg", "Hałas",
                          "Drgania o działaniu ogólnym", "Strona: 1"})
        EXPECT_NE(strony[0].withText(QString::fromUtf8(t)), nullptr) << t;
    QStringList lp;
    for (const auto& item : strony[0].items)
        if (item.name == "Lp")
            lp << item.text;
    EXPECT_EQ(lp, (QStringList{"1", "2"}));
    EXPECT_EQ(orders::Raport45, nullptr);
}

TEST_F(RetestingDates, TheWaitIsShownWhileTheListIsRead)
{
    const struct {
        int opoznienie;     // before the bar shows
        QStringList pasek;  // of one search
    } przypadki[] = {
        {1000 * 60, {}},  // a short search shows the cursor only
        {0, {"show", "10 wait", "75 wait", "90 wait", "release"}},
    };
    for (const auto& p : przypadki) {
        // Opening runs the search, and so does "Wykonaj".
        const QStringList pasek = registertest::pasekCzekania(p.opoznienie, [&] {
            okno = std::make_unique<DueForRetestingWindow>();
            okno->Wykonaj();
        });
        EXPECT_EQ(pasek, p.pasek + p.pasek) << p.opoznienie;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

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

QStringList nazwane(const std::vector<Page>& strony, const QString& nazwa)
{
    QStringList teksty;
    for (const auto& s : strony)
        for (const auto& item : s.items)
            if (item.name == nazwa && item.kind == kit::print::PageItemKind::Text)
                teksty.append(item.lines().join(QLatin1Char(' ')));
    return teksty;
}

QStringList wszystkie(const std::vector<Page>& strony)
{
    QStringList teksty;
    for (const auto& s : strony)
        teksty += s.texts();
    return teksty;
}

const PageItem* element(const Page& s, const QString& nazwa, kit::print::PageItemKind rodzaj)
{
    for (const auto& item : s.items)
        if (item.name == nazwa && item.kind == rodzaj)
            return &item;
    return nullptr;
}

class PrintoutsTest : public equipmenttest::Wyposazenie {
protected:
    void SetUp() override
    {
        equipmenttest::Wyposazenie::SetUp();
        f.dm().TWyposazenie.open();
    }
    // A printout prepared outside the preview, as the tests of its items need it.
    template <class Raport>
    std::vector<Page> przygotuj(Raport*& globalny)
    {
        auto* r = new Raport(nullptr);
        globalny = r;
        std::vector<Page> strony = r->report().prepare();
        delete r;
        EXPECT_EQ(globalny, nullptr);
        return strony;
    }
};

}  // namespace

TEST_F(PrintoutsTest, TheListPrintsWhatTheListShowsInItsFilterAndOrder)
{
    dodaj({"Wzorzec zepsuty", "W-1", true, false, false, {}, true, 6});
    dodaj({"Przyrząd Ż", "A-1", false, true, true, 12, false, {}, true, 3});
    EquipmentListWindow okno;
    Form118 = &okno;
    std::vector<Page> strony = przygotuj(Raport31);
    ASSERT_GE(strony.size(), 1u);
    EXPECT_EQ(nazwane(strony, "Nazwa"),
              (QStringList{"Przyrząd Ż", "Miernik poziomu dźwięku", "Luksomierz", "Wzorzec zepsuty"}));
    EXPECT_EQ(nazwane(strony, "Lp"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(nazwane(strony, "Wzorcowanie"), (QStringList{"X", "X", "", ""}));
    EXPECT_EQ(nazwane(strony, "SprawdzenieOkr"), (QStringList{"X", "", "", ""}));
    EXPECT_EQ(nazwane(strony, "CzasookresSprawdzenOkr"), (QStringList{"3", "", "", ""}));
    const QStringList teksty = wszystkie(strony);
    for (const char* t : {"SPIS WYPOSAŻENIA POMIAROWO BADAWCZEGO", "Lp", "Typ, model", "Nr\nfabryczny",
                          "Obsługa\nmetrologiczna", "So", "Lokalizacja", "Częstość\nsprawdzeń \n[miesiące]",
                          "Wzorcowania", "Wymagania", "Zakres", "Strona: 1"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(nazwane(strony, "Legenda").value(0).startsWith("Legenda: W - wzorcowanie, So - sprawdzenie okresowe"));

    // The filter "Wzorce", "Nie sprawne": the printout follows; run twice, the numbers restart.
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Rodzaj, 1)->click();
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Stan, 2)->click();
    okno.Panel()->Wykonaj()->click();
    auto* r = new EquipmentListPrintout(nullptr);
    Raport31 = r;
    r->report().prepare();
    strony = r->report().prepare();
    delete r;
    EXPECT_EQ(nazwane(strony, "Nazwa"), QStringList{"Wzorzec zepsuty"});
    EXPECT_EQ(nazwane(strony, "Lp"), QStringList{"1"});

    // An empty list prints only the title, the headings and the footer.
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    okno.Panel()->Wykonaj()->click();
    strony = przygotuj(Raport31);
    ASSERT_EQ(strony.size(), 1u);
    EXPECT_TRUE(nazwane(strony, "Nazwa").isEmpty());
    EXPECT_TRUE(wszystkie(strony).contains("Strona: 1"));
    Form118 = nullptr;
}

TEST_F(PrintoutsTest, TheCardLeavesOutAnIntervalThatIsEmptyAndARangeThatIsMissing)
{
    const int w = dodaj({"Kalibrator akustyczny", "K-7", true, true, true, 12, false, {}, true, 6});
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    std::vector<Page> strony = przygotuj(Raport40);
    ASSERT_EQ(strony.size(), 1u);
    QStringList teksty = wszystkie(strony);
    EXPECT_TRUE(teksty.contains("KARTA EWIDENCYJNA WYPOSAŻENIA"));
    EXPECT_EQ(nazwane(strony, "Nazwa"), QStringList{"Kalibrator akustyczny"});
    EXPECT_EQ(nazwane(strony, "MiejsceUzytkowania"), QStringList{"Hala 1"});
    EXPECT_EQ(nazwane(strony, "Wzorzec"), QStringList{"X"});
    EXPECT_EQ(nazwane(strony, "Przyrzad"), QStringList{""});
    EXPECT_EQ(nazwane(strony, "Wzorcowanie"), QStringList{"X"});
    EXPECT_EQ(nazwane(strony, "Konserwacja"), QStringList{""});
    EXPECT_EQ(nazwane(strony, "SprawdzenieOkr"), QStringList{"X"});
    EXPECT_EQ(nazwane(strony, "CzasookresWzorcowan"), QStringList{"12"});
    EXPECT_EQ(nazwane(strony, "CzasookresSprawdzenOkr"), QStringList{"6"});
    EXPECT_TRUE(nazwane(strony, "CzasookresKonserwacji").isEmpty());
    EXPECT_EQ(teksty.count("Konserwacja:"), 1) << "only in \"Rodzaj kontroli\", not in \"Częstość kontroli\"";
    EXPECT_EQ(teksty.count("miesiące"), 2);
    EXPECT_FALSE(teksty.contains("Zakres wzorcowania:"));
    for (const char* t : {"Rodzaj wyposażenia", "Przyrząd pomiarowy: ", "Rodzaj kontroli", "Sprawdzenie bieżące:",
                          "Częstość kontroli", "Etykieta", "Adres jednostki dokonującej kontroli metrologicznej:",
                          "Data włączenia do eksploatacji:", "Odpowiedzialny za urządzenia", "Podpis", "Strona: 1 z 1"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;

    db().execute("UPDATE WYPOSAZENIE SET ZakresWzorcow = '94 dB, 114 dB' WHERE NumerRec = :w", {{"w", w}});
    f.dm().TWyposazenie.refresh();
    strony = przygotuj(Raport40);
    teksty = wszystkie(strony);
    EXPECT_TRUE(teksty.contains("Zakres wzorcowania:"));
    EXPECT_EQ(nazwane(strony, "ZakresWzorcow"), QStringList{"94 dB, 114 dB"});
}

TEST_F(PrintoutsTest, TheRegisterListsTheItemsControlsByDateUnderItsNames)
{
    const int w = dodaj({"Wzorzec napięcia", "N-1", true, true, true, 12, true, 6});
    wzorcowanie(w, {2024, 2, 1}, QDate(2025, 2, 1), "PCA Łódź");
    konserwacja(w, {2024, 2, 1}, QDate(2024, 8, 1));
    sprawdzenie(w, {2023, 5, 5}, QDate(2023, 11, 5));
    wzorcowanie(f.wyposazenie, {2024, 5, 5}, QDate(2025, 5, 5));
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    const std::vector<Page> strony = przygotuj(Raport41);
    EXPECT_EQ(nazwane(strony, "Nazwa"), QStringList{"Wzorzec napięcia"});
    EXPECT_EQ(nazwane(strony, "NrEwidencyjny"), QStringList{"N-1"});
    EXPECT_EQ(nazwane(strony, "Lp"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(nazwane(strony, "Data"), (QStringList{"05.05.2023", "01.02.2024", "01.02.2024"}));
    const QStringList jednostki = nazwane(strony, "Jednostka");
    EXPECT_TRUE(jednostki.contains("PCA Łódź"));
    EXPECT_EQ(nazwane(strony, "Sprawny").value(0), "nie sprawny");
    EXPECT_EQ(nazwane(strony, "DataNastepna").value(0), "05.11.2023");
    const QStringList teksty = wszystkie(strony);
    for (const char* t : {"REJESTR WZORCOWANIA, SPRAWDZENIA I KONSERWACJI WYPOSAŻENIA", "Nazwa:", "Typ, model:",
                          "Nr ewidencyjny:", "Rodzaj kontroli", "Data\nkontroli", "Laboratorium wzorcujące",
                          "Nr świadectwa", "Stan", "Data następnej\nkontroli"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
}

TEST_F(PrintoutsTest, TheScheduleLayoutFollowsTheControlGroupAtTheMomentOfPrinting)
{
    const int w = dodaj({"Termometr", "T-1", false, true, false, {}, true, 6});
    konserwacja(w, {2024, 1, 1}, QDate(2024, 7, 1));
    ScheduleWindow okno;
    Form120 = &okno;
    std::vector<Page> strony = przygotuj(Raport32);
    QStringList teksty = wszystkie(strony);
    EXPECT_TRUE(teksty.contains("HARMONOGRAM KONTROLI METROLOGICZNYCH WYPOSAŻENIA"));
    EXPECT_TRUE(teksty.contains("Wzorcowania"));
    EXPECT_TRUE(teksty.contains("Konserwacje"));
    EXPECT_TRUE(teksty.contains("Data\nOstatnij"));
    EXPECT_EQ(nazwane(strony, "DataK").value(0), "") << "E-1 first: no maintenance";
    EXPECT_TRUE(nazwane(strony, "DataK").contains("01.07.2024"));
    EXPECT_TRUE(nazwane(strony, "DataW").contains("10.02.2025"));

    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();  // not run: the layout still follows
    strony = przygotuj(Raport34);
    teksty = wszystkie(strony);
    EXPECT_TRUE(teksty.contains("HARMONOGRAM WZORCOWANIA WYPOSAŻENIA"));
    EXPECT_FALSE(teksty.contains("Konserwacje"));
    EXPECT_TRUE(nazwane(strony, "DataK").isEmpty());
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 2)->click();
    strony = przygotuj(Raport35);
    teksty = wszystkie(strony);
    EXPECT_TRUE(teksty.contains("HARMONOGRAM KONSERWACJI WYPOSAŻENIA"));
    EXPECT_FALSE(teksty.contains("Wzorcowania"));
    EXPECT_TRUE(nazwane(strony, "DataW").isEmpty());
    EXPECT_EQ(nazwane(strony, "MiejsceUzytkowania").size(), nazwane(strony, "DataK").size());
    Form120 = nullptr;
}

namespace {

class Etykiety : public PrintoutsTest {
protected:
    // 5 x 3 cm, frames shown; row 1: "Nic" 40 %, "Sprawny" 60 %; row 2: an empty code; row 3: "Wzorzec".
    void ustawienia(bool obramowanie)
    {
        db().execute("DELETE FROM USTAWIENIAEtykieta");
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
    const int zepsuty = dodaj({"Zepsuty", "Z-1", true, false});
    db().execute("UPDATE WYPOSAZENIE SET Etykieta = 'ETK-Ż1' WHERE NumerRec = :w", {{"w", zepsuty}});
    f.dm().TWyposazenie.refresh();
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", zepsuty));
    std::vector<Page> strony = przygotuj(Raport43);
    ASSERT_EQ(strony.size(), 1u);
    const Page& s = strony[0];
    EXPECT_TRUE(s.withText("ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"));
    const PageItem* nic = element(s, "Ramka11", kit::print::PageItemKind::Box);
    const PageItem* stan = element(s, "Ramka12", kit::print::PageItemKind::Box);
    ASSERT_NE(nic, nullptr);
    ASSERT_NE(stan, nullptr);
    EXPECT_EQ(nic->fill, QColor(Qt::white));
    EXPECT_EQ(nic->color, QColor(Qt::black));
    EXPECT_EQ(stan->fill, QColor(255, 0, 0)) << "not in working order: red";
    EXPECT_EQ(stan->rect.x() - nic->rect.x(), 199);
    EXPECT_EQ(nic->rect.width(), 200);
    EXPECT_EQ(stan->rect.width(), 300);
    EXPECT_EQ(s.named("Pole11"), nullptr) << "\"Nic\" prints its frame alone";
    EXPECT_EQ(s.named("Pole12"), nullptr) << "\"Sprawny\" prints no text";
    const PageItem* kod = s.named("Pole21");
    ASSERT_NE(kod, nullptr);
    EXPECT_EQ(kod->text, "ETK-Ż1") << "an empty code prints the label code";
    EXPECT_EQ(kod->font.family(), "Arial");
    EXPECT_TRUE(kod->font.bold());
    EXPECT_EQ(kod->color, QColor(Qt::black));
    EXPECT_EQ(kod->rect.x() - nic->rect.x(), 8);
    ASSERT_NE(s.named("Pole31"), nullptr);
    EXPECT_EQ(s.named("Pole31")->text, "Wzorzec");
    EXPECT_EQ(s.named("Pole31")->color, QColor(128, 128, 128));

    // All labels, frames hidden: white outlines, the state colour per item.
    ustawienia(false);
    strony = przygotuj(Raport44);
    QList<QColor> stany;
    QStringList rodzaje;
    for (const auto& strona : strony)
        for (const auto& item : strona.items) {
            if (item.name == "Ramka12" && item.kind == kit::print::PageItemKind::Box) {
                stany << item.fill;
                EXPECT_EQ(item.color, QColor(Qt::white));
            }
            if (item.name == "Pole31")
                rodzaje << item.text;
        }
    EXPECT_EQ(stany, (QList<QColor>{QColor(0, 128, 0), QColor(0, 128, 0), QColor(255, 0, 0)}));
    EXPECT_EQ(rodzaje, (QStringList{"Przyrząd pomiarowy", "Przyrząd pomiarowy", "Wzorzec"}));
}

TEST_F(Etykiety, NoEquipmentPrintsTheTitleAlone)
{
    ustawienia(true);
    db().execute("DELETE FROM WZORCOWANIA");
    db().execute("DELETE FROM WYPDLAMETODY");
    db().execute("DELETE FROM WYPZLEC");
    db().execute("DELETE FROM WYPOSAZENIE");
    const std::vector<Page> strony = przygotuj(Raport44);
    ASSERT_EQ(strony.size(), 1u);
    EXPECT_EQ(strony[0].texts(), QStringList{"ETYKIETY WYPOSAŻENIA POMIAROWO BADAWCZEGO"});
}

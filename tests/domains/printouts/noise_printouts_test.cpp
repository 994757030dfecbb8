#include "core/data_module.h"
#include "core/print_preview.h"
#include "domains/physical/noise/noise_card.h"
#include "domains/physical/noise/noise_protocol.h"
#include "kit/forms/dialogs.h"
#include "kit/print/printing.h"
#include "support/fixture_noise.h"
#include "support/page_texts.h"
#include "support/modal_driver.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using kit::print::Page;
using noise::Exposure;

namespace {

QStringList texts(const std::vector<Page>& pages)
{
    return testsupport::pageTexts(pages);
}

QStringList named(const std::vector<Page>& pages, const QString& name)
{
    return testsupport::namedTexts(pages, name);
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {"-enc", "UTF-8", "-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class NoisePrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::setNoiseFormats();
    }
    void TearDown() override
    {
        EXPECT_EQ(noise::Raport1, nullptr);
        EXPECT_EQ(noise::Raport19, nullptr);
        EXPECT_EQ(Wydruk, nullptr);
    }
    // The printout prepared outside the preview, as the tests of its items need it.
    template <class Printout>
    std::vector<Page> prepare(Exposure e = Exposure::Daily, int times = 1)
    {
        Printout printout(nullptr, e);
        std::vector<Page> pages;
        for (int i = 0; i < times; ++i)
            pages = printout.report().prepare();
        return pages;
    }
    void setMode(int mode)
    {
        f.dm().Database1.execute(
            "UPDATE METODYBADLAB SET OblNiepRozsz = :m WHERE NumerRec IN (:a, :b)",
            {{"m", mode}, {"a", f.methodByDomain.value("HS")}, {"b", f.methodByDomain.value("HW")}});
    }
    void setSwitches(bool on)
    {
        f.dm().Database1.execute("UPDATE USTAWIENIA SET KartaProcesy = :o, KartaNarzedzia = :o, KartaOsobiste = :o, "
                                 "KartaZbiorowe = :o, KartaSystem = :o, KartaLiczebnosc = :o",
                                 {{"o", on}});
    }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(NoisePrintouts, ProtocolNumbersThreeWorkplacesAndListsStaffAndEquipmentOnceBeforeTheFirst)
{
    // Prepared twice on one printout: the second run numbers from 1 again and repeats nothing.
    for (int times : {1, 2}) {
        const auto pages = prepare<noise::NoiseProtocol>(Exposure::Daily, times);
        const QStringList t = texts(pages);
        EXPECT_EQ(named(pages, "NaglowekStanowiska"),
                  (QStringList{"STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3"}));
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        EXPECT_EQ(t.count("Wyposażenie badawcze:"), 1);
        EXPECT_EQ(named(pages, "ImieNazwisko"), (QStringList{"Józef Łęcki", "Anna Źródłowska"}));
        EXPECT_EQ(named(pages, "Nazwa"), (QStringList{"Miernik poziomu dźwięku", "Luksomierz"}));
        EXPECT_EQ(named(pages, "StanPrPom"), (QStringList{"sprawny", "sprawny"}));
        EXPECT_EQ(named(pages, "StanPoPom"), (QStringList{"sprawny", "nie sprawny"})) << "not checked after";
        EXPECT_LT(t.indexOf("Anna Źródłowska"), t.indexOf("Luksomierz"));
        EXPECT_LT(t.indexOf("Luksomierz"), t.indexOf("STANOWISKO - 1"));
        EXPECT_EQ(named(pages, "Stanowisko"),
                  (QStringList{"Tokarz – stanowisko Ł1", "Frezer Źdźbło", "Magazynier"}));
    }
}

TEST_F(NoisePrintouts, ProtocolPrintsTheClientTheResultsAndTheTasksThroughTheFieldFormats)
{
    const auto pages = prepare<noise::NoiseProtocol>();
    ASSERT_FALSE(pages.empty());
    const QStringList t = texts(pages);
    for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "wyznaczanie ekspozycji zawodowej na hałas", "Klient:",
                          "ZAKŁAD ŚLĄSKI ŻUBR", "ul. Źródlana 5, 40-001 Katowice", "Nr zlecenia:", "4/2024",
                          "Data przyjęcia zlecenia:", "03.06.2024", "Miejsce pomiarów:", "Hala A, wydział obróbki",
                          "Data badań:", "05.06.2024", "Data obliczeń:", "07.06.2024", "OCENA NARAŻENIA ZAWODOWEGO",
                          "Wskaźnik oceny", "Norma [dB]", "Narażenie zawodowe [dB]", "Krotność normy",
                          "Dzienny poziom ekspozycji na hałas L", "EX,8h", "87,4 (±1,2)", "1,73", "110,2 (±1,5)",
                          "130,4 (±2,0)", "Czas ekspozycji na hałas Te", "465", "Czas trwania dnia roboczego", "480",
                          "87,5 (±1,3) dB", "WYNIKI POMIARÓW", "BADANE CZYNNOŚCI ZAWODOWE", "- zadania",
                          "POZIOM  DŹWIĘKU - wyniki pomiarów [dB] ", "POZIOM  DŹWIĘKU [dB]", "Udział",
                          "Obróbka zgrubna 1", "240;225", "88,1;87,9", "88,0", "84,9"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(pages[0].named("Stanowisko")->font.underline(), true);
    EXPECT_EQ(pages[0].named("Stanowisko")->font.bold(), true);
    EXPECT_EQ(named(pages, "OpisCzynnosci").size(), 3) << "two tasks, one, none";
    EXPECT_EQ(t.count("BADANE CZYNNOŚCI ZAWODOWE"), 3) << "the heading prints for a workplace without tasks";
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(named({pages[i]}, "Strona"), QStringList{QStringLiteral("Strona: %1").arg(i + 1)});
        EXPECT_EQ(named({pages[i]}, "StopkaNrZlecenia"), QStringList{"4/2024"});
    }
}

TEST_F(NoisePrintouts, ProtocolLeavesOutTheDescriptionLinesOfEmptyFields)
{
    const auto pages = prepare<noise::NoiseProtocol>();
    const QStringList t = texts(pages);
    // The second workplace has neither work processes nor a work system.
    EXPECT_EQ(t.count("Procesy pracy:"), 2);
    EXPECT_EQ(t.count("System pracy:"), 2);
    EXPECT_EQ(t.count("Opis pomieszczenia, obszaru:"), 3);
    EXPECT_EQ(t.count("Warunki metrologiczne:"), 3);
    EXPECT_EQ(t.count("Liczebność skład grupy:"), 3);
    const int second = int(t.indexOf("STANOWISKO - 2")), third = int(t.indexOf("STANOWISKO - 3"));
    EXPECT_EQ(t.mid(second, third - second).count("Urządzenia, narzędzia:"), 1);
    EXPECT_FALSE(t.mid(second, third - second).contains("Procesy pracy:"));
}

TEST_F(NoisePrintouts, ReportingModeSetsTheMarksOfBothPrintoutsAndTheProtocolsFootnote)
{
    const struct {
        int mode;
        const char* mark;
        const char* footnote;
    } cases[] = {
        {1, "(±", "* liczba po znaku ± jest niepewnością standardową."},
        {2, "(±", "* liczba po znaku ± jest niepewnością rozszerzoną obliczoną dla współczynnika rozszerzenia k=2 "
                  "co odpowiada poziomowi ufności około 95%."},
        {3, "(+", "* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95% (k=1,65)."},
        {7, "(+", ")* liczba po znaku ±  jest wartością standardowej niepewności złożonej wyrażoną w jednostkach "
                  "podanego wyniku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        const QString mark = QString::fromUtf8(c.mark);
        const auto protocol = prepare<noise::NoiseProtocol>();
        // LCPIK names a readings list of the tasks too.
        for (const char* fieldName : {"LEX8h", "LMaks", "LAEQTe"}) {
            const QStringList values = named(protocol, fieldName);
            ASSERT_EQ(values.size(), 3) << fieldName;
            for (const QString& v : values)
                EXPECT_TRUE(v.contains(QLatin1Char(' ') + mark)) << fieldName << " " << v.toStdString();
        }
        EXPECT_TRUE(texts(protocol).contains("87,4 " + mark + "1,2)"));
        EXPECT_TRUE(texts(protocol).contains("130,4 " + mark + "2,0)"));
        for (const QString& note : named(protocol, "Przypis"))
            EXPECT_EQ(note, QString::fromUtf8(c.footnote));
        EXPECT_EQ(named(protocol, "Przypis").size(), int(protocol.size())) << "on every page";
        const auto card = prepare<noise::NoiseCard>();
        EXPECT_TRUE(texts(card).contains("87,4 " + mark + "1,2) dB"));
        EXPECT_TRUE(named(card, "Przypis").isEmpty()) << "the card has no footnote";
    }
}

TEST_F(NoisePrintouts, CardPrintsOnePagePerWorkplaceAndItsRowsFollowTheSwitches)
{
    // The method's first norm prints; the lowest link is the first.
    DataModule& dm = f.dm();
    dm.Database1.execute("INSERT INTO NORMY (NrNormy, Tytul) VALUES ('PN-EN ISO 9612:2011', 'Akustyka. Wyznaczanie')");
    const int norm = dm.Database1.scalar("SELECT MAX(NumerRec) FROM NORMY").toInt();
    dm.Database1.execute("INSERT INTO NORMY (NrNormy, Tytul) VALUES ('PN-N-01307', 'Hałas')");
    const int druga = dm.Database1.scalar("SELECT MAX(NumerRec) FROM NORMY").toInt();
    for (int num : {norm, druga})
        dm.Database1.execute("INSERT INTO NORMYMETODY (NrMetody, NrNormy) VALUES (:m, :n)",
                             {{"m", f.methodByDomain.value("HS")}, {"n", num}});
    const QStringList switched{"PROCESY PRACY",    "OBSŁUGIWANE NARZĘDZIA", "STOSOWANE OCHRONY OSOBISTE",
                               "OCHRONY ZBIOROWE", "SYSTEM PRACY",          "LICZEBNOŚĆ SKŁAD GRUPY "};
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        setSwitches(on);
        const auto pages = prepare<noise::NoiseCard>();
        ASSERT_EQ(pages.size(), 3u) << "one page per workplace";
        for (const Page& page : pages) {
            const QStringList t = texts({page});
            for (const char* s : {"KARTA BADAŃ I POMIARÓW CZYNNIKÓW SZKODLIWYCH ", "CZYNNIK FIZYCZNY", "NAZWA CZYNNIKA",
                                  "HAŁAS ", "DATA POMIARU", "05.06.2024", "MIEJSCE POMIARU", "WYKONUJĄCY POMIAR",
                                  "Laboratorium Badań Środowiska Pracy", "Nr certyfikatu:", "Telefon:",
                                  "METODA POMIARU", "PN-EN ISO 9612:2011", "Akustyka. Wyznaczanie", "WYNIK POMIARU",
                                  "Narażenie", "INTERPRETACJA WYNIKU", "Norma [dB]", "Krotność normy",
                                  "STANOWISKO PRACY"})
                EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
            EXPECT_FALSE(t.contains("PN-N-01307")) << "only the first norm";
            for (const QString& s : switched)
                EXPECT_EQ(t.contains(s), on) << s.toStdString();
            if (!on) {
                // With every switch off the card ends with the workplace.
                const QStringList names = named({page}, "Stanowisko");
                ASSERT_EQ(names.size(), 1);
                EXPECT_EQ(t.last(), names[0]);
            }
        }
        EXPECT_EQ(named(pages, "Stanowisko"), (QStringList{"Tokarz – stanowisko Ł1", "Frezer Źdźbło", "Magazynier"}));
        EXPECT_EQ(named(pages, "ProcesyPracy"),
                  (on ? QStringList{"Toczenie wałków", "", "Wydawanie części"} : QStringList{}))
            << "an empty field keeps its row while its switch is on";
    }
}

// The agent's name in its larger type stays inside its row: clear of the rule below it.
TEST_F(NoisePrintouts, TheAgentsNameKeepsClearOfItsRowsBottomRule)
{
    const auto pages = prepare<noise::NoiseCard>();
    ASSERT_FALSE(pages.empty());
    const Page& page = pages[0];
    const kit::print::PageItem* name = page.withText(QStringLiteral("HAŁAS "));
    ASSERT_NE(name, nullptr);
    const int bottom = name->rect.y() + name->rect.height();
    int rule = INT_MAX;
    for (const auto& item : page.items)
        if (item.kind == kit::print::PageItemKind::Line && item.rect.height() == 0 && item.rect.y() > name->rect.y() &&
            item.rect.x() <= name->rect.x() && item.rect.x() + item.rect.width() >= name->rect.x() + name->rect.width())
            rule = std::min(rule, item.rect.y());
    ASSERT_NE(rule, INT_MAX);
    EXPECT_GE(rule - bottom, kit::print::mm(0.5)) << "text ends at " << bottom << ", the rule lies at " << rule;
}

TEST_F(NoisePrintouts, CardOfAMethodWithoutNormsLeavesTheMethodRowEmpty)
{
    const auto pages = prepare<noise::NoiseCard>();
    EXPECT_EQ(named(pages, "NrNormy"), (QStringList{"", "", ""}));
    EXPECT_EQ(named(pages, "Tytul"), (QStringList{"", "", ""}));
}

TEST_F(NoisePrintouts, WeeklyPrintoutsCarryTheirOwnTextsAndWorkplaces)
{
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHW);
    const auto protocol = prepare<noise::NoiseProtocol>(Exposure::Weekly);
    const QStringList t = texts(protocol);
    for (const char* s : {"wyznaczanie ekspozycji tygodniowej na hałas", "Ekspozycja tygodniowa L", "EX,w",
                          "Tygodniowy czas ekspozycji na hałas Te", "Tygodniowa norma czasu pracy", "godz.", "40",
                          "Ślusarz tygodniowy", "83,2 (±1,2)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains("Czas trwania dnia roboczego"));
    EXPECT_EQ(named(protocol, "NaglowekStanowiska"), QStringList{"STANOWISKO - 1"});
    const auto card = prepare<noise::NoiseCard>(Exposure::Weekly);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_TRUE(texts(card).contains("Tygodniowy poziom ekspozycji L"));
    EXPECT_TRUE(texts(card).contains("EX,W"));
    noise::NoiseProtocol weekly(nullptr, Exposure::Weekly);
    EXPECT_EQ(weekly.report().reportTitle, "Protokół z badań hałasu ekspozycja tygodniowa");
    EXPECT_EQ(weekly.objectName(), "TRaport2");
    noise::NoiseCard weeklyCard(nullptr, Exposure::Weekly);
    EXPECT_EQ(weeklyCard.report().reportTitle, "Karta badań hałasu");
}

TEST_F(NoisePrintouts, ProtocolOfAScopeLineWithoutWorkplacesPrintsItsFrame)
{
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHW);
    const auto pages = prepare<noise::NoiseProtocol>(Exposure::Daily);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList t = texts(pages);
    for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "ZAKŁAD ŚLĄSKI ŻUBR", "Wykonanie pomiarów:", "Józef Łęcki",
                          "Wyposażenie badawcze:", "Luksomierz", "Nr zlecenia:", "Strona: 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(named(pages, "NaglowekStanowiska").isEmpty());
}

TEST_F(NoisePrintouts, PrintoutsCloseWhatTheyOpenedAndLeaveTheCurrentWorkplace)
{
    DataModule& dm = f.dm();
    kit::db::Table& workplaces = dm.DatasetNamed("THalasZlecenie");
    kit::db::Table& tasks = dm.DatasetNamed("THalasWyniki");
    tasks.close();
    workplaces.locate("NumerRec", n.stanowiskaHS[1]);
    prepare<noise::NoiseProtocol>();
    prepare<noise::NoiseCard>();
    EXPECT_FALSE(tasks.isOpen());
    EXPECT_FALSE(dm.TMetodaWybrana.isOpen());
    EXPECT_TRUE(workplaces.isOpen());
    EXPECT_EQ(workplaces.value("NumerRec").toInt(), n.stanowiskaHS[1]);
}

TEST_F(NoisePrintouts, ProtocolInThePreviewPrintedTwiceToPdfShowsTheClientAndTheResultsBothTimes)
{
    QTemporaryDir folder;
    const QStringList pdfs{folder.filePath("pierwszy.pdf"), folder.filePath("drugi.pdf")};
    kit::print::ScriptedPrintDialog printer;
    for (const QString& pdf : pdfs)
        printer.push({true, 0, 0, 1, pdf});
    bool shown = false;
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& preview = static_cast<PrintPreview&>(d);
            shown = true;
            EXPECT_EQ(preview.Label7->text(), "Protokół z badań hałasu");
            ASSERT_NE(noise::Raport1, nullptr);
            EXPECT_EQ(noise::Raport1->parent(), &preview);
            EXPECT_EQ(noise::Raport1->objectName(), "TRaport1");
            preview.Drukuj()->click();
            preview.Drukuj()->click();
            preview.Zamknij()->click();
        });
        noise::PrintProtocol(Exposure::Daily);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(printer.shown(), 2);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        ASSERT_TRUE(QFile::exists(pdf));
        const QString t = pdfText(pdf);
        EXPECT_TRUE(t.contains("ZAKŁAD ŚLĄSKI ŻUBR")) << t.toStdString();
        EXPECT_TRUE(t.contains("87,4 (±1,2)"));
        EXPECT_TRUE(t.contains("130,4 (±2,0)"));
        EXPECT_TRUE(t.contains("Tokarz – stanowisko Ł1"));
        EXPECT_EQ(t.count("STANOWISKO - 1"), 1);
        EXPECT_EQ(t.count("STANOWISKO - 2"), 1);
        EXPECT_EQ(t.count("STANOWISKO - 3"), 1);
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        EXPECT_EQ(t.count("Józef Łęcki"), 1);
        EXPECT_LT(t.indexOf("Wyposażenie badawcze:"), t.indexOf("STANOWISKO - 1"));
    }
}

TEST_F(NoisePrintouts, ASecondPreviewIsRefusedAndNothingIsLeftBehind)
{
    PrintPreview first;
    Wydruk = &first;
    noise::PrintCard(Exposure::Daily);
    EXPECT_TRUE(dialogs.texts().contains("Zamknij formularz z poprzednim podglądem wydruku"));
    EXPECT_EQ(noise::Raport19, nullptr);
    Wydruk = nullptr;
}

}  // namespace

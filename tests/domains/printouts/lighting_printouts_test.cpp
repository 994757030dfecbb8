// The workplace-lighting protocol of three rooms as prepared pages and printed to PDF.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/lighting/lighting_printouts.h"
#include "kit/forms/dialogs.h"
#include "kit/print/printing.h"
#include "support/fixture_lab.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

using kit::print::Page;

namespace {

class WorkplaceLightingProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("OS"));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        method(2);
        // Only the rooms of this test on the scope line.
        dm.Database1.execute(QStringLiteral("DELETE FROM OSWWYNIKI WHERE NrOswZlec IN "
                                            "(SELECT NumerRec FROM OSWZLEC WHERE NrZleceniaZakr = :s)"),
                             {{"s", scope}});
        dm.Database1.execute(QStringLiteral("DELETE FROM OSWZLEC WHERE NrZleceniaZakr = :s"), {{"s", scope}});
        kit::db::Table& rooms = dm.DatasetNamed(QStringLiteral("TOswZlecenie"));
        kit::db::Table& areas = dm.DatasetNamed(QStringLiteral("TOswWyniki"));
        auto room = [&](const char* name, const char* processes) {
            return testsupport::addRecord(rooms, {{"DataBadan", QDate(2024, 9, 2)},
                                                  {"DataObliczen", QDate(2024, 9, 3)},
                                                  {"MiejscePomiarow", QString::fromUtf8(name)},
                                                  {"ProcesyPracy", processes ? QString::fromUtf8(processes) : QVariant()}});
        };
        room("Biuro księgowości", "Praca przy komputerze");
        testsupport::addRecord(areas, {{"Strefa", QStringLiteral("Biurko przy oknie")},
                                       {"RodzajOsw", QStringLiteral("ogólne")},
                                       {"Natezenie", QStringLiteral("500 520 480")},
                                       {"NormaTyt", QStringLiteral("PN-EN 12464-1")},
                                       {"NormaE", 500},
                                       {"NormaU", 0.6},
                                       {"SrednieE", 500.0},
                                       {"USrednie", 36.1109},
                                       {"Rownomiernosc", 0.96},
                                       {"URownomiernosc", 0.0981}});
        room("Magazyn", nullptr);  // no areas, no description
        room("Korytarz", nullptr);
        areas.close();
        domains::setResultMasks(lighting::workplaceLighting());
    }
    void method(int mode)
    {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :m, WynikMiejsc = 2 WHERE NumerRec = :k"),
                                 {{"m", mode}, {"k", f.methodByDomain.value("OS")}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(WorkplaceLightingProtocol, RoomsNumberFromOneOnEveryPassWithEveryDescriptionLine)
{
    lighting::WorkplaceLightingProtocol protocol(nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"),
                  (QStringList{"MIEJSCE POMIARÓW - 1", "MIEJSCE POMIARÓW - 2", "MIEJSCE POMIARÓW - 3"}));
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        EXPECT_EQ(t.count("Wyposażenie badawcze:"), 1);
        // Every description line prints, empty or not; every room has its results header.
        for (const char* line : {"Opis pomieszczenia, obszaru:", "Procesy pracy:", "System pracy:", "Oświetlenie ogólne:",
                                 "Oświetlenie miejscowe:", "Wskaźnik oddawania barw Ra:", "Warunki metrologiczne:",
                                 "WYNIKI POMIARÓW", "OPIS OBSZARU ZADANIA, CZYNNOŚCI"})
            EXPECT_EQ(t.count(QString::fromUtf8(line)), 3) << line;
        for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "oświetlenie miejsc pracy", "Biurko przy oknie", "500 520 480",
                              "500,00 (±36,11)", "0,96 (±0,10)", "0,60", "Praca przy komputerze", "ZAKŁAD ŚLĄSKI ŻUBR"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(testsupport::namedTexts(pages, "Przypis").value(0),
                  "* liczba po znaku ± jest niepewnością rozszerzoną obliczoną dla współczynnika rozszerzenia k=2 co "
                  "odpowiada poziomowi ufności około 95%.");
    }
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań oświetlenia miejsc pracy");
}

// Both lighting protocols: the equipment's heading prints with the scope line's equipment and
// not at all without it, while the staff's heading prints either way.
TEST_F(WorkplaceLightingProtocol, EquipmentHeadingOnlyOverEquipment)
{
    DataModule& dm = f.dm();
    for (const char* code : {"OS", "OE"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(code)));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        auto headings = [&] {
            std::unique_ptr<domains::printouts::Protocol> protocol;
            if (QLatin1String(code) == QLatin1String("OS"))
                protocol = std::make_unique<lighting::WorkplaceLightingProtocol>(nullptr);
            else
                protocol = std::make_unique<lighting::EmergencyLightingProtocol>(nullptr);
            const QStringList t = testsupport::pageTexts(protocol->report().prepare());
            return std::pair{int(t.count("Wykonanie pomiarów:")), int(t.count("Wyposażenie badawcze:"))};
        };
        dm.Database1.execute(QStringLiteral("DELETE FROM WYPZLEC WHERE NrZlecZakr = :s"), {{"s", scope}});
        EXPECT_EQ(headings(), std::pair(1, 0));
        testsupport::addRecord(dm.TWyposZlec, {{"NrZlecZakr", scope}, {"NrWyposazenia", f.equipmentNo}});
        EXPECT_EQ(headings(), std::pair(1, 1));
    }
}

TEST_F(WorkplaceLightingProtocol, AOneSidedModeOpensTheUncertaintiesWithAPlus)
{
    method(3);
    lighting::WorkplaceLightingProtocol protocol(nullptr);
    const QStringList t = testsupport::pageTexts(protocol.report().prepare());
    EXPECT_TRUE(t.contains("500,00 (+36,11)"));
    EXPECT_TRUE(t.contains("0,96 (+0,10)"));
}

TEST_F(WorkplaceLightingProtocol, PrintedToPdfReadsTheClientsPolishNameAndTheResults)
{
    lighting::WorkplaceLightingProtocol protocol(nullptr);
    const auto pages = protocol.report().prepare();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    const QString t = printtest::printedText(pages, folder.filePath(QStringLiteral("oswietlenie.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    for (const char* s : {"ZAKŁAD ŚLĄSKI ŻUBR", "MIEJSCE POMIARÓW - 3", "Biuro księgowości", "500,00 (±36,11)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

namespace {

class EmergencyLightingProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("OE"));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 3, WynikMiejsc = 3 WHERE NumerRec = :k"),
                             {{"k", f.methodByDomain.value("OE")}});
        for (const char* sql : {"DELETE FROM OSWEWPUNKT WHERE NrOswStrefa IN (SELECT W.NumerRec FROM OSWEWWYNIKI W JOIN "
                                "OSWEWZLEC Z ON W.NrOswZlec = Z.NumerRec WHERE Z.NrZleceniaZakr = :s)",
                                "DELETE FROM OSWEWWYNIKI WHERE NrOswZlec IN (SELECT NumerRec FROM OSWEWZLEC WHERE NrZleceniaZakr = :s)",
                                "DELETE FROM OPREWAK WHERE NrOswZlec IN (SELECT NumerRec FROM OSWEWZLEC WHERE NrZleceniaZakr = :s)",
                                "DELETE FROM OSWEWZLEC WHERE NrZleceniaZakr = :s"})
            dm.Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
        auto& rooms = dm.DatasetNamed(QStringLiteral("TOswEwZlecenie"));
        auto& luminaires = dm.DatasetNamed(QStringLiteral("TOswEwOprawy"));
        auto& zones = dm.DatasetNamed(QStringLiteral("TOswEwWyniki"));
        auto& points = dm.DatasetNamed(QStringLiteral("TOswEwPunkty"));
        testsupport::addRecord(rooms, {{"DataBadan", QDate(2024, 9, 2)},
                                       {"DataObliczen", QDate(2024, 9, 3)},
                                       {"MiejscePomiarow", QStringLiteral("Korytarz główny")},
                                       {"CzasZadzialania", QStringLiteral("do 5 s")}});
        testsupport::addRecord(luminaires, {{"TypRodzaj", QStringLiteral("Oprawa LED 3 W")},
                                            {"IloscOpraw", 4},
                                            {"IloscNieczynnych", 1},
                                            {"Uwagi", QStringLiteral("uwaga niedrukowana")}});
        testsupport::addRecord(zones, {{"RodzajStrefy", QStringLiteral("Droga ewakuacyjna")},
                                       {"Norma", QStringLiteral("PN-EN 1838:2005 pkt.4.3 - strefa wysokiego ryzyka")},
                                       {"NormaEsr", 15},
                                       {"SrednieE", 7.0 / 3},
                                       {"UEsr", 0.2608},
                                       {"MinE", 1},
                                       {"UEmin", 0.2128},
                                       {"MaxE", 4},
                                       {"StosunekE", 4},
                                       {"URown", 0.92}});
        for (double e : {2.0, 1.0, 4.0})
            testsupport::addRecord(points, {{"PunktPomiarowy", QStringLiteral("P%1").arg(e)}, {"WynikE", e}});
        // A mean written by the points window, not yet calculated: no uncertainty to print.
        testsupport::addRecord(zones, {{"RodzajStrefy", QStringLiteral("Strefa bez punktów")}, {"SrednieE", 0.5}});
        testsupport::addRecord(rooms, {{"DataBadan", QDate(2024, 9, 2)},
                                       {"DataObliczen", QDate(2024, 9, 3)},
                                       {"MiejscePomiarow", QStringLiteral("Klatka schodowa")}});
        for (kit::db::Table* t : {&points, &zones, &luminaires})
            t->close();
        domains::setResultMasks(lighting::emergencyLighting());
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(EmergencyLightingProtocol, RoomsWithTheirLuminairesZonesAndPointsOnEveryPass)
{
    lighting::EmergencyLightingProtocol protocol(nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"),
                  (QStringList{"MIEJSCE POMIARÓW - 1", "MIEJSCE POMIARÓW - 2"}));
        // An empty time of operation leaves its line out; the luminaire header and the results
        // title print for both rooms, the second without luminaires.
        EXPECT_EQ(t.count("Czas działania oświetlenia:"), 0);
        EXPECT_EQ(t.count("Czas wytworzenia oświetlenia:"), 1);
        EXPECT_EQ(t.count("OPIS ZAINSTALOWANEGO OŚWIETLENIA EWAKUACYJNEGO"), 2);
        EXPECT_EQ(t.count("TYP/RODZAJ"), 2);
        EXPECT_EQ(t.count("WYNIKI POMIARÓW"), 2);
        EXPECT_FALSE(t.contains("uwaga niedrukowana"));
        // Both zones print their requirement and the points header; only the first has points.
        EXPECT_EQ(t.count("Średnie natężenie oświetlenia (norma):"), 2);
        EXPECT_EQ(t.count("Punkt pomiarowy"), 2);
        EXPECT_EQ(testsupport::namedTexts(pages, "PunktPomiarowy").size(), 3);
        EXPECT_EQ(testsupport::namedTexts(pages, "NormaEsr").value(0), "15");
        EXPECT_EQ(testsupport::namedTexts(pages, "NormaEmin").value(0), "");
        EXPECT_TRUE(t.contains("0,500 (+)")) << "a mean without its uncertainty keeps its empty brackets";
        for (const char* s : {"oświetlenia ewakuacyjnego", "Oprawa LED 3 W", "2,333 (+0,261)", "4,0 (+0,9)",
                              "1,000 (+0,213)", "PN-EN 1838:2005 pkt.4.3 - strefa wysokiego ryzyka"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
    }
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań oświetlenia ewakuacyjnego");
}

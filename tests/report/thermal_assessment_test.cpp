// The thermal-environment rows of the assessment table: moderate (MU) and hot (MG) records from
// the results query, cold (MZ) activity rows from a query of their own, each place in the
// method's forms and "---" for a missing value, in both layouts; the shipped fragments filled whole.
#include "report/assessment_fixture.h"

#include "report/whole_report.h"

#include <QRegularExpression>
#include <algorithm>

using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandardowy;
using testsupport::kTablicowy;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// The row fragments of each layout, and what their stand-ins hold after their own places: names
// of the other thermal domains, none of them filled.
struct RowTabs {
    QString mu, mg, mz;
};
const RowTabs kStandardowe{"OCENATABWYMU.rtf", "OCENATABWYMG.rtf", "OCENATABWYMZ.rtf"};
const RowTabs kTablicowe{"OCENATABLICAMU.rtf", "OCENATABLICAMG.rtf", "OCENATABLICAMZ.rtf"};
const RowTabs& wiersze(const LayoutData& u) { return u.naglowek == kTablicowy.naglowek ? kTablicowe : kStandardowe; }

const QString kMU = QStringLiteral("<WSKAZNIKPMVOCENA>|<NIEPEWNOSCPMVAOCENA>|<WSKAZNIKPPDOCENA>|<NIEPEWNOSCPPDOCENA>");
const QString kObceMU = QStringLiteral(" <MEATBOLIZMOCENA> <ICLOCENA> <WSKAZNIKWBGTOCENA>");
const QString kMG = QStringLiteral(
    "<WSKAZNIKWBGTOCENA>|<NIEPEWNOSCWBGTAOCENA>|<NDNWBGTOCENA>|<MEATBOLIZMOCENA>|<ICLOCENA>");
const QString kObceMG = QStringLiteral(" <WSKAZNIKPMVOCENA> <NIEPEWNOSCPPDOCENA> <WSKAZNIKIREQOCENA>");
const QString kMZ = QStringLiteral("<WSKAZNIKIREQOCENA>|<NIEPEWNOSCIREQOCENA>|<WSKAZNIKTWCOCENA>|<NIEPEWNOSCTWCOCENA>|"
                                   "<WSKAZNIKTDOPOCENA>|<ICLMINOCENA>");
const QString kObceMZ = QStringLiteral(" <WSKAZNIKWBGTOCENA> <ICLOCENA>");

const ValueList kUmiarkowany = {{"PMV", 0.537}, {"UPMV", 0.214}, {"PPD", 11.08}, {"UPPD", 4.16},
                               {"Metabolizm", 70}, {"Icl", 0.5}};
const ValueList kGoracy = {{"WBGT", 27.84}, {"UWGBT", 0.66}, {"WBGTodniesienia", 28}, {"PMV", 2.5},
                          {"Metabolizm", 172.4}, {"Icl", 0.5}};
const ValueList kZimny = {{"IREQm", 2.346}, {"UIREQm", 0.21}, {"Twc", -4.26}, {"UTwc", 0.52},
                         {"Tdop", QStringLiteral("Ekspozycja ciągła")}, {"Iclm", 2.5}};

class ThermalAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandardowy, kTablicowy}) {
            const RowTabs& w = wiersze(u);
            fragment(w.mu, {"#" + w.mu + " " + kMU + kObceMU});
            fragment(w.mg, {"#" + w.mg + " " + kMG + kObceMG});
            fragment(w.mz, {"#" + w.mz + " " + kMZ + kObceMZ});
        }
        const ValueList miejsce = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
        const auto zakres = [&](const char* kod) {
            return dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", f.metody.value(QLatin1String(kod))}});
        };
        umiarkowany = dodaj("MIKUMZLEC", ValueList{{"NrZleceniaZakr", zakres("MU")}} + miejsce + kUmiarkowany);
        goracy = dodaj("MIKGOZLEC", ValueList{{"NrZleceniaZakr", zakres("MG")}} + miejsce + kGoracy);
        const int zimny = dodaj("MIKZIZLEC", ValueList{{"NrZleceniaZakr", zakres("MZ")}} + miejsce);
        czynnosc = dodaj("MIKZIWYNIKI", ValueList{{"NrMZZlec", zimny}, {"OpisCzynnosci", QStringLiteral("Kompletacja")}} +
                                            kZimny);
        dodaj("MIKZIWYNIKI", ValueList{{"NrMZZlec", zimny}, {"OpisCzynnosci", QStringLiteral("Wydawanie")}} + kZimny +
                                 ValueList{{"Tdop", QStringLiteral("95")}});
        // An activity whose calculation was never run.
        dodaj("MIKZIWYNIKI", {{"NrMZZlec", zimny}, {"OpisCzynnosci", QStringLiteral("Sprzątanie")}});
        for (const char* kod : {"MU", "MG", "MZ"})
            metoda(kod, 2, 1);
        nowyRaport();
    }
    void metoda(const char* kod, const QVariant& tryb, const QVariant& miejsca)
    {
        ustaw("METODYBADLAB", f.metody.value(QLatin1String(kod)), {{"OblNiepRozsz", tryb}, {"WynikMiejsc", miejsca}});
    }
    // The lines of the workplace from the bar before the moderate section to the one after the cold.
    static QStringList sekcje(const QStringList& linie, const LayoutData& u)
    {
        const qsizetype naglowek = linie.indexOf("#" + u.naglowek + " " + kFrezer + "|" + kHala);
        if (naglowek < 0)
            return {};
        const qsizetype od = linie.indexOf(pasek(linie, u, naglowek, 45), naglowek);
        const qsizetype koniec = linie.indexOf(pasek(linie, u, naglowek, 55), od);
        return od < 0 ? QStringList() : linie.mid(od, koniec - od + 1);
    }

    int umiarkowany = 0, goracy = 0, czynnosc = 0;
};

}  // namespace

TEST_F(ThermalAssessment, SectionsInTheirPlaceInEitherLayout)
{
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const RowTabs& w = wiersze(u);
        const QStringList linie = tabela(u);
        const qsizetype naglowek = linie.indexOf("#" + u.naglowek + " " + kFrezer + "|" + kHala);
        const auto bar = [&](int pozycja) { return pasek(linie, u, naglowek, pozycja); };
        const QStringList oczekiwane = {
            bar(45),
            "#" + w.mu + " 0,5|±0,2|11,1|±4,2" + kObceMU,
            bar(50),
            "#" + w.mg + " 27,8|±0,7|28,0|172|0,50" + kObceMG,
            "#" + w.mz + " 2,3|±0,2|-4,3|±0,5|Ekspozycja ciągła|2,5" + kObceMZ,
            "#" + w.mz + " 2,3|±0,2|-4,3|±0,5|95|2,5" + kObceMZ,
            "#" + w.mz + " ---|---|---|---|---|---" + kObceMZ,
            bar(55)};
        EXPECT_EQ(sekcje(linie, u), oczekiwane) << u.nazwa;
        // The other workplaces have no thermal records: no row of theirs.
        EXPECT_EQ(linie.filter(w.mz).size(), 3) << u.nazwa;
        EXPECT_FALSE(dane->QOcenaWynikiZimny.isOpen()) << u.nazwa;
    }
}

TEST_F(ThermalAssessment, EachPlaceInTheMethodsForms)
{
    const struct {
        const char* nazwa;
        const char* kod;
        QVariant tryb, miejsca;
        ValueList zmiany;  // over the record's usual values
        const char* wiersz;
    } przypadki[] = {
        {"MU: a null PMV and a null PPD uncertainty, each place by its own field", "MU", 2, 1,
         {{"PMV", {}}, {"PPD", 7.3}, {"UPPD", {}}}, "---|±0,2|7,3|---"},
        {"MU one-sided expanded, two decimals", "MU", 3, 2, {}, "0,54|(+0,21)|11,08|(+4,16)"},
        {"MU another mode", "MU", 7, 1, {}, "0,5|±0,2|11,1|±4,2"},
        {"MG one-sided: the rate without decimals, insulation with two whatever the method", "MG", 3, 0, {},
         "28|(+1)|28|172|0,50"},
        {"MG rate and insulation missing, each only in its place", "MG", 2, 1, {{"Metabolizm", {}}, {"Icl", {}}},
         "27,8|±0,7|28,0|---|---"},
    };
    for (const auto& p : przypadki) {
        const bool mu = QLatin1String(p.kod) == QLatin1String("MU");
        metoda(p.kod, p.tryb, p.miejsca);
        ustaw(mu ? "MIKUMZLEC" : "MIKGOZLEC", mu ? umiarkowany : goracy, (mu ? kUmiarkowany : kGoracy) + p.zmiany);
        for (const LayoutData& u : {kStandardowy, kTablicowy}) {
            const QString fragment = mu ? wiersze(u).mu : wiersze(u).mg;
            const QStringList rzad = tabela(u).filter(QRegularExpression("^#" + QRegularExpression::escape(fragment)));
            EXPECT_EQ(rzad, QStringList{"#" + fragment + " " + QString::fromUtf8(p.wiersz) + (mu ? kObceMU : kObceMG)})
                << p.nazwa << ", " << u.nazwa;
        }
        metoda(p.kod, 2, 1);
    }
    // Cold rows one-sided with two decimals; the time as entered and escaped under the escape setting.
    metoda("MZ", 3, 2);
    TrybWordFont = 1;
    nowyRaport();
    const QStringList zimne = tabela(kStandardowy).filter(kStandardowe.mz);
    ASSERT_EQ(zimne.size(), 3);
    EXPECT_EQ(zimne[0], "#" + kStandardowe.mz + " 2,35|(+0,21)|-4,26|(+0,52)|" +
                            report::ReportBuilder::Tekst(QStringLiteral("Ekspozycja ciągła")) + "|2,50" + kObceMZ);
    EXPECT_NE(report::ReportBuilder::Tekst(QStringLiteral("Ekspozycja ciągła")), QStringLiteral("Ekspozycja ciągła"));
    EXPECT_EQ(zimne[1], "#" + kStandardowe.mz + " 2,35|(+0,21)|-4,26|(+0,52)|95|2,50" + kObceMZ);
}

TEST_F(ThermalAssessment, ShippedFragmentsFilledWhole)
{
    for (const char* nazwa : {"OCENATABWYMU.rtf", "OCENATABWYMG.rtf", "OCENATABWYMZ.rtf", "OCENATABLICAMU.rtf",
                              "OCENATABLICAMG.rtf", "OCENATABLICAMZ.rtf"}) {
        QFile plik(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + QLatin1String(nazwa));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << nazwa;
        const QByteArray bajty = plik.readAll();
        EXPECT_TRUE(std::all_of(bajty.begin(), bajty.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << nazwa;
        EXPECT_EQ(bajty.count('\n'), bajty.count("\r\n")) << nazwa;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    static const QRegularExpression znacznik(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString calosc = tabela(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = znacznik.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.nazwa << ": " << niewypelniony.captured().toStdString();
        for (const char* wartosc : {"11,1", "±4,2", "27,8", "28,0", "172", "0,50", "-4,3", "95"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(wartosc))) << u.nazwa << ": " << wartosc;
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.nazwa;
    }
}

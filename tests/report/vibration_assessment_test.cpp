// The vibration rows of the assessment table: whole-body (DO) and hand-arm (DM) records, each
// place filled from its own column in the method's forms, the second hand under its own names,
// the rows chosen by the method's domain code, and the shipped fragments filled whole.
#include "report/assessment_fixture.h"

#include "report/whole_report.h"
#include "support/db_fixture.h"

#include <QRegularExpression>
#include <algorithm>

using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandardowy;
using testsupport::kTablicowy;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

// The placeholders of one set of vibration results, with the domain's ending.
QStringList zestaw(const QString& przyrostek)
{
    QStringList p;
    for (const char* nazwa : {"WSKAZNIKA8OCENA", "NIEPEWNOSCA8AOCENA", "KROTNOSCA8OCENA", "WSKAZNIKA30OCENA",
                              "NIEPEWNOSCA30OCENA", "KROTNOSCA30OCENA"})
        p << QLatin1Char('<') + QLatin1String(nazwa) + przyrostek + QLatin1Char('>');
    return p;
}

// What the stand-in rows hold after their own placeholders: names of the other domain and an
// A(8) uncertainty without its second "A"; none of them is filled.
const QString kObceDO = QStringLiteral(" <WSKAZNIKA8OCENADM> <KROTNOSCA30OCENADMB> <NIEPEWNOSCA8OCENADO>");
const QString kObceDM = QStringLiteral(" <WSKAZNIKA8OCENADO> <NIEPEWNOSCA8OCENADMB>");

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// A(8) 0,35 with its multiple 0,4375; A(30min) 0,8125.
const ValueList kCialo = {{"A8h", 0.35},    {"UA8h", 0.054}, {"KA8h", 0.4375},
                         {"AMax", 0.8125}, {"UamAX", 0.12}, {"KAMax", 0.2031}};
const ValueList kReka = {{"A8hRp", 2.456}, {"UA8hRp", 0.31}, {"KA8hRp", 0.9824}, {"A30mRp", 3.1},
                        {"UA30mRp", 0.4}, {"KA30mRp", 0.2818}, {"A8hRl", 1.2},   {"UA8hRl", 0.15},
                        {"KA8hRl", 0.48}, {"A30mRl", 1.75},  {"UA30mRl", 0.22}, {"KA30mRl", 0.159}};

// Scope lines of both vibration domains in the order, and the first workplace of its report
// (which has noise records) given a whole-body and a hand-arm record.
struct Drgania {
    int zakresDO = 0, zakresDM = 0, cialo = 0, reka = 0;
};

int dodaj(testsupport::DataModuleFixture& f, const char* tabela, const ValueList& wartosci)
{
    kit::db::Table t(f.dm().Database1, QLatin1String(tabela));
    return testsupport::addRecord(t, wartosci);
}

Drgania dodajDrgania(testsupport::DataModuleFixture& f, int zlecenie)
{
    Drgania d;
    d.zakresDO = dodaj(f, "ZAKRESZLECENIA", {{"NrZlecenia", zlecenie}, {"NrMetody", f.metody.value("DO")}});
    d.zakresDM = dodaj(f, "ZAKRESZLECENIA", {{"NrZlecenia", zlecenie}, {"NrMetody", f.metody.value("DM")}});
    const ValueList miejsce = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
    d.cialo = dodaj(f, "DRGOGZLEC", ValueList{{"NrZleceniaZakr", d.zakresDO}} + miejsce + kCialo);
    d.reka = dodaj(f, "DRGMIZLEC", ValueList{{"NrZleceniaZakr", d.zakresDM}} + miejsce + kReka);
    return d;
}

class VibrationAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandardowy, kTablicowy}) {
            fragment(u.wierszDO, {"#" + u.wierszDO + " " + zestaw(QStringLiteral("DO")).join(u'|') + kObceDO});
            fragment(u.wierszDM, {"#" + u.wierszDM + " " +
                                  (zestaw(QStringLiteral("DM")) + zestaw(QStringLiteral("DMB"))).join(u'|') + kObceDM});
        }
        const Drgania d = dodajDrgania(f, n.zlecenie);
        zakresDM = d.zakresDM;
        cialo = d.cialo;
        reka = d.reka;
        for (const char* kod : {"DO", "DM"})
            metoda(kod, 2, 2, 2);
        nowyRaport();
    }
    void metoda(const char* kod, const QVariant& tryb, const QVariant& miejsca, const QVariant& krotnosc)
    {
        ustaw("METODYBADLAB", f.metody.value(QLatin1String(kod)),
              {{"OblNiepRozsz", tryb}, {"WynikMiejsc", miejsca}, {"KrotnoscMiejsc", krotnosc}});
    }
    // The lines of one workplace, from its header to its end fragment.
    static QStringList blok(const QStringList& linie, const LayoutData& u, const QString& stanowisko)
    {
        const qsizetype od = linie.indexOf("#" + u.naglowek + " " + stanowisko + "|" + kHala);
        if (od < 0)
            return {};
        const qsizetype koniec = linie.indexOf("#" + u.koniec + " <STANOCENA>", od);
        return linie.mid(od, koniec - od + 1);
    }
    // The filled places of the first row written from `wiersz`, after the fragment's name.
    static QString wartosciWiersza(const QStringList& linie, const QString& wiersz)
    {
        for (const QString& l : linie)
            if (l.startsWith("#" + wiersz + " "))
                return l.mid(wiersz.size() + 2);
        return {};
    }

    int zakresDM = 0, cialo = 0, reka = 0;
};

class VibrationResultsOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, VibrationResultsOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_F(VibrationAssessment, VibrationSectionsAfterNoiseInEitherLayout)
{
    // A workplace with hand-arm records only.
    dodaj("DRGMIZLEC", ValueList{{"NrZleceniaZakr", zakresDM}, {"Stanowisko", QStringLiteral("Monter")},
                                {"MiejscePomiarow", kHala}, {"A8hRp", 1.0}});
    nowyRaport();
    const QString rzedDO = QStringLiteral("0,35|±0,05|0,44|0,81|±0,12|0,20") + kObceDO;
    const QString rzedDM = QStringLiteral("2,46|±0,31|0,98|3,10|±0,40|0,28|1,20|±0,15|0,48|1,75|±0,22|0,16") + kObceDM;
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const auto naglowek = [&](const QString& stanowisko) { return "#" + u.naglowek + " " + stanowisko + "|" + kHala; };
        const QString koniec = "#" + u.koniec + " <STANOCENA>";
        const QStringList linie = tabela(u);
        const auto [f, n] = miejsce(linie, u, linie.indexOf(naglowek(kFrezer)));
        const QStringList frezer = QStringList{naglowek(kFrezer), "#" + u.wierszHS +
                                                   " 84,0|±1,2|0,80|104,0|±1,5|0,28|125,0|±2,0|0,32 <WSKAZNIKRUOCENAHW>"}
                                   << pasekSekcji(u, f, n, {}, {"#" + u.wierszDO + " " + rzedDO},
                                                  {"#" + u.wierszDM + " " + rzedDM})
                                   << koniec;
        EXPECT_EQ(blok(linie, u, kFrezer), frezer) << u.nazwa;
        const int m = miejsce(linie, u, linie.indexOf(naglowek(QStringLiteral("Monter")))).first;
        const QStringList monter =
            QStringList{naglowek(QStringLiteral("Monter"))}
            << pasekSekcji(u, m, n, {}, {}, {"#" + u.wierszDM + " 1,00" + QStringLiteral("|---").repeated(11) + kObceDM})
            << koniec;
        EXPECT_EQ(blok(linie, u, QStringLiteral("Monter")), monter) << u.nazwa;
        EXPECT_EQ(linie.filter(u.wierszDO).size(), 1) << u.nazwa;
        EXPECT_EQ(linie.filter(u.wierszDM).size(), 2) << u.nazwa;
    }
}

TEST_F(VibrationAssessment, EachPlaceFromItsOwnColumnInTheMethodsForms)
{
    const ValueList bezDrugiejReki = {{"A8hRl", {}}, {"UA8hRl", {}}, {"KA8hRl", {}},
                                     {"A30mRl", {}}, {"UA30mRl", {}}, {"KA30mRl", {}}};
    const struct {
        const char* nazwa;
        const char* kod;
        QVariant tryb, miejsca, krotnosc;
        ValueList zmiany;  // over the record's usual values
        const char* wiersz;
    } przypadki[] = {
        {"two result decimals, one of multiples", "DO", 2, 2, 1, {}, "0,35|±0,05|0,4|0,81|±0,12|0,2"},
        {"one-sided expanded", "DO", 3, 2, 1, {}, "0,35|(+0,05)|0,4|0,81|(+0,12)|0,2"},
        {"standard", "DO", 1, 2, 1, {}, "0,35|±0,05|0,4|0,81|±0,12|0,2"},
        {"unknown mode", "DO", 7, 2, 1, {}, "0,35|±0,05|0,4|0,81|±0,12|0,2"},
        {"mode 0", "DO", 0, 2, 1, {}, "0,35|±0,05|0,4|0,81|±0,12|0,2"},
        {"no decimals", "DO", 3, 0, 0, {{"A8h", 2.5}, {"KA8h", 1.25}}, "3|(+0)|1|1|(+0)|0"},
        {"A(30min) empty, its uncertainty and multiple not", "DO", 3, 2, 2, {{"AMax", {}}},
         "0,35|(+0,05)|0,44|---|(+0,12)|0,20"},
        {"uncertainty and multiple empty", "DO", 3, 2, 2, {{"UA8h", {}}, {"KAMax", {}}},
         "0,35|---|0,44|0,81|(+0,12)|---"},
        {"both hands, one-sided expanded", "DM", 3, 2, 2, {},
         "2,46|(+0,31)|0,98|3,10|(+0,40)|0,28|1,20|(+0,15)|0,48|1,75|(+0,22)|0,16"},
        {"first hand only", "DM", 2, 1, 1, bezDrugiejReki, "2,5|±0,3|1,0|3,1|±0,4|0,3|---|---|---|---|---|---"},
        {"second hand's A(8) empty", "DM", 2, 2, 2, {{"A8hRl", {}}},
         "2,46|±0,31|0,98|3,10|±0,40|0,28|---|±0,15|0,48|1,75|±0,22|0,16"},
    };
    for (const auto& p : przypadki) {
        const bool doOgolne = QLatin1String(p.kod) == QLatin1String("DO");
        metoda(p.kod, p.tryb, p.miejsca, p.krotnosc);
        ustaw(doOgolne ? "DRGOGZLEC" : "DRGMIZLEC", doOgolne ? cialo : reka, (doOgolne ? kCialo : kReka) + p.zmiany);
        // Both layouts put the same texts in the same places.
        for (const LayoutData& u : {kStandardowy, kTablicowy})
            EXPECT_EQ(wartosciWiersza(tabela(u), doOgolne ? u.wierszDO : u.wierszDM),
                      QString::fromUtf8(p.wiersz) + (doOgolne ? kObceDO : kObceDM))
                << p.nazwa << ", " << u.nazwa;
    }
}

TEST_F(VibrationAssessment, RowsTakenByTheMethodsDomainCode)
{
    // A whole-body record under the hand-arm scope line is a hand-arm row: its second hand's
    // places show the 0 the query gives for a table without them.
    dodaj("DRGOGZLEC", ValueList{{"NrZleceniaZakr", zakresDM}, {"Stanowisko", QStringLiteral("Monter")},
                                {"MiejscePomiarow", kHala}} + kCialo);
    nowyRaport();
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QStringList monter = blok(tabela(u), u, QStringLiteral("Monter"));
        EXPECT_EQ(monter.filter(u.wierszDO), QStringList()) << u.nazwa;
        const QString rzad = "#" + u.wierszDM + " 0,35|±0,05|0,44|0,81|±0,12|0,20|0,00|±0,00|0,00|0,00|±0,00|0,00";
        EXPECT_EQ(monter.filter(u.wierszDM), QStringList{rzad + kObceDM}) << u.nazwa;
    }
}

TEST_F(VibrationAssessment, ShippedFragmentsFilledWhole)
{
    for (const char* nazwa : {"OCENATABWYDO.rtf", "OCENATABWYDM.rtf", "OCENATABLICADO.rtf", "OCENATABLICADM.rtf"}) {
        QFile plik(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + QLatin1String(nazwa));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << nazwa;
        const QByteArray bajty = plik.readAll();
        // Windows-1250 files whose Polish letters are escaped: plain ASCII lines ending in CR LF.
        EXPECT_TRUE(std::all_of(bajty.begin(), bajty.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << nazwa;
        EXPECT_EQ(bajty.count('\n'), bajty.count("\r\n")) << nazwa;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    metoda("DO", 3, 2, 2);
    static const QRegularExpression znacznik(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString calosc = tabela(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = znacznik.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.nazwa << ": " << niewypelniony.captured().toStdString();
        for (const char* wartosc : {"0,35", "(+0,05)", "0,44", "0,81", "(+0,12)", "0,20", "2,46", "±0,31", "3,10",
                                    "1,20", "±0,22", "0,16"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(wartosc))) << u.nazwa << ": " << wartosc;
        // Every group the rows open they close.
        int glebokosc = 0;
        for (qsizetype i = 0; i < calosc.size(); ++i) {
            if (calosc[i] == u'\\')
                ++i;
            else if (calosc[i] == u'{')
                ++glebokosc;
            else if (calosc[i] == u'}') {
                EXPECT_GE(--glebokosc, 0) << u.nazwa;
            }
        }
        EXPECT_EQ(glebokosc, 0) << u.nazwa;
    }
}

TEST_P(VibrationResultsOnEngines, ResultsReadAsStoredBesideNoiseRecords)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
    dodajDrgania(f, n.zlecenie);
    report::ReportData r(f.dm());
    r.QOcenaStan.first();
    ASSERT_EQ(r.QOcenaStan.fieldByName(QStringLiteral("Stanowisko")).asString(), kFrezer);
    const auto wyniki = [&r](const char* kod) {
        r.QOcenaWyniki.close();
        r.QOcenaWyniki.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QLatin1String(kod)));
        r.QOcenaWyniki.setFiltered(true);
        r.QOcenaWyniki.open();
        EXPECT_EQ(r.QOcenaWyniki.recordCount(), 1) << kod;
        QList<QVariant> w;
        for (const char* grupa : {"WYNIK1", "WYNIK2", "WYNIK3", "WYNIK4"})
            for (const char* rodzaj : {"W", "U", "K"})
                w << r.QOcenaWyniki.fieldByName(QLatin1String(grupa) + QLatin1String(rodzaj)).value().toDouble();
        return w;
    };
    // The noise record read first gives 0 in its fourth group: the hand-arm results stay fractions.
    QList<QVariant> reka;
    for (const auto& [pole, wartosc] : kReka)
        reka << wartosc;
    EXPECT_EQ(wyniki("DM"), reka);
    QList<QVariant> cialo;
    for (const auto& [pole, wartosc] : kCialo)
        cialo << wartosc;
    EXPECT_EQ(wyniki("DO"), cialo + QList<QVariant>(6, 0.0));
}

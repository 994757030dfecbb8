// The energy expenditure rows of the assessment table: table-method (WL) and lung-ventilation
// (WW) records in one row fragment, each in its own section, the places filled from their own
// columns in the method's forms, the section chosen by the method's domain code, and the shipped
// fragments filled whole.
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

// The row fragment both methods share, by layout.
QString wierszWydatku(const LayoutData& u)
{
    return u.tabela == kStandardowy.tabela ? QStringLiteral("OCENATABWYWE.rtf") : QStringLiteral("OCENATABLICAWE.rtf");
}

// After its four places the stand-in row holds a multiple of the same name, which is not filled.
const QString kMiejsca = QStringLiteral(
    "<WSKAZNIKEFWOCENA>|<NIEPEWNOSCEFWOCENA>|<WSKAZNIKMETOCENA>|<NIEPEWNOSCMETOCENA> <KROTNOSCEFWOCENA>");
const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// Net expenditure 1250,44 kcal ± 115,06; net metabolic rate 97,26 W/m² ± 9,5.
const ValueList kWydatek = {{"MNCal", 1250.44}, {"UMNCal", 115.06}, {"MNWm", 97.26}, {"UMNWm", 9.5}};

class EnergyAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandardowy, kTablicowy})
            fragment(wierszWydatku(u), {"#" + wierszWydatku(u) + " " + kMiejsca});
        zakresWL = dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", f.metody.value("WL")}});
        zakresWW = dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", f.metody.value("WW")}});
        tabelaryczna = rekord("WYDMTZLEC", zakresWL, kFrezer, kWydatek);
        wentylacja = rekord("WYDWPZLEC", zakresWW, kFrezer,
                            {{"MNCal", 980.0}, {"UMNCal", 90.0}, {"MNWm", 80.0}, {"UMNWm", 7.0}});
        for (const char* kod : {"WL", "WW"})
            metoda(kod, 2, 1);
        nowyRaport();
    }
    int rekord(const char* tabela, int zakres, const QString& stanowisko, const ValueList& wyniki)
    {
        return dodaj(tabela, ValueList{{"NrZleceniaZakr", zakres}, {"Stanowisko", stanowisko},
                                      {"MiejscePomiarow", kHala}} + wyniki);
    }
    void metoda(const char* kod, const QVariant& tryb, const QVariant& miejsca)
    {
        ustaw("METODYBADLAB", f.metody.value(QLatin1String(kod)), {{"OblNiepRozsz", tryb}, {"WynikMiejsc", miejsca}});
    }
    // The lines of one workplace between the bar's two positions.
    static QStringList miedzy(const QStringList& linie, const LayoutData& u, const QString& stanowisko, int od,
                              int przed)
    {
        const qsizetype poczatek = linie.indexOf(QRegularExpression("^#\\S+ " + QRegularExpression::escape(stanowisko) +
                                                                    "\\|.*"));
        if (poczatek < 0)
            return {};
        const qsizetype a = linie.indexOf(pasek(linie, u, poczatek, od), poczatek);
        const qsizetype b = linie.indexOf(pasek(linie, u, poczatek, przed), a);
        return linie.mid(a + 1, b - a - 1);
    }

    int zakresWL = 0, zakresWW = 0, tabelaryczna = 0, wentylacja = 0;
};

}  // namespace

TEST_F(EnergyAssessment, TableMethodThenLungVentilationInEitherLayout)
{
    // A second table-method record of the workplace (another scope item); a workplace without any.
    rekord("WYDMTZLEC", zakresWL, kFrezer, {{"MNCal", 700.0}, {"UMNCal", 60.0}, {"MNWm", 55.56}, {"UMNWm", 5.0}});
    nowyRaport();
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString w = "#" + wierszWydatku(u) + " ";
        const QStringList linie = tabela(u);
        QStringList tablicowe = miedzy(linie, u, kFrezer, 55, 60);
        std::sort(tablicowe.begin(), tablicowe.end());  // the query orders none
        EXPECT_EQ(tablicowe, (QStringList{w + "1250,4|±115,1|97,3|±9,5 <KROTNOSCEFWOCENA>",
                                          w + "700,0|±60,0|55,6|±5,0 <KROTNOSCEFWOCENA>"}))
            << u.nazwa;
        EXPECT_EQ(miedzy(linie, u, kFrezer, 60, 65), QStringList{w + "980,0|±90,0|80,0|±7,0 <KROTNOSCEFWOCENA>"})
            << u.nazwa;
        // The other workplaces of the order pass both sections without a row.
        EXPECT_EQ(linie.filter(wierszWydatku(u)).size(), 3) << u.nazwa;
        // Every workplace passes both sections, each at its own place of the bar.
        int stanowiska = 0;
        for (qsizetype i = 0; i < linie.size(); ++i) {
            if (!linie[i].startsWith("#" + u.naglowek + " "))
                continue;
            ++stanowiska;
            const qsizetype wl = linie.indexOf(pasek(linie, u, i, 55), i);
            const qsizetype ww = linie.indexOf(pasek(linie, u, i, 60), i);
            EXPECT_TRUE(wl > i && ww > wl) << u.nazwa << " line " << i;
        }
        EXPECT_GT(stanowiska, 1) << u.nazwa;
    }
}

TEST_F(EnergyAssessment, EachPlaceFromItsOwnColumnInTheMethodsForms)
{
    const struct {
        const char* nazwa;
        QVariant tryb, miejsca;
        ValueList zmiany;  // over the record's usual values
        const char* wiersz;
    } przypadki[] = {
        {"one decimal", 2, 1, {}, "1250,4|±115,1|97,3|±9,5"},
        {"one-sided expanded", 3, 1, {}, "1250,4|(+115,1)|97,3|(+9,5)"},
        {"unknown mode", 7, 2, {}, "1250,44|±115,06|97,26|±9,50"},
        {"no decimals", 3, 0, {{"UMNWm", 9.6}}, "1250|(+115)|97|(+10)"},
        {"never calculated", 2, 1, {{"MNCal", {}}, {"UMNCal", {}}, {"MNWm", {}}, {"UMNWm", {}}}, "---|---|---|---"},
        {"only the rate's uncertainty missing", 1, 1, {{"UMNWm", {}}}, "1250,4|±115,1|97,3|---"},
    };
    for (const auto& p : przypadki) {
        metoda("WL", p.tryb, p.miejsca);
        ustaw("WYDMTZLEC", tabelaryczna, kWydatek + p.zmiany);
        for (const LayoutData& u : {kStandardowy, kTablicowy})
            EXPECT_EQ(miedzy(tabela(u), u, kFrezer, 55, 60),
                      QStringList{"#" + wierszWydatku(u) + " " + QString::fromUtf8(p.wiersz) + " <KROTNOSCEFWOCENA>"})
                << p.nazwa << ", " << u.nazwa;
    }
}

TEST_F(EnergyAssessment, SectionTakenByTheMethodsDomainCode)
{
    // A table-method record under the lung-ventilation scope line is a WW row.
    ustaw("WYDMTZLEC", tabelaryczna, {{"NrZleceniaZakr", zakresWW}});
    nowyRaport();
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QStringList linie = tabela(u);
        EXPECT_EQ(miedzy(linie, u, kFrezer, 55, 60), QStringList()) << u.nazwa;
        EXPECT_EQ(miedzy(linie, u, kFrezer, 60, 65).size(), 2) << u.nazwa;
    }
}

TEST_F(EnergyAssessment, ShippedFragmentsFilledWhole)
{
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        QFile plik(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + wierszWydatku(u));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << u.nazwa;
        const QByteArray bajty = plik.readAll();
        EXPECT_TRUE(std::all_of(bajty.begin(), bajty.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << u.nazwa;
        EXPECT_EQ(bajty.count('\n'), bajty.count("\r\n")) << u.nazwa;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    metoda("WL", 3, 1);
    static const QRegularExpression znacznik(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString calosc = tabela(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = znacznik.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.nazwa << ": " << niewypelniony.captured().toStdString();
        for (const char* wartosc : {"1250,4", "(+115,1)", "97,3", "(+9,5)", "980,0", "±7,0"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(wartosc))) << u.nazwa << ": " << wartosc;
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.nazwa;
    }
}

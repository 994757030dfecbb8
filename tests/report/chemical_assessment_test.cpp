// The chemical-agent rows of the assessment table: CD, GT and CS records through one row fragment
// and one fill, the results as their calculation stored them, uncertainties and multiples in the
// method's forms, limit values general, "---" for what a record lacks; and the shipped fragments
// filled whole.
#include "report/assessment_fixture.h"

#include "report/whole_report.h"

#include <QRegularExpression>

using report::ReportBuilder;
using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandardowy;
using testsupport::kTablicowy;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

const char* const kZnaczniki[] = {"RODZAJOCENAC",          "WSKAZNIKNDSOCENA",     "NIEPEWNOSCNDSOCENA",
                                  "KROTNOSCNDSOCENA",      "WSKAZNIKNDSCHOCENA",   "NIEPEWNOSCNDSCHOCENA",
                                  "KROTNOSCNDSCHOCENA",    "WSKAZNIKNDSCH2OCENA",  "NIEPEWNOSCNDSCH2OCENA",
                                  "KROTNOSCNDSCH2OCENA",   "NDSC",                 "NDSCHC"};

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

struct Chemia {
    const char* kod;
    const char* tabela;
    ValueList wyniki;
};

class ChemicalAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        QStringList p;
        for (const char* z : kZnaczniki)
            p << QLatin1Char('<') + QLatin1String(z) + QLatin1Char('>');
        // A dust placeholder stays as it is.
        for (const QString& w : {QStringLiteral("OCENATABWYC.rtf"), QStringLiteral("OCENATABLICACH.rtf")})
            fragment(w, {"#" + w + " " + p.join(u'|') + " <RODZAJOCENAP>"});
        const Chemia chemia[] = {
            {"CD", "CHEMDIZLEC",
             {{"Cw", QStringLiteral("0,61")}, {"UCw", 0.07}, {"KCw", 0.61}, {"CwChP", QStringLiteral("2,10")},
              {"UCwChP", 0.2}, {"KCwChP", 0.7}}},
            {"GT", "CHEMTOKZLEC",
             {{"Xg", QStringLiteral("poniżej 0,010")}, {"KXg", 0.02}, {"X1Ch", QStringLiteral("1,5")}, {"UX1Ch", 0.1},
              {"KX1Ch", 0.5}, {"X2Ch", QStringLiteral("1,2")}, {"UX2Ch", 0.1}, {"KX2Ch", 0.4}}},
            {"CS", "CHEMSTZLEC", {{"Xg", QStringLiteral("0,45")}, {"UXg", 0.06}, {"KXg", 0.45}}},
        };
        for (const Chemia& c : chemia) {
            const int zakres =
                dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", f.metody.value(QLatin1String(c.kod))}});
            dodaj(c.tabela, ValueList{{"NrZleceniaZakr", zakres}, {"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}} +
                                c.wyniki);
        }
        metoda("CD", {{"OblNiepRozsz", 3}, {"NDS", 1}, {"NDSCH", 3}});
        metoda("GT", {{"NDS", 0.00005}, {"NDSCH", QVariant()}});
        metoda("CS", {{"Cecha", QStringLiteral("Tlenek węgla {CO}")}, {"NDS", 1500}, {"NDSCH", 0}});
        nowyRaport();
    }
    void metoda(const char* kod, ValueList wartosci)
    {
        wartosci += ValueList{{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 2}};
        ustaw("METODYBADLAB", f.metody.value(QLatin1String(kod)), wartosci);
    }
};

}  // namespace

TEST_F(ChemicalAssessment, ThreeSectionsOneFillInEitherLayout)
{
    const QString obcy = QStringLiteral(" <RODZAJOCENAP>");
    const QString cd = QStringLiteral("Benzen|0,61|(+0,07)|0,61|2,10|(+0,20)|0,70|---|---|---|1|3") + obcy;
    const QString gt = "Benzen|" + ReportBuilder::Tekst(QStringLiteral("poniżej 0,010")) +
                       QStringLiteral("|---|0,02|1,5|±0,10|0,50|1,2|±0,10|0,40|5E-5|---") + obcy;
    const QString cs = ReportBuilder::Tekst(QStringLiteral("Tlenek węgla {CO}")) +
                       QStringLiteral("|0,45|±0,06|0,45|---|---|---|---|---|---|1500|0") + obcy;
    for (const auto& [u, wiersz] : {std::pair{kStandardowy, QStringLiteral("OCENATABWYC.rtf")},
                                     std::pair{kTablicowy, QStringLiteral("OCENATABLICACH.rtf")}}) {
        const QStringList linie = tabela(u);
        const qsizetype od = linie.indexOf("#" + u.naglowek + " " + kFrezer + "|" + kHala);
        ASSERT_GE(od, 0) << u.nazwa;
        const auto bar = [&, &uklad = u](int pozycja) { return pasek(linie, uklad, od, pozycja); };
        const qsizetype sekcje = linie.indexOf(bar(65), od);
        ASSERT_GE(sekcje, 0) << u.nazwa;
        EXPECT_EQ(linie.mid(sekcje, 7), (QStringList{bar(65), "#" + wiersz + " " + cd, bar(70), "#" + wiersz + " " + gt,
                                                     bar(75), "#" + wiersz + " " + cs, bar(80)}))
            << u.nazwa;
        // The other workplaces have no chemical records: no row of the three sections.
        EXPECT_EQ(linie.filter("#" + wiersz).size(), 3) << u.nazwa;
    }
}

TEST_F(ChemicalAssessment, ShippedFragmentsFilledWhole)
{
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    static const QRegularExpression znacznik(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString calosc = tabela(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = znacznik.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.nazwa << ": " << niewypelniony.captured().toStdString();
        for (const char* wartosc : {"(+0,07)", "2,10", "5E-5", "1500", "±0,06"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(wartosc))) << u.nazwa << ": " << wartosc;
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.nazwa;
    }
}

// The dust rows of the assessment table: personal (PD), fibre (PW) and stationary (PS) records of
// a workplace, each place from its own column in the method's forms, results as stored, limit
// values in general form whatever the decimals, PW under its own names; and the shipped rows
// filled whole.
#include "report/assessment_fixture.h"

#include "report/whole_report.h"

#include <QDir>
#include <QRegularExpression>

using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandardowy;
using testsupport::kTablicowy;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// The nine places of a dust row with the ending of its names, then a place of the other fill.
QString rzad(const QString& przyrostek, const QString& obcy)
{
    QStringList p;
    for (const char* nazwa : {"RODZAJOCENAP", "WSKAZNIKCAOCENA", "NIEPEWNOSCCAOCENA", "KROTNOSCCAOCENA",
                              "WSKAZNIKREOCENA", "NIEPEWNOSCREOCENA", "KROTNOSCREOCENA", "NDSCA", "NDSRE"})
        p << QLatin1Char('<') + QLatin1String(nazwa) + przyrostek + QLatin1Char('>');
    return p.join(u'|') + QLatin1Char(' ') + obcy;
}

struct DustFragments {
    QString osobiste, wlokna;  // PD and PS share the first
};

DustFragments fragmenty(const LayoutData& u)
{
    return u.naglowek == kStandardowy.naglowek ? DustFragments{"OCENATABWYP.rtf", "OCENATABWYPW.rtf"}
                               : DustFragments{"OCENATABLICAPL.rtf", "OCENATABLICAPW.rtf"};
}

class DustAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandardowy, kTablicowy}) {
            const DustFragments p = fragmenty(u);
            fragment(p.osobiste, {"#" + p.osobiste + " " + rzad({}, QStringLiteral("<RODZAJOCENAPW>"))});
            fragment(p.wlokna, {"#" + p.wlokna + " " + rzad(QStringLiteral("W"), QStringLiteral("<NDSCA>"))});
        }
        const ValueList miejsce = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
        const auto zakres = [&](const char* kod) {
            return dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", f.metody.value(QLatin1String(kod))}});
        };
        dodaj("PYLDIZLEC", ValueList{{"NrZleceniaZakr", zakres("PD")},
                                    {"PylRodzaj", QStringLiteral("Pyły drewna twardego")},
                                    {"CwC", QStringLiteral("0,85")},
                                    {"UCwC", 0.123},
                                    {"KCwC", 0.4251},
                                    {"CwR", QStringLiteral("poniżej 0,10")},
                                    {"NDSC", 2.0}} +
                               miejsce);
        dodaj("PYLWLZLEC", ValueList{{"NrZleceniaZakr", zakres("PW")},
                                    {"PylRodzaj", QStringLiteral("Wełna mineralna")},
                                    {"CwC", QStringLiteral("1,05")},
                                    {"UCwC", 0.2},
                                    {"KCwC", 0.35},
                                    {"CwR", QStringLiteral("0,05")},
                                    {"UCwR", 0.01},
                                    {"KCwR", 0.5},
                                    {"NDSC", 3.0},
                                    {"NDSR", 0.0}} +
                               miejsce);
        dodaj("PYLSTZLEC", ValueList{{"NrZleceniaZakr", zakres("PS")},
                                    {"PylRodzaj", QStringLiteral("Pył krzemionkowy")},
                                    {"XgC", QStringLiteral("1,25")},
                                    {"UXgC", 0.21},
                                    {"KXgC", 0.6251},
                                    {"XgR", QStringLiteral("0,42")},
                                    {"UXgR", 0.07},
                                    {"KXgR", 0.84},
                                    {"NDSC", 10.0},
                                    {"NDSR", 0.00005}} +
                               miejsce);
        // One-sided expanded for PD, the doubled one for PW, the standard one for PS.
        metoda("PD", 3);
        metoda("PW", 2);
        metoda("PS", 1);
        nowyRaport();
    }
    void metoda(const char* kod, const QVariant& tryb)
    {
        ustaw("METODYBADLAB", f.metody.value(QLatin1String(kod)),
              {{"OblNiepRozsz", tryb}, {"WynikMiejsc", 2}, {"KrotnoscMiejsc", 2}});
    }
    // The lines of the workplace's dust sections: from the bar before the first to the end's bar.
    static QStringList sekcjePylu(const QStringList& linie, const LayoutData& u)
    {
        const qsizetype naglowek = linie.indexOf("#" + u.naglowek + " " + kFrezer + "|" + kHala);
        if (naglowek < 0)
            return {};
        const qsizetype od = linie.indexOf(pasek(linie, u, naglowek, 80), naglowek);
        const qsizetype koniec = linie.indexOf(pasek(linie, u, naglowek, 90), od);
        return od < 0 ? QStringList() : linie.mid(od, koniec - od + 1);
    }
};

}  // namespace

TEST_F(DustAssessment, DustSectionsLastEachPlaceFromItsOwnColumn)
{
    using report::ReportBuilder;
    const QString pd = ReportBuilder::Tekst(QStringLiteral("Pyły drewna twardego")) + "|0,85|(+0,12)|0,43|" +
                       ReportBuilder::Tekst(QStringLiteral("poniżej 0,10")) + "|---|---|2|--- <RODZAJOCENAPW>";
    const QString pw = ReportBuilder::Tekst(QStringLiteral("Wełna mineralna")) + "|1,05|±0,20|0,35|0,05|±0,01|0,50|3|0 <NDSCA>";
    const QString ps = ReportBuilder::Tekst(QStringLiteral("Pył krzemionkowy")) +
                       "|1,25|±0,21|0,63|0,42|±0,07|0,84|10|5E-5 <RODZAJOCENAPW>";
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const DustFragments p = fragmenty(u);
        const QStringList linie = tabela(u);
        const qsizetype naglowek = linie.indexOf("#" + u.naglowek + " " + kFrezer + "|" + kHala);
        const auto bar = [&](int pozycja) { return pasek(linie, u, naglowek, pozycja); };
        EXPECT_EQ(sekcjePylu(linie, u), (QStringList{bar(80), "#" + p.osobiste + " " + pd, bar(u.postepPW),
                                                     "#" + p.wlokna + " " + pw, bar(85), "#" + p.osobiste + " " + ps,
                                                     bar(90)}))
            << u.nazwa;
        // Workplaces without dust records get no dust row.
        EXPECT_EQ(linie.filter(p.osobiste).size(), 2) << u.nazwa;
        EXPECT_EQ(linie.filter(p.wlokna).size(), 1) << u.nazwa;
    }
}

TEST_F(DustAssessment, ShippedRowsFilledWhole)
{
    // The stand-ins give way to the shipped fragments.
    ASSERT_TRUE(QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively());
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const QString tekst = tabela(u).join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(tekst).hasMatch()) << u.nazwa << ": " << placeholder.match(tekst).captured().toStdString();
        EXPECT_TRUE(testsupport::bracesBalanced(tekst)) << u.nazwa;
        EXPECT_TRUE(tekst.contains(QStringLiteral("5E-5"))) << u.nazwa;
    }
}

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
using testsupport::kStandard;
using testsupport::kTabular;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

// The row fragment both methods share, by layout.
QString wierszWydatku(const LayoutData& u)
{
    return u.table == kStandard.table ? QStringLiteral("OCENATABWYWE.rtf") : QStringLiteral("OCENATABLICAWE.rtf");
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
        for (const LayoutData& u : {kStandard, kTabular})
            fragment(wierszWydatku(u), {"#" + wierszWydatku(u) + " " + kMiejsca});
        zakresWL = add("ZAKRESZLECENIA", {{"NrZlecenia", n.orderNo}, {"NrMetody", f.methodByDomain.value("WL")}});
        zakresWW = add("ZAKRESZLECENIA", {{"NrZlecenia", n.orderNo}, {"NrMetody", f.methodByDomain.value("WW")}});
        tabelaryczna = record("WYDMTZLEC", zakresWL, kFrezer, kWydatek);
        wentylacja = record("WYDWPZLEC", zakresWW, kFrezer,
                            {{"MNCal", 980.0}, {"UMNCal", 90.0}, {"MNWm", 80.0}, {"UMNWm", 7.0}});
        for (const char* code : {"WL", "WW"})
            method(code, 2, 1);
        nowyRaport();
    }
    int record(const char* table, int scope, const QString& workplaceName, const ValueList& results)
    {
        return add(
            table,
            ValueList{{"NrZleceniaZakr", scope}, {"Stanowisko", workplaceName}, {"MiejscePomiarow", kHala}} + results);
    }
    void method(const char* code, const QVariant& escapeMode, const QVariant& decimals)
    {
        ustaw("METODYBADLAB", f.methodByDomain.value(QLatin1String(code)),
              {{"OblNiepRozsz", escapeMode}, {"WynikMiejsc", decimals}});
    }
    // The lines of one workplace between the bar's two positions.
    static QStringList between(const QStringList& outLines, const LayoutData& u, const QString& workplaceName, int from,
                               int before)
    {
        const qsizetype start =
            outLines.indexOf(QRegularExpression("^#\\S+ " + QRegularExpression::escape(workplaceName) + "\\|.*"));
        if (start < 0)
            return {};
        const qsizetype a = outLines.indexOf(progress(outLines, u, start, from), start);
        const qsizetype b = outLines.indexOf(progress(outLines, u, start, before), a);
        return outLines.mid(a + 1, b - a - 1);
    }

    int zakresWL = 0, zakresWW = 0, tabelaryczna = 0, wentylacja = 0;
};

}  // namespace

TEST_F(EnergyAssessment, TableMethodThenLungVentilationInEitherLayout)
{
    // A second table-method record of the workplace (another scope item); a workplace without any.
    record("WYDMTZLEC", zakresWL, kFrezer, {{"MNCal", 700.0}, {"UMNCal", 60.0}, {"MNWm", 55.56}, {"UMNWm", 5.0}});
    nowyRaport();
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString w = "#" + wierszWydatku(u) + " ";
        const QStringList outLines = table(u);
        QStringList tablicowe = between(outLines, u, kFrezer, 55, 60);
        std::sort(tablicowe.begin(), tablicowe.end());  // the query orders none
        EXPECT_EQ(tablicowe, (QStringList{w + "1250,4|±115,1|97,3|±9,5 <KROTNOSCEFWOCENA>",
                                          w + "700,0|±60,0|55,6|±5,0 <KROTNOSCEFWOCENA>"}))
            << u.label;
        EXPECT_EQ(between(outLines, u, kFrezer, 60, 65), QStringList{w + "980,0|±90,0|80,0|±7,0 <KROTNOSCEFWOCENA>"})
            << u.label;
        // The other workplaces of the order pass both sections without a row.
        EXPECT_EQ(outLines.filter(wierszWydatku(u)).size(), 3) << u.label;
        // Every workplace passes both sections, each at its own place of the bar.
        int workplaces = 0;
        for (qsizetype i = 0; i < outLines.size(); ++i) {
            if (!outLines[i].startsWith("#" + u.header + " "))
                continue;
            ++workplaces;
            const qsizetype wl = outLines.indexOf(progress(outLines, u, i, 55), i);
            const qsizetype ww = outLines.indexOf(progress(outLines, u, i, 60), i);
            EXPECT_TRUE(wl > i && ww > wl) << u.label << " line " << i;
        }
        EXPECT_GT(workplaces, 1) << u.label;
    }
}

TEST_F(EnergyAssessment, EachPlaceFromItsOwnColumnInTheMethodsForms)
{
    const struct {
        const char* label;
        QVariant escapeMode, decimals;
        ValueList zmiany;  // over the record's usual values
        const char* row;
    } przypadki[] = {
        {"one decimal", 2, 1, {}, "1250,4|±115,1|97,3|±9,5"},
        {"one-sided expanded", 3, 1, {}, "1250,4|(+115,1)|97,3|(+9,5)"},
        {"unknown mode", 7, 2, {}, "1250,44|±115,06|97,26|±9,50"},
        {"no decimals", 3, 0, {{"UMNWm", 9.6}}, "1250|(+115)|97|(+10)"},
        {"never calculated", 2, 1, {{"MNCal", {}}, {"UMNCal", {}}, {"MNWm", {}}, {"UMNWm", {}}}, "---|---|---|---"},
        {"only the rate's uncertainty missing", 1, 1, {{"UMNWm", {}}}, "1250,4|±115,1|97,3|---"},
    };
    for (const auto& p : przypadki) {
        method("WL", p.escapeMode, p.decimals);
        ustaw("WYDMTZLEC", tabelaryczna, kWydatek + p.zmiany);
        for (const LayoutData& u : {kStandard, kTabular})
            EXPECT_EQ(between(table(u), u, kFrezer, 55, 60),
                      QStringList{"#" + wierszWydatku(u) + " " + QString::fromUtf8(p.row) + " <KROTNOSCEFWOCENA>"})
                << p.label << ", " << u.label;
    }
}

TEST_F(EnergyAssessment, SectionTakenByTheMethodsDomainCode)
{
    // A table-method record under the lung-ventilation scope line is a WW row.
    ustaw("WYDMTZLEC", tabelaryczna, {{"NrZleceniaZakr", zakresWW}});
    nowyRaport();
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QStringList outLines = table(u);
        EXPECT_EQ(between(outLines, u, kFrezer, 55, 60), QStringList()) << u.label;
        EXPECT_EQ(between(outLines, u, kFrezer, 60, 65).size(), 2) << u.label;
    }
}

TEST_F(EnergyAssessment, ShippedFragmentsFilledWhole)
{
    for (const LayoutData& u : {kStandard, kTabular}) {
        QFile rtfFile(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + wierszWydatku(u));
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly)) << u.label;
        const QByteArray bytes = rtfFile.readAll();
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << u.label;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << u.label;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    method("WL", 3, 1);
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString calosc = table(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = placeholder.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.label << ": " << niewypelniony.captured().toStdString();
        for (const char* val : {"1250,4", "(+115,1)", "97,3", "(+9,5)", "980,0", "±7,0"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(val))) << u.label << ": " << val;
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.label;
    }
}

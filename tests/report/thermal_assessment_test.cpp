// The thermal-environment rows of the assessment table: moderate (MU) and hot (MG) records from
// the results query, cold (MZ) activity rows from a query of their own, each place in the
// method's forms and "---" for a missing value, in both layouts; the shipped fragments filled whole.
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

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// The row fragments of each layout, and what their stand-ins hold after their own places: names
// of the other thermal domains, none of them filled.
struct RowTabs {
    // File names of the moderate, hot and cold row fragments of one layout.
    QString mu, mg, mz;
};
const RowTabs kStandardowe{"OCENATABWYMU.rtf", "OCENATABWYMG.rtf", "OCENATABWYMZ.rtf"};
const RowTabs kTablicowe{"OCENATABLICAMU.rtf", "OCENATABLICAMG.rtf", "OCENATABLICAMZ.rtf"};
// A layout is recognised by its header fragment; one that does not match the tabular header gets
// the standard rows.
const RowTabs& rows(const LayoutData& u) { return u.header == kTabular.header ? kTablicowe : kStandardowe; }

// The bars keep the places apart, so a value in the wrong place or a missing one shows in the
// comparison. The places print in this order, as in "0,5|±0,2|11,1|±4,2".
const QString kMU = QStringLiteral("<WSKAZNIKPMVOCENA>|<NIEPEWNOSCPMVAOCENA>|<WSKAZNIKPPDOCENA>|<NIEPEWNOSCPPDOCENA>");
// These must come out as they stand, brackets included: the expected rows append the same text
// unfilled. The moderate record does hold Metabolizm and Icl, so filling them here would show.
const QString kObceMU = QStringLiteral(" <MEATBOLIZMOCENA> <ICLOCENA> <WSKAZNIKWBGTOCENA>");
const QString kMG = QStringLiteral(
    "<WSKAZNIKWBGTOCENA>|<NIEPEWNOSCWBGTAOCENA>|<NDNWBGTOCENA>|<MEATBOLIZMOCENA>|<ICLOCENA>");
const QString kObceMG = QStringLiteral(" <WSKAZNIKPMVOCENA> <NIEPEWNOSCPPDOCENA> <WSKAZNIKIREQOCENA>");
const QString kMZ = QStringLiteral("<WSKAZNIKIREQOCENA>|<NIEPEWNOSCIREQOCENA>|<WSKAZNIKTWCOCENA>|<NIEPEWNOSCTWCOCENA>|"
                                   "<WSKAZNIKTDOPOCENA>|<ICLMINOCENA>");
const QString kObceMZ = QStringLiteral(" <WSKAZNIKWBGTOCENA> <ICLOCENA>");

// The values tell the number of decimals apart: 0.537 reads "0,5" with one and "0,54" with two,
// and 11.08 reads "11,1" or "11,08".
const ValueList kModerate = {{"PMV", 0.537}, {"UPMV", 0.214},    {"PPD", 11.08},
                             {"UPPD", 4.16}, {"Metabolizm", 70}, {"Icl", 0.5}};
// PMV is set although a hot row has no place of its own for it; the foreign PMV place has to stay
// unfilled all the same. Metabolizm 172.4 shows that the rate is printed without decimals, as
// "172".
const ValueList kHot = {{"WBGT", 27.84}, {"UWGBT", 0.66},       {"WBGTodniesienia", 28},
                        {"PMV", 2.5},    {"Metabolizm", 172.4}, {"Icl", 0.5}};
// Tdop is text here, a phrase or a number as entered, and is printed without rounding. Iclm
// follows the method's decimals, "2,5" or "2,50", unlike the hot row's insulation, which keeps
// two.
const ValueList kZimny = {{"IREQm", 2.346}, {"UIREQm", 0.21}, {"Twc", -4.26}, {"UTwc", 0.52},
                         {"Tdop", QStringLiteral("Ekspozycja ciągła")}, {"Iclm", 2.5}};

class ThermalAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        // The base class goes first: the order number and the method keys used below come from the
        // fixture.
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandard, kTabular}) {
            const RowTabs& w = rows(u);
            fragment(w.mu, {"#" + w.mu + " " + kMU + kObceMU});
            fragment(w.mg, {"#" + w.mg + " " + kMG + kObceMG});
            fragment(w.mz, {"#" + w.mz + " " + kMZ + kObceMZ});
        }
        // The three records share workplace and place of measurement, so their rows are expected
        // under one header.
        const ValueList place = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
        const auto scope = [&](const char* code) {
            return add("ZAKRESZLECENIA",
                       {{"NrZlecenia", n.orderNo}, {"NrMetody", f.methodByDomain.value(QLatin1String(code))}});
        };
        umiarkowany = add("MIKUMZLEC", ValueList{{"NrZleceniaZakr", scope("MU")}} + place + kModerate);
        hot = add("MIKGOZLEC", ValueList{{"NrZleceniaZakr", scope("MG")}} + place + kHot);
        // The cold record itself carries no results. They are in its activities, linked by
        // NrMZZlec, and each activity gives a row of its own.
        const int coldRows = add("MIKZIZLEC", ValueList{{"NrZleceniaZakr", scope("MZ")}} + place);
        activity = add("MIKZIWYNIKI",
                       ValueList{{"NrMZZlec", coldRows}, {"OpisCzynnosci", QStringLiteral("Kompletacja")}} + kZimny);
        // Tdop is in the list twice, first from kZimny and then as "95". The later value has to
        // win, which is why the override is added at the end.
        add("MIKZIWYNIKI", ValueList{{"NrMZZlec", coldRows}, {"OpisCzynnosci", QStringLiteral("Wydawanie")}} + kZimny +
                               ValueList{{"Tdop", QStringLiteral("95")}});
        // An activity whose calculation was never run.
        add("MIKZIWYNIKI", {{"NrMZZlec", coldRows}, {"OpisCzynnosci", QStringLiteral("Sprzątanie")}});
        // The starting point for the tests: uncertainties in the "±" form and one decimal.
        for (const char* code : {"MU", "MG", "MZ"})
            method(code, 2, 1);
        nowyRaport();
    }
    // escapeMode goes to OblNiepRozsz, which sets the form of the uncertainties: 2 and 7 give
    // "±0,2", 3 gives the one-sided "(+0,2)".
    void method(const char* code, const QVariant& escapeMode, const QVariant& decimals)
    {
        ustaw("METODYBADLAB", f.methodByDomain.value(QLatin1String(code)),
              {{"OblNiepRozsz", escapeMode}, {"WynikMiejsc", decimals}});
    }
    // The lines of the workplace from the bar before the moderate section to the one after the cold.
    static QStringList sections(const QStringList& outLines, const LayoutData& u)
    {
        // Without the header the result is empty, so the comparison fails instead of reading
        // another workplace's rows. The searches for the bars start at the header for the same
        // reason.
        const qsizetype header = outLines.indexOf("#" + u.header + " " + kFrezer + "|" + kHala);
        if (header < 0)
            return {};
        const qsizetype from = outLines.indexOf(progress(outLines, u, header, 45), header);
        const qsizetype endFragment = outLines.indexOf(progress(outLines, u, header, 55), from);
        // The closing bar is included: with bars at 10 and 17 the slice has 17 - 10 + 1 = 8 lines,
        // the length of the expected list.
        return from < 0 ? QStringList() : outLines.mid(from, endFragment - from + 1);
    }

    // Keys of the moderate and hot records, kept so that a test can change their values.
    int umiarkowany = 0, hot = 0, activity = 0;
};

}  // namespace

TEST_F(ThermalAssessment, SectionsInTheirPlaceInEitherLayout)
{
    for (const LayoutData& u : {kStandard, kTabular}) {
        const RowTabs& w = rows(u);
        const QStringList outLines = table(u);
        const qsizetype header = outLines.indexOf("#" + u.header + " " + kFrezer + "|" + kHala);
        const auto bar = [&](int position) { return progress(outLines, u, header, position); };
        // Hot and cold rows follow each other with no bar between them. The activity without a
        // calculation still has its row, and a missing uncertainty reads "---" without a "±".
        const QStringList oczekiwane = {
            bar(45),
            "#" + w.mu + " 0,5|±0,2|11,1|±4,2" + kObceMU,
            bar(50),
            "#" + w.mg + " 27,8|±0,7|28,0|172|0,50" + kObceMG,
            "#" + w.mz + " 2,3|±0,2|-4,3|±0,5|Ekspozycja ciągła|2,5" + kObceMZ,
            "#" + w.mz + " 2,3|±0,2|-4,3|±0,5|95|2,5" + kObceMZ,
            "#" + w.mz + " ---|---|---|---|---|---" + kObceMZ,
            bar(55)};
        EXPECT_EQ(sections(outLines, u), oczekiwane) << u.label;
        // The other workplaces have no thermal records: no row of theirs.
        EXPECT_EQ(outLines.filter(w.mz).size(), 3) << u.label;
        // The cold activities have a query of their own, which must be closed again once the table
        // is written.
        EXPECT_FALSE(reportData->QOcenaWynikiZimny.isOpen()) << u.label;
    }
}

TEST_F(ThermalAssessment, EachPlaceInTheMethodsForms)
{
    // In the first case PMV is null but its uncertainty is still printed, which shows that a place
    // looks only at its own field. With no decimals 27.84 becomes "28" and 0.66 becomes "(+1)",
    // while the insulation remains "0,50".
    const struct {
        const char* label;
        const char* code;
        QVariant escapeMode, decimals;
        ValueList zmiany;  // over the record's usual values
        const char* row;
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
        const bool mu = QLatin1String(p.code) == QLatin1String("MU");
        method(p.code, p.escapeMode, p.decimals);
        // The usual values are written again with the case's changes after them. This also undoes
        // the nulls of an earlier case, so a case with no changes starts from the full record.
        ustaw(mu ? "MIKUMZLEC" : "MIKGOZLEC", mu ? umiarkowany : hot, (mu ? kModerate : kHot) + p.zmiany);
        for (const LayoutData& u : {kStandard, kTabular}) {
            const QString fragment = mu ? rows(u).mu : rows(u).mg;
            const QStringList buttonRow =
                table(u).filter(QRegularExpression("^#" + QRegularExpression::escape(fragment)));
            EXPECT_EQ(buttonRow,
                      QStringList{"#" + fragment + " " + QString::fromUtf8(p.row) + (mu ? kObceMU : kObceMG)})
                << p.label << ", " << u.label;
        }
        method(p.code, 2, 1);
    }
    // Cold rows one-sided with two decimals; the time as entered and escaped under the escape setting.
    method("MZ", 3, 2);
    // Switches on the escaping of text; the report is then set up anew before the table is built.
    TrybWordFont = 1;
    nowyRaport();
    const QStringList zimne = table(kStandard).filter(kStandardowe.mz);
    ASSERT_EQ(zimne.size(), 3);
    EXPECT_EQ(zimne[0], "#" + kStandardowe.mz + " 2,35|(+0,21)|-4,26|(+0,52)|" +
                            report::ReportBuilder::Tekst(QStringLiteral("Ekspozycja ciągła")) + "|2,50" + kObceMZ);
    // Shows that escaping does change this phrase. If it did not, the check of the first row would
    // pass even with the raw text printed.
    EXPECT_NE(report::ReportBuilder::Tekst(QStringLiteral("Ekspozycja ciągła")), QStringLiteral("Ekspozycja ciągła"));
    EXPECT_EQ(zimne[1], "#" + kStandardowe.mz + " 2,35|(+0,21)|-4,26|(+0,52)|95|2,50" + kObceMZ);
}

TEST_F(ThermalAssessment, ShippedFragmentsFilledWhole)
{
    for (const char* label : {"OCENATABWYMU.rtf", "OCENATABWYMG.rtf", "OCENATABWYMZ.rtf", "OCENATABLICAMU.rtf",
                              "OCENATABLICAMG.rtf", "OCENATABLICAMZ.rtf"}) {
        QFile rtfFile(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + QLatin1String(label));
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly)) << label;
        const QByteArray bytes = rtfFile.readAll();
        // The cast is needed where char is signed: a byte from 0x80 up would be negative there and
        // pass the comparison.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << label;
        // The counts are equal only if each line feed has a carriage return before it. The file is
        // opened without text mode, so the line ends are counted as stored.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << label;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    // Matches a place still in its brackets, such as "<ICLOCENA>"; the failure message names the
    // first one found.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString calosc = table(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = placeholder.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.label << ": " << niewypelniony.captured().toStdString();
        // Values from the moderate, hot and cold records in their printed form. They show that the
        // places were filled with results and not merely emptied.
        for (const char* val : {"11,1", "±4,2", "27,8", "28,0", "172", "0,50", "-4,3", "95"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(val))) << u.label << ": " << val;
        // An RTF group opens and closes with a brace, so a fragment or value that upset the
        // balance would damage the document around it.
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.label;
    }
}

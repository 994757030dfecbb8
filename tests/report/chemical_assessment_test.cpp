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
using testsupport::kStandard;
using testsupport::kTabular;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

// The order fixes the positions in the expected rows: the kind, three groups of result,
// uncertainty and multiple, then the two limit values. Reordering the names means reordering the
// cd, gt and cs strings below.
const char* const kZnaczniki[] = {"RODZAJOCENAC",          "WSKAZNIKNDSOCENA",     "NIEPEWNOSCNDSOCENA",
                                  "KROTNOSCNDSOCENA",      "WSKAZNIKNDSCHOCENA",   "NIEPEWNOSCNDSCHOCENA",
                                  "KROTNOSCNDSCHOCENA",    "WSKAZNIKNDSCH2OCENA",  "NIEPEWNOSCNDSCH2OCENA",
                                  "KROTNOSCNDSCH2OCENA",   "NDSC",                 "NDSCHC"};

const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// One record to add: the domain code that finds the method, the result table, and the result
// columns, whose names differ from table to table.
struct Chemia {
    const char* code;
    const char* table;
    ValueList results;
};

// Extends the noise order with one scope line and one record for each of three chemical methods,
// all at the same workplace, so that the three sections follow one another there.
class ChemicalAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        // Must come first: the order, the methods and the fragment folder used below come from the
        // base fixture.
        AssessmentTable::SetUp();
        QStringList p;
        for (const char* z : kZnaczniki)
            p << QLatin1Char('<') + QLatin1String(z) + QLatin1Char('>');
        // A dust placeholder stays as it is.
        for (const QString& w : {QStringLiteral("OCENATABWYC.rtf"), QStringLiteral("OCENATABLICACH.rtf")})
            fragment(w, {"#" + w + " " + p.join(u'|') + " <RODZAJOCENAP>"});
        // Concentrations are stored as text and uncertainties and multiples as numbers. GT has no
        // UXg and CS no short-term values, which gives the rows their "---" places.
        const Chemia chemical[] = {
            {"CD",
             "CHEMDIZLEC",
             {{"Cw", QStringLiteral("0,61")},
              {"UCw", 0.07},
              {"KCw", 0.61},
              {"CwChP", QStringLiteral("2,10")},
              {"UCwChP", 0.2},
              {"KCwChP", 0.7}}},
            {"GT",
             "CHEMTOKZLEC",
             {{"Xg", QStringLiteral("poniżej 0,010")},
              {"KXg", 0.02},
              {"X1Ch", QStringLiteral("1,5")},
              {"UX1Ch", 0.1},
              {"KX1Ch", 0.5},
              {"X2Ch", QStringLiteral("1,2")},
              {"UX2Ch", 0.1},
              {"KX2Ch", 0.4}}},
            {"CS", "CHEMSTZLEC", {{"Xg", QStringLiteral("0,45")}, {"UXg", 0.06}, {"KXg", 0.45}}},
        };
        for (const Chemia& c : chemical) {
            // The scope line is added before the record, which refers to it by the returned
            // number.
            const int scope = add("ZAKRESZLECENIA", {{"NrZlecenia", n.orderNo},
                                                     {"NrMetody", f.methodByDomain.value(QLatin1String(c.code))}});
            add(c.table,
                ValueList{{"NrZleceniaZakr", scope}, {"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}} + c.results);
        }
        // The limits cover the number forms: 0.00005 prints as 5E-5, 1500 without a separator, 0
        // as "0", and a null as "---". Mode 3 gives the (+U) form of the CD row.
        method("CD", {{"OblNiepRozsz", 3}, {"NDS", 1}, {"NDSCH", 3}});
        method("GT", {{"NDS", 0.00005}, {"NDSCH", QVariant()}});
        method("CS", {{"Cecha", QStringLiteral("Tlenek węgla {CO}")}, {"NDS", 1500}, {"NDSCH", 0}});
        // Called last, once the scope lines, records and method settings are all in place.
        nowyRaport();
    }
    // Adds two decimals for results and multiples to the given values, so an uncertainty of 0.1
    // prints as 0,10 and a multiple of 0.5 as 0,50.
    void method(const char* code, ValueList values)
    {
        values += ValueList{{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 2}};
        ustaw("METODYBADLAB", f.methodByDomain.value(QLatin1String(code)), values);
    }
};

}  // namespace

TEST_F(ChemicalAssessment, ThreeSectionsOneFillInEitherLayout)
{
    const QString obcy = QStringLiteral(" <RODZAJOCENAP>");
    // The text "2,10" passes through as stored, while the numbers 0.2 and 0.7 are padded to 0,20
    // and 0,70. Places seven to nine belong to a second short-term result, which a CD record does
    // not have.
    const QString cd = QStringLiteral("Benzen|0,61|(+0,07)|0,61|2,10|(+0,20)|0,70|---|---|---|1|3") + obcy;
    const QString gt = "Benzen|" + ReportBuilder::Tekst(QStringLiteral("poniżej 0,010")) +
                       QStringLiteral("|---|0,02|1,5|±0,10|0,50|1,2|±0,10|0,40|5E-5|---") + obcy;
    // The braces in the agent's name would open and close a group in RTF, so the expected text
    // goes through the same Tekst conversion. The limit 0 is a value and prints, unlike the null
    // limit of GT.
    const QString cs = ReportBuilder::Tekst(QStringLiteral("Tlenek węgla {CO}")) +
                       QStringLiteral("|0,45|±0,06|0,45|---|---|---|---|---|---|1500|0") + obcy;
    for (const auto& [u, row] : {std::pair{kStandard, QStringLiteral("OCENATABWYC.rtf")},
                                 std::pair{kTabular, QStringLiteral("OCENATABLICACH.rtf")}}) {
        const QStringList outLines = table(u);
        // Progress is reckoned from this workplace's header line, so the header is found first and
        // the search for the bar starts there.
        const qsizetype from = outLines.indexOf("#" + u.header + " " + kFrezer + "|" + kHala);
        ASSERT_GE(from, 0) << u.label;
        // The init capture gives the structured binding u an ordinary name, since C++17 does not
        // let a lambda capture a structured binding.
        const auto bar = [&, &layout = u](int position) { return progress(outLines, layout, from, position); };
        const qsizetype sections = outLines.indexOf(bar(65), from);
        ASSERT_GE(sections, 0) << u.label;
        // Seven lines in a row prove both the order CD, GT, CS and that nothing else is written
        // between a section's row and its bar step.
        EXPECT_EQ(outLines.mid(sections, 7), (QStringList{bar(65), "#" + row + " " + cd, bar(70), "#" + row + " " + gt,
                                                          bar(75), "#" + row + " " + cs, bar(80)}))
            << u.label;
        // The other workplaces have no chemical records: no row of the three sections.
        EXPECT_EQ(outLines.filter("#" + row).size(), 3) << u.label;
    }
}

TEST_F(ChemicalAssessment, ShippedFragmentsFilledWhole)
{
    // Removes the recording fragments of the fixture first, so that only the shipped ones can be
    // filled.
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    // Matches any name of capitals and digits in angle brackets, so a placeholder left over by any
    // section fails the test, not only a chemical one.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString calosc = table(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = placeholder.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.label << ": " << niewypelniony.captured().toStdString();
        for (const char* val : {"(+0,07)", "2,10", "5E-5", "1500", "±0,06"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(val))) << u.label << ": " << val;
        // Braces are counted over the joined text, because a group may open in one fragment and
        // close in another.
        EXPECT_TRUE(testsupport::bracesBalanced(calosc)) << u.label;
    }
}

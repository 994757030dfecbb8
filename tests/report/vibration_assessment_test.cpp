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
using testsupport::kStandard;
using testsupport::kTabular;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

// The placeholders of one set of vibration results, with the domain's ending.
QStringList zestaw(const QString& suffix)
{
    // The order is value, uncertainty and multiple, first of A(8) and then of A(30min). With the
    // ending DO the first place is <WSKAZNIKA8OCENADO>; the second hand uses DMB.
    QStringList p;
    for (const char* label : {"WSKAZNIKA8OCENA", "NIEPEWNOSCA8AOCENA", "KROTNOSCA8OCENA", "WSKAZNIKA30OCENA",
                              "NIEPEWNOSCA30OCENA", "KROTNOSCA30OCENA"})
        p << QLatin1Char('<') + QLatin1String(label) + suffix + QLatin1Char('>');
    return p;
}

// What the stand-in rows hold after their own placeholders: names of the other domain and an
// A(8) uncertainty without its second "A"; none of them is filled.
const QString kObceDO = QStringLiteral(" <WSKAZNIKA8OCENADM> <KROTNOSCA30OCENADMB> <NIEPEWNOSCA8OCENADO>");
const QString kObceDM = QStringLiteral(" <WSKAZNIKA8OCENADO> <NIEPEWNOSCA8OCENADMB>");

// Has to be the name of the noise fixture's first workplace. Records under another name form a
// block of their own, as "Monter" does.
const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// A(8) 0,35 with its multiple 0,4375; A(30min) 0,8125.
const ValueList kCialo = {{"A8h", 0.35},    {"UA8h", 0.054}, {"KA8h", 0.4375},
                         {"AMax", 0.8125}, {"UamAX", 0.12}, {"KAMax", 0.2031}};
// The six values of the first hand come before those of the second, in the order zestaw gives the
// places. One test compares the values with the query's columns by position, so the entries of
// this list and of kCialo can't be rearranged.
const ValueList kReka = {{"A8hRp", 2.456}, {"UA8hRp", 0.31}, {"KA8hRp", 0.9824}, {"A30mRp", 3.1},
                        {"UA30mRp", 0.4}, {"KA30mRp", 0.2818}, {"A8hRl", 1.2},   {"UA8hRl", 0.15},
                        {"KA8hRl", 0.48}, {"A30mRl", 1.75},  {"UA30mRl", 0.22}, {"KA30mRl", 0.159}};

// Scope lines of both vibration domains in the order, and the first workplace of its report
// (which has noise records) given a whole-body and a hand-arm record.
struct Drgania {
    // The first two are numbers of scope lines; bodyFragments is the number of the whole-body
    // record and reka that of the hand-arm record, used later to change their values.
    int zakresDO = 0, zakresDM = 0, bodyFragments = 0, reka = 0;
};

// Works on a table object of its own, opened by name, so no parent record is current and the
// caller must give the parent's number among the values.
int add(testsupport::DataModuleFixture& f, const char* table, const ValueList& values)
{
    kit::db::Table t(f.dm().Database1, QLatin1String(table));
    return testsupport::addRecord(t, values);
}

// The scope lines are added first because the result records refer to them by number.
Drgania dodajDrgania(testsupport::DataModuleFixture& f, int orderNo)
{
    Drgania d;
    d.zakresDO = add(f, "ZAKRESZLECENIA", {{"NrZlecenia", orderNo}, {"NrMetody", f.methodByDomain.value("DO")}});
    d.zakresDM = add(f, "ZAKRESZLECENIA", {{"NrZlecenia", orderNo}, {"NrMetody", f.methodByDomain.value("DM")}});
    // Both records share the workplace and place of the noise records, which puts all their rows
    // into one block of the table.
    const ValueList place = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
    d.bodyFragments = add(f, "DRGOGZLEC", ValueList{{"NrZleceniaZakr", d.zakresDO}} + place + kCialo);
    d.reka = add(f, "DRGMIZLEC", ValueList{{"NrZleceniaZakr", d.zakresDM}} + place + kReka);
    return d;
}

class VibrationAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandard, kTabular}) {
            // The row is the fragment's name, a space, the places with bars between them and then
            // the foreign names, so those must stand unchanged at the end of every expected row.
            // DO has six places and DM twelve.
            fragment(u.wierszDO, {"#" + u.wierszDO + " " + zestaw(QStringLiteral("DO")).join(u'|') + kObceDO});
            fragment(u.wierszDM, {"#" + u.wierszDM + " " +
                                  (zestaw(QStringLiteral("DM")) + zestaw(QStringLiteral("DMB"))).join(u'|') + kObceDM});
        }
        const Drgania d = dodajDrgania(f, n.orderNo);
        zakresDM = d.zakresDM;
        bodyFragments = d.bodyFragments;
        reka = d.reka;
        for (const char* code : {"DO", "DM"})
            method(code, 2, 2, 2);
        // Comes after the records. Tests that add another workplace call it again, while those
        // that change only values or method settings don't need to.
        nowyRaport();
    }
    // The order is uncertainty mode, result decimals, decimals of multiples.
    void method(const char* code, const QVariant& escapeMode, const QVariant& decimals, const QVariant& multiple)
    {
        ustaw("METODYBADLAB", f.methodByDomain.value(QLatin1String(code)),
              {{"OblNiepRozsz", escapeMode}, {"WynikMiejsc", decimals}, {"KrotnoscMiejsc", multiple}});
    }
    // The lines of one workplace, from its header to its end fragment.
    static QStringList block(const QStringList& outLines, const LayoutData& u, const QString& workplaceName)
    {
        // A workplace that isn't in the table gives an empty list, so the comparison fails and
        // shows the expected block.
        const qsizetype from = outLines.indexOf("#" + u.header + " " + workplaceName + "|" + kHala);
        if (from < 0)
            return {};
        // The search starts at the header, so it finds this workplace's end and not that of an
        // earlier one; the + 1 takes in the end line itself.
        const qsizetype endFragment = outLines.indexOf("#" + u.endFragment + " <STANOCENA>", from);
        return outLines.mid(from, endFragment - from + 1);
    }
    // The filled places of the first row written from `row`, after the fragment's name.
    static QString wartosciWiersza(const QStringList& outLines, const QString& row)
    {
        // The space after the name keeps a longer fragment name from matching, and the cut of size
        // + 2 removes "#", the name and that space. Without a match the result is empty.
        for (const QString& l : outLines)
            if (l.startsWith("#" + row + " "))
                return l.mid(row.size() + 2);
        return {};
    }

    int zakresDM = 0, bodyFragments = 0, reka = 0;
};

class VibrationResultsOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    // The engine is checked here, ahead of the test body that makes a data module on it.
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, VibrationResultsOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

// Checks the blocks of two workplaces line by line: one with noise, whole-body and hand-arm
// records, and one with a hand-arm record alone, whose other sections must not appear.
TEST_F(VibrationAssessment, VibrationSectionsAfterNoiseInEitherLayout)
{
    // A workplace with hand-arm records only.
    add("DRGMIZLEC", ValueList{{"NrZleceniaZakr", zakresDM},
                               {"Stanowisko", QStringLiteral("Monter")},
                               {"MiejscePomiarow", kHala},
                               {"A8hRp", 1.0}});
    nowyRaport();
    // With two decimals 0.4375 reads 0,44, 0.8125 reads 0,81 and 0.2031 reads 0,20.
    const QString rzedDO = QStringLiteral("0,35|±0,05|0,44|0,81|±0,12|0,20") + kObceDO;
    const QString rzedDM = QStringLiteral("2,46|±0,31|0,98|3,10|±0,40|0,28|1,20|±0,15|0,48|1,75|±0,22|0,16") + kObceDM;
    for (const LayoutData& u : {kStandard, kTabular}) {
        const auto header = [&](const QString& workplaceName) {
            return "#" + u.header + " " + workplaceName + "|" + kHala;
        };
        const QString endFragment = "#" + u.endFragment + " <STANOCENA>";
        const QStringList outLines = table(u);
        // These names hide the fixture's f and n within the loop. The second value is used again
        // for the other workplace, while the first is worked out anew from its header line.
        const auto [f, n] = place(outLines, u, outLines.indexOf(header(kFrezer)));
        const QStringList frezer =
            QStringList{header(kFrezer),
                        "#" + u.wierszHS + " 84,0|±1,2|0,80|104,0|±1,5|0,28|125,0|±2,0|0,32 <WSKAZNIKRUOCENAHW>"}
            << pasekSekcji(u, f, n, {}, {"#" + u.wierszDO + " " + rzedDO}, {"#" + u.wierszDM + " " + rzedDM})
            << endFragment;
        EXPECT_EQ(block(outLines, u, kFrezer), frezer) << u.label;
        const int m = place(outLines, u, outLines.indexOf(header(QStringLiteral("Monter")))).first;
        // One column was given, so the row is 1,00 and eleven marks, twelve places in all.
        const QStringList monter =
            QStringList{header(QStringLiteral("Monter"))}
            << pasekSekcji(u, m, n, {}, {},
                           {"#" + u.wierszDM + " 1,00" + QStringLiteral("|---").repeated(11) + kObceDM})
            << endFragment;
        EXPECT_EQ(block(outLines, u, QStringLiteral("Monter")), monter) << u.label;
        // Counted over the whole table: the whole-body row of kFrezer, and the hand-arm rows of
        // kFrezer and Monter, so no other workplace gets a vibration row.
        EXPECT_EQ(outLines.filter(u.wierszDO).size(), 1) << u.label;
        EXPECT_EQ(outLines.filter(u.wierszDM).size(), 2) << u.label;
    }
}

TEST_F(VibrationAssessment, EachPlaceFromItsOwnColumnInTheMethodsForms)
{
    // An empty value in these lists stores null, which here clears the six columns of the second
    // hand.
    const ValueList bezDrugiejReki = {{"A8hRl", {}}, {"UA8hRl", {}}, {"KA8hRl", {}},
                                     {"A30mRl", {}}, {"UA30mRl", {}}, {"KA30mRl", {}}};
    // Mode 3 writes (+0,05), and 0, 1, 2 and 7 all write ±0,05. With no decimals A(8) 2.5 reads 3,
    // its multiple 1.25 reads 1 and the uncertainty 0.054 reads (+0). An empty value marks its own
    // place alone: without A(30min) its uncertainty and multiple are still printed.
    const struct {
        const char* label;
        const char* code;
        QVariant escapeMode, decimals, multiple;
        ValueList zmiany;  // over the record's usual values
        const char* row;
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
        const bool doOgolne = QLatin1String(p.code) == QLatin1String("DO");
        method(p.code, p.escapeMode, p.decimals, p.multiple);
        // The usual values are written again before the changes of the case, which undoes what the
        // case before had cleared. The changes come last in the list so that they win.
        ustaw(doOgolne ? "DRGOGZLEC" : "DRGMIZLEC", doOgolne ? bodyFragments : reka,
              (doOgolne ? kCialo : kReka) + p.zmiany);
        // Both layouts put the same texts in the same places.
        for (const LayoutData& u : {kStandard, kTabular})
            EXPECT_EQ(wartosciWiersza(table(u), doOgolne ? u.wierszDO : u.wierszDM),
                      QString::fromUtf8(p.row) + (doOgolne ? kObceDO : kObceDM))
                << p.label << ", " << u.label;
    }
}

// The row's form follows the scope line's method, not the table the record is stored in.
TEST_F(VibrationAssessment, RowsTakenByTheMethodsDomainCode)
{
    // A whole-body record under the hand-arm scope line is a hand-arm row: its second hand's
    // places show the 0 the query gives for a table without them.
    add("DRGOGZLEC", ValueList{{"NrZleceniaZakr", zakresDM}, {"Stanowisko", QStringLiteral("Monter")},
                                {"MiejscePomiarow", kHala}} + kCialo);
    nowyRaport();
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QStringList monter = block(table(u), u, QStringLiteral("Monter"));
        EXPECT_EQ(monter.filter(u.wierszDO), QStringList()) << u.label;
        // The six whole-body values fill the first hand's places. The second hand's read 0,00 and
        // not ---, because the query gives them a number; a null column would be marked.
        const QString buttonRow = "#" + u.wierszDM + " 0,35|±0,05|0,44|0,81|±0,12|0,20|0,00|±0,00|0,00|0,00|±0,00|0,00";
        EXPECT_EQ(monter.filter(u.wierszDM), QStringList{buttonRow + kObceDM}) << u.label;
    }
}

// Looks first at the bytes of the shipped row fragments, then at the table made from them in both
// layouts.
TEST_F(VibrationAssessment, ShippedFragmentsFilledWhole)
{
    for (const char* label : {"OCENATABWYDO.rtf", "OCENATABWYDM.rtf", "OCENATABLICADO.rtf", "OCENATABLICADM.rtf"}) {
        QFile rtfFile(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/") + QLatin1String(label));
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly)) << label;
        const QByteArray bytes = rtfFile.readAll();
        // Windows-1250 files whose Polish letters are escaped: plain ASCII lines ending in CR LF.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80 && c != '\0'; }))
            << label;
        // The counts are equal only if every line feed has a carriage return before it.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << label;
    }
    QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively();
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    // DO is put into the one-sided mode and DM keeps mode 2 from SetUp, so both forms appear among
    // the expected values: (+0,05) and ±0,31.
    method("DO", 3, 2, 2);
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString calosc = table(u).join(QStringLiteral("\n"));
        const QRegularExpressionMatch niewypelniony = placeholder.match(calosc);
        EXPECT_FALSE(niewypelniony.hasMatch()) << u.label << ": " << niewypelniony.captured().toStdString();
        for (const char* val :
             {"0,35", "(+0,05)", "0,44", "0,81", "(+0,12)", "0,20", "2,46", "±0,31", "3,10", "1,20", "±0,22", "0,16"})
            EXPECT_TRUE(calosc.contains(QString::fromUtf8(val))) << u.label << ": " << val;
        // Every group the rows open they close.
        int glebokosc = 0;
        // Counts the depth of the RTF groups over the joined rows, since a group may open in one
        // row and close in another. A backslash skips the next character, so escaped braces are
        // not counted.
        for (qsizetype i = 0; i < calosc.size(); ++i) {
            if (calosc[i] == u'\\')
                ++i;
            else if (calosc[i] == u'{')
                ++glebokosc;
            else if (calosc[i] == u'}') {
                // The depth is lowered here even when the check passes; going below 0 means a
                // group closed before it was opened, which the final sum alone could miss.
                EXPECT_GE(--glebokosc, 0) << u.label;
            }
        }
        EXPECT_EQ(glebokosc, 0) << u.label;
    }
}

// Reads the results query directly on the engine under test, without a report, to compare the
// numbers before rounding and formatting.
TEST_P(VibrationResultsOnEngines, ResultsReadAsStoredBesideNoiseRecords)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    // The records must be in place before ReportData is made and its workplaces are read.
    dodajDrgania(f, n.orderNo);
    report::ReportData r(f.dm());
    // The results are read for the workplace that is current, so the first one is chosen and its
    // name asserted before going on.
    r.QOcenaStan.first();
    ASSERT_EQ(r.QOcenaStan.fieldByName(QStringLiteral("Stanowisko")).asString(), kFrezer);
    // Opens the results query again with a filter on the domain code and expects one record. The
    // values are read as WYNIK1W, WYNIK1U, WYNIK1K, then the next group, twelve in all, the order
    // of kReka.
    const auto results = [&r](const char* code) {
        r.QOcenaWyniki.close();
        r.QOcenaWyniki.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QLatin1String(code)));
        r.QOcenaWyniki.setFiltered(true);
        r.QOcenaWyniki.open();
        EXPECT_EQ(r.QOcenaWyniki.recordCount(), 1) << code;
        QList<QVariant> w;
        for (const char* group : {"WYNIK1", "WYNIK2", "WYNIK3", "WYNIK4"})
            for (const char* kind : {"W", "U", "K"})
                w << r.QOcenaWyniki.fieldByName(QLatin1String(group) + QLatin1String(kind)).value().toDouble();
        return w;
    };
    // The noise record read first gives 0 in its fourth group: the hand-arm results stay fractions.
    QList<QVariant> reka;
    for (const auto& [fieldName, val] : kReka)
        reka << val;
    EXPECT_EQ(results("DM"), reka);
    QList<QVariant> bodyFragments;
    for (const auto& [fieldName, val] : kCialo)
        bodyFragments << val;
    // A whole-body record fills the first two groups, six values; the six of the other two groups
    // read 0.
    EXPECT_EQ(results("DO"), bodyFragments + QList<QVariant>(6, 0.0));
}

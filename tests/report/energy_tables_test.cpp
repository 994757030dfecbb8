// The energy expenditure results tables of the report: on stand-in fragments that record their
// name, table number, row number and activity, the loops of WW and WL with their page breaks and
// table numbers, the values, forms and marks of the two fills, and a fragment missing in the
// middle of a table; from the shipped fragments, a report with nothing left unfilled.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/energy_order.h"
#include "report/stand_in_tables.h"
#include "report/whole_report.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// WEMT fragments make the WL tables and WEMW the WW one, each in the order heading, activity row,
// closing of the activities, assessment.
const QStringList kFragmenty = {"WEMTTABNAG.rtf", "WEMTTABWY.rtf", "WEMTTABWYEND.rtf", "WEMTTABOCENA.rtf",
                                "WEMWTABNAG.rtf", "WEMWTABWY.rtf", "WEMWTABWYEND.rtf", "WEMWTABOCENA.rtf"};

class EnergyTables : public testsupport::StandInTablesTest {
protected:
    void SetUp() override
    {
        o = testsupport::addEnergyOrder(f);
        testsupport::writeReportFrame(f);
        for (const QString& name : kFragmenty)
            testsupport::writeFragment(f.folder, name, {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }

    testsupport::EnergyOrder o;
};

}  // namespace

// A workplace makes one table. WW comes first although its scope line is added second, and a page
// break fragment stands before each table, with none after the last.
TEST_F(EnergyTables, LoopsPageBreaksAndNumbers)
{
    // Whatever layout code the settings hold, both domains write their only layout.
    testsupport::setDomainSetting(f.dm().Database1, QStringLiteral("WL"), QStringLiteral("Dane1A"),
                                  QStringLiteral("3"));
    testsupport::setDomainSetting(f.dm().Database1, QStringLiteral("WL"), QStringLiteral("StrPionowa"), true);
    // lp moves on after each activity, so the closing fragments show one more than the number of
    // activity rows: 2 after one, 4 after three, 1 after none.
    EXPECT_EQ(tables(), (QStringList{
                            "ENDPOZ.rtf",
                            "WEMWTABNAG.rtf t=1 lp=1 [Przenoszenie skrzyń]",
                            "WEMWTABWY.rtf t=1 lp=1 [Przenoszenie skrzyń]",
                            "WEMWTABWYEND.rtf t=1 lp=2 [Przenoszenie skrzyń]",
                            "WEMWTABOCENA.rtf t=1 lp=2 [Przenoszenie skrzyń]",
                            "ENDPSTR.rtf",
                            // The header carries the first activity, the closing fragments the last.
                            "WEMTTABNAG.rtf t=2 lp=1 [Piłowanie]",
                            "WEMTTABWY.rtf t=2 lp=1 [Piłowanie]",
                            "WEMTTABWY.rtf t=2 lp=2 [Przerwa]",
                            "WEMTTABWY.rtf t=2 lp=3 [Szlifowanie]",
                            "WEMTTABWYEND.rtf t=2 lp=4 [Szlifowanie]",
                            "WEMTTABOCENA.rtf t=2 lp=4 [Szlifowanie]",
                            "ENDPSTR.rtf",
                            // A workplace without activities still has its table.
                            "WEMTTABNAG.rtf t=3 lp=1 []",
                            "WEMTTABWYEND.rtf t=3 lp=1 []",
                            "WEMTTABOCENA.rtf t=3 lp=1 []",
                        }));
    EXPECT_EQ(liczbaTabel, 3);
    // Progress is reported once a domain, not once a table: two rows for three tables.
    const std::pair<QString, QString> gotowe{QStringLiteral("Tabele - Wydatek energetyczny"), QStringLiteral("Gotowe")};
    EXPECT_EQ(progressAt.rows, (QList<std::pair<QString, QString>>{gotowe, gotowe}));
}

TEST_F(EnergyTables, ValuesFormsAndMarksOfTheFills)
{
    // Each case swaps one fragment for a line of placeholders and lists what its uses turn into. A
    // placeholder that comes back unchanged, such as METI in WL, is one the fill gives no value
    // for. The mark -- stands for a single missing value, --- for the results of a workplace that
    // has none.
    const struct {
        const char* label;
        const char* fragment;
        // Mode 3 writes an uncertainty as (+9,5) and mode 2 as ±9,5; mode 1 shows here only
        // through the wording of WSPROZH.
        int escapeMode;  // the uncertainty mode of both methods
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"WL activities: durations in the general form, rates with the method's decimal, a missing rate or "
         "muscle group --",
         "WEMTTABWY.rtf", 2, "<LP>|<CZYNNOSCH>|<CZASZH>|<POSTAWA>|<MPI>|<MIESNIE>|<MMI>|<METSR>|<METI>",
         {"1|Piłowanie|120|stojąca|15,0|praca obu rąk, ciężka|85,0|100,0|<METI>",
          "2|Przerwa|7,5|siedząca|--|--|--|10,0|<METI>",
          "3|Szlifowanie|300|stojąca pochylona|20,0|praca ramion|70,0|90,0|<METI>"}},
        {"WL workplace: the worker as shown, unknown body data --, a workplace without results reads ---",
         "WEMTTABWYEND.rtf", 3,
         "<PLEC>|<WIEK>|<MASACIALA>|<WZROST>|<METN>|<UMETN>|<METB>|<UMETB>|<WEJN>|<UWEJN>|<WECN>|<UWECN>|<WEJB>|"
         "<UWEJB>|<WECB>|<UWECB>|<TEH>|<TZMIANYH>|<STANOWISKOH>|<OCHRONYINDYWH>",
         {"mężczyzna|40|80|180|97,3|(+9,5)|141,8|(+10,2)|5234,6|(+480,0)|1250,4|(+115,0)|7321,0|(+600,0)|1748,9|"
          "(+143,3)|427,5|480|Ślusarz|<OCHRONYINDYWH>",
          "kobieta|--|--|--|---|---|---|---|---|---|---|---|---|---|---|---|---|480|Sprzątaczka|<OCHRONYINDYWH>"}},
        {"WL assessment: the stored class", "WEMTTABOCENA.rtf", 1, "<KLASA>|<LP>|<WSPROZH>",
         {"średnio ciężka|4|liczba po znaku ± jest wartością niepewności standardową.", "|1|liczba po znaku ± jest "
                                                                                        "wartością niepewności "
                                                                                        "standardową."}},
        {"WW activity: its rates as entered, none of the table method's columns", "WEMWTABWY.rtf", 2,
         "<CZASZH>|<METI>|<METSR>|<POSTAWA>|<MPI>", {"427,5|95;99,5|97,3|<POSTAWA>|<MPI>"}},
        {"WW workplace: a rate of 97 with one decimal, a woman of known age only", "WEMWTABWYEND.rtf", 2,
         "<METN>|<UMETN>|<PLEC>|<WIEK>|<MASACIALA>", {"97,0|±9,5|kobieta|30|--"}},
    };
    for (const auto& p : przypadki) {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina IN "
                                                "('WL', 'WW')"),
                                 {{QStringLiteral("t"), p.escapeMode}});
        const QString label = QLatin1String(p.fragment);
        // The V singles out the fragment under test: the filter drops the lines of the other
        // fragments, and the V is then cut off.
        testsupport::writeFragment(f.folder, label, {"#V " + p.line});
        QStringList outLines = tables().filter(QRegularExpression(QStringLiteral("^V ")));
        outLines.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        EXPECT_EQ(outLines, p.oczekiwane) << p.label;
        // Puts the usual line back. Without it the next case would also collect this one's lines:
        // the three of WEMTTABWY would join the two of WEMTTABWYEND.
        testsupport::writeFragment(f.folder, label, {"#" + label + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }
}

TEST_F(EnergyTables, MissingFragmentInTheMiddleOfATable)
{
    // SetUp has already written the fragments, so this one alone is missing and the error comes
    // from its first use.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/WEMTTABWYEND.rtf")));
    report::ReportData reportData(f.dm());
    // The builder is held here instead of going through tables(), so what it wrote can be read
    // after the exception.
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    try {
        b.TabeleWynikow();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("WEMTTABWYEND.rtf"))) << e.what();
    }
    // The lung-ventilation table was written; the table method's stopped after its last activity.
    const QStringList zapisane = testsupport::standIns(b.Exit());
    EXPECT_EQ(zapisane.filter(QStringLiteral("WEMWTABOCENA.rtf")).size(), 1);
    // An error leaves the earlier output in place: this is the third activity's row, and the
    // missing fragment would have come next with lp=4.
    EXPECT_EQ(zapisane.last(), QStringLiteral("WEMTTABWY.rtf t=2 lp=3 [Szlifowanie]"));
}

TEST(ShippedEnergyFragments, FilledWhole)
{
    testsupport::DataModuleFixture f;
    testsupport::addEnergyOrder(f);
    const QString rtfText = testsupport::wholeReport(f).join(QStringLiteral("\r\n"));
    // An empty text holds no placeholder and would pass the next check, so it is ruled out first.
    ASSERT_FALSE(rtfText.isEmpty());
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    EXPECT_FALSE(placeholder.match(rtfText).hasMatch()) << placeholder.match(rtfText).captured().toStdString();
    EXPECT_TRUE(testsupport::bracesBalanced(rtfText));
    // Tables 1 and 3 present and 4 absent pin the count to three. The text 97,3 comes from 97.26
    // and also from 97.25, which rounds up.
    for (const char* o : {"Tabela nr 1.", "Tabela nr 3.", "95;99,5", "97,3", "1748,9"})
        EXPECT_TRUE(rtfText.contains(QLatin1String(o))) << o;
    EXPECT_FALSE(rtfText.contains(QLatin1String("Tabela nr 4.")));
}

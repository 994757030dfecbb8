// The lighting results tables of the report: on stand-in fragments that record their name, table
// number, row number and current rows, the loops of OS and OE with their page breaks and table
// numbers, the values, forms and assessments of the two fills, and a fragment missing in the
// middle of a table; from the shipped fragments, a report with nothing left unfilled.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/lighting_order.h"
#include "report/stand_in_tables.h"
#include "report/whole_report.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList kFragmentyOS = {"OSWTABNAG.rtf", "OSWTABWY.rtf", "OSWTABWYEND.rtf"};
const QStringList kFragmentyOE = {"OSWEWTABNAG.rtf",      "OSWEWTABOPR.rtf", "OSWEWTABOPREND.rtf",
                                  "OSWEWTABWYNAG.rtf",    "OSWEWTABWYSTREFA.rtf",
                                  "OSWEWTABWY.rtf",       "OSWEWTABWYSCAL.rtf", "OSWEWTABWYEND.rtf"};

class LightingTables : public testsupport::StandInTablesTest {
protected:
    void SetUp() override
    {
        o = testsupport::addLightingOrder(f);
        testsupport::writeReportFrame(f);
        // The line starts with # and the fragment's own name. For the second area it is read back
        // as "OSWTABWY.rtf t=1 lp=2 [Ciąg komunikacyjny]".
        for (const QString& name : kFragmentyOS)
            testsupport::writeFragment(f.folder, name, {"#" + name + " t=<NRTABELI> lp=<LP> [<MIEJSCEBADOSW>]"});
        // Three names in the brackets, since luminaires, zones and points each have a cursor of
        // their own that moves at a different time.
        for (const QString& name : kFragmentyOE)
            testsupport::writeFragment(f.folder, name,
                                       {"#" + name + " t=<NRTABELI> lp=<LP> [<RODZOPRAWY>|<STREFAOSWE>|<PUNKTOE>]"});
    }

    testsupport::LightingOrder o;
};

}  // namespace

TEST_F(LightingTables, LoopsPageBreaksAndNumbers)
{
    // Whatever layout code the settings hold, both domains write their only layout.
    for (const char* code : {"OS", "OE"})
        testsupport::setDomainSetting(f.dm().Database1, QLatin1String(code), QStringLiteral("Dane1A"),
                                      QStringLiteral("3"));
    // Set for OE alone, so the break before each OE room is ENDPSTR.rtf while the OS rooms keep
    // ENDPOZ.rtf.
    testsupport::setDomainSetting(f.dm().Database1, QStringLiteral("OE"), QStringLiteral("StrPionowa"), true);
    // Lp is raised after each row, so a closing fragment shows the next number: two areas take 1
    // and 2, and OSWTABWYEND reads 3. In "Korytarz główny" the zones hold points 1 to 2 and 3 to
    // 5, and the end reads 6. The first point of a zone uses OSWEWTABWY and the later ones
    // OSWEWTABWYSCAL. Luminaires have their own count, and Lp is back at 1 when they end.
    EXPECT_EQ(tables(), (QStringList{
                            "ENDPOZ.rtf",
                            // A room's header carries its first area, its closing fragment its last.
                            "OSWTABNAG.rtf t=1 lp=1 [Stanowisko kreślarskie]",
                            "OSWTABWY.rtf t=1 lp=1 [Stanowisko kreślarskie]",
                            "OSWTABWY.rtf t=1 lp=2 [Ciąg komunikacyjny]",
                            "OSWTABWYEND.rtf t=1 lp=3 [Ciąg komunikacyjny]",
                            "ENDPOZ.rtf",
                            // A room without areas still has its table.
                            "OSWTABNAG.rtf t=2 lp=1 []",
                            "OSWTABWYEND.rtf t=2 lp=1 []",
                            "ENDPSTR.rtf",
                            "OSWEWTABNAG.rtf t=3 lp=1 [Oprawa LED 3 W|Droga ewakuacyjna|P1]",
                            "OSWEWTABOPR.rtf t=3 lp=1 [Oprawa LED 3 W|Droga ewakuacyjna|P1]",
                            "OSWEWTABOPR.rtf t=3 lp=2 [Znak kierunkowy|Droga ewakuacyjna|P1]",
                            "OSWEWTABOPREND.rtf t=3 lp=1 [Znak kierunkowy|Droga ewakuacyjna|P1]",
                            "OSWEWTABWYNAG.rtf t=3 lp=1 [Znak kierunkowy|Droga ewakuacyjna|P1]",
                            // The points are numbered on through the zones of the room.
                            "OSWEWTABWYSTREFA.rtf t=3 lp=1 [Znak kierunkowy|Droga ewakuacyjna|P1]",
                            "OSWEWTABWY.rtf t=3 lp=1 [Znak kierunkowy|Droga ewakuacyjna|P1]",
                            "OSWEWTABWYSCAL.rtf t=3 lp=2 [Znak kierunkowy|Droga ewakuacyjna|P2]",
                            "OSWEWTABWYSTREFA.rtf t=3 lp=3 [Znak kierunkowy|Strefa otwarta|P3]",
                            "OSWEWTABWY.rtf t=3 lp=3 [Znak kierunkowy|Strefa otwarta|P3]",
                            "OSWEWTABWYSCAL.rtf t=3 lp=4 [Znak kierunkowy|Strefa otwarta|P4]",
                            "OSWEWTABWYSCAL.rtf t=3 lp=5 [Znak kierunkowy|Strefa otwarta|P5]",
                            "OSWEWTABWYEND.rtf t=3 lp=6 [Znak kierunkowy|Strefa otwarta|P5]",
                            "ENDPSTR.rtf",
                            // A room without luminaires and zones: every fragment but the rows, Lp 1.
                            "OSWEWTABNAG.rtf t=4 lp=1 [||]",
                            "OSWEWTABOPREND.rtf t=4 lp=1 [||]",
                            "OSWEWTABWYNAG.rtf t=4 lp=1 [||]",
                            "OSWEWTABWYEND.rtf t=4 lp=1 [||]",
                        }));
    // One table for each room, the two empty ones included; the count runs on from OS into OE.
    EXPECT_EQ(liczbaTabel, 4);
    // Progress is reported once for each domain, not for each room.
    EXPECT_EQ(progressAt.rows, (QList<std::pair<QString, QString>>{
                                   {QStringLiteral("Tabele - Oświetlenie miejsc pracy"), QStringLiteral("Gotowe")},
                                   {QStringLiteral("Tabele - Oświetlenie ewakuacyjne"), QStringLiteral("Gotowe")}}));
}

TEST_F(LightingTables, ValuesFormsAndAssessmentsOfTheFills)
{
    // Each case puts one line of placeholders into one fragment and lists what its uses print.
    // Assessments go by the stored value, not the printed one: 0.39999 prints as 0,4000 against
    // 0,4000 and still reads NIE, as does 40.04, printed 40,0, against 40. The points case starts
    // at P2 and then has P4 and P5, because P1 and P3 open their zones and go to another fragment.
    const struct {
        const char* label;
        const char* fragment;
        // Goes into OblNiepRozsz. Mode 2 prints an uncertainty as ±0,20, mode 3 as (+21,50) with
        // the one-sided sentence and k= 1,65.
        int escapeMode;  // the uncertainty mode of both methods
        // A placeholder that the fragment's fill does not serve stays in the text, so
        // <STANOWISKOH> and <MIEJSCEBADANH> appear unchanged in some expected lines.
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"OS rows: uniformity with two decimals more; a mean equal to the requirement passes; a missing uncertainty "
         "reads ---",
         "OSWTABWY.rtf", 3,
         "<LP>|<MIEJSCEBADOSW>|<RODZAJOSW>|<EPOMIAR>|<ESR>|<ENDN>|<RSR>|<RNDN>|<UESR>|<URSR>|<EOCENA>|<ROCENA>|<WSPROZH>",
         {"1|Stanowisko kreślarskie|ogólne|510;515;512|512,35|500,00|0,6543|0,6000|(+21,50)|(+0,0210)|TAK|TAK|"
          "liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95 % i "
          "współczynnika rozszerzenia k= 1,65.",
          "2|Ciąg komunikacyjny||100;90|100,00|100,00|0,4000|0,4000|(+4,00)|---|TAK|NIE|"
          "liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95 % i "
          "współczynnika rozszerzenia k= 1,65."}},
        {"OS room: its lighting as entered; a room without areas reads --- and passes its empty requirements",
         "OSWTABWYEND.rtf", 1, "<MIEJSCEBADANH>|<OSWIETLENIEOGOLNE>|<OSWOETLENIEMIEJSCOWE>|<WSKAZNIKRA>|<ESR>|<RSR>|"
         "<EOCENA>|<ROCENA>|<STANOWISKOH>",
         {"Biuro projektowe|Świetlówki LED|brak|80|100,00|0,4000|TAK|NIE|<STANOWISKOH>",
          "Archiwum||||---|---|TAK|TAK|<STANOWISKOH>"}},
        {"OE luminaires: counts as integers, a missing count 0", "OSWEWTABOPR.rtf", 2,
         "<LPO>|<RODZOPRAWY>|<SPOSOBZAWIESZENIA>|<WYSOPR>|<ILOSCOPR>|<NIECZYNNECHOPR>|<RAOPR>|<UWAGIOPR>",
         {"1|Oprawa LED 3 W|sufitowa|2,5 m|4|1|40|", "2|Znak kierunkowy|||0|0||"}},
        {"OE points: assessed against the zone's minimum, -- without one", "OSWEWTABWYSCAL.rtf", 2,
         "<LP>|<PUNKTOE>|<EIOE>|<EIPN>|<EMINNORMA>", {"2|P2|0,99|NIE|1", "4|P4|0,30|--|", "5|P5|0,30|--|"}},
        {"OE zones: requirements in the general form or empty, the ratio with one decimal, 40 against 40 passes and "
         "40,04 does not",
         "OSWEWTABWYSTREFA.rtf", 2,
         "<STREFAOSWE>|<ESRNORMA>|<EMINNORMA>|<EDENORMA>|<ESROE>|<UESROE>|<ESRPN>|<EMIN>|<UEMIN>|<EMAX>|<EDEOE>|"
         "<UEDEOE>|<EDEPN>|<EIPN>|<BADANEPOMIESZCZENIE>|<MIEJSCEBADANH>|<CZASZADZIALANIA>|<CZASSTOSOWANIA>",
         {"Droga ewakuacyjna|0,5|1|40|2,35|±0,20|TAK|1,00|±0,10|40,00|40,0|±0,4|TAK|TAK|Korytarz główny|"
          "<MIEJSCEBADANH>|do 5 s|1 h",
          "Strefa otwarta|0,5||40|0,40|---|NIE|---|---|---|40,0|---|NIE|--|Korytarz główny|<MIEJSCEBADANH>|do 5 s|1 h"}},
    };
    for (const auto& p : przypadki) {
        // The mode is a setting of the method in the database, so it is written for both domains
        // before the report of the case is built.
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina IN "
                                                "('OS', 'OE')"),
                                 {{QStringLiteral("t"), p.escapeMode}});
        EXPECT_EQ(wypelnione(QLatin1String(p.fragment), p.line), p.oczekiwane) << p.label;
        // Puts a neutral text back, so that this case's line does not turn up again in the report
        // of the next one.
        testsupport::writeFragment(f.folder, QLatin1String(p.fragment), {"#stand-in"});
    }
}

TEST_F(LightingTables, AnUncertaintyOfZeroPrintsOnlyAnEmptyOneReadsDashes)
{
    // The first area's and the first zone's uncertainties, of the family's own fill and of the
    // hand-made ratio columns alike.
    f.dm().Database1.execute(
        QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 3 WHERE Dziedzina IN ('OS', 'OE')"));
    const struct {
        const char* label;
        QVariant uncertainty;
        QString obszar, strefa;
    } przypadki[] = {
        {"empty", QVariant(), "---|---", "---|---|---"},
        {"zero", 0.0, "(+0,00)|(+0,0000)", "(+0,00)|(+0,00)|(+0,0)"},
        {"small", 0.004, "(+0,00)|(+0,0040)", "(+0,00)|(+0,00)|(+0,0)"},
    };
    for (const auto& p : przypadki) {
        // One value goes into both columns, but only for the first area. The check below therefore
        // looks at the first line of the result; value(0) gives an empty string, and so a plain
        // mismatch, if there is none.
        f.dm().Database1.execute(
            QStringLiteral(
                "UPDATE OSWWYNIKI SET USrednie = :u, URownomiernosc = :u WHERE Strefa = 'Stanowisko kreślarskie'"),
            {{QStringLiteral("u"), p.uncertainty}});
        // The same for the three uncertainties of the first zone.
        f.dm().Database1.execute(
            QStringLiteral(
                "UPDATE OSWEWWYNIKI SET UEsr = :u, UEmin = :u, URown = :u WHERE RodzajStrefy = 'Droga ewakuacyjna'"),
            {{QStringLiteral("u"), p.uncertainty}});
        EXPECT_EQ(wypelnione(QStringLiteral("OSWTABWY.rtf"), "<UESR>|<URSR>").value(0), p.obszar) << p.label;
        testsupport::writeFragment(f.folder, QStringLiteral("OSWTABWY.rtf"), {"#stand-in"});
        EXPECT_EQ(wypelnione(QStringLiteral("OSWEWTABWYSTREFA.rtf"), "<UESROE>|<UEMIN>|<UEDEOE>").value(0), p.strefa)
            << p.label;
        testsupport::writeFragment(f.folder, QStringLiteral("OSWEWTABWYSTREFA.rtf"), {"#stand-in"});
    }
}

TEST_F(LightingTables, MissingFragmentInTheMiddleOfATable)
{
    // This fragment is first needed for P2, the second point of the first zone, so the table is
    // already well under way when the builder looks for it.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/OSWEWTABWYSCAL.rtf")));
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // The error has to reach the caller as kit::Error and name the file; reaching ADD_FAILURE
    // means the builder passed over the gap.
    try {
        b.TabeleWynikow();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("OSWEWTABWYSCAL.rtf"))) << e.what();
    }
    // The workplace lighting was written; the emergency table stopped at the zone's first point.
    const QStringList zapisane = testsupport::standIns(b.Exit());
    // Exit still holds what was written before the error: both OS rooms are closed, and the last
    // line is P1, just before the missing fragment.
    EXPECT_EQ(zapisane.filter(QStringLiteral("OSWTABWYEND.rtf")).size(), 2);
    EXPECT_EQ(zapisane.last(), QStringLiteral("OSWEWTABWY.rtf t=3 lp=1 [Znak kierunkowy|Droga ewakuacyjna|P1]"));
}

// Uses the plain fixture, not LightingTables, because SetUp there would replace the very fragments
// under test.
TEST(ShippedLightingFragments, FilledWhole)
{
    testsupport::DataModuleFixture f;
    testsupport::addLightingOrder(f);
    const QString rtfText = testsupport::wholeReport(f).join(QStringLiteral("\r\n"));
    // An empty text contains no placeholder and would pass the next check, so it is ruled out
    // first.
    ASSERT_FALSE(rtfText.isEmpty());
    // Matches capitals and digits in angle brackets, the form of the placeholders in the
    // fragments, such as <LP>.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    EXPECT_FALSE(placeholder.match(rtfText).hasMatch()) << placeholder.match(rtfText).captured().toStdString();
    EXPECT_TRUE(testsupport::bracesBalanced(rtfText));
    for (const char* o : {"Tabela nr 1.", "Tabela nr 4.", "512,35", "0,6543", "Oprawa LED 3 W", "40,0", "P5"})
        EXPECT_TRUE(rtfText.contains(QLatin1String(o))) << o;
    // The order has four rooms, so the numbering must end at 4.
    EXPECT_FALSE(rtfText.contains(QLatin1String("Tabela nr 5.")));
}

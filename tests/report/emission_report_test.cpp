// The test report of noise emitted to the environment on stand-in fragments that record their
// name and the values put into them: the sections and how often each repeats, the blocks and rows
// of the results table, the first and the last page, the values and their forms, what a run
// leaves open, and what the window writes when a fragment is missing.
#include "report/emission_report_window.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/emission_order.h"
#include "report/stand_in_tables.h"
#include "report/whole_report.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using report::EmissionReport;

namespace {

// Every fragment the run may read, with what its stand-in records.
const std::pair<const char*, const char*> kFragmenty[] = {
    {"STARTD.rtf", ""}, {"STARTDN.rtf", ""}, {"STARTDS.rtf", ""}, {"STARTDNS.rtf", ""}, {"START.rtf", ""},
    {"STARTN.rtf", ""}, {"STARTS.rtf", ""}, {"STARTNS.rtf", ""}, {"KLIENT.rtf", " <KLIENTNAZWA>"},
    {"TYTULSPRAWOZDANIAHE.rtf", ""}, {"NRSPRAWOZDANIA.rtf", ""}, {"NUMERZLECENIA.rtf", ""}, {"WYKONAWCY.rtf", ""},
    {"WYKONAWCYINRSPR.rtf", " <DATABADAN>|<DATASPRAWOZDANIA>"}, {"ZARZODZANIE.rtf", ""},
    {"ENDPSTR.rtf", " <NR>"}, {"ENDPSTRN.rtf", " <NR>"}, {"ENDPSTRS.rtf", " <NR>"}, {"ENDPSTRNIS.rtf", " <NR>"},
    {"ENDPOZ.rtf", " <NR>"}, {"ENDPOZN.rtf", " <NR>"}, {"ENDPOZS.rtf", " <NR>"}, {"ENDPOZNIS.rtf", " <NR>"},
    {"OSTATNIAZAWARTOSC.rtf", " <NR>"}, {"OSTATNIACZESCINFO.rtf", " <NR>"}, {"OSTATNIAOSWIADCZENIE.rtf", " <NR>"},
    {"OSTATNIAKONIEC.rtf", " <NR> <SPRAWOZDANIAOPRACOWAL>|<DATASPRAWOZDANIA>"},
    {"HSROWSTEPA.rtf", ""}, {"HSROWSTEPAZRODLANAG.rtf", ""}, {"HSROWSTEPAZRODLA.rtf", " <ZRUDLOHALASU>"},
    {"HSROWSTEPAZRODLAEND.rtf", ""}, {"HSROWSTEPB.rtf", ""}, {"HSROWSTEPPUNKTYNAG.rtf", ""},
    {"HSROWSTEPPUNKTY.rtf", " <NRPKT>"}, {"HSROWSTEPPUNKTYEND.rtf", ""}, {"HSROWSTEPC.rtf", ""},
    {"HSROWYPNAG.rtf", ""}, {"HSROWYPWIERSZE.rtf", " <LP>"}, {"HSROWYPEND.rtf", ""}, {"HSROWSTEPD.rtf", ""},
    {"HSROWARMETNAG.rtf", ""}, {"HSROWARMETPKT.rtf", " <NRPKT>"}, {"HSROWARMETEND.rtf", ""}, {"HSROWSTEPE.rtf", ""},
    {"HSRTABA.rtf", ""}, {"HSRTABNAG.rtf", ""}, {"HSRTABWPUNKT.rtf", " <NR> <LAKD> <TOD>"},
    {"HSRTABWZRUDLO.rtf", " <NR> <LAKD> <TOD>"}, {"HSRTABWWYNIK.rtf", " <NR> <LAKD> <TOD>"},
    {"HSRTABWNC.rtf", " <NR> <LAKN> <TON>"}, {"HSRTABWNC_P.rtf", " <NR> <LAKN> <TON>"},
    {"HSRTABWZRUDLONOC.rtf", " <NR> <LAKN> <TON>"}, {"HSRTABWWYNIKNOC.rtf", " <NR> <LAKN> <TON>"},
    {"HSRTABEND.rtf", ""}, {"HSRTABOBJ.rtf", ""}, {"HSROWSTEPF.rtf", ""}};

// Each fragment is replaced by one line holding "#", its own name and some placeholders, so the
// finished report reads as a list of the fragments used, in order, with the values put in. Tests
// compare that list whole through przebieg(), or give one fragment a line of their own through
// zapisy().
class EmissionRun : public ::testing::Test {
protected:
    // The installation comes first, because it leaves the emission tables closed and they are
    // opened again further down.
    void SetUp() override
    {
        e = testsupport::addEmissionInstallation(f);
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        // The leading "#" lets standIns() tell these lines from the ones the report adds itself,
        // such as empty paragraphs.
        for (const auto& [label, zapis] : kFragmenty)
            fragment(QLatin1String(label), {QStringLiteral("#") + QLatin1String(label) + QString::fromUtf8(zapis)});
        // The page switches start off, so a test sees only the first-page, last-page, header and
        // footer parts it turns on with ustaw().
        testsupport::setAll(f.dm().Database1, "RaportOgolne",
                            {"Drukuj1Strone", "OpisNaglowek", "OpisStopka", "OstatniaStrona", "OstatniaZawartosc",
                             "OstatniaInfo", "OstatniaOswiadczenia", "OststniaKoniec", "Str1Naglowek", "Str1Stopka",
                             "Str1Klient", "Str1TytulSpr", "Str1NrSprawozdania", "Str1NrZlecenia", "Str1Wykonawcy",
                             "Str1ZarzodzDok"},
                            false);
        // In mode 0 Polish letters stay as they are, so the expected texts can be written plainly.
        TrybWordFont = 0;
        // As the description window leaves them: the description, its sources and its points open.
        for (const char* label : {"THalSrZlecenie", "THalSrZrodlo", "THalSrPunkt"}) {
            kit::db::Table& t = f.dm().DatasetNamed(QLatin1String(label));
            if (!t.isOpen())
                t.open();
        }
        // The report is made for the current description. A failed assertion in SetUp() also keeps
        // the test body from running.
        ASSERT_TRUE(descriptions().locate(QStringLiteral("NumerRec"), e.description));
    }
    void TearDown() override
    {
        // The mode is program-wide, and one test sets it to 1; without this the tests after it
        // would see escaped letters.
        TrybWordFont = 0;
        // The window test installs callbacks that refer to its own local variables. Those are gone
        // by now, so the callbacks must not stay behind.
        MainProgressBar = {};
    }

    kit::db::Table& descriptions() { return f.dm().DatasetNamed(QStringLiteral("THalSrZlecenie")); }
    void fragment(const QString& name, const QStringList& lines)
    {
        testsupport::writeFragment(f.folder, name, lines);
    }
    void ustaw(const QStringList& fields, const QVariant& val)
    {
        testsupport::setAll(f.dm().Database1, "RaportOgolne", fields, val);
    }
    // The stand-ins of one run, as they recorded themselves.
    QStringList przebieg()
    {
        // A new builder per call, so only the tables, the settings and the fragment files carry
        // anything from one run to the next.
        EmissionReport builder(f.dm());
        return testsupport::standIns(builder.Create());
    }
    // The stand-in of `name` made of `line`; what it wrote in one run.
    QStringList zapisy(const char* name, const QString& line)
    {
        // The new line does not contain the fragment's name, so tests start it with a letter such
        // as "V " or "U " to recognise it. The change stays for later runs of the same test.
        fragment(QLatin1String(name), {QStringLiteral("#") + line});
        return przebieg();
    }

    testsupport::DataModuleFixture f;
    testsupport::EmissionInstallation e;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Compares the complete list, so a section printed twice, left out or moved fails here.
TEST_F(EmissionRun, SectionsRepeatPerSourceAndPointAndTheResultsTableHasABlockPerRecord)
{
    // In the second source's name the braces and the backslash come out escaped, while its <TD>
    // stays as typed and is not replaced by a temperature. In the table the first reading of a
    // record opens a block with its own fragment and the further ones use HSRTABWWYNIK or
    // HSRTABWWYNIKNOC, counting from 1 in each record.
    const QStringList oczekiwane =
        QStringList{"STARTD.rtf", "HSROWSTEPA.rtf", "HSROWSTEPAZRODLANAG.rtf", "HSROWSTEPAZRODLA.rtf Sprężarka powietrza",
                    "HSROWSTEPAZRODLA.rtf Wentylator \\{\\\\par <TD>\\} dachowy",
                    "HSROWSTEPAZRODLA.rtf Wentylator ścienny", "HSROWSTEPAZRODLAEND.rtf", "HSROWSTEPB.rtf",
                    "HSROWSTEPPUNKTYNAG.rtf", "HSROWSTEPPUNKTY.rtf P1", "HSROWSTEPPUNKTY.rtf P2",
                    "HSROWSTEPPUNKTYEND.rtf", "HSROWSTEPC.rtf", "HSROWYPNAG.rtf", "HSROWYPWIERSZE.rtf 1",
                    "HSROWYPWIERSZE.rtf 2", "HSROWYPEND.rtf", "HSROWSTEPD.rtf", "HSROWARMETNAG.rtf",
                    "HSROWARMETPKT.rtf P1", "HSROWARMETPKT.rtf P2", "HSROWARMETEND.rtf", "HSROWSTEPE.rtf",
                    // Without a header or footer the breaks go in as they stand.
                    "ENDPOZ.rtf <NR>",
                    "HSRTABA.rtf", "HSRTABNAG.rtf",
                    // P1: the day record's three readings, then the night heading after the day rows.
                    "HSRTABWPUNKT.rtf 1 65,3 120", "HSRTABWWYNIK.rtf 2 70,1 60", "HSRTABWWYNIK.rtf 3 68,0 90",
                    "HSRTABWNC.rtf 1 50,2 300", "HSRTABWWYNIKNOC.rtf 2 49,8 300",
                    // P2 has night records only.
                    "HSRTABWNC_P.rtf 1 44,1 600", "HSRTABEND.rtf", "HSRTABOBJ.rtf", "ENDPSTR.rtf <NR>", "HSROWSTEPF.rtf"};
    EXPECT_EQ(przebieg(), oczekiwane);
    // A run ends with the points on the last one, so the second is whole only if it goes back to
    // the first point by itself.
    EXPECT_EQ(przebieg(), oczekiwane) << "a second run is whole again";

    // Without sources the list's header and end touch; the points' sections stay.
    kit::db::Table& sources = f.dm().DatasetNamed(QStringLiteral("THalSrZrodlo"));
    // Removing a record moves the current one, so the loop starts from the first again until the
    // table is empty.
    while (!sources.isEmpty()) {
        sources.first();
        sources.remove();
    }
    const QStringList withNeither = przebieg();
    const qsizetype nag = withNeither.indexOf(QStringLiteral("HSROWSTEPAZRODLANAG.rtf"));
    // indexOf() gives -1 for an absent entry, and nag + 1 would then point at the first line of
    // the report.
    ASSERT_GE(nag, 0);
    EXPECT_EQ(withNeither.value(nag + 1), QStringLiteral("HSROWSTEPAZRODLAEND.rtf"));
    EXPECT_EQ(withNeither.count(QStringLiteral("HSROWSTEPPUNKTY.rtf P1")), 1);
}

// Adds two more day records and two more night records to P2, which had a single night record.
// With day rows before it, its first night block opens with HSRTABWNC instead of HSRTABWNC_P.
TEST_F(EmissionRun, FurtherRecordsOfAPointOpenTheirOwnBlocksAndNumberTheirRowsAgain)
{
    kit::db::Table& points = f.dm().DatasetNamed(QStringLiteral("THalSrPunkt"));
    // The records added below go under the current point, so P2 has to be current.
    ASSERT_TRUE(points.locate(QStringLiteral("NumerRec"), e.points.value(1)));
    kit::db::Table& day = f.dm().DatasetNamed(QStringLiteral("THalSrDzWyniki"));
    kit::db::Table& noc = f.dm().DatasetNamed(QStringLiteral("THalSrNoWyniki"));
    day.open();
    noc.open();
    // The blank item between the semicolons is dropped and the blanks around the others are
    // trimmed, which leaves two readings numbered 1 and 2.
    testsupport::addRecord(day, {{"CzasTp", QStringLiteral("480")}, {"LAK", QStringLiteral("55,0/60 ; ;56,5/30")}});
    // Typed with a decimal point and without a level: the point is lost, the level empty.
    testsupport::addRecord(day, {{"CzasTp", QStringLiteral("120")}, {"LAK", QStringLiteral("65.3/120; /45")}});
    // A level with nothing after the slash: the row is printed with an empty duration.
    testsupport::addRecord(noc, {{"CzasTp", QStringLiteral("60")}, {"LAK", QStringLiteral("40,0/")}});
    // A list without a number still opens its block; no reading prints nothing.
    testsupport::addRecord(noc, {{"CzasTp", QStringLiteral("60")}, {"LAK", QStringLiteral("brak")}});
    // The tables go back to being closed, the state in which addEmissionInstallation() left them.
    day.close();
    noc.close();

    QStringList table = przebieg();
    // Starts at P1's night rows; what stands before them is covered by the test above.
    table = table.mid(table.indexOf(QStringLiteral("HSRTABWNC.rtf 1 50,2 300")));
    // The first day record of the point opens with HSRTABWPUNKT and the next with HSRTABWZRUDLO;
    // the first night record opens with HSRTABWNC and the next ones with HSRTABWZRUDLONOC.
    // "65.3/120" prints as 653, "/45" as an empty level with 45, and "brak" as a row with its
    // number alone.
    EXPECT_EQ(table.mid(0, 11),
              (QStringList{"HSRTABWNC.rtf 1 50,2 300", "HSRTABWWYNIKNOC.rtf 2 49,8 300", "HSRTABWPUNKT.rtf 1 55,0 60",
                           "HSRTABWWYNIK.rtf 2 56,5 30", "HSRTABWZRUDLO.rtf 1 653 120", "HSRTABWWYNIK.rtf 2  45",
                           "HSRTABWNC.rtf 1 44,1 600", "HSRTABWZRUDLONOC.rtf 1 40,0 ", "HSRTABWZRUDLONOC.rtf 1  ",
                           "HSRTABEND.rtf", "HSRTABOBJ.rtf"}));
}

TEST(EmissionReadings, ListsSplitIntoLevelsAndDurations)
{
    // Each case gives the list as typed, its items after splitting, then the levels and the
    // durations. Empty items vanish, a decimal point is dropped so that "65.3" becomes "653", and
    // a level of 36 digits keeps its first 32 although the item itself stays whole.
    const struct {
        const char* lak;
        QStringList items, poziomy, czasy;
    } przypadki[] = {
        {"65,3/120; 70,1/60", {"65,3/120", "70,1/60"}, {"65,3", "70,1"}, {"120", "60"}},
        {";;  65,3/120;;", {"65,3/120"}, {"65,3"}, {"120"}},
        {"65.3/120", {"653/120"}, {"653"}, {"120"}},
        {"/120; 65,3/", {"/120", "65,3/"}, {"", "65,3"}, {"120", ""}},
        // No "/": the level stays empty and the whole item is the duration.
        {"65,3", {"65,3"}, {""}, {"65,3"}},
        {"123456789012345678901234567890123456/1", {"123456789012345678901234567890123456/1"},
         {"12345678901234567890123456789012"}, {"1"}},
        {"", {}, {}, {}},
    };
    testsupport::DataModuleFixture f(false);
    // One builder reads all the cases in turn, so each reading has to replace the lists of the one
    // before: the last case, an empty text, must leave both empty.
    EmissionReport builder(f.dm());
    for (const auto& p : przypadki) {
        EXPECT_EQ(EmissionReport::RozbijListeLiczb(QString::fromUtf8(p.lak)), p.items) << p.lak;
        builder.WczytajTabliceLiczb(QString::fromUtf8(p.lak));
        // Row 0 holds the levels and row 1 the durations, with equal indexes belonging to one
        // reading.
        EXPECT_EQ(builder.TablicaLiczb()[0], p.poziomy) << p.lak;
        EXPECT_EQ(builder.TablicaLiczb()[1], p.czasy) << p.lak;
    }
}

// Looks only at the two ends of the report, first with both pages printed and then with header and
// footer instead.
TEST_F(EmissionRun, FirstPageAndLastPageByTheirSwitches)
{
    ustaw({"Drukuj1Strone", "Str1TytulSpr", "Str1NrZlecenia", "Str1Wykonawcy", "OstatniaStrona", "OstatniaInfo",
           "OststniaKoniec"},
          true);
    EmissionReport builder(f.dm());
    const QStringList document = builder.Create();
    // The same paragraph also separates the two staff names in the closing fragment.
    const QString akapit = QStringLiteral("{\\f16\\fs22 \\par }");
    // Four empty paragraphs before the report's own title, one before the staff and order number.
    EXPECT_EQ(document.mid(0, 10),
              (QStringList{"#START.rtf", akapit, akapit, akapit, akapit, "#TYTULSPRAWOZDANIAHE.rtf", akapit,
                           "#WYKONAWCYINRSPR.rtf 12.08.2024|14.08.2024", "#ENDPSTR.rtf <NR>", "#HSROWSTEPA.rtf"}));
    // The last page numbers the fragments it printed before each; the closing one reads whole.
    const QStringList przebiegi = testsupport::standIns(document);
    // With the order number and the staff both switched on, one joint fragment printed them above;
    // here the count starts at 0, so the second fragment of the last page gets 1.
    EXPECT_EQ(przebiegi.mid(przebiegi.size() - 4),
              (QStringList{"HSROWSTEPF.rtf", "ENDPSTR.rtf <NR>", "OSTATNIACZESCINFO.rtf 0",
                           "OSTATNIAKONIEC.rtf 1 Józef Łęcki{\\f16\\fs22 \\par }Anna Źródłowska|14.08.2024"}));
    EXPECT_EQ(document.last(), QStringLiteral("}"));

    // Both header switches: the first page is not read, the opening has the header and footer.
    ustaw({"Drukuj1Strone", "OstatniaStrona"}, false);
    // The Str1 switches are still on from above, yet nothing of the first page is printed once
    // Drukuj1Strone is off.
    ustaw({"OpisNaglowek", "OpisStopka"}, true);
    const QStringList opisowe = przebieg();
    EXPECT_EQ(opisowe.first(), QStringLiteral("STARTDNS.rtf"));
    // With header and footer the breaks use other fragments, and their <NR> is filled in, here
    // with 0.
    EXPECT_TRUE(opisowe.contains(QStringLiteral("ENDPOZNIS.rtf 0")));
    EXPECT_EQ(opisowe.value(opisowe.size() - 2), QStringLiteral("ENDPSTRNIS.rtf 0"));
}

TEST_F(EmissionRun, EmptyDatesPrintEmpty)
{
    // The dates are cleared by SQL, past the open table, so the table has to be refreshed and the
    // description found again before a run.
    f.dm().Database1.execute(QStringLiteral("UPDATE HALSRZLEC SET DataBadan = NULL, DataObliczen = NULL WHERE NumerRec = :k"),
                             {{QStringLiteral("k"), e.description}});
    descriptions().refresh();
    ASSERT_TRUE(descriptions().locate(QStringLiteral("NumerRec"), e.description));
    // The joint fragment of staff and order number prints both dates, so the first page is needed
    // as well.
    ustaw({"Drukuj1Strone", "Str1NrZlecenia", "Str1Wykonawcy"}, true);
    // The brackets make an empty value visible: two absent dates give "[][]", with no mark or zero
    // date in between.
    EXPECT_TRUE(zapisy("HSROWSTEPE.rtf", QStringLiteral("[<DATABADAN>][<DATAOBLICZEN>]"))
                    .contains(QStringLiteral("[][]")));
    EXPECT_TRUE(przebieg().contains(QStringLiteral("WYKONAWCYINRSPR.rtf |")));
}

// Runs the report under several settings of the method and reads the values from one row of the
// results table.
TEST_F(EmissionRun, ValuesOfThePointAndTheRowsByTheMethod)
{
    const QString line = QStringLiteral("V <LSRD>|<LTD>|<LED>|<LHD>|<ULHD>|<LHN>|<ULHN>|<TPD>|<TLOID>");
    // Here escapeMode is the method's OblNiepRozsz, the form of the uncertainty, and not the
    // escaping mode in TrybWordFont. With 3 the value 2.08 prints as "(+2,1)", with 2 as "±2,1";
    // at no decimals 68.25 prints as "68". The last two columns are stored as text, so they read
    // 480 and 44,2 in each case.
    const struct {
        int decimals, escapeMode;
        const char* oczekiwane;
    } przypadki[] = {
        {1, 3, "V 68,3|44,2|68,2|47,4|(+1,4)|47,0|(+2,1)|480|44,2"},
        {1, 2, "V 68,3|44,2|68,2|47,4|±1,4|47,0|±2,1|480|44,2"},
        {0, 1, "V 68|44|68|47|±1|47|±2|480|44,2"},
        {2, 3, "V 68,25|44,20|68,23|47,40|(+1,40)|46,99|(+2,08)|480|44,2"},
    };
    for (const auto& p : przypadki) {
        // The table is changed directly and nothing is refreshed here, so the run that follows has
        // to read the method anew.
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = :m, OblNiepRozsz = :t WHERE NumerRec = :k"),
                                 {{QStringLiteral("m"), p.decimals}, {QStringLiteral("t"), p.escapeMode},
                                  {QStringLiteral("k"), f.methodByDomain.value(QStringLiteral("HZ"))}});
        EXPECT_TRUE(zapisy("HSRTABWPUNKT.rtf", line).contains(QString::fromUtf8(p.oczekiwane))) << p.oczekiwane;
    }
    // The second point has no day values: the marks, and no uncertainty at all.
    EXPECT_TRUE(zapisy("HSRTABWNC_P.rtf", line + QStringLiteral("|<LSRN>|<LTN>|<LEN>"))
                    .contains(QStringLiteral("V --|--|--|--||41,20|(+1,90)|||44,10|--|44,10")));

    // The footnote of the uncertainty by the mode; a method without one prints none.
    const std::pair<int, const char*> stopki[] = {
        {3, "liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95 % i "
            "współczynnika rozszerzenia k= 1,65."},
        {2, "liczba po znaku ± jest wartością niepewności rozszerzonej dla poziomu ufności 95% i współczynnika "
            "rozszerzenia k=2."},
        {1, "liczba po znaku ± jest wartością niepewności standardową."},
        {0, ""}};
    // The two decimals of the last case above stay in force; only the form of the uncertainty
    // changes from here on.
    for (const auto& [escapeMode, rtfText] : stopki) {
        f.dm().Database1.execute(
            QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE NumerRec = :k"),
            {{QStringLiteral("t"), escapeMode}, {QStringLiteral("k"), f.methodByDomain.value(QStringLiteral("HZ"))}});
        // Comparing the whole filtered list proves that the line occurs once, and for 0 that
        // nothing follows the "O ".
        EXPECT_EQ(zapisy("HSRTABOBJ.rtf", QStringLiteral("O <WSPROZH>")).filter(QStringLiteral("O ")),
                  QStringList{QStringLiteral("O ") + QString::fromUtf8(rtfText)})
            << escapeMode;
    }
}

TEST_F(EmissionRun, DescriptionSourcesAndPointsAsTypedAndEscaped)
{
    // Mode 1 writes each Polish letter as a group of its own, so "ł" becomes {\f16 \'b3}, with the
    // letter's Windows-1250 byte in hexadecimal.
    TrybWordFont = 1;
    const QStringList a = zapisy("HSROWSTEPA.rtf",
                                 QStringLiteral("A <CHARAKTERDZIALALNOSCI>|<DATACZASBADAN>|<TABEL>|<NRK>|<KLIENTNAZWA>"));
    // The typed line break becomes " \par ", and <NRK> stays because this section puts no value
    // into it. The typographic quotation marks are not escaped in the builder's lines.
    EXPECT_TRUE(a.contains(QStringLiteral("A Zak{\\f16 \\'b3}ad produkcyjny \\par praca dwuzmianowa|"
                                          "12.08.2024, 10:00-12:00 i 22:30-23:30|1|<NRK>|"
                                          "Zak{\\f16 \\'b3}ad {\\f16 \\'8c}l{\\f16 \\'b9}ski \u201e{\\f16 \\'af}ubr\u201d "
                                          "Sp{\\f16 \\'f3}{\\f16 \\'b3}ka z o.o.")))
        << a.join('\n').toStdString();
    // A source's name that looks like RTF or a placeholder is text; the point's weather is as stored.
    const QStringList z = zapisy("HSROWSTEPAZRODLA.rtf", QStringLiteral("Z <ZRUDLOHALASU>|<CZASPRACYZRODLA>|<TD>"));
    // The <TD> inside the name survives while the one after it is replaced by 12,5, so a value put
    // in is not searched for placeholders again.
    EXPECT_TRUE(z.contains(QStringLiteral("Z Wentylator \\{\\\\par <TD>\\} dachowy|6:00-22:00|12,5")))
        << z.join('\n').toStdString();
    // Five day values and five night values of the first point, in the order of their columns and
    // with their commas untouched.
    const QStringList p = zapisy("HSROWARMETPKT.rtf", QStringLiteral("P <NRPKT>|<TD>|<RHD>|<PD>|<WAD>|<KWD>|<TN>|<RHN>|<PN>|<WAN>|<KWN>"));
    EXPECT_TRUE(p.contains(QStringLiteral("P P1|12,5|61|1012|1,5|NW|9,0|74|1013|0,8|W")));
    // The description's and the point's typed texts too, a placeholder among them included.
    const QStringList u = zapisy("HSROWSTEPPUNKTY.rtf", QStringLiteral("U <OBIEKTYODBIJAJOCE>|<UWAGIPKT>|<NRPKT>"));
    // Each point gives one line. The <NRPKT> typed in the remark stays while the real one becomes
    // P1, and P2, which has no remark, leaves nothing between the bars.
    EXPECT_EQ(u.filter(QStringLiteral("U ")),
              (QStringList{"U Ekran \\{akustyczny\\} \\\\ <TD> 3 m|Przejazd \\{auta\\} \\\\b <NRPKT> "
                           "pomini{\\f16 \\'ea}to|P1",
                           "U Ekran \\{akustyczny\\} \\\\ <TD> 3 m||P2"}));
    const QStringList b = zapisy("HSROWSTEPB.rtf", QStringLiteral("B <OPISLOKALIZACJI>|<DOPLAD>|<DOPLAN>|<DATADECYZJI>"));
    EXPECT_TRUE(b.contains(QStringLiteral("B Na granicy terenu chronionego|50|40|15.03.2023")));
}

// Covers both starting states and a run broken off by an exception, since a dataset left open or
// closed by mistake would disturb the windows that share it.
TEST_F(EmissionRun, TheRunLeavesTheDatasetsItOpensAsItFoundThem)
{
    DataModule& dm = f.dm();
    // These four are opened by the run itself when they are closed.
    const QList<kit::db::Dataset*> datasets{&dm.TLaboratorium, &dm.TMetodaWybrana,
                                            &dm.DatasetNamed(QStringLiteral("THalSrDzWyniki")),
                                            &dm.DatasetNamed(QStringLiteral("THalSrNoWyniki"))};
    // Both rounds are needed: a run that always closed them would pass the first and fail the
    // second.
    for (const bool opened : {false, true}) {
        for (kit::db::Dataset* d : datasets) {
            if (opened)
                d->open();
            else
                d->close();
        }
        // Shows that the run really read the day results, so the states compared below are those
        // after a full report.
        const QStringList p = przebieg();
        EXPECT_TRUE(p.contains(QStringLiteral("HSRTABWPUNKT.rtf 1 65,3 120"))) << opened;
        for (kit::db::Dataset* d : datasets)
            EXPECT_EQ(d->isOpen(), opened);
        // The description window's own stay open, the points on the last one walked.
        EXPECT_TRUE(descriptions().isOpen());
        EXPECT_EQ(dm.DatasetNamed(QStringLiteral("THalSrPunkt")).fieldByName(QStringLiteral("NumPunktuPom")).asString(),
                  QStringLiteral("P2"));
    }
    // Also when a fragment fails half-way.
    for (kit::db::Dataset* d : datasets)
        d->close();
    // This fragment is first needed for P1's second reading, in the middle of the results table,
    // when the datasets are already in use. The exception has to reach the caller and the datasets
    // still have to be closed on the way.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/HSRTABWWYNIK.rtf")));
    EmissionReport builder(dm);
    EXPECT_THROW(builder.Create(), kit::Error);
    for (kit::db::Dataset* d : datasets)
        EXPECT_FALSE(d->isOpen());
}

// Both attempts take place in one opening of the window: the first fails for want of a fragment,
// the second succeeds once it is back.
TEST_F(EmissionRun, TheWindowWritesTheWholeFileOrNothingAndAMissingFragmentIsNamed)
{
    QList<int> progress;
    bool pokazany = false;
    // The three callbacks show the bar, report a step and hide the bar; they write to the
    // variables above by reference.
    MainProgressBar = {[&] { pokazany = true; }, [&](int v) { progress << v; }, [&] { pokazany = false; }};
    const QString target = f.folder.file(QStringLiteral("TEMP/halas.rtf"));
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/HSROWYPWIERSZE.rtf")));
    int uruchomien = 0;
    testsupport::ModalDriver driver([&](QDialog& d) {
        ++uruchomien;
        auto& w = static_cast<report::EmissionReportWindow&>(d);
        EXPECT_EQ(d.objectName(), QStringLiteral("TForm133"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Utwórz sprawozdanie z badań."));
        // The proposed name is the client's in capitals, without the quotation marks and without
        // "Spółka z o.o.".
        EXPECT_EQ(w.Edit1()->text(), f.folder.file(QStringLiteral("TEMP/ZAKŁAD ŚLĄSKI ŻUBR.rtf")));
        // "..." with a name without ".rtf".
        dialogs.push(kit::forms::Answer::file(f.folder.file(QStringLiteral("TEMP/halas"))));
        QTest::mouseClick(w.SpeedButton1(), Qt::LeftButton);
        // The chosen name had no extension, so ".rtf" has been added to it.
        EXPECT_EQ(w.Edit1()->text(), target);
        // "Utwórz sprawozdanie": the message names the fragment.
        QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        // last() needs a list that is not empty, so this has to be asserted and not merely
        // expected.
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("HSROWYPWIERSZE.rtf"))) << dialogs.texts().last().toStdString();
        EXPECT_TRUE(w.Label2()->isVisibleTo(&w));
        // After the failure no part of a file is left, the window stays open for another try and
        // the progress bar is hidden again.
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(pokazany);
        // Put back without its name, so the equipment rows read just "1" and "2" and can be picked
        // out of the file below.
        fragment(QStringLiteral("HSROWYPWIERSZE.rtf"), {"#<LP>"});
        // Drops the steps of the failed attempt, so the comparison at the end sees those of the
        // successful one.
        progress.clear();
        dialogs.push(kit::forms::Answer::no());  // not opened now
        QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // Returns only when the window has closed, so the checks below see the final state.
    report::OpenEmissionReport(e.description);
    EXPECT_EQ(uruchomien, 1);
    // The window's global pointer is cleared, so nothing can reach the closed window through it.
    EXPECT_EQ(report::Form133, nullptr);
    EXPECT_EQ(progress, (QList<int>{5, 95, 100}));
    QFile rtfFile(target);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QStringList outLines = QString::fromUtf8(rtfFile.readAll()).split(QStringLiteral("\r\n"));
    // The pattern accepts a line of exactly one digit, which only the two equipment rows are.
    EXPECT_EQ(testsupport::standIns(outLines).filter(QRegularExpression(QStringLiteral("^\\d$"))),
              (QStringList{"1", "2"}));
    // The file ends with a line break, so splitting gives an empty last item and the closing brace
    // is the one before it.
    EXPECT_EQ(outLines.value(outLines.size() - 2), QStringLiteral("}"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Przygotowano sprawozdanie z badań: ") + target +
                                          QStringLiteral("\nCzy chcesz otworzyć sprawozdanie."));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Checks the equipment list with a foreign instrument in the same order, then with no instrument
// at all.
TEST_F(EmissionRun, TheEquipmentListIsTheScopeLinesOwnAndAbsentWithoutAny)
{
    DataModule& dm = f.dm();
    fragment(QStringLiteral("HSROWYPWIERSZE.rtf"), {"#<LP>|<WYPNAZWA>|<WYPSTANPO>"});
    // An instrument of another scope line of the order is not in it.
    const int hz = e.scope;
    // Adding the scope line makes it the current one, so the instrument added next belongs to it
    // and not to the noise line.
    testsupport::addRecord(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("HS"))}});
    testsupport::addRecord(dm.TWyposZlec, {{"NrWyposazenia", f.equipmentNo}, {"StanPrPom", true}});
    // The report works from the current scope line and description, so both are found again after
    // the detour.
    ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NumerRec"), hz));
    ASSERT_TRUE(descriptions().locate(QStringLiteral("NumerRec"), e.description));
    const QStringList rows = przebieg().filter(QRegularExpression(QStringLiteral("^\\d\\|")));
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    // The order of the two rows is not laid down here, so either may be the one that ends in
    // "sprawny".
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral("|sprawny")) || rows.last().endsWith(QStringLiteral("|sprawny")))
        << rows.join('\n').toStdString();

    // Empties the list of the current scope line only; the table shows no records of the other
    // one.
    while (!dm.TWyposZlec.isEmpty()) {
        dm.TWyposZlec.first();
        dm.TWyposZlec.remove();
    }
    const QStringList withNeither = przebieg();
    // Unlike the list of sources, which keeps its heading and end when empty, the equipment list
    // disappears whole, and HSROWSTEPD follows HSROWSTEPC directly.
    EXPECT_FALSE(withNeither.contains(QStringLiteral("HSROWYPNAG.rtf")));
    EXPECT_FALSE(withNeither.contains(QStringLiteral("HSROWYPEND.rtf")));
    EXPECT_EQ(withNeither.value(withNeither.indexOf(QStringLiteral("HSROWSTEPC.rtf")) + 1),
              QStringLiteral("HSROWSTEPD.rtf"));
}

// The vibration results tables of the report: on stand-in fragments that record their name,
// table number, row number and task, the two layouts of DO and DM with their loops, page breaks
// and table numbers, the values, forms and marks of the two fills, and a fragment missing in the
// middle of a table; from the shipped fragments, a report of both layouts with nothing left
// unfilled, that a real word processor (LibreOffice, headless) shows.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/text/win1250.h"
#include "report/stand_in_tables.h"
#include "report/vibration_order.h"
#include "report/whole_report.h"
#include "support/word_processor.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The first eight names belong to DO and the last eight to DM. Within each eight, the first four
// make up the standard layout and the other four the continuous one.
const QStringList kFragmenty = {
    "DRGOGTABNAG.rtf",      "DRGOGTABWY.rtf",       "DRGOGTABWYEND.rtf",    "DRGOGTABOCENA.rtf",
    "DrganiaOTabela3A.rtf", "DrganiaOTabela3B.rtf", "DrganiaOTabela3C.rtf", "DrganiaOTabela3D.rtf",
    "DRGMITABNAG.rtf",      "DRGMITABWY.rtf",       "DRGMITABWYEND.rtf",    "DRGMITABOCENA.rtf",
    "DrganiaMTabela3A.rtf", "DrganiaMTabela3B.rtf", "DrganiaMTabela3C.rtf", "DrganiaMTabela3D.rtf"};

class VibrationTables : public testsupport::StandInTablesTest {
protected:
    void SetUp() override
    {
        v = testsupport::addVibrationOrder(f);
        testsupport::writeReportFrame(f);
        for (const QString& name : kFragmenty)
            testsupport::writeFragment(f.folder, name, {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }

    testsupport::VibrationOrder v;
};

}  // namespace

TEST_F(VibrationTables, LayoutsLoopsPageBreaksAndNumbers)
{
    // The row number moves on after each task, so the closing fragments of a table with two tasks
    // carry lp=3, while the task name stays that of the last task. Without tasks there is no
    // DRGOGTABWY row, lp stays 1 and the name is empty. A page break stands before each table, the
    // first one too.
    const QStringList doStandard = {"ENDPOZ.rtf",
                                    "DRGOGTABNAG.rtf t=1 lp=1 [Jazda po placu]",
                                    "DRGOGTABWY.rtf t=1 lp=1 [Jazda po placu]",
                                    "DRGOGTABWY.rtf t=1 lp=2 [Załadunek naczep]",
                                    "DRGOGTABWYEND.rtf t=1 lp=3 [Załadunek naczep]",
                                    "DRGOGTABOCENA.rtf t=1 lp=3 [Załadunek naczep]",
                                    "ENDPOZ.rtf",
                                    "DRGOGTABNAG.rtf t=2 lp=1 [Praca przy prasie]",
                                    "DRGOGTABWY.rtf t=2 lp=1 [Praca przy prasie]",
                                    "DRGOGTABWYEND.rtf t=2 lp=2 [Praca przy prasie]",
                                    "DRGOGTABOCENA.rtf t=2 lp=2 [Praca przy prasie]",
                                    "ENDPOZ.rtf",
                                    "DRGOGTABNAG.rtf t=3 lp=1 []",
                                    "DRGOGTABWYEND.rtf t=3 lp=1 []",
                                    "DRGOGTABOCENA.rtf t=3 lp=1 []"};
    // The hand-arm tables, numbered from `first`, after the page break `przerwa`.
    const auto dmStandard = [](int first, const QString& przerwa) {
        const QString t1 = QString::number(first), t2 = QString::number(first + 1);
        return QStringList{przerwa,
                           "DRGMITABNAG.rtf t=" + t1 + " lp=1 [Szlifowanie spoin]",
                           "DRGMITABWY.rtf t=" + t1 + " lp=1 [Szlifowanie spoin]",
                           "DRGMITABWY.rtf t=" + t1 + " lp=2 [Gratowanie]",
                           "DRGMITABWYEND.rtf t=" + t1 + " lp=3 [Gratowanie]",
                           "DRGMITABOCENA.rtf t=" + t1 + " lp=3 [Gratowanie]",
                           przerwa,
                           "DRGMITABNAG.rtf t=" + t2 + " lp=1 [Wiercenie otworów]",
                           "DRGMITABWY.rtf t=" + t2 + " lp=1 [Wiercenie otworów]",
                           "DRGMITABWYEND.rtf t=" + t2 + " lp=2 [Wiercenie otworów]",
                           "DRGMITABOCENA.rtf t=" + t2 + " lp=2 [Wiercenie otworów]"};
    };
    // One case is a layout code and a page orientation for each domain, with the fragments and the
    // table count they must give. The orientation picks the break: ENDPSTR.rtf where StrPionowa is
    // true, ENDPOZ.rtf where it is false.
    const struct {
        const char* label;
        QVariant kodDO, kodDM;
        bool pionowoDO, pionowoDM;
        QStringList oczekiwane;
        int tabel;
    } przypadki[] = {
        {"standard: one table per workplace, one without tasks too, numbered on into DM; a missing code is standard",
         QStringLiteral("1"), QVariant(), false, false, doStandard + dmStandard(4, "ENDPOZ.rtf"), 5},
        {"continuous: one table a domain, task rows numbered as their workplace plus 1, each domain its orientation",
         QStringLiteral("3"), QStringLiteral("3"), true, false,
         {"ENDPSTR.rtf",
          "DrganiaOTabela3A.rtf t=1 lp=1 [Jazda po placu]",
          "DrganiaOTabela3B.rtf t=1 lp=1 [Jazda po placu]",
          "DrganiaOTabela3C.rtf t=1 lp=2 [Jazda po placu]",
          "DrganiaOTabela3C.rtf t=1 lp=2 [Załadunek naczep]",
          "DrganiaOTabela3B.rtf t=1 lp=2 [Praca przy prasie]",
          "DrganiaOTabela3C.rtf t=1 lp=3 [Praca przy prasie]",
          "DrganiaOTabela3B.rtf t=1 lp=3 []",
          "DrganiaOTabela3D.rtf t=1 lp=4 []",
          "ENDPOZ.rtf",
          "DrganiaMTabela3A.rtf t=2 lp=1 [Szlifowanie spoin]",
          "DrganiaMTabela3B.rtf t=2 lp=1 [Szlifowanie spoin]",
          "DrganiaMTabela3C.rtf t=2 lp=2 [Szlifowanie spoin]",
          "DrganiaMTabela3C.rtf t=2 lp=2 [Gratowanie]",
          "DrganiaMTabela3B.rtf t=2 lp=2 [Wiercenie otworów]",
          "DrganiaMTabela3C.rtf t=2 lp=3 [Wiercenie otworów]",
          "DrganiaMTabela3D.rtf t=2 lp=3 [Wiercenie otworów]"},
         2},
        {"the detailed code has no vibration table: no table and no page break left", QStringLiteral("2"),
         QStringLiteral("1"), false, true, dmStandard(1, "ENDPSTR.rtf"), 2},
    };
    const QString gotowe = QStringLiteral("Gotowe");
    // The cases share one database, so each round sets all four settings again, and progressAt is
    // emptied so that rows from the round before do not count.
    for (const auto& p : przypadki) {
        setting("DO", "Dane1A", p.kodDO);
        setting("DM", "Dane1A", p.kodDM);
        setting("DO", "StrPionowa", p.pionowoDO);
        setting("DM", "StrPionowa", p.pionowoDM);
        progressAt = {};
        // tables() runs the report, so the table count and the progress rows are checked only
        // after it.
        EXPECT_EQ(tables(), p.oczekiwane) << p.label;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
        // Both domains report as finished in all cases, even where the DO code gives no table.
        EXPECT_EQ(progressAt.rows,
                  (QList<std::pair<QString, QString>>{{QStringLiteral("Tabele - Drgania ogólne"), gotowe},
                                                      {QStringLiteral("Tabele - Drgania miejscowe"), gotowe}}))
            << p.label;
    }
}

// Checks number formats and the marks for missing values, one fragment at a time. The fragment
// under test is replaced by a line of placeholders split by bars, and the filled lines are
// compared whole, so an empty field shows as two bars in a row.
TEST_F(VibrationTables, ValuesFormsAndMarksOfTheFills)
{
    // The escapeMode number goes into OblNiepRozsz and sets the form of an uncertainty: with 3 the
    // stored 0.061 reads (+0,06), with 1 the stored 0.45 reads ±0,45. The two cases with 2 print
    // no uncertainty; their UAX and UAVP columns are the contributions.
    const struct {
        const char* label;
        const char* fragment;
        int escapeMode;  // the uncertainty mode of both methods
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"DO workplace: a missing 30-minute value marks its three whatever the others hold; a workplace without "
         "results reads ---",
         "DRGOGTABWYEND.rtf", 3,
         "<TEH>|<A8HX>|<UA8HX>|<KA8HX>|<A8HY>|<A8HZ>|<A8H>|<UA8H>|<KA8H>|<A30H>|<UA30H>|<KA30H>|<TZMIANYH>",
         {"420|0,47|(+0,06)|0,59|0,39|0,61|0,61|(+0,08)|0,77|0,88|(+0,10)|0,35|480",
          "420|0,47|(+0,06)|0,59|0,39|0,35|0,35|(+0,08)|0,44|---||---|480",
          "---|---|---|---|---|---|---|---|---|---||---|480"}},
        {"DO task rows: readings as stored, means and contributions fixed", "DRGOGTABWY.rtf", 2,
         "<LP>|<CZYNNOSCH>|<LOKALIZACJA>|<CZASZH>|<AXI>|<AYI>|<AZI>|<AX>|<AY>|<AZ>|<UAX>|<UAY>|<UAZ>",
         {"1|Jazda po placu|Siedzisko|300|0,41;0,43|0,35|0,62;0,6|0,42|0,35|0,61|0,34|0,28|0,43",
          "2|Załadunek naczep|Siedzisko|120|0,41;0,43|0,35|0,62;0,6|0,51|0,44|0,73|0,25|0,22|0,36",
          "1|Praca przy prasie|Siedzisko|420|0,41;0,43|0,35|0,62;0,6|0,20|0,18|0,35|0,20|0,18|0,35"}},
        {"DM task rows by hand: a second hand not measured reads -- and ---, its readings empty", "DRGMITABWY.rtf", 2,
         "<LP>|<LOKALIZACJAP>|<LOKALIZACJAL>|<AXIRP>|<AZIRL>|<AXP>|<AYP>|<AZP>|<AVP>|<UAVP>|<AXL>|<AYL>|<AZL>|<AVL>|"
         "<UAVL>",
         {"1|Ręka prawa, uchwyt|Ręka lewa, korpus|2,1;2,3|3,4|2,20|1,80|3,40|4,38|2,63|2,20|1,80|3,40|3,20|1,92",
          "2|Ręka prawa|Ręka lewa|2,1;2,3|3,4|2,20|1,80|3,40|2,50|0,72|2,20|1,80|3,40|2,10|0,61",
          "1|Ręka prawa|---|2,1;2,3||2,20|1,80|3,40|2,00|1,50|--|--|--|--|--"}},
        {"DM workplace by hand, no exposure time of its own", "DRGMITABWYEND.rtf", 1,
         "<TERP>|<A8VP>|<UA8VP>|<KA8VP>|<A30VP>|<UA30VP>|<KA30VP>|<TERL>|<A8VL>|<UA8VL>|<KA8VL>|<A30VL>|<UA30VL>|"
         "<KA30VL>|<TEH>",
         {"240|3,11|±0,45|1,11|6,25|±0,70|0,56|240|2,40|±0,45|0,86|6,25|±0,70|0,56|<TEH>",
          "240|1,50|±0,45|0,54|6,25|±0,70|0,56|---|---||---|---||---|<TEH>"}},
    };
    // The four fragments under test belong to the standard layout, so both domains are set to it.
    setting("DO", "Dane1A", QStringLiteral("1"));
    setting("DM", "Dane1A", QStringLiteral("1"));
    for (const auto& p : przypadki) {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina IN "
                                                "('DO', 'DM')"),
                                 {{QStringLiteral("t"), p.escapeMode}});
        const QString label = QLatin1String(p.fragment);
        testsupport::writeFragment(f.folder, label, {"#V " + p.line});
        QStringList outLines = tables().filter(QRegularExpression(QStringLiteral("^V ")));
        outLines.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        EXPECT_EQ(outLines, p.oczekiwane) << p.label;
        testsupport::writeFragment(f.folder, label, {"#" + label + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }
}

// A fragment that cannot be found must stop the report with an error naming it, with the progress
// bar hidden and the table count as it was before the run.
TEST_F(VibrationTables, MissingFragmentInTheMiddleOfATable)
{
    bool pokazany = false;
    // The first hook raises the flag and the last one lowers it, so a false flag after the error
    // means the bar was not left showing.
    MainProgressBar = {[&] { pokazany = true; }, [](int) {}, [&] { pokazany = false; }};
    // This fragment closes a hand-arm table, so it is first needed when the three DO tables and
    // the task rows of the fourth table have already been written.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/DRGMITABWYEND.rtf")));
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // A start value that the run itself would not produce shows that a failed Create leaves the
    // count alone, although three tables were finished. The numbers inside the tables do not start
    // from it: the hand-arm table is still number 4.
    b.LiczbaTabel = 7;
    try {
        b.Create();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DRGMITABWYEND.rtf"))) << e.what();
    }
    EXPECT_FALSE(pokazany);
    EXPECT_EQ(b.LiczbaTabel, 7);
    // The whole-body tables were written; the hand-arm table stopped after its first task row.
    const QStringList zapisane = testsupport::standIns(b.Exit());
    EXPECT_EQ(zapisane.filter(QStringLiteral("DRGOGTABOCENA.rtf")).size(), 3);
    EXPECT_EQ(zapisane.last(), QStringLiteral("DRGMITABWY.rtf t=4 lp=2 [Gratowanie]"));
    // The last row keeps an empty state: DM was started but never reached "Gotowe".
    EXPECT_EQ(progressAt.rows.mid(progressAt.rows.size() - 2),
              (QList<std::pair<QString, QString>>{{QStringLiteral("Tabele - Drgania ogólne"), QStringLiteral("Gotowe")},
                                                  {QStringLiteral("Tabele - Drgania miejscowe"), QString()}}));
}

// Runs the real fragments through both layouts. The RTF text is checked first, which needs no
// outside program; the files are then opened in a word processor, where one is installed, to check
// what a reader would see.
TEST(ShippedVibrationFragments, BothLayoutsFilledWhole)
{
    testsupport::DataModuleFixture f;
    const testsupport::VibrationOrder order = testsupport::addVibrationOrder(f);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    kit::db::Database& db = f.dm().Database1;
    // A multiple computed as 0,7/0,8 (0,8749999999999999) reads 0,88; a place typed with a
    // character Windows-1250 lacks reads as typed.
    db.execute(QStringLiteral("UPDATE DRGOGZLEC SET KA8h = :k WHERE NumerRec = :w"),
               {{"k", 0.7 / 0.8}, {"w", order.operatorPrasy}});
    db.execute(QStringLiteral("UPDATE DRGOGWYNIKI SET Loklaizacja = :l WHERE OpisCzynnosci = :o"),
               {{"l", QStringLiteral("Siedzisko ø")}, {"o", QStringLiteral("Załadunek naczep")}});
    testsupport::switchOnWholeReport(db);
    // The font mode is global, so its value is kept here and put back once both files are written.
    const qint32 escapeMode = TrybWordFont;
    TrybWordFont = 1;
    // Matches an unfilled placeholder, such as <KA8VL>, anywhere in the finished text.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    // The RTF list holds plain ASCII texts only; phrases with Polish letters, and values that
    // stand side by side, are looked for in the page text. poOstatniej guards against one table
    // too many: five tables in the standard layout, so no "Tabela nr 6.", and two in the
    // continuous one.
    const struct {
        const char* code;
        QStringList oczekiwane;
        const char* poOstatniej;  // the number after the last table
        QStringList perPage;      // what a word processor shows of it
    } layouts[] = {
        {"1",
         {"Tabela nr 1.", "Tabela nr 5.", "0,88", "(+0,10)", "---", "3,11", "Wiertacz", "Gratowanie"},
         "Tabela nr 6.",
         {"Tabela nr 1. Wyniki pomiarów drgań o ogólnym działaniu na organizm człowieka",
          "Załadunek naczep / Siedzisko ø", "Krotność wartości dopuszczalnych: A(8) 0,88, A(30 min) ---.",
          "Tabela nr 5. Wyniki pomiarów drgań o działaniu miejscowym na organizm człowieka", "Ręka lewa, korpus",
          "Krotność wartości dopuszczalnych: A(8) 1,11 i 0,86", "±0,45"}},
        {"3",
         {"Tabela nr 1.", "Tabela nr 2.", "0,88", "(+0,10)", "---", "3,11", "Wiertacz", "Gratowanie"},
         "Tabela nr 3.",
         {"Tabela nr 2. Wyniki pomiarów drgań o działaniu miejscowym na organizm człowieka", "Wiercenie otworów",
          "0,61 (+0,08)", "3,11 ±0,45"}},
    };
    QStringList files;
    // Only DO gets the bracketed form here. DM keeps its own setting, so (+0,10) and ±0,45 are
    // expected in the same report.
    db.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 3 WHERE Dziedzina = 'DO'"));
    for (const auto& u : layouts) {
        for (const char* code : {"DO", "DM"})
            testsupport::setDomainSetting(db, QLatin1String(code), QStringLiteral("Dane1A"), QLatin1String(u.code));
        // Report data, progress rows and builder are made anew for each layout, so table numbers
        // begin at 1 again and the changed codes are read.
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        kit::forms::ScriptedDialogs dialogs;
        report::ReportBuilder b(db, reportData, progressAt);
        const QString rtfText = b.Create().join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
            << u.code << ": " << placeholder.match(rtfText).captured().toStdString();
        EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << u.code;
        for (const QString& o : u.oczekiwane)
            EXPECT_TRUE(rtfText.contains(o)) << u.code << ": " << o.toStdString();
        EXPECT_FALSE(rtfText.contains(QLatin1String(u.poOstatniej))) << u.code;
        // The layout code goes into the file name, which keeps the two reports apart until both
        // are opened together below.
        files << f.folder.file(QStringLiteral("TEMP/drgania_%1.rtf").arg(QLatin1String(u.code)));
        QFile rtfFile(files.last());
        ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
        // The bytes are written as Windows-1250, so a character outside that code page must
        // already be escaped in the RTF text to survive. rtfFile closes at the end of each round,
        // and so the file is complete before the word processor reads it.
        rtfFile.write(kit::text::toWin1250(rtfText));
    }
    TrybWordFont = escapeMode;

    // By this point the checks on the RTF text have run, so a machine without these programs skips
    // only the page check.
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QString error;
    const QStringList pages = testsupport::wordProcessorTexts(files, f.folder.file(QStringLiteral("lo")), &error);
    // The sizes must agree before the loop, since pages[i] is matched with layouts[i] by position
    // alone.
    ASSERT_EQ(pages.size(), files.size()) << error.toStdString();
    for (qsizetype i = 0; i < pages.size(); ++i)
        for (const QString& o : layouts[i].perPage)
            EXPECT_TRUE(pages[i].contains(o)) << layouts[i].code << ": " << o.toStdString() << "\n"
                                              << pages[i].toStdString();
}

// The report run on stand-in fragments that record their name and the values put into them:
// which fragments a run takes and in which order, how their lines are rewritten, what the
// window writes and when it writes nothing.
#include "report/report_window.h"

#include "core/action_registry.h"
#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "report/whole_report.h"
#include "report/stand_in_tables.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using report::ReportBuilder;

namespace {

// Drives ReportBuilder and the report window on an order in a fixture database, and compares the
// lines that come out with expected lists. ReportRun writes small fragments into SZABLONY and
// turns the report's switches off; a case then turns on what it needs, builds a ReportData, and
// hands that to a ReportBuilder. Settings and records are changed before the data object is made,
// and the data object must outlive the builder that refers to it. ReportLines skips the full run
// and pushes one fragment, T.rtf, through Load and a processor. Window cases install a ModalDriver
// before running the action, because the action blocks while its dialog is open.
const QStringList kFragmenty = {
    "STARTD.rtf", "STARTDN.rtf", "STARTDS.rtf", "STARTDNS.rtf", "START.rtf", "STARTN.rtf", "STARTS.rtf", "STARTNS.rtf",
    "SPTABLSTART.rtf", "SPTABLCD1.rtf", "SPTABLKONIEC.rtf",
    "KLIENT.rtf", "TYTULSPRAWOZDANIA.rtf", "NRSPRAWOZDANIA.rtf", "NUMERZLECENIA.rtf", "WYKONAWCY.rtf",
    "WYKONAWCYINRSPR.rtf", "ZARZODZANIE.rtf", "ENDPSTR.rtf", "ENDPSTRN.rtf", "ENDPSTRS.rtf", "ENDPSTRNIS.rtf",
    "KLIENTOPIS.rtf", "PODSTAWAPOM.rtf", "DATABADAN.rtf", "UPRAWNIENIALAB.rtf", "CELBADAN.rtf", "CELBADANIZAKRES.rtf",
    "METODYKAOGOLNA.rtf", "WARUNKUMETEO.rtf", "OCENAPODSTAWA.rtf", "OCENAPODSTAWAIDOP.rtf", "WYNIKIPOM.rtf",
    "OCENAWYNIKOW.rtf", "OSTATNIAZAWARTOSC.rtf", "OSTATNIACZESCINFO.rtf", "OSTATNIAOSWIADCZENIE.rtf",
    "OSTATNIAKONIEC.rtf", "WYPNAG.rtf", "WYPWIERSZ.rtf", "WYPEND.rtf", "NDSCHEMIANAG.rtf", "NDSCHEMIAWI.rtf",
    "NDSCHEMIAEND.rtf", "NDSPYLNAG.rtf", "NDSPYLWI.rtf", "NDSPYLEND.rtf", "NDSWLONAG.rtf", "NDSWLOWI.rtf",
    "NDSWLOEND.rtf", "NDSOSWIETLENIENAG.rtf", "NDSOSWIETLENIEPKT.rtf", "NDSOSWIETLENIEEND.rtf", "NDSHALSA.rtf",
    "NDSDRGANIAOG.rtf", "NDSDRGANIAMI.rtf", "NDSWYDATEK.rtf", "NDSOSWAW.rtf", "NDSMIKUM.rtf", "ZAKRIMETODANAG.rtf",
    "ZAKRESIMETODAW.rtf", "ZAKRESIMETODAS.rtf", "ZAKRESIMETODAZERO.rtf", "ZAKRESIMETODAEND.rtf"};
// The results tables and their page breaks write nothing here; their own tests give them stand-ins.
const QStringList kTabele = {
    "ENDPOZ.rtf", "ENDPOZN.rtf", "ENDPOZS.rtf", "ENDPOZNIS.rtf", "HALASTABNAG.rtf", "HALASTABWY.rtf",
    "HALASTABWYEND.rtf", "HALASTABOCENA.rtf", "HALASWTABNAG.rtf", "HALASWTABWY.rtf", "HALASWTABWYEND.rtf",
    "HALASWTABOCENA.rtf"};

// Holds the state a case shares with its helpers: the database and folder in `f`, the noise
// order's record numbers in `n`, and the scripted dialog answers. gtest builds a new object per
// test, so records and files changed by one test do not reach the next; only globals such as
// TrybWordFont need resetting by hand.
class ReportRun : public ::testing::Test {
protected:
    // Workplaces come first because their record numbers in `n` are what selects the current scope
    // line. The HS line is left current, which the scope-line report later relies on.
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
        reset();
    }
    // TrybWordFont is a global, so it survives the fixture. Several cases set it to 1, and without
    // this line the tests after them in the same process would get Polish letters written as font
    // groups.
    void TearDown() override { TrybWordFont = 0; }

    // Stand-in fragments again, and every switch off: the cases switch on what they test.
    void reset()
    {
        // QFile creates a file but not its folder, so the folder has to exist before the first
        // call of fragment().
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        for (const QString& name : kFragmenty)
            fragment(name, {"#" + name + " <NRK>"});
        // The method sections record the number of their sub-point.
        for (const report::ReportDomain& d : report::ReportDomains()) {
            const QString infixText =
                QLatin1String(d.domainCode) == QLatin1String("GT") ? QStringLiteral("CG") : QString(d.domainCode);
            for (const char* czesc : {"NAGLOWEK", "METODA", "APARATURA", "WARUNKI", "PODWYKONASTWO"}) {
                // The file name is built from the domain's fragment prefix, while the placeholder
                // inside uses its code. The two can differ: direct-reading chemical agents take
                // files that start with CHDI.
                const QString name = QLatin1String(d.fragmentPrefix) + QLatin1String(czesc) + QStringLiteral(".rtf");
                fragment(name, {"#" + name + " <NR1" + infixText + ">"});
            }
        }
        // These files are empty but must exist, since a fragment that cannot be found ends the run
        // with kit::Error. An empty one lets the table code run and adds no line to the trace.
        for (const QString& name : kTabele)
            fragment(name, {});
        // The field names must match the database columns letter for letter, including spellings
        // such as "OststniaKoniec", "MatodykaBadan" and "CalBadan". A switch added to the report
        // has to be added here too, or it keeps the fixture's value and may add fragments to the
        // expected sequences.
        ustaw("RaportOgolne",
              {"Drukuj1Strone", "OpisNaglowek", "OpisStopka", "Proste", "OstatniaStrona", "OstatniaZawartosc",
               "OstatniaInfo", "OstatniaOswiadczenia", "OststniaKoniec", "Str1Naglowek", "Str1Stopka", "Str1Klient",
               "Str1TytulSpr", "Str1NrSprawozdania", "Str1NrZlecenia", "Str1Wykonawcy", "Str1ZarzodzDok"},
              false);
        ustaw("RaportMetody", {"OpisMetody", "AparaturaPomiarowa", "Warunki", "Podwykonastwo"}, false);
        ustaw("RaportCialo", {"Klient", "DataBadan", "UprawnieniaLab", "CalBadan", "ZakresBadan", "MatodykaBadan",
                              "WarunkiMet", "OcenaPodstawa", "WartosciDopuszczalne", "WynikiBadan", "OcenaWyników",
                              "Dane2L"},
              false);
        ustaw("RaportCialoB", {"PodstawaBadan"}, false);
        TrybWordFont = 0;
    }

    void fragment(const QString& name, const QStringList& lines)
    {
        QFile rtfFile(f.folder.file(QStringLiteral("SZABLONY/") + name));
        ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF and none follows the last one, so an empty list gives a file
        // of zero bytes rather than one blank line.
        rtfFile.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    void ustaw(const char* table, const QStringList& fields, const QVariant& val)
    {
        testsupport::setAll(f.dm().Database1, table, fields, val);
    }
    // The fragments a run took, with the point number each got.
    QStringList przebieg(const QStringList& document) { return testsupport::standIns(document); }
    // Reads the domain code of the rows in dataset order. The walk leaves the cursor past the last
    // row, so a caller that needs a current record must position it again.
    static QStringList column(kit::db::Dataset& d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(QStringLiteral("Dziedzina")).asString();
        return out;
    }
    // Called after a case has written its settings and records. Callers keep the result in a
    // variable declared before the builder, so it is destroyed after the builder that holds a
    // reference to it.
    std::unique_ptr<report::ReportData> reportData() { return std::make_unique<report::ReportData>(f.dm()); }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// Point numbers are counted from what is actually printed, not fixed per section. DATABADAN is 1
// when it is the sole point, and 3 once KLIENTOPIS and PODSTAWAPOM are printed before it.
// Sub-points work alike: with only Warunki on, it is 1.1.1, and with the four sections on it is
// 6.1.3.
TEST_F(ReportRun, SequencesOfFragmentsByTheSettings)
{
    // Some switches act only together with another. ZakresBadan alone prints nothing, but with
    // CalBadan it turns CELBADAN into CELBADANIZAKRES. OststniaKoniec needs OstatniaStrona, and
    // Dane2L moves the assessment before the tables, which also drops the ENDPSTR break in front
    // of it.
    const struct {
        const char* label;
        std::vector<std::pair<const char*, const char*>> enabled;  // table, field
        QStringList oczekiwane;
    } przypadki[] = {
        {"all off", {}, {"STARTD.rtf <NRK>"}},
        {"header and footer", {{"RaportOgolne", "OpisNaglowek"}, {"RaportOgolne", "OpisStopka"}}, {"STARTDNS.rtf 0"}},
        {"test dates alone are point 1", {{"RaportCialo", "DataBadan"}}, {"STARTD.rtf 0", "DATABADAN.rtf 1"}},
        {"scope alone prints nothing", {{"RaportCialo", "ZakresBadan"}}, {"STARTD.rtf 0"}},
        {"purpose with scope",
         {{"RaportCialo", "Klient"}, {"RaportCialo", "CalBadan"}, {"RaportCialo", "ZakresBadan"}},
         {"STARTD.rtf 0", "KLIENTOPIS.rtf 1", "CELBADANIZAKRES.rtf 2"}},
        {"methods: the sub-points of a domain numbered by what is on",
         {{"RaportCialo", "MatodykaBadan"}, {"RaportMetody", "Warunki"}},
         {"STARTD.rtf 0", "METODYKAOGOLNA.rtf 1", "HSNAGLOWEK.rtf 1.1.0", "HSWARUNKI.rtf 1.1.1", "HWNAGLOWEK.rtf 1.2.0",
          "HWWARUNKI.rtf 1.2.1"}},
        {"methods: the domains in their order",
         {{"RaportCialo", "MatodykaBadan"}, {"RaportCialo", "WynikiBadan"}, {"RaportMetody", "OpisMetody"},
          {"RaportMetody", "AparaturaPomiarowa"}},
         {"STARTD.rtf 0", "METODYKAOGOLNA.rtf 1", "HSNAGLOWEK.rtf 1.1.0", "HSMETODA.rtf 1.1.1", "HSAPARATURA.rtf 1.1.2",
          "HWNAGLOWEK.rtf 1.2.0", "HWMETODA.rtf 1.2.1", "HWAPARATURA.rtf 1.2.2", "WYNIKIPOM.rtf 2"}},
        {"methods as point 6: the third sub-point of the second domain is 6.2.3",
         {{"RaportCialo", "Klient"}, {"RaportCialoB", "PodstawaBadan"}, {"RaportCialo", "DataBadan"},
          {"RaportCialo", "UprawnieniaLab"}, {"RaportCialo", "CalBadan"}, {"RaportCialo", "MatodykaBadan"},
          {"RaportMetody", "OpisMetody"}, {"RaportMetody", "AparaturaPomiarowa"}, {"RaportMetody", "Warunki"},
          {"RaportMetody", "Podwykonastwo"}},
         {"STARTD.rtf 0", "KLIENTOPIS.rtf 1", "PODSTAWAPOM.rtf 2", "DATABADAN.rtf 3", "UPRAWNIENIALAB.rtf 4",
          "CELBADAN.rtf 5", "METODYKAOGOLNA.rtf 6", "HSNAGLOWEK.rtf 6.1.0", "HSMETODA.rtf 6.1.1", "HSAPARATURA.rtf 6.1.2",
          "HSWARUNKI.rtf 6.1.3", "HSPODWYKONASTWO.rtf 6.1.4", "HWNAGLOWEK.rtf 6.2.0", "HWMETODA.rtf 6.2.1",
          "HWAPARATURA.rtf 6.2.2", "HWWARUNKI.rtf 6.2.3", "HWPODWYKONASTWO.rtf 6.2.4"}},
        {"assessment before the tables",
         {{"RaportCialo", "Dane2L"}, {"RaportCialo", "OcenaWyników"}},
         {"STARTD.rtf 0", "OCENAWYNIKOW.rtf 1"}},
        {"assessment after the tables, behind a break",
         {{"RaportCialo", "OcenaWyników"}},
         {"STARTD.rtf 0", "ENDPSTR.rtf <NRK>", "OCENAWYNIKOW.rtf 1"}},
        {"last page off: no end fragment", {{"RaportOgolne", "OststniaKoniec"}}, {"STARTD.rtf 0"}},
        {"last page",
         {{"RaportOgolne", "OstatniaStrona"}, {"RaportOgolne", "OststniaKoniec"}, {"RaportOgolne", "OstatniaInfo"}},
         {"STARTD.rtf 0", "ENDPSTR.rtf <NRK>", "OSTATNIACZESCINFO.rtf 1", "OSTATNIAKONIEC.rtf 2"}},
        {"simple tabular report: three fragments in place of the points, then the last page numbered on",
         {{"RaportOgolne", "Proste"}, {"RaportCialo", "Klient"}, {"RaportCialo", "MatodykaBadan"},
          {"RaportCialo", "WynikiBadan"}, {"RaportCialo", "OcenaWyników"}, {"RaportMetody", "OpisMetody"},
          {"RaportOgolne", "OstatniaStrona"}, {"RaportOgolne", "OstatniaZawartosc"}, {"RaportOgolne", "OststniaKoniec"}},
         {"STARTD.rtf 0", "SPTABLSTART.rtf 1", "SPTABLCD1.rtf 2", "SPTABLKONIEC.rtf 3", "ENDPSTR.rtf <NRK>",
          "OSTATNIAZAWARTOSC.rtf 4", "OSTATNIAKONIEC.rtf 5"}},
        {"simple tabular report after the first page",
         {{"RaportOgolne", "Proste"}, {"RaportOgolne", "Drukuj1Strone"}},
         {"START.rtf <NRK>", "ENDPSTR.rtf <NRK>", "SPTABLSTART.rtf 1", "SPTABLCD1.rtf 2", "SPTABLKONIEC.rtf 3"}},
        {"first page",
         {{"RaportOgolne", "Drukuj1Strone"}, {"RaportOgolne", "Str1Klient"}, {"RaportOgolne", "Str1Wykonawcy"},
          {"RaportOgolne", "Str1NrZlecenia"}},
         // The title page has placeholders of its own: the points' numbers are not among them.
         {"START.rtf <NRK>", "KLIENT.rtf <NRK>", "WYKONAWCYINRSPR.rtf <NRK>", "ENDPSTR.rtf <NRK>"}},
    };
    // The stand-in of STARTD.rtf holds a placeholder the processor fills: 0 for the opening.
    for (const auto& p : przypadki) {
        // The switches live in the database and would carry over from the case before, so each
        // pass starts again from everything off.
        reset();
        for (const auto& [table, fieldName] : p.enabled)
            ustaw(table, {QString::fromUtf8(fieldName)}, true);
        QStringList oczekiwane = p.oczekiwane;
        // Only the "all off" entry is written with the raw placeholder; here it is brought to the
        // form the run produces. START.rtf entries are left alone, because on the title page <NRK>
        // really does stay unfilled.
        if (oczekiwane.value(0) == QLatin1String("STARTD.rtf <NRK>"))
            oczekiwane[0] = QStringLiteral("STARTD.rtf 0");
        auto d = reportData();
        report::ProgressRows progressAt;
        ReportBuilder b(f.dm().Database1, *d, progressAt);
        const QStringList document = b.Create();
        EXPECT_EQ(przebieg(document), oczekiwane) << p.label;
        EXPECT_EQ(document.last(), QStringLiteral("}")) << p.label;
    }
}

// Checks two independent outputs of one run: the positions sent to the global bar and the label
// and status rows kept in ProgressRows. With the first page off, the bar goes from 5 to 15; the
// simple report with its first page goes from 5 to 10 instead.
TEST_F(ReportRun, ProgressRowsAndBar)
{
    QList<int> progress;
    bool pokazany = false;
    // The three callbacks are show, set position and hide, in that order. They capture locals of
    // this test by reference, so the global has to be emptied before those locals end.
    MainProgressBar = {[&] { pokazany = true; }, [&](int v) { progress << v; }, [&] { pokazany = false; }};
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    b.Create();
    MainProgressBar = {};
    EXPECT_FALSE(pokazany);
    // The results tables move the bar from 25 on, after HS, HW, DO and DM whether they had rows or not.
    EXPECT_EQ(progress, (QList<int>{5, 15, 20, 25, 30, 35, 40, 45, 95, 100}));
    // A finished stage has its status set to "Gotowe". The assessment row is listed even though
    // its switch is off in this run, and its status stays empty.
    const QString gotowe = QStringLiteral("Gotowe");
    EXPECT_EQ(progressAt.rows,
              (QList<std::pair<QString, QString>>{{QStringLiteral("Przygotowanie danych"), gotowe},
                                                  {QStringLiteral("Część opisowa sprawozdania z badań"), gotowe},
                                                  {QStringLiteral("Tabele - Hałas ekspozycja 8 godzinna"), gotowe},
                                                  {QStringLiteral("Tabele - Hałas ekspozycja tygodniowa"), gotowe},
                                                  {QStringLiteral("Ocena wyników badań"), QString()}}));
}

TEST_F(ReportRun, SimpleReportProgressRowsAndBar)
{
    // "Proste" replaces the numbered points with the three simple-table fragments, so the
    // descriptive part and the assessment get no row. The first and last page are switched on so
    // that their own rows appear instead.
    ustaw("RaportOgolne", {"Proste", "Drukuj1Strone", "OstatniaStrona"}, true);
    QList<int> progress;
    MainProgressBar = {[] {}, [&](int v) { progress << v; }, [] {}};
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    b.Create();
    MainProgressBar = {};
    EXPECT_EQ(progress, (QList<int>{5, 10, 20, 25, 30, 35, 40, 45, 95, 100}));
    const QString gotowe = QStringLiteral("Gotowe");
    // No descriptive part and no assessment row.
    EXPECT_EQ(progressAt.rows,
              (QList<std::pair<QString, QString>>{{QStringLiteral("Przygotowanie danych"), gotowe},
                                                  {QStringLiteral("Pierwsza strona sprawozdania"), gotowe},
                                                  {QStringLiteral("Tabele - Hałas ekspozycja 8 godzinna"), gotowe},
                                                  {QStringLiteral("Tabele - Hałas ekspozycja tygodniowa"), gotowe},
                                                  {QStringLiteral("Ostatnia strona sprawozdania z badań"), gotowe}}));
}

// The assessment is written as one small table per workplace: a header, one row fragment for HS or
// HW, and an end fragment. Dane1L picks which family of fragments supplies them.
TEST_F(ReportRun, AssessmentLayoutChosenByTheSetting)
{
    for (const char* label :
         {"OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf", "OCENATABLICASTAN.rtf",
          "OCENATABLICAHS.rtf", "OCENATABLICAHW.rtf", "OCENATABLICAENDSTAN.rtf"})
        fragment(QLatin1String(label), {QStringLiteral("#") + QLatin1String(label)});
    fragment(QStringLiteral("OCENAWYNIKOW.rtf"), {"#OCENAWYNIKOW.rtf <NRK>", "{<OCENA>}"});
    // Dane2L puts the assessment before the results tables. That keeps the ENDPSTR page break out
    // of the expected list, which then holds only the start, the point and its tables.
    ustaw("RaportCialo", {"OcenaWyników", "Dane2L"}, true);
    // The setting has three states. An empty value, as in a record where nobody has chosen a
    // layout, must give the same fragments as false.
    const struct {
        QVariant tabular;
        QString header, wierszHS, wierszHW, endFragment;
    } przypadki[] = {
        {true, "OCENATABLICASTAN.rtf", "OCENATABLICAHS.rtf", "OCENATABLICAHW.rtf", "OCENATABLICAENDSTAN.rtf"},
        {false, "OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf"},
        {QVariant(), "OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf"},
    };
    for (const auto& p : przypadki) {
        ustaw("RaportCialo", {"Dane1L"}, p.tabular);
        auto d = reportData();
        report::ProgressRows progressAt;
        ReportBuilder b(f.dm().Database1, *d, progressAt);
        // Two 8-hour workplaces, the weekly one, the third 8-hour one.
        const QStringList hs = {p.header, p.wierszHS, p.endFragment};
        // The tables follow the workplaces in their own order and are not grouped by domain: two
        // HS tables, the HW one, then the last HS one. Grouping would give three HS tables in a
        // row and fail here.
        const QStringList oczekiwane = QStringList{"STARTD.rtf 0", "OCENAWYNIKOW.rtf 1"} + hs + hs +
                                       QStringList{p.header, p.wierszHW, p.endFragment} + hs;
        const QStringList document = b.Create();
        EXPECT_EQ(przebieg(document), oczekiwane) << p.tabular.toString().toStdString();
    }
}

// Checks the rewriting applied to lines while they are copied. Margins are typed in centimetres
// and RTF wants twips, 1440 to the inch: 1.5 cm is 1.5 / 2.54 * 1440 = 850.4, written as 850, and
// 2.0 cm is 1133.9, written as 1134, so the result is rounded and not truncated.
TEST_F(ReportRun, LinesRewrittenByTheProcessor)
{
    ustaw("RaportOgolne", {"MarginesPionowaLewy"}, 2.5);
    ustaw("RaportOgolne", {"MarginesPionowaPrawy"}, 1.5);
    ustaw("RaportOgolne", {"MarginesPionowaDol"}, 2.0);
    ustaw("RaportOgolne", {"CzcionkaTyp"}, QStringLiteral("Calibri"));
    ustaw("RaportOgolne", {"OpisNagLogo"}, QStringLiteral("Logo laboratorium"));
    ustaw("RaportOgolne", {"OpisNagStrony"}, true);
    {
        // The record is posted before the ReportData below is made, so the run sees the path of
        // the logo.
        kit::db::Table lab(f.dm().Database1, QStringLiteral("LABORATORIUM"));
        lab.open();
        lab.edit();
        lab.setValue(QStringLiteral("LogoK"), QStringLiteral("C:\\Lab\\logo.jpg"));
        lab.post();
    }
    // A single backslash of the path becomes four in the output. A Word field instruction needs it
    // doubled, and RTF then needs both of those escaped. The text also brings its own \cell,
    // because the whole group of the placeholder, including the one in the template, is replaced.
    const QString logo = QStringLiteral(
        "{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"C:\\\\\\\\Lab\\\\\\\\logo.jpg\" \\\\* MERGEFORMAT \\\\d }}"
        "{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }");
    const QString page = QStringLiteral(
        "{\\field{\\*\\fldinst {\\cs17  PAGE }}{\\fldrslt {\\cs17\\lang1024 2}}}{\\cs17 /}{\\field{\\*\\fldinst "
        "{\\cs17  NUMPAGES }}{\\fldrslt {\\cs17\\lang1024 1}}}{\\cell }");
    // An over-long line is broken in front of a "{": 239 x's stay on the first line and the brace
    // with 60 y's goes to the next. A line end has no meaning in RTF, so a break there changes
    // nothing for the reader. The 300 z's offer no brace and stay in one piece.
    const QString x300 = QString(239, QLatin1Char('x')) + QStringLiteral("{") + QString(60, QLatin1Char('y'));
    // The lower-case <nrk> shows that placeholders are matched by case, and two <NRK> on a line
    // are both filled. The space between \margl and \margr goes away with the rewriting; in RTF it
    // only ends the control word.
    const struct {
        QString line;
        QStringList result;
    } przypadki[] = {
        {"\\margl1417\\margr1417", {"\\margl1417\\margr850"}},
        {"\\margl1417 \\margr1417", {"\\margl1417\\margr850"}},
        {"x\\margb1417", {"x\\margb1134"}},
        {"\\marglsxn1417\\pgwsxn16838", {"\\margl1417\\pgwsxn16838"}},
        {"{\\f1 Arial}", {"{\\f1 Calibri}"}},
        {"<NRK>-<NRK> <nrk>", {"7-7 <nrk>"}},
        {"{<NAGLOWEK1>\\cell }", {logo}},
        {"{<NAGLOWEK3>}", {page}},
        // Each field placeholder of a line is put in once: a second one of the same name stays.
        {"{<NAGLOWEK1>}{<NAGLOWEK1>}", {logo + "{<NAGLOWEK1>}"}},
        {x300, {QString(239, QLatin1Char('x')), QStringLiteral("{") + QString(60, QLatin1Char('y'))}},
        {QString(300, QLatin1Char('z')), {QString(300, QLatin1Char('z'))}},
    };
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    for (const auto& p : przypadki) {
        // Exit() gives access to the builder's own output list, which grows with each processed
        // fragment. One builder serves all the cases, so it is emptied before the next line is
        // loaded.
        b.Exit().clear();
        fragment(QStringLiteral("T.rtf"), {p.line});
        b.Load(QStringLiteral("T.rtf"));
        b.PrzetworzOpis(7, 0, 0);
        EXPECT_EQ(b.Exit(), p.result) << p.line.toStdString();
    }
    // At 149 characters the page field is short enough to be written uncut. Together with the logo
    // field it is not, so the next check joins the pieces and leaves the place of the cut open.
    EXPECT_EQ(page.size(), 149);
    // Two field placeholders of different names on one line: both are put in (the long line is cut).
    b.Exit().clear();
    fragment(QStringLiteral("T.rtf"), {"{<NAGLOWEK3>}{<NAGLOWEK1>}"});
    b.Load(QStringLiteral("T.rtf"));
    b.PrzetworzOpis(7, 0, 0);
    EXPECT_EQ(b.Exit().join(QString()), page + logo);

    // No "{" before a group placeholder: the message, and the line as it was.
    b.Exit().clear();
    fragment(QStringLiteral("T.rtf"), {"<NAGLOWEK3>}"});
    b.Load(QStringLiteral("T.rtf"));
    // This is the first line that makes the builder complain, so its message is at index 0; an
    // earlier message from the cases above would take that place and fail the check.
    b.PrzetworzOpis(0, 0, 0);
    EXPECT_EQ(b.Exit(), QStringList{QStringLiteral("<NAGLOWEK3>}")});
    EXPECT_EQ(dialogs.texts().value(0), ReportBuilder::GroupError(QStringLiteral("nagłówek")));
}

// Inserted values must reach the document as plain text, whatever they contain. The client's name
// therefore holds braces, a placeholder, a control word, the font name and a margin word, which
// would be rewritten if they stood in the template.
TEST_F(ReportRun, ValuesOfTheDescriptivePoints)
{
    kit::db::Table k(f.dm().Database1, QStringLiteral("KLIENT"));
    k.open();
    ASSERT_TRUE(k.locate(QStringLiteral("NumerRec"), f.clientNo));
    k.edit();
    k.setValue(QStringLiteral("NazwaPelna"), QStringLiteral("Zażółć {<NRK>} \\par Arial \\margl"));
    k.post();
    // In this mode a Polish letter is written as a font group with its Windows-1250 code, so "ż"
    // becomes {\f16 \'bf}. Escaping has to come before that step, or the braces and backslashes of
    // these groups would be escaped as well.
    TrybWordFont = 1;
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    // In the first case the same text <NRK> occurs twice: the one inside the client's name stays
    // as typed, while the one in the template after the bar becomes 3. The test dates of the
    // points read "od ... do ...", unlike the title page, which joins them with a dash.
    const struct {
        QString line;
        QString result;
    } przypadki[] = {
        // Escaped before the Polish letters, and never searched again.
        {"<KLIENTNAZWA>|<NRK>",
         "Za{\\f16 \\'bf}{\\f16 \\'f3}{\\f16 \\'b3}{\\f16 \\'e6} \\{<NRK>\\} \\\\par Arial \\\\margl|3"},
        {"<DATABADAN>", "od 05.06.2024 do 10.06.2024"},
        {"<DATASPRAWOZDANIA>", "07.06.2024 - 12.06.2024"},
        {"<BADANIAWYKONAL>", "Anna {\\f16 \\'8f}r{\\f16 \\'f3}d{\\f16 \\'b3}owska{\\f16\\fs22 \\par }J{\\f16 \\'f3}zef "
                             "{\\f16 \\'a3}{\\f16 \\'ea}cki"},
        {"<ZAKRESBADAN>", "- Ha{\\f16 \\'b3}as;\\par - Ha{\\f16 \\'b3}as"},
        {"<TABEL>", "0"},
    };
    for (const auto& p : przypadki) {
        b.Exit().clear();
        fragment(QStringLiteral("T.rtf"), {p.line});
        b.Load(QStringLiteral("T.rtf"));
        b.PrzetworzOpis(3, 0, 0);
        EXPECT_EQ(b.Exit(), QStringList{p.result}) << p.line.toStdString();
    }
    // The builder refers to the data object, so narrowing it affects the next fragment without a
    // new builder. The HS line alone has one test date, and the result is then that date without
    // "od" and "do".
    d->NarrowToScope(n.zakresHS);
    b.Exit().clear();
    fragment(QStringLiteral("T.rtf"), {"<DATABADAN>"});
    b.Load(QStringLiteral("T.rtf"));
    b.PrzetworzOpis(3, 0, 0);
    EXPECT_EQ(b.Exit(), QStringList{QStringLiteral("05.06.2024")});
}

// Follows one window through a failed and a successful press. The driver's lambda runs inside
// RunAction at the end of the test, so the setup written below it, with the switch turned on and
// the fragment removed, is already in force when the lambda starts.
TEST_F(ReportRun, WindowWritesTheWholeFileOrNothing)
{
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        EXPECT_EQ(w.objectName(), QStringLiteral("TForm132"));
        EXPECT_TRUE(w.Edit1()->text().endsWith(QStringLiteral(".rtf")));
        const QString targetPath = f.folder.file(QStringLiteral("TEMP/raport"));
        // The click opens the file dialog and returns only after it is answered, so the scripted
        // answer has to be queued first. The path is given without an extension to show that the
        // window adds ".rtf".
        dialogs.push(kit::forms::Answer::file(targetPath));
        w.SpeedButton1()->click();
        EXPECT_EQ(w.Edit1()->text(), targetPath + QStringLiteral(".rtf"));
        // The dialog asks nothing about an existing file: "Utwórz sprawozdanie" does.
        ASSERT_FALSE(dialogs.prompts().empty());
        EXPECT_EQ(dialogs.prompts().back().kind, kit::forms::PromptKind::SaveFile);
        EXPECT_TRUE(dialogs.prompts().back().replaceWithoutAsking);

        // A missing fragment: nothing written, the window stays, a next press writes it whole.
        EXPECT_THROW(w.CreateReport(), kit::Error);
        EXPECT_FALSE(QFile::exists(targetPath + QStringLiteral(".rtf")));
        EXPECT_TRUE(w.isVisible());
        fragment(QStringLiteral("WYNIKIPOM.rtf"), {"#WYNIKIPOM.rtf <NRP>"});
        // Queued for the question that follows a successful save, whether to open the report.
        // Answering no keeps the test from starting another program.
        dialogs.push(kit::forms::Answer::no());
        w.CreateReport();
        EXPECT_FALSE(w.isVisible());
        QFile rtfFile(targetPath + QStringLiteral(".rtf"));
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
        // Compared byte for byte: the lines end in CRLF, the last one included. Point 1 shows that
        // the second press numbers from the start and keeps nothing of the failed run.
        EXPECT_EQ(rtfFile.readAll(), QByteArray("#STARTD.rtf 0\r\n#WYNIKIPOM.rtf 1\r\n}\r\n"));
    });
    ustaw("RaportCialo", {"WynikiBadan"}, true);
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/WYNIKIPOM.rtf")));
    InstallModules();
    ASSERT_TRUE(HasAction(QStringLiteral("SpeedButton24")));
    EXPECT_TRUE(RunAction(QStringLiteral("SpeedButton24")));
    // The window and its data are published through globals while the dialog is open; both must be
    // null again once the action has returned.
    EXPECT_EQ(report::Form132, nullptr);
    EXPECT_EQ(report::DMSprawozdanie, nullptr);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Przygotowano sprawozdanie z badań: ") +
                                          f.folder.file(QStringLiteral("TEMP/raport.rtf")) +
                                          QStringLiteral("\nCzy chcesz otworzyć sprawozdanie."));
}

// A report started from a scope line covers that line alone, and its proposed file name is made
// from the client's short name, which a user may type with characters a file name cannot hold.
TEST_F(ReportRun, ScopeLineReportIsNarrowedAndNamedSafely)
{
    kit::db::Table k(f.dm().Database1, QStringLiteral("KLIENT"));
    k.open();
    ASSERT_TRUE(k.locate(QStringLiteral("NumerRec"), f.clientNo));
    k.edit();
    k.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("..\\Huta/Łabędy:1 \"A*B?\" <C>|"));
    k.post();
    int scope = -1;
    QString pathText;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        scope = w.Dane().Zakres();
        pathText = w.Edit1()->text();
        // The order has both HS and HW lines. Seeing only HS here shows that the data was narrowed
        // before the window opened, not just when the report is written.
        EXPECT_EQ(column(w.Dane().QFizyczne), QStringList{QStringLiteral("HS")});
        // Leaves the window without making a report. The action is modal, so RunAction below could
        // not return while the window stays open.
        w.BitBtn1()->click();
    });
    InstallModules();
    EXPECT_TRUE(RunAction(QStringLiteral("SprawozdanieZakresu")));
    EXPECT_EQ(scope, n.zakresHS);
    EXPECT_TRUE(pathText.endsWith(QStringLiteral("_Huta_Łabędy_1 _A_B__ _C__.rtf"))) << pathText.toStdString();
    EXPECT_FALSE(QFileInfo(pathText).fileName().contains(QLatin1Char('/')));
    EXPECT_EQ(report::Form132, nullptr);
}

namespace {

// A field of the first record of a table of the program's data.
void zmien(kit::db::Database& db, const char* table, const QList<std::pair<const char*, QVariant>>& values)
{
    // No record is looked up: the edit goes to the one that is current after opening, the first.
    // That suits a table such as LABORATORIUM, but a table with several records needs a locate, as
    // the cases here do for KLIENT.
    kit::db::Table t(db, QLatin1String(table));
    t.open();
    t.edit();
    for (const auto& [fieldName, val] : values)
        t.setValue(QLatin1String(fieldName), val);
    t.post();
}

// Appends a record and returns its NumerRec, so calls can be nested: the inner record is posted
// first and its number becomes the link in the outer one.
int add(kit::db::Dataset& d, const QList<std::pair<const char*, QVariant>>& values)
{
    if (!d.isOpen())
        d.open();
    d.append();
    for (const auto& [fieldName, val] : values)
        d.setValue(QLatin1String(fieldName), val);
    // Runs after the given values are set and before the post, which would otherwise be refused
    // for required fields the caller did not mention.
    testsupport::fillRequired(d);
    d.post();
    return d.fieldByName(QStringLiteral("NumerRec")).asInteger();
}

}  // namespace

// The lines a fragment of one line gives, run through a processor.
class ReportLines : public ReportRun {
protected:
    // Uses 6, 2 and 3 as the point, domain and sub-point, so a number placeholder that is filled
    // reads 6.2.3. With `firstPage` the title page's processor runs instead, which takes no
    // numbers and knows a different set of placeholders.
    QStringList outLines(ReportBuilder& b, const QStringList& fragment, bool firstPage = false)
    {
        b.Exit().clear();
        // The parameter has the same name as the helper and hides it, hence `this->`. T.rtf is
        // rewritten on each call.
        this->fragment(QStringLiteral("T.rtf"), fragment);
        b.Load(QStringLiteral("T.rtf"));
        if (firstPage)
            b.PrzetworzPierwszaStrone();
        else
            b.PrzetworzOpis(6, 2, 3);
        return b.Exit();
    }
    // An order of chemical agents (two by direct reading), noise and lighting, made current.
    int zlecenieMieszane()
    {
        // The values given to the order name no client, so the client is made current before the
        // order is appended. Agents are added as toluen, ksylen and domains as OS, HS, the reverse
        // of how the report lists them, so the expected lists also check the sorting.
        DataModule& dm = f.dm();
        dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
        const int orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                               {"NumerEwidencyjnyZlecania", QStringLiteral("5/2024")}});
        for (const char* agent : {"toluen", "ksylen"})
            add(dm.TZakresZlecenia,
                {{"NrMetody", add(dm.TMetody, {{"Dziedzina", QStringLiteral("CD")},
                                               {"Cecha", QString::fromUtf8(agent)},
                                               {"CechaKrotko", QString::fromUtf8(agent)},
                                               {"MetodaPobProbekPow", QStringLiteral("Odczyt bezpośredni")},
                                               {"OblNiepRozsz", 2}})}});
        for (const char* domainCode : {"OS", "HS"})
            add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QLatin1String(domainCode))}});
        // Selects the new order again after its scope lines are added, since the data object made
        // next works on the current order. A caller must therefore make its ReportData after this
        // call.
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), orderNo);
        return orderNo;
    }
};

// The title page and the points share some placeholder names but fill them in their own ways. A
// placeholder the title page does not know must stay in the line as written, without an error.
TEST_F(ReportLines, FirstPageHasPlaceholdersOfItsOwn)
{
    kit::db::Database& db = f.dm().Database1;
    zmien(db, "LABORATORIUM", {{"LogoK", QStringLiteral("C:\\Lab\\logo.jpg")}, {"ZnakPCAK", QStringLiteral("D:\\pca.png")},
                               {"Email", QStringLiteral("lab@lab.pl")}, {"Telefon", QStringLiteral("32 100")},
                               {"AutoryzacjaSprawozdan", QStringLiteral("Łucja Gęś")}});
    ustaw("RaportOgolne", {"Str1NagLogo"}, QStringLiteral("Logo laboratorium"));
    ustaw("RaportOgolne", {"Str1NagZnakPCA"}, true);
    ustaw("RaportOgolne", {"Str1StopkaNazwa"}, QStringLiteral("Nazwa laboratorium"));
    ustaw("RaportOgolne", {"Str1StopkaMail"}, QStringLiteral("Adres email i nr telefonu"));
    ustaw("RaportOgolne", {"Str1TytulSprText"}, QStringLiteral("SPRAWOZDANIE Z BADAŃ"));
    TrybWordFont = 1;
    // Template of the picture field, with %1 for the path. The paths put in below already have
    // four backslashes for one, as field and RTF escaping require.
    const QString fieldName = QStringLiteral(
        "{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"%1\" \\\\* MERGEFORMAT \\\\d }}"
        "{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }");
    const struct {
        QString line;
        QString result;
    } przypadki[] = {
        {"{<NAGLOWEK1>\\cell }", fieldName.arg("C:\\\\\\\\Lab\\\\\\\\logo.jpg")},
        {"{<NAGLOWEK2>\\cell }", "{ \\cell }"},  // no additional mark: one blank, the group stays
        {"{<NAGLOWEK3>\\cell }", fieldName.arg("D:\\\\\\\\pca.png")},
        {"<STOPKA1>", "Laboratorium Bada{\\f16 \\'f1} {\\f16 \\'8c}rodowiska Pracy"},
        {"<STOPKA2>", "lab@lab.pl\\par tel: 32 100"},
        {"<TYTULSPRAWOZDANIA>", "SPRAWOZDANIE Z BADA{\\f16 \\'d1}"},
        {"<AUTORYZACJA>", "{\\f16 \\'a3}ucja G{\\f16 \\'ea}{\\f16 \\'9c}"},
        {"<NRZLECENIA>", "4/2024"},
        {"<DATABADAN>|<DATASPRAWOZDANIA>", "05.06.2024 - 10.06.2024|07.06.2024 - 12.06.2024"},
        {"<BADANIAWYKONAL>", "Anna {\\f16 \\'8f}r{\\f16 \\'f3}d{\\f16 \\'b3}owska{\\f16\\fs22 \\par }J{\\f16 \\'f3}zef "
                             "{\\f16 \\'a3}{\\f16 \\'ea}cki"},
        {"<DATAWYDANIA>", ""},  // not yet issued: empty, not a zero date
        // The points' placeholders are not the title page's.
        {"<NRK> <STOPKA3> <ZAKRESIMETODA>", "<NRK> <STOPKA3> <ZAKRESIMETODA>"},
    };
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    for (const auto& p : przypadki)
        EXPECT_EQ(outLines(b, {p.line}, true), QStringList{p.result}) << p.line.toStdString();

    ustaw("RaportOgolne", {"Str1NagDrugiZnak"}, true);
    ustaw("RaportOgolne", {"Str1NagLogo"}, QStringLiteral("Znak akredytacji"));  // not a title-page choice
    {
        kit::db::Table z(db, QStringLiteral("ZLECENIE"));
        z.open();
        ASSERT_TRUE(z.locate(QStringLiteral("NumerRec"), n.orderNo));
        z.edit();
        z.setValue(QStringLiteral("DataSprawozdanie"), QDate(2024, 6, 14));
        z.post();
    }
    // The switch and the issue date were changed after `d` was made, so a second data object and
    // builder are needed to see them.
    auto d2 = reportData();
    ReportBuilder b2(f.dm().Database1, *d2, progressAt);
    EXPECT_EQ(outLines(b2, {"{<NAGLOWEK1>\\cell }|<DATAWYDANIA>"}, true),
              QStringList{"{<NAGLOWEK1>\\cell }|14.06.2024"});
    // The second mark is now switched on but no picture was given for it, so the field is still
    // written, with an empty path. With the switch off, the same line gave a blank.
    EXPECT_EQ(outLines(b2, {"{<NAGLOWEK2>\\cell }"}, true), QStringList{fieldName.arg(QString())});
    // No dated record: both processors write the empty text.
    d2->NarrowToScope(-1);
    EXPECT_EQ(outLines(b2, {"[<DATABADAN>|<DATASPRAWOZDANIA>]"}, true), QStringList{"[|]"});
    EXPECT_EQ(outLines(b2, {"[<DATABADAN>|<DATASPRAWOZDANIA>]"}), QStringList{"[|]"});
}

// Covers the placeholders of the method sections and the equipment tables, including how a table
// is spliced in: the text before the group, the table's lines, then the text after it, with blank
// lines where these are empty.
TEST_F(ReportLines, MethodSectionPlaceholders)
{
    ustaw("RaportOgolne", {"CzcionkaTyp"}, QStringLiteral("Calibri"));
    kit::db::Table methodByDomain(f.dm().Database1, QStringLiteral("RaportMetody"));
    methodByDomain.open();
    ASSERT_TRUE(methodByDomain.locate(QStringLiteral("Dziedzina"), QStringLiteral("HS")));
    methodByDomain.edit();
    methodByDomain.setValue(QStringLiteral("OpisMetodyText"), QStringLiteral("a\nb {<HSAPARATURA>} Arial \\margl1"));
    methodByDomain.setValue(QStringLiteral("WarunkiText"), QString());
    methodByDomain.post();
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    // In a full run the builder moves Table3 through the domains by itself. A single fragment
    // bypasses that, so the filter stands in for it and makes the HS record the current one.
    b.Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("HS")));
    b.Table3.setFiltered(true);
    fragment(QStringLiteral("WYPWIERSZ.rtf"), {"#<LP> <WYPNAZWA>"});
    // <NR1HS>, <NR2CD>, <NR3CG> and <NR4WL> all give 6.2.3: the digit and the domain code in the
    // name do not influence the number, which comes from the arguments of the processor.
    const struct {
        QString line;
        QStringList result;
    } przypadki[] = {
        {"<NR1HS> <NR2CD> <NR3CG> <NR4WL>", {"6.2.3 6.2.3 6.2.3 6.2.3"}},
        // Every domain's text reads the row in hand; a value is never searched again.
        {"<HSOPISTEXT>|<CDOPISTEXT>", {"a \\par b \\{<HSAPARATURA>\\} Arial \\\\margl1|a \\par b \\{<HSAPARATURA>\\} "
                                       "Arial \\\\margl1"}},
        {"[<HSWARUNKITXT>]", {"[]"}},
        {"{<HSAPARATURA>}",
         {"", "#WYPNAG.rtf <NRK>", "#1 Luksomierz", "#2 Miernik poziomu dźwięku", "#WYPEND.rtf <NRK>", "", ""}},
        {"x {<CGAPARATURA>} y", {"x ", "", " y"}},  // no equipment: not even the header
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(outLines(b, {p.line}), p.result) << p.line.toStdString();
    // No message so far, so the counts checked from here on add up: one after the broken HS group,
    // still one after the CG line, two after the last line.
    EXPECT_EQ(dialogs.texts(), QStringList());
    // A broken group: the message names the domain, and the table follows all the same.
    EXPECT_EQ(outLines(b, {"<HSAPARATURA>}"}).mid(1, 1), QStringList{"#WYPNAG.rtf <NRK>"});
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Wystąpił błąd przetwarzania plików rtf (aparatura HS) "
                                                          "sprawozdanie nie będzie wygenerowane poprawnie.")});
    // The braces of a value inserted before the placeholder are not the group's.
    TrybWordFont = 1;
    // The letters mode puts brace groups into inserted values, so the search for the "{" must not
    // stop at one of those. The whole group disappears, as CG has no equipment, and only the "x"
    // behind it is left.
    EXPECT_EQ(outLines(b, {"{<NR1HS> <KLIENTNAZWA> <CGAPARATURA>}x"}), (QStringList{"", "", "x"}));
    EXPECT_EQ(dialogs.texts().size(), 1);
    // With no "{" before it, the group is the placeholder up to its "}": neither it nor the text
    // after the "}" is written twice.
    const QStringList bezKlamry = outLines(b, {"x <HSAPARATURA>\\cell } y"});
    ASSERT_GE(bezKlamry.size(), 3);
    EXPECT_EQ(bezKlamry.first(), QStringLiteral("x "));
    EXPECT_EQ(bezKlamry.mid(1, 1), QStringList{"#WYPNAG.rtf <NRK>"});
    EXPECT_EQ(bezKlamry.last(), QStringLiteral(" y"));
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// The two placeholders must give the same table, although the second carries a domain code. A
// field with nothing recorded shows "---", and the braces of a typed result come out escaped.
TEST_F(ReportLines, EquipmentListsEachItemOnceWithItsLatestCalibration)
{
    fragment(QStringLiteral("WYPWIERSZ.rtf"),
             {"<LP>|<WYPNAZWA>|<WYPNUMER>|<WYPDATAWZ>|<WYPNRSW>|<WYPSPRPP>|<WYPSPRPO>|<WYPSTANPO>"});
    {
        kit::db::Table w(f.dm().Database1, QStringLiteral("WYPZLEC"));
        w.open();
        // Gives every equipment row the same check result, so the text appears whichever of the
        // meter's two rows the builder takes its values from.
        for (w.first(); !w.eof(); w.next()) {
            w.edit();
            w.setValue(QStringLiteral("WynikSprPrPom"), QStringLiteral("93,9 dB {ok}"));
            w.post();
        }
    }
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    // The meter calibrated twice: once, with the later date and that certificate.
    const QStringList oczekiwane = {"",
                                    "#WYPNAG.rtf <NRK>",
                                    "1|Luksomierz|SN-2|---|---|93,9 dB \\{ok\\}|---|---",
                                    "2|Miernik poziomu dźwięku|SN-1|10.02.2024|SW/7/2024|93,9 dB \\{ok\\}|---|sprawny",
                                    "#WYPEND.rtf <NRK>",
                                    "",
                                    ""};
    EXPECT_EQ(outLines(b, {"{<APARATURATAB>}"}), oczekiwane);
    EXPECT_EQ(outLines(b, {"{<HWAPARATURA>}"}), oczekiwane);
    // The builder opens these queries while it writes the table and must close them again, so that
    // a second table, like the one just above, starts from fresh results.
    EXPECT_FALSE(d->QWypZlecenia.isOpen());
    EXPECT_FALSE(d->QNrSwiadectwaFul.isOpen());
}

TEST_F(ReportLines, ScopeAndMethodTableAndScopeText)
{
    zlecenieMieszane();
    // The noise method has three norms, toluen one.
    DataModule& dm = f.dm();
    kit::db::Table limits(dm.Database1, QStringLiteral("NORMY"));
    kit::db::Table normyMetody(dm.Database1, QStringLiteral("NORMYMETODY"));
    // The norms are added in the order 9612, 01307, 61672 and expected as 61672, 9612, 01307, so
    // the report sorts them by number and not by entry.
    for (const char* num : {"PN-EN ISO 9612:2011", "PN-N-01307:1994", "PN-EN 61672-1:2014"})
        add(normyMetody,
            {{"NrMetody", f.methodByDomain.value(QStringLiteral("HS"))},
             {"NrNormy", add(limits, {{"NrNormy", QString::fromUtf8(num)}, {"Tytul", QStringLiteral("Hałas")}})}});
    fragment(QStringLiteral("ZAKRESIMETODAW.rtf"), {"W <LP>|<ZAKRESTAB>|<METODATAB>"});
    fragment(QStringLiteral("ZAKRESIMETODAS.rtf"), {"S <LP>|<METODATAB>"});
    TrybWordFont = 1;
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    const QString hal = QStringLiteral("Ha{\\f16 \\'b3}as");
    EXPECT_EQ(outLines(b, {"abc {<ZAKRESIMETODA>} def"}),
              (QStringList{"abc ", "#ZAKRIMETODANAG.rtf <NRK>", "W 1|Czynnik chemiczny: ksylen| ",
                           "#ZAKRESIMETODAZERO.rtf <NRK>", "W 2|Czynnik chemiczny: toluen| ",
                           "#ZAKRESIMETODAZERO.rtf <NRK>", "W 3|" + hal + "|PN-EN 61672-1:2014 " + hal,
                           "S <LP>|PN-EN ISO 9612:2011 " + hal, "S <LP>|PN-N-01307:1994 " + hal,
                           "W 4|O{\\f16 \\'9c}wietlenie miejsc pracy| ", "#ZAKRESIMETODAZERO.rtf <NRK>",
                           "#ZAKRESIMETODAZERO.rtf <NRK>", "#ZAKRESIMETODAEND.rtf <NRK>", "", " def"}));
    // In the running text the agents are collected into one entry, "ksylen, toluen", whereas the
    // table above gives each its own row.
    EXPECT_EQ(outLines(b, {"<ZAKRESBADAN>"}),
              QStringList{"- Czynnik chemiczny - ksylen, toluen\\par - Ha{\\f16 \\'b3}as;\\par - O{\\f16 \\'9c}wietlenie "
                          "miejsc pracy"});
}

// The limits section takes one table per kind of hazard present in the order. HS and HW share a
// single noise table, and lighting writes its header and end even with no rows between them.
TEST_F(ReportLines, LimitValuesOfTheOrdersDomains)
{
    fragment(QStringLiteral("NDSCHEMIAWI.rtf"), {"<CZYNNIK>|<NDS>|<NDSCH>|<NDSP>"});
    const struct {
        const char* label;
        bool mieszane;
        QStringList result;
    } przypadki[] = {
        {"noise order: one noise table for HS and HW", false, {"", "#NDSHALSA.rtf <NRK>", "", ""}},
        {"chemical agents, noise, lighting without requirement rows",
         true,
         {"", "#NDSCHEMIANAG.rtf <NRK>", "ksylen|0,1|---|---", "toluen|---|---|---", "#NDSCHEMIAEND.rtf <NRK>",
          "#NDSHALSA.rtf <NRK>", "#NDSOSWIETLENIENAG.rtf <NRK>", "#NDSOSWIETLENIEEND.rtf <NRK>", "", ""}},
    };
    for (const auto& p : przypadki) {
        // The cases run in this order on one database. The noise order is selected first, and the
        // mixed order then becomes the current one for the second case.
        if (p.mieszane) {
            zlecenieMieszane();
            kit::db::Table m(f.dm().Database1, QStringLiteral("METODYBADLAB"));
            m.open();
            ASSERT_TRUE(m.locate(QStringLiteral("Cecha"), QStringLiteral("ksylen")));
            m.edit();
            m.setValue(QStringLiteral("NDS"), 0.1);  // unrounded, with the decimal comma
            m.post();
        } else
            testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
        auto d = reportData();
        report::ProgressRows progressAt;
        ReportBuilder b(f.dm().Database1, *d, progressAt);
        EXPECT_EQ(outLines(b, {"{<WARTOSCIDOP>}"}), p.result) << p.label;
        // The builder filters this dataset by domain while it picks the tables. A filter left on
        // would hide the other domains from whatever reads the dataset next.
        EXPECT_FALSE(d->QFizyczne.isFiltered()) << p.label;
    }
}

// The order's two direct-reading agents share one section, numbered 1.1 and taken from the CHDI
// files, and noise and lighting follow as 1.2 and 1.3. Sections are counted by domain and not by
// scope line, of which there are four.
TEST_F(ReportLines, MethodSectionsNumberTheOrdersDomains)
{
    zlecenieMieszane();
    ustaw("RaportCialo", {"MatodykaBadan"}, true);
    ustaw("RaportMetody", {"OpisMetody"}, true);
    auto d = reportData();
    report::ProgressRows progressAt;
    ReportBuilder b(f.dm().Database1, *d, progressAt);
    EXPECT_EQ(przebieg(b.Create()),
              (QStringList{"STARTD.rtf 0", "METODYKAOGOLNA.rtf 1", "CHDINAGLOWEK.rtf 1.1.0", "CHDIMETODA.rtf 1.1.1",
                           "HSNAGLOWEK.rtf 1.2.0", "HSMETODA.rtf 1.2.1", "OSNAGLOWEK.rtf 1.3.0", "OSMETODA.rtf 1.3.1"}));
}

// Every report of a client is proposed under one name: a report of one scope line made after
// the whole order's must not replace it unasked.
TEST_F(ReportRun, ASecondReportToAnExistingFileAsksBeforeReplacingIt)
{
    const QString target = f.folder.file(QStringLiteral("TEMP/raport.rtf"));
    QDir().mkpath(QFileInfo(target).path());
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("sprawozdanie zlecenia");
    }
    // Reads the file afresh on each call, so it shows what is on disk at that moment. A file that
    // cannot be opened reads as empty, which differs from both contents expected below.
    const auto contents = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        w.Edit1()->setText(target);
        for (const int answer : {2, 4}) {  // "Nie", the box closed
            // Forgets the prompts of the previous pass, so that the count of one stands for this
            // press alone.
            dialogs.clear();
            dialogs.push(kit::forms::Answer::button(answer));
            QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
            ASSERT_EQ(dialogs.prompts().size(), 1u);
            EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::Custom);
            EXPECT_EQ(dialogs.prompts()[0].buttons, (QStringList{"Tak", "Nie"}));
            EXPECT_TRUE(dialogs.prompts()[0].text.contains(QDir::toNativeSeparators(target)));
            EXPECT_TRUE(dialogs.prompts()[0].text.contains(QStringLiteral("już istnieje")));
            EXPECT_EQ(contents(), QByteArray("sprawozdanie zlecenia"));
            EXPECT_TRUE(w.isVisible());
        }
        dialogs.clear();
        // Answers are used in the order they are queued: first the replacement, then the offer to
        // open the finished report. That makes two prompts, against one when the replacement is
        // refused.
        dialogs.push(kit::forms::Answer::button(1));  // "Tak"
        dialogs.push(kit::forms::Answer::no());       // not opened
        QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        EXPECT_EQ(dialogs.prompts().size(), 2u);
        EXPECT_EQ(contents(), QByteArray("#STARTD.rtf 0\r\n}\r\n"));
        EXPECT_FALSE(w.isVisible());
    });
    InstallModules();
    EXPECT_TRUE(RunAction(QStringLiteral("SpeedButton24")));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Here the missing file is a row of the equipment table, so the error comes from deep inside the
// run, after a table has been begun. The window, the bar and the next run must all be unaffected
// by it.
TEST_F(ReportRun, MissingFragmentInsideATable)
{
    QList<int> progress;
    bool pokazany = false;
    MainProgressBar = {[&] { pokazany = true; }, [&](int v) { progress << v; }, [&] { pokazany = false; }};
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        const QString targetPath = f.folder.file(QStringLiteral("TEMP/raport.rtf"));
        w.Edit1()->setText(targetPath);
        // Caught by hand rather than with EXPECT_THROW, because the message must name the missing
        // fragment; a user can only put the file back if told which one it is.
        try {
            w.CreateReport();
            ADD_FAILURE() << "no error";
        } catch (const kit::Error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("WYPWIERSZ.rtf"))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(targetPath));
        EXPECT_TRUE(w.isVisible());
        // The bar has to be hidden on the way out of a failed run too, not just at its normal end.
        EXPECT_FALSE(pokazany);
        fragment(QStringLiteral("WYPWIERSZ.rtf"), {"#<LP>"});
        dialogs.push(kit::forms::Answer::no());
        w.CreateReport();
        QFile rtfFile(targetPath);
        ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
        // Shows that the second press starts over. The table has one header, and its rows are
        // numbered 1 and 2; anything kept from the interrupted run would appear as a repeated
        // header or later numbers. The blank lines are the empty text around the group.
        EXPECT_EQ(rtfFile.readAll(), QByteArray("#STARTD.rtf 0\r\n\r\n#WYPNAG.rtf <NRK>\r\n#1\r\n#2\r\n#WYPEND.rtf "
                                                "<NRK>\r\n\r\n\r\n}\r\n"));
    });
    ustaw("RaportCialo", {"WynikiBadan"}, true);
    fragment(QStringLiteral("WYNIKIPOM.rtf"), {"{<APARATURATAB>}"});
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/WYPWIERSZ.rtf")));
    InstallModules();
    EXPECT_TRUE(RunAction(QStringLiteral("SpeedButton24")));
    // The callbacks refer to locals of this test, so the global is emptied before the test
    // returns.
    MainProgressBar = {};
}

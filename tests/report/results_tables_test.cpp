// The results tables of the report on stand-in fragments that record their name, table number,
// row number and task number: the dispatcher over the domains, the three noise layouts with
// their loops and page breaks, the values and forms the noise tables are filled with, and a
// fragment missing in the middle of a table.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/stand_in_tables.h"
#include "support/fixture_noise.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fragments of the rows record the task number as well.
const QStringList kWiersze = {"HALASTABWY.rtf",     "HALASTABWIDMOWY.rtf", "HalasTabela2B.rtf",
                              "HalasTabela2D.rtf",  "HalasTabela3C.rtf",   "HALASWTABWY.rtf",
                              "HALASWTABWIDMOWY.rtf", "HalasWTabela2B.rtf", "HalasWTabela2D.rtf",
                              "HalasWTabela3C.rtf"};
// Names put out outside the loops over tasks: headers, ends and closing parts. They repeat less
// regularly than the rows: HalasTabela2F comes twice for a workplace with a spectrum,
// HalasTabela3B once for each workplace inside the one continuous table.
const QStringList kReszta = {
    "HALASTABNAG.rtf",     "HALASTABWYEND.rtf",  "HALASTABWIDMONAG.rtf", "HALASTABWIDMOEND.rtf", "HALASTABOCENA.rtf",
    "HalasTabela2A.rtf",   "HalasTabela2F.rtf",  "HalasTabela2C.rtf",    "HalasTabela2E.rtf",    "HalasTabela3A.rtf",
    "HalasTabela3B.rtf",   "HalasTabela3D.rtf",  "HALASWTABNAG.rtf",     "HALASWTABWYEND.rtf",   "HALASWTABWIDMONAG.rtf",
    "HALASWTABWIDMOEND.rtf", "HALASWTABOCENA.rtf", "HalasWTabela2A.rtf", "HalasWTabela2F.rtf",   "HalasWTabela2C.rtf",
    "HalasWTabela2E.rtf",  "HalasWTabela3A.rtf", "HalasWTabela3B.rtf",   "HalasWTabela3D.rtf"};

class NoiseTables : public ::testing::Test {
protected:
    // The order of steps matters: the scope line is selected with keys that addNoiseWorkplaces
    // returns, and the extra tasks hang on workplaces it has created. Tests that overwrite or
    // delete a fragment rely on it having been written here first.
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
        testsupport::writeReportFrame(f);
        for (const QString& name : kWiersze)
            fragment(name, {"#" + name + " t=<NRTABELI> lp=<LP> do=<LPDO>"});
        for (const QString& name : kReszta)
            fragment(name, {"#" + name + " t=<NRTABELI> lp=<LP>"});

        // The first workplace keeps its two tasks; the second gets three with spectra for the
        // first (two rows) and the third; the weekly workplace a task with a spectrum, and a second
        // workplace without tasks.
        const int drugie = n.stanowiskaHS.at(1);
        task("HALWYNIKI", "NrHalZlec", drugie, QStringLiteral("Szlifowanie {\\par} 2"));
        task("HALWYNIKI", "NrHalZlec", drugie, QStringLiteral("Wiercenie 3"));
        // The workplace already has one task, so the two inserts above make three. Sorting by
        // NumerRec puts them in the order they were added, which makes index 0 the first task and
        // index 2 the third.
        const QVariantList zadaniaDrugiego =
            column(QStringLiteral("SELECT NumerRec FROM HALWYNIKI WHERE NrHalZlec = :k ORDER BY NumerRec"), drugie);
        // A fatal assertion leaves SetUp at once and keeps the test body from running, so the
        // indexes 0 and 2 below are never used on a shorter list.
        ASSERT_EQ(zadaniaDrugiego.size(), 3);
        // The two spectrum rows of the first task carry different levels on purpose: 70.04 must
        // appear as 70,0 in the spectrum table, and the 99.0 of the second row must not appear at
        // all. The second task gets no spectrum, so the task numbers in the sub-table run 1, 3.
        widmo("HALWYNWIDMO", "NrHalWyniki", zadaniaDrugiego[0].toInt(), 70.04);
        widmo("HALWYNWIDMO", "NrHalWyniki", zadaniaDrugiego[0].toInt(), 99.0);
        widmo("HALWYNWIDMO", "NrHalWyniki", zadaniaDrugiego[2].toInt(), 72.0);
        widmo("HALWIKWYNWIDMO", "NrHalWikWyniki",
              task("HALWIKWYNIKI", "NrHalWikZlec", n.stanowiskoHW, QStringLiteral("Spawanie")), 75.0);
        // Both dates are bound to the same parameter. This workplace gets no tasks, so its table
        // is expected to have a header and an end but no rows, with lp still at 1.
        f.dm().Database1.execute(QStringLiteral("INSERT INTO HALWIKZLEC (NrZleceniaZakr, DataBadan, DataObliczen, "
                                                "MiejscePomiarow, Stanowisko) VALUES (:z, :d, :d, 'Hala C', 'Monter')"),
                                 {{QStringLiteral("z"), n.zakresHW}, {QStringLiteral("d"), QDate(2024, 6, 11)}});
    }
    void TearDown() override
    {
        // Both are globals that outlive the test. The progress callbacks hold references to local
        // variables of the test body, so they have to be emptied before another test can run a
        // builder.
        TrybWordFont = 0;
        MainProgressBar = {};
    }

    // Writing under a name already in the folder replaces the earlier fragment; the test of the
    // values depends on this when it gives the same two fragments new placeholders for each case.
    void fragment(const QString& name, const QStringList& lines) { testsupport::writeFragment(f.folder, name, lines); }
    // Sets one field of the settings for a domain such as HS or HW, for the layout code as well as
    // the page orientation. It shares its name with f.methodByDomain, a map from the domain to the
    // key of its method.
    void methodByDomain(const QString& code, const QString& fieldName, const QVariant& val)
    {
        testsupport::setDomainSetting(f.dm().Database1, code, fieldName, val);
    }
    void sql(const QString& rtfText, const kit::db::Params& p = {}) { f.dm().Database1.execute(rtfText, p); }
    // Returns the first column of the query in the query's own order. The text must name its
    // parameter :k; with no matching row the list is empty.
    QVariantList column(const QString& rtfText, const QVariant& key)
    {
        kit::db::Query q(f.dm().Database1, rtfText);
        q.setParam(QStringLiteral("k"), key);
        QVariantList out;
        // The comma runs open and first before the end is tested, so an empty result skips the
        // loop body.
        for (q.open(), q.first(); !q.eof(); q.next())
            out << q.field(0).value();
        return out;
    }
    // Table and column names are put in with arg because SQL parameters can stand only for values;
    // the key and the description are bound, so quotes or braces in a description do no harm to
    // the statement. LAEQi is stored as a text list with decimal commas, while LAEQj is a number.
    int task(const char* table, const char* link, int workplaceName, const QString& description)
    {
        kit::db::Database& db = f.dm().Database1;
        db.execute(QStringLiteral("INSERT INTO %1 (%2, OpisCzynnosci, CzasEksp, LAEQi, LAMaks, LCPIK, LAEQj, LEX8j, LMax, "
                                  "LPik) VALUES (:s, :o, '120', '90,1;90,3', '111,0', '131,0', 90.2, 84.1, 111.0, 131.0)")
                       .arg(QLatin1String(table), QLatin1String(link)),
                   {{QStringLiteral("s"), workplaceName}, {QStringLiteral("o"), description}});
        // The highest NumerRec is taken as the key of the row just inserted. This holds as long as
        // keys grow and nothing else writes to the table in between.
        return db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Gives the nine bands from 31 Hz to 8 kHz the same level and the 16 kHz band a fixed 60.55.
    // The odd last band shows whether the columns are read in their right places: it must come out
    // as 60,6 beside the level of the others.
    void widmo(const char* table, const char* link, int task, double level)
    {
        f.dm().Database1.execute(
            QStringLiteral("INSERT INTO %1 (%2, W31Hz, W63Hz, W125Hz, W250Hz, W500Hz, W1kHz, W2kHz, W4kHz, W8kHz, W16kHz) "
                           "VALUES (:z, :p, :p, :p, :p, :p, :p, :p, :p, :p, 60.55)")
                .arg(QLatin1String(table), QLatin1String(link)),
            {{QStringLiteral("z"), task}, {QStringLiteral("p"), level}});
    }

    static QStringList przebieg(const QStringList& document) { return testsupport::standIns(document); }
    // Builds only the results tables, with a new builder each time, so that numbering starts at 1
    // for every case. The count is copied to liczbaTabel because the builder is gone when the
    // method returns.
    QStringList tables()
    {
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
        b.TabeleWynikow();
        liczbaTabel = b.LiczbaTabel;
        return b.Exit();
    }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
    int liczbaTabel = -1;
};

}  // namespace

TEST_F(NoiseTables, LayoutsLoopsAndPageBreaks)
{
    // The weekly part in the standard layout, shared by two cases. %1 and %2 stand for its two
    // table numbers, which depend on how many tables the HS domain made before it.
    const QStringList hwStandard = {"ENDPOZ.rtf",
                                    "HALASWTABNAG.rtf t=%1 lp=1",
                                    "HALASWTABWY.rtf t=%1 lp=1 do=1",
                                    "HALASWTABWYEND.rtf t=%1 lp=2",
                                    "HALASWTABWIDMONAG.rtf t=%1 lp=2",
                                    "HALASWTABWIDMOWY.rtf t=%1 lp=2 do=1",
                                    "HALASWTABWIDMOEND.rtf t=%1 lp=2",
                                    "HALASWTABOCENA.rtf t=%1 lp=2",
                                    "ENDPOZ.rtf",
                                    "HALASWTABNAG.rtf t=%2 lp=1",
                                    "HALASWTABWYEND.rtf t=%2 lp=1",
                                    "HALASWTABOCENA.rtf t=%2 lp=1"};
    // Fills in the table numbers: hw(4) gives t=4 for the first weekly workplace and t=5 for the
    // second, after three HS tables. Each line is copied first because replace changes the string
    // it is called on.
    const auto hw = [&](int firstRow) {
        QStringList out;
        for (const QString& l : hwStandard)
            out << QString(l).replace(QLatin1String("%1"), QString::number(firstRow))
                       .replace(QLatin1String("%2"), QString::number(firstRow + 1));
        return out;
    };
    // In the standard and detailed layouts lp counts task rows and stands one past the last when
    // the table ends: three tasks give 4, none gives 1. The spectrum rows keep that lp, and do
    // tells the tasks apart. In the continuous layout lp moves on after each workplace header
    // instead, so the first workplace's tasks show lp=2. An empty code gives the same layout as 1,
    // which is why both use hw(4).
    const struct {
        const char* label;
        QVariant hs, hw;  // layout codes
        bool pionowo;     // HS on portrait pages
        QStringList oczekiwane;
        int tabel;
    } przypadki[] = {
        {"standard: sub-table only where a task has a spectrum, a workplace without tasks, no break after the last",
         QStringLiteral("1"), QVariant(), false,
         QStringList{"ENDPOZ.rtf",
                     "HALASTABNAG.rtf t=1 lp=1",
                     "HALASTABWY.rtf t=1 lp=1 do=1",
                     "HALASTABWY.rtf t=1 lp=2 do=2",
                     "HALASTABWYEND.rtf t=1 lp=3",
                     "HALASTABOCENA.rtf t=1 lp=3",
                     "ENDPOZ.rtf",
                     "HALASTABNAG.rtf t=2 lp=1",
                     "HALASTABWY.rtf t=2 lp=1 do=1",
                     "HALASTABWY.rtf t=2 lp=2 do=2",
                     "HALASTABWY.rtf t=2 lp=3 do=3",
                     "HALASTABWYEND.rtf t=2 lp=4",
                     "HALASTABWIDMONAG.rtf t=2 lp=4",
                     "HALASTABWIDMOWY.rtf t=2 lp=4 do=1",
                     "HALASTABWIDMOWY.rtf t=2 lp=4 do=3",
                     "HALASTABWIDMOEND.rtf t=2 lp=4",
                     "HALASTABOCENA.rtf t=2 lp=4",
                     "ENDPOZ.rtf",
                     "HALASTABNAG.rtf t=3 lp=1",
                     "HALASTABWYEND.rtf t=3 lp=1",
                     "HALASTABOCENA.rtf t=3 lp=1"} +
             hw(4),
         5},
        {"detailed on portrait pages, the one end fragment closing both tables", QStringLiteral("2"),
         QStringLiteral("1"), true,
         QStringList{"ENDPSTR.rtf",
                     "HalasTabela2A.rtf t=1 lp=1",
                     "HalasTabela2B.rtf t=1 lp=1 do=1",
                     "HalasTabela2B.rtf t=1 lp=2 do=2",
                     "HalasTabela2F.rtf t=1 lp=3",
                     "HalasTabela2E.rtf t=1 lp=3",
                     "ENDPSTR.rtf",
                     "HalasTabela2A.rtf t=2 lp=1",
                     "HalasTabela2B.rtf t=2 lp=1 do=1",
                     "HalasTabela2B.rtf t=2 lp=2 do=2",
                     "HalasTabela2B.rtf t=2 lp=3 do=3",
                     "HalasTabela2F.rtf t=2 lp=4",
                     "HalasTabela2C.rtf t=2 lp=4",
                     "HalasTabela2D.rtf t=2 lp=4 do=1",
                     "HalasTabela2D.rtf t=2 lp=4 do=3",
                     "HalasTabela2F.rtf t=2 lp=4",
                     "HalasTabela2E.rtf t=2 lp=4",
                     "ENDPSTR.rtf",
                     "HalasTabela2A.rtf t=3 lp=1",
                     "HalasTabela2F.rtf t=3 lp=1",
                     "HalasTabela2E.rtf t=3 lp=1"} +
             hw(4),
         5},
        {"continuous: one table of every workplace, numbered on", QStringLiteral("3"), QStringLiteral("2"), false,
         {"ENDPOZ.rtf",
          "HalasTabela3A.rtf t=1 lp=1",
          "HalasTabela3B.rtf t=1 lp=1",
          "HalasTabela3C.rtf t=1 lp=2 do=1",
          "HalasTabela3C.rtf t=1 lp=2 do=2",
          "HalasTabela3B.rtf t=1 lp=2",
          "HalasTabela3C.rtf t=1 lp=3 do=1",
          "HalasTabela3C.rtf t=1 lp=3 do=2",
          "HalasTabela3C.rtf t=1 lp=3 do=3",
          "HalasTabela3B.rtf t=1 lp=3",
          "HalasTabela3D.rtf t=1 lp=4",
          "ENDPOZ.rtf",
          "HalasWTabela2A.rtf t=2 lp=1",
          "HalasWTabela2B.rtf t=2 lp=1 do=1",
          "HalasWTabela2F.rtf t=2 lp=2",
          "HalasWTabela2C.rtf t=2 lp=2",
          "HalasWTabela2D.rtf t=2 lp=2 do=1",
          "HalasWTabela2F.rtf t=2 lp=2",
          "HalasWTabela2E.rtf t=2 lp=2",
          "ENDPOZ.rtf",
          "HalasWTabela2A.rtf t=3 lp=1",
          "HalasWTabela2F.rtf t=3 lp=1",
          "HalasWTabela2E.rtf t=3 lp=1"},
         3},
        {"a code without a builder: no table and no page break left", QStringLiteral("7"), QStringLiteral("3"), false,
         {"ENDPOZ.rtf", "HalasWTabela3A.rtf t=1 lp=1", "HalasWTabela3B.rtf t=1 lp=1",
          "HalasWTabela3C.rtf t=1 lp=2 do=1", "HalasWTabela3B.rtf t=1 lp=2", "HalasWTabela3D.rtf t=1 lp=3"},
         1},
    };
    // The cases run one after another on the same database. Each sets all three fields, even to an
    // empty code or false, so no setting is left over from the case before.
    for (const auto& p : przypadki) {
        methodByDomain(QStringLiteral("HS"), QStringLiteral("Dane1A"), p.hs);
        methodByDomain(QStringLiteral("HW"), QStringLiteral("Dane1A"), p.hw);
        // Only HS is turned to portrait, so its breaks become ENDPSTR while the weekly tables of
        // the same run keep ENDPOZ.
        methodByDomain(QStringLiteral("HS"), QStringLiteral("StrPionowa"), p.pionowo);
        EXPECT_EQ(przebieg(tables()), p.oczekiwane) << p.label;
        // The count follows the numbers given out: the continuous layout takes one for all three
        // HS workplaces, giving 1 + 2 = 3, and a code without a builder takes none, so HW starts
        // at 1.
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
    }
}

TEST_F(NoiseTables, TablesNumberedAcrossDomainsIntoTheReport)
{
    // Three HS and two HW workplaces in the standard layout, and a second HS line not measured yet;
    // a DO line whose code has no builder takes its progress row, no number and no page break.
    kit::db::Table general(f.dm().Database1, QStringLiteral("RaportOgolne"));
    // The record must be in edit mode before the values are set, and post stores them before the
    // builder reads them. With these flags the report is expected to end with OSTATNIAKONIEC.
    general.open();
    general.edit();
    general.setValue(QStringLiteral("OstatniaStrona"), true);
    general.setValue(QStringLiteral("OststniaKoniec"), true);
    general.post();
    kit::db::Table& scope = f.dm().TZakresZlecenia;
    const int drugaHS = testsupport::addRecord(f.dm().TMetody, {{"Dziedzina", QStringLiteral("HS")},
                                                                {"Opis", QStringLiteral("Metoda HS druga")},
                                                                {"WynikMiejsc", 1}, {"KrotnoscMiejsc", 2}});
    // Adds scope lines for the DO method and for the second HS method. The second HS line has no
    // workplaces, so it must not add a table or a page break to those of the first.
    for (const int method : {f.methodByDomain.value(QStringLiteral("DO")), drugaHS}) {
        scope.append();
        scope.setValue(QStringLiteral("NrMetody"), method);
        testsupport::fillRequired(scope);
        scope.post();
    }
    methodByDomain(QStringLiteral("DO"), QStringLiteral("Dane1A"), QStringLiteral("2"));
    QList<int> progress;
    // The three callbacks show the bar, set its value and hide it; here only the values are kept.
    MainProgressBar = {[] {}, [&](int v) { progress << v; }, [] {}};

    report::ReportData reportData(f.dm());
    report::ProgressRows progressAt;
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // Create makes the whole report, so tables are checked here between the frame's parts and not
    // on their own as in tables().
    const QStringList przebiegRaportu = przebieg(b.Create());
    // Each standard table puts out one OCENA fragment, so this filter gives the table numbers
    // without a gap from HS to HW. The lp values are the tasks plus one: 2, 3 and 0 tasks for HS,
    // then 1 and 0 for HW.
    EXPECT_EQ(przebiegRaportu.filter(QStringLiteral("OCENA.rtf")),
              (QStringList{"HALASTABOCENA.rtf t=1 lp=3", "HALASTABOCENA.rtf t=2 lp=4", "HALASTABOCENA.rtf t=3 lp=1",
                           "HALASWTABOCENA.rtf t=4 lp=2", "HALASWTABOCENA.rtf t=5 lp=1"}));
    // One break for each noise table, three for HS and two for HW; the DO line adds none.
    EXPECT_EQ(przebiegRaportu.filter(QStringLiteral("ENDPOZ")).size(), 3 + 2);
    // No two page breaks in a row: no blank page.
    for (qsizetype i = 1; i < przebiegRaportu.size(); ++i)
        EXPECT_FALSE(przebiegRaportu[i].startsWith(QLatin1String("ENDP")) &&
                     przebiegRaportu[i - 1].startsWith(QLatin1String("ENDP")))
            << i << ": " << przebiegRaportu[i].toStdString();
    // The closing fragment shows the total of tables, so it can be filled only after the last
    // table has been numbered.
    EXPECT_EQ(przebiegRaportu.last(), QStringLiteral("OSTATNIAKONIEC.rtf tabel=5"));
    EXPECT_EQ(b.LiczbaTabel, 5);
    // The whole sequence is compared, so a step that is left out, repeated or out of order fails
    // the test as well as a wrong final value.
    EXPECT_EQ(progress, (QList<int>{5, 15, 20, 25, 30, 35, 40, 45, 95, 100}));
    const QString gotowe = QStringLiteral("Gotowe");
    // Skips the two rows before the tables and takes the next three. HS has a single row although
    // two scope lines belong to it, and DO is marked as finished although it made no table.
    EXPECT_EQ(progressAt.rows.mid(2, 3),
              (QList<std::pair<QString, QString>>{{QStringLiteral("Tabele - Hałas ekspozycja 8 godzinna"), gotowe},
                                                  {QStringLiteral("Tabele - Hałas ekspozycja tygodniowa"), gotowe},
                                                  {QStringLiteral("Tabele - Drgania ogólne"), gotowe}}));

    // A code that is no number stops the run before the domain's page break, naming the domain.
    methodByDomain(QStringLiteral("HW"), QStringLiteral("Dane1A"), QStringLiteral("standard"));
    // A new builder and new progress rows keep the first run's numbers out of the checks;
    // reportData is shared and still has to see the changed code.
    report::ProgressRows postepDrugi;
    report::ReportBuilder drugi(f.dm().Database1, reportData, postepDrugi);
    try {
        drugi.TabeleWynikow();
        // Reached only if TabeleWynikow returns normally; without it a run that throws nothing
        // would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("dziedziny HW"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("„standard”"))) << e.what();
    }
    // The three HS tables were already in the document when the HW code was read, so their breaks
    // are there and no fourth one follows.
    EXPECT_EQ(przebieg(drugi.Exit()).filter(QStringLiteral("ENDPOZ")).size(), 3);
    // A run that stops early leaves LiczbaTabel as it was, here at its starting 0, even though
    // three tables had been put out.
    EXPECT_EQ(drugi.LiczbaTabel, 0);
}

TEST_F(NoiseTables, ValuesAndFormsOfTheNoiseFill)
{
    // In this mode Polish letters are expected as Windows-1250 codes in font 16, for instance \'9c
    // for ś and \'a3 for Ł. The expected texts below are written in that form, while ± stays as it
    // is.
    TrybWordFont = 1;
    const int pierwsze = n.stanowiskaHS.at(0);
    // The numbers have more digits than the report shows: 87.26 becomes 87,3, 1.84 becomes 1,8 and
    // 1.3456 becomes 1,35, with decimal commas. The NULL date must leave an empty place between
    // two bars.
    sql(QStringLiteral("UPDATE HALZLEC SET LEX8h = 87.26, ULEX8h = 1.84, KLEX8h = 1.3456, DataBadan = NULL WHERE NumerRec = :k"),
        {{QStringLiteral("k"), pierwsze}});
    // The name holds braces and text that looks like the LP placeholder. The braces must come out
    // escaped and the placeholder unchanged, which shows that inserted values are not searched for
    // placeholders again.
    sql(QStringLiteral("UPDATE KLIENT SET NazwaSkrocona = :n WHERE NumerRec = :k"),
        {{QStringLiteral("n"), QStringLiteral("Łódź {<LP>}")}, {QStringLiteral("k"), f.clientNo}});
    const QString method = QStringLiteral(
        "UPDATE METODYBADLAB SET OblNiepRozsz = :t, Podwykonawca = :p, Akredytowana = :a "
        "WHERE NumerRec = :k");
    // The expected form of the stored name "Lab Łódź": the fill puts a fixed heading before it and
    // encodes the Polish letters of both.
    const QString subcontractor =
        QStringLiteral("PODWYKONAWSTWO BADA{\\f16 \\'d1}: Lab {\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f}");
    // escapeMode is written to OblNiepRozsz and decides the form of the uncertainty: 3 gives
    // (+1,8) with the footnote for k= 1,65, 1 gives ±1,8 with the one for standard uncertainty,
    // and 0 gives ±1,8 with no footnote. The header belongs to the first workplace, whose tasks
    // have no spectrum, so its bands show ---. The stored text {\par} in the readings must appear
    // with its braces and backslash escaped.
    const struct {
        const char* label;
        QVariant escapeMode, subcontractor;
        bool accredited;
        QString line;  // of the first workplace's header and of the second's first spectrum row
        QString header, widmo;
    } przypadki[] = {
        {"results, expanded one-sided uncertainty, an empty test date", 3, QVariant(), true,
         "<LEX8>|<ULEX8>|<KLX8>|<DATABADANH>|<DATAOBLICZENH>|<TEH>|<TZMIANYH>|<WSPROZH>",
         "87,3|(+1,8)|1,35||07.06.2024|465|480|liczba po znaku + jest niepewno{\\f16 \\'9c}ci{\\f16 \\'b9} "
         "rozszerzon{\\f16 \\'b9} dla jednostronnego poziomu ufno{\\f16 \\'9c}ci 95 % i wsp{\\f16 \\'f3}{\\f16 \\'b3}czynnika "
         "rozszerzenia k= 1,65.",
         "84,0|(+1,2)|0,80|05.06.2024|07.06.2024|465|480|liczba po znaku + jest niepewno{\\f16 \\'9c}ci{\\f16 \\'b9} "
         "rozszerzon{\\f16 \\'b9} dla jednostronnego poziomu ufno{\\f16 \\'9c}ci 95 % i wsp{\\f16 \\'f3}{\\f16 "
         "\\'b3}czynnika rozszerzenia k= 1,65."},
        {"standard uncertainty, a subcontractor, not accredited", 1, QStringLiteral("Lab Łódź"), false,
         "<ULEX8>|<PODWYKONASTWOH>|<AKREDYTOWANA>|<WSPROZH>|<KLIENTNAZWAH>",
         "±1,8|" + subcontractor + "|Metoda nie akredytowana|liczba po znaku ± jest warto{\\f16 \\'9c}ci{\\f16 \\'b9} "
                                  "niepewno{\\f16 \\'9c}ci standardow{\\f16 \\'b9}.|{\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f} \\{<LP>\\}",
         "±1,2|" + subcontractor + "|Metoda nie akredytowana|liczba po znaku ± jest warto{\\f16 \\'9c}ci{\\f16 \\'b9} "
                                  "niepewno{\\f16 \\'9c}ci standardow{\\f16 \\'b9}.|{\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f} \\{<LP>\\}"},
        {"a mode without a footnote leaves no placeholder", 0, QVariant(), true, "<ULEX8>[<WSPROZH>]<AKREDYTOWANA>",
         "±1,8[]Metoda akredytowana", "±1,2[]Metoda akredytowana"},
        {"task values in the header from its first task, spectrum of the first row only", 2, QVariant(), true,
         "<CZYNNOSCH>|<CZASZH>|<WYPOMRH>|<WRH>|<WMH>|<WPH>|<WUDH>|<WI31>|<WI16K>|<LPDO>",
         "Obr{\\f16 \\'f3}bka zgrubna 1|240;225|88,1;\\{\\\\par\\}87,9|88,0|110,2|130,4|84,9|---|---|1",
         "Obr{\\f16 \\'f3}bka zgrubna 1|240;225|88,1;87,9|88,0|110,2|130,4|84,9|70,0|60,6|1"},
    };
    // A readings list goes in as stored, yet cannot break the document.
    sql(QStringLiteral("UPDATE HALWYNIKI SET LAEQi = :l WHERE NrHalZlec = :k AND OpisCzynnosci = :o"),
        {{QStringLiteral("l"), QStringLiteral("88,1;{\\par}87,9")},
         {QStringLiteral("k"), pierwsze},
         {QStringLiteral("o"), QStringLiteral("Obróbka zgrubna 1")}});
    // Each case rewrites the method's settings and both fragments before the tables are built. The
    // layout code is not set in this test, so the standard fragments are the ones used.
    for (const auto& p : przypadki) {
        sql(method, {{QStringLiteral("t"), p.escapeMode},
                     {QStringLiteral("p"), p.subcontractor},
                     {QStringLiteral("a"), p.accredited},
                     {QStringLiteral("k"), f.methodByDomain.value(QStringLiteral("HS"))}});
        // The same placeholders go into the header and the spectrum row, so one case checks that
        // both are filled alike from different workplaces.
        fragment(QStringLiteral("HALASTABNAG.rtf"), {"#NAG " + p.line});
        fragment(QStringLiteral("HALASTABWIDMOWY.rtf"), {"#WIDMO " + p.line});
        const QStringList outLines = przebieg(tables());
        // The space after NAG matters: names such as HALASWTABNAG.rtf have a dot there and are not
        // matched. If no line is found, value(0) gives an empty string and the comparison fails
        // without reading past the list.
        EXPECT_EQ(outLines.filter(QStringLiteral("NAG ")).value(0), "NAG " + p.header) << p.label;
        // The second workplace's first spectrum row: its first task's first of two rows.
        EXPECT_EQ(outLines.filter(QStringLiteral("WIDMO ")).value(0), "WIDMO " + p.widmo) << p.label;
    }
}

TEST_F(NoiseTables, MissingFragmentInTheMiddleOfATable)
{
    // Follows the progress bar: the first callback sets it and the last one clears it, so it stays
    // true if a run ends without hiding the bar.
    bool pokazany = false;
    MainProgressBar = {[&] { pokazany = true; }, [](int) {}, [&] { pokazany = false; }};
    // This fragment comes after the task rows, so the error arises when the header and two rows of
    // the first table are already out.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/HALASTABWYEND.rtf")));
    report::ReportData reportData(f.dm());
    report::ProgressRows progressAt;
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // Neither the starting 0 nor the 5 tables of a full run, so the check at the end can tell an
    // untouched count from one that was reset or updated.
    b.LiczbaTabel = 7;
    try {
        b.Create();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("HALASTABWYEND.rtf"))) << e.what();
    }
    // The bar has to be hidden on the way out through the exception too, not only at the end of a
    // full run.
    EXPECT_FALSE(pokazany);
    EXPECT_EQ(b.LiczbaTabel, 7);
    // The row is added when a domain starts and marked only when it is done. The empty second text
    // therefore shows where the run stopped, and no row for HW follows it.
    EXPECT_EQ(progressAt.rows.last(),
              std::make_pair(QStringLiteral("Tabele - Hałas ekspozycja 8 godzinna"), QString()));
}

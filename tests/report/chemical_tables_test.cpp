// The chemical-agent results tables of the report: on stand-in fragments that record their name,
// table number, row number, agent and activity, the layouts with their loops, page breaks, table
// numbers and the order by workplace; the values, forms and marks of the fills by row kind; a
// fragment missing in the middle of a table; and from the shipped fragments, both layouts with
// nothing left unfilled.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/chemical_order.h"
#include "report/stand_in_tables.h"
#include "report/whole_report.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fragment names of the domain GT. The upper-case names belong to the standard layout, the
// mixed-case ones to the continuous one. standIn takes this list as the sign that a fragment
// carries no sample number, so a direct-reading fragment missing here would be treated as a
// sampling one.
const QStringList kFragmentyGt = {"CHEMGTTABNAG.rtf",     "CHEMGTTABOZN.rtf",     "CHEMGTTABOWY.rtf",
                                  "CHEMGTTABWYNDSCH.rtf", "CHEMGTTABOCENA.rtf",   "ChemiaGtTabela3A.rtf",
                                  "ChemiaGtTabela3B.rtf", "ChemiaGtTabela3C.rtf", "ChemiaGtTabela3D.rtf",
                                  "ChemiaGtTabela3E.rtf"};

// The letters do not mean the same across the domains: ChemiaStTabela3D closes one activity and 3E
// ends the table, while in the GT list 3D is a short-term row and in the CD list 3D is the end.
const QStringList kFragmentyCs = {
    "CHEMSTTABNAG.rtf",     "CHEMSTTABOZN.rtf",     "CHEMSTTABOWY.rtf",      "CHEMSTTABWYSCAL.rtf",
    "CHEMSTTABWYZERO.rtf",  "CHEMSTTABWYPODS.rtf",  "CHEMSTTABOCENA.rtf",    "ChemiaStTabela3A.rtf",
    "ChemiaStTabela3B.rtf", "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf", "ChemiaStTabela3CZ.rtf",
    "ChemiaStTabela3D.rtf", "ChemiaStTabela3E.rtf"};
// Unlike CS, this domain has no subtotal fragment. It has two of its own instead: CHEMDOTABOWYCH
// for a short-term sample and ChemiaDiTabela3CCC for a continuing sample that is the last of its
// record.
const QStringList kFragmentyCd = {
    "CHEMDOTABNAG.rtf",     "CHEMDOTABOZN.rtf",      "CHEMDOTABOWY.rtf",       "CHEMDOTABWYSCAL.rtf",
    "CHEMDOTABWYZERO.rtf",  "CHEMDOTABOWYCH.rtf",    "CHEMDOTABOCENA.rtf",     "ChemiaDiTabela3A.rtf",
    "ChemiaDiTabela3B.rtf", "ChemiaDiTabela3C.rtf",  "ChemiaDiTabela3CC.rtf",  "ChemiaDiTabela3CCC.rtf",
    "ChemiaDiTabela3CZ.rtf", "ChemiaDiTabela3D.rtf"};

// The sampling families name the sample too.
QString standIn(const QString& name)
{
    // Whatever is not in the GT list counts as a sampling fragment, so a name that is in none of
    // the three lists gets the sample number too.
    const bool samples = !kFragmentyGt.contains(name);
    // For CHEMSTTABOWY.rtf the filled line reads "CHEMSTTABOWY.rtf t=1 lp=1 Benzen [Spawanie] S1"
    // once its leading # is taken off. The space before the sample number is fixed text, so a row
    // without a sample ends in a space, and the expected lines such as "[Szlifowanie] " must keep
    // it.
    return "#" + name + " t=<NRTABELI> lp=<LP> <RODZAJPYL> [<CZYNNOSCH>]" + (samples ? " <NRPROBKI>" : "");
}

// The tables of the current order on stand-in fragments of every chemical-agent domain.
class ChemicalTables : public testsupport::StandInTablesTest {
protected:
    // The derived fixtures add their order first and call this afterwards; this part does not
    // depend on which order it is.
    void SetUp() override
    {
        testsupport::writeReportFrame(f);
        for (const QString& name : kFragmentyGt + kFragmentyCs + kFragmentyCd)
            testsupport::writeFragment(f.folder, name, {standIn(name)});
    }

    // The lines of the fragment `label` set to `line`, one a use, without their mark.
    QStringList wypelnione(const char* label, const QString& line)
    {
        // The qualified name is needed because this method hides the one of the base class, which
        // takes the fragment's name as a QLatin1String.
        const QStringList outLines = StandInTablesTest::wypelnione(QLatin1String(label), line);
        testsupport::writeFragment(f.folder, QLatin1String(label), {standIn(QLatin1String(label))});
        return outLines;
    }
};

// Tests on the order with benzene at two workplaces and toluene at one. The set-up leaves the
// layout code and the row order open, so each test sets Dane1A and Dane1L itself before it builds.
class DirectReadingTables : public ChemicalTables {
protected:
    void SetUp() override
    {
        testsupport::addDirectReadingOrder(f);
        ChemicalTables::SetUp();
    }
    // Binds the domain to GT, so the tests name only the field and the value. It hides the
    // three-argument version, hence the qualified call.
    void setting(const char* fieldName, const QVariant& val) { ChemicalTables::setting("GT", fieldName, val); }
};

// Tests on the order that holds a CS and a CD scope line together. Both domains write tables in
// the same run, so a test that wants only one of them has to switch the other off.
class SamplingTables : public ChemicalTables {
protected:
    void SetUp() override
    {
        testsupport::addSamplingOrder(f);
        ChemicalTables::SetUp();
        // The expected lists of both tests rely on the order by agent, with "Operator" before
        // "Magazynier" and "Tokarz" before "Ślusarz"; sorting by workplace name would swap the
        // tables.
        for (const char* code : {"CS", "CD"})
            setting(code, "Dane1L", false);
    }
};

}  // namespace

// Each case stores three settings, builds the tables and compares the fragments in the order
// written, the number of tables and the progress rows. In the continuous layout Lp counts
// workplaces, not rows: toluene is the third, so its 3B carries 3, its row 3C carries 4 and the
// closing 3E carries 4 as well.
TEST_F(DirectReadingTables, LayoutsLoopsPageBreaksNumbersAndOrder)
{
    // Lakiernik with benzene: three 8-hour rows, two short-term rows numbered from 1 again, the
    // assessment after them; the closing fragments are 8-hour fills on the last 8-hour row.
    const auto lakiernikBenzen = [](const QString& t) {
        // The Lp of the assessment is one past the last row written, not a count of the 8-hour
        // rows: the short-term rows took 1 and 2, so it gets 3. That it equals the number of
        // 8-hour rows here is a coincidence of the data.
        return QStringList{"CHEMGTTABNAG.rtf t=" + t + " lp=1 Benzen [Malowanie]",
                           "CHEMGTTABOZN.rtf t=" + t + " lp=1 Benzen [Malowanie]",
                           "CHEMGTTABOWY.rtf t=" + t + " lp=1 Benzen [Malowanie]",
                           "CHEMGTTABOWY.rtf t=" + t + " lp=2 Benzen [Mieszanie farb]",
                           "CHEMGTTABOWY.rtf t=" + t + " lp=3 Benzen [Mycie pistoletu]",
                           "CHEMGTTABWYNDSCH.rtf t=" + t + " lp=1 Benzen [Napełnianie zbiornika]",
                           "CHEMGTTABWYNDSCH.rtf t=" + t + " lp=2 Benzen [Czyszczenie dyszy]",
                           "CHEMGTTABOCENA.rtf t=" + t + " lp=3 Benzen [Mycie pistoletu]"};
    };
    // A workplace without rows: the headers and the assessment with Lp 1.
    const auto pomocnik = [](const QString& t) {
        // Even without rows the workplace takes a page break and a table number of its own: 2 in
        // the order by agent, 3 in the order by workplace.
        return QStringList{"CHEMGTTABNAG.rtf t=" + t + " lp=1 Benzen []", "CHEMGTTABOZN.rtf t=" + t + " lp=1 Benzen []",
                           "CHEMGTTABOCENA.rtf t=" + t + " lp=1 Benzen []"};
    };
    // Only 8-hour rows: the assessment after the last of them.
    const auto lakiernikToluen = [](const QString& t) {
        // One row with Lp 1 and no short-term rows to restart the count, so the assessment gets 2,
        // although it is still filled from that single row.
        return QStringList{"CHEMGTTABNAG.rtf t=" + t + " lp=1 Toluen [Malowanie natryskowe]",
                           "CHEMGTTABOZN.rtf t=" + t + " lp=1 Toluen [Malowanie natryskowe]",
                           "CHEMGTTABOWY.rtf t=" + t + " lp=1 Toluen [Malowanie natryskowe]",
                           "CHEMGTTABOCENA.rtf t=" + t + " lp=2 Toluen [Malowanie natryskowe]"};
    };
    // The page-break fragment before a table follows StrPionowa: ENDPOZ when it is false, ENDPSTR
    // when it is true.
    const QString poz = QStringLiteral("ENDPOZ.rtf"), column = QStringLiteral("ENDPSTR.rtf");
    const struct {
        const char* label;
        // Goes into Dane1A. It is a QVariant so that a case can store null, which gives the same
        // one-table-a-workplace layout as "1".
        QVariant code;
        bool pionowo, byWorkplace;
        QStringList oczekiwane;
        // Tables, not workplaces: the standard layout makes 3 of the three workplaces, the
        // continuous one puts them all into 1.
        int tabel;
    } przypadki[] = {
        {"standard by agent: one table a workplace, a page break between tables", QStringLiteral("1"), false, false,
         QStringList{poz} + lakiernikBenzen("1") + QStringList{poz} + pomocnik("2") + QStringList{poz} +
             lakiernikToluen("3"),
         3},
        {"standard by workplace: workplace, place, then agent; portrait", QVariant(), true, true,
         QStringList{column} + lakiernikBenzen("1") + QStringList{column} + lakiernikToluen("2") + QStringList{column} +
             pomocnik("3"),
         3},
        {"continuous: one table, the rows of a workplace carry its number plus 1",
         QStringLiteral("3"),
         false,
         false,
         {poz,
          "ChemiaGtTabela3A.rtf t=1 lp=1 Benzen [Malowanie]",
          "ChemiaGtTabela3B.rtf t=1 lp=1 Benzen [Malowanie]",
          "ChemiaGtTabela3C.rtf t=1 lp=2 Benzen [Malowanie]",
          "ChemiaGtTabela3C.rtf t=1 lp=2 Benzen [Mieszanie farb]",
          "ChemiaGtTabela3C.rtf t=1 lp=2 Benzen [Mycie pistoletu]",
          "ChemiaGtTabela3D.rtf t=1 lp=2 Benzen [Napełnianie zbiornika]",
          "ChemiaGtTabela3D.rtf t=1 lp=2 Benzen [Czyszczenie dyszy]",
          "ChemiaGtTabela3B.rtf t=1 lp=2 Benzen []",
          "ChemiaGtTabela3B.rtf t=1 lp=3 Toluen [Malowanie natryskowe]",
          "ChemiaGtTabela3C.rtf t=1 lp=4 Toluen [Malowanie natryskowe]",
          "ChemiaGtTabela3E.rtf t=1 lp=4 Toluen [Malowanie natryskowe]"},
         1},
        {"a layout code without tables writes none and takes its page break back", QStringLiteral("2"), false, false,
         {}, 0},
    };
    for (const auto& p : przypadki) {
        // The settings stay in the database from one case to the next, so every case writes all
        // three, also those it leaves at the plain value.
        setting("Dane1A", p.code);
        setting("StrPionowa", p.pionowo);
        setting("Dane1L", p.byWorkplace);
        // The comparison below expects exactly one progress row; rows kept from the case before
        // would break it.
        progressAt = {};
        EXPECT_EQ(tables(), p.oczekiwane) << p.label;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
        // The same single finished row is expected in all four cases, also when the layout code
        // writes no table.
        EXPECT_EQ(progressAt.rows,
                  (QList<std::pair<QString, QString>>{
                      {QStringLiteral("Tabele - czynniki chemiczne przyrządy o szybkim odczycie"), QStringLiteral("Gotowe")}}))
            << p.label;
    }
}

TEST_F(DirectReadingTables, ValuesFormsAndMarksByRowKind)
{
    // The bars keep neighbouring values apart, so an empty value shows as two bars in a row and
    // can be told from the -- of a missing one.
    const QString results = QStringLiteral("<CW>|<UCW>|<GGWC>|<DGWC>|<KNDS>|<CH1>|<UCH1>|<KNDSCH1>|<CH2>|<UCH2>|"
                                          "<KNDSCH2>|<NDS>|<NDSCH>|<OZNACZALNOSC>|<TEH>|<TZMIANYH>");
    const struct {
        const char* label;
        const char* fragment;
        // Decides how an uncertainty is written: mode 2 gives ±0,050, mode 3 gives (+0,050).
        int escapeMode;  // the uncertainty mode of both methods
        // A tag that the fill of this row kind does not know stays in the text as it is. The
        // expected lines use this: <UXGI> left standing in an 8-hour row, or <GGI> in a short-term
        // one, shows that the fill did not touch it.
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"shift results: indices as stored, limits with K decimals, a missing index and its multiple --, its "
         "uncertainty empty; limit values general",
         "CHEMGTTABOCENA.rtf", 2, results,
         {"0,412|±0,050|0,12|0,10|0,82|1,200|±0,100|0,60|--||--|0,5|--|0,01|420,5|480",
          "poniżej 0,010||--|--|--|--||--|--||--|0,5|--|0,01|480|480",
          "12,5|±1,5|--|--|0,13|--||--|--||--|100|200|--|120|480"}},
        {"8-hour rows: means and limits with W decimals, readings as stored; the short-term uncertainty stays",
         "CHEMGTTABOWY.rtf", 3, "<LP>|<CZYNNOSCH>|<CZASEXP>|<STEZENIEXI>|<XGI>|<GGI>|<DGI>|<UXGI>|<UCW>",
         {"1|Malowanie|300|0,1;0,2|0,457|0,123|0,100|<UXGI>|(+0,050)",
          "2|Mieszanie farb|60|0,1;0,2|--|0,123|0,100|<UXGI>|(+0,050)",
          "3|Mycie pistoletu|60,5|0,1;0,2|0,200|0,123|0,100|<UXGI>|(+0,050)",
          "1|Malowanie natryskowe|120|0,1;0,2|12,5|0,1|0,1|<UXGI>|(+1,5)"}},
        {"short-term rows: concentration and its uncertainty, empty when missing; the 8-hour limits stay",
         "CHEMGTTABWYNDSCH.rtf", 3, "<LP>|<CZYNNOSCH>|<CZASEXP>|<STEZENIEXI>|<XGI>|<UXGI>|<GGI>|<DGI>",
         {"1|Napełnianie zbiornika|15|1,5|1,200|(+0,100)|<GGI>|<DGI>", "2|Czyszczenie dyszy|15|0,9|0,800||<GGI>|<DGI>"}},
    };
    // The fragments named in the cases belong to the standard layout; with code "3" they would not
    // be used and no line would come back.
    setting("Dane1A", QStringLiteral("1"));
    setting("Dane1L", false);
    for (const auto& p : przypadki) {
        // The mode is read from the laboratory's methods, not from the report settings, so it is
        // set there, for benzene and toluene at once and before the build.
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina = 'GT'"),
                                 {{QStringLiteral("t"), p.escapeMode}});
        EXPECT_EQ(wypelnione(p.fragment, p.line), p.oczekiwane) << p.label;
    }
}

TEST_F(DirectReadingTables, MissingFragmentInTheMiddleOfATable)
{
    setting("Dane1A", QStringLiteral("1"));
    setting("Dane1L", false);
    // This fragment is first needed after the three 8-hour rows of "Lakiernik", so the build stops
    // inside a table that is already partly written.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/CHEMGTTABWYNDSCH.rtf")));
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // A start value that this order cannot produce by itself, so the check after the error can
    // tell an untouched count from a recalculated one.
    b.LiczbaTabel = 7;
    // A try block instead of EXPECT_THROW, because the message must be checked too: it has to name
    // the missing fragment.
    try {
        b.TabeleWynikow();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CHEMGTTABWYNDSCH.rtf"))) << e.what();
    }
    EXPECT_EQ(b.LiczbaTabel, 7);
    // What was written before the error remains readable. The line also says t=1 although
    // LiczbaTabel was 7, so table numbers do not continue from that value.
    EXPECT_EQ(testsupport::standIns(b.Exit()).last(), QStringLiteral("CHEMGTTABOWY.rtf t=1 lp=3 Benzen [Mycie pistoletu]"));
    // last() must not be called on an empty list, so the test ends here if there is no progress
    // row.
    ASSERT_FALSE(progressAt.rows.isEmpty());
    // The row of the domain was begun but never got its "Gotowe".
    EXPECT_EQ(progressAt.rows.last().second, QString());
}

// Besides the order of the fragments, the lists fix the record each one is filled from. In the
// standard CD layout the zero row that closes B1 already shows C1, the next sample, while the
// continuous layout fills it from B1 itself. After the short-term K1 the zero row goes back to the
// last 8-hour record: "Szlifowanie" in CS, C1 in CD.
TEST_F(SamplingTables, ActivitiesAndSamplesInBothLayouts)
{
    const QString poz = QStringLiteral("ENDPOZ.rtf");
    const struct {
        const char* domain;  // the other sampling domain writes no table
        const char* label;
        const char* code;
        QStringList oczekiwane;
        int tabel;
    } przypadki[] = {
        {"CS", "standard: further samples, a lone sample or none closed by the zero row, short-term activities from 1 "
         "again, their zero row an 8-hour fill",
         "1",
         {poz,
          "CHEMSTTABNAG.rtf t=1 lp=1 Benzen [Spawanie] S1",
          "CHEMSTTABOZN.rtf t=1 lp=1 Benzen [Spawanie] S1",
          "CHEMSTTABOWY.rtf t=1 lp=1 Benzen [Spawanie] S1",
          "CHEMSTTABWYSCAL.rtf t=1 lp=1 Benzen [Spawanie] S2",
          "CHEMSTTABWYSCAL.rtf t=1 lp=1 Benzen [Spawanie] S3",
          "CHEMSTTABWYPODS.rtf t=1 lp=1 Benzen [Spawanie] S3",
          "CHEMSTTABOWY.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "CHEMSTTABWYZERO.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "CHEMSTTABWYPODS.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "CHEMSTTABOWY.rtf t=1 lp=3 Benzen [Szlifowanie] ",
          "CHEMSTTABWYZERO.rtf t=1 lp=3 Benzen [Szlifowanie] ",
          "CHEMSTTABWYPODS.rtf t=1 lp=3 Benzen [Szlifowanie] ",
          "CHEMSTTABOWY.rtf t=1 lp=1 Benzen [Czyszczenie] K1",
          "CHEMSTTABWYZERO.rtf t=1 lp=1 Benzen [Szlifowanie] ",
          "CHEMSTTABOCENA.rtf t=1 lp=2 Benzen [Szlifowanie] ",
          poz,
          "CHEMSTTABNAG.rtf t=2 lp=1 Benzen [] ",
          "CHEMSTTABOZN.rtf t=2 lp=1 Benzen [] ",
          "CHEMSTTABOCENA.rtf t=2 lp=1 Benzen [] "},
         2},
        {"CS", "continuous: the same rows with the workplace's number plus 1, no subtotal after a short-term activity",
         "3",
         {poz,
          "ChemiaStTabela3A.rtf t=1 lp=1 Benzen [Spawanie] S1",
          "ChemiaStTabela3B.rtf t=1 lp=1 Benzen [Spawanie] S1",
          "ChemiaStTabela3C.rtf t=1 lp=2 Benzen [Spawanie] S1",
          "ChemiaStTabela3CC.rtf t=1 lp=2 Benzen [Spawanie] S2",
          "ChemiaStTabela3CC.rtf t=1 lp=2 Benzen [Spawanie] S3",
          "ChemiaStTabela3D.rtf t=1 lp=2 Benzen [Spawanie] S3",
          "ChemiaStTabela3C.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "ChemiaStTabela3CZ.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "ChemiaStTabela3D.rtf t=1 lp=2 Benzen [Cięcie] C1",
          "ChemiaStTabela3C.rtf t=1 lp=2 Benzen [Szlifowanie] ",
          "ChemiaStTabela3CZ.rtf t=1 lp=2 Benzen [Szlifowanie] ",
          "ChemiaStTabela3D.rtf t=1 lp=2 Benzen [Szlifowanie] ",
          "ChemiaStTabela3C.rtf t=1 lp=2 Benzen [Czyszczenie] K1",
          "ChemiaStTabela3CZ.rtf t=1 lp=2 Benzen [Szlifowanie] ",
          "ChemiaStTabela3B.rtf t=1 lp=2 Benzen [] ",
          "ChemiaStTabela3E.rtf t=1 lp=3 Benzen [] "},
         1},
        {"CD", "standard: a sample without an activity continues the group, a lone sample is closed by the zero row; "
         "every fragment Lp 1",
         "1",
         {poz,
          "CHEMDOTABNAG.rtf t=1 lp=1 Benzen [Toczenie] A1",
          "CHEMDOTABOZN.rtf t=1 lp=1 Benzen [Toczenie] A1",
          "CHEMDOTABOWY.rtf t=1 lp=1 Benzen [Toczenie] A1",
          "CHEMDOTABWYSCAL.rtf t=1 lp=1 Benzen [] A2",
          "CHEMDOTABOWY.rtf t=1 lp=1 Benzen [Frezowanie] B1",
          "CHEMDOTABWYZERO.rtf t=1 lp=1 Benzen [Wiercenie] C1",
          "CHEMDOTABOWY.rtf t=1 lp=1 Benzen [Wiercenie] C1",
          "CHEMDOTABWYZERO.rtf t=1 lp=1 Benzen [Wiercenie] C1",
          "CHEMDOTABOWYCH.rtf t=1 lp=1 Benzen [Toczenie] K1",
          "CHEMDOTABOCENA.rtf t=1 lp=1 Benzen [Wiercenie] C1",
          poz,
          "CHEMDOTABNAG.rtf t=2 lp=1 Benzen [Piłowanie] D1",
          "CHEMDOTABOZN.rtf t=2 lp=1 Benzen [Piłowanie] D1",
          "CHEMDOTABOWY.rtf t=2 lp=1 Benzen [Piłowanie] D1",
          "CHEMDOTABWYSCAL.rtf t=2 lp=1 Benzen [] D2",
          "CHEMDOTABOCENA.rtf t=2 lp=1 Benzen [] D2"},
         2},
        {"CD", "continuous: a new activity with its closing row, the record's last continuing sample its own fragment",
         "3",
         {poz,
          "ChemiaDiTabela3A.rtf t=1 lp=1 Benzen [Toczenie] A1",
          "ChemiaDiTabela3B.rtf t=1 lp=1 Benzen [Toczenie] A1",
          "ChemiaDiTabela3C.rtf t=1 lp=2 Benzen [Toczenie] A1",
          "ChemiaDiTabela3CC.rtf t=1 lp=2 Benzen [] A2",
          "ChemiaDiTabela3C.rtf t=1 lp=2 Benzen [Frezowanie] B1",
          "ChemiaDiTabela3CZ.rtf t=1 lp=2 Benzen [Frezowanie] B1",
          "ChemiaDiTabela3C.rtf t=1 lp=2 Benzen [Wiercenie] C1",
          "ChemiaDiTabela3CZ.rtf t=1 lp=2 Benzen [Wiercenie] C1",
          "ChemiaDiTabela3C.rtf t=1 lp=2 Benzen [Toczenie] K1",
          "ChemiaDiTabela3CZ.rtf t=1 lp=2 Benzen [Wiercenie] C1",
          "ChemiaDiTabela3B.rtf t=1 lp=2 Benzen [Piłowanie] D1",
          "ChemiaDiTabela3C.rtf t=1 lp=3 Benzen [Piłowanie] D1",
          "ChemiaDiTabela3CCC.rtf t=1 lp=3 Benzen [] D2",
          "ChemiaDiTabela3D.rtf t=1 lp=3 Benzen [] D2"},
         1},
    };
    for (const auto& p : przypadki) {
        const bool cs = QLatin1String(p.domain) == QLatin1String("CS");
        // Code "2" writes no table and takes its page break back, so the fragments and the count
        // come from the domain under test alone. The cases change domain halfway, so the line
        // below must also replace a "2" left by an earlier case.
        setting(cs ? "CD" : "CS", "Dane1A", QStringLiteral("2"));
        setting(p.domain, "Dane1A", QLatin1String(p.code));
        EXPECT_EQ(tables(), p.oczekiwane) << p.label;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
    }
}

// The first sample of "Spawanie" shows both kinds of value side by side: 0,41 is its own
// concentration, 0,46 the mean of the activity. Tags left standing, such as <GGWC> in the CD
// assessment, mark fields which that fill does not supply.
TEST_F(SamplingTables, ValuesFormsAndMarksByRowKind)
{
    const struct {
        const char* label;
        const char* fragment;
        QString line;
        QStringList oczekiwane;
    } przypadki[] = {
        {"CS rows: the activity's mean in the 8-hour kind, its concentration and uncertainty in the short-term "
         "kind; an activity without samples reads an empty number, -- for the time, --- for the mass",
         "CHEMSTTABOWY.rtf",
         "<LP>|<CZASEXP>|<NRPROBKI>|<TIPOB>|<STEZENIEXI>|<MOC>|<XGI>|<GGI>|<STEZENIEXICH>|<USTEZENIEXICH>",
         {"1|120|S1|30|0,41|0,0125|0,46|0,60|<STEZENIEXICH>|<USTEZENIEXICH>",
          "2|120|C1|30|0,30|0,0125|0,30|0,60|<STEZENIEXICH>|<USTEZENIEXICH>",
          "3|120||--||---|0,20|0,60|<STEZENIEXICH>|<USTEZENIEXICH>", "1|15|K1|30|2,50|0,0125|<XGI>|<GGI>|2,50|±0,30"}},
        {"CS shift results as in the direct-reading tables", "CHEMSTTABOCENA.rtf",
         "<CW>|<UCW>|<GGWC>|<DGWC>|<KNDS>|<CH1>|<NDS>|<NDSCH>|<TEH>", {"0,45|±0,06|0,50|0,40|--|--|1|3|400", "--||--|--|--|--|1|3|---"}},
        {"CD samples by kind", "CHEMDOTABOWY.rtf", "<NRPROBKI>|<TIPOB>|<STEZENIEXI>|<MOC>|<XGI>",
         {"A1|60|0,60|0,02|<XGI>", "B1|60|0,50|0,02|<XGI>", "C1|60|0,70|0,02|<XGI>", "D1|60|0,04|0,02|<XGI>"}},
        {"CD short-term samples", "CHEMDOTABOWYCH.rtf", "<CZYNNOSCH>|<NRPROBKI>|<STEZENIEXI>|<MOC>", {"Toczenie|K1|2,10|0,02"}},
        {"CD shift results under its own fields, without confidence limits", "CHEMDOTABOCENA.rtf",
         "<CW>|<UCW>|<KNDS>|<CH1>|<UCH1>|<KNDSCH1>|<CH2>|<UCH2>|<GGWC>|<TEH>",
         {"0,61|±0,07|0,61|2,10|±0,20|0,70|--||<GGWC>|450", "poniżej 0,05||--|--||--|--||<GGWC>|480"}},
    };
    // Both domains can be on together here: their fragments have different names, and only the
    // lines of the one named in the case are collected.
    setting("CS", "Dane1A", QStringLiteral("1"));
    setting("CD", "Dane1A", QStringLiteral("1"));
    for (const auto& p : przypadki)
        EXPECT_EQ(wypelnione(p.fragment, p.line), p.oczekiwane) << p.label;
}

TEST(ShippedChemicalFragments, EveryLayoutFilledWhole)
{
    // Matches tags of capitals and digits such as <LP> or <KNDSCH1>; one found in the finished
    // report was never filled.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    const struct {
        const char* code;
        QStringList oczekiwane;
        // Must be absent, which proves that the numbering stops where it should. The sampling
        // order in the standard layout makes two CS and two CD tables, so 4 is the last and 5 must
        // not occur; in the continuous layout each domain makes one, so 3 must not.
        const char* poOstatniej;  // the number after the last table
    } layouts[] = {
        {"1", {"Tabela nr 1.", "Tabela nr 3.", "poni", "0,412 ±0,050", "0,123", "Toluen"}, "Tabela nr 4."},
        {"3", {"Tabela nr 1.", "Czyszczenie dyszy", "±0,100", "Toluen"}, "Tabela nr 2."},
        {"1", {"Tabela nr 1.", "Tabela nr 4.", "S3", "0,45 ±0,06", "D2", "2,10 ±0,20"}, "Tabela nr 5."},
        {"3", {"Tabela nr 1.", "Tabela nr 2.", "S3", "K1", "D2", "0,61 ±0,07"}, "Tabela nr 3."},
    };
    for (size_t i = 0; i < std::size(layouts); ++i) {
        const auto& u = layouts[i];
        // The first two entries of the list run on the direct-reading order, the rest on the
        // sampling order, so a new entry has to be put on the right side of this limit.
        const bool gt = i < 2;
        // A new fixture in each pass, so no order, setting or fragment carries over to the next
        // layout.
        testsupport::DataModuleFixture f;
        if (gt)
            testsupport::addDirectReadingOrder(f);
        else
            testsupport::addSamplingOrder(f);
        ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
        kit::db::Database& db = f.dm().Database1;
        testsupport::switchOnWholeReport(db);
        // All three domains get the code, although each order has scope lines in only some of
        // them.
        for (const char* code : {"GT", "CS", "CD"})
            testsupport::setDomainSetting(db, QLatin1String(code), QStringLiteral("Dane1A"), QLatin1String(u.code));
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        kit::forms::ScriptedDialogs dialogs;
        report::ReportBuilder b(db, reportData, progressAt);
        const QString rtfText = b.Create().join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
            << i << ": " << placeholder.match(rtfText).captured().toStdString();
        // Braces delimit the groups of RTF, so a fragment joined in with one too many or too few
        // would spoil the document after it.
        EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << i;
        for (const QString& o : u.oczekiwane)
            EXPECT_TRUE(rtfText.contains(o)) << i << ": " << o.toStdString();
        EXPECT_FALSE(rtfText.contains(QLatin1String(u.poOstatniej))) << i;
    }
}

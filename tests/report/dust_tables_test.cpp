// The dust results tables of the report (stationary PS, personal PD, dust and fibres PW): on
// stand-in fragments that record their name, table number, row number, activity and sample, the
// two layouts with their fragment choice by the fractions a workplace, an activity or a row holds,
// page breaks and table numbers; the values, forms and missing marks of the fill for each
// fraction; a fragment missing in the middle of a table; and from the shipped fragments, every
// layout with nothing left unfilled.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/dust_order.h"
#include "report/stand_in_tables.h"
#include "report/whole_report.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList fragmentyStacjonarne()
{
    QStringList n;
    for (const char* p : {"PYLSTTAB", "PYLCASTTAB"})
        for (const char* s : {"NAG", "OZN", "OWY", "WYSCAL", "WYZERO", "WYPODS", "OCENA"})
            n << QLatin1String(p) + QLatin1String(s) + QStringLiteral(".rtf");
    for (const char* s : {"A", "B", "C", "CC", "CZ", "D", "E"})
        n << QStringLiteral("PylStTabela3") + QLatin1String(s) + QStringLiteral(".rtf");
    return n;
}

class DustTables : public testsupport::StandInTablesTest {
protected:
    void SetUp() override
    {
        o = testsupport::addDustOrder(f);
        testsupport::writeReportFrame(f);
        // The output becomes a trace of the fill: PYLSTTABOWY.rtf t=1 lp=2 [Pakowanie] S2C1 is
        // that piece in table 1 with row number 2, written while the data stood on that activity
        // and sample.
        for (const QString& name : fragmentyStacjonarne())
            testsupport::writeFragment(f.folder, name,
                                       {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
    }

    void setting(const char* fieldName, const QVariant& val)
    {
        testsupport::setDomainSetting(f.dm().Database1, QStringLiteral("PS"), QLatin1String(fieldName), val);
    }

    testsupport::DustOrder o;
};

}  // namespace

TEST_F(DustTables, StationaryLayoutsFragmentsByFractionPageBreaksAndNumbers)
{
    // In the first layout OWY opens an activity with its first sample, WYSCAL carries the further
    // ones, WYZERO is written when there is just one, and WYPODS closes the activity. OCENA closes
    // the workplace with the next number, so two activities give lp=3. The summary prints the
    // inhalable sample even after respirable rows: S1R1 is followed by a WYPODS on S1C2. In the
    // continuous layout the first workplace has lp=1 and both its activities lp=2; the next
    // workplace is 2 with its activity at 3, and the closing row gets 5.
    const struct {
        const char* label;
        QVariant code;
        bool pionowo;
        QStringList oczekiwane;
        int tabel;
    } przypadki[] = {
        {"standard: a table per workplace, rows numbered by activity; inhalable only, respirable only, none",
         QStringLiteral("1"), false,
         {"ENDPOZ.rtf",
          "PYLSTTABNAG.rtf t=1 lp=1 [Szlifowanie blatów] S1C1",
          "PYLSTTABOZN.rtf t=1 lp=1 [Szlifowanie blatów] S1C1",
          "PYLSTTABOWY.rtf t=1 lp=1 [Szlifowanie blatów] S1C1",
          "PYLSTTABWYSCAL.rtf t=1 lp=1 [Szlifowanie blatów] S1C2",
          "PYLSTTABWYSCAL.rtf t=1 lp=1 [Szlifowanie blatów] S1R1",
          "PYLSTTABWYPODS.rtf t=1 lp=1 [Szlifowanie blatów] S1C2",
          "PYLSTTABOWY.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PYLSTTABWYZERO.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PYLSTTABWYPODS.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PYLSTTABOCENA.rtf t=1 lp=3 [Pakowanie] S2C1",
          "ENDPOZ.rtf",
          "PYLCASTTABNAG.rtf t=2 lp=1 [Cięcie płyt] T1C1",
          "PYLCASTTABOZN.rtf t=2 lp=1 [Cięcie płyt] T1C1",
          "PYLCASTTABOWY.rtf t=2 lp=1 [Cięcie płyt] T1C1",
          "PYLCASTTABWYSCAL.rtf t=2 lp=1 [Cięcie płyt] T1C2",
          "PYLCASTTABWYPODS.rtf t=2 lp=1 [Cięcie płyt] T1C2",
          "PYLCASTTABOCENA.rtf t=2 lp=2 [Cięcie płyt] T1C2",
          "ENDPOZ.rtf",
          "PYLSTTABNAG.rtf t=3 lp=1 [Obsługa kruszarki] ",
          "PYLSTTABOZN.rtf t=3 lp=1 [Obsługa kruszarki] ",
          "PYLSTTABOWY.rtf t=3 lp=1 [Obsługa kruszarki] O1R1",
          "PYLSTTABWYZERO.rtf t=3 lp=1 [Obsługa kruszarki] ",
          "PYLSTTABWYPODS.rtf t=3 lp=1 [Obsługa kruszarki] ",
          "PYLSTTABOCENA.rtf t=3 lp=2 [Obsługa kruszarki] ",
          "ENDPOZ.rtf",
          "PYLSTTABNAG.rtf t=4 lp=1 [] ",
          "PYLSTTABOZN.rtf t=4 lp=1 [] ",
          "PYLSTTABOCENA.rtf t=4 lp=1 [] "},
         4},
        {"continuous: one table, the workplace row then its activities numbered one more; rows by the activity's "
         "results",
         QStringLiteral("3"), true,
         {"ENDPSTR.rtf",
          "PylStTabela3A.rtf t=1 lp=1 [Szlifowanie blatów] S1C1",
          "PylStTabela3B.rtf t=1 lp=1 [Szlifowanie blatów] S1C1",
          "PylStTabela3C.rtf t=1 lp=2 [Szlifowanie blatów] S1C1",
          "PylStTabela3CC.rtf t=1 lp=2 [Szlifowanie blatów] S1C2",
          "PylStTabela3CC.rtf t=1 lp=2 [Szlifowanie blatów] S1R1",
          "PylStTabela3D.rtf t=1 lp=2 [Szlifowanie blatów] S1C2",
          "PylStTabela3C.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PylStTabela3CZ.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PylStTabela3D.rtf t=1 lp=2 [Pakowanie] S2C1",
          "PylStTabela3B.rtf t=1 lp=2 [Cięcie płyt] T1C1",
          "PylStTabela3C.rtf t=1 lp=3 [Cięcie płyt] T1C1",
          "PylStTabela3CC.rtf t=1 lp=3 [Cięcie płyt] T1C2",
          "PylStTabela3D.rtf t=1 lp=3 [Cięcie płyt] T1C2",
          "PylStTabela3B.rtf t=1 lp=3 [Obsługa kruszarki] ",
          "PylStTabela3C.rtf t=1 lp=4 [Obsługa kruszarki] O1R1",
          "PylStTabela3CZ.rtf t=1 lp=4 [Obsługa kruszarki] ",
          "PylStTabela3D.rtf t=1 lp=4 [Obsługa kruszarki] ",
          "PylStTabela3B.rtf t=1 lp=4 [] ",
          "PylStTabela3E.rtf t=1 lp=5 [] "},
         1},
    };
    for (const auto& p : przypadki) {
        setting("Dane1A", p.code);
        setting("StrPionowa", p.pionowo);
        // Emptied so that the comparison below sees this run's row and nothing left from the case
        // before.
        progressAt = {};
        EXPECT_EQ(tables(), p.oczekiwane) << p.label;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
        EXPECT_EQ(progressAt.rows, (QList<std::pair<QString, QString>>{
                                       {QStringLiteral("Tabele - Pyły metoda stacjonarna"), QStringLiteral("Gotowe")}}))
            << p.label;
    }
}

TEST_F(DustTables, StationaryValuesFormsAndMarksByFraction)
{
    // A case swaps one fragment for a line of placeholders, and each use of that fragment gives
    // one expected line. PYLSTTABOCENA has three, since Stolarz is closed by PYLCASTTABOCENA. The
    // time is the longer of the two fractions: TeC 200 and TeR 240 give 240. Uncertainties take
    // the method's two decimals and multiples its three, so 0.84 reads 0,840, while the limits
    // stay short as 2 and 0,5.
    const struct {
        const char* label;
        const char* fragment;
        int escapeMode;  // the uncertainty mode of the method
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"workplace: indices as stored, the longer exposure time, a missing index -- and its uncertainty empty",
         "PYLSTTABOCENA.rtf", 3,
         "<TEH>|<CWC>|<UCWC>|<KNDSC>|<GGWC>|<DGWC>|<CWR>|<UCWR>|<KNDSR>|<GGWR>|<DGWR>|<NDSC>|<NDSR>|<WKKCALKOWITY>|"
         "<WKKRESPIRABILNY>|<RODZAJPYL>",
         {"400|1,25|(+0,21)|0,625|1,90|0,80|0,42|(+0,07)|0,840|0,60|0,30|2|0,5|2,1 %||Pyły drewna twardego",
          "240|--||--|--|--|0,30|(+0,05)|0,600|0,40|0,20|2|0,5|||Pyły drewna twardego",
          "480|0,20|(+0,03)|0,100|0,30|0,10|0,05|(+0,01)|0,100|0,08|0,02|2|0,5|||Pyły drewna twardego"}},
        {"inhalable-only workplace: an index below the limit printed as stored", "PYLCASTTABOCENA.rtf", 2,
         "<TEH>|<CWC>|<UCWC>|<CWR>|<UCWR>|<KNDSR>", {"300|poniżej 0,50|±0,10|--||--"}},
        {"sample rows: the written fraction's concentration and masses, the other fraction's empty",
         "PYLSTTABWYSCAL.rtf", 2, "<NRPROBKI>|<TIPOB>|<STEZENIEXIC>|<MOC>|<MKC>|<STEZENIEXIR>|<MOR>|<MKR>",
         {"S1C2|120|1,38|12,20|12,53|||", "S1R1|120||||0,42|11,90|12,00"}},
        {"activity summary: a fraction the activity lacks reads --", "PYLSTTABWYPODS.rtf", 2,
         "<LP>|<CZASEXPC>|<XGIC>|<GGIC>|<DGIC>|<CZASEXPR>|<XGIR>|<GGIR>|<DGIR>",
         {"1|240|1,31|1,90|0,80|240|0,42|0,60|0,30", "2|240|0,90|--|--|--|--|--|--",
          "1|240|--|--|--|240|0,30|--|--"}},
    };
    // The fragments named in the cases belong to the layout of code 1; under code 3 they would not
    // be used and the lists would be empty.
    setting("Dane1A", QStringLiteral("1"));
    for (const auto& p : przypadki) {
        // The mode decides the form of the uncertainty: 0.21 reads (+0,21) in mode 3, and 0.1
        // reads ±0,10 in mode 2.
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina = 'PS'"),
                                 {{QStringLiteral("t"), p.escapeMode}});
        const QString label = QLatin1String(p.fragment);
        testsupport::writeFragment(f.folder, label, {"#V " + p.line});
        QStringList outLines = tables().filter(QRegularExpression(QStringLiteral("^V ")));
        outLines.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        EXPECT_EQ(outLines, p.oczekiwane) << p.label;
        testsupport::writeFragment(f.folder, label, {"#" + label + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
    }
}

TEST_F(DustTables, MissingFragmentInTheMiddleOfATable)
{
    bool pokazany = false;
    // The flag follows the first and the last callback, so at the end it tells whether the bar was
    // left standing.
    MainProgressBar = {[&] { pokazany = true; }, [](int) {}, [&] { pokazany = false; }};
    // This piece is first needed for Pakowanie, the activity with a single sample, so a whole
    // activity is already written when the error comes.
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/PYLSTTABWYZERO.rtf")));
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    try {
        b.Create();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PYLSTTABWYZERO.rtf"))) << e.what();
    }
    // The bar has to be taken down when Create leaves by an exception too.
    EXPECT_FALSE(pokazany);
    // The first table stopped at its second activity's first row.
    const QStringList zapisane = testsupport::standIns(b.Exit());
    // What was written before the error can still be taken from the builder. It ends with the
    // opening row of Pakowanie, and the lack of an OCENA line shows that no workplace was closed.
    EXPECT_EQ(zapisane.last(), QStringLiteral("PYLSTTABOWY.rtf t=1 lp=2 [Pakowanie] S2C1"));
    EXPECT_TRUE(zapisane.filter(QStringLiteral("OCENA")).isEmpty());
}

TEST(ShippedDustFragments, StationaryLayoutsFilledWhole)
{
    testsupport::DataModuleFixture f;
    testsupport::addDustOrder(f);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    // TrybWordFont is global, so its value is kept here and put back after the loop. The ASSERT
    // stands above this line and the checks below are EXPECTs, which do not leave the function, so
    // a failed check does not carry the changed value into other tests.
    const qint32 escapeMode = TrybWordFont;
    TrybWordFont = 1;
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    // poOstatniej is the caption one past the last table: four workplaces give numbers 1 to 4, so
    // number 5 must not appear, and the continuous layout must stop at 1. The text 1,31 (0,80 -
    // 1,90) joins the activity's XgC 1.314 with its DGC 0.8 and GGC 1.9.
    const struct {
        const char* code;
        QStringList oczekiwane;
        const char* poOstatniej;
    } layouts[] = {
        {"1", {"Tabela nr 1.", "Tabela nr 4.", "poniżej 0,50", "S1R1", "1,31 (0,80 - 1,90)"}, "Tabela nr 5."},
        {"3", {"Tabela nr 1.", "O1R1", "Magazynier", "0,42 (0,30 - 0,60)"}, "Tabela nr 2."},
    };
    for (const auto& u : layouts) {
        // Stored before the report data and the builder are made, both anew in each pass, so a
        // layout does not work on objects left from the one before.
        testsupport::setDomainSetting(db, QStringLiteral("PS"), QStringLiteral("Dane1A"), QLatin1String(u.code));
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        kit::forms::ScriptedDialogs dialogs;
        report::ReportBuilder b(db, reportData, progressAt);
        const QString rtfText = b.Create().join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
            << u.code << ": " << placeholder.match(rtfText).captured().toStdString();
        // RTF groups open and close with braces and the text is pieced together from many
        // fragments, so the balance is taken over the joined whole.
        EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << u.code;
        for (const QString& o : u.oczekiwane)
            EXPECT_TRUE(rtfText.contains(o)) << u.code << ": " << o.toStdString();
        EXPECT_FALSE(rtfText.contains(QLatin1String(u.poOstatniej))) << u.code;
    }
    TrybWordFont = escapeMode;
}

namespace {

// The delivered report settings have no row of every domain; the layout is chosen on the row.
void dajUstawienia(kit::db::Database& db, const QString& code)
{
    // Counting first leaves a delivered row and its choices untouched and keeps a second call from
    // adding another. The '1' is a starting value; the tests set the layout afterwards.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM RaportMetody WHERE Dziedzina = :d"),
                  {{QStringLiteral("d"), code}})
            .toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO RaportMetody (Dziedzina, Dane1A) VALUES (:d, '1')"),
                   {{QStringLiteral("d"), code}});
}

// A personal or fibre order with stand-ins of all its fragments, and the dispatcher's run.
class PersonalDustTables : public ::testing::Test {
protected:
    // Takes the order's builder as a function, so that one fixture serves both domains. It has to
    // run before tables() and values(), which rely on code_ and on the settings row made here.
    void przygotuj(testsupport::DustOrder (*zamowienie)(testsupport::DataModuleFixture&), const char* code,
                   const QStringList& fragments)
    {
        zamowienie(f);
        code_ = QLatin1String(code);
        dajUstawienia(f.dm().Database1, code_);
        testsupport::writeReportFrame(f);
        for (const QString& name : fragments)
            testsupport::writeFragment(f.folder, name,
                                       {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
    }
    QStringList tables(const QVariant& layoutCode)
    {
        // The layout is stored first and the report data made afterwards, so each call works with
        // the layout asked for. TabeleWynikow is called directly in place of Create, which keeps
        // the run to the results tables, and the table count is read once it has finished.
        testsupport::setDomainSetting(f.dm().Database1, code_, QStringLiteral("Dane1A"), layoutCode);
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
        b.TabeleWynikow();
        liczbaTabel = b.LiczbaTabel;
        return testsupport::standIns(b.Exit());
    }
    // The lines "#V ..." of `line` in `fragment`, one a use, without the mark.
    QStringList values(const char* fragment, const QString& line, int escapeMode)
    {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina = :d"),
                                 {{QStringLiteral("t"), escapeMode}, {QStringLiteral("d"), code_}});
        const QString label = QLatin1String(fragment);
        testsupport::writeFragment(f.folder, label, {"#V " + line});
        QStringList outLines = tables(QStringLiteral("1")).filter(QRegularExpression(QStringLiteral("^V ")));
        outLines.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        testsupport::writeFragment(f.folder, label, {"#" + label + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
        return outLines;
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    QString code_;
    // No run can give -1, so a check made before any run cannot pass by chance.
    int liczbaTabel = -1;
};

QStringList names(const char* fragmentPrefix, std::initializer_list<const char*> konce)
{
    QStringList n;
    for (const char* k : konce)
        n << QLatin1String(fragmentPrefix) + QLatin1String(k) + QStringLiteral(".rtf");
    return n;
}

QStringList fragmentyOsobiste()
{
    return names("PYLDOTAB", {"NAG", "OZN", "OWY", "WYSCAL", "WYZERO", "OCENA"}) +
           names("PYLCADOTAB", {"NAG", "OZN", "OWY", "WYSCAL", "WYZERO", "OCENA"}) +
           names("PylDiTabela", {"3A", "3B", "3C", "3CC", "3CCC", "3CZ", "3D"});
}

// One PYLWLTAB family where the personal list has two: the expected tables use it even for a
// workplace without dust rows. There is no 3CZ either; 3CCC stands where the other layout writes
// WYZERO.
QStringList fragmentyWlokien()
{
    return names("PYLWLTAB", {"NAG", "OZN", "OWY", "WYSCAL", "WYZERO", "OCENA"}) +
           names("PylWlTabela", {"3A", "3B", "3C", "3CC", "3CCC", "3D"});
}

}  // namespace

TEST_F(PersonalDustTables, PersonalLayoutsRowsByActivityAndFraction)
{
    // A1 has both results, so it gives an opening row for A1C and a further one for A1R; A3 has no
    // inhalable result and opens with A3R. Ślusarz lacks the respirable index and gets the
    // PYLCADOTAB family. There WYZERO closes an activity that got its first row alone. The one for
    // Piłowanie is written when the data already stands on the next row, which is why it shows
    // Wiercenie and B2C. B2 has no result and is still listed. Activities are not counted here, so
    // lp stays 1 in all three tables.
    przygotuj(testsupport::addPersonalDustOrder, "PD", fragmentyOsobiste());
    // A workplace without rows after one whose last activity got its first row only gets no
    // closing row of an activity it does not have.
    EXPECT_EQ(tables(QStringLiteral("1")), (QStringList{"ENDPOZ.rtf",
                                                        "PYLDOTABNAG.rtf t=1 lp=1 [Toczenie wałków] A1C",
                                                        "PYLDOTABOZN.rtf t=1 lp=1 [Toczenie wałków] A1C",
                                                        "PYLDOTABOWY.rtf t=1 lp=1 [Toczenie wałków] A1C",
                                                        "PYLDOTABWYSCAL.rtf t=1 lp=1 [Toczenie wałków] A1R",
                                                        "PYLDOTABWYSCAL.rtf t=1 lp=1 [] A2C",
                                                        "PYLDOTABOWY.rtf t=1 lp=1 [Mycie detali] A3R",
                                                        "PYLDOTABWYSCAL.rtf t=1 lp=1 [] A4C",
                                                        "PYLDOTABWYSCAL.rtf t=1 lp=1 [] A4R",
                                                        "PYLDOTABOCENA.rtf t=1 lp=1 [] A4C",
                                                        "ENDPOZ.rtf",
                                                        "PYLCADOTABNAG.rtf t=2 lp=1 [Piłowanie] B1C",
                                                        "PYLCADOTABOZN.rtf t=2 lp=1 [Piłowanie] B1C",
                                                        "PYLCADOTABOWY.rtf t=2 lp=1 [Piłowanie] B1C",
                                                        "PYLCADOTABWYZERO.rtf t=2 lp=1 [Wiercenie] B2C",
                                                        "PYLCADOTABOWY.rtf t=2 lp=1 [Wiercenie] B2C",
                                                        "PYLCADOTABWYZERO.rtf t=2 lp=1 [Wiercenie] B2C",
                                                        "PYLCADOTABOCENA.rtf t=2 lp=1 [Wiercenie] B2C",
                                                        "ENDPOZ.rtf",
                                                        "PYLDOTABNAG.rtf t=3 lp=1 [] ",
                                                        "PYLDOTABOZN.rtf t=3 lp=1 [] ",
                                                        "PYLDOTABOCENA.rtf t=3 lp=1 [] "}));
    EXPECT_EQ(liczbaTabel, 3);
    // 3B is the workplace row and 3C opens an activity, numbered one more. 3CZ follows the opening
    // row when the record lacks a result, as A3, B1 and B2 do; after it the further sample A4C
    // goes to 3CCC, while A2C goes to 3CC. B2, with neither result, opens as B2R here but as B2C
    // in the first layout.
    EXPECT_EQ(tables(QStringLiteral("3")),
              (QStringList{"ENDPOZ.rtf", "PylDiTabela3A.rtf t=1 lp=1 [Toczenie wałków] A1C",
                           "PylDiTabela3B.rtf t=1 lp=1 [Toczenie wałków] A1C",
                           "PylDiTabela3C.rtf t=1 lp=2 [Toczenie wałków] A1C",
                           "PylDiTabela3CC.rtf t=1 lp=2 [Toczenie wałków] A1R", "PylDiTabela3CC.rtf t=1 lp=2 [] A2C",
                           "PylDiTabela3C.rtf t=1 lp=2 [Mycie detali] A3R",
                           "PylDiTabela3CZ.rtf t=1 lp=2 [Mycie detali] A3C", "PylDiTabela3CCC.rtf t=1 lp=2 [] A4C",
                           "PylDiTabela3CC.rtf t=1 lp=2 [] A4R", "PylDiTabela3B.rtf t=1 lp=2 [Piłowanie] B1C",
                           "PylDiTabela3C.rtf t=1 lp=3 [Piłowanie] B1C", "PylDiTabela3CZ.rtf t=1 lp=3 [Piłowanie] B1C",
                           "PylDiTabela3C.rtf t=1 lp=3 [Wiercenie] B2R", "PylDiTabela3CZ.rtf t=1 lp=3 [Wiercenie] B2C",
                           "PylDiTabela3B.rtf t=1 lp=3 [] ", "PylDiTabela3D.rtf t=1 lp=4 [] "}));
    EXPECT_EQ(liczbaTabel, 1);
}

TEST_F(PersonalDustTables, PersonalValuesFormsAndMarks)
{
    przygotuj(testsupport::addPersonalDustOrder, "PD", fragmentyOsobiste());
    // Two lines, for Tokarz and Pomocnik; Ślusarz is closed by the other family. 450 is the
    // respirable time, longer than the inhalable 420.
    EXPECT_EQ(values("PYLDOTABOCENA.rtf", "<TEH>|<CWC>|<UCWC>|<KNDSC>|<CWR>|<UCWR>|<KNDSR>|<NDSC>|<WKKCALKOWITY>", 3),
              (QStringList{"450|0,85|(+0,12)|0,425|0,30|(+0,04)|0,600|2|1 %",
                           "450|0,20|(+0,12)|0,425|0,10|(+0,04)|0,600|2|1 %"}))
        << "the longer sampling time; indices as stored";
    EXPECT_EQ(values("PYLCADOTABOCENA.rtf", "<CWC>|<CWR>|<NDSR>", 2), QStringList{"poniżej 0,10|--|0,5"})
        << "an index below the limit as stored, a missing one --";
    // A3R is absent because it opens its activity and so goes to OWY. The time follows the
    // fraction written: 210 for respirable samples, 200 for inhalable ones.
    EXPECT_EQ(
        values("PYLDOTABWYSCAL.rtf", "<NRPROBKI>|<TIPOB>|<STEZENIEXIC>|<MOC>|<MKC>|<STEZENIEXIR>|<MOR>|<MKR>|<LP>", 2),
        (QStringList{"A1R|210||||0,30|11,90|12,00|1", "A2C|200|0,90|12,10|12,45||||1", "A4C|200|0,70|12,10|12,45||||1",
                     "A4R|210||||0,25|11,90|12,00|1"}))
        << "a row's sample of the fraction written, the other fraction's placeholders empty";
}

TEST_F(PersonalDustTables, FibreLayoutsBothListsSideBySide)
{
    // The dust and fibre lists of a workplace are walked together by position: P1 and W1, then P2,
    // then P3, with nothing left on the fibre side. W1 carries its own description and gets an
    // opening row although P1 has just opened the same activity. WYZERO comes after an opening row
    // that no WYSCAL follows directly, so after P1 and P3 but not after W1 and W2. Magazynier has
    // no rows and still gets a numbered table.
    przygotuj(testsupport::addFibreOrder, "PW", fragmentyWlokien());
    EXPECT_EQ(tables(QStringLiteral("1")), (QStringList{"ENDPOZ.rtf",
                                                        "PYLWLTABNAG.rtf t=1 lp=1 [Układanie wełny] P1",
                                                        "PYLWLTABOZN.rtf t=1 lp=1 [Układanie wełny] P1",
                                                        "PYLWLTABOWY.rtf t=1 lp=1 [Układanie wełny] P1",
                                                        "PYLWLTABWYZERO.rtf t=1 lp=1 [Układanie wełny] P1",
                                                        "PYLWLTABOWY.rtf t=1 lp=1 [Układanie wełny] W1",
                                                        "PYLWLTABWYSCAL.rtf t=1 lp=1 [] P2",
                                                        "PYLWLTABOWY.rtf t=1 lp=1 [Cięcie wełny] P3",
                                                        "PYLWLTABWYZERO.rtf t=1 lp=1 [Cięcie wełny] P3",
                                                        "PYLWLTABOCENA.rtf t=1 lp=1 [Cięcie wełny] P3",
                                                        "ENDPOZ.rtf",
                                                        "PYLWLTABNAG.rtf t=2 lp=1 [] ",
                                                        "PYLWLTABOZN.rtf t=2 lp=1 [] ",
                                                        "PYLWLTABOCENA.rtf t=2 lp=1 [] ",
                                                        "ENDPOZ.rtf",
                                                        "PYLWLTABNAG.rtf t=3 lp=1 [] ",
                                                        "PYLWLTABOZN.rtf t=3 lp=1 [] ",
                                                        "PYLWLTABOWY.rtf t=3 lp=1 [Sprzątanie] W2",
                                                        "PYLWLTABWYSCAL.rtf t=3 lp=1 [] W3",
                                                        "PYLWLTABOCENA.rtf t=3 lp=1 [] "}));
    EXPECT_EQ(liczbaTabel, 3);
    // The same walk in a single table. Magazynier adds nothing but its 3B row; Pomocnik is number
    // 3 and its activity 4, and the closing 3D has 4 as well.
    EXPECT_EQ(
        tables(QStringLiteral("3")),
        (QStringList{
            "ENDPOZ.rtf", "PylWlTabela3A.rtf t=1 lp=1 [Układanie wełny] P1",
            "PylWlTabela3B.rtf t=1 lp=1 [Układanie wełny] P1", "PylWlTabela3C.rtf t=1 lp=2 [Układanie wełny] P1",
            "PylWlTabela3CCC.rtf t=1 lp=2 [Układanie wełny] P1", "PylWlTabela3C.rtf t=1 lp=2 [Układanie wełny] W1",
            "PylWlTabela3CC.rtf t=1 lp=2 [] P2", "PylWlTabela3C.rtf t=1 lp=2 [Cięcie wełny] P3",
            "PylWlTabela3CCC.rtf t=1 lp=2 [Cięcie wełny] P3", "PylWlTabela3B.rtf t=1 lp=2 [] ",
            "PylWlTabela3B.rtf t=1 lp=3 [] ", "PylWlTabela3C.rtf t=1 lp=4 [Sprzątanie] W2",
            "PylWlTabela3CC.rtf t=1 lp=4 [] W3", "PylWlTabela3D.rtf t=1 lp=4 [] "}));
    EXPECT_EQ(liczbaTabel, 1);
}

TEST_F(PersonalDustTables, FibreValuesFormsAndMarks)
{
    przygotuj(testsupport::addFibreOrder, "PW", fragmentyWlokien());
    // OZNACZALNOSCW is filled from this column, so the 0.5 set here is the 0,5 at the end of the
    // lines below.
    f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET PrzelicznikPPMnaMG = 0.5 WHERE Dziedzina = 'PW'"));
    EXPECT_EQ(values("PYLWLTABOCENA.rtf", "<TEH>|<CWC>|<CWR>|<UCWR>|<KNDSR>|<OZNACZALNOSCW>", 2),
              (QStringList{"360|1,05|0,05|±0,01|0,500|0,5", "360|0,10|0,01|±0,01|0,500|0,5",
                           "360|0,30|poniżej 0,02|±0,01|0,500|0,5"}));
    // W2 has a count but no result: its concentration stays empty, without the -- that a missing
    // index gets. P2 and W3 are further rows of their activities and go through WYSCAL, so they do
    // not show here.
    EXPECT_EQ(
        values("PYLWLTABOWY.rtf", "<CZYNNOSCH>|<NRPROBKI>|<TIPOB>|<STEZENIEXIC>|<MOC>|<MKC>|<STEZENIEXIR>|<LWLR>", 2),
        (QStringList{"Układanie wełny|P1|180|1,20|12,20|12,50||", "Układanie wełny|W1|180||||0,05|48",
                     "Cięcie wełny|P3|180|0,80|12,20|12,50||", "Sprzątanie|W2|180|||||48"}))
        << "a dust row's masses, a fibre row's count; a fibre row without a result empty";
}

TEST(ShippedDustFragments, PersonalAndFibreLayoutsFilledWhole)
{
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    // Each list holds an index kept as text, a sample from a further row and the name of an
    // activity, so the workplace, sample and activity fills are covered together.
    const struct {
        testsupport::DustOrder (*zamowienie)(testsupport::DataModuleFixture&);
        const char* code;
        QStringList oczekiwane;
    } domainSections[] = {
        {testsupport::addPersonalDustOrder, "PD", {"poniżej 0,10", "A4R", "Wiercenie"}},
        {testsupport::addFibreOrder, "PW", {"poniżej 0,02", "W3", "Cięcie wełny"}},
    };
    for (const auto& d : domainSections)
        for (const char* layout : {"1", "3"}) {
            // A fresh fixture for each of the four runs, so neither the order nor the settings of
            // one reach the next.
            testsupport::DataModuleFixture f;
            d.zamowienie(f);
            ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
            kit::db::Database& db = f.dm().Database1;
            testsupport::switchOnWholeReport(db);
            dajUstawienia(db, QLatin1String(d.code));
            testsupport::setDomainSetting(db, QLatin1String(d.code), QStringLiteral("Dane1A"), QLatin1String(layout));
            report::ReportData reportData(f.dm());
            report::ProgressRows progressAt;
            kit::forms::ScriptedDialogs dialogs;
            report::ReportBuilder b(db, reportData, progressAt);
            // Create builds the whole report, unlike the fixture's tables(), so the search for
            // unfilled places also covers the parts around the dust tables.
            const QString rtfText = b.Create().join(QStringLiteral("\r\n"));
            EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
                << d.code << layout << ": " << placeholder.match(rtfText).captured().toStdString();
            EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << d.code << layout;
            for (const QString& o : d.oczekiwane)
                EXPECT_TRUE(rtfText.contains(o)) << d.code << layout << ": " << o.toStdString();
        }
}

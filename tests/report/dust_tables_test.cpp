// The stationary dust results tables of the report: on stand-in fragments that record their name,
// table number, row number, activity and sample, the two layouts with their fragment choice by the
// fractions a workplace and an activity hold, page breaks and table numbers; the values, forms and
// missing marks of the fill for each fraction; a fragment missing in the middle of a table; and
// from the shipped fragments, both layouts with nothing left unfilled.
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

class DustTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        o = testsupport::addDustOrder(f);
        testsupport::writeReportFrame(f);
        for (const QString& name : fragmentyStacjonarne())
            testsupport::writeFragment(f.folder, name,
                                       {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
    }
    void TearDown() override { PasekPostepuGlowny = {}; }

    void ustawienie(const char* pole, const QVariant& wartosc)
    {
        testsupport::setDomainSetting(f.dm().Database1, QStringLiteral("PS"), QLatin1String(pole), wartosc);
    }
    QStringList tabele()
    {
        report::ReportData dane(f.dm());
        report::ReportBuilder b(f.dm().Database1, dane, postep);
        b.TabeleWynikow();
        liczbaTabel = b.LiczbaTabel;
        return testsupport::standIns(b.Wyjscie());
    }

    testsupport::DataModuleFixture f;
    testsupport::DustOrder o;
    kit::forms::ScriptedDialogs dialogs;
    report::ProgressRows postep;
    int liczbaTabel = -1;
};

}  // namespace

TEST_F(DustTables, StationaryLayoutsFragmentsByFractionPageBreaksAndNumbers)
{
    const struct {
        const char* nazwa;
        QVariant kod;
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
        ustawienie("Dane1A", p.kod);
        ustawienie("StrPionowa", p.pionowo);
        postep = {};
        EXPECT_EQ(tabele(), p.oczekiwane) << p.nazwa;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.nazwa;
        EXPECT_EQ(postep.wiersze, (QList<std::pair<QString, QString>>{
                                      {QStringLiteral("Tabele - Pyły metoda stacjonarna"), QStringLiteral("Gotowe")}}))
            << p.nazwa;
    }
}

TEST_F(DustTables, StationaryValuesFormsAndMarksByFraction)
{
    const struct {
        const char* nazwa;
        const char* fragment;
        int tryb;  // the uncertainty mode of the method
        QString linia;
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
         {"S1C2|120|1,38|12,2|12,53|||", "S1R1|120||||0,42|11,9|12"}},
        {"activity summary: a fraction the activity lacks reads --", "PYLSTTABWYPODS.rtf", 2,
         "<LP>|<CZASEXPC>|<XGIC>|<GGIC>|<DGIC>|<CZASEXPR>|<XGIR>|<GGIR>|<DGIR>",
         {"1|240|1,31|1,90|0,80|240|0,42|0,60|0,30", "2|240|0,90|--|--|--|--|--|--",
          "1|240|--|--|--|240|0,30|--|--"}},
    };
    ustawienie("Dane1A", QStringLiteral("1"));
    for (const auto& p : przypadki) {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :t WHERE Dziedzina = 'PS'"),
                                 {{QStringLiteral("t"), p.tryb}});
        const QString nazwa = QLatin1String(p.fragment);
        testsupport::writeFragment(f.folder, nazwa, {"#V " + p.linia});
        QStringList linie = tabele().filter(QRegularExpression(QStringLiteral("^V ")));
        linie.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        EXPECT_EQ(linie, p.oczekiwane) << p.nazwa;
        testsupport::writeFragment(f.folder, nazwa, {"#" + nazwa + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>] <NRPROBKI>"});
    }
}

TEST_F(DustTables, MissingFragmentInTheMiddleOfATable)
{
    bool pokazany = false;
    PasekPostepuGlowny = {[&] { pokazany = true; }, [](int) {}, [&] { pokazany = false; }};
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/PYLSTTABWYZERO.rtf")));
    report::ReportData dane(f.dm());
    report::ReportBuilder b(f.dm().Database1, dane, postep);
    try {
        b.Utworz();
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PYLSTTABWYZERO.rtf"))) << e.what();
    }
    EXPECT_FALSE(pokazany);
    // The first table stopped at its second activity's first row.
    const QStringList zapisane = testsupport::standIns(b.Wyjscie());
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
    const qint32 tryb = TrybWordFont;
    TrybWordFont = 1;
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    const struct {
        const char* kod;
        QStringList oczekiwane;
        const char* poOstatniej;
    } uklady[] = {
        {"1", {"Tabela nr 1.", "Tabela nr 4.", "poniżej 0,50", "S1R1", "1,31 (0,80 - 1,90)"}, "Tabela nr 5."},
        {"3", {"Tabela nr 1.", "O1R1", "Magazynier", "0,42 (0,30 - 0,60)"}, "Tabela nr 2."},
    };
    for (const auto& u : uklady) {
        testsupport::setDomainSetting(db, QStringLiteral("PS"), QStringLiteral("Dane1A"), QLatin1String(u.kod));
        report::ReportData dane(f.dm());
        report::ProgressRows postep;
        kit::forms::ScriptedDialogs dialogs;
        report::ReportBuilder b(db, dane, postep);
        const QString tekst = b.Utworz().join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(tekst).hasMatch())
            << u.kod << ": " << placeholder.match(tekst).captured().toStdString();
        EXPECT_TRUE(testsupport::bracesBalanced(tekst)) << u.kod;
        for (const QString& o : u.oczekiwane)
            EXPECT_TRUE(tekst.contains(o)) << u.kod << ": " << o.toStdString();
        EXPECT_FALSE(tekst.contains(QLatin1String(u.poOstatniej))) << u.kod;
    }
    TrybWordFont = tryb;
}

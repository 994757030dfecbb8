// The thermal-environment results tables of the report: on stand-in fragments that record their
// name, table number, row number and activity, the two layouts of MU, MG and MZ with their loops,
// page breaks and table numbers, the values, forms and marks of the three fills, and a fragment
// missing in the middle of a table; from the shipped fragments, a report of both layouts with
// nothing left unfilled.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "report/stand_in_tables.h"
#include "report/thermal_order.h"
#include "report/whole_report.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList fragmentyDziedziny(const char* code, const char* letter)
{
    QStringList n;
    for (const char* k : {"TABNAG", "TABWY", "TABWYEND", "TABOCENA"})
        n << QStringLiteral("MIK%1%2.rtf").arg(QLatin1String(code), QLatin1String(k));
    for (const char* k : {"A", "B", "C", "D"})
        n << QStringLiteral("Mikroklimat%1Tabela3%2.rtf").arg(QLatin1String(letter), QLatin1String(k));
    return n;
}

const QStringList kFragmenty = fragmentyDziedziny("ZI", "Z") + fragmentyDziedziny("GO", "G") + fragmentyDziedziny("UM", "U");

// A stand-in line as a fragment writes it.
QString s(const char* fragment, int t, int ordinal, const char* activity)
{
    return QStringLiteral("%1 t=%2 lp=%3 [%4]")
        .arg(QLatin1String(fragment))
        .arg(t)
        .arg(ordinal)
        .arg(QString::fromUtf8(activity));
}

// Every test gets a new fixture, so the order is added afresh and a fragment removed or rewritten
// by one test is back for the next.
class ThermalTables : public testsupport::StandInTablesTest {
protected:
    void SetUp() override
    {
        t = testsupport::addThermalOrder(f);
        testsupport::writeReportFrame(f);
        for (const QString& name : kFragmenty)
            testsupport::writeFragment(f.folder, name, {"#" + name + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }

    testsupport::ThermalOrder t;
};

// The standard tables of each domain, numbered from `n`, each after the page break `p`.
QStringList muStandard(int n, const QString& p)
{
    // The row number has already moved on when the end and the assessment are written: two
    // activities give rows 1 and 2, then 3 in the closing fragments, which still show the last
    // activity. The second workplace starts again at 1 with the next table number.
    return {p,
            s("MIKUMTABNAG.rtf", n, 1, "Praca przy komputerze"),
            s("MIKUMTABWY.rtf", n, 1, "Praca przy komputerze"),
            s("MIKUMTABWY.rtf", n, 2, "Archiwizacja"),
            s("MIKUMTABWYEND.rtf", n, 3, "Archiwizacja"),
            s("MIKUMTABOCENA.rtf", n, 3, "Archiwizacja"),
            p,
            s("MIKUMTABNAG.rtf", n + 1, 1, "Obsługa interesantów"),
            s("MIKUMTABWY.rtf", n + 1, 1, "Obsługa interesantów"),
            s("MIKUMTABWYEND.rtf", n + 1, 2, "Obsługa interesantów"),
            s("MIKUMTABOCENA.rtf", n + 1, 2, "Obsługa interesantów")};
}
QStringList mgStandard(int n, const QString& p)
{
    // One activity for each workplace, so the closing fragments stand at row 2.
    return {p,
            s("MIKGOTABNAG.rtf", n, 1, "Spust surówki"),
            s("MIKGOTABWY.rtf", n, 1, "Spust surówki"),
            s("MIKGOTABWYEND.rtf", n, 2, "Spust surówki"),
            s("MIKGOTABOCENA.rtf", n, 2, "Spust surówki"),
            p,
            s("MIKGOTABNAG.rtf", n + 1, 1, "Prowadzenie suwnicy"),
            s("MIKGOTABWY.rtf", n + 1, 1, "Prowadzenie suwnicy"),
            s("MIKGOTABWYEND.rtf", n + 1, 2, "Prowadzenie suwnicy"),
            s("MIKGOTABOCENA.rtf", n + 1, 2, "Prowadzenie suwnicy")};
}
// A workplace without activities still has its table: header, end and assessment with Lp 1.
QStringList mzStandard(int n, const QString& p)
{
    // The second workplace shows an empty activity, so nothing of "Wydawanie towaru" is carried
    // over from the first one.
    return {p,
            s("MIKZITABNAG.rtf", n, 1, "Kompletacja w komorze"),
            s("MIKZITABWY.rtf", n, 1, "Kompletacja w komorze"),
            s("MIKZITABWY.rtf", n, 2, "Wydawanie towaru"),
            s("MIKZITABWYEND.rtf", n, 3, "Wydawanie towaru"),
            s("MIKZITABOCENA.rtf", n, 3, "Wydawanie towaru"),
            p,
            s("MIKZITABNAG.rtf", n + 1, 1, ""),
            s("MIKZITABWYEND.rtf", n + 1, 1, ""),
            s("MIKZITABOCENA.rtf", n + 1, 1, "")};
}

}  // namespace

// Builds the same order under three sets of layout codes and compares the whole sequence of
// fragments, so an extra, missing or misplaced line fails as well as a wrong number.
TEST_F(ThermalTables, LayoutsLoopsPageBreaksAndNumbers)
{
    // The break comes before a table, the first one included. MZ is the one domain whose
    // StrPionowa changes here; MU and MG are expected with ENDPOZ.rtf in all cases.
    const QString poziomo = QStringLiteral("ENDPOZ.rtf"), pionowo = QStringLiteral("ENDPSTR.rtf");
    // Fragment A opens the table and D closes it, once each. B comes once for a workplace and C
    // once for an activity. B of workplace 1 has Lp 1 and both its activities 2; B of workplace 2
    // has 2 and its activity 3, where D stays too.
    const QStringList muCiagla = {poziomo,
                                  s("MikroklimatUTabela3A.rtf", 1, 1, "Praca przy komputerze"),
                                  s("MikroklimatUTabela3B.rtf", 1, 1, "Praca przy komputerze"),
                                  s("MikroklimatUTabela3C.rtf", 1, 2, "Praca przy komputerze"),
                                  s("MikroklimatUTabela3C.rtf", 1, 2, "Archiwizacja"),
                                  s("MikroklimatUTabela3B.rtf", 1, 2, "Obsługa interesantów"),
                                  s("MikroklimatUTabela3C.rtf", 1, 3, "Obsługa interesantów"),
                                  s("MikroklimatUTabela3D.rtf", 1, 3, "Obsługa interesantów")};
    // The same pattern with one activity a workplace, in table 2 because MU took number 1.
    const QStringList mgCiagla = {poziomo,
                                  s("MikroklimatGTabela3A.rtf", 2, 1, "Spust surówki"),
                                  s("MikroklimatGTabela3B.rtf", 2, 1, "Spust surówki"),
                                  s("MikroklimatGTabela3C.rtf", 2, 2, "Spust surówki"),
                                  s("MikroklimatGTabela3B.rtf", 2, 2, "Prowadzenie suwnicy"),
                                  s("MikroklimatGTabela3C.rtf", 2, 3, "Prowadzenie suwnicy"),
                                  s("MikroklimatGTabela3D.rtf", 2, 3, "Prowadzenie suwnicy")};
    // The cold table after a moderate one that wrote nothing: numbered 1; its last workplace has
    // no activity, so the closing sees an empty row.
    const QStringList mzCiagla = {pionowo,
                                  s("MikroklimatZTabela3A.rtf", 3, 1, "Kompletacja w komorze"),
                                  s("MikroklimatZTabela3B.rtf", 3, 1, "Kompletacja w komorze"),
                                  s("MikroklimatZTabela3C.rtf", 3, 2, "Kompletacja w komorze"),
                                  s("MikroklimatZTabela3C.rtf", 3, 2, "Wydawanie towaru"),
                                  s("MikroklimatZTabela3B.rtf", 3, 2, ""),
                                  s("MikroklimatZTabela3D.rtf", 3, 3, "")};
    // The expected count is the number of the last table. Two workplaces in three domains give 6,
    // with MG starting at 3 and MZ at 5; the continuous layout gives 3. In the last case codes 2
    // and 7 write nothing, so MZ starts at 1 and ends at 2.
    const struct {
        const char* label;
        QVariant kodMU, kodMG, kodMZ;
        bool pionowoMZ;
        QStringList oczekiwane;
        int tabel;
        QStringList progressAt;
    } przypadki[] = {
        {"standard: one table per workplace numbered on through the domains; a missing code is standard",
         QStringLiteral("1"), QVariant(), QStringLiteral("1"), false,
         muStandard(1, poziomo) + mgStandard(3, poziomo) + mzStandard(5, poziomo), 6, {}},
        {"continuous: one table a domain, activity rows numbered as their workplace plus 1", QStringLiteral("3"),
         QStringLiteral("3"), QStringLiteral("3"), true, muCiagla + mgCiagla + mzCiagla, 3, {}},
        {"the detailed code has no thermal table: no table and no page break left", QStringLiteral("2"),
         QStringLiteral("7"), QStringLiteral("1"), true, mzStandard(1, pionowo), 2, {}},
    };
    // The same three rows are expected in every case, so a domain whose code writes no table still
    // reports itself done.
    const QList<std::pair<QString, QString>> gotowe = {{QStringLiteral("Tabele - Mikroklimat umiarkowany"), "Gotowe"},
                                                       {QStringLiteral("Tabele - Mikroklimat gorący"), "Gotowe"},
                                                       {QStringLiteral("Tabele - Mikroklimat zimny"), "Gotowe"}};
    for (const auto& p : przypadki) {
        setting("MU", "Dane1A", p.kodMU);
        setting("MG", "Dane1A", p.kodMG);
        setting("MZ", "Dane1A", p.kodMZ);
        setting("MZ", "StrPionowa", p.pionowoMZ);
        // The rows collect over builds, so those of the case before are dropped first.
        progressAt = {};
        // This check goes first because tables() builds the report that the table count and the
        // progress rows are then read from.
        EXPECT_EQ(tables(), p.oczekiwane) << p.label;
        EXPECT_EQ(liczbaTabel, p.tabel) << p.label;
        EXPECT_EQ(progressAt.rows, gotowe) << p.label;
    }
}

TEST_F(ThermalTables, ValuesFormsAndMarksOfTheFills)
{
    const QString jednorodne = QStringLiteral("Środowisko jednorodne"),
                  niejednorodne = QStringLiteral("Środowisko nie jednorodne");
    // Placeholders that a domain's table doesn't know stay as written, which is why <TEH> is
    // expected unfilled in MU and MG rows. A method in mode 2 writes ±0,2 and in mode 3 (+0,2). In
    // the MU rows the minus of PMV -0.3 becomes \_, RTF's non-breaking hyphen, while MZ keeps a
    // plain -4,3.
    const struct {
        const char* label;
        const char* code;
        const char* fragment;
        // These replace the decimals addThermalOrder stored. With one decimal IREQm 2.345 reads
        // 2,3 and IREQm2J 0.3637 reads 0,364; with none IREQm 1.9 reads 2.
        int decimals, escapeMode;  // the method's result decimals and uncertainty mode
        QString line;
        QStringList oczekiwane;  // one line a use of the fragment
    } przypadki[] = {
        {"MZ activity rows: a readings list not given or left empty marked; IREQ in m2K/W with two decimals more, "
         "both uncertainties by one mode; the record's PMV and Icl with two; exposure time in general form",
         "MZ", "MIKZITABWY.rtf", 1, 2,
         "<LP>|<TAGI>|<TABI>|<TAKI>|<RHGI>|<VAKI>|<TGSR>|<RHSR>|<METABOLIZMI>|<IREQ2M>|<IREQ1M>|<UIREQ2M>|<UIREQ1M>|"
         "<TWC>|<UTWC>|<TDOP>|<PMV>|<CLO>|<SRODOWISKOJEDNORODNE>|<TEH>|<TZMIANYH>",
         {"1|---|---|1,2;1,4|80|---|2,1|80,3|131|2,3|0,364|±0,2|±0,033|-4,3|±0,5|Ekspozycja ciągła|0,50|1,23|" +
              jednorodne + "|90,5|480",
          "2|3,5|---|1,2;1,4|---|---|---|---|---|1,9|---|---|---|---|---|95|0,50|1,23|" + jednorodne + "|90,5|480"}},
        {"MZ with no decimals: the record's PMV and Icl keep two, m2K/W values take two; a workplace without "
         "activities reads an empty row",
         "MZ", "MIKZITABWYEND.rtf", 0, 3, "<IREQ2M>|<IREQ1M>|<UIREQ1M>|<PMV>|<CLO>|<SRODOWISKOJEDNORODNE>",
         {"2|---|---|0,50|1,23|" + jednorodne, "---|---|---|-1,00|0,80|" + niejednorodne}},
        {"MG activity rows: WBGT not measured at a height marked; reference value and time general, metabolic rate "
         "without decimals; a null flag reads its unset text; no exposure time nor humidity in a hot table",
         "MG", "MIKGOTABWY.rtf", 1, 3,
         "<WBGTGI>|<WBGTBI>|<WBGTKI>|<TNWGI>|<TNWBI>|<TGSR>|<TNWSR>|<WBGTI>|<UWBGTI>|<WBGT>|<UWBGT>|<WBGTODNIESIENIA>|"
         "<CZASODNIESIENIA>|<METABOLIZM>|<PMV>|<CLO>|<OSOBAZAAKLIMATYZOWANA>|<RUCHPOWIETRZA>|<NASLONECZNIENIE>|<TEH>|"
         "<RHGI>",
         {"---|27,8|---|24,1|---|41,3|24,2|27,8|(+0,7)|27,8|(+0,7)|28|60|166|2,50|0,60|Osoba zaaklimatyzowana w "
          "środowisku gorącym|Nie odczuwalny ruch powietrza|Stanowisko bez nasłonecznienia|<TEH>|<RHGI>",
          "25,0|25,0|25,0|---|---|---|---|25,0|(+0,5)|25,0|(+0,5)|26|480|117|---|0,50|Osoba niezaaklimatyzowana w środowisku gorącym|Odczuwalny ruch powietrza|Stanowisko na zewnątrz z nasłonecznieniem|<TEH>|<RHGI>"}},
        {"MU activity rows: PMV with the method's decimals, PPD with one, each pair by one mode; a null discomfort "
         "reads ---; the record's time, rate, insulation, operative temperature and air velocity as their windows show them",
         "MU", "MIKUMTABWY.rtf", 2, 3,
         "<PMVI>|<PPDI>|<UPMVI>|<UPPDI>|<PDAI>|<PDRI>|<DRI>|<PMV>|<PPD>|<UPMV>|<UPPD>|<CZASODNIESIENIA>|<METABOLIZM>|"
         "<CLO>|<TOP>|<VAR>|<TEH>",
         {"0,54|11,1|(+0,21)|(+4,2)|---|4,50|7,13|0,41|8,6|(+0,20)|(+3,0)|480|70|0,5|22,4|0,12|<TEH>",
          "0,20|---|---|---|---|---|---|0,41|8,6|(+0,20)|(+3,0)|480|70|0,5|22,4|0,12|<TEH>",
          "\\_0,30|---|---|---|---|---|---|---|---|---|---|---|70|1|---|---|<TEH>"}},
    };
    // The fragments probed belong to the standard layout, so code 1 is needed for them to be used
    // at all.
    for (const char* code : {"MU", "MG", "MZ"})
        setting(code, "Dane1A", QStringLiteral("1"));
    for (const auto& p : przypadki) {
        // Only the method of the case is changed, through its record number, and tables() is
        // called afterwards so that the report is built with the new values.
        f.dm().Database1.execute(
            QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = :m, OblNiepRozsz = :t WHERE NumerRec = :k"),
            {{QStringLiteral("m"), p.decimals},
             {QStringLiteral("t"), p.escapeMode},
             {QStringLiteral("k"), f.methodByDomain.value(QLatin1String(p.code))}});
        const QString label = QLatin1String(p.fragment);
        testsupport::writeFragment(f.folder, label, {"#V " + p.line});
        // Keeps the probe's lines alone; the next statement cuts off the mark that selected them.
        QStringList outLines = tables().filter(QRegularExpression(QStringLiteral("^V ")));
        outLines.replaceInStrings(QRegularExpression(QStringLiteral("^V ")), QString());
        EXPECT_EQ(outLines, p.oczekiwane) << p.label;
        testsupport::writeFragment(f.folder, label, {"#" + label + " t=<NRTABELI> lp=<LP> [<CZYNNOSCH>]"});
    }
}

// The removed fragment is the end of a hot table. MU comes before MG and is finished by then, and
// MZ comes after it, so the lines written show exactly where the build stopped.
TEST_F(ThermalTables, MissingFragmentInTheMiddleOfATable)
{
    bool pokazany = false;
    // The first callback sets the flag and the last clears it, so the flag stays set if the bar is
    // shown and the exception gets out without hiding it.
    MainProgressBar = {[&] { pokazany = true; }, [](int) {}, [&] { pokazany = false; }};
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/MIKGOTABWYEND.rtf")));
    // The builder is made here and not through tables(), because its count and its lines are
    // examined after the error.
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    // A value that the build itself would not give, so a change shows. Two tables are complete
    // when the error comes, yet the count is expected to stay 7.
    b.LiczbaTabel = 7;
    try {
        b.Create();
        // Create has to throw. If it returns, the failure is recorded and the checks below still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("MIKGOTABWYEND.rtf"))) << e.what();
    }
    EXPECT_FALSE(pokazany);
    EXPECT_EQ(b.LiczbaTabel, 7);
    // The moderate tables were written; the hot table stopped after its activity row.
    const QStringList zapisane = testsupport::standIns(b.Exit());
    EXPECT_EQ(zapisane.filter(QStringLiteral("MIKUMTABOCENA.rtf")).size(), 2);
    // Table 3 follows the two MU tables, so the numbering starts at 1 whatever was put into
    // LiczbaTabel.
    EXPECT_EQ(zapisane.last(), s("MIKGOTABWY.rtf", 3, 1, "Spust surówki"));
    EXPECT_TRUE(zapisane.filter(QStringLiteral("MIKZI")).isEmpty());
}

TEST(ShippedThermalFragments, BothLayoutsFilledWhole)
{
    testsupport::DataModuleFixture f;
    testsupport::addThermalOrder(f);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    // TrybWordFont outlives the test, so its value is kept here and put back at the end. The
    // checks in between are EXPECTs, which don't leave the test early.
    const qint32 escapeMode = TrybWordFont;
    TrybWordFont = 1;
    // Matches capitals and digits between angle brackets, the form placeholders have.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    // Each layout must reach its last table number and not go beyond it: 6 for a table per
    // workplace, 3 for a continuous table a domain. The full stop after the number keeps "nr 1."
    // from matching a longer number.
    const struct {
        const char* code;
        QStringList oczekiwane;
        const char* poOstatniej;  // the number after the last table
    } layouts[] = {
        {"1", {"Tabela nr 1.", "Tabela nr 6.", "0,364", "(+4,2)", "---", "27,8", "Pakowacz", "Kompletacja"},
         "Tabela nr 7."},
        {"3", {"Tabela nr 1.", "Tabela nr 3.", "0,364", "(+4,2)", "---", "27,8", "Pakowacz", "Kompletacja"},
         "Tabela nr 4."},
    };
    // Mode 3 is what turns UPPD 4.16 into the "(+4,2)" expected in both layouts.
    db.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = 3 WHERE Dziedzina = 'MU'"));
    for (const auto& u : layouts) {
        for (const char* code : {"MU", "MG", "MZ"})
            testsupport::setDomainSetting(db, QLatin1String(code), QStringLiteral("Dane1A"), QLatin1String(u.code));
        // New data and a new builder for each layout, made after the codes are set.
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        kit::forms::ScriptedDialogs dialogs;
        report::ReportBuilder b(db, reportData, progressAt);
        const QString rtfText = b.Create().join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
            << u.code << ": " << placeholder.match(rtfText).captured().toStdString();
        // RTF groups are held in braces, so a fragment left out or cut short can leave one open.
        EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << u.code;
        for (const QString& o : u.oczekiwane)
            EXPECT_TRUE(rtfText.contains(o)) << u.code << ": " << o.toStdString();
        EXPECT_FALSE(rtfText.contains(QLatin1String(u.poOstatniej))) << u.code;
    }
    TrybWordFont = escapeMode;
}

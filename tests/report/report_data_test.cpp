// The report data module on both engines: every query opens on an order with a line of every
// domain, lists its rows in one order, and narrows to one scope line by its parameter.
#include "report/report_data.h"

#include "kit/error.h"
#include "support/db_fixture.h"
#include "report/chemical_order.h"
#include "support/fixture_noise.h"

#include <QDate>
#include <gtest/gtest.h>

using report::ReportData;

namespace {

// Walks the dataset from its first row to the end and returns one field as text, in the dataset's
// own order. The cursor is left past the last row, so a test that reads single fields afterwards
// has to call first() or locate() again.
QStringList column(kit::db::Dataset& d, const QString& field)
{
    QStringList out;
    // An open dataset is read as it stands and not reopened. A test that narrows or refilters and
    // then calls this again therefore also checks that the change reached a dataset already open.
    if (!d.isOpen())
        d.open();
    for (d.first(); !d.eof(); d.next())
        out << d.fieldByName(field).asString();
    return out;
}

// Carries the engine as the test parameter; the test bodies pass GetParam() on to their
// DataModuleFixture.
class ReportDataOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    // The engine requirement comes before the test body, so before any database fixture is built.
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

// The last argument generates the name suffix of each test instance, so a failure shows which
// engine it came from.
INSTANTIATE_TEST_SUITE_P(Engines, ReportDataOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_P(ReportDataOnEngines, EveryQueryOpensOnAnOrderOfEveryDomain)
{
    testsupport::DataModuleFixture f(true, GetParam());
    // The order must be the current row of TZlecenie before ReportData is built: Zlecenie() is
    // expected to give back this number.
    f.dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    ReportData r(f.dm());
    EXPECT_EQ(r.Zlecenie(), f.orderNo);
    EXPECT_EQ(r.TZlecenie.recordCount(), 1);
    EXPECT_EQ(r.TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(), f.clientNo);
    EXPECT_FALSE(r.TLaboratorium.isEmpty());
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&r.QDataBadan), static_cast<kit::db::Dataset*>(&r.QDataObliczen),
                                static_cast<kit::db::Dataset*>(&r.QWypZleceniaFul), static_cast<kit::db::Dataset*>(&r.QZakresA),
                                static_cast<kit::db::Dataset*>(&r.QWynikZakresZlec)})
        EXPECT_NO_THROW(d->open());
    EXPECT_NO_THROW(r.QNrSwiadectwaFul.open());
    EXPECT_NO_THROW(r.QZakresFul.open());

    // HZ and IC are domains of the order but of no report section.
    const QStringList physicalFilters = column(r.QFizyczne, QStringLiteral("Dziedzina"));
    // HZ is expected in QFizyczne but not in QZakres: the first query lists domains of the order
    // that the second leaves out.
    EXPECT_TRUE(physicalFilters.contains(QStringLiteral("HZ")));
    EXPECT_TRUE(physicalFilters.contains(QStringLiteral("HS")));
    const QStringList scope = column(r.QZakres, QStringLiteral("Dziedzina"));
    EXPECT_FALSE(scope.contains(QStringLiteral("HZ")));
    EXPECT_FALSE(scope.contains(QStringLiteral("IC")));
    // Comparing the list with its own sorted copy checks the order by domain without naming the
    // domains the fixture happens to hold.
    QStringList posortowane = scope;
    posortowane.sort();
    EXPECT_EQ(scope, posortowane);
    // One method row is expected for each scope row, so the two queries must agree in length.
    EXPECT_EQ(column(r.QWynikZakresZlec, QStringLiteral("Dziedzina")).size(), scope.size());

    // The chemical rows by workplace: one per workplace record of their own domain's table.
    const struct {
        kit::db::Query* q;
        const char* table;
    } byWorkplace[] = {{&r.QWynikZakresZlecCDi, "CHEMDIZLEC"}, {&r.QWynikZakresZlecCSt, "CHEMSTZLEC"},
                          {&r.QWynikZakresZlecCGt, "CHEMTOKZLEC"}};
    for (const auto& p : byWorkplace) {
        // Nothing before this point may have opened the query; column() opens it further down.
        EXPECT_FALSE(p.q->isOpen()) << p.table;
        // The expected keys come from a direct query on the domain's table. The table name is put
        // in with arg() because an identifier cannot be a bound parameter, while the order number
        // is bound as :z.
        kit::db::Query records(f.dm().Database1,
                               QStringLiteral("SELECT C.NumerRec FROM %1 C JOIN ZAKRESZLECENIA Z ON (C.NrZleceniaZakr = "
                                              "Z.NumerRec) WHERE Z.NrZlecenia = :z ORDER BY C.NumerRec")
                                   .arg(QLatin1String(p.table)));
        records.setParam(QStringLiteral("z"), f.orderNo);
        const QStringList oczekiwane = column(records, QStringLiteral("NumerRec"));
        // Without this check two empty lists would compare equal and the test would prove nothing.
        EXPECT_FALSE(oczekiwane.isEmpty()) << p.table;
        EXPECT_EQ(column(*p.q, QStringLiteral("NumerRec")), oczekiwane) << p.table;
    }

    // Every workplace of the order is assessed from its own table's row.
    ASSERT_FALSE(r.QOcenaStan.isEmpty());
    // NumerRec is the order's number in this query, not the workplace's key, so it has the same
    // value on each row. The assertion above keeps the loop from passing on an empty result.
    for (r.QOcenaStan.first(); !r.QOcenaStan.eof(); r.QOcenaStan.next())
        EXPECT_EQ(r.QOcenaStan.fieldByName(QStringLiteral("NumerRec")).asInteger(), f.orderNo);
}

TEST_P(ReportDataOnEngines, NoiseOrderWholeAndNarrowedToOneScopeLine)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    // The scope line is selected before ReportData is built, yet the first expectations still
    // cover both HS and HW: the selection alone does not narrow the report.
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    ReportData r(f.dm());

    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), (QStringList{"HS", "HW"}));
    EXPECT_EQ(column(r.QPersonelZlec, QStringLiteral("ImieNazwisko")),
              (QStringList{QStringLiteral("Anna Źródłowska"), QStringLiteral("Józef Łęcki")}));
    r.QDataBadan.open();
    EXPECT_EQ(column(r.QDataBadan, QStringLiteral("NumerRec")),
              (QStringList{QString::number(n.zakresHS), QString::number(n.zakresHW)}));
    // column() left the cursor past the end, so it goes back to the first row, the HS line, before
    // the date is read.
    r.QDataBadan.first();
    EXPECT_EQ(r.QDataBadan.fieldByName(QStringLiteral("DataBadan")).asDate(), QDate(2024, 6, 5));
    // "Ś" has to sort between "M" and "T". By plain code point it would come after "T", and
    // Ślusarz would be last.
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")),
              (QStringList{QStringLiteral("Frezer Źdźbło"), QStringLiteral("Magazynier"), QStringLiteral("Ślusarz tygodniowy"),
                           QStringLiteral("Tokarz – stanowisko Ł1")}));

    // The instrument calibrated twice lists once, with the later calibration and its certificate.
    r.QWypZlecenia.close();
    r.QWypZlecenia.setParam(QStringLiteral("ParD"), QStringLiteral("HS"));
    r.QWypZlecenia.open();
    // QNrSwiadectwa is read for the row found here, so a failed locate stops the test instead of
    // comparing another row's certificate.
    ASSERT_TRUE(r.QWypZlecenia.locate(QStringLiteral("DataWzorcow"), QDate(2024, 2, 10)));
    EXPECT_EQ(column(r.QNrSwiadectwa, QStringLiteral("NrSwiadectwa")), QStringList{QStringLiteral("SW/7/2024")});

    // These queries were already open with the whole order's rows, and column() does not reopen
    // them, so the shorter lists depend on NarrowToScope itself.
    r.NarrowToScope(n.zakresHS);
    EXPECT_EQ(r.Zakres(), n.zakresHS);
    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), QStringList{QStringLiteral("HS")});
    EXPECT_EQ(column(r.QZakres, QStringLiteral("Dziedzina")), QStringList{QStringLiteral("HS")});
    EXPECT_EQ(column(r.QDataBadan, QStringLiteral("NumerRec")), QStringList{QString::number(n.zakresHS)});
    EXPECT_EQ(column(r.QWynikZakresZlec, QStringLiteral("NumerRec")), QStringList{QString::number(n.zakresHS)});
    // Three of the four workplaces remain; the fourth, Ślusarz tygodniowy, belongs to the HW line
    // and appears alone once the report is narrowed to that line.
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")).size(), 3);
    // QOcenaWyniki is read for the current workplace, so QOcenaStan must stand on a row again
    // after column() ran it to the end.
    r.QOcenaStan.first();
    EXPECT_EQ(column(r.QOcenaWyniki, QStringLiteral("Zakres")), QStringList{QString::number(n.zakresHS)});
    r.QOcenaWyniki.first();
    EXPECT_EQ(r.QOcenaWyniki.fieldByName(QStringLiteral("Dziedzina")).asString(), QStringLiteral("HS"));
    EXPECT_DOUBLE_EQ(r.QOcenaWyniki.fieldByName(QStringLiteral("WYNIK1W")).asFloat(), 84.04);

    r.NarrowToScope(n.zakresHW);
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")), QStringList{QStringLiteral("Ślusarz tygodniowy")});
    // Narrowing leaves :ParD alone, so the query asks for domain HS within an HW scope line and no
    // row meets both.
    EXPECT_EQ(column(r.QWypZlecenia, QStringLiteral("Nazwa")).size(), 0);  // :ParD still HS

    // Zero is no scope line: it lifts the narrowing and both domains return.
    r.NarrowToScope(0);
    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), (QStringList{"HS", "HW"}));
}

TEST_P(ReportDataOnEngines, MeasurementTablesFollowTheMethodRows)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    ReportData r(f.dm());
    kit::db::Query& methodByDomain = r.QWynikZakresZlec;
    // The filter leaves the HS method row as the current one, and the measurement tables opened
    // below take their rows from it.
    methodByDomain.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("HS")));
    methodByDomain.setFiltered(true);
    methodByDomain.open();
    for (const char* label : {"THalasZlecenie", "THalasWyniki", "THalasWidmo"})
        r.DatasetNamed(QLatin1String(label)).open();
    kit::db::Table& workplaces = r.DatasetNamed(QStringLiteral("THalasZlecenie"));
    // The order differs from QOcenaStan, which lists the same workplaces alphabetically: here
    // Tokarz comes before Frezer.
    EXPECT_EQ(column(workplaces, QStringLiteral("Stanowisko")),
              (QStringList{QStringLiteral("Tokarz – stanowisko Ł1"), QStringLiteral("Frezer Źdźbło"),
                           QStringLiteral("Magazynier")}));
    // Back on the first workplace, Tokarz, whose two activities THalasWyniki must then show.
    workplaces.first();
    EXPECT_EQ(column(r.DatasetNamed(QStringLiteral("THalasWyniki")), QStringLiteral("OpisCzynnosci")),
              (QStringList{QStringLiteral("Obróbka zgrubna 1"), QStringLiteral("Obróbka zgrubna 2")}));
    EXPECT_TRUE(r.DatasetNamed(QStringLiteral("THalasWidmo")).isEmpty());
    EXPECT_FALSE(workplaces.canModify());

    // The weekly workplace under the HW method row, and no table of a domain without report tables.
    methodByDomain.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("HW")));
    // The table stays open while the filter moves to HW; its HS workplaces must vanish without a
    // reopen.
    EXPECT_TRUE(column(workplaces, QStringLiteral("Stanowisko")).isEmpty());
    r.DatasetNamed(QStringLiteral("THalWikZlecenie")).open();
    EXPECT_EQ(column(r.DatasetNamed(QStringLiteral("THalWikZlecenie")), QStringLiteral("Stanowisko")),
              QStringList{QStringLiteral("Ślusarz tygodniowy")});
    EXPECT_THROW(r.DatasetNamed(QStringLiteral("THalSrZlecenie")), kit::Error);
}

TEST_P(ReportDataOnEngines, ChemicalRowsByWorkplaceAndColdActivitiesByWorkplace)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::ChemicalOrder c = testsupport::addChemicalOrder(f);
    ReportData r(f.dm());
    // Joins four fields of each row with "|", so one comparison covers content and order together,
    // as in "Ślusarz|Hala A|Aceton|" followed by the record's key. It can be called again after
    // each narrowing, since it opens the query only when closed.
    const auto rows = [&r] {
        QStringList out;
        kit::db::Query& q = r.QWynikZakresZlecCDi;
        if (!q.isOpen())
            q.open();
        for (q.first(); !q.eof(); q.next())
            out << QStringList{q.fieldByName(QStringLiteral("Stanowisko")).asString(),
                               q.fieldByName(QStringLiteral("MiejscePomiarow")).asString(),
                               q.fieldByName(QStringLiteral("CechaKrotko")).asString(),
                               q.fieldByName(QStringLiteral("NumerRec")).asString()}
                       .join(u'|');
        return out;
    };
    const auto k = [](int key) { return QString::number(key); };
    // The Toluen line has no workplace record, so workplace, place and key read as empty text and
    // only the substance remains. Its row is expected first.
    const QString toluen = QStringLiteral("||Toluen|");
    const QString slusarzAceton = QStringLiteral("Ślusarz|Hala A|Aceton|") + k(c.slusarzAceton);
    const QString slusarzBenzen = QStringLiteral("Ślusarz|Hala B|Benzen|") + k(c.slusarzBenzen);
    const QString tokarzAceton = QStringLiteral("Tokarz|Hala A|Aceton|") + k(c.tokarzAceton);
    const QString tokarzBenzen = QStringLiteral("Tokarz|Hala A|Benzen|") + k(c.tokarzBenzen);
    // "Ś" after "S" and before "T" on both engines; the line without records keeps its row.
    EXPECT_EQ(rows(), (QStringList{toluen, slusarzAceton, slusarzBenzen, tokarzAceton, tokarzBenzen}));
    // The first row is the Toluen one, so this shows that a line without records still carries its
    // domain and WynikMiejsc.
    r.QWynikZakresZlecCDi.first();
    EXPECT_EQ(r.QWynikZakresZlecCDi.fieldByName(QStringLiteral("Dziedzina")).asString(), QStringLiteral("CD"));
    EXPECT_EQ(r.QWynikZakresZlecCDi.fieldByName(QStringLiteral("WynikMiejsc")).asInteger(), 2);

    const struct {
        // The cold line yields no chemical rows at all. The case with 0 must stay last: it
        // restores all five rows and leaves the report whole for the cold activities checked
        // below.
        int scope;
        QStringList oczekiwane;
    } zawezenia[] = {{c.aceton, {slusarzAceton, tokarzAceton}}, {c.toluen, {toluen}}, {c.coldRows, {}},
                     {0, {toluen, slusarzAceton, slusarzBenzen, tokarzAceton, tokarzBenzen}}};
    for (const auto& z : zawezenia) {
        r.NarrowToScope(z.scope);
        EXPECT_EQ(rows(), z.oczekiwane) << z.scope;
    }

    // The cold activities follow the workplace of the assessment.
    QStringList zimne;
    // The activities query stays open from the second workplace on, so each list is right only if
    // it follows the cursor of QOcenaStan. Ślusarz appears twice, in line with its two places,
    // Hala A and Hala B, and the chemical workplaces have no activities.
    for (r.QOcenaStan.first(); !r.QOcenaStan.eof(); r.QOcenaStan.next())
        zimne << r.QOcenaStan.fieldByName(QStringLiteral("Stanowisko")).asString() + ": " +
                     column(r.QOcenaWynikiZimny, QStringLiteral("OpisCzynnosci")).join(QStringLiteral(", "));
    EXPECT_EQ(zimne, (QStringList{QStringLiteral("Kierowca: Kontrola"),
                                  QStringLiteral("Magazynier chłodni: Załadunek, Rozładunek"),
                                  QStringLiteral("Ślusarz: "), QStringLiteral("Ślusarz: "), QStringLiteral("Tokarz: ")}));
    // The loop ended past the last row, so the assessment is put back on a workplace with a cold
    // activity before its fields are read.
    ASSERT_TRUE(r.QOcenaStan.locate(QStringLiteral("Stanowisko"), QStringLiteral("Kierowca")));
    kit::db::Query& q = r.QOcenaWynikiZimny;
    q.first();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Zakres")).asInteger(), c.coldRows);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NumerRec")).asInteger(), c.orderNo);
    EXPECT_EQ(q.fieldByName(QStringLiteral("MiejscePomiarow")).asString(), QStringLiteral("Rampa"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Dziedzina")).asString(), QStringLiteral("MZ"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Tdop")).asString(), QStringLiteral("Ekspozycja ciągła"));
    // Only the presence of these fields is checked, not their values; findField() is compared with
    // null so that each missing name is reported.
    for (const char* fieldName :
         {"Twc", "UTwc", "IREQm", "UIREQm", "Iclm", "OblNiepRozsz", "WynikMiejsc", "CechaKrotko"})
        EXPECT_NE(q.findField(QLatin1String(fieldName)), nullptr) << fieldName;
}

// Needs no database, so it is a plain TEST that runs once and not per engine.
TEST(ReportDomainNames, AsTheReportWritesThem)
{
    const struct {
        const char* code;
        const char* label;
    } przypadki[] = {{"CD", "Czynnik chemiczny"}, {"GT", "Czynnik chemiczny"}, {"PS", "Pyły"},
                     {"HW", "Hałas"},            {"WL", "Wydatek energetyczny oceniany metodą tabelaryczną "},
                     {"HZ", ""},                 {"", ""}};
    // Labels are compared exactly, including the trailing space of the WL one, and are decoded as
    // UTF-8 for their Polish letters. HZ and an empty code both give an empty label.
    for (const auto& p : przypadki)
        EXPECT_EQ(report::ReportDomainName(QString::fromLatin1(p.code)), QString::fromUtf8(p.label)) << p.code;
    EXPECT_EQ(report::StateAfterMeasurements(true), QStringLiteral("sprawny"));
    // An empty QVariant, the form of a missing value, counts as not working, the same as false.
    EXPECT_EQ(report::StateAfterMeasurements(QVariant()), QStringLiteral("nie sprawny"));
}

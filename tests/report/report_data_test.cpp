// The report data module on both engines: every query opens on an order with a line of every
// domain, lists its rows in one order, and narrows to one scope line by its parameter.
#include "report/report_data.h"

#include "kit/error.h"
#include "support/db_fixture.h"
#include "support/fixture_noise.h"

#include <QDate>
#include <gtest/gtest.h>

using report::ReportData;

namespace {

QStringList column(kit::db::Dataset& d, const QString& field)
{
    QStringList out;
    if (!d.isOpen())
        d.open();
    for (d.first(); !d.eof(); d.next())
        out << d.fieldByName(field).asString();
    return out;
}

class ReportDataOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, ReportDataOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_P(ReportDataOnEngines, EveryQueryOpensOnAnOrderOfEveryDomain)
{
    testsupport::DataModuleFixture f(true, GetParam());
    f.dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.zlecenie);
    ReportData r(f.dm());
    EXPECT_EQ(r.Zlecenie(), f.zlecenie);
    EXPECT_EQ(r.TZlecenie.recordCount(), 1);
    EXPECT_EQ(r.TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(), f.klient);
    EXPECT_FALSE(r.TLaboratorium.isEmpty());
    for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&r.QDataBadan), static_cast<kit::db::Dataset*>(&r.QDataObliczen),
                                static_cast<kit::db::Dataset*>(&r.QWypZleceniaFul), static_cast<kit::db::Dataset*>(&r.QZakresA),
                                static_cast<kit::db::Dataset*>(&r.QWynikZakresZlec)})
        EXPECT_NO_THROW(d->open());
    EXPECT_NO_THROW(r.QNrSwiadectwaFul.open());
    EXPECT_NO_THROW(r.QZakresFul.open());

    // HZ and IC are domains of the order but of no report section.
    const QStringList fizyczne = column(r.QFizyczne, QStringLiteral("Dziedzina"));
    EXPECT_TRUE(fizyczne.contains(QStringLiteral("HZ")));
    EXPECT_TRUE(fizyczne.contains(QStringLiteral("HS")));
    const QStringList zakres = column(r.QZakres, QStringLiteral("Dziedzina"));
    EXPECT_FALSE(zakres.contains(QStringLiteral("HZ")));
    EXPECT_FALSE(zakres.contains(QStringLiteral("IC")));
    QStringList posortowane = zakres;
    posortowane.sort();
    EXPECT_EQ(zakres, posortowane);
    EXPECT_EQ(column(r.QWynikZakresZlec, QStringLiteral("Dziedzina")).size(), zakres.size());

    // Every workplace of the order is assessed from its own table's row.
    ASSERT_FALSE(r.QOcenaStan.isEmpty());
    for (r.QOcenaStan.first(); !r.QOcenaStan.eof(); r.QOcenaStan.next())
        EXPECT_EQ(r.QOcenaStan.fieldByName(QStringLiteral("NumerRec")).asInteger(), f.zlecenie);
}

TEST_P(ReportDataOnEngines, NoiseOrderWholeAndNarrowedToOneScopeLine)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
    ReportData r(f.dm());

    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), (QStringList{"HS", "HW"}));
    EXPECT_EQ(column(r.QPersonelZlec, QStringLiteral("ImieNazwisko")),
              (QStringList{QStringLiteral("Anna Źródłowska"), QStringLiteral("Józef Łęcki")}));
    r.QDataBadan.open();
    EXPECT_EQ(column(r.QDataBadan, QStringLiteral("NumerRec")),
              (QStringList{QString::number(n.zakresHS), QString::number(n.zakresHW)}));
    r.QDataBadan.first();
    EXPECT_EQ(r.QDataBadan.fieldByName(QStringLiteral("DataBadan")).asDate(), QDate(2024, 6, 5));
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")),
              (QStringList{QStringLiteral("Frezer Źdźbło"), QStringLiteral("Magazynier"), QStringLiteral("Ślusarz tygodniowy"),
                           QStringLiteral("Tokarz – stanowisko Ł1")}));

    // The instrument calibrated twice lists once, with the later calibration and its certificate.
    r.QWypZlecenia.close();
    r.QWypZlecenia.setParam(QStringLiteral("ParD"), QStringLiteral("HS"));
    r.QWypZlecenia.open();
    ASSERT_TRUE(r.QWypZlecenia.locate(QStringLiteral("DataWzorcow"), QDate(2024, 2, 10)));
    EXPECT_EQ(column(r.QNrSwiadectwa, QStringLiteral("NrSwiadectwa")), QStringList{QStringLiteral("SW/7/2024")});

    r.ZawezDoZakresu(n.zakresHS);
    EXPECT_EQ(r.Zakres(), n.zakresHS);
    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), QStringList{QStringLiteral("HS")});
    EXPECT_EQ(column(r.QZakres, QStringLiteral("Dziedzina")), QStringList{QStringLiteral("HS")});
    EXPECT_EQ(column(r.QDataBadan, QStringLiteral("NumerRec")), QStringList{QString::number(n.zakresHS)});
    EXPECT_EQ(column(r.QWynikZakresZlec, QStringLiteral("NumerRec")), QStringList{QString::number(n.zakresHS)});
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")).size(), 3);
    r.QOcenaStan.first();
    EXPECT_EQ(column(r.QOcenaWyniki, QStringLiteral("Zakres")), QStringList{QString::number(n.zakresHS)});
    r.QOcenaWyniki.first();
    EXPECT_EQ(r.QOcenaWyniki.fieldByName(QStringLiteral("Dziedzina")).asString(), QStringLiteral("HS"));
    EXPECT_DOUBLE_EQ(r.QOcenaWyniki.fieldByName(QStringLiteral("WYNIK1W")).asFloat(), 84.04);

    r.ZawezDoZakresu(n.zakresHW);
    EXPECT_EQ(column(r.QOcenaStan, QStringLiteral("Stanowisko")), QStringList{QStringLiteral("Ślusarz tygodniowy")});
    EXPECT_EQ(column(r.QWypZlecenia, QStringLiteral("Nazwa")).size(), 0);  // :ParD still HS

    r.ZawezDoZakresu(0);
    EXPECT_EQ(column(r.QFizyczne, QStringLiteral("Dziedzina")), (QStringList{"HS", "HW"}));
}

TEST_P(ReportDataOnEngines, MeasurementTablesFollowTheMethodRows)
{
    testsupport::DataModuleFixture f(true, GetParam());
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
    ReportData r(f.dm());
    kit::db::Query& metody = r.QWynikZakresZlec;
    metody.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("HS")));
    metody.setFiltered(true);
    metody.open();
    for (const char* nazwa : {"THalasZlecenie", "THalasWyniki", "THalasWidmo"})
        r.Zbior(QLatin1String(nazwa)).open();
    kit::db::Table& stanowiska = r.Zbior(QStringLiteral("THalasZlecenie"));
    EXPECT_EQ(column(stanowiska, QStringLiteral("Stanowisko")),
              (QStringList{QStringLiteral("Tokarz – stanowisko Ł1"), QStringLiteral("Frezer Źdźbło"),
                           QStringLiteral("Magazynier")}));
    stanowiska.first();
    EXPECT_EQ(column(r.Zbior(QStringLiteral("THalasWyniki")), QStringLiteral("OpisCzynnosci")),
              (QStringList{QStringLiteral("Obróbka zgrubna 1"), QStringLiteral("Obróbka zgrubna 2")}));
    EXPECT_TRUE(r.Zbior(QStringLiteral("THalasWidmo")).isEmpty());
    EXPECT_FALSE(stanowiska.canModify());

    // The weekly workplace under the HW method row, and no table of a domain without report tables.
    metody.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("HW")));
    EXPECT_TRUE(column(stanowiska, QStringLiteral("Stanowisko")).isEmpty());
    r.Zbior(QStringLiteral("THalWikZlecenie")).open();
    EXPECT_EQ(column(r.Zbior(QStringLiteral("THalWikZlecenie")), QStringLiteral("Stanowisko")),
              QStringList{QStringLiteral("Ślusarz tygodniowy")});
    EXPECT_THROW(r.Zbior(QStringLiteral("THalSrZlecenie")), kit::Error);
}

TEST(ReportDomainNames, AsTheReportWritesThem)
{
    const struct {
        const char* kod;
        const char* nazwa;
    } przypadki[] = {{"CD", "Czynnik chemiczny"}, {"GT", "Czynnik chemiczny"}, {"PS", "Pyły"},
                     {"HW", "Hałas"},            {"WL", "Wydatek energetyczny oceniany metodą tabelaryczną "},
                     {"HZ", ""},                 {"", ""}};
    for (const auto& p : przypadki)
        EXPECT_EQ(report::NazwaDziedzinyRaportu(QString::fromLatin1(p.kod)), QString::fromUtf8(p.nazwa)) << p.kod;
    EXPECT_EQ(report::StanPoPomiarach(true), QStringLiteral("sprawny"));
    EXPECT_EQ(report::StanPoPomiarach(QVariant()), QStringLiteral("nie sprawny"));
}

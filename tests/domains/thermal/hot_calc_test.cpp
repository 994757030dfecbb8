#include "domains/thermal/hot/hot_calc.h"

#include "domains/thermal/thermal_calc.h"
#include "method_blocks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal::hot;
using domains::MethodBlock;
using thermal_test::components;
using thermal_test::ownModel;

namespace {

Row homogeneousRow(double minutes, const char* tg, const char* tnw, const char* ta)
{
    Row r;
    r.CzasEksp = minutes;
    r.TgB = QString::fromLatin1(tg);
    r.TnwB = QString::fromLatin1(tnw);
    r.TaB = QString::fromLatin1(ta);
    return r;
}

Workplace homogeneous(bool solarLoad)
{
    Workplace w;
    w.SrodowiskoJednorodne = true;
    w.Znaslonecznieniem = solarLoad;
    return w;
}

struct WorkplaceCase {
    const char* name;
    bool solarLoad;
    std::vector<Row> rows;
    double rowWbgt;   // of the first row
    double wbgt;      // of the workplace
    double te;
    bool notice;
};

class WorkplaceWbgt : public ::testing::TestWithParam<WorkplaceCase> {};

TEST_P(WorkplaceWbgt, TimeWeightedOverAnHourBase)
{
    const auto& c = GetParam();
    const Result r = Oblicz(homogeneous(c.solarLoad), c.rows, MethodBlock{});
    ASSERT_EQ(r.rows.size(), c.rows.size());
    EXPECT_NEAR(r.rows[0].WBGT, c.rowWbgt, 1e-12);
    EXPECT_NEAR(r.rows[0].WBGTB, c.rowWbgt, 1e-12);
    EXPECT_FALSE(r.rows[0].WBGTG.has_value());
    EXPECT_FALSE(r.rows[0].WBGTK.has_value());
    EXPECT_NEAR(r.WBGT, c.wbgt, 1e-12);
    EXPECT_EQ(r.Te, c.te);
    EXPECT_EQ(r.notice.has_value(), c.notice);
}

// ISO 7243 takes 0,7·tnw + 0,2·tg + 0,1·ta outdoors with solar load and 0,7·tnw + 0,3·tg
// otherwise, as here. ISO 7243 divides the time-weighted sum by the total time; this
// laboratory's rule divides by 60 min whenever the rows total an hour or less.
INSTANTIATE_TEST_SUITE_P(Cases, WorkplaceWbgt, ::testing::Values(
    WorkplaceCase{"solar", true, {homogeneousRow(60, "40", "25", "30")}, 28.5, 28.5, 60, false},
    // Without solar load the air temperature has no influence.
    WorkplaceCase{"indoors", false, {homogeneousRow(60, "40", "25", "30")}, 29.5, 29.5, 60, false},
    WorkplaceCase{"indoorsOtherAir", false, {homogeneousRow(60, "40", "25", "-5")}, 29.5, 29.5, 60, false},
    WorkplaceCase{"halfHour", false, {homogeneousRow(30, "30", "30", "30")}, 30.0, 15.0, 30, false},
    WorkplaceCase{"ninetyMinutes", false, {homogeneousRow(45, "28", "28", "0"), homogeneousRow(45, "32", "32", "0")},
                  28.0, 30.0, 90, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotEnvironment, NoticeForMoreThanAnHourNamesTheTotalWithoutASpace)
{
    const Result r = Oblicz(homogeneous(false), {homogeneousRow(45, "28", "28", "0"), homogeneousRow(45, "32", "32", "0")},
                            MethodBlock{});
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(*r.notice, QStringLiteral("Podstawa czasu do obliczenia średniej wartości wskaźnika WBGT, powinna "
                                        "wynosić 60 min. Wprowadzone wartości dają czas ekspozycji równy = 90min. "
                                        "Obliczona wartość wskaźnika WBGT jest poprawna jeśli zachowano proporcję."));
    EXPECT_TRUE(timeBaseNotice(60.5).contains(QStringLiteral("= 60,5min. Obliczona")));
}

TEST(HotEnvironment, NonHomogeneousWeightsTheAbdomenTwice)
{
    Workplace w;
    w.SrodowiskoJednorodne = false;
    Row r;
    r.CzasEksp = 60;
    // 0,7·x + 0,3·x = x: each height's WBGT is its temperature.
    r.TgG = r.TnwG = QStringLiteral("26");
    r.TgB = r.TnwB = QStringLiteral("28");
    r.TgK = r.TnwK = QStringLiteral("29 31");
    r.TaG = QStringLiteral("20");
    r.TaB = QStringLiteral("22");
    r.TaK = QStringLiteral("24");
    const Result res = Oblicz(w, {r}, MethodBlock{});
    const RowResult& row = res.rows[0];
    EXPECT_NEAR(*row.WBGTG, 26.0, 1e-12);
    EXPECT_NEAR(row.WBGTB, 28.0, 1e-12);
    EXPECT_NEAR(*row.WBGTK, 30.0, 1e-12);
    EXPECT_NEAR(row.WBGT, 28.0, 1e-12);
    EXPECT_NEAR(row.Tg, 28.0, 1e-12);
    EXPECT_NEAR(row.Tnw, 28.0, 1e-12);
    EXPECT_NEAR(row.Ta, 22.0, 1e-12);
}

TEST(HotEnvironment, EmptySrodowiskoJednorodneIsNotHomogeneous)
{
    Workplace w;
    Row r = homogeneousRow(60, "30", "30", "30");
    const Result res = Oblicz(w, {r}, MethodBlock{});
    // Head and ankle lists are empty and count as 0: (0 + 2·30 + 0) / 4.
    EXPECT_NEAR(res.rows[0].WBGT, 15.0, 1e-12);
    ASSERT_TRUE(res.rows[0].WBGTG);
    EXPECT_EQ(*res.rows[0].WBGTG, 0.0);
}

TEST(HotEnvironment, HomogeneousIgnoresHeadAndAnkleLists)
{
    Row r = homogeneousRow(60, "40", "25", "30");
    r.TgG = QStringLiteral("25-26");
    r.TnwK = QStringLiteral("-");
    EXPECT_NEAR(Oblicz(homogeneous(true), {r}, MethodBlock{}).WBGT, 28.5, 1e-12);
}

struct UncertaintyCase {
    const char* name;
    bool solarLoad;
    MethodBlock method;
    Row row;
    double u;    // standard uncertainty of the row
    double k;
};

class RowUncertainty : public ::testing::TestWithParam<UncertaintyCase> {};

TEST_P(RowUncertainty, BudgetOrOwnModelTimesK)
{
    const auto& c = GetParam();
    const Result r = Oblicz(homogeneous(c.solarLoad), {c.row}, c.method);
    EXPECT_NEAR(r.rows[0].u, c.u, 1e-9);
    EXPECT_NEAR(r.rows[0].UWBGT, c.k * c.u, 1e-9);
    // One row of 60 min: the workplace carries the same uncertainty.
    EXPECT_NEAR(r.UWGBT, c.k * c.u, 1e-9);
}

// Hand-computed: u² = 0,49·B(tnw) + 0,09·B(tg) (+ 0,04·B(tg) + 0,01·B(ta) with solar load)
// + AwJ² + (Aw%·WBGT/100)², with B = (Bw%·mean/100)² + BwJ² + s².
INSTANTIATE_TEST_SUITE_P(Cases, RowUncertainty, ::testing::Values(
    UncertaintyCase{"ownModelOneSided", false, ownModel(3, 2.0, 0.5), homogeneousRow(60, "30", "30", "30"), 1.1, 1.65},
    UncertaintyCase{"indoorsProbes", false, components(2, 0.0, 0.2, 0.0, 0.1), homogeneousRow(60, "40", "25", "30"),
                    std::sqrt(0.49 * 0.04 + 0.09 * 0.04 + 0.01), 2.0},
    UncertaintyCase{"solarProbes", true, components(1, 0.0, 0.2, 0.0, 0.1), homogeneousRow(60, "40", "25", "30"),
                    std::sqrt(0.49 * 0.04 + 0.04 * 0.04 + 0.01 * 0.04 + 0.01), 1.0},
    // The wet-bulb readings 25 and 26 spread s = 0,5; Bw% 1 of the means 25,5 and 40; Aw% 2 of the WBGT 29,85.
    UncertaintyCase{"spreadAndRelative", false, components(1, 1.0, 0.0, 2.0, 0.0), homogeneousRow(60, "40", "25 26", "30"),
                    std::sqrt(0.49 * (0.255 * 0.255 + 0.25) + 0.09 * 0.16 + 0.597 * 0.597), 1.0},
    UncertaintyCase{"modeOutsideRange", false, ownModel(0, 2.0, 0.5), homogeneousRow(60, "30", "30", "30"), 1.1, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotEnvironment, UncertaintyOfHeightsAndOfTheWorkplace)
{
    Workplace w;
    w.SrodowiskoJednorodne = false;
    Row r;
    r.CzasEksp = 45;
    r.TgG = r.TgB = r.TgK = r.TnwG = r.TnwB = r.TnwK = QStringLiteral("30");
    // Each height u = 1: u = √(0,25² + 0,5² + 0,25²).
    const Result res = Oblicz(w, {r, r}, ownModel(1, 0.0, 1.0));
    EXPECT_NEAR(res.rows[0].u, std::sqrt(0.375), 1e-12);
    // Two rows of 45 min: u_W = √((u·45)² + (u·45)²) / 90.
    EXPECT_NEAR(res.UWGBT, std::sqrt(2.0 * std::pow(std::sqrt(0.375) * 45.0, 2)) / 90.0, 1e-12);
}

struct ReferenceCase {
    std::optional<double> M;
    bool acclimatised;
    bool airMovement;
    std::optional<double> value;
};

class ReferenceValue : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceValue, ByMetabolicRateClass)
{
    const auto& c = GetParam();
    EXPECT_EQ(referenceWbgt(c.M, c.acclimatised, c.airMovement), c.value);
}

// ISO 7243:1989 Table 2 (reference values of WBGT): class 0 up to 65 W/m² 33/32 °C,
// class 1 up to 130 30/29, class 2 up to 200 28/26, class 3 up to 260 25 (26 with
// perceptible air movement) / 22 (23), class 4 23 (25) / 18 (20).
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceValue, ::testing::Values(
    ReferenceCase{65.0, true, false, 33.0}, ReferenceCase{65.0, false, false, 32.0},
    ReferenceCase{65.1, true, false, 30.0}, ReferenceCase{65.1, false, false, 29.0},
    // ISO 7243 puts 65,04 W/m² in class 1; the class is taken of 10·M rounded, 650 here.
    ReferenceCase{65.04, false, false, 32.0},
    ReferenceCase{130.0, true, true, 30.0}, ReferenceCase{130.1, false, true, 26.0},
    ReferenceCase{150.0, true, false, 28.0}, ReferenceCase{150.0, true, true, 28.0},
    ReferenceCase{150.0, false, false, 26.0}, ReferenceCase{150.0, false, true, 26.0},
    ReferenceCase{260.0, true, false, 25.0}, ReferenceCase{260.0, true, true, 26.0},
    ReferenceCase{260.0, false, false, 22.0}, ReferenceCase{260.0, false, true, 23.0},
    ReferenceCase{260.1, true, false, 23.0}, ReferenceCase{260.1, true, true, 25.0},
    ReferenceCase{300.0, false, true, 20.0}, ReferenceCase{300.0, false, false, 18.0},
    // A negative rate falls in the last class.
    ReferenceCase{-10.0, false, false, 18.0},
    ReferenceCase{0.0, true, true, std::nullopt}, ReferenceCase{std::nullopt, true, true, std::nullopt}));

TEST(HotEnvironment, WorkplaceReferenceValueFollowsItsConditions)
{
    Workplace w = homogeneous(false);
    w.Zaaklimatyzowana = false;
    w.RuchPowOdczuwalny = true;
    w.Metabolizm = 300.0;
    EXPECT_EQ(Oblicz(w, {homogeneousRow(60, "30", "30", "30")}, MethodBlock{}).WBGTodniesienia, 20.0);
}

TEST(HotEnvironment, NoRowsIsAnError)
{
    try {
        Oblicz(homogeneous(false), {}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."));
    }
}

TEST(HotEnvironment, ABadReadingInALaterRowStopsNamingIt)
{
    try {
        Oblicz(homogeneous(false), {homogeneousRow(30, "30", "30", "30"), homogeneousRow(30, "25-26", "30", "30")},
               MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("25-26")));
        EXPECT_EQ(e.table(), QStringLiteral("MIKGOWYNIKI"));
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), QStringLiteral("TgB"));
    }
}

}  // namespace

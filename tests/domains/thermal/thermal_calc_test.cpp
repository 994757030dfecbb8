/*
 * Checks the shared building blocks of the thermal calculations one at a time: statistics of a
 * typed list of readings, relative air velocity, radiant and operative temperature, means over
 * heights, rounding and the check of the total time. Functions that can refuse their input get a
 * FieldSite or a table name, and the tests confirm that the CalcError carries this place back to
 * the caller. Expected values are worked out by hand or taken from a standard's example.
 */
#include "domains/thermal/thermal_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal;

namespace {

// s is the standard deviation of the mean, √(Σd² / (n(n − 1))). For 25, 26 and 27 that is √(2 /
// 6).
struct StatsCase {
    const char16_t* text;
    double mean;
    double s;
};

class ListStatistics : public ::testing::TestWithParam<StatsCase> {};

TEST_P(ListStatistics, MeanAndStandardDeviationOfTheMean)
{
    const auto& c = GetParam();
    const ListStats s = listStats(QString::fromUtf16(c.text), {QStringLiteral("MIKGOWYNIKI"), 1, QStringLiteral("TgB")});
    EXPECT_NEAR(s.mean, c.mean, 1e-12);
    EXPECT_NEAR(s.s, c.s, 1e-12);
}

// A single reading has s = 0, since n − 1 would be no divisor. In the last case the x is dropped
// like the point, leaving 12.5, 13, −1.5 and 14 with mean 9.5 and deviations 3, 3.5, −11 and 4.5.
INSTANTIATE_TEST_SUITE_P(Cases, ListStatistics, ::testing::Values(
    StatsCase{u"25,0; 26,0 27,0", 26.0, std::sqrt(2.0 / 6.0)},
    // The point is dropped by the splitter: one reading of 255.
    StatsCase{u"25.5", 255.0, 0.0},
    // A list without readings enters the formulas as 0.
    StatsCase{u"", 0.0, 0.0},
    StatsCase{u" ; ;", 0.0, 0.0},
    StatsCase{u"-3,5 -1,5", -2.5, 1.0},
    StatsCase{u"12,5; 13 -1,5 x14", 9.5, std::sqrt((9.0 + 12.25 + 121.0 + 20.25) / 12.0)}));

class ConversionError : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(ConversionError, NamesTheReadingAndItsField)
{
    const FieldSite site{QStringLiteral("MIKZIWYNIKI"), 2, QStringLiteral("TaK")};
    try {
        // The valid 20 in front makes sure the message quotes the one reading that failed and not
        // the whole list.
        listStats(QStringLiteral("20 ") + QString::fromUtf16(GetParam()), site);
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), conversionErrorText(QString::fromUtf16(GetParam())));
        EXPECT_TRUE(e.message().contains(QString::fromUtf16(GetParam())));
        EXPECT_EQ(e.table(), site.table);
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), site.column);
    }
}

// Signs and commas survive the splitter, so these arrive as single readings: a lone sign, a sign
// inside, two commas and a lone comma.
INSTANTIATE_TEST_SUITE_P(Cases, ConversionError, ::testing::Values(u"-", u"25-26", u"1,2,3", u","));

struct VelocityCase {
    double va;
    double M;
    double var;
};

class RelativeAirVelocity : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(RelativeAirVelocity, AddsTheLimitedActivityTerm)
{
    EXPECT_NEAR(relativeAirVelocity(GetParam().va, GetParam().M), GetParam().var, 1e-12);
}

// Below M = 58 the activity term is 0, not negative: 40 would otherwise take 0.0936 off the speed.
// The last case shows that the sum is also kept from falling below 0.
INSTANTIATE_TEST_SUITE_P(Cases, RelativeAirVelocity, ::testing::Values(
    VelocityCase{0.1, 58.0, 0.1},
    VelocityCase{0.1, 40.0, 0.1},
    // 0.0052 · 142 = 0.7384 is limited to 0.7.
    VelocityCase{0.1, 200.0, 0.8},
    VelocityCase{0.1, 70.0, 0.1 + 0.0052 * 12.0},
    VelocityCase{-0.5, 58.0, 0.0}));

TEST(MeanRadiantTemperature, StandardGlobe)
{
    const FieldSite site{QStringLiteral("MIKUMWYNIKI"), 1, QStringLiteral("TgB")};
    // ISO 7726:1998 Annex B: tg 55 °C, ta 30 °C, va 0,3 m/s give tr 74,7 °C.
    EXPECT_NEAR(meanRadiantTemperature(55.0, 30.0, 0.3, site), 74.7, 0.05);
    // Still air: the globe temperature itself.
    EXPECT_EQ(meanRadiantTemperature(22.0, 30.0, 0.0, site), 22.0);
    // A negative speed is treated like still air here, so no root of a negative number arises; the
    // air temperature of 30 has no effect.
    EXPECT_EQ(meanRadiantTemperature(22.0, 30.0, -0.2, site), 22.0);
}

TEST(MeanRadiantTemperature, GlobeFarBelowTheAirAtHighSpeedStopsNamingTheGlobe)
{
    const FieldSite site{QStringLiteral("MIKZIWYNIKI"), 3, QStringLiteral("Tg")};
    try {
        // The globe is 90 K below the air, and at 10 m/s the convection term outweighs the fourth
        // power of the absolute globe temperature. The radicand turns negative, so an error must
        // come instead of a NaN.
        meanRadiantTemperature(-60.0, 30.0, 10.0, site);
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), globeRadicandErrorText());
        EXPECT_EQ(e.table(), site.table);
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.column(), site.column);
    }
}

TEST(OperativeTemperature, WeightsAirByTheSquareRootOfTenTimesTheSpeed)
{
    const FieldSite site{QStringLiteral("MIKUMWYNIKI"), 1, QStringLiteral("VaB")};
    EXPECT_DOUBLE_EQ(operativeTemperature(30.0, 20.0, 0.0, site), 30.0);
    // √(10 · 0,1) = 1: the plain mean of tr and ta.
    EXPECT_NEAR(operativeTemperature(30.0, 20.0, 0.1, site), 25.0, 1e-12);
    // Zero speed gives the radiant temperature alone, but a negative one would need the root of
    // −1. Unlike the radiant temperature above, this function refuses it.
    EXPECT_THROW(operativeTemperature(30.0, 20.0, -0.1, site), domains::CalcError);
}

TEST(Heights, AbdomenWeightedAndPlainMeans)
{
    // Globe temperatures G 30, B 33 (mean of 32 and 34), K 31.
    EXPECT_DOUBLE_EQ(weightedHeights({30.0, 33.0, 31.0}), 31.75);
    // The abdomen counts twice in the weighted mean, (30 + 2 · 33 + 31) / 4 = 31.75, and once
    // here, 94 / 3.
    EXPECT_NEAR(meanOfHeights({30.0, 33.0, 31.0}), 94.0 / 3.0, 1e-12);
}

// Ordinary rounding away from zero would turn 650.5 into 651 and −2.5 into −3. The halves used are
// exact in binary, so each really is a tie.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(650.5), 650.0);
    EXPECT_EQ(roundHalfEven(651.5), 652.0);
    EXPECT_EQ(roundHalfEven(650.4), 650.0);
    EXPECT_EQ(roundHalfEven(650.6), 651.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(-3.5), -4.0);
}

TEST(TotalTime, ZeroIsNoDivisor)
{
    // A small total is enough; the check refuses 0, and the table in the error is the one the
    // caller passed in.
    EXPECT_NO_THROW(requireTotalTime(0.5, QStringLiteral("MIKUMWYNIKI")));
    try {
        requireTotalTime(0.0, QStringLiteral("MIKUMWYNIKI"));
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), zeroTotalTimeErrorText());
        EXPECT_EQ(e.table(), QStringLiteral("MIKUMWYNIKI"));
        EXPECT_EQ(e.column(), QStringLiteral("CzasEksp"));
    }
}

}  // namespace

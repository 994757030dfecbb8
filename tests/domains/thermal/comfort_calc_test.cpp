#include "domains/thermal/moderate/comfort_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal;
using namespace thermal::moderate;

namespace {

const FieldSite kSite{QStringLiteral("MIKUMWYNIKI"), 1, QStringLiteral("TaB")};

ComfortResult model(double tg, double ta, double rh, double va, double M, double W, double Icl)
{
    return comfortModel({tg, ta, rh, va, M, W, Icl}, ConditionSite{QStringLiteral("MIKUMWYNIKI"), 1});
}

TEST(ComfortModel, WorkedExample)
{
    const ComfortResult r = model(22, 22, 60, 0.1, 70, 0, 0.5);
    const HeatBalance& b = r.balance;
    EXPECT_NEAR(r.var, 0.1624, 1e-12);
    EXPECT_DOUBLE_EQ(r.tr, 22.0);
    EXPECT_DOUBLE_EQ(r.to, 22.0);
    EXPECT_DOUBLE_EQ(b.I, 0.0775);
    EXPECT_NEAR(b.fcl, 1.1000, 5e-5);
    EXPECT_NEAR(b.tclf, 28.620, 5e-4);
    EXPECT_NEAR(b.tcln, 28.959, 5e-4);
    // 2,38·6,62^0,25 ≈ 3,82 is below 12,1·√0,1624 ≈ 4,88: the forced solution.
    EXPECT_DOUBLE_EQ(b.tcl, b.tclf);
    EXPECT_NEAR(b.hc, 4.876, 5e-4);
    EXPECT_NEAR(b.PMV, -0.970, 5e-4);
    EXPECT_NEAR(b.PPD, 24.9, 0.05);
    EXPECT_NEAR(r.DR, 8.65, 0.005);
    EXPECT_NEAR(b.cM, 0.0430, 5e-5);
    EXPECT_NEAR(b.cP, 41.0, 0.05);
    EXPECT_TRUE(b.notices.isEmpty());
}

TEST(ComfortModel, RootFindersHalveElevenTimesInTheWorkedExample)
{
    const double I = 0.0775;
    const double fcl = 1.0 + 1.29 * I;
    const double a = 3.96 * I * fcl;
    const double c = 35.7 - 0.028 * 70 + a * std::pow(295.0 / 100.0, 4);
    const TclSolution f = WyznaczTclWymuszona(22, a, 12.1 * std::sqrt(0.1624) * I * fcl, c);
    const TclSolution n = WyznaczTclNaturalna(22, a, 2.38 * I * fcl, c);
    EXPECT_EQ(f.halvings, 11);
    EXPECT_EQ(n.halvings, 11);
    EXPECT_TRUE(f.bracketed && n.bracketed);
}

struct IsoCase {
    double ta, tr, var, rh, met, clo, pmv;
    int ppd;
};

class Iso7730TableD1 : public ::testing::TestWithParam<IsoCase> {};

// The heat balance at the relative air velocity and mean radiant temperature that the
// table gives (1 met = 58,2 W/m²). ISO 7730 takes the vapour pressure from its own
// saturation formula and iterates tcl to 0,00015; this laboratory's model uses Tetens'
// formula and stops at residuals 0,02 apart, so PMV agrees to 0,02 and PPD to the table's
// whole per cent.
TEST_P(Iso7730TableD1, PmvAndPpd)
{
    const auto& c = GetParam();
    const HeatBalance b = heatBalance(c.ta, c.tr, c.var, c.rh, c.met * 58.2, 0, c.clo, kSite);
    EXPECT_NEAR(b.PMV, c.pmv, 0.02);
    EXPECT_EQ(std::lround(b.PPD), c.ppd) << b.PPD;
}

// ISO 7730:2005 Annex D, Table D.1.
INSTANTIATE_TEST_SUITE_P(Cases, Iso7730TableD1, ::testing::Values(
    IsoCase{22.0, 22.0, 0.1, 60, 1.2, 0.5, -0.75, 17}, IsoCase{27.0, 27.0, 0.1, 60, 1.2, 0.5, 0.77, 17},
    IsoCase{27.0, 27.0, 0.3, 60, 1.2, 0.5, 0.44, 9}, IsoCase{23.5, 25.5, 0.1, 60, 1.2, 0.5, -0.01, 5},
    IsoCase{23.5, 25.5, 0.3, 60, 1.2, 0.5, -0.55, 11}, IsoCase{19.0, 19.0, 0.1, 40, 1.2, 1.0, -0.60, 13},
    IsoCase{23.5, 23.5, 0.3, 40, 1.2, 1.0, 0.12, 5}, IsoCase{23.0, 21.0, 0.1, 40, 1.2, 1.0, 0.05, 5},
    IsoCase{23.0, 21.0, 0.3, 40, 1.2, 1.0, -0.16, 6}, IsoCase{22.0, 22.0, 0.1, 60, 1.6, 0.5, 0.05, 5},
    IsoCase{27.0, 27.0, 0.1, 60, 1.6, 0.5, 1.17, 34}, IsoCase{27.0, 27.0, 0.3, 60, 1.6, 0.5, 0.95, 24}));

TEST(ComfortModel, NakedBodyGivesTheSkinTermFromBothRootFinders)
{
    const HeatBalance b = model(22, 22, 50, 0.1, 80, 0, 0.0).balance;
    EXPECT_EQ(b.I, 0.0);
    // A = B = 0: the residual is x − C, solved to 0,02.
    const double expected = 35.7 - 0.028 * 80;
    EXPECT_NEAR(b.tclf, expected, 0.02);
    EXPECT_NEAR(b.tcln, expected, 0.02);
}

TEST(ComfortModel, ClothingAreaFactorChangesFormAbove0078)
{
    EXPECT_DOUBLE_EQ(model(22, 22, 50, 0.1, 70, 0, 0.5).balance.fcl, 1.0 + 1.29 * 0.0775);
    EXPECT_DOUBLE_EQ(model(22, 22, 50, 0.1, 70, 0, 0.6).balance.fcl, 1.05 + 0.645 * 0.093);
}

TEST(ComfortModel, StillAirAtRestTakesTheNaturalConvection)
{
    // va = 0 and M ≤ 58: var = 0, tr = tg, to = tr and no draught.
    const ComfortResult r = model(20, 22, 50, 0.0, 58, 0, 1.0);
    EXPECT_EQ(r.var, 0.0);
    EXPECT_DOUBLE_EQ(r.tr, 20.0);
    EXPECT_DOUBLE_EQ(r.to, 20.0);
    EXPECT_EQ(r.DR, 0.0);
    EXPECT_DOUBLE_EQ(r.balance.tcl, r.balance.tcln);
    EXPECT_DOUBLE_EQ(r.balance.hc, 2.38 * std::pow(r.balance.tcln - 22.0, 0.25));
}

TEST(ComfortModel, UnbracketedRootsGiveZeroAndANoticeEach)
{
    // No root below 100 °C: the residual x − 1000 never changes sign.
    const TclSolution s = WyznaczTclWymuszona(20, 0, 0, 1000);
    EXPECT_FALSE(s.bracketed);
    EXPECT_EQ(s.tcl, 0.0);
    // External work far above the metabolic rate puts both roots out of reach.
    const HeatBalance b = model(20, 20, 50, 0.1, 70, 40000, 0.5).balance;
    EXPECT_EQ(b.tclf, 0.0);
    EXPECT_EQ(b.tcln, 0.0);
    EXPECT_EQ(b.notices, QStringList({tclNoticeText(), tclNoticeText()}));
    EXPECT_EQ(tclNoticeText(), QStringLiteral("Problemy z obliczeniem temperatury powierzchni odzieży."));
}

struct DraughtCase {
    double ta, va, dr;
};

class DraughtRating : public ::testing::TestWithParam<DraughtCase> {};

TEST_P(DraughtRating, WithTurbulenceIntensity40)
{
    EXPECT_NEAR(draughtRating(GetParam().ta, GetParam().va), GetParam().dr, 1e-9);
}

// ISO 7730: DR = (34 − ta)(va − 0,05)^0,62(0,37·va·Tu + 3,14), limited to 100 %.
INSTANTIATE_TEST_SUITE_P(Cases, DraughtRating, ::testing::Values(
    DraughtCase{22.0, 0.05, 0.0}, DraughtCase{34.0, 0.3, 0.0}, DraughtCase{35.0, 0.3, 0.0},
    DraughtCase{20.0, 0.25, 14.0 * std::pow(0.2, 0.62) * (0.37 * 0.25 * 40 + 3.14)},
    DraughtCase{0.0, 2.0, 100.0}));

struct LocalCase {
    Heights<double> values;
    double pd;
};

class VerticalDifference : public ::testing::TestWithParam<LocalCase> {};
TEST_P(VerticalDifference, PDaFromTheSpreadOfTheGlobes)
{
    EXPECT_NEAR(PDa(GetParam().values), GetParam().pd, 1e-9);
}

// ISO 7730 takes the air temperatures of head and ankles; this laboratory's rule takes the
// spread of the globe temperatures of the three heights.
INSTANTIATE_TEST_SUITE_P(Cases, VerticalDifference, ::testing::Values(
    LocalCase{{22, 22, 22}, 100.0 / (1.0 + std::exp(5.76))},
    LocalCase{{21, 24, 20}, 100.0 / (1.0 + std::exp(5.76 - 0.856 * 4))},
    LocalCase{{20, 23, 25}, 100.0 / (1.0 + std::exp(5.76 - 0.856 * 5))}));

class RadiantAsymmetry : public ::testing::TestWithParam<LocalCase> {};
TEST_P(RadiantAsymmetry, PDrCurveChosenByTheSpread)
{
    EXPECT_NEAR(PDr(GetParam().values), GetParam().pd, 1e-9);
}

// ISO 7730 chooses the curve by the kind of asymmetry (warm ceiling, cool wall ...); this
// laboratory's rule chooses it by the size of the difference.
INSTANTIATE_TEST_SUITE_P(Cases, RadiantAsymmetry, ::testing::Values(
    LocalCase{{22, 22, 22}, 100.0 / (1.0 + std::exp(9.93))},
    LocalCase{{20, 34.9, 25}, 100.0 / (1.0 + std::exp(9.93 - 0.5 * 14.9))},
    LocalCase{{20, 35, 25}, 100.0 / (1.0 + std::exp(2.84 - 0.174 * 15)) - 5.5},
    LocalCase{{20, 25, 42.9}, 100.0 / (1.0 + std::exp(2.84 - 0.174 * 22.9)) - 5.5},
    LocalCase{{20, 25, 43}, 0.0}));

TEST(ComfortModel, ThreeEqualHeightsStillGivePositiveLocalDiscomfort)
{
    EXPECT_NEAR(PDa({22, 22, 22}), 0.31, 0.005);
    EXPECT_NEAR(PDr({22, 22, 22}), 0.0049, 0.00005);
}

TEST(ComfortModel, ImpossibleClimatesStopNamingTheirField)
{
    const ConditionSite site{QStringLiteral("MIKUMWYNIKI"), 4, QStringLiteral("TgB"), QStringLiteral("TaB"),
                             QStringLiteral("VaB")};
    try {
        comfortModel({22, 22, 50, -0.1, 70, 0, 0.5}, site);
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), negativeAirSpeedErrorText());
        EXPECT_EQ(e.row(), 4);
        EXPECT_EQ(e.column(), QStringLiteral("VaB"));
    }
    try {
        comfortModel({-60, 30, 50, 10, 70, 0, 0.5}, site);
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), globeRadicandErrorText());
        EXPECT_EQ(e.column(), QStringLiteral("TgB"));
    }
}

}  // namespace

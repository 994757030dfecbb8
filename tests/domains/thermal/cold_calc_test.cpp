/*
 * Checks the cold environment calculation, from the text readings of a row to its required
 * clothing insulation, wind chill, permitted exposure and their uncertainties. Oblicz takes the
 * workplace, the rows and the uncertainty settings; it reads the lists, averages them over the
 * heights unless the workplace is homogeneous, and solves the heat balance for the insulation.
 * Small builders make a row with one value per list, so most tests change only what they are
 * about. Results are held against worked examples, published values and formulas written out in
 * the tests, and the solver, windChill and permittedExposure are also called directly.
 */
#include "domains/thermal/cold/cold_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal;
using namespace thermal::cold;
using domains::MethodBlock;

namespace {

// The rows hold readings as text with a decimal comma, so numbers have to be written that way. The
// 'g' format turns to an exponent below 0,0001 and from 10¹² up, so test values must stay between
// these.
QString number(double v)
{
    return QString::number(v, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Fills only the lists ending in B; those ending in G and K stay empty. That suits a homogeneous
// workplace, but with three heights each empty list counts as 0 and pulls the mean towards it.
Row abdomenRow(double tg, double ta, double rh, double va, double M, double minutes = 60)
{
    Row r;
    r.CzasEksp = minutes;
    r.Metabolizm = M;
    r.TgB = number(tg);
    r.TaB = number(ta);
    r.RHB = number(rh);
    r.VaB = number(va);
    return r;
}

Workplace homogeneous(double p = 8)
{
    Workplace w;
    w.SrodowiskoJednorodne = true;
    w.PrzenikalnoscPary = p;
    return w;
}

// Runs a single row; the defaults are a homogeneous workplace and an untouched MethodBlock.
RowResult one(const Row& r, const MethodBlock& m = MethodBlock{}, const Workplace& w = homogeneous())
{
    return Oblicz(w, {r}, m).rows.at(0);
}

TEST(ColdEnvironment, WorkedExamples)
{
    const RowResult a = one(abdomenRow(-10, -10, 80, 1.0, 150));
    EXPECT_NEAR(a.Twc, -13.2, 0.05);
    EXPECT_EQ(a.Tdop, QStringLiteral("Ekspozycja ciągła"));
    EXPECT_NEAR(a.IREQm, 1.57, 0.005);
    EXPECT_NEAR(a.IREQn, 1.87, 0.005);
    EXPECT_NEAR(a.Iclm, 1.77, 0.005);
    EXPECT_NEAR(a.Icln, 2.13, 0.005);
    EXPECT_DOUBLE_EQ(a.IREQm2J, 0.155 * a.IREQm);
    // The air speed grows with walking, which is derived from the metabolic rate: 1,0 +
    // 0,0052·(150 − 58) = 1,4784 m/s.
    EXPECT_NEAR(a.Var, 1.0 + 0.0052 * 92, 1e-12);
    // With the globe at air temperature there is no radiant difference, so tr equals ta.
    EXPECT_DOUBLE_EQ(a.Tr, -10.0);

    const RowResult b = one(abdomenRow(-20, -20, 70, 3.0, 100));
    EXPECT_NEAR(b.Twc, -29.4, 0.05);
    // Below the limit for continuous exposure the text is a time with a decimal comma, not a
    // phrase.
    EXPECT_EQ(b.Tdop, QStringLiteral("257,7"));
}

struct Iso11079Case {
    // The order differs from that of abdomenRow, which takes tg, ta, rh, va and M; the test body
    // puts the values in their places.
    double ta, va, rh, M, p;
    double ireqMin, ireqNeutral, iclMin, iclNeutral;
};

class Iso11079Program : public ::testing::TestWithParam<Iso11079Case> {};

TEST_P(Iso11079Program, RequiredAndBasicClothingInsulation)
{
    const auto& c = GetParam();
    // The air temperature is passed for the globe as well, which gives the tr = ta of the
    // reference cases.
    const RowResult r = one(abdomenRow(c.ta, c.ta, c.rh, c.va, c.M), MethodBlock{}, homogeneous(c.p));
    EXPECT_NEAR(r.IREQm, c.ireqMin, 0.005);
    EXPECT_NEAR(r.IREQn, c.ireqNeutral, 0.005);
    EXPECT_NEAR(r.Iclm, c.iclMin, 0.005);
    EXPECT_NEAR(r.Icln, c.iclNeutral, 0.005);
}

// The IREQ program of ISO 11079:2007 (Holmér and Nilsson), its output before rounding to
// 0,1 clo, for tr = ta, no external work and the walking speed of the metabolic rate. The
// program takes M up to 400 W/m² and ta up to 10 °C; this laboratory's model limits M to
// 290 W/m² and takes any ta, so the cases stay within both.
INSTANTIATE_TEST_SUITE_P(Cases, Iso11079Program, ::testing::Values(
    Iso11079Case{0, 0.4, 85, 90, 8, 2.1475, 2.4888, 2.2571, 2.6173},
    Iso11079Case{-10, 1.0, 85, 115, 8, 2.2428, 2.5697, 2.5085, 2.8794},
    Iso11079Case{-20, 2.0, 85, 145, 8, 2.2336, 2.5459, 2.7363, 3.1298},
    Iso11079Case{-30, 5.0, 85, 175, 8, 2.3034, 2.6022, 3.4756, 3.9509},
    Iso11079Case{5, 0.3, 50, 70, 20, 2.4391, 2.8057, 2.5739, 2.9605},
    Iso11079Case{-15, 0.4, 85, 116, 8, 2.5246, 2.8532, 2.6981, 3.0514},
    Iso11079Case{-40, 10, 60, 250, 50, 1.8859, 2.1555, 4.5131, 5.2052},
    Iso11079Case{-5, 3, 70, 200, 2, 0.9199, 1.1983, 1.0574, 1.4265}));

TEST(ColdEnvironment, RadiationCoefficientDiffersFromTheIsoProgram)
{
    // tg −25, ta −20, va 0,5 give tr ≈ −39,8 °C. The ISO 11079 program takes
    // hr = 5,67·10⁻⁸·0,95·0,77·…, giving IREQmin 2,3426 and IREQneutral 2,6559 clo; this
    // laboratory's coefficient 4,234923·10⁻⁸ (emissivity 0,97) gives slightly more.
    const RowResult r = one(abdomenRow(-25, -20, 85, 0.5, 145));
    EXPECT_NEAR(r.Tr, -39.79, 0.005);
    // The tolerance is tighter than the 0,005 used elsewhere on purpose: the two programs differ
    // by only 0,0040 and 0,0036 clo here, so the wider one would accept either coefficient.
    EXPECT_NEAR(r.IREQm, 2.3466, 0.001);
    EXPECT_NEAR(r.IREQn, 2.6595, 0.001);
}

struct WindChillCase {
    double ta;
    double v10;  // km/h
    int twc;
};

class WindChillTable : public ::testing::TestWithParam<WindChillCase> {};

TEST_P(WindChillTable, RoundsToThePublishedValue)
{
    // The wind at 10 m is taken as 1,5 times the measured air speed.
    const double va = GetParam().v10 / (1.5 * 3.6);
    // windChill takes the measured speed in m/s and scales it to 10 m itself, so the table's wind
    // is scaled back first: 20 km/h becomes 20 / 5,4 = 3,70 m/s.
    EXPECT_EQ(std::lround(windChill(GetParam().ta, va)), GetParam().twc);
}

// The wind chill index table of Environment Canada (the formula of ISO 11079 Annex D).
INSTANTIATE_TEST_SUITE_P(Cases, WindChillTable, ::testing::Values(
    WindChillCase{5, 5, 4}, WindChillCase{0, 10, -3}, WindChillCase{-5, 20, -12}, WindChillCase{-10, 20, -18},
    WindChillCase{-10, 40, -21}, WindChillCase{-20, 5, -24}, WindChillCase{-20, 30, -33},
    WindChillCase{-30, 10, -39}, WindChillCase{-30, 20, -43}, WindChillCase{-40, 20, -56},
    WindChillCase{-40, 60, -64}));

// The cases stand on both sides of −24, −34 and −59 °C. The limits belong to the colder range:
// −23,99 is still continuous while −24 gives 530,0, and −58,99 gives 10,0 while −59 is forbidden.
struct ExposureCase {
    double twc;
    const char16_t* text;
};

class PermittedExposure : public ::testing::TestWithParam<ExposureCase> {};

TEST_P(PermittedExposure, ByWindChill)
{
    EXPECT_EQ(permittedExposure(GetParam().twc), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, PermittedExposure, ::testing::Values(
    ExposureCase{-10, u"Ekspozycja ciągła"}, ExposureCase{-23.99, u"Ekspozycja ciągła"},
    ExposureCase{-24, u"530,0"}, ExposureCase{-29.4455908848560, u"257,7"}, ExposureCase{-33.99, u"30,5"},
    ExposureCase{-34, u"30,0"}, ExposureCase{-40, u"25,2"}, ExposureCase{-58.99, u"10,0"},
    ExposureCase{-59, u"Ekspozycja zabroniona"}, ExposureCase{-70, u"Ekspozycja zabroniona"}));

TEST(ColdEnvironment, StillAir)
{
    MethodBlock m;
    m.OblNiepRozsz = 1;
    m.NiepewnoscBwJedn = 0.4;
    const RowResult r = one(abdomenRow(-8, -10, 80, 0, 150), m);
    // In still air the globe reading is taken as tr without a correction for convection, although
    // the air is 2 °C colder.
    EXPECT_DOUBLE_EQ(r.Tr, -8.0);
    EXPECT_DOUBLE_EQ(r.To, -8.0);
    // At zero wind the terms with the power of the speed vanish, leaving 13,12 − 6,215 = 6,905 °C.
    EXPECT_DOUBLE_EQ(r.Twc, 13.12 + 0.6215 * -10);
    // The derivative by wind speed holds v to the power −0,84, which is infinite at 0, so only the
    // part from the air temperature may enter: 0,6215·0,4 = 0,2486.
    EXPECT_NEAR(r.UTwc, 0.6215 * 0.4, 1e-12);
    // The IREQ model takes at least 0,4 m/s: the same as a row at 0,4 m/s with tr −8 °C.
    EXPECT_GT(r.IREQm, 0.0);
}

TEST(ColdEnvironment, MetabolicRateLimitsOfTheModel)
{
    const RowResult low = one(abdomenRow(-10, -10, 80, 1.0, 40));
    const RowResult at58 = one(abdomenRow(-10, -10, 80, 1.0, 58));
    // Below 58 W/m² the walking term would be negative, 0,0052·(40 − 58), and would lower the
    // measured speed; it is held at 0.
    EXPECT_DOUBLE_EQ(low.Var, 1.0);
    EXPECT_DOUBLE_EQ(low.IREQm, at58.IREQm);
    EXPECT_DOUBLE_EQ(low.IREQn, at58.IREQn);

    const RowResult high = one(abdomenRow(-10, -10, 80, 1.0, 300));
    const RowResult at290 = one(abdomenRow(-10, -10, 80, 1.0, 290));
    // 0,0052·(300 − 58) would add 1,26 m/s, but the addition stops at 0,7. The insulation also
    // uses no more than 290 W/m², hence the equal results below.
    EXPECT_DOUBLE_EQ(high.Var, 1.7);
    EXPECT_DOUBLE_EQ(high.IREQm, at290.IREQm);
    EXPECT_DOUBLE_EQ(high.Icln, at290.Icln);
}

TEST(ColdEnvironment, WarmRowCannotBeSolved)
{
    try {
        one(abdomenRow(25, 25, 50, 0.5, 200));
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("AAAProblemy z obliczeniem IREQmin"));
        EXPECT_EQ(e.row(), 1);
    }
    Workplace three;
    three.SrodowiskoJednorodne = false;
    three.PrzenikalnoscPary = 8;
    Row r = abdomenRow(25, 25, 50, 0.5, 200);
    // Equal values at all heights keep the weighted mean at 25 °C, so the row stays as warm as in
    // the homogeneous case.
    r.TgG = r.TgK = r.TaG = r.TaK = r.TgB;
    r.RHG = r.RHK = r.RHB;
    r.VaG = r.VaK = r.VaB;
    try {
        // The first row can be solved and the second cannot, which shows that the error carries
        // the number of the failing row, counted from 1.
        Oblicz(three, {abdomenRow(-10, -10, 80, 1.0, 150), r}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Problemy z obliczeniem IREQmin"));
        EXPECT_EQ(e.row(), 2);
    }
}

TEST(ColdEnvironment, ThreeHeightsWeightTheAbdomenTwiceAndEmptyListsCountZero)
{
    Workplace w;
    w.PrzenikalnoscPary = 8;
    Row r = abdomenRow(-10, -12, 80, 1.0, 150);
    // The lists ending in K are left empty on purpose. The weights are 1, 2 and 1 over 4, so the
    // air temperature is (−8 − 2·12 + 0) / 4 = −8 °C: an empty list still takes its share of the
    // weight.
    r.TgG = r.TaG = QStringLiteral("-8");
    r.RHG = QStringLiteral("70");
    r.VaG = QStringLiteral("2");
    const RowResult out = one(r, MethodBlock{}, w);
    EXPECT_DOUBLE_EQ(out.Tg, (-8 - 20 + 0) / 4.0);
    EXPECT_DOUBLE_EQ(out.Ta, (-8 - 24 + 0) / 4.0);
    EXPECT_DOUBLE_EQ(out.RH, (70 + 160 + 0) / 4.0);
    EXPECT_DOUBLE_EQ(out.Va, (2 + 2 + 0) / 4.0);
}

TEST(ColdEnvironment, Uncertainties)
{
    MethodBlock m;
    m.OblNiepRozsz = 2;
    m.NiepewnoscBwJedn = 0.3;        // °C
    m.NiepewnoscAwProc = 5;          // % of va
    m.NiepewnoscRozszeLAMAX = 10;    // % of IREQmin
    m.NiepewnoscRozszeLCPIK = 0.05;  // clo
    Row r = abdomenRow(-10, -10, 80, 1.0, 150);
    r.TaB = QStringLiteral("-10,5 -9,5");  // mean −10, s = 0,5
    const RowResult out = one(r, m);
    // The instrument part 0,3 and the standard deviation of the mean 0,5 are joined as a root of
    // squares, about 0,583 °C.
    const double uta = std::sqrt(0.09 + 0.25);
    const double uva = 0.05;
    // 1,0 m/s times 1,5 for the height of 10 m and 3,6 for km/h.
    const double v = 5.4;
    // The two partial derivatives of the wind chill formula, each times its uncertainty. 0,06344
    // is 0,16·0,3965 and 1,8192 is 0,16·11,37; the 5,4 turns the uncertainty of va into that of v.
    const double utwc = std::hypot((0.6215 + 0.3965 * std::pow(v, 0.16)) * uta,
                                   (0.06344 * -10 - 1.8192) * 5.4 * uva / std::pow(v, 0.84));
    EXPECT_NEAR(out.UTwc, 2 * utwc, 1e-12);
    // The relative and the absolute part are added directly here, unlike the root of squares used
    // for the wind chill.
    const double uireq = 0.1 * out.IREQm + 0.05;
    EXPECT_NEAR(out.UIREQm, 2 * uireq, 1e-12);
    EXPECT_NEAR(out.UIREQm2J, 0.155 * 2 * uireq, 1e-12);
}

TEST(ColdEnvironment, UncertaintyOfThreeHeights)
{
    MethodBlock m;
    m.OblNiepRozsz = 1;
    m.NiepewnoscBwJedn = 0.4;
    // The homogeneous flag is left unset, so the three heights are averaged. Their independent
    // errors partly cancel: the result is about 0,152, against 0,249 for one height in still air.
    Workplace w;
    w.PrzenikalnoscPary = 8;
    Row r = abdomenRow(-10, -10, 80, 0, 150);
    r.TgG = r.TgK = r.TaG = r.TaK = r.TgB;
    r.RHG = r.RHK = r.RHB;
    r.VaG = r.VaK = r.VaB;
    // Still air: u(twc) = 0,6215·u(ta), u(ta) = √((0,25·0,4)² + (0,5·0,4)² + (0,25·0,4)²).
    EXPECT_NEAR(one(r, m, w).UTwc, 0.6215 * 0.4 * std::sqrt(0.375), 1e-12);
}

TEST(ColdEnvironment, OwnModelTakesTheSizeOfTheWindChill)
{
    MethodBlock m;
    m.OblNiepRozsz = 1;
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 5;
    m.NiepWlasnaJedn = 0.5;
    const RowResult r = one(abdomenRow(-20, -20, 70, 3.0, 100), m);
    // Taken on twc itself (−29,4) the relative part would take 1,47 °C off the 0,5 °C.
    EXPECT_NEAR(r.UTwc, 0.05 * std::abs(r.Twc) + 0.5, 1e-12);
    // The expected value above is built from the result's own Twc, so a wind chill of 0 would also
    // match it; this line makes sure that the relative part really took effect.
    EXPECT_GT(r.UTwc, 0.5);
}

TEST(ColdEnvironment, ModeOutsideOneToThreeStoresZeroUncertainties)
{
    MethodBlock m;
    // Mode 0 is not an error here, unlike in the clothing calculation: the row is still computed.
    // The components are set to non-zero values so that the zeros can come only from the mode.
    m.OblNiepRozsz = 0;
    m.NiepewnoscBwJedn = 0.3;
    m.NiepewnoscRozszeLCPIK = 0.05;
    const RowResult r = one(abdomenRow(-10, -10, 80, 1.0, 150), m);
    EXPECT_EQ(r.UIREQm, 0.0);
    EXPECT_EQ(r.UIREQm2J, 0.0);
    EXPECT_EQ(r.UTwc, 0.0);
}

TEST(ColdEnvironment, TotalTimeOfTheRows)
{
    const Result r = Oblicz(homogeneous(), {abdomenRow(-10, -10, 80, 1.0, 150, 120), abdomenRow(-5, -5, 80, 1.0, 150, 45.5)},
                            MethodBlock{});
    EXPECT_EQ(r.Te, 165.5);
    EXPECT_EQ(r.rows.size(), 2u);
}

TEST(ColdEnvironment, UndefinedInputsStopNamingTheirField)
{
    // Each case spoils one input and names where the error must point. In the last one the globe
    // is 100 °C colder than fast air, so the fourth power of the radiant temperature comes out
    // negative and has no real root; the globe reading is blamed.
    struct Case {
        Row row;
        double p;
        QString table;
        QString column;
    };
    const std::vector<Case> cases{
        {abdomenRow(-10, -10, 80, -1.0, 150), 8, QStringLiteral("MIKZIWYNIKI"), QStringLiteral("VaB")},
        {abdomenRow(-10, -10, 80, 1.0, 150), 0, QStringLiteral("MIKZIZLEC"), QStringLiteral("PrzenikalnoscPary")},
        {abdomenRow(-10, -10, 80, 1.0, 150), -3, QStringLiteral("MIKZIZLEC"), QStringLiteral("PrzenikalnoscPary")},
        {abdomenRow(-80, 20, 80, 15.0, 150), 8, QStringLiteral("MIKZIWYNIKI"), QStringLiteral("TgB")},
    };
    for (const Case& c : cases) {
        try {
            Oblicz(homogeneous(c.p), {c.row}, MethodBlock{});
            // Unlike FAIL, this does not leave the test, so the remaining cases still run and the
            // output names the one that failed.
            ADD_FAILURE() << c.column.toStdString();
        } catch (const domains::CalcError& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.column(), c.column);
        }
    }
}

TEST(ColdEnvironment, ReadingsAndRows)
{
    // With no rows there is nothing to compute, and that is an error rather than an empty result.
    EXPECT_THROW(Oblicz(homogeneous(), {}, MethodBlock{}), domains::CalcError);
    Row r = abdomenRow(-10, -10, 80, 1.0, 150);
    r.RHB = QStringLiteral("80,,5");
    try {
        Oblicz(homogeneous(), {r}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        // The message quotes the reading as it was typed, so the user can find it in a long list.
        EXPECT_TRUE(e.message().contains(QStringLiteral("80,,5")));
        EXPECT_EQ(e.column(), QStringLiteral("RHB"));
    }
}

TEST(IreqSolver, BisectsTowardsTheBalanceAndGivesUpWhenBothEndsArePositive)
{
    IreqSolver solve;
    // The first number is the balance, which is zero at x = 0,5, so the solver must return an
    // insulation of 0,5. With a slope of 100, the allowed 0,01 in x is a balance within 1 of zero.
    const auto linear = [](double x) { return IreqSolver::Point{100.0 * (x - 0.5), 1.0 + 1.197 * x}; };
    const auto s = solve(linear);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->insulation, 0.5, 0.01);
    // This balance is positive from x = 0 up, so there is no change of sign to close in on and the
    // solver returns nothing. The same solver object has just succeeded, so the earlier solution
    // must not leak into this call.
    const auto warm = [](double x) { return IreqSolver::Point{10.0 + x, 1.0}; };
    EXPECT_FALSE(solve(warm));
}

}  // namespace

/*
 * Checks the moderate-climate calculation by building measurement rows, a workplace and an
 * uncertainty setup in small helpers, running Oblicz on them and comparing the result. Each
 * reading is text with a decimal comma, so parsing is exercised together with the formulas. The
 * cases go from one row of a homogeneous workplace to rows measured at three heights, then to the
 * time-weighted workplace result, and end with input that stops the calculation with a CalcError.
 * Rows and workplace are checked separately, because the workplace result comes from the averaged
 * climate and not from averaging the row results.
 */
#include "domains/thermal/moderate/moderate_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal;
using namespace thermal::moderate;
using domains::MethodBlock;

namespace {

// Fills just the B fields, so the head and ankle lists stay empty. That is enough for a
// homogeneous workplace; a test with three heights must add the G and K fields itself.
Row abdomenRow(double minutes, const char* tg, const char* ta, const char* rh, const char* va)
{
    Row r;
    r.CzasEksp = minutes;
    r.TgB = QString::fromLatin1(tg);
    r.TaB = QString::fromLatin1(ta);
    r.RHB = QString::fromLatin1(rh);
    r.VaB = QString::fromLatin1(va);
    return r;
}

// The flag is optional because an unset value is a case of its own, tested below. M = 70 and Icl =
// 0.5 stay fixed, so expected values such as 5 % of 70 = 3.5 depend on them.
Workplace office(std::optional<bool> homogeneous = true)
{
    Workplace w;
    w.SrodowiskoJednorodne = homogeneous;
    w.Metabolizm = 70;
    w.Icl = 0.5;
    return w;
}

// Sets one part for M and one for PMV and leaves the other two at their defaults, so each root of
// a sum of squares reduces to its single part. The mode picks the coverage factor k.
MethodBlock components(int mode)
{
    MethodBlock m;
    m.OblNiepRozsz = mode;
    m.NiepewnoscBwProc = 5;   // % of M
    m.NiepewnoscAwJedn = 0.1; // PMV units
    return m;
}

TEST(ModerateEnvironment, HomogeneousRowOfTheWorkedExample)
{
    const Result r = Oblicz(office(), {abdomenRow(60, "22", "22", "60", "0,1")}, components(2));
    ASSERT_EQ(r.rows.size(), 1u);
    const RowResult& row = r.rows[0];
    EXPECT_EQ(row.Tg, 22.0);
    EXPECT_EQ(row.Ta, 22.0);
    EXPECT_EQ(row.RH, 60.0);
    EXPECT_EQ(row.Va, 0.1);
    // 0.1 + 0.0052 · (70 − 58) = 0.1624: the activity above 58 adds to the measured speed.
    EXPECT_NEAR(row.Var, 0.1624, 1e-12);
    EXPECT_NEAR(row.PMV, -0.970, 5e-4);
    EXPECT_NEAR(row.PPD, 24.9, 0.05);
    // The assertion guards the dereference below, since DR is optional. PDa and PDr stay unset
    // because a homogeneous row has no head-to-ankle difference to judge.
    ASSERT_TRUE(row.DR);
    EXPECT_NEAR(*row.DR, 8.65, 0.005);
    EXPECT_FALSE(row.PDa);
    EXPECT_FALSE(row.PDr);
    // U = cM·(5 % of 70) + 0,1, the two parts added; u(PPD) = cP·U; k = 2.
    const double U = 0.0430 * 3.5 + 0.1;
    // U is 0.0430 · 3.5 + 0.1 = 0.2505, so about 0.501 is expected. The tolerance follows from
    // 0.0430 being given to four decimals: an error of at most 5e-5, times 3.5, times k = 2.
    EXPECT_NEAR(row.UPMV, 2 * U, 2 * 5e-5 * 3.5);
    EXPECT_NEAR(row.UPPD, 2 * 41.0 * U, 0.05);
    // One row: the workplace climate is the row's.
    EXPECT_DOUBLE_EQ(r.PMV, row.PMV);
    EXPECT_DOUBLE_EQ(r.UPMV, row.UPMV);
    EXPECT_DOUBLE_EQ(r.Var, row.Var);
    EXPECT_DOUBLE_EQ(r.To, 22.0);
    // Te is the sum of the row times, here the single 60.
    EXPECT_EQ(r.Te, 60.0);
    EXPECT_FALSE(r.notice);
    EXPECT_TRUE(r.modelNotices.isEmpty());
}

// Within each part the percentage and the absolute value combine as a root of squares, then the
// two parts add linearly. 20 % of a PMV of −0.5 must count as 0.1, and no coverage factor is
// applied at this level.
TEST(ModerateEnvironment, ComponentUncertaintyAddsTheTwoParts)
{
    MethodBlock m;
    m.NiepewnoscBwProc = 10;
    m.NiepewnoscBwJedn = 3;
    m.NiepewnoscAwProc = 20;
    m.NiepewnoscAwJedn = 0.15;
    // cM·√(7² + 3²) + √(0,1² + 0,15²).
    EXPECT_NEAR(componentUncertainty(0.05, 70, -0.5, m), 0.05 * std::sqrt(58.0) + std::sqrt(0.0325), 1e-12);
}

TEST(ModerateEnvironment, OwnModelServesHomogeneousRowsButNeverTheWorkplace)
{
    MethodBlock m;
    m.OblNiepRozsz = 1;
    // With the laboratory's own model switched on and its four component fields left unset, a
    // result of 0 shows that the components were used, and a non-zero one that the own model was.
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.05;
    const Result r = Oblicz(office(), {abdomenRow(60, "22", "22", "60", "0,1")}, m);
    // |PMV| for the negative PMV of the worked example.
    EXPECT_NEAR(r.rows[0].UPMV, 0.1 * std::abs(r.rows[0].PMV) + 0.05, 1e-12);
    // The workplace takes the components, all 0 here.
    EXPECT_EQ(r.UPMV, 0.0);
    EXPECT_EQ(r.UPPD, 0.0);

    // A workplace measured at three heights takes the components in its rows too.
    Row three = abdomenRow(60, "22", "22", "60", "0,1");
    three.TgG = three.TgK = three.TaG = three.TaK = QStringLiteral("22");
    three.RHG = three.RHK = QStringLiteral("60");
    three.VaG = three.VaK = QStringLiteral("0,1");
    EXPECT_EQ(Oblicz(office(false), {three}, m).rows[0].UPMV, 0.0);
}

// k is the expected multiple of the result for mode 1, which the test takes as its base.
struct ModeCase {
    int mode;
    double k;
};

class CoverageFactor : public ::testing::TestWithParam<ModeCase> {};

// The base has non-zero components, so the comparison also means something for the modes that must
// give 0. Row and workplace values are both checked, as they get their uncertainties separately.
TEST_P(CoverageFactor, ScalesBothUncertainties)
{
    const Result base = Oblicz(office(), {abdomenRow(60, "22", "22", "60", "0,1")}, components(1));
    const Result r = Oblicz(office(), {abdomenRow(60, "22", "22", "60", "0,1")}, components(GetParam().mode));
    EXPECT_NEAR(r.rows[0].UPMV, GetParam().k * base.rows[0].UPMV, 1e-12);
    EXPECT_NEAR(r.rows[0].UPPD, GetParam().k * base.rows[0].UPPD, 1e-12);
    EXPECT_NEAR(r.UPMV, GetParam().k * base.UPMV, 1e-12);
    EXPECT_NEAR(r.UPPD, GetParam().k * base.UPPD, 1e-12);
}

// Mode 2 doubles and mode 3 gives 1.65; 0 and 4 lie outside the modes in use and yield no
// uncertainty.
INSTANTIATE_TEST_SUITE_P(Cases, CoverageFactor,
                         ::testing::Values(ModeCase{2, 2.0}, ModeCase{3, 1.65}, ModeCase{0, 0.0}, ModeCase{4, 0.0}));

// Globe and air get the same text at each height, so the air speed has no influence on the radiant
// temperature. Humidity and speed are equal everywhere, which leaves temperature as the one
// quantity that varies with height.
Row threeHeights(const char* tgG, const char* tgB, const char* tgK)
{
    Row r = abdomenRow(60, tgB, tgB, "50", "0,1");
    r.TgG = r.TaG = QString::fromLatin1(tgG);
    r.TgK = r.TaK = QString::fromLatin1(tgK);
    r.RHG = r.RHK = QStringLiteral("50");
    r.VaG = r.VaK = QStringLiteral("0,1");
    return r;
}

TEST(ModerateEnvironment, ThreeHeightsGivePlainMeansAndLocalDiscomfort)
{
    const Result r = Oblicz(office(false), {threeHeights("21", "22", "24")}, MethodBlock{});
    const RowResult& row = r.rows[0];
    // (21 + 22 + 24) / 3 = 22.33. A mean with double weight on the abdomen would give 22.25 and
    // fail here.
    EXPECT_NEAR(row.Tg, 67.0 / 3.0, 1e-12);
    EXPECT_NEAR(row.Ta, 67.0 / 3.0, 1e-12);
    // Globe and air alike at each height: tr of each height is its globe, spread 3 K.
    ASSERT_TRUE(row.PDa && row.PDr);
    // With a difference of 3 K, PDa comes to about 3.95 % and PDr to about 0.02 %.
    EXPECT_NEAR(*row.PDa, 100.0 / (1.0 + std::exp(5.76 - 0.856 * 3)), 1e-9);
    EXPECT_NEAR(*row.PDr, 100.0 / (1.0 + std::exp(9.93 - 0.5 * 3)), 1e-9);
}

TEST(ModerateEnvironment, AnEmptyHeightCountsAsZeroInTheMean)
{
    Row r = threeHeights("21", "22", "24");
    r.TgK = r.TaK = r.RHK = r.VaK = QString();
    const RowResult row = Oblicz(office(false), {r}, MethodBlock{}).rows[0];
    // The divisor stays 3 although one height has no readings: (21 + 22 + 0) / 3 = 14.33. The
    // speed follows the same rule, (0.1 + 0.1 + 0) / 3.
    EXPECT_NEAR(row.Tg, 43.0 / 3.0, 1e-12);
    EXPECT_NEAR(row.Va, 0.2 / 3.0, 1e-12);
}

TEST(ModerateEnvironment, EmptySrodowiskoJednorodneIsNotHomogeneous)
{
    // An unset flag must take the three-height path, which shows in PDa having a value.
    const Result r = Oblicz(office(std::nullopt), {threeHeights("21", "22", "24")}, MethodBlock{});
    EXPECT_TRUE(r.rows[0].PDa.has_value());
}

TEST(ModerateEnvironment, HomogeneousIgnoresHeadAndAnkleLists)
{
    Row r = abdomenRow(60, "22", "22", "60", "0,1");
    // Neither text converts to a number, so reading either list would raise an error; getting the
    // usual PMV shows that they were not read.
    r.TgG = QStringLiteral("1-2");
    r.VaK = QStringLiteral("-");
    EXPECT_NEAR(Oblicz(office(), {r}, MethodBlock{}).PMV, -0.970, 5e-4);
}

TEST(ModerateEnvironment, WorkplaceIsTheModelOnTheTimeWeightedClimate)
{
    // Equal climates, different durations: the workplace climate is that climate.
    const Result same = Oblicz(office(), {abdomenRow(20, "22", "22", "60", "0,1"), abdomenRow(40, "22", "22", "60", "0,1")},
                               MethodBlock{});
    EXPECT_NEAR(same.PMV, same.rows[0].PMV, 1e-12);

    // The weighted temperature is (20 · 20 + 26 · 40) / 60 = 24, hence the comparison with one row
    // of 24 lasting 60. PMV is not linear in temperature, so averaging the two row values by time
    // must give something else.
    const Result mixed = Oblicz(office(), {abdomenRow(20, "20", "20", "60", "0,1"), abdomenRow(40, "26", "26", "60", "0,1")},
                                MethodBlock{});
    const Result weighted = Oblicz(office(), {abdomenRow(60, "24", "24", "60", "0,1")}, MethodBlock{});
    EXPECT_NEAR(mixed.PMV, weighted.PMV, 1e-12);
    EXPECT_NE(mixed.PMV, (mixed.rows[0].PMV * 20 + mixed.rows[1].PMV * 40) / 60);
}

TEST(ModerateEnvironment, NoticeAboveAnHour)
{
    // The limit itself is still accepted: 60 gives no notice, 60.5 does. The notice does not stop
    // the calculation, and its text shows the time with a decimal comma.
    EXPECT_FALSE(Oblicz(office(), {abdomenRow(60, "22", "22", "60", "0,1")}, MethodBlock{}).notice);
    const Result r = Oblicz(office(), {abdomenRow(60.5, "22", "22", "60", "0,1")}, MethodBlock{});
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(*r.notice, QStringLiteral("Podstawa czasu do obliczenia średniej wartości wskaźnika PMV, powinna "
                                        "wynosić 60 min. Wprowadzone wartości dają podstawę czasu odniesienia = "
                                        "60,5min. Obliczona wartość wskaźnika PMV jest poprawna jeśli zachowano "
                                        "proporcję."));
    EXPECT_EQ(r.Te, 60.5);
}

TEST(ModerateEnvironment, NoTimeIsNoWorkplace)
{
    try {
        // Two rows make the point that the sum of the times is what counts. With a total of 0
        // there is nothing to divide by, so the error points at the time column and not at one
        // row.
        Oblicz(office(), {abdomenRow(0, "22", "22", "60", "0,1"), abdomenRow(0, "22", "22", "60", "0,1")}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), zeroTotalTimeErrorText());
        EXPECT_EQ(e.table(), QStringLiteral("MIKUMWYNIKI"));
        EXPECT_EQ(e.column(), QStringLiteral("CzasEksp"));
    }
}

TEST(ModerateEnvironment, NoRowsOrABadReadingStop)
{
    EXPECT_THROW(Oblicz(office(), {}, MethodBlock{}), domains::CalcError);
    try {
        // The first row is valid, so the reported row 2 shows that rows are counted from 1 and
        // that the error belongs to the row with the bad list.
        Oblicz(office(), {abdomenRow(30, "22", "22", "60", "0,1"), abdomenRow(30, "22", "22", "60", "1,2,3")}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("1,2,3")));
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), QStringLiteral("VaB"));
    }
}

TEST(ModerateEnvironment, NegativeAirSpeedStopsNamingItsList)
{
    try {
        // The text converts without trouble; it is the value that gets rejected, with the row and
        // column of its list.
        Oblicz(office(), {abdomenRow(60, "22", "22", "60", "-0,2")}, MethodBlock{});
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        // A reading that cannot have been measured, for the window to place.
        EXPECT_TRUE(e.isUnplaced());
        EXPECT_TRUE(e.message().contains(QStringLiteral("wartość -0,2 nie może być wynikiem pomiaru")))
            << e.message().toStdString();
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.column(), QStringLiteral("VaB"));
    }
}

}  // namespace

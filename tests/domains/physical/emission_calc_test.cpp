/*
 * Checks the noise emission calculation from text lists of working times, level/duration pairs and
 * background levels, kept apart for day and night. Oblicz averages each row's levels by energy,
 * subtracts the background energy to get LAek, and spreads the rows' energy over the reference
 * time of 480 min by day or 60 min by night. Uncertainty follows from components or from the
 * laboratory's own model. Input without a result raises a CalcError that names its place, while
 * SprawdzDane also returns warnings on too wide a spread, which do not stop the calculation.
 */
#include "domains/physical/emission/emission_calc.h"
#include "method_block.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace emission;

namespace {

double lg(double x) { return std::log10(x); }

TEST(Emission, RowWithoutBackgroundLosesOneFromItsEnergy)
{
    // A row holds the working times, the "level/duration" pairs and the background levels. An
    // empty background list counts as 0 dB, whose energy is 10^0 = 1, so 1 is taken from 10^5.
    const Result r = Oblicz({{"480", "50/60; 50/60", ""}}, {}, methodBlock());
    const RowResult& row = r.day.rows[0];
    EXPECT_NEAR(row.LAsr, 50.0, 1e-12);
    EXPECT_EQ(row.LAsrTlo, 0.0);
    EXPECT_NEAR(row.LAek, 10 * lg(1e5 - 1), 1e-12);
    EXPECT_LT(row.LAek, 50.0);
    EXPECT_EQ(*r.day.T, 480);
    EXPECT_NEAR(*r.day.LAeq, row.LAek, 1e-12);
    // LAeqT stays at 50 where LAeq drops to LAek: the subtracted 1 does not reach it.
    EXPECT_NEAR(*r.day.LAeqT, 50.0, 1e-12);
    // Only day rows: every night field of the point is emptied.
    EXPECT_FALSE(r.night.LAeq || r.night.LAeqT || r.night.T || r.night.U);
}

struct LevelCase {
    const char* name;
    std::vector<Row> day, night;
    // Empty means that this part of the day has no rows and so must give no level.
    std::optional<double> dayLAeq, nightLAeq;
    // The first two cases leave the empty background's energy of 1 out of the expected value. For
    // two_day_rows that is 54999 against 55000, about 0,00008 dB, which 1e-3 covers and 1e-12
    // would not.
    double tolerance;
};

class EmissionLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EmissionLevels, EnergyOverTheWorkingTimesSpreadOverTheReferenceTime)
{
    const auto& c = GetParam();
    const Result r = Oblicz(c.day, c.night, methodBlock());
    // These two stop the test on a mismatch, because the lines below dereference the optionals.
    ASSERT_EQ(r.day.LAeq.has_value(), c.dayLAeq.has_value());
    ASSERT_EQ(r.night.LAeq.has_value(), c.nightLAeq.has_value());
    if (c.dayLAeq) {
        EXPECT_NEAR(*r.day.LAeq, *c.dayLAeq, c.tolerance);
    }
    if (c.nightLAeq) {
        EXPECT_NEAR(*r.night.LAeq, *c.nightLAeq, c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EmissionLevels, ::testing::Values(
    // Two rows of 240 min at 50 and 40 dB: about 47,4 dB.
    LevelCase{"two_day_rows", {{"240", "50/30", ""}, {"240", "40/30", ""}}, {},
              10 * lg((240 * 1e5 + 240 * 1e4) / 480), std::nullopt, 1e-3},
    // Night: 30 min at 50 dB over T0 = 60: about 47,0 dB.
    LevelCase{"night_half_hour", {}, {{"30", "50/60", ""}}, std::nullopt, 50 + 10 * lg(0.5), 1e-3},
    // A background 3,0 dB below the mean level takes about 3,0 dB off.
    LevelCase{"background_3dB_below", {{"480", "60/30", "57"}}, {}, 60 + 10 * lg(1 - std::pow(10, -0.3)),
              std::nullopt, 1e-12},
    // A pair without a level takes no part in the mean.
    LevelCase{"duration_only_pair", {{"480", "50/30; /30", "30"}}, {}, 10 * lg(1e5 - 1e3), std::nullopt, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Emission, UncertaintyOfTheEquivalentLevel)
{
    // Hand-computed: tp 120 125 118 (121 +- 2,0817), levels 50 51 52,5, background 40 41,
    // BwJ 0,5, BwP 1, k = 2: LAeq,D = 44,924328, U = 2,086537.
    auto m = methodBlock(0, 1, 0.5, 2);
    const Result r = Oblicz({{"120 125 118", "50/30; 51/30; 52,5/30", "40 41"}}, {}, m);
    EXPECT_EQ(*r.day.T, 121);
    // The three pairs last equally long, so the mean energy is (100000 + 125893 + 177828) / 3 =
    // 134574. The background's is (10000 + 12589) / 2 = 11295, and 10 lg of the difference 123279
    // is 50,9089.
    EXPECT_NEAR(r.day.rows[0].LAek, 50.908886, 1e-6);
    // The row works 121 of 480 min: 50,908886 + 10 lg(121 / 480) = 50,908886 - 5,984558.
    EXPECT_NEAR(*r.day.LAeq, 44.924328, 1e-6);
    EXPECT_NEAR(*r.day.U, 2.086537, 1e-6);
    m.OblNiepRozsz = 3;
    // Mode 3 changes nothing but the factor, so U scales by 1,65 / 2 to about 1,7214.
    EXPECT_NEAR(*Oblicz({{"120 125 118", "50/30; 51/30; 52,5/30", "40 41"}}, {}, m).day.U, 1.65 * 2.086537 / 2, 1e-6);
    // The laboratory's own model.
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 2;
    m.NiepWlasnaJedn = 0.5;
    const Result own = Oblicz({}, {{"60", "50/30", ""}}, m);
    // The night level is about 50 dB over the full 60 min, so U is about 1,65 * (1 + 0,5) = 2,475.
    // Component B is still set in the block but takes no part.
    EXPECT_NEAR(*own.night.U, 1.65 * (0.02 * *own.night.LAeq + 0.5), 1e-12);
}

struct RefusalCase {
    const char* name;
    std::vector<Row> day, night;
    QString message;
    QString table;
    // Counted from 1, as in the message; 0 when the refusal concerns the table as a whole, such as
    // no rows or a total time of 0.
    int row;
    QString column;
};

class EmissionRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EmissionRefusal, NamesTheTableRowAndColumnOfTheValue)
{
    const auto& c = GetParam();
    try {
        // Component B is set and the own model is off, which matters for row_of_zero_minutes: the
        // same row is accepted under the own model in a later test.
        Oblicz(c.day, c.night, methodBlock(0, 1, 0.5));
        FAIL();
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.table(), c.table);
        EXPECT_EQ(e.row(), c.row);
        EXPECT_EQ(e.column(), c.column);
    }
}

// The prefix ends before the column number, which each case appends. Column 2 goes with CzasTp, 3
// with LAK and 4 with LATlo, so number and field name have to change together.
const QString kDay = QStringLiteral(
    "Błąd danych, tabela \"Pora dnia (8 najniekorzystniejszych godzin między 6:00 do 22:00 T=480min)\": kolumna ");
const QString kNight = QStringLiteral(
    "Błąd danych, tabela \"Pora nocy (1 najniekorzystniejsza godzina między 22:00 do 6:00 T=60min)\": kolumna ");

// Most cases hold one fault, so the place named cannot be confused with another. In bad_time the
// day row is good and the fault lies in the night table. The background_not_below case sits on the
// boundary: 50 against 50 leaves an energy of 0, which has no logarithm, so equal levels are
// refused too.
INSTANTIATE_TEST_SUITE_P(Cases, EmissionRefusal, ::testing::Values(
    RefusalCase{"no_rows", {}, {}, "Wprowadź wyniki z badań przed wykonaniem obliczeń.", "HALSRDWYNIKI", 0, ""},
    RefusalCase{"bad_time", {{"480", "50/1", ""}}, {{"1,,", "50/1", ""}}, kNight + "2, wiersz 1 ! Popraw dane.",
                "HALSRNWYNIKI", 1, "CzasTp"},
    // Every list of this window keeps "/", so a slash in a time list is no number.
    RefusalCase{"slash_in_time", {{"480/2", "50/1", ""}}, {}, kDay + "2, wiersz 1 ! Popraw dane.", "HALSRDWYNIKI", 1,
                "CzasTp"},
    RefusalCase{"bad_background", {{"480", "50/1", "4,,0"}}, {}, kDay + "4, wiersz 1 ! Popraw dane.", "HALSRDWYNIKI",
                1, "LATlo"},
    RefusalCase{"bad_level", {{"480", "50/1", ""}, {"480", "5,0,/1", ""}}, {}, kDay + "3, wiersz 2 ! Popraw dane.",
                "HALSRDWYNIKI", 2, "LAK"},
    RefusalCase{"no_level", {{"480", "/30", ""}}, {},
                kDay + "3, wiersz 1 ! Brak zmierzonego poziomu dźwięku - nie można obliczyć poziomu emisji LAek. "
                       "Popraw dane.",
                "HALSRDWYNIKI", 1, "LAK"},
    RefusalCase{"background_not_below", {}, {{"60", "50/30", "50"}},
                kNight + "4, wiersz 1 ! Średni poziom tła nie jest niższy od średniego poziomu dźwięku - nie można "
                         "obliczyć poziomu emisji LAek. Popraw dane.",
                "HALSRNWYNIKI", 1, "LATlo"},
    RefusalCase{"no_working_time", {{"0", "50/30", ""}}, {},
                kDay + "2 ! Łączny czas pracy źródeł hałasu jest równy 0 - nie można obliczyć poziomu równoważnego. "
                       "Popraw dane.",
                "HALSRDWYNIKI", 0, "CzasTp"},
    RefusalCase{"row_of_zero_minutes", {{"480", "50/30", ""}, {"0", "50/30", ""}}, {},
                kDay + "2, wiersz 2 ! Czas pracy źródeł tp jest równy 0. Popraw dane.", "HALSRDWYNIKI", 2, "CzasTp"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of 0 minutes is refused when U is built from components, but the own model needs only the
// final level, so here the row passes and adds no energy.
TEST(Emission, RowOfZeroMinutesNeedsNoTimeCoefficientInTheOwnModel)
{
    auto m = methodBlock();
    // This switch is what lets the second row through; without it the calculation would stop at
    // that row.
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 5;
    m.NiepWlasnaJedn = 0.5;
    const auto r = Oblicz({{"480", "50/30", ""}, {"0", "50/30", ""}}, {}, m);
    // The working row alone makes the level: its emission level, less the background's 10^0.
    const double laek = 10 * std::log10(1e5 - 1);
    ASSERT_EQ(r.day.rows.size(), 2u);
    EXPECT_NEAR(r.day.rows[0].LAek, laek, 1e-9);
    ASSERT_TRUE(r.day.LAeq && r.day.U);
    EXPECT_NEAR(*r.day.LAeq, laek, 1e-9);
    // The block's default mode is 2, so U is about 2 * (50 * 5 / 100 + 0,5) = 6.
    EXPECT_NEAR(*r.day.U, *domains::coverageFactor(2) * (laek * 5 / 100 + 0.5), 1e-9);
}

struct SpreadCase {
    const char* name;
    const char* pairs;
    QStringList warnings;
};

class EmissionSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(EmissionSpread, LimitGrowsWithTheNumberOfLevels)
{
    // The tested pairs stand in day row 2 and night row 1, so one case proves that both tables are
    // checked and that each warning carries its own row number. The single level in day row 1 has
    // no spread and must stay silent.
    const auto r = SprawdzDane({{"480", "1/1", ""}, {"480", GetParam().pairs, ""}}, {{"60", GetParam().pairs, ""}});
    // A warning is no error: the check passes even in the cases that expect one.
    EXPECT_TRUE(r.passed());
    EXPECT_EQ(r.warnings, GetParam().warnings);
}

const QString kDaySpread = QStringLiteral("Pora dnia - Wykonano za małą liczbę pomiarów w wierszu 2. Rozstęp R= ");
const QString kNightSpread = QStringLiteral("Pora nocy - Wykonano za małą liczbę pomiarów w wierszu 1. Rozstęp R= ");

// The cases bracket the limit for each count. Three levels may differ by 2,0 but not 2,5, four by
// 4,0 but not 4,1; five already warn at 6,5, while six at 7,0 do not. With seven levels even 30 dB
// gives no warning.
INSTANTIATE_TEST_SUITE_P(Cases, EmissionSpread, ::testing::Values(
    SpreadCase{"three_within_2", "50/1; 51/1; 52/1", {}},
    SpreadCase{"three_over_2", "50/1; 51/1; 52,5/1", {kDaySpread + "2,5dB. Popraw dane!", kNightSpread + "2,5dB. Popraw dane!"}},
    SpreadCase{"four_at_4_0", "50/1; 51/1; 52/1; 54/1", {}},
    SpreadCase{"four_at_4_1", "50/1; 51/1; 52/1; 54,1/1", {kDaySpread + "4,1dB. Popraw dane!", kNightSpread + "4,1dB. Popraw dane!"}},
    SpreadCase{"five_over_6", "50/1; 51/1; 52/1; 54/1; 56,5/1", {kDaySpread + "6,5dB. Popraw dane!", kNightSpread + "6,5dB. Popraw dane!"}},
    SpreadCase{"six_at_7", "50/1; 51/1; 52/1; 54/1; 56/1; 57/1", {}},
    SpreadCase{"seven_never", "40/1; 51/1; 52/1; 54/1; 56/1; 57/1; 70/1", {}},
    // A pair with a duration only adds no level and no count.
    SpreadCase{"duration_only_pairs", "50/1; /1; /1; /1; 54/1", {kDaySpread + "4,0dB. Popraw dane!", kNightSpread + "4,0dB. Popraw dane!"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Emission, SpreadWarningStillCalculates)
{
    // The levels span 2,5 dB, which SprawdzDane warns about for three readings; Oblicz must still
    // return a level.
    const Result r = Oblicz({{"480", "50/1; 51/1; 52,5/1", ""}}, {}, methodBlock());
    EXPECT_TRUE(r.day.LAeq.has_value());
}

}  // namespace

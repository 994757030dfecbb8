/*
 * Checks the whole-body vibration calculation against hand-computed numbers. The tests hand Oblicz
 * rows of typed text (minutes, then the x, y and z readings, with a decimal comma) and a settings
 * block, then compare the result. A cell's readings become their root mean square, x and y are
 * weighted by 1,4, the tasks are summed by energy over 480 minutes, and the largest axis gives
 * A(8). The arguments of methodBlock are, in order, the limit of quantification, the relative and
 * the absolute component B, and the uncertainty mode. Oblicz refuses input by throwing CalcError,
 * while SprawdzDane returns its error in the result.
 */
#include "domains/physical/vibration/whole_body_calc.h"

#include "method_block.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vibration::wholebody;

namespace {


TEST(DailyExposure, OneTaskOfAWholeDay)
{
    // A task as long as the 480-minute reference leaves the weighted reading unchanged: 1,4 * 0,5
    // = 0,7 on x and y, 0,5 on z. The multiples divide by 0,8, so 0,7 gives 0,875 and 0,5 gives
    // 0,625.
    const Result r = Oblicz({{"480", "0,5", "0,5", "0,5"}}, methodBlock());
    EXPECT_DOUBLE_EQ(r.tasks[0].AxSr, 0.5);
    EXPECT_DOUBLE_EQ(r.tasks[0].AzSr, 0.5);
    EXPECT_NEAR(r.tasks[0].UdzAx, 0.7, 1e-12);
    EXPECT_NEAR(r.tasks[0].UdzAy, 0.7, 1e-12);
    EXPECT_NEAR(r.tasks[0].UdzAz, 0.5, 1e-12);
    EXPECT_NEAR(r.AX8h, 0.7, 1e-12);
    EXPECT_NEAR(r.AY8h, 0.7, 1e-12);
    EXPECT_NEAR(r.AZ8h, 0.5, 1e-12);
    EXPECT_EQ(r.dominant, Axis::X);  // tie with y goes to x
    EXPECT_NEAR(r.A8h, 0.7, 1e-12);
    EXPECT_NEAR(r.KA8h, 0.875, 1e-12);
    EXPECT_NEAR(r.KAZ8h, 0.625, 1e-12);
    // The only task is longer than 30 minutes, so the thirty-minute value and what derives from it
    // stay empty rather than zero.
    EXPECT_FALSE(r.AMax.has_value());
    EXPECT_FALSE(r.KAMax.has_value());
    EXPECT_FALSE(r.UamAX.has_value());
    EXPECT_EQ(r.Te, 480);
    EXPECT_FALSE(r.notice.has_value());
}

TEST(DailyExposure, EnergySumOverTheTasks)
{
    // ISO 2631-1 / the EU directive, hand-computed: A(8) = k sqrt(sum aw^2 T / T0):
    // 120 min at 0,5 and 360 min at 0,3 along x: 1,4 * sqrt(62,4 / 480) = 0,504777.
    const Result r = Oblicz({{"120", "0,5", "1", "1"}, {"360", "0,3", "1", "1"}}, methodBlock());
    // 120 * 0,25 = 30 and 360 * 0,09 = 32,4 make up the 62,4 under the root.
    EXPECT_NEAR(r.AX8h, 0.504777, 1e-6);
    // Two halves with x readings 1 and 0 (L = 0): 1,4 * sqrt(240 / 480).
    const Result h = Oblicz({{"240", "1", "0,2", "0,2"}, {"240", "0", "0,2", "0,2"}}, methodBlock());
    EXPECT_NEAR(h.AX8h, 0.98995, 1e-5);
    // Several readings: r.m.s. 0,35355, not the mean 0,35.
    const Result s = Oblicz({{"480", "0,3 0,4", "1", "1"}}, methodBlock());
    EXPECT_NEAR(s.tasks[0].AxSr, 0.35355, 1e-5);
}

// Readings are typed text for one 480-minute task, so the daily value of an axis is its weighted
// reading and a tie can be set up by hand: 1 on y and 1,4 on z are both 1,4.
struct DominantCase {
    const char* name;
    const char *x, *y, *z;
    Axis dominant;
};

class WholeBodyDominantAxis : public ::testing::TestWithParam<DominantCase> {};

TEST_P(WholeBodyDominantAxis, TiesGoToXThenYThenZ)
{
    const auto& c = GetParam();
    const Result r = Oblicz({{"480", c.x, c.y, c.z}}, methodBlock());
    EXPECT_EQ(r.dominant, c.dominant);
    // Indexing by the enum holds only while X, Y and Z are 0, 1 and 2 in that order. The
    // comparison is exact because A8h and UA8h must be the dominant axis's own numbers, not values
    // worked out again.
    const double values[] = {r.AX8h, r.AY8h, r.AZ8h};
    EXPECT_EQ(r.A8h, values[static_cast<int>(c.dominant)]);
    const double uncertainties[] = {r.UAX8h, r.UAY8h, r.UAZ8h};
    EXPECT_EQ(r.UA8h, uncertainties[static_cast<int>(c.dominant)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeBodyDominantAxis, ::testing::Values(
    DominantCase{"x", "1", "0,5", "1", Axis::X},             // 1,4 beats 1
    DominantCase{"y_z_tie_above_x", "0,5", "1", "1,4", Axis::Y},  // y and z both 1,4
    DominantCase{"z", "0,5", "0,5", "1", Axis::Z},
    DominantCase{"all_equal", "1", "1", "1,4", Axis::X}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThirtyMinuteValue, ShortTasksOnlyWeightedAxes)
{
    // 20 min with 2 / 1 / 2,5 and a long task: 1,4 * 2 = 2,8 beats 2,5.
    const Result r = Oblicz({{"20", "2", "1", "2,5"}, {"400", "5", "5", "5"}}, methodBlock());
    ASSERT_TRUE(r.AMax.has_value());
    // The 400-minute task would give 1,4 * 5 = 7, so 2,8 also shows that long tasks are left out.
    // The multiple divides by 3,2: 2,8 / 3,2 = 0,875.
    EXPECT_NEAR(*r.AMax, 2.8, 1e-12);
    EXPECT_NEAR(*r.KAMax, 0.875, 1e-12);
    // Exactly 30 minutes still counts as short; 30,5 no longer does.
    EXPECT_TRUE(Oblicz({{"30", "1", "1", "1"}, {"400", "1", "1", "1"}}, methodBlock()).AMax.has_value());
    EXPECT_FALSE(Oblicz({{"30,5", "1", "1", "1"}, {"400", "1", "1", "1"}}, methodBlock()).AMax.has_value());
}

TEST(Uncertainty, FromTheReadings)
{
    // One reading per cell: only component B remains. uB,rel 10 %, k = 2.
    const Result r = Oblicz({{"480", "0,5", "0,5", "0,5"}}, methodBlock(0, 10, 0));
    // U = k * uB,rel * A(8): 2 * 0,1 * 0,7 = 0,14 on x and y, and 2 * 0,1 * 0,5 = 0,1 on z.
    EXPECT_NEAR(r.UAX8h, 0.14, 1e-12);
    EXPECT_NEAR(r.UAY8h, 0.14, 1e-12);
    EXPECT_NEAR(r.UAZ8h, 0.1, 1e-12);
    EXPECT_NEAR(r.UA8h, 0.14, 1e-12);
    // Duration spread, hand-computed: d A(8) / d Ti = 1,4 aw / (2 sqrt(480 Ti)) = 0,000729167
    // at Ti = 480, aw = 0,5; sTi = 10 / sqrt(3); U = 2 * 0,000729167 * 5,7735 = 0,0084197.
    const Result t = Oblicz({{"470 480 490", "0,5", "0,5", "0,5"}}, methodBlock());
    EXPECT_NEAR(t.UAX8h, 2 * 1.4 * 0.5 / 960 * 10 / std::sqrt(3.0), 1e-12);
    // Reading spread: 0,3 and 0,4 give s = 0,05; one task of 480 min: c = 1,4^2 aw / A(8) = 1,4.
    const Result s = Oblicz({{"480", "0,3 0,4", "1", "1"}}, methodBlock(0, 0, 0, 1));
    // The last argument selects mode 1, where k is 1. The reading cancels out of c, since A(8) is
    // itself 1,4 aw, and s is the deviation of the mean: 0,0707 / sqrt(2) = 0,05.
    EXPECT_NEAR(s.UAX8h, 1.4 * 0.05, 1e-12);
    // Thirty-minute value: k sqrt(uB,abs^2 + (uB,rel Amax / 100)^2).
    const Result a = Oblicz({{"20", "2", "1", "2,5"}, {"400", "1", "1", "1"}}, methodBlock(0, 10, 0.1, 3));
    // Mode 3 takes k = 1,65. The relative part is 10 % of 2,8 = 0,28 and the absolute part 0,1,
    // whose square is the 0,01.
    EXPECT_NEAR(*a.UamAX, 1.65 * std::sqrt(0.01 + 0.28 * 0.28), 1e-12);
}

TEST(Uncertainty, LaboratorysOwnModel)
{
    auto m = methodBlock();
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.05;
    const Result r = Oblicz({{"20", "2", "1", "2,5"}, {"460", "0,5", "0,5", "0,5"}}, m);
    // In this model the relative and absolute parts are added directly, not as a root of squares,
    // and then doubled.
    EXPECT_NEAR(r.UAX8h, 2 * (0.1 * r.AX8h + 0.05), 1e-12);
    EXPECT_NEAR(r.UAZ8h, 2 * (0.1 * r.AZ8h + 0.05), 1e-12);
    EXPECT_NEAR(*r.UamAX, 2 * (0.28 + 0.05), 1e-12);
    // No coefficients are needed, so a task of 0 minutes or an axis of 0 is no obstacle here.
    EXPECT_NO_THROW(Oblicz({{"0", "0", "1", "1"}, {"480", "0", "1", "1"}}, m));
}

TEST(LimitOfQuantification, ReadingsBelowCountAsTheLimitAndAreNamedOnce)
{
    // Three readings lie below 0,05, two of them in one cell, yet the notice appears once. The z
    // reading equals the limit and is not below it.
    const Result r = Oblicz({{"480", "0,01 0,01", "0,01", "0,05"}}, methodBlock(0.05));
    EXPECT_NEAR(r.tasks[0].AxSr, 0.05, 1e-15);
    ASSERT_TRUE(r.notice.has_value());
    EXPECT_EQ(*r.notice, "Dla wyników pomiaru poniżej granicy oznaczalności = 0,05 , przyjęto w obliczeniach "
                         "wskaźnika ekspozycji granicę oznaczalności.");
    EXPECT_FALSE(Oblicz({{"480", "0,05", "0,05", "0,05"}}, methodBlock(0.05)).notice.has_value());
}

struct RefusalCase {
    const char* name;
    std::vector<Task> tasks;
    QString message;
    int row;
    QString column;
};

class WholeBodyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WholeBodyRefusal, NamesTheValueThatHasNoResult)
{
    const auto& c = GetParam();
    try {
        // A relative component of 10 % makes the uncertainty be worked out, which the last two
        // cases need: a duration of 0 puts a zero under the coefficient's divisor, and an axis of
        // 0 makes A(8) the zero divisor.
        Oblicz(c.tasks, methodBlock(0, 10));
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.table(), "DRGOGWYNIKI");
        EXPECT_EQ(e.row(), c.row);
        EXPECT_EQ(e.column(), c.column);
    }
}

// Rows count from 1, and row 0 stands for an error that belongs to no single row. Columns 3 to 6
// in the messages are the duration, x, y and z.
INSTANTIATE_TEST_SUITE_P(Cases, WholeBodyRefusal, ::testing::Values(
    RefusalCase{"no_tasks", {}, "Wprowadź wyniki z badań przed wykonaniem obliczeń.", 0, ""},
    RefusalCase{"bad_reading", {{"480", "1", "1", "1"}, {"480", "1", "1,,1", "1"}},
                "Błąd danych: kolumna 5, wiersz 2 ! Popraw dane.", 2, "Ay"},
    RefusalCase{"list_without_numbers", {{"480", "1", "1", " ; "}},
                "Błąd danych: kolumna 6, wiersz 1 ! Popraw dane. Brak wyniku pomiaru.", 1, "Az"},
    RefusalCase{"duration_without_numbers", {{";", "1", "1", "1"}},
                "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane. Brak wyniku pomiaru.", 1, "CzasEksp"},
    RefusalCase{"zero_minutes", {{"480", "1", "1", "1"}, {"0", "1", "1", "1"}},
                "Błąd danych: kolumna 3, wiersz 2 ! Czas trwania czynności Ti jest równy 0. Popraw dane.", 2,
                "CzasEksp"},
    RefusalCase{"axis_without_vibration", {{"480", "0", "1", "1"}},
                "Dzienna ekspozycja Ax(8) jest równa 0 - nie można obliczyć jej niepewności. Popraw dane w kolumnie 4.",
                0, "Ax"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeBodyCheck, ColumnsThreeToSixRowByRow)
{
    // A decimal point, a list split by a semicolon and a number followed by a letter are all
    // accepted by this check; a second comma within one number is not.
    EXPECT_TRUE(SprawdzDane({{"480", "85.5", "1;2", "1 x"}}).passed());
    const auto r = SprawdzDane({{"480", "1", "1", "1"}, {"48,0,", "1", "1", "1"}});
    EXPECT_EQ(r.error->message(), "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane.");
}

}  // namespace

#include "domains/physical/vibration/hand_arm_calc.h"

#include "method_block.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vibration::handarm;

namespace {


Task first(const char* t, const char* x, const char* y, const char* z)
{
    return Task{t, x, y, z, {}, {}, {}};
}

Task both(const char* t, const char* x, const char* y, const char* z, const char* x2, const char* y2, const char* z2)
{
    return Task{t, x, y, z, x2, y2, z2};
}

bool allEmpty(const HandResult& h)
{
    for (const auto& t : h.tasks)
        if (t)
            return false;
    return !h.Te && !h.A8h && !h.KA8h && !h.UA8h && !h.A30m && !h.KA30m && !h.UA30m;
}

TEST(HandArm, OneTaskOfAWholeDay)
{
    const Result r = Oblicz({first("480", "1,0", "1,0", "1,0")}, methodBlock(0.1, 10, 0));
    ASSERT_TRUE(r.first.tasks[0].has_value());
    const TaskHand& t = *r.first.tasks[0];
    EXPECT_DOUBLE_EQ(t.AxSr, 1.0);
    EXPECT_DOUBLE_EQ(t.AzSr, 1.0);
    EXPECT_NEAR(t.Av, 1.73205, 1e-5);
    EXPECT_NEAR(t.UdzAv, 1.73205, 1e-5);
    EXPECT_NEAR(*r.first.A8h, 1.73205, 1e-5);
    EXPECT_NEAR(*r.first.KA8h, 0.61859, 1e-5);
    EXPECT_NEAR(*r.first.UA8h, 0.2, 1e-12);  // u(a hv) = 0,1, k = 2
    EXPECT_EQ(*r.first.Te, 480);
    EXPECT_FALSE(r.first.A30m || r.first.KA30m || r.first.UA30m);
    // The second hand was not measured: every field of it stays empty, TeRl included.
    EXPECT_TRUE(allEmpty(r.second));
    EXPECT_FALSE(r.notice.has_value());
}

struct ExposureCase {
    const char* name;
    std::vector<Task> tasks;
    double a8;
    std::optional<double> a30;
};

class HandArmExposures : public ::testing::TestWithParam<ExposureCase> {};

TEST_P(HandArmExposures, DailyAndThirtyMinuteValues)
{
    const auto& c = GetParam();
    const Result r = Oblicz(c.tasks, methodBlock());
    EXPECT_NEAR(*r.first.A8h, c.a8, 1e-5);
    EXPECT_EQ(r.first.A30m.has_value(), c.a30.has_value());
    if (c.a30) {
        EXPECT_NEAR(*r.first.A30m, *c.a30, 1e-12);
        EXPECT_NEAR(*r.first.KA30m, *c.a30 / 11.2, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandArmExposures, ::testing::Values(
    // ISO 5349-1, hand-computed: a hv = sqrt(2^2 + 3^2 + 6^2) = 7 for 2 h: A(8) = 7 sqrt(120 / 480) = 3,5.
    ExposureCase{"iso5349_total_value", {first("120", "2", "3", "6")}, 3.5, std::nullopt},
    // sqrt((4 * 240 + 1 * 240) / 480) = 1,58114.
    ExposureCase{"two_halves", {first("240", "2", "0", "0"), first("240", "1", "0", "0")}, 1.58114, std::nullopt},
    // 20 and 30 min at 5 and 7: A(30min) = 7 (K = 0,625); 31 min at 9 does not count.
    ExposureCase{"short_tasks", {first("20", "5", "0", "0"), first("30", "7", "0", "0"), first("31", "9", "0", "0")},
                 std::sqrt((25 * 20 + 49 * 30 + 81 * 31) / 480.0), 7.0},
    // A task of 0 minutes adds nothing to A(8).
    ExposureCase{"zero_minutes", {first("480", "1", "1", "1"), first("0", "5", "5", "5")}, std::sqrt(3.0),
                 std::sqrt(75.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandArm, ReadingSpreadAndRootMeanSquare)
{
    // 0,3 and 0,4: axis value 0,35355, spread 0,05; with B = 0: u(a hv) = ax s / a hv = 0,05.
    const Result r = Oblicz({first("480", "0,3 0,4", "0", "0")}, methodBlock(0, 0, 0, 1));
    EXPECT_NEAR(r.first.tasks[0]->AxSr, 0.35355, 1e-5);
    EXPECT_NEAR(*r.first.UA8h, 0.05, 1e-12);
    // Duration spread: dA(8)/dTi = a hv / (2 sqrt(480 Ti)); Ti 480 +- 10 / sqrt(3), a hv 1.
    const Result t = Oblicz({first("470 480 490", "1", "0", "0")}, methodBlock(0, 0, 0, 1));
    EXPECT_NEAR(*t.first.UA8h, 1.0 / 960 * 10 / std::sqrt(3.0), 1e-12);
}

TEST(HandArm, ThirtyMinuteUncertaintyComesFromTheFirstOfEqualTasks)
{
    // Both tasks have a hv 5: "5" has no spread, "1 7" a spread of 3 (u(a hv) = 3).
    const Result a = Oblicz({first("20", "5", "0", "0"), first("25", "1 7", "0", "0")}, methodBlock());
    EXPECT_NEAR(*a.first.UA30m, 0.0, 1e-12);
    const Result b = Oblicz({first("25", "1 7", "0", "0"), first("20", "5", "0", "0")}, methodBlock());
    EXPECT_NEAR(*b.first.UA30m, 6.0, 1e-12);
}

TEST(HandArm, SecondHand)
{
    // Lists for some tasks only: TeRl sums those; A(8) still divides by 480.
    const Result r = Oblicz({both("240", "1", "1", "1", "2", "0", "0"), first("240", "1", "1", "1")}, methodBlock());
    EXPECT_EQ(*r.second.Te, 240);
    EXPECT_NEAR(*r.second.A8h, std::sqrt(4 * 240 / 480.0), 1e-12);
    EXPECT_TRUE(r.second.tasks[0].has_value());
    EXPECT_FALSE(r.second.tasks[1].has_value());  // a hv = 0 on the second hand: emptied
    EXPECT_EQ(*r.first.Te, 480);
    // A first-hand task with three zero axes keeps its zeros.
    const Result z = Oblicz({first("480", "0", "0", "0"), first("480", "1", "1", "1")}, methodBlock());
    ASSERT_TRUE(z.first.tasks[0].has_value());
    EXPECT_EQ(z.first.tasks[0]->Av, 0.0);
    EXPECT_EQ(z.first.tasks[0]->UdzAv, 0.0);
    // A second hand whose only vibration lasted 0 minutes: A(8) = 0, so nothing of it is posted
    // (not even its 30-minute value).
    const Result zero = Oblicz({both("0", "1", "1", "1", "3", "3", "3"), first("480", "1", "1", "1")}, methodBlock());
    EXPECT_TRUE(zero.second.tasks[0].has_value());
    EXPECT_FALSE(zero.second.A8h || zero.second.Te || zero.second.A30m || zero.second.KA30m || zero.second.UA30m);
}

TEST(HandArm, LaboratorysOwnModel)
{
    auto m = methodBlock();
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.1;
    const Result r = Oblicz({both("20", "5", "0", "0", "1", "0", "0"), first("460", "1", "1", "1")}, m);
    EXPECT_NEAR(*r.first.UA8h, 2 * (0.1 * *r.first.A8h + 0.1), 1e-12);
    EXPECT_NEAR(*r.first.UA30m, 2 * (0.5 + 0.1), 1e-12);
    EXPECT_NEAR(*r.second.UA30m, 2 * (0.1 + 0.1), 1e-12);
}

TEST(HandArm, BelowTheLimitOfQuantificationNoticeOnceForBothHands)
{
    const Result r = Oblicz({both("480", "0,01", "0,01", "1", "0,02", "1", "1")}, methodBlock(0.05));
    EXPECT_NEAR(r.first.tasks[0]->AxSr, 0.05, 1e-15);
    EXPECT_NEAR(r.second.tasks[0]->AxSr, 0.05, 1e-15);
    EXPECT_EQ(*r.notice, "Dla wyników pomiaru poniżej granicy oznaczalności = 0,05 , przyjęto w obliczeniach "
                         "wskaźnika ekspozycji granicę oznaczalności.");
    EXPECT_FALSE(Oblicz({first("480", "0,05", "1", "1")}, methodBlock(0.05)).notice.has_value());
}

struct CheckCase {
    const char* name;
    std::vector<Task> tasks;
    std::optional<QString> check;  // SprawdzDane's message
    std::optional<QString> calc;   // Oblicz's message
};

class HandArmCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(HandArmCheck, FirstHandThenSecondHandWhenTheFirstTaskHasIt)
{
    const auto& c = GetParam();
    const auto r = SprawdzDane(c.tasks);
    ASSERT_EQ(r.passed(), !c.check.has_value());
    if (c.check) {
        EXPECT_EQ(r.error->message(), *c.check);
    }
    try {
        Oblicz(c.tasks, methodBlock());
        EXPECT_FALSE(c.calc.has_value());
    } catch (const domains::CalcError& e) {
        ASSERT_TRUE(c.calc.has_value()) << e.message().toStdString();
        EXPECT_EQ(e.message(), *c.calc);
    }
}

const QString kFirst = QStringLiteral(", tabela ręka pierwsza ! Popraw dane.");
const QString kSecond = QStringLiteral(", tabela ręka druga ! Popraw dane.");

INSTANTIATE_TEST_SUITE_P(Cases, HandArmCheck, ::testing::Values(
    CheckCase{"fine", {both("480", "1", "1", "1", "1", "1", "1")}, {}, {}},
    CheckCase{"first_hand_row2", {first("480", "1", "1", "1"), first("480", "1", "1,,", "1")},
              "Błąd danych: kolumna 5, wiersz 2" + kFirst, "Błąd danych: kolumna 5, wiersz 2" + kFirst},
    CheckCase{"second_hand", {both("480", "1", "1", "1", "1", "1", "1"), both("480", "1", "1", "1", "1", "1", ",")},
              "Błąd danych: kolumna 6, wiersz 2" + kSecond, "Błąd danych: kolumna 6, wiersz 2" + kSecond},
    // The first task has no second-hand x list: the check skips the second hand, the calculation
    // still cannot read the bad number and says where it is.
    CheckCase{"second_hand_unchecked", {first("480", "1", "1", "1"), both("480", "1", "1", "1", ",,", "1", "1")},
              {}, "Błąd danych: kolumna 4, wiersz 2" + kSecond},
    CheckCase{"duration_without_number", {first(" ", "1", "1", "1")},
              "Błąd danych: kolumna 3, wiersz 1" + kFirst + " Brak wyniku pomiaru.",
              "Błąd danych: kolumna 3, wiersz 1" + kFirst + " Brak wyniku pomiaru."},
    CheckCase{"no_tasks", {}, {}, "Wprowadź wyniki z badań przed wykonaniem obliczeń."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

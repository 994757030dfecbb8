#include "domains/physical/noise/noise_calc.h"

#include "method_block.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace noise;

namespace {

domains::MethodBlock method(int uncertaintyMode = 2)
{
    return methodBlock(0, 0, 0, uncertaintyMode);
}

Task task(const char* durations, const char* levels, const char* maxima = "100", const char* peaks = "120")
{
    return Task{durations, levels, maxima, peaks};
}

double lg(double x) { return std::log10(x); }

struct LevelCase {
    const char* name;
    Exposure exposure;
    std::vector<Task> tasks;
    double Te, LAEQTe, LEX8h, firstLEX8j;
};

class ExposureLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ExposureLevels, EnergyMeanOverTheTasksSpreadOverTheReferenceDuration)
{
    const auto& c = GetParam();
    const Result r = Oblicz(c.tasks, method(), c.exposure);
    EXPECT_NEAR(r.Te, c.Te, 1e-9);
    EXPECT_NEAR(r.LAEQTe, c.LAEQTe, 1e-9);
    EXPECT_NEAR(r.LEX8h, c.LEX8h, 1e-9);
    EXPECT_NEAR(r.tasks[0].LEX8j, c.firstLEX8j, 1e-9);
    EXPECT_NEAR(r.KLEX8h, std::pow(10, (c.LEX8h - 85) / 10), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExposureLevels, ::testing::Values(
    LevelCase{"one_task_at_85", Exposure::Daily, {task("480", "85 85 85")}, 480, 85, 85, 85},
    // Two halves of the day at 90 and 80 dB: about 87,4 dB.
    LevelCase{"two_halves", Exposure::Daily, {task("240", "90"), task("240", "80")}, 480,
              10 * lg((1e9 + 1e8) / 2), 10 * lg((1e9 + 1e8) / 2), 90 - 10 * lg(2)},
    // Half a day at 88 dB: 84,99 (88 - 3,01).
    LevelCase{"half_day_alone", Exposure::Daily, {task("240", "88")}, 240, 88, 88 - 10 * lg(2), 88 - 10 * lg(2)},
    // Energy mean of one task's levels, not their arithmetic mean 83.
    LevelCase{"energy_mean_of_a_task", Exposure::Daily, {task("480", "80;86")}, 480,
              10 * lg((1e8 + std::pow(10, 8.6)) / 2), 10 * lg((1e8 + std::pow(10, 8.6)) / 2),
              10 * lg((1e8 + std::pow(10, 8.6)) / 2)},
    // Weekly: T0 = 2400 min.
    LevelCase{"week_at_85", Exposure::Weekly, {task("2400", "85")}, 2400, 85, 85, 85},
    LevelCase{"one_day_of_the_week", Exposure::Weekly, {task("480", "85")}, 480, 85, 85 + 10 * lg(0.2),
              85 + 10 * lg(0.2)},
    LevelCase{"five_days", Exposure::Weekly,
              {task("480", "88"), task("480", "85"), task("480", "85"), task("480", "85"), task("480", "85")},
              2400, 10 * lg((std::pow(10, 8.8) + 4 * std::pow(10, 8.5)) / 5),
              10 * lg((std::pow(10, 8.8) + 4 * std::pow(10, 8.5)) / 5), 88 + 10 * lg(0.2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaximumAndPeak, LargestReadingsAndTheirMultiples)
{
    const Result r = Oblicz({task("240", "80", "110 117", "130"), task("240", "80", "112", "135")}, method());
    EXPECT_EQ(r.tasks[0].LMax, 117);
    EXPECT_EQ(r.tasks[1].LPik, 135);
    EXPECT_EQ(r.LMaks, 117);
    EXPECT_NEAR(r.KLMaks, std::pow(10, 0.1), 1e-12);  // about 1,259
    EXPECT_EQ(r.LCPIK, 135);
    EXPECT_NEAR(r.KLCPIK, 1.0, 1e-12);
}

TEST(Uncertainty, TaskBasedIso9612WithTheMethodsComponentB)
{
    // ISO 9612 task-based, hand-computed: task A 240 min at 90 and 92 dB (u1a = 1), task B 240 min
    // at 80 dB; b = 1 dB, P = 0: c_A = 0,928184, c_B = 0,071816,
    // u^2 = c_A^2 (1 + 1) + c_B^2 * 1, U (k = 2) = 2,629227.
    auto m = method(2);
    m.NiepewnoscBwJedn = 1;
    m.NiepewnoscRozszeLAMAX = 1.5;
    m.NiepewnoscRozszeLCPIK = 2;
    const Result r = Oblicz({task("240", "90 92"), task("240", "80")}, m);
    EXPECT_NEAR(r.LEX8h, 88.427486, 1e-6);
    EXPECT_NEAR(r.ULEX8h, 2.629227, 1e-6);
    EXPECT_NEAR(r.ULAEQTe, 2.629227, 1e-6);  // Te = T0: the same coefficients
    EXPECT_DOUBLE_EQ(r.ULMaks, 3.0);
    EXPECT_DOUBLE_EQ(r.ULCPIK, 4.0);
}

TEST(Uncertainty, DurationSpreadEntersThroughTheTimeCoefficient)
{
    // Durations 100, 110, 120: Tm 110, u1b = 10 / sqrt(3); one task, so c = 1 and
    // u = 4,34 / 110 * 5,7735 = 0,227791 (ISO 9612: c1b = 4,34 c1a / Tm).
    const Result r = Oblicz({task("100 110 120", "85")}, method(1));
    EXPECT_NEAR(r.Te, 110, 1e-12);
    EXPECT_NEAR(r.ULEX8h, 4.34 / 110 * 10 / std::sqrt(3.0), 1e-9);
    // The relative part of B is taken of L EX,8h, not of the task level (this laboratory's rule;
    // ISO 9612 has instrument and position terms u2, u3 in its place).
    auto m = method(1);
    m.NiepewnoscBwProc = 1;
    const Result p = Oblicz({task("480", "85")}, m);
    EXPECT_NEAR(p.ULEX8h, 0.85, 1e-9);
    EXPECT_NEAR(p.ULAEQTe, 0.85, 1e-9);
}

TEST(Uncertainty, CoverageFactorOfTheReportingMode)
{
    auto m = method(1);
    m.NiepewnoscBwJedn = 1;
    const double standard = Oblicz({task("480", "85")}, m).ULEX8h;
    EXPECT_NEAR(standard, 1.0, 1e-12);
    m.OblNiepRozsz = 3;
    EXPECT_NEAR(Oblicz({task("480", "85")}, m).ULEX8h, 1.65 * standard, 1e-12);
    m.OblNiepRozsz = 7;
    EXPECT_THROW(Oblicz({task("480", "85")}, m), domains::CalcError);
}

TEST(Uncertainty, LaboratorysOwnModelReplacesEveryUncertainty)
{
    auto m = method(2);
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 2;
    m.NiepWlasnaJedn = 0.5;
    m.NiepewnoscRozszeLAMAX = 9;
    const Result r = Oblicz({task("480", "85", "100", "130")}, m);
    EXPECT_NEAR(r.ULEX8h, 4.4, 1e-12);  // 2 * (1,7 + 0,5)
    EXPECT_NEAR(r.ULAEQTe, 4.4, 1e-12);
    EXPECT_NEAR(r.ULMaks, 2 * (2.0 + 0.5), 1e-12);
    EXPECT_NEAR(r.ULCPIK, 2 * (2.6 + 0.5), 1e-12);
}

TEST(Calculation, RefusesWhatHasNoResult)
{
    try {
        Oblicz({}, method());
        FAIL();
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), "Wprowadź wyniki z badań przed wykonaniem obliczeń.");
    }
    // A task of 0 minutes has no contribution (lg 0): named by its row and column.
    try {
        Oblicz({task("480", "85"), task("0 0", "80")}, method(), Exposure::Weekly);
        FAIL();
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), "Błąd danych: kolumna 2, wiersz 2 ! Czas trwania czynności Tm jest równy 0. Popraw dane.");
        EXPECT_EQ(e.table(), "HALWIKWYNIKI");
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), "CzasEksp");
    }
    // A bad reading stops it with the check's message, whoever skipped the check.
    EXPECT_THROW(Oblicz({task("480", "85,1,2")}, method()), domains::CalcError);
}

TEST(Calculation, ReadingsBeyondTheArithmeticGiveNoResult)
{
    // 10^(0,1 * 99999) is beyond any double: the task level would be infinite.
    try {
        Oblicz({task("480", "85"), task("480", "99999")}, method());
        FAIL();
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.table(), "HALWYNIKI");
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), "LAEQj");
    }
}

TEST(Calculation, LevelsListWithoutReadingsCountsAsZero)
{
    const Result r = Oblicz({task("480", "85"), task("480", ";")}, method(), Exposure::Weekly);
    EXPECT_EQ(r.tasks[1].LAEQj, 0.0);
    EXPECT_NEAR(r.tasks[1].LEX8j, 10 * lg(0.2), 1e-12);
}

struct CheckCase {
    const char* name;
    std::vector<Task> tasks;
    std::optional<QString> error;
    QStringList warnings;
};

class NoiseCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(NoiseCheck, ConvertsEveryReadingAndWarnsOnAShortWideLevelList)
{
    const auto& c = GetParam();
    const auto r = SprawdzDane(c.tasks);
    EXPECT_EQ(r.warnings, c.warnings);
    ASSERT_EQ(r.passed(), !c.error.has_value());
    if (c.error) {
        EXPECT_EQ(r.error->message(), *c.error);
    }
}

const QString kWarn3 = QStringLiteral(
    "Różnica między największym a najmniejszym zmierzonym poziomem ciśnienia akustycznego przekracza 3,0 dB, "
    "w: kolumnie 3, wiersz ");

INSTANTIATE_TEST_SUITE_P(Cases, NoiseCheck, ::testing::Values(
    CheckCase{"range_3_1_warns", {task("480", "80 81 83,1")}, {}, {kWarn3 + "1 ! Popraw dane."}},
    CheckCase{"range_3_0_does_not", {task("480", "80 81 83")}, {}, {}},
    CheckCase{"four_readings_never", {task("480", "80 81 83 90")}, {}, {}},
    CheckCase{"one_reading_never", {task("480", "160")}, {}, {}},
    CheckCase{"empty_list_passes", {task("480", "")}, {}, {}},
    CheckCase{"point_is_dropped", {task("480", "85.5")}, {}, {}},
    CheckCase{"two_commas_col3", {task("480", "85,1,2")}, "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane.", {}},
    CheckCase{"bad_duration_row2", {task("480", "85"), task("4,,8", "85")},
              "Błąd danych: kolumna 2, wiersz 2 ! Popraw dane.", {}},
    CheckCase{"bad_maximum", {task("480", "85", ",")}, "Błąd danych: kolumna 4, wiersz 1 ! Popraw dane.", {}},
    CheckCase{"bad_peak", {task("480", "85", "1", "1,,")}, "Błąd danych: kolumna 5, wiersz 1 ! Popraw dane.", {}},
    // The warning of row 1 is shown before the error of row 2.
    CheckCase{"warning_then_error", {task("480", "80 84"), task("480", "85", ",")},
              "Błąd danych: kolumna 4, wiersz 2 ! Popraw dane.", {kWarn3 + "1 ! Popraw dane."}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpectrumCase {
    const char* name;
    std::array<std::optional<double>, 10> bands;
    const char *la, *lc, *llin, *dca;
};

class NoiseSpectrum : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(NoiseSpectrum, WeightedLevelsOfTheOctaveBands)
{
    const auto& c = GetParam();
    const SpectrumResult r = ComputeSpectrum(c.bands);
    EXPECT_EQ(r.textLA, c.la);
    EXPECT_EQ(r.textLC, c.lc);
    EXPECT_EQ(r.textLLIN, c.llin);
    EXPECT_EQ(r.textDCA, c.dca);
    EXPECT_DOUBLE_EQ(r.DCA, r.LC - r.LA);
}

// IEC 61672-1 gives the C weighting at 2, 4 and 8 kHz as -0,2, -0,8 and -3,0 dB; this
// laboratory's table subtracts 0,1, 0,7 and 2,9 there, and its values hold.
INSTANTIATE_TEST_SUITE_P(Cases, NoiseSpectrum, ::testing::Values(
    SpectrumCase{"all_bands_at_80", {80, 80, 80, 80, 80, 80, 80, 80, 80, 80}, "87,17", "88,90", "90,00", "1,73"},
    // Empty bands count as 0 dB: each adds 10^0 to the linear sum, a hair that still shows 94,00.
    SpectrumCase{"only_1kHz", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 94.0,
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                 "94,00", "94,00", "94,00", "0,00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoiseSpectrumBands, EmptyBandsAreZeroDecibelsNotNothing)
{
    std::array<std::optional<double>, 10> bands{};
    bands[5] = 94.0;
    EXPECT_GT(ComputeSpectrum(bands).LLIN, 94.0);
}

}  // namespace

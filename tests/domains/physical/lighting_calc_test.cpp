/*
 * Checks two lighting calculations: workplace areas, with mean and uniformity (smallest over
 * mean), and emergency lighting zones, with mean, extremes and the ratio of largest to smallest.
 * Both take their uncertainties from the method block, either from percent and unit components or
 * from the laboratory's own model, and combine the relative uncertainties of the two values in a
 * ratio. Readings below the limit of quantification are used unchanged and only raise a notice.
 * Input without a usable ratio is refused with a CalcError.
 */
#include "domains/physical/lighting/emergency_lighting_calc.h"
#include "domains/physical/lighting/lighting_calc.h"
#include "method_block.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// AwP 2, AwJ 0, BwP 3, BwJ as given, k = 2.
domains::MethodBlock components(double bwJedn)
{
    auto m = methodBlock(0, 3, bwJedn, 2);
    m.NiepewnoscAwProc = 2;
    return m;
}

// The mode stays at its default of 2, so each value x gets U = 2 * (proc / 100 * x + units).
domains::MethodBlock ownModel(double proc, double units)
{
    auto m = methodBlock();
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = proc;
    m.NiepWlasnaJedn = units;
    return m;
}

TEST(WorkplaceLighting, MeanUniformityAndTheirUncertainties)
{
    // Blank and semicolon both separate readings; the own-model call below writes the same list
    // with blanks only.
    const auto r = lighting::Oblicz({{"500 520;480"}}, components(1));
    ASSERT_EQ(r.areas.size(), 1u);
    const auto& a = r.areas[0];
    EXPECT_DOUBLE_EQ(a.SrednieE, 500);
    EXPECT_DOUBLE_EQ(a.Rownomiernosc, 0.96);
    // For the mean of 500: 2 % is 10 and 3 % is 15, so 100 + 225 + 1 = 326. The scatter of the
    // three readings adds nothing.
    EXPECT_NEAR(a.USrednie, 2 * std::sqrt(326.0), 1e-9);  // about 36,11
    // Uniformity is a quotient, so the relative uncertainties of mean and minimum are combined.
    // The minimum of 480 has its own sum: 9,6^2 + 14,4^2 + 1 = 300,52.
    EXPECT_NEAR(a.URownomiernosc, 2 * 0.96 * std::hypot(std::sqrt(326.0) / 500, std::sqrt(300.52) / 480), 1e-12);
    EXPECT_NEAR(a.URownomiernosc, 0.098, 5e-4);
    const auto own = lighting::Oblicz({{"500 520 480"}}, ownModel(5, 2));
    // 5 % of 500 is 25, plus 2 units is 27, times k = 2.
    EXPECT_NEAR(own.areas[0].USrednie, 54, 1e-9);
    // Same quotient rule with the own model's values before k: 27 / 500 and 26 / 480 combine to
    // about 0,0765, times 2 * 0,96.
    EXPECT_NEAR(own.areas[0].URownomiernosc, 0.147, 5e-4);
    EXPECT_FALSE(r.notice.has_value());
}

TEST(WorkplaceLighting, ReadingsBelowTheLimitAreUsedAsEntered)
{
    auto m = components(1);
    m.GranicaOznaczalnosci = 10;
    const auto r = lighting::Oblicz({{"5 20"}, {"30"}}, m);
    // The 5 stays a 5: (5 + 20) / 2 = 12,5 and 5 / 12,5 = 0,4. Raised to the limit of 10 it would
    // give 15 and 0,67.
    EXPECT_DOUBLE_EQ(r.areas[0].SrednieE, 12.5);
    EXPECT_DOUBLE_EQ(r.areas[0].Rownomiernosc, 0.4);
    EXPECT_EQ(*r.notice, "Wyniki z badań zawierają wartości poniżej granicy oznaczalności = 10. Nie zaleca się "
                         "zmiany tych wyników na wyższe. Program w obliczeniach średniego natężenia oświetlenia i "
                         "równomierności przyjął wprowadzone wartości.");
    // A reading equal to the limit is not below it, so no notice appears.
    EXPECT_FALSE(lighting::Oblicz({{"10 20"}}, m).notice.has_value());
}

struct LightingCheckCase {
    const char* name;
    std::vector<lighting::Area> areas;
    std::optional<QString> error;
};

class LightingCheck : public ::testing::TestWithParam<LightingCheckCase> {};

TEST_P(LightingCheck, EveryReadingConvertsAndNoneIsZero)
{
    const auto& c = GetParam();
    const auto r = lighting::SprawdzDane(c.areas);
    ASSERT_EQ(r.passed(), !c.error.has_value());
    if (c.error) {
        EXPECT_EQ(r.error->message(), *c.error);
        EXPECT_EQ(r.error->column(), "Natezenie");
        // Oblicz has to refuse the same readings itself, so a caller who ignores the check's
        // result gets no figures.
        EXPECT_THROW(lighting::Oblicz(c.areas, components(1)), domains::CalcError);
    }
}

// A zero is judged by value and not by spelling, so "0,0" is refused like "0" while "0,5" passes.
// Only letters leave no number at all, which has a message of its own.
INSTANTIATE_TEST_SUITE_P(Cases, LightingCheck, ::testing::Values(
    LightingCheckCase{"fine", {{"500"}, {"0,5 300"}}, {}},
    LightingCheckCase{"letters_dropped", {{"5a0"}}, {}},
    LightingCheckCase{"zero_in_row_2", {{"500"}, {"300 0 200"}},
                      "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane. Niedopuszczalna wartość 0"},
    LightingCheckCase{"zero_written_0_0", {{"0,0"}}, "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane. Niedopuszczalna wartość 0"},
    LightingCheckCase{"two_commas", {{"48,0,5"}}, "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane."},
    // The readings are checked one after another: the 0 comes first.
    LightingCheckCase{"zero_before_bad", {{"0 4,,5"}}, "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane. Niedopuszczalna wartość 0"},
    LightingCheckCase{"no_number", {{"abc"}}, "Błąd danych: kolumna 3, wiersz 1 ! Popraw dane. Brak wyniku pomiaru."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkplaceLighting, NoRows)
{
    // An empty list has no bad reading, so the check passes; it is Oblicz that refuses to work
    // without rows.
    EXPECT_TRUE(lighting::SprawdzDane({}).passed());
    EXPECT_THROW(lighting::Oblicz({}, components(1)), domains::CalcError);
}

using lighting::emergency::Zone;

TEST(EmergencyLighting, ZoneValuesAndUncertainties)
{
    const auto r = lighting::emergency::Oblicz({Zone{{2, 1, 4}}}, components(0.1));
    const auto& z = r.zones[0];
    EXPECT_NEAR(z.SrednieE, 7.0 / 3, 1e-12);
    EXPECT_EQ(z.MinE, 1);
    EXPECT_EQ(z.MaxE, 4);
    EXPECT_EQ(z.StosunekE, 4);
    // For 7/3 the squares are 0,00218 + 0,0049 + 0,01 = 0,01708; the root is 0,1307, doubled
    // 0,261.
    EXPECT_NEAR(z.UEsr, 0.261, 5e-4);
    EXPECT_NEAR(z.UEmin, 2 * std::sqrt(0.0113), 1e-12);  // about 0,213
    // The ratio 4 / 1 combines the relative uncertainties of both extremes: 0,0308 belongs to the
    // maximum (0,08^2 + 0,12^2 + 0,1^2), 0,0113 to the minimum of 1, whose division by 1 is not
    // written out.
    EXPECT_NEAR(z.URown, 2 * 4 * std::hypot(std::sqrt(0.0308) / 4, std::sqrt(0.0113)), 1e-12);
    EXPECT_NEAR(z.URown, 0.92, 5e-3);
    const auto own = lighting::emergency::Oblicz({Zone{{2, 1, 4}}}, ownModel(5, 0.1));
    EXPECT_NEAR(own.zones[0].UEsr, 0.433, 5e-4);
    EXPECT_NEAR(own.zones[0].UEmin, 0.3, 1e-12);
    // Before k the own model gives 0,3 for the maximum and 0,15 for the minimum: 2 * 4 * hypot(0,3
    // / 4, 0,15) = 1,342.
    EXPECT_NEAR(own.zones[0].URown, 1.342, 5e-4);
}

TEST(EmergencyLighting, PointsBelowTheLimitAreUsedAsEntered)
{
    auto m = components(0.1);
    m.GranicaOznaczalnosci = 1;
    // Both zones hold a point below the limit of 1, yet the result carries a single notice.
    const auto r = lighting::emergency::Oblicz({Zone{{0.5, 2}}, Zone{{0.7}}}, m);
    EXPECT_EQ(r.zones[0].MinE, 0.5);
    EXPECT_TRUE(r.notice->startsWith("Wyniki z badań zawierają wartości poniżej granicy oznaczalności = 1. "));
}

struct ZoneRefusal {
    const char* name;
    std::vector<Zone> zones;
    QString message;
    // Zone number counted from 1; 0 when there are no zones to name.
    int row;
};

class EmergencyRefusal : public ::testing::TestWithParam<ZoneRefusal> {};

TEST_P(EmergencyRefusal, ZonesWithoutARatioAreNamed)
{
    try {
        lighting::emergency::Oblicz(GetParam().zones, components(0.1));
        FAIL();
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), GetParam().message);
        EXPECT_EQ(e.table(), "OSWEWWYNIKI");
        EXPECT_EQ(e.row(), GetParam().row);
    }
}

// In no_points the first zone is good, so the refusal must name row 2. In zero_point the 0 stands
// between good points and becomes the minimum, which would be the divisor of the ratio.
INSTANTIATE_TEST_SUITE_P(Cases, EmergencyRefusal, ::testing::Values(
    ZoneRefusal{"no_zones", {}, "Wprowadź wyniki z badań przed wykonaniem obliczeń.", 0},
    ZoneRefusal{"no_points", {Zone{{1}}, Zone{}},
                "Brak wyników pomiarów w punktach pomiarowych strefy w wierszu 2. Wprowadź wyniki pomiarów.", 2},
    ZoneRefusal{"zero_point", {Zone{{3, 0, 2}}},
                "Natężenie oświetlenia w punkcie pomiarowym strefy w wierszu 1 jest równe 0 - nie można obliczyć "
                "stosunku Emax/Emin. Popraw dane.",
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmergencyLighting, PointsWindowMean)
{
    EXPECT_NEAR(*lighting::emergency::pointsMean({2, 1, 4}), 7.0 / 3, 1e-12);
    // No points give an empty result and not 0, which could pass for a measured darkness.
    EXPECT_FALSE(lighting::emergency::pointsMean({}).has_value());
}

// A preset fills only the limits that its point sets and leaves the others empty, so an absent
// limit cannot be mistaken for a limit of 0.
TEST(EmergencyLighting, PresetsOfTheNormsPoints)
{
    using lighting::emergency::presetFor;
    const auto route = presetFor("PN-EN 1838:2005 pkt.4.1 - drogi ewakuacyjne");
    EXPECT_EQ(route->NormaEsr, 1.0);
    EXPECT_EQ(route->NormaEmin, 0.5);
    EXPECT_EQ(route->NormaEmaxDoEmin, 40.0);
    const auto risk = presetFor("PN-EN 1838:2005 pkt.4.3 - strefa wysokiego ryzyka");
    EXPECT_EQ(risk->NormaEsr, 15.0);
    EXPECT_FALSE(risk->NormaEmin.has_value());
    EXPECT_FALSE(risk->NormaEmaxDoEmin.has_value());
    const auto open = presetFor("PN-EN 1838:2005 pkt.4.2 - strefa otwarta");
    EXPECT_FALSE(open->NormaEsr.has_value());
    EXPECT_EQ(open->NormaEmin, 0.5);
    EXPECT_EQ(presetFor("PN-EN 1838:2005 pkt.4.4 - punkty pierwszej pomocy, urządzenia przeciwpożarowe, "
                        "przyciski alarmowa")->NormaEmin, 5.0);
    // Compared exactly: case and spaces count.
    EXPECT_FALSE(presetFor("PN-EN 1838:2005 pkt.4.1 - Drogi ewakuacyjne").has_value());
    EXPECT_FALSE(presetFor("PN-EN 1838:2005 pkt.4.1 - drogi ewakuacyjne ").has_value());
}

}  // namespace

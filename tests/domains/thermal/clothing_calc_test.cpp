/*
 * Checks the insulation of a clothing ensemble, worked out by Oblicz from the insulation of the
 * single garments and a block of uncertainty settings. The garment values are summed into one
 * value in clo, its expanded uncertainty is formed by the chosen mode, and both are also given in
 * SI units through the factor 0,155. An empty garment list or an unknown mode ends in a CalcError
 * instead of a result.
 */
#include "domains/thermal/clothing/clothing_calc.h"

#include "method_blocks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal::clothing;
using domains::MethodBlock;

namespace {

MethodBlock method(int mode, double bwProc, double bwJedn)
{
    return thermal_test::components(mode, bwProc, bwJedn);
}

// The own model beside components that it replaces.
MethodBlock ownModel(int mode, double proc, double units)
{
    MethodBlock m = thermal_test::ownModel(mode, proc, units);
    // These two must have no effect. The expected 0,315728 is 1,65·(0,14135 + 0,05): the own model
    // adds its two parts directly, where components are joined as a root of squares.
    m.NiepewnoscBwProc = 5;
    m.NiepewnoscBwJedn = 0.02;
    return m;
}

struct Case {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A missing value is a garment with no insulation entered, which still counts as a garment; a
    // list with no entries at all is an error.
    std::vector<std::optional<double>> clo;
    MethodBlock method;
    double icl, uclo;
};

class Ensemble : public ::testing::TestWithParam<Case> {};

TEST_P(Ensemble, InsulationInCloAndSIWithItsUncertainty)
{
    const auto& c = GetParam();
    const Result r = Oblicz(c.clo, c.method);
    EXPECT_NEAR(r.CLO, c.icl, 1e-12);
    EXPECT_NEAR(r.CLOSI, 0.155 * c.icl, 1e-12);
    EXPECT_NEAR(r.UCLO, c.uclo, 1e-6);
    EXPECT_NEAR(r.UCLOSI, 0.155 * c.uclo, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ensemble, ::testing::Values(
    // 0,835·1,5 + 0,161; u = √((5 % of 1,4135)² + 0,02²) = 0,073450, k = 2.
    Case{"twoGarments", {1.0, 0.5}, method(2, 5, 0.02), 1.4135, 0.146901},
    Case{"bareGarment", {0.0}, method(1, 0, 0), 0.161, 0.0},
    // An empty insulation counts as 0.
    Case{"emptyClo", {std::nullopt, 1.0}, method(1, 0, 0.1), 0.996, 0.1},
    // Own model 10 % and 0,05 clo: u = 0,19135, k = 1,65.
    Case{"ownModel", {1.0, 0.5}, ownModel(3, 10, 0.05), 1.4135, 0.315728}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClothingInsulation, SIValuesOfTheWorkedExample)
{
    const Result r = Oblicz({1.0, 0.5}, method(2, 5, 0.02));
    EXPECT_NEAR(r.CLOSI, 0.2190925, 1e-9);
    EXPECT_NEAR(r.UCLOSI, 0.0227696, 1e-7);
}

TEST(ClothingInsulation, NoGarmentsIsAnError)
{
    try {
        Oblicz({}, method(2, 5, 0.02));
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Wprowadź elementy odzieży przed wykonaniem obliczeń."));
    }
}

TEST(ClothingInsulation, ModeOutsideOneToThreeHasNoCoverageFactor)
{
    try {
        Oblicz({1.0}, method(0, 5, 0.02));
        FAIL() << "no error";
    } catch (const domains::CalcError& e) {
        // The error names the column of the mode, so the user is led to the setting and not to a
        // garment.
        EXPECT_EQ(e.message(), domains::methodReadErrorText());
        EXPECT_EQ(e.column(), QStringLiteral("OblNiepRozsz"));
    }
}

}  // namespace

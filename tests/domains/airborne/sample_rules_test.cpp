/*
 * Checks the formulas that turn one sample's flow, masses and time into a concentration or a mass
 * change. Empty QVariants and zeros go in beside ordinary numbers, and the expected values show
 * which of them force the result to exactly 0.
 */
#include "domains/airborne/sample_rules.h"

#include <gtest/gtest.h>

TEST(SampleValues, DustConcentrationAndItsZeroRules)
{
    EXPECT_DOUBLE_EQ(DustConcentration(2.0, 0.5, 0.75, 125.0), 1.0);  // 1000 * 0.25 / 250
    EXPECT_EQ(DustConcentration(2.0, 0.5, 0.0, 125.0), 0.0);
    EXPECT_EQ(DustConcentration(QVariant(), 0.5, 0.75, 125.0), 0.0);
    EXPECT_EQ(DustConcentration(0.0, 0.5, 0.75, 125.0), 0.0);
    // A zero first mass is treated as a missing weighing; the plain formula would give 1000 * 0.75
    // / 250 = 3.
    EXPECT_EQ(DustConcentration(2.0, 0.0, 0.75, 125.0), 0.0);
    EXPECT_EQ(DustConcentration(2.0, 0.5, 0.75, QVariant()), 0.0);
}

TEST(SampleValues, ChemicalConcentrationAndItsZeroRules)
{
    EXPECT_DOUBLE_EQ(ChemicalConcentration(0.5, 0.02, 240.0), 1000 * 0.02 / 120);
    EXPECT_EQ(ChemicalConcentration(QVariant(), 0.02, 240.0), 0.0);
    EXPECT_EQ(ChemicalConcentration(0.5, 0.0, 240.0), 0.0);  // by the formula
    EXPECT_EQ(ChemicalConcentration(0.5, 0.02, 0.0), 0.0);
}

TEST(SampleValues, ControlFilterMassChange)
{
    EXPECT_DOUBLE_EQ(FilterMassChange(0.5, 0.375), 0.125);
    EXPECT_DOUBLE_EQ(FilterMassChange(0.5, 0.75), -0.25);
    // An empty first mass counts as 0 and the sign is kept: 0 - 0.25.
    EXPECT_DOUBLE_EQ(FilterMassChange(QVariant(), 0.25), -0.25);
}

/*
 * Checks the arithmetic behind an uncertainty budget without a window or a database. A row's
 * uncertainty is divided by its divisor, the divisor is matched to a named distribution, and the
 * rows are then combined by root sum of squares, separately for percent and for units. The texts
 * use a decimal comma and four decimals, and the value handed back is the rounded one.
 */
#include "lab/uncertainty_budget_calc.h"

#include <gtest/gtest.h>

namespace {

using lab::BudgetRow;
using lab::DistributionShape;

TEST(StandardUncertainty, UOverK)
{
    // 4.898 / 2.449 = 2; a divisor of 1 leaves the value unchanged.
    EXPECT_DOUBLE_EQ(lab::standardUncertainty(4.898, 2.449, 1), 2.0);  // triangular
    EXPECT_DOUBLE_EQ(lab::standardUncertainty(3.0, 1.0, 1), 3.0);
    struct Case {
        std::optional<double> u;
        std::optional<double> k;
        const char* column;
    };
    // A zero divisor is treated like a missing one: both name the distribution column, while a
    // missing uncertainty names its own. The row number passed in comes back unchanged in the
    // error.
    for (const Case c : {Case{std::nullopt, 2.0, "NiepewnoscRoz"}, Case{1.0, std::nullopt, "Rozklad"},
                         Case{1.0, 0.0, "Rozklad"}}) {
        try {
            lab::standardUncertainty(c.u, c.k, 3);
            // Reached only when nothing was thrown, so a missing error fails the case by its
            // column name.
            ADD_FAILURE() << c.column;
        } catch (const lab::BudgetError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Wypełnij wszystkie pola rekordu (wiersza)."));
            EXPECT_EQ(e.column(), QString::fromLatin1(c.column));
            EXPECT_EQ(e.row(), 3);
        }
    }
}

// An empty text together with no shape means the divisor belongs to no known distribution.
struct ShownCase {
    std::optional<double> k;
    const char* text;
    std::optional<DistributionShape> shape;
};

// Instantiated under the prefix Ks, so these cases run as "Ks/Distributions", apart from the plain
// tests below that use the same suite name.
class Distributions : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Distributions, ShownForAStoredK)
{
    const auto shown = lab::shownDistribution(GetParam().k);
    EXPECT_EQ(shown.text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(shown.shape, GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Ks, Distributions,
    ::testing::Values(ShownCase{1.0, "normalny k=1", DistributionShape::Normal},
                      ShownCase{1.65, "normalny k=1,65", DistributionShape::Normal},
                      ShownCase{2.0, "normalny k=2", DistributionShape::Normal},
                      ShownCase{3.0, "normalny k=3", DistributionShape::Normal},
                      // The stored k of a rounded text shows one decimal more.
                      ShownCase{2.449, "trójkątny k=2,449", DistributionShape::Triangular},
                      ShownCase{1.732, "równomierny k=1,732", DistributionShape::Rectangular},
                      ShownCase{3.464, "równomierny k=3,464", DistributionShape::Rectangular},
                      ShownCase{1.414, "rozkład U k=1,414", DistributionShape::UShape},
                      // Exclusive bounds; integers compare for equality; no k, no text.
                      ShownCase{1.64, "", std::nullopt}, ShownCase{2.46, "", std::nullopt},
                      ShownCase{2.0001, "", std::nullopt}, ShownCase{std::nullopt, "", std::nullopt}));

TEST(Distributions, OfferedTextsStoreTheirK)
{
    EXPECT_EQ(lab::distributions().size(), 8u);
    // The offered text is rounded to two decimals, but the stored divisor keeps three: "2,45"
    // stores 2.449.
    EXPECT_EQ(lab::kOfOfferedText(QStringLiteral("trójkątny k=2,45")), 2.449);
    EXPECT_EQ(lab::kOfOfferedText(QStringLiteral("rozkład U k=1,41")), 1.414);
    EXPECT_EQ(lab::kOfOfferedText(QStringLiteral("normalny k=1,65")), 1.65);
    // The shown forms and other texts are not offered: k stays as it was.
    EXPECT_FALSE(lab::kOfOfferedText(QStringLiteral("trójkątny k=2,449")).has_value());
    EXPECT_FALSE(lab::kOfOfferedText(QStringLiteral("normalny")).has_value());
    // Every offered distribution must survive the round trip: its stored divisor has to fall
    // within the range that gives its own shown text.
    for (const auto& d : lab::distributions())
        EXPECT_EQ(lab::shownDistribution(d.k).text, d.shown);
}

TEST(Distributions, GivenIn)
{
    EXPECT_TRUE(lab::inPercentOfText(QStringLiteral("w %")));
    EXPECT_FALSE(lab::inPercentOfText(QStringLiteral("w jednostkach")));
    // The whole text has to match; a bare percent sign does not count.
    EXPECT_FALSE(lab::inPercentOfText(QStringLiteral("%")));
    EXPECT_EQ(lab::inPercentText(false), QStringLiteral("w jednostkach"));
}

TEST(CombinedUncertainty, RootSumOfSquaresPerGroup)
{
    // Percent rows: the root of 9 + 16 is 5. The units row stands alone, so its sum is the value
    // itself, 0.123456, shown as 0,1235.
    const auto c = lab::combinedUncertainty({{true, 3.0}, {true, 4.0}, {false, 0.123456}});
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->percentText, QStringLiteral("5,0000"));
    EXPECT_EQ(c->unitsText, QStringLiteral("0,1235"));
    EXPECT_DOUBLE_EQ(c->percentHandedBack, 5.0);
    EXPECT_DOUBLE_EQ(c->unitsHandedBack, 0.1235);  // the box's rounding, not the sum
    EXPECT_DOUBLE_EQ(c->units, 0.123456);
}

TEST(CombinedUncertainty, EmptyGroupAndNoRows)
{
    // A group without rows counts as zero as long as the other group has one. With no rows at all
    // there is no result, which lets a caller keep the values it had.
    const auto c = lab::combinedUncertainty({{true, 2.0}});
    EXPECT_EQ(c->unitsText, QStringLiteral("0,0000"));
    EXPECT_DOUBLE_EQ(c->unitsHandedBack, 0.0);
    EXPECT_FALSE(lab::combinedUncertainty({}).has_value());
}

TEST(CombinedUncertainty, BoxKeepsTenSignificantDigits)
{
    // Ten significant digits are kept first, then four decimals are written: 1234567.123456
    // becomes 1234567.123 and so ends in "1230", while 123456.123456 still has room for the fourth
    // decimal.
    EXPECT_EQ(lab::boxText(0.00005), QStringLiteral("0,0001"));
    EXPECT_EQ(lab::boxText(123456.123456), QStringLiteral("123456,1235"));
    EXPECT_EQ(lab::boxText(1234567.123456), QStringLiteral("1234567,1230"));
}

}  // namespace

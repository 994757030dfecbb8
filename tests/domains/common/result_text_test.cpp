/*
 * Checks the helpers that calculations share for results near the limit of quantification and for
 * log-normal statistics. One group reads the substitution mode from the method's text and applies
 * it to the limit; another turns numbers into Polish result texts and notices with a decimal
 * comma. The last group feeds logNormalStats a sum of decimal logs together with the logs
 * themselves and reads back the mean, limits and spread factor. Parameterised cases cover modes
 * and number formats, plain tests the rest.
 */
#include "domains/calc_error.h"
#include "domains/lognormal_calc.h"
#include "domains/result_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using domains::CalcError;

struct Pole1dCase {
    std::optional<QString> text;
    int mode;
};

class Pole1d : public ::testing::TestWithParam<Pole1dCase> {};

TEST_P(Pole1d, ReadsTheMode)
{
    EXPECT_EQ(domains::loqSubstitutionMode(GetParam().text), GetParam().mode);
}

// Missing, empty and blank texts all fall back to mode 1, so a method without an entry still gets
// a result.
INSTANTIATE_TEST_SUITE_P(Texts, Pole1d,
                         ::testing::Values(Pole1dCase{std::nullopt, 1}, Pole1dCase{QString(), 1},
                                           Pole1dCase{QStringLiteral(" "), 1}, Pole1dCase{QStringLiteral("1"), 1},
                                           Pole1dCase{QStringLiteral("2"), 2}, Pole1dCase{QStringLiteral("3"), 3}));

TEST(Pole1d, NoWholeNumberIsAMethodError)
{
    // A decimal number and two numbers in one text are refused as well; nothing is rounded or cut
    // off to make a mode.
    for (const char* bad : {"x", "2,5", "1 2"}) {
        try {
            domains::loqSubstitutionMode(QString::fromLatin1(bad));
            // This records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.column(), QStringLiteral("POLE1D"));
            EXPECT_EQ(e.table(), QStringLiteral("METODYBADLAB"));
        }
    }
}

TEST(Pole1d, OnlyModeTwoHalves)
{
    EXPECT_DOUBLE_EQ(domains::substitutedLoq(0.05, 2), 0.025);
    EXPECT_DOUBLE_EQ(domains::substitutedLoq(0.05, 1), 0.05);
    // Mode 3 is accepted by the reader but leaves the limit whole, as mode 1 does.
    EXPECT_DOUBLE_EQ(domains::substitutedLoq(0.05, 3), 0.05);
}

struct TextCase {
    double value;
    int decimals;
    const char* text;
};

class ResultText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ResultText, FixedWithPrecisionTen)
{
    EXPECT_EQ(domains::resultText(GetParam().value, GetParam().decimals), QString::fromLatin1(GetParam().text));
}

// 2.675 gives 2,68 although the nearest double lies slightly below it, which fits rounding to ten
// digits before the decimals. -0.004 loses its minus sign once it rounds to zero. Digits beyond
// the tenth are padded with zeros: 1234567.123 becomes 1234567,12300.
INSTANTIATE_TEST_SUITE_P(
    Values, ResultText,
    ::testing::Values(TextCase{0.520833, 2, "0,52"}, TextCase{1.125, 2, "1,13"}, TextCase{0.0, 3, "0,000"},
                      TextCase{15.0, 2, "15,00"}, TextCase{2.675, 2, "2,68"}, TextCase{-0.004, 2, "0,00"},
                      // Ten significant digits at the most: the eleventh is rounded away.
                      TextCase{1234567.123456, 5, "1234567,12300"}, TextCase{123456789.987, 4, "123456790,0000"},
                      TextCase{9876543210.0, 2, "9876543210,00"},
                      // More than ten digits before the comma: exponent form.
                      TextCase{12345678901.0, 2, "1,23456789E10"}));

TEST(ResultText, BelowTheLimit)
{
    EXPECT_EQ(domains::belowLoqText(0.0520833, 2), QStringLiteral("poniżej 0,05"));
}

TEST(ResultText, NoticeOfEachWording)
{
    // In mode 1 the limit is named whole, even though a wording for the half is passed in.
    EXPECT_EQ(domains::belowLoqNotice(0.05, QStringLiteral("mg"), 1, domains::HalfWording::LowerLimitValue),
              QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,05mg , przyjęto w obliczeniach "
                             "wskaźnika ekspozycji granicę oznaczalności."));
    EXPECT_EQ(domains::belowLoqNotice(0.05, QStringLiteral("mg"), 2, domains::HalfWording::LowerLimitValue),
              QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,05mg , przyjęto w obliczeniach "
                             "połowę wartości dolnej granicy oznaczalności."));
    // The same mode with the other wording. The limit is written without padding, 0,5 and not
    // 0,50, and the unit follows with no space.
    EXPECT_EQ(domains::belowLoqNotice(0.5, QStringLiteral("ppm"), 2, domains::HalfWording::Limit),
              QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,5ppm , przyjęto w obliczeniach "
                             "połowę granicy oznaczalności."));
}

TEST(LogNormal, ThreeDecadesReadings)
{
    // 1, 10 and 100: mean log 1, SS 2, SE = sqrt(1/3), t(2 df) = 4,3027.
    const auto st = domains::logNormalStats(0.0 + 1.0 + 2.0, {0.0, 1.0, 2.0});
    EXPECT_EQ(st.n, 3);
    EXPECT_DOUBLE_EQ(st.geometricMean(), 10.0);
    EXPECT_NEAR(st.stdError, std::sqrt(1.0 / 3.0), 1e-12);
    EXPECT_NEAR(st.upper(), std::pow(10.0, 1.0 + 4.3027 * std::sqrt(1.0 / 3.0)), 1e-9);
    // A plain number guards against an error shared by the code and the formula above: 1 + 4.3027
    // * 0.57735 = 3.484, and 10^3.484 is about 3049.
    EXPECT_NEAR(st.upper(), 3049.0, 1.0);
    EXPECT_NEAR(st.lower(), 0.0328, 1e-4);
    EXPECT_NEAR(st.spreadFactor(), std::pow(10.0, std::sqrt(1.0 / 3.0)), 1e-12);
}

TEST(LogNormal, FewValuesHaveNoSpread)
{
    const auto one = domains::logNormalStats(std::log10(0.4), {std::log10(0.4)});
    EXPECT_NEAR(one.geometricMean(), 0.4, 1e-12);
    // One value leaves no degree of freedom, so both limits stay at 10^0 = 1 and aren't tied to
    // the mean of 0.4.
    EXPECT_DOUBLE_EQ(one.upper(), 1.0);
    EXPECT_DOUBLE_EQ(one.lower(), 1.0);
    EXPECT_DOUBLE_EQ(one.spreadFactor(), 0.0);  // 10^0 is exactly 1: no spread

    const auto none = domains::logNormalStats(0.0, {});
    EXPECT_EQ(none.n, 0);
    // No values means a mean log of 0 and not a division by zero. The resulting 1 looks like a
    // real mean, so callers have to exclude empty series themselves.
    EXPECT_DOUBLE_EQ(none.geometricMean(), 1.0);

    // Equal values: a spread of zero, also taken as no spread.
    const auto same = domains::logNormalStats(2 * std::log10(3.0), {std::log10(3.0), std::log10(3.0)});
    EXPECT_DOUBLE_EQ(same.spreadFactor(), 0.0);
    // With two equal values the limits are computed, and a standard error of 0 puts them on the
    // mean; a single value gives 1 instead.
    EXPECT_NEAR(same.upper(), 3.0, 1e-12);
}

TEST(LogNormal, ShortTermSeriesHaveNoLimits)
{
    // The last argument switches the limits off. Their logs stay 0 while the standard error is
    // still computed.
    const auto st = domains::logNormalStats(3.0, {0.0, 1.0, 2.0}, false);
    EXPECT_GT(st.stdError, 0.0);
    EXPECT_DOUBLE_EQ(st.upperLog, 0.0);
    EXPECT_DOUBLE_EQ(st.lowerLog, 0.0);
}

}  // namespace

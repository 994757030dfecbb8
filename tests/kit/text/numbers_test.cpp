/*
 * Pins the exact text that numbers, dates and times are written as, with a decimal comma, and what
 * the parsers accept in return. Two value-parameterized suites feed table rows to formatFixed and
 * formatGeneral, so a new formatting case is just another row. The plain tests below call the
 * parsers directly; these return an optional, which is empty when the input is rejected.
 */
#include "kit/text/numbers.h"

#include <gtest/gtest.h>
#include <string>

using namespace kit::text;

struct FixedCase {
    double value;
    // May be negative: the row with 12.0 and -1 expects the same text as zero decimals would give.
    int decimals;
    const char* text;
};

class FixedForm : public ::testing::TestWithParam<FixedCase> {};

// Rounding works on the decimal reading, not the stored binary value. 2.675 is stored slightly
// below the half, so rounding the exact double would give 2,67 where 2,68 is expected.
TEST_P(FixedForm, RoundsHalfAwayOnTheNumberAsItReads)
{
    const auto& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Vectors, FixedForm, ::testing::Values(
    FixedCase{85.25, 1, "85,3"}, FixedCase{0.125, 2, "0,13"}, FixedCase{2.675, 2, "2,68"},
    FixedCase{-0.004, 2, "0,00"}, FixedCase{-0.005, 2, "-0,01"}, FixedCase{0.0, 3, "0,000"},
    FixedCase{1.005, 2, "1,01"}, FixedCase{9.995, 2, "10,00"}, FixedCase{99.5, 0, "100"},
    FixedCase{-2.5, 0, "-3"}, FixedCase{123456789.0, 1, "123456789,0"}, FixedCase{0.0004, 3, "0,000"},
    FixedCase{0.0005, 3, "0,001"}, FixedCase{1e-20, 2, "0,00"}, FixedCase{12.0, -1, "12"},
    FixedCase{1e21, 0, "1000000000000000000000"},
    // Computed halves that read as halves at 15 digits: 0.7/0.8 is 0.8749999999999999.
    FixedCase{0.7 / 0.8, 2, "0,88"}, FixedCase{-0.7 / 0.8, 2, "-0,88"}, FixedCase{1.15 * 3, 1, "3,5"},
    FixedCase{0.87499999999999, 2, "0,87"}));

struct GeneralCase {
    double value;
    const char* text;
};

class GeneralForm : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, FifteenDigitsNoTrailingZeros)
{
    EXPECT_EQ(formatGeneral(GetParam().value), QString::fromLatin1(GetParam().text));
}

// Plain form holds at 0.0001 and at 15 integer digits; 1.5e-5 and 1e15 switch to an exponent,
// written without plus sign or padding.
INSTANTIATE_TEST_SUITE_P(Vectors, GeneralForm, ::testing::Values(
    GeneralCase{1.5e-5, "1,5E-5"}, GeneralCase{0.0001, "0,0001"}, GeneralCase{0.1 + 0.2, "0,3"},
    GeneralCase{85.0, "85"}, GeneralCase{-12.5, "-12,5"}, GeneralCase{0.0, "0"},
    GeneralCase{1e15, "1E15"}, GeneralCase{123456789012345.0, "123456789012345"},
    GeneralCase{2.0 / 3.0, "0,666666666666667"},
    // Sixteen nines read as a one at 15 digits, the exponent form following the carry.
    GeneralCase{0.9999999999999999, "1"}, GeneralCase{-999999999999999.9, "-1E15"},
    GeneralCase{1.7976931348623157e308, "1,79769313486232E308"}, GeneralCase{5e-324, "5E-324"}));

TEST(NumberParsing, AcceptsOnlyTheDecimalComma)
{
    EXPECT_EQ(parseNumber(u"85,3"), 85.3);
    EXPECT_EQ(parseNumber(u" -0,5 "), -0.5);
    EXPECT_EQ(parseNumber(u"1,5E-5"), 1.5e-5);
    EXPECT_EQ(parseNumber(u",5"), 0.5);
    EXPECT_EQ(parseNumber(u"12"), 12.0);
    EXPECT_EQ(parseNumber(u"+2,5e+3"), 2500.0);
    EXPECT_EQ(parseNumber(u"-,25"), -0.25);
    EXPECT_EQ(parseNumber(u"7,"), 7.0);
    // 81 digits are far more than a double can hold, yet the input must be parsed, not refused or
    // cut short.
    EXPECT_EQ(parseNumber(QString(80, QLatin1Char('1')) + QStringLiteral(",5")), std::stod(std::string(80, '1') + ".5"));
    // U+0663 is an Arabic-Indic digit, which a Unicode-aware digit test would let through.
    for (const char16_t* bad : {u"85.3", u"1 000", u"", u"abc", u"1,2,3", u"-", u"1e", u"inf", u",", u"+", u"1e+",
                                u"1,5x", u"\u0663", u"1\u0663", u"e5", u"--1", u"1E1,5"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(parseInteger(u" -42 "), -42);
    EXPECT_EQ(parseInteger(u"+7"), 7);
    // The twenty nines exceed even an unsigned 64-bit integer, so overflow must yield no value
    // rather than a wrapped or clamped one.
    for (const char16_t* bad : {u"", u"-", u"4,2", u"1e3", u"99999999999999999999", u"\u0663"})
        EXPECT_FALSE(parseInteger(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(DateForms, DayMonthYearWhateverTheUserLocale)
{
    EXPECT_EQ(formatDate(QDate(2024, 3, 15)), "15.03.2024");
    EXPECT_EQ(formatDate(QDate()), "");
    EXPECT_EQ(parseDate(u"15.03.2024"), QDate(2024, 3, 15));
    EXPECT_EQ(parseDate(u"1.3.2024"), QDate(2024, 3, 1));
    EXPECT_FALSE(parseDate(u"03/15/2024").has_value());
    // Matches the pattern but names no real day, so it is refused instead of rolling over into
    // March.
    EXPECT_FALSE(parseDate(u"31.02.2024").has_value());
    EXPECT_EQ(formatTime(QTime(8, 5)), "08:05");
    EXPECT_EQ(parseTime(u"8:05"), QTime(8, 5));
    EXPECT_FALSE(parseTime(u"25:00").has_value());
}

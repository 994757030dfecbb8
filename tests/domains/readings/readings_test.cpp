/*
 * Checks how a text of measured values becomes numbers, and how a bad value is reported. A text is
 * split into readings by the set of characters to keep, each reading is converted with a decimal
 * comma, and the numbers go on to the means, the spread and the range. ReadingsCheck runs the same
 * conversion cell by cell, remembers the first failure and hands it out as a DataCheck, whose
 * error carries message, table, row and column. Splitting itself refuses nothing, so refusals come
 * from the conversion and from the search for dropped signs and exponents.
 */
#include "domains/readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace domains;

namespace {

struct SplitCase {
    const char16_t* text;
    ReadingChars kept;
    QStringList readings;
};

class Splitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitter, KeepsOnlyItsCharactersAndSeparatesOnSpaceAndSemicolon)
{
    const auto& c = GetParam();
    EXPECT_EQ(RozbijOdczyty(QStringView(c.text), c.kept), c.readings) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Splitter, ::testing::Values(
    SplitCase{u"85,1 86,3;87", ReadingChars::Digits, {"85,1", "86,3", "87"}},
    SplitCase{u"85,1;;  86,3 ", ReadingChars::Digits, {"85,1", "86,3"}},
    // A point is dropped, not a separator: 85.5 reads as 855.
    SplitCase{u"85.5", ReadingChars::Digits, {"855"}},
    // A letter neither ends nor extends a reading.
    SplitCase{u"5a0 8x", ReadingChars::Digits, {"50", "8"}},
    SplitCase{u"", ReadingChars::Digits, {}},
    SplitCase{u" ;abc; ", ReadingChars::Digits, {}},
    SplitCase{u"-3,5 1/2", ReadingChars::Digits, {"3,5", "12"}},
    // Thermal lists keep the minus sign.
    SplitCase{u"21,5; 22 -3,5x", ReadingChars::DigitsMinus, {"21,5", "22", "-3,5"}},
    SplitCase{u"12,5; 13 -1,5 x14", ReadingChars::DigitsMinus, {"12,5", "13", "-1,5", "14"}},
    // Noise emission pairs keep the slash.
    SplitCase{u"45,2/30; 46,0/30", ReadingChars::DigitsSlash, {"45,2/30", "46,0/30"}},
    SplitCase{u"/", ReadingChars::DigitsSlash, {"/"}}));

// The old entry "stare" must be gone after the first call, and the empty text must leave an empty
// list, not the readings of the call before. A caller can therefore reuse one list for many cells.
TEST(Splitter, ClearsTheListItFills)
{
    QStringList list{"stare"};
    RozbijOdczyty(u"1 2", list);
    EXPECT_EQ(list, QStringList({"1", "2"}));
    RozbijOdczyty(u"", list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Conversion, DecimalCommaOnlyAndOneComma)
{
    // The comparison is exact: the text 85,1 has to give the same double as the literal 85.1, so a
    // conversion that builds up rounding errors fails here.
    EXPECT_EQ(convertReading(u"85,1"), 85.1);
    EXPECT_EQ(convertReading(u"855"), 855.0);
    for (const char16_t* bad : {u"85,1,2", u",", u"", u"1-2"})
        EXPECT_FALSE(convertReading(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    // The lone x leaves no characters to keep, so it adds no reading and is no error.
    EXPECT_EQ(convertReadings(u"1;2,5 x"), std::vector<double>({1.0, 2.5}));
    // One bad reading refuses the whole list; the good 1 before it is not returned on its own.
    EXPECT_FALSE(convertReadings(u"1 2,,5").has_value());
    // Empty text is a success with no numbers, which differs from the missing value that stands
    // for a failed conversion.
    EXPECT_EQ(convertReadings(u"")->size(), 0u);
}

TEST(KeyFilter, ListCellsTakeDigitsSeparatorsCommaAndBackspace)
{
    // The \b is the Backspace character; a filter that refused it would stop the user from
    // deleting in a list cell.
    for (QChar c : QStringLiteral("0123456789 ,;\b"))
        EXPECT_TRUE(listKeyAccepted(c)) << int(c.unicode());
    for (QChar c : QStringLiteral(".-/aE\t"))
        EXPECT_FALSE(listKeyAccepted(c)) << int(c.unicode());
}

TEST(Pairs, LevelIsTheTextBeforeTheFirstSlash)
{
    EXPECT_EQ(pairLevel(u"45,2/30")->toString(), "45,2");
    // Only the first slash counts, so 45/30/2 gives 45 and not 45/30. A missing slash or nothing
    // before it gives no level at all, as the next three lines show.
    EXPECT_EQ(pairLevel(u"45/30/2")->toString(), "45");
    EXPECT_FALSE(pairLevel(u"/30").has_value());
    EXPECT_FALSE(pairLevel(u"45").has_value());
    EXPECT_FALSE(pairLevel(u"/").has_value());
}

struct StatsCase {
    std::vector<double> values;
    double mean, rms, stdErr;
};

class Statistics : public ::testing::TestWithParam<StatsCase> {};

TEST_P(Statistics, MeanRmsAndStandardDeviationOfTheMean)
{
    const auto& c = GetParam();
    // The means are compared almost exactly, while the other two expected values are written to
    // five decimals and so get a tolerance of 1e-5. A single value has no spread and an empty list
    // gives 0 throughout, where the plain formulas would divide by zero.
    EXPECT_NEAR(mean(c.values), c.mean, 1e-12);
    EXPECT_NEAR(rms(c.values), c.rms, 1e-5);
    EXPECT_NEAR(meanStdError(c.values), c.stdErr, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Statistics, ::testing::Values(
    // 100, 110, 120: Tm 110, u = 10 / sqrt(3).
    StatsCase{{100, 110, 120}, 110, 110.30261, 5.77350},
    // 0,3 and 0,4: r.m.s. 0,35355 (not the mean 0,35), spread 0,05.
    StatsCase{{0.3, 0.4}, 0.35, 0.35355, 0.05},
    StatsCase{{7}, 7, 7, 0},
    StatsCase{{}, 0, 0, 0}));

TEST(Statistics, EnergyMeanOfLevels)
{
    // 80 and 86 dB: 10 lg((10^8 + 10^8,6) / 2), about 83,96, not 83.
    EXPECT_NEAR(energyMeanLevel({80, 86}), 10 * std::log10((1e8 + std::pow(10, 8.6)) / 2), 1e-9);
    // Equal levels must average to themselves, whatever their number.
    EXPECT_NEAR(energyMeanLevel({85, 85, 85}), 85, 1e-12);
    // With no levels the result is 0, not the infinity or NaN that a logarithm of an empty mean
    // would give.
    EXPECT_EQ(energyMeanLevel({}), 0.0);
}

TEST(Statistics, RangeReadsAsItsDecimalValue)
{
    // 83,1 has no exact binary form, so a plain subtraction may miss 3,1 by more than this
    // comparison allows; the range has to come out as the decimal value a reader would work out.
    EXPECT_DOUBLE_EQ(readingsRange({80, 81, 83.1}), 3.1);
    EXPECT_EQ(readingsRange({80.1, 83.1}), 3.0);  // 83,1 - 80,1 is 3,0, not a hair above
    EXPECT_EQ(readingsRange({85}), 0.0);
    EXPECT_EQ(readingsRange({}), 0.0);
}

TEST(Check, NamesColumnRowAndTableOfTheFirstBadReading)
{
    // The arguments are the table, the text before the column number and the text after the row
    // number. Each cell call then gives row, column number, column name and text, so cell(2, 4,
    // ...) reads "kolumna 4, wiersz 2".
    ReadingsCheck check("HALWYNIKI", "Błąd danych: kolumna ", " ! Popraw dane.");
    ASSERT_TRUE(check.cell(1, 3, "LAEQi", u"85 86").has_value());
    EXPECT_FALSE(check.cell(2, 4, "LAMaks", u"85,1,2").has_value());
    EXPECT_FALSE(check.cell(3, 2, "CzasEksp", u"x,,").has_value());  // later cells change nothing
    const DataCheck r = check.result();
    // The error is dereferenced below, so the test must stop here if there is none.
    ASSERT_FALSE(r.passed());
    EXPECT_EQ(r.error->message(), "Błąd danych: kolumna 4, wiersz 2 ! Popraw dane.");
    EXPECT_EQ(r.error->table(), "HALWYNIKI");
    EXPECT_EQ(r.error->row(), 2);
    EXPECT_EQ(r.error->column(), "LAMaks");
}

TEST(Check, PairsConvertOnlyTheirLevels)
{
    ReadingsCheck check("HALSRDWYNIKI", "h ", " t", ReadingChars::DigitsSlash);
    // Four entries give two numbers: 45,2/30 gives 45,2; /30 and 46 have no level and are skipped
    // without an error; 47/1,,5 gives 47, because the part after the slash is not converted and
    // its two commas do no harm.
    EXPECT_EQ(check.cell(1, 3, "LAK", u"45,2/30; /30; 46; 47/1,,5", true), std::vector<double>({45.2, 47}));
    // Here the level itself is "4,5,", with two commas, so the cell fails.
    EXPECT_FALSE(check.cell(2, 3, "LAK", u"4,5,/30", true).has_value());
    EXPECT_EQ(check.result().error->message(), "h 3, wiersz 2 t");
}

TEST(DirectReadingCheck, EightHourTableThenShortTermTable)
{
    // An empty cell passes this check.
    EXPECT_TRUE(CheckDataGT({"0,5 0,7", ""}, {"1"}).passed());
    // Both tables hold a bad cell, and the eight-hour one is reported because it is checked first.
    // The bad text is the second in its list, hence row 2: rows count from 1.
    const DataCheck eightHour = CheckDataGT({"0,5", "1,,2"}, {"x,,"});
    EXPECT_EQ(eightHour.error->message(),
              "Błąd danych, tabela \"Ocena zgodności warunków pracy z NDS\": kolumna 3, wiersz 2 ! Popraw dane.");
    EXPECT_EQ(eightHour.error->table(), "CHEMTOKWYNIKI");
    const DataCheck shortTerm = CheckDataGT({"0,5"}, {"1", "2", ",,"});
    EXPECT_EQ(shortTerm.error->message(),
              "Błąd danych, tabela \"Ocena zgodności warunków pracy z NDSCh\": kolumna 3, wiersz 3 ! Popraw dane.");
    EXPECT_EQ(shortTerm.error->table(), "CHEMTOKCHWYNIKI");
    EXPECT_EQ(shortTerm.error->column(), "Stezenie");
}

}  // namespace

namespace {

TEST(Check, AFilledCellNeedsANumber)
{
    ReadingsCheck check("DRGOGWYNIKI", "Błąd danych: kolumna ", " ! Popraw dane.");
    EXPECT_EQ(check.filledCell(1, 3, "CzasEksp", u"480"), std::vector<double>({480}));
    // The text is not empty, but splitting it leaves no reading. convertReadings takes such a list
    // as zero numbers, while filledCell refuses it and adds its own sentence to the message.
    EXPECT_FALSE(check.filledCell(2, 4, "Ax", u" ; x").has_value());
    EXPECT_EQ(check.result().error->message(), "Błąd danych: kolumna 4, wiersz 2 ! Popraw dane. Brak wyniku pomiaru.");
    EXPECT_EQ(check.result().error->column(), "Ax");
}

}  // namespace

namespace {

TEST(Check, AResultThatIsNoFiniteNumberIsRefused)
{
    // A huge value is still accepted as long as it is finite; only infinity and NaN are refused.
    EXPECT_NO_THROW(requireFinite(1e300, "HALZLEC", 0, "LEX8h"));
    try {
        requireFinite(std::numeric_limits<double>::infinity(), "HALWYNIKI", 2, "LAEQj");
        // Reached only if the call above did not throw; without it the test would pass with no
        // exception at all.
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.message(), "Wynik obliczeń przekracza zakres liczb (LAEQj, wiersz 2). Sprawdź wprowadzone wyniki pomiarów.");
        EXPECT_EQ(e.table(), "HALWYNIKI");
        EXPECT_EQ(e.row(), 2);
    }
    EXPECT_THROW(requireFinite(std::nan(""), "HALZLEC", 0, "LEX8h"), CalcError);
}

}  // namespace

namespace {

// A list from a file or a paste may hold what the splitter would drop without ending the
// reading, and so read another number: a sign ("-10" as 10) or an exponent ("1e300" as 1300).
TEST(Check, ASignOrAnExponentTheSplitterWouldDropStopsTheCheck)
{
    // Each text is run with the set of kept characters that decides its outcome: +3 is refused
    // even where the minus sign is kept, and -3,5 passes there although -10 is refused among plain
    // digits. The part named is the whole entry between separators, so 52,8/-10 is quoted with its
    // level.
    const struct {
        const char16_t* text;
        ReadingChars kept;
        const char16_t* part;  // the part named; nullptr: none
    } cases[] = {
        {u"85 -10", ReadingChars::Digits, u"-10"},
        {u"1e300", ReadingChars::Digits, u"1e300"},
        {u"85;+3 86", ReadingChars::Digits, u"+3"},
        {u"2E5", ReadingChars::Digits, u"2E5"},
        {u"\u22125", ReadingChars::Digits, u"\u22125"},
        {u"52,8/-10", ReadingChars::DigitsSlash, u"52,8/-10"},
        {u"21,5 +3", ReadingChars::DigitsMinus, u"+3"},
        {u"1e3", ReadingChars::DigitsMinus, u"1e3"},
        // What the list keeps, and a letter that stands beside no digit, read as before.
        {u"21,5 -3,5", ReadingChars::DigitsMinus, nullptr},
        {u"85,1 86 e", ReadingChars::Digits, nullptr},
        {u"85.5 8x", ReadingChars::Digits, nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const auto part = droppedSignOrExponent(text, c.kept);
        ReadingsCheck check("HALWYNIKI", "Błąd danych: kolumna ", " ! Popraw dane.", c.kept);
        // The returned numbers are not needed; the call is made for the failure it records in
        // check.
        check.cell(2, 3, "LAEQi", text);
        if (!c.part) {
            EXPECT_FALSE(part.has_value());
            EXPECT_TRUE(check.result().passed());
            continue;
        }
        // A failed ASSERT leaves the whole test, so the cases after it are not run; the EXPECT
        // lines let the loop go on.
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(*part, QString::fromUtf16(c.part));
        EXPECT_FALSE(convertReadings(text, c.kept).has_value());
        ASSERT_FALSE(check.result().passed());
        EXPECT_EQ(check.result().error->message(), "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane. Odczyt \"" +
                                                       QString::fromUtf16(c.part) +
                                                       "\" zawiera znak lub wykładnik liczby, których lista odczytów "
                                                       "nie przyjmuje.");
        EXPECT_EQ(check.result().error->column(), "LAEQi");
    }
}

}  // namespace

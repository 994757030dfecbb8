/*
 * Checks the rules that work without a database: adding months to a control date, deciding whether
 * an item gets a next control date, turning flags into words and back, and looking up the domain
 * list. The month cases are a table fed through one parameterized test; the others are direct
 * calls compared with literal results.
 */
#include "kit/error.h"
#include "core/domain_list.h"
#include "lab/equipment_rules.h"

#include <gtest/gtest.h>

struct MonthCase {
    QDate from;
    int months;
    QDate to;
};

class AddMonths : public ::testing::TestWithParam<MonthCase> {};

// A day up to the 28th exists in every month and is kept. A later day moves to the first of the
// month after the target, even where the target month has that day: 29 March plus one month gives
// 1 May, not 29 April.
TEST_P(AddMonths, MovesWholeMonthsAndDaysAfterThe28thGoToTheFirstOfTheNextMonth)
{
    EXPECT_EQ(DodajMiesiace(GetParam().from, GetParam().months), GetParam().to);
}

// The cases cover year ends in both directions and a zero interval, which still moves 29 November
// to 1 December. Example: 31.12.2023 plus 12 months aims at December 2024 and so ends on
// 01.01.2025.
INSTANTIATE_TEST_SUITE_P(Vectors, AddMonths, ::testing::Values(
    MonthCase{{2023, 10, 15}, 2, {2023, 12, 15}}, MonthCase{{2023, 12, 15}, 12, {2024, 12, 15}},
    MonthCase{{2023, 11, 15}, 13, {2024, 12, 15}}, MonthCase{{2023, 1, 30}, 1, {2023, 3, 1}},
    MonthCase{{2023, 12, 31}, 12, {2025, 1, 1}}, MonthCase{{2023, 11, 29}, 0, {2023, 12, 1}},
    MonthCase{{2023, 5, 28}, 1, {2023, 6, 28}}, MonthCase{{2023, 3, 29}, 1, {2023, 5, 1}},
    MonthCase{{2023, 12, 10}, 0, {2023, 12, 10}}, MonthCase{{2024, 3, 10}, -3, {2023, 12, 10}},
    MonthCase{{2024, 1, 10}, -13, {2022, 12, 10}}));

TEST(NextControlDate, FollowsTheItemsFlagAndInterval)
{
    const QDate d(2023, 10, 15);
    // Subject to calibration without an interval: refused with the kind's message, whatever the date.
    for (const QDate& date : {d, QDate()}) {
        try {
            ComputeNextControlDate(ControlKind::Wzorcowanie, true, QVariant(), date);
            // Reached only when nothing was thrown; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const kit::Error& e) {
            EXPECT_TRUE(e.message().startsWith("Dla wyposażenia podlegającego wzorcowaniu"));
        }
    }
    EXPECT_THROW(ComputeNextControlDate(ControlKind::Konserwacja, true, QVariant(), d), kit::Error);
    // Not subject but with an interval: still a next date; without one: unchanged.
    EXPECT_EQ(ComputeNextControlDate(ControlKind::Wzorcowanie, false, 2, d), QDate(2023, 12, 15));
    // A null flag behaves like false here: the interval alone is enough to give a date.
    EXPECT_EQ(ComputeNextControlDate(ControlKind::Wzorcowanie, QVariant(), 12, d), QDate(2024, 10, 15));
    EXPECT_FALSE(ComputeNextControlDate(ControlKind::Wzorcowanie, false, QVariant(), d).has_value());
    // Without a control date there is nothing to count from, so the result is empty and not an
    // error.
    EXPECT_FALSE(ComputeNextControlDate(ControlKind::PeriodicCheck, true, 6, QDate()).has_value());
    EXPECT_EQ(ControlDescription(ControlKind::PeriodicCheck).NextField, "DataNextSprOkr");
}

TEST(FlagTexts, ShowAndTakeExactWords)
{
    EXPECT_EQ(YesNoFlagText(true), "Tak");
    EXPECT_EQ(YesNoFlagText(false), "Nie");
    EXPECT_EQ(YesNoFlagText(QVariant()), "Nie");
    EXPECT_EQ(StateText(true), "Sprawny");
    EXPECT_EQ(StateText(false), "Nie sprawny");
    // A null state shows as empty text, while a null yes/no flag above reads as "Nie".
    EXPECT_EQ(StateText(QVariant()), "");
    EXPECT_TRUE(FlagFromYesNoText("Tak"));
    // The comparison is case-sensitive, and a text that does not match exactly reads as false
    // instead of raising an error.
    EXPECT_FALSE(FlagFromYesNoText("tak"));
    EXPECT_TRUE(StateFromText("Sprawny"));
    EXPECT_FALSE(StateFromText("sprawny"));
    EXPECT_FALSE(StateFromText("Nie sprawny"));
}

TEST(DomainList, NineteenCodesInOrderAndExactNames)
{
    QStringList codes;
    for (const auto& d : AllDomains())
        codes << d.Code;
    EXPECT_EQ(codes, QString("CD CS GT PD PS HS HW HZ DO DM MU MG MZ OS OE WL WW IC PW").split(' '));
    EXPECT_EQ(DomainName("HS"), "Hałas, ekspozycja 8 godzinna");
    EXPECT_EQ(DomainName("PW"), "Pyły i włókna respirabilne metoda dozymetrii indywidualnej");
    // Codes are case-sensitive as well, and an unknown or empty code gives an empty name.
    EXPECT_EQ(DomainName("cd"), "");
    EXPECT_EQ(DomainName("XX"), "");
    EXPECT_EQ(DomainName(""), "");
    // Noise puts its third pair in the A pair's place.
    EXPECT_TRUE(FindDomain("HS")->TitleA.isEmpty());
    EXPECT_EQ(FindDomain("HS")->ThirdTitle, "Niepewność");
    EXPECT_TRUE(FindDomain("GT")->Compound);
    EXPECT_FALSE(FindDomain("PD")->Compound);
    EXPECT_EQ(FindDomain("OS")->WynikMiejscTitle, "Średnie natężenie (miejsc po przecinku)");
}

TEST(EquipmentTexts, StateAfterMeasuringWord)
{
    EXPECT_EQ(StateAfterMeasurementText(true), "sprawny");
    EXPECT_EQ(StateAfterMeasurementText(false), "nie sprawny");
    // Unlike StateText, this wording has no empty form: null reads as not working.
    EXPECT_EQ(StateAfterMeasurementText(QVariant()), "nie sprawny");
}

/*
 * Pins the two lookup tables that supply rates to ComputeTableMethod, one for posture and one for
 * the kind of work. A row's text is turned into an index by entryIndex, the index gives the entry,
 * and the two rates add up to the row's rate. The step functions work on a rate alone, without
 * looking at the tables.
 */
#include "domains/thermal/energy/metabolic_rate_tables.h"

#include "domains/thermal/energy/energy_calc.h"

#include <gtest/gtest.h>

using namespace thermal::energy;

namespace {

TEST(MetabolicRateTables, HoldTheirEntriesInOrder)
{
    const auto& posture = postureTable();
    const auto& work = workKindTable();
    // The sizes are asserted first because the checks below index into the tables.
    ASSERT_EQ(posture.size(), 25u);
    ASSERT_EQ(work.size(), 14u);
    EXPECT_EQ(posture.front().text, QStringLiteral("siedząca"));
    EXPECT_EQ(posture.front().rate, 10);
    EXPECT_EQ(posture.back().text, QStringLiteral("noszenie ciężaru 50 kg po poziomej drodze z prędkością 4 km/godz"));
    EXPECT_EQ(posture.back().rate, 316);
    // The texts keep their irregular spacing around ":".
    EXPECT_EQ(posture[5].text, QStringLiteral("chodzenie po poziomej drodze z prędkością : 2 km/godz"));
    EXPECT_EQ(posture[6].text, QStringLiteral("chodzenie po poziomej drodze z prędkością 3 km/godz"));
    EXPECT_EQ(posture[8].text, QStringLiteral("chodzenie po poziomej drodze z prędkością :5 km/godz"));
    EXPECT_EQ(posture[19].rate, 297);
    EXPECT_EQ(work.front().text, QStringLiteral("brak"));
    EXPECT_EQ(work.front().rate, 0);
    EXPECT_EQ(work.back().text, QStringLiteral("praca tułowiem - bardzo ciężka"));
    EXPECT_EQ(work.back().rate, 390);
}

TEST(MetabolicRateTables, FindTheRowsText)
{
    EXPECT_EQ(entryIndex(postureTable(), QStringLiteral("stojąca pochylona")), 4);
    EXPECT_EQ(entryIndex(workKindTable(), QStringLiteral("praca tułowiem - średnia")), 11);
    // The match is exact: a second space between the words finds nothing, so a changed text in the
    // table would no longer match rows that hold the old one.
    EXPECT_FALSE(entryIndex(postureTable(), QStringLiteral("stojąca  pochylona")));
}

TEST(MetabolicRateTables, ChosenEntriesMakeTheRowsRate)
{
    const RateEntry& posture = postureTable()[*entryIndex(postureTable(), QStringLiteral("stojąca pochylona"))];
    const RateEntry& work = workKindTable()[*entryIndex(workKindTable(), QStringLiteral("praca tułowiem - średnia"))];
    EXPECT_EQ(posture.rate, 30);
    EXPECT_EQ(work.rate, 190);
    domains::MethodBlock m;
    // A mode must be set even though only the rate is checked, since mode 0 stops the calculation.
    m.OblNiepRozsz = 1;
    const Result r = ComputeTableMethod({{480, posture.rate, work.rate}}, {40, 70, 175, true}, m);
    // 30 + 190; with a single row the time has no influence on it.
    EXPECT_EQ(r.MWm[0], 220.0);
}

TEST(MetabolicRateTables, ArrowsStepTheRateAlone)
{
    EXPECT_EQ(stepDown(0.0), 0.0);
    EXPECT_EQ(stepUp(stepUp(0.0)), 2.0);
    EXPECT_EQ(stepDown(2.0), 1.0);
    // A step that would fall below 0 is not taken at all: 0,5 stays 0,5 and is not cut to 0.
    EXPECT_EQ(stepDown(0.5), 0.5);
    // An empty rate counts as 0 going up and stays empty going down.
    EXPECT_EQ(stepUp(std::nullopt), 1.0);
    EXPECT_EQ(stepDown(std::nullopt), std::nullopt);
}

}  // namespace

#include "domains/airborne/chemical/direct_reading_calc.h"
#include "domains/calc_error.h"
#include "method.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using direct_reading::Activity;
using direct_reading::Oblicz;
using direct_reading::Process;
using domains::CalcError;

class DirectReading : public ::testing::Test {
protected:
    DirectReading()
    {
        m.PrzelicznikPPMnaMG = 1.0;
        m.GranicaOznaczalnosci = 0.5;
        m.NDS = 30.0;
        m.NDSCH = 60.0;
    }
    domains::MethodBlock m = airborne_test::method();
};

TEST_F(DirectReading, GeometricMeanWithStudentLimits)
{
    m.PrzelicznikPPMnaMG = 2.0;
    const auto r = Oblicz({{480, QStringLiteral("1 10;100")}}, {}, m);
    // M = 1, SS = 2, SE = sqrt(1/3), t = 4,3027 for 2 degrees of freedom; stored times P.
    EXPECT_NEAR(r.activities[0].Xg, 20.0, 1e-12);
    EXPECT_NEAR(r.activities[0].GG / 2, std::pow(10.0, 1.0 + 4.3027 * std::sqrt(1.0 / 3.0)), 1e-9);
    EXPECT_NEAR(r.activities[0].GG / 2, 3049.0, 1.0);
    EXPECT_NEAR(r.activities[0].DG / 2, 0.0328, 1e-4);
    EXPECT_EQ(*r.Xg, QStringLiteral("20,00"));
    EXPECT_NEAR(*r.KXg, 20.0 / 30.0, 1e-12);
}

TEST_F(DirectReading, ThirtyReadingsAndMoreUseTwentyNineDegrees)
{
    // 15 readings of 1 and 15 of 100 (and one of 10): mean log 1, SS 30.
    QString thirty;
    for (int i = 0; i < 15; ++i)
        thirty += QStringLiteral("1 100 ");
    const QString thirtyOne = thirty + QStringLiteral("10");
    for (const auto& [text, n] : {std::pair{thirty, 30}, std::pair{thirtyOne, 31}}) {
        const auto r = Oblicz({{480, text}}, {}, m);
        const double se = std::sqrt(30.0 / (n * (n - 1.0)));
        EXPECT_NEAR(std::log10(r.activities[0].GG), 1.0 + 2.0452 * se, 1e-12) << n;
    }
}

TEST_F(DirectReading, TimeWeightedIndex)
{
    m.NiepewnoscBwProc = 5;
    const auto r = Oblicz({{240, QStringLiteral("10")}, {240, QStringLiteral("20")}}, {}, m);
    EXPECT_EQ(*r.Xg, QStringLiteral("15,00"));
    EXPECT_DOUBLE_EQ(r.TeX, 480.0);
    // One reading each: limits of 1 ppm, no spread term.
    EXPECT_DOUBLE_EQ(r.GG, 1.0);
    EXPECT_DOUBLE_EQ(r.DG, 1.0);
    const double su = std::sqrt(std::pow(0.05 * 10 * 240, 2) + std::pow(0.05 * 20 * 240, 2)) / 480;
    EXPECT_NEAR(*r.UXg, 2.0 * su, 1e-12);
}

TEST_F(DirectReading, TheLimitHasAMarginForTheMeanOnly)
{
    m.GranicaOznaczalnosci = 1.0;
    // A reading equal to the limit counts as itself for both.
    auto r = Oblicz({{480, QStringLiteral("1 10")}}, {}, m);
    EXPECT_FALSE(r.notice.has_value());
    EXPECT_NEAR(r.activities[0].Xg, std::sqrt(10.0), 1e-12);
    // Below by less than 1e-11: itself in the mean, the limit in the spread.
    r = Oblicz({{480, QStringLiteral("0,999999999995 10")}}, {}, m);
    EXPECT_FALSE(r.notice.has_value());
    const double mean = (std::log10(0.999999999995) + 1.0) / 2;
    const double se = std::sqrt((mean * mean + (1.0 - mean) * (1.0 - mean)) / 2.0);
    EXPECT_NEAR(std::log10(r.activities[0].GG), mean + 12.706 * se, 1e-12);
}

TEST_F(DirectReading, EverythingBelowTheLimit)
{
    m.PrzelicznikPPMnaMG = 3.0;
    auto r = Oblicz({{240, QStringLiteral("0,1 0,2")}, {120, QStringLiteral("0,3")}}, {}, m);
    // Mode 1: every reading at the limit; the index is P * XL.
    EXPECT_EQ(*r.Xg, QStringLiteral("poniżej 1,13"));  // 3 * 0,5 * 360 / 480
    EXPECT_FALSE(r.UXg.has_value());
    EXPECT_EQ(*r.notice, QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,5ppm , przyjęto w "
                                        "obliczeniach wskaźnika ekspozycji granicę oznaczalności."));
    // Mode 2: the index of the halves lies below XL: "poniżej" P * XL and the multiple of it.
    m.POLE1D = QStringLiteral("2");
    r = Oblicz({{240, QStringLiteral("0,1 0,2")}, {120, QStringLiteral("0,3")}}, {}, m);
    EXPECT_NEAR(r.activities[0].Xg, 0.75, 1e-12);
    EXPECT_EQ(*r.Xg, QStringLiteral("poniżej 1,13"));
    EXPECT_NEAR(*r.KXg, 3 * 0.5 * 360 / 480 / 30.0, 1e-12);
    EXPECT_TRUE(r.notice->endsWith(QStringLiteral("ppm , przyjęto w obliczeniach połowę wartości dolnej granicy "
                                                  "oznaczalności.")));
}

TEST_F(DirectReading, Processes)
{
    m.NiepewnoscAwProc = 10;
    // Equal geometric means (exactly 10 ppm) with different spreads: the first is the highest.
    auto r = Oblicz({{480, QStringLiteral("5")}}, {{QStringLiteral("1 100")}, {QStringLiteral("10")}}, m);
    EXPECT_DOUBLE_EQ(r.processes[0].Xg, 10.0);
    EXPECT_EQ(*r.highest.text, QStringLiteral("10,00"));
    EXPECT_EQ(*r.second.text, QStringLiteral("10,00"));
    EXPECT_DOUBLE_EQ(*r.highest.U, r.processes[0].UXg);
    EXPECT_DOUBLE_EQ(*r.second.U, r.processes[1].UXg);
    EXPECT_NE(r.processes[0].UXg, r.processes[1].UXg);
    EXPECT_NEAR(*r.highest.K, 10.0 / 60, 1e-12);

    m.NDSCH = 0;
    r = Oblicz({{480, QStringLiteral("5")}}, {{QStringLiteral("6")}}, m);
    EXPECT_FALSE(r.highest.K.has_value());
    EXPECT_FALSE(r.second.text || r.second.U || r.second.K);

    // Mode 2: a process below the limit reports P * LOQ.
    m.POLE1D = QStringLiteral("2");
    m.NDSCH = 60;
    r = Oblicz({{480, QStringLiteral("5")}}, {{QStringLiteral("0,2")}}, m);
    EXPECT_EQ(*r.highest.text, QStringLiteral("poniżej 0,50"));
    EXPECT_FALSE(r.highest.U.has_value());
    EXPECT_NEAR(*r.highest.K, 0.5 / 60, 1e-12);
}

TEST_F(DirectReading, OwnModelConvertsTheAbsoluteTermOfProcessesOnly)
{
    m.PrzelicznikPPMnaMG = 2.0;
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.5;
    const auto r = Oblicz({{480, QStringLiteral("5")}}, {{QStringLiteral("5")}}, m);
    EXPECT_NEAR(*r.UXg, 2.0 * (10.0 * 0.1 + 0.5), 1e-12);           // k (P Xgw % + J)
    EXPECT_NEAR(r.processes[0].UXg, 2.0 * 2.0 * (5 * 0.1 + 0.5), 1e-12);  // k P (G % + J)
}

TEST_F(DirectReading, Errors)
{
    struct Case {
        std::vector<Activity> a;
        std::vector<Process> p;
        double factor;
        QString table;
        int row;
    };
    const std::vector<Case> cases{
        // A bad reading in the third process: row 3 of the short-term table.
        {{{480, QStringLiteral("5")}}, {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("1,,2")}}, 1.0,
         QStringLiteral("CHEMTOKCHWYNIKI"), 3},
        // A list without any reading has no mean.
        {{{480, QStringLiteral("5")}, {480, QStringLiteral("brak")}}, {}, 1.0, QStringLiteral("CHEMTOKWYNIKI"), 2},
        // A conversion factor of 0.
        {{{480, QStringLiteral("5")}}, {}, 0.0, QStringLiteral("METODYBADLAB"), 0},
        // No activity.
        {{}, {{QStringLiteral("5")}}, 1.0, QStringLiteral("CHEMTOKWYNIKI"), 0},
    };
    for (const auto& c : cases) {
        m.PrzelicznikPPMnaMG = c.factor;
        try {
            Oblicz(c.a, c.p, m);
            ADD_FAILURE() << c.table.toStdString() << c.row;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.row(), c.row);
        }
    }
    // A reading of 0 with a limit of 0 has no logarithm.
    m.PrzelicznikPPMnaMG = 1.0;
    m.GranicaOznaczalnosci = 0.0;
    EXPECT_THROW(Oblicz({{480, QStringLiteral("0 5")}}, {}, m), CalcError);
}

}  // namespace

/*
 * Checks how a metabolic rate per square metre of body surface becomes energy over a shift, a work
 * class and an expanded uncertainty. There are two routes: ComputeVentilation takes typed lists of
 * readings, ComputeTableMethod takes two rates per row. Both weight the rows by exposure time and
 * return a Result whose shift part holds the totals. Smaller tests pin the body surface and basal
 * rate, the class limits and the check of readings. Expected values are written out as formulas or
 * as rounded results with a matching tolerance.
 */
#include "domains/thermal/energy/energy_calc.h"

#include "domains/thermal/thermal_calc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace thermal::energy;
using domains::MethodBlock;

namespace {

// Age, mass in kg, height in cm and sex (true for a man). All four are filled, so the defaults of
// the sex stay out of play and kADu applies.
Body man40() { return {40, 70, 175, true}; }

// The mode chooses the coverage factor: the expected values use 1 for mode 1, 2 for mode 2 and
// 1,65 for mode 3, while mode 0 is an error. The other fields keep their defaults, so a test sets
// just the uncertainty terms it wants to see.
MethodBlock method(int mode)
{
    MethodBlock m;
    m.OblNiepRozsz = mode;
    return m;
}

// The height enters in metres here, 175 cm as 1,75, which gives about 1,844 m².
const double kADu = 0.202 * std::pow(70.0, 0.425) * std::pow(1.75, 0.725);

TEST(BodySurface, DuBoisAndBasalRate)
{
    const BodySurface man = bodySurface(man40(), QStringLiteral("WYDWPZLEC"));
    EXPECT_NEAR(man.ADu, 1.84383, 5e-6);
    EXPECT_NEAR(man.MB, 43.24, 1e-12);
    const BodySurface woman = bodySurface({40, 70, 175, false}, QStringLiteral("WYDWPZLEC"));
    // 20,3 + 19,83 + 10,5 − 5,6 = 45,03: mass and height raise the basal rate, age lowers it.
    EXPECT_NEAR(woman.MB, 0.29 * 70 + 19.83 + 0.06 * 175 - 0.14 * 40, 1e-12);
    EXPECT_EQ(woman.ADu, man.ADu);
}

// ADu and MB are compared only when missing is true; the complete body leaves them at 0.
struct MissingCase {
    Body body;
    bool missing;
    double ADu, MB;
};

class BodyData : public ::testing::TestWithParam<MissingCase> {};

TEST_P(BodyData, ZeroOrEmptyTakesTheDefaultsOfTheSex)
{
    const auto& c = GetParam();
    EXPECT_EQ(bodyDataMissing(c.body), c.missing);
    if (c.missing) {
        const BodySurface s = bodySurface(c.body, QStringLiteral("WYDMTZLEC"));
        EXPECT_EQ(s.ADu, c.ADu);
        EXPECT_EQ(s.MB, c.MB);
    }
}

// One absent value is enough to set the others aside: in the first case just the mass is 0, yet
// surface and basal rate both come from the defaults 1,8 and 44.
INSTANTIATE_TEST_SUITE_P(Cases, BodyData, ::testing::Values(
    MissingCase{{40, 0, 175, true}, true, 1.8, 44}, MissingCase{{std::nullopt, 70, 175, true}, true, 1.8, 44},
    MissingCase{{40, 70, 0, false}, true, 1.6, 41},
    // An empty sex takes the woman's values.
    MissingCase{{40, 70, std::nullopt, std::nullopt}, true, 1.6, 41},
    MissingCase{{40, 70, 175, true}, false, 0, 0}));

struct ClassCase {
    double kj;
    bool man;
    const char16_t* klasa;
};

class WorkClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(WorkClass, ByNetEnergyRoundedToWholeKilojoules)
{
    EXPECT_EQ(workClass(GetParam().kj, GetParam().man), QString::fromUtf16(GetParam().klasa));
}

// A limit belongs to the lighter class: 1256, 3350, 6280 and 8374 kJ for a man, 837, 2930, 4187
// and 5024 for a woman. Rounding comes first, so 1256,5 becomes the even 1256 and stays in the
// lowest class, while 1256,6 becomes 1257 and leaves it.
INSTANTIATE_TEST_SUITE_P(Cases, WorkClass, ::testing::Values(
    ClassCase{1256.4, true, u"Praca bardzo lekka"}, ClassCase{1256.5, true, u"Praca bardzo lekka"},
    ClassCase{1256.6, true, u"Praca lekka"}, ClassCase{3350.0, true, u"Praca lekka"},
    // 3350,5 goes to the even 3350.
    ClassCase{3350.5, true, u"Praca lekka"}, ClassCase{3350.6, true, u"Praca średnio ciężka"},
    ClassCase{6280.0, true, u"Praca średnio ciężka"}, ClassCase{6281.0, true, u"Praca ciężka"},
    ClassCase{8374.0, true, u"Praca ciężka"}, ClassCase{8375.0, true, u"Praca bardzo ciężka"},
    ClassCase{837.0, false, u"Praca bardzo lekka"}, ClassCase{838.0, false, u"Praca lekka"},
    ClassCase{2930.0, false, u"Praca lekka"}, ClassCase{2931.0, false, u"Praca średnio ciężka"},
    ClassCase{4187.0, false, u"Praca średnio ciężka"}, ClassCase{4188.0, false, u"Praca ciężka"},
    ClassCase{5024.0, false, u"Praca ciężka"}, ClassCase{5025.0, false, u"Praca bardzo ciężka"}));

TEST(LungVentilation, WorkedExampleOfAMan)
{
    const Result r = ComputeVentilation({{480, QStringLiteral("100 110 120")}}, man40(), method(2));
    EXPECT_FALSE(r.bodyDataCleared);
    ASSERT_EQ(r.MWm.size(), 1u);
    EXPECT_DOUBLE_EQ(r.MWm[0], 110.0);
    const ShiftResult& s = r.shift;
    // Factor from W/m² to kJ over the shift: 60 s · 480 min · 1,844 m² / 1000 ≈ 53,10. The net 110
    // W/m² thus gives about 5841 kJ, between the man's limits 3350 and 6280.
    const double e = 60 * 480 * kADu / 1000;
    EXPECT_DOUBLE_EQ(s.MNWm, 110.0);
    EXPECT_NEAR(s.MBWm, 153.24, 1e-12);
    EXPECT_NEAR(s.MNJ, 110 * e, 1e-9);
    EXPECT_NEAR(s.MBJ, 153.24 * e, 1e-9);
    EXPECT_NEAR(s.MNCal, 0.23892 * s.MNJ, 1e-9);
    EXPECT_NEAR(s.MBCal, 0.23892 * s.MBJ, 1e-9);
    // u = s of the mean, √(200/6); k = 2.
    EXPECT_NEAR(s.UMNWm, 11.547, 5e-4);
    // The basal rate of 43,24 is added without an uncertainty of its own, so gross and net carry
    // the same one.
    EXPECT_DOUBLE_EQ(s.UMBWm, s.UMNWm);
    EXPECT_NEAR(s.UMNJ, 613.17, 5e-3);
    EXPECT_DOUBLE_EQ(s.UMBJ, s.UMNJ);
    EXPECT_NEAR(s.UMNCal, 146.50, 5e-3);
    EXPECT_EQ(s.CzasPracy, 480.0);
    EXPECT_EQ(s.Klasa, QStringLiteral("Praca średnio ciężka"));
    EXPECT_FALSE(r.notice);
}

TEST(LungVentilation, WomanWithoutBodyData)
{
    const Result r = ComputeVentilation({{480, QStringLiteral("100 110 120")}}, {std::nullopt, 0, 160, false}, method(2));
    // The age is empty and the mass 0, so the typed height of 160 is not used either; the flag
    // reports this.
    EXPECT_TRUE(r.bodyDataCleared);
    EXPECT_NEAR(r.shift.MNJ, 60 * 110 * 480 * 1.6 / 1000, 1e-9);
    EXPECT_NEAR(r.shift.MBWm, 151.0, 1e-12);
    // 5068,8 kJ lies just above the woman's last limit of 5024.
    EXPECT_EQ(r.shift.Klasa, QStringLiteral("Praca bardzo ciężka"));
}

TEST(LungVentilation, TimeWeightedRateAndComponentUncertainty)
{
    MethodBlock m = method(1);
    m.NiepewnoscBwProc = 10;
    m.NiepewnoscBwJedn = 3;
    m.NiepewnoscAwProc = 5;
    m.NiepewnoscAwJedn = 4;
    const Result r = ComputeVentilation({{240, QStringLiteral("100")}, {240, QStringLiteral("140 160")}}, man40(), m);
    EXPECT_DOUBLE_EQ(r.shift.MNWm, 125.0);
    // √(Σ t²·(s² + BwJ² + AwJ² + (Bw%·M)² + (Aw%·M)²)) / T, per row.
    const double row1 = 240.0 * 240.0 * (0 + 9 + 16 + 100 + 25);
    // Readings 140 and 160 have the mean 150 and s² = 200 / 2 = 100; 10 % and 5 % of 150 squared
    // are 225 and 56,25.
    const double row2 = 240.0 * 240.0 * (100 + 9 + 16 + 225 + 56.25);
    EXPECT_NEAR(r.shift.UMNWm, std::sqrt(row1 + row2) / 480.0, 1e-12);
}

TEST(LungVentilation, ReadingsBelowTheLimitCountAsTheLimitInTheMeanOnly)
{
    MethodBlock m = method(1);
    m.GranicaOznaczalnosci = 6;
    const Result r = ComputeVentilation({{60, QStringLiteral("5 0,5")}}, man40(), m);
    EXPECT_DOUBLE_EQ(r.MWm[0], 6.0);
    // The spread uses the readings as typed: SS = 1 + 30,25.
    EXPECT_NEAR(r.shift.UMNWm, std::sqrt(31.25 / 2.0), 1e-12);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(*r.notice, QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 6W/m2 , przyjęto w "
                                        "obliczeniach tempa metabolizmu granicę oznaczalności."));
    // A reading just below the limit within 10⁻⁷ is not replaced.
    EXPECT_FALSE(ComputeVentilation({{60, QStringLiteral("5,99999995")}}, man40(), [] {
                     MethodBlock l = method(1);
                     l.GranicaOznaczalnosci = 6;
                     return l;
                 }()).notice);
}

TEST(LungVentilation, OwnModelAndOneSidedMode)
{
    MethodBlock m = method(3);
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 5;
    m.NiepWlasnaJedn = 2;
    const Result r = ComputeVentilation({{480, QStringLiteral("110")}}, man40(), m);
    // The relative and absolute parts of the own model add directly, not as squares: 1,65 · (5,5 +
    // 2) = 12,375.
    EXPECT_NEAR(r.shift.UMNWm, 1.65 * (0.05 * 110 + 2), 1e-12);
}

TEST(LungVentilation, LettersOnlyGiveNoReadingAndARateOfZero)
{
    const Result r = ComputeVentilation({{480, QStringLiteral("abc")}}, man40(), method(1));
    EXPECT_EQ(r.MWm[0], 0.0);
    EXPECT_EQ(r.shift.UMNWm, 0.0);
}

TEST(ReadingsCheck, BadReadingStopsZeroOrAbove800Warns)
{
    const QString row1 = QStringLiteral("Błąd danych: kolumna 3, wiersz 1 ! Popraw dane.");
    const QString row2 = QStringLiteral("Błąd danych: kolumna 3, wiersz 2 ! Popraw dane.");
    const auto warned = SprawdzMetab({{60, QStringLiteral("850")}, {60, QStringLiteral("0;120 5")}});
    EXPECT_TRUE(warned.passed());
    EXPECT_EQ(warned.warnings, QStringList({row1, row2}));

    const auto failed = SprawdzMetab({{60, QStringLiteral("0 100")}, {60, QStringLiteral("100 1,2,3")}});
    // Stops the test here if no error was set, because error is dereferenced below.
    ASSERT_FALSE(failed.passed());
    // A warning from a row before the bad reading is kept beside the error.
    EXPECT_EQ(failed.warnings, QStringList({row1}));
    EXPECT_EQ(failed.error->message(), row2);
    EXPECT_EQ(failed.error->table(), QStringLiteral("WYDWPWYNIKI"));
    EXPECT_EQ(failed.error->row(), 2);
    EXPECT_EQ(failed.error->column(), QStringLiteral("Metab"));
}

TEST(LungVentilation, ValueAbove800TakesPartAsItIs)
{
    // The limit of 800 only warns in SprawdzMetab; the calculation neither caps nor rejects the
    // value.
    const Result r = ComputeVentilation({{480, QStringLiteral("850")}}, man40(), method(1));
    EXPECT_EQ(r.MWm[0], 850.0);
    EXPECT_THROW(ComputeVentilation({{480, QStringLiteral(",")}}, man40(), method(1)), domains::CalcError);
}

TEST(TableMethod, WorkedExample)
{
    MethodBlock m = method(1);
    m.NiepewnoscBwProc = 10;
    m.NiepewnoscBwJedn = 5;
    const Result r = ComputeTableMethod({{300, 10.0, 85.0}, {180, 25.0, 0.0}}, man40(), m);
    EXPECT_EQ(r.MWm, std::vector<double>({95.0, 25.0}));
    // (300 · 95 + 180 · 25) / 480, each row's rate being the sum of its two parts.
    EXPECT_DOUBLE_EQ(r.shift.MNWm, 68.75);
    EXPECT_EQ(r.shift.CzasPracy, 480.0);
    // Here the budget applies once to the weighted mean, not row by row as for lung ventilation:
    // √(6,875² + 5²), with 10 % of 68,75 = 6,875.
    EXPECT_NEAR(r.shift.UMNWm, 8.5009, 5e-5);
    EXPECT_DOUBLE_EQ(r.shift.UMBWm, r.shift.UMNWm);
    EXPECT_NEAR(r.shift.MNJ, 68.75 * 60 * 480 * kADu / 1000, 1e-9);
    EXPECT_EQ(r.shift.Klasa, QStringLiteral("Praca średnio ciężka"));
    // About 3651 kJ lies in the same class for both sexes: above 3350 and up to 6280 for a man,
    // above 2930 and up to 4187 for a woman.
    EXPECT_EQ(ComputeTableMethod({{300, 10.0, 85.0}, {180, 25.0, 0.0}}, {40, 70, 175, false}, m).shift.Klasa,
              QStringLiteral("Praca średnio ciężka"));
}

TEST(TableMethod, EmptyRateCountsAsZeroAndOwnModel)
{
    MethodBlock m = method(3);
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 5;
    m.NiepWlasnaJedn = 2;
    const Result r = ComputeTableMethod({{300, 10.0, 85.0}, {180, 25.0, std::nullopt}}, man40(), m);
    EXPECT_EQ(r.MWm[1], 25.0);
    // u = 5 % of 68,75 + 2 = 5,4375.
    EXPECT_NEAR(r.shift.UMNWm, 8.9719, 5e-5);
}

// Negative mass or height is an error, unlike 0 or empty, which take the defaults. Without rows
// there is no field to name, so the column stays empty.
TEST(EnergyExpenditure, Failures)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        QString column;
    };
    const std::vector<Case> cases{
        {"noRows", [] { ComputeTableMethod({}, man40(), method(1)); }, QString()},
        {"noTime", [] { ComputeTableMethod({{0, 10.0, 0.0}}, man40(), method(1)); }, QStringLiteral("CzasEksp")},
        {"negativeMass", [] { ComputeTableMethod({{60, 10.0, 0.0}}, {40, -70, 175, true}, method(1)); },
         QStringLiteral("Masa")},
        {"negativeHeight", [] { ComputeVentilation({{60, QStringLiteral("100")}}, {40, 70, -175, true}, method(1)); },
         QStringLiteral("Wzrost")},
        {"noCoverageFactor", [] { ComputeVentilation({{60, QStringLiteral("100")}}, man40(), method(0)); },
         QStringLiteral("OblNiepRozsz")},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name;
        } catch (const domains::CalcError& e) {
            EXPECT_EQ(e.column(), c.column) << c.name;
        }
    }
}

}  // namespace

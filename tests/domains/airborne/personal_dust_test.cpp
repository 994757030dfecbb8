/*
 * Runs Oblicz on small dust workplaces and checks the path from weighed filter to result: mass
 * gain, time and flow give a concentration per sample, these give an index for each fraction (r.C
 * and r.R), and the index gives its uncertainty and its multiple of the limit. The inputs start
 * from workplace(), inhalable() and airborne_test::method(), so changing one of those defaults
 * shifts expected numbers in several tests. Indices are compared as text with a decimal comma,
 * which also covers rounding and the "poniżej" marking. Two parameterized suites cover masses
 * below the limit of quantification and input that must stop with a CalcError naming its column
 * and row.
 */
#include "domains/airborne/dust/personal_dust_calc.h"
#include "domains/calc_error.h"
#include "method.h"

#include <gtest/gtest.h>

namespace {

using domains::CalcError;
using personal_dust::Oblicz;
using personal_dust::Sample;
using personal_dust::Workplace;

// The sampled mass is the gain mk - mo in mg, so mo can be 0 where just the gain matters. The
// respirable fields keep their defaults, and such a row yields no XR.
Sample inhalable(double t, double mo, double mk)
{
    Sample s;
    s.CzasPobieraniaC = t;
    s.MoC = mo;
    s.MkC = mk;
    return s;
}

// PrzeplywR, NDSR and CzasEksp stay unset. A test that gives a row a respirable time has to set
// PrzeplywR too, or it gets the missing-flow error.
Workplace workplace(std::optional<bool> czasPobRow = true)
{
    Workplace w;
    w.PrzeplywC = 2.0;
    w.CzasPobRow = czasPobRow;
    w.NDSC = 4.0;
    return w;
}

// The worked sample of the evaluation: 0,5 mg in 960 dm³.
class PersonalDust : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so a test can edit these members without
    // affecting the others.
    domains::MethodBlock m = airborne_test::method();
    Workplace w = workplace();
    std::vector<Sample> one{inhalable(480, 10.000, 10.500)};
};

TEST_F(PersonalDust, SingleSampleWithComponents)
{
    // The absolute terms become relative ones first: 0,1 / 2,0 dm³/min = 0,05 for the flow and
    // 0,01 / 0,5 mg = 0,02 for the mass, the latter entering twice because the mass is a
    // difference of two weighings.
    m.NiepewnoscBwProc = 5;
    m.NiepewnoscBwJedn = 0.1;
    m.NiepewnoscAwJedn = 0.01;
    const auto r = Oblicz(one, w, m);
    ASSERT_EQ(r.samples.size(), 1u);
    EXPECT_NEAR(*r.samples[0].XC, 0.520833, 1e-6);
    EXPECT_FALSE(r.samples[0].XR.has_value());
    EXPECT_DOUBLE_EQ(*r.C.Te, 480.0);
    EXPECT_EQ(*r.C.Cw, QStringLiteral("0,52"));
    // u = sqrt(0,05² + 2 * 0,02² + 0,05²) = 0,0761577; U = 2 * u * X.
    EXPECT_NEAR(*r.C.U, 0.0793310, 1e-7);
    // Taken from the unrounded index: 0,520833 / 4 = 0,130208. The printed 0,52 would give 0,13
    // and miss the tolerance.
    EXPECT_NEAR(*r.C.K, 0.130208, 1e-6);
    EXPECT_FALSE(r.notice.has_value());
    // No respirable sample: its results stay empty.
    EXPECT_FALSE(r.R.Te || r.R.Cw || r.R.U || r.R.K);
}

TEST_F(PersonalDust, ShorterSamplingScalesByTheExposureTime)
{
    w.PrzeplywC = 1.0;
    const std::vector<Sample> two{inhalable(120, 0, 0.12), inhalable(120, 0, 0.24)};  // X = 1 and 2 mg/m³
    EXPECT_NEAR(*Oblicz(two, w, m).samples[1].XC, 2.0, 1e-12);
    // With CzasPobRow true the time not sampled adds nothing: (1 * 120 + 2 * 120) / 480 = 0,75.
    EXPECT_EQ(*Oblicz(two, w, m).C.Cw, QStringLiteral("0,75"));
    w.CzasPobRow = false;
    // Now the mean over the sampled time is scaled by the exposure: 1,5 * 360 / 480 = 1,125.
    w.CzasEksp = 360;
    EXPECT_EQ(*Oblicz(two, w, m).C.Cw, QStringLiteral("1,13"));  // 1,125
    // "Mniejszy niż czas narażenia" with no exposure time: an index of 0 in the method's decimals.
    w.CzasEksp.reset();
    EXPECT_EQ(*Oblicz(two, w, m).C.Cw, QStringLiteral("0,00"));
    w.CzasPobRow.reset();  // empty counts as shorter
    EXPECT_EQ(*Oblicz(two, w, m).C.Cw, QStringLiteral("0,00"));
}

// mk is the weight after sampling against a fixed 10,000 before it; x is the concentration
// expected after substitution, not the one weighed.
struct BelowCase {
    const char* name;
    const char* pole1d;
    double mk;
    double x;
    const char* ending;
};

class PersonalDustBelow : public ::testing::TestWithParam<BelowCase> {};

TEST_P(PersonalDustBelow, SubstitutesAndMarks)
{
    const auto& c = GetParam();
    auto m = airborne_test::method();
    m.POLE1D = QString::fromLatin1(c.pole1d);
    const auto r = Oblicz({inhalable(480, 10.000, c.mk)}, workplace(), m);
    // The gain of 0,02 mg is replaced before the division by 960 dm³: 1000 * 0,05 / 960 =
    // 0,0520833 in mode 1, 1000 * 0,025 / 960 = 0,0260417 in mode 2.
    EXPECT_NEAR(*r.samples[0].XC, c.x, 1e-7);
    // Full limit: the index of the substituted mass; half: the index of the full limit (CwL).
    EXPECT_EQ(*r.C.Cw, QStringLiteral("poniżej 0,05"));
    EXPECT_FALSE(r.C.U.has_value());
    // The multiple follows the full limit in both modes, 0,0520833 / 4, even where XC holds the
    // half.
    EXPECT_NEAR(*r.C.K, 0.0130208, 1e-7);
    ASSERT_TRUE(r.notice.has_value());
    EXPECT_TRUE(r.notice->startsWith(QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,05mg , ")));
    EXPECT_TRUE(r.notice->endsWith(QString::fromUtf8(c.ending)));
}

// The name becomes part of the test's name, so it must be unique and made of ASCII letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Modes, PersonalDustBelow,
                         ::testing::Values(BelowCase{"full", "1", 10.020, 0.0520833,
                                                     "przyjęto w obliczeniach wskaźnika ekspozycji granicę "
                                                     "oznaczalności."},
                                           BelowCase{"half", "2", 10.020, 0.0260417,
                                                     "przyjęto w obliczeniach połowę wartości dolnej granicy "
                                                     "oznaczalności."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonalDust, HalfLimitCanMarkAWorkplaceWithASampleAbove)
{
    // Over 480 dm³ each, the rows give 0,125 and 0,0521 mg/m³, whose mean is 0,0885. CwL puts both
    // rows at 0,05 mg and so is larger, which decides the marking although row 1 was measurable.
    m.POLE1D = QStringLiteral("2");
    // 0,06 mg above the limit, 0 mg far below it (taken as 0,025): Cw 0,0885 < CwL 0,1042.
    const auto r = Oblicz({inhalable(240, 0, 0.06), inhalable(240, 0, 0.0)}, w, m);
    EXPECT_EQ(*r.C.Cw, QStringLiteral("poniżej 0,10"));
    EXPECT_NEAR(*r.C.K, (1000.0 * 0.05 / 480) / 4.0, 1e-12);
    EXPECT_FALSE(r.C.U.has_value());
}

TEST_F(PersonalDust, TheLimitHasAMarginOfOneTenMillionth)
{
    struct Case {
        double m;
        bool below;
    };
    // A mass short by 5e-8 still counts as reaching the limit, one short by 2e-7 does not. The
    // weight before is 0, so the subtraction adds no rounding of its own to the tested mass.
    for (const Case c : {Case{0.05, false}, Case{0.05 - 5e-8, false}, Case{0.05 - 2e-7, true}}) {
        const auto r = Oblicz({inhalable(480, 0, c.m)}, w, m);
        EXPECT_EQ(r.notice.has_value(), c.below) << c.m;
        EXPECT_EQ(r.C.Cw->startsWith(QStringLiteral("poniżej")), c.below) << c.m;
    }
}

TEST_F(PersonalDust, ARowWithoutTimeStillCountsForTheFullLimitRule)
{
    // A row without time and mass (an activity still to be filled) has no concentration and is
    // below the limit: with row 2 below too, the result is "poniżej".
    const auto r = Oblicz({inhalable(0, 0, 0), inhalable(480, 0, 0.01)}, w, m);
    EXPECT_FALSE(r.samples[0].XC.has_value());
    EXPECT_TRUE(r.C.Cw->startsWith(QStringLiteral("poniżej ")));
    EXPECT_DOUBLE_EQ(*r.C.Te, 480.0);
    // A weighed filter was sampled over some time: without one its row cannot have been measured.
    try {
        // The faulty row stands second to show that rows are counted from 1. A gain of 0,3 mg is
        // what separates it from the row of zeros accepted above.
        Oblicz({inhalable(480, 0, 0.01), inhalable(0, 0, 0.3)}, w, m);
        FAIL() << "no error";
    } catch (const CalcError& e) {
        EXPECT_TRUE(e.isUnplaced());
        EXPECT_EQ(e.table(), QStringLiteral("PYLDIWYNIKI"));
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), QStringLiteral("CzasPobieraniaC"));
    }
}

TEST_F(PersonalDust, RespirableWithoutFlowOrTimeIsCleared)
{
    // The flow is demanded by a row's sampling time; with a time of 10 and the same empty
    // PrzeplywR, an error case below expects a stop.
    one[0].CzasPobieraniaR = 0.0;  // no respirable filter
    const auto r = Oblicz(one, w, m);  // PrzeplywR empty: no error, every time is 0
    EXPECT_FALSE(r.R.Te || r.R.Cw || r.R.U || r.R.K);
    EXPECT_FALSE(r.samples[0].XR.has_value());
}

TEST_F(PersonalDust, BothFractionsSideBySide)
{
    // Each fraction uses its own flow: 1000 * 0,24 / (1 * 480) = 0,5, while the inhalable index
    // stays at 0,52.
    w.PrzeplywR = 1.0;
    w.NDSR = 0.0;  // a limit of 0: no multiple
    one[0].CzasPobieraniaR = 480;
    one[0].MoR = 10.0;
    one[0].MkR = 10.24;  // 0,5 mg/m³
    const auto r = Oblicz(one, w, m);
    EXPECT_NEAR(*r.samples[0].XR, 0.5, 1e-12);
    EXPECT_EQ(*r.R.Cw, QStringLiteral("0,50"));
    EXPECT_FALSE(r.R.K.has_value());
    EXPECT_EQ(*r.C.Cw, QStringLiteral("0,52"));
}

TEST_F(PersonalDust, OwnUncertaintyModel)
{
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.01;
    const double x = 1000.0 * 0.5 / 960.0;
    // The factor 2 covers the whole bracket: 2 * (0,0520833 + 0,01) = 0,1241667.
    EXPECT_NEAR(*Oblicz(one, w, m).C.U, 2.0 * (x * 0.1 + 0.01), 1e-12);
    w.CzasPobRow = false;
    w.CzasEksp = 240;
    // Half the exposure halves the index but not the absolute term: 2 * (0,0260417 + 0,01) =
    // 0,0720833.
    EXPECT_NEAR(*Oblicz(one, w, m).C.U, 2.0 * (x / 2 * 0.1 + 0.01), 1e-12);
}

// change edits valid input in place before the call. An empty column and a row of 0 stand for an
// error that has no such place.
struct ErrorCase {
    const char* name;
    std::function<void(std::vector<Sample>&, Workplace&, domains::MethodBlock&)> change;
    const char* message;  // the start of the message
    const char* column;
    int row;
};

class PersonalDustErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PersonalDustErrors, StopWithThePlace)
{
    // Two valid rows let a case break the second and prove that the first passes.
    std::vector<Sample> s{inhalable(480, 10.0, 10.5), inhalable(480, 10.0, 10.4)};
    auto w = workplace();
    auto m = airborne_test::method();
    GetParam().change(s, w, m);
    try {
        Oblicz(s, w, m);
        FAIL() << "no error";
    } catch (const CalcError& e) {
        // The expected text holds Polish letters and has to be read as UTF-8; column names are
        // plain ASCII.
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(GetParam().message))) << e.message().toStdString();
        EXPECT_EQ(e.column(), QString::fromLatin1(GetParam().column));
        EXPECT_EQ(e.row(), GetParam().row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PersonalDustErrors,
    ::testing::Values(
        ErrorCase{"NoRows", [](auto& s, auto&, auto&) { s.clear(); },
                  "Wprowadź wyniki z badań przed wykonaniem obliczeń.", "", 0},
        ErrorCase{"NoInhalableFlow", [](auto&, auto& w, auto&) { w.PrzeplywC.reset(); },
                  "Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla frakcji wdychalnej.", "PrzeplywC", 0},
        // Row 1's respirable sample comes before row 2's inhalable one.
        ErrorCase{"NoRespirableFlowInTheFirstRow",
                  [](auto& s, auto& w, auto&) {
                      // PrzeplywR is unset, and PrzeplywC of 0 would stop row 2. Row 1's inhalable
                      // time and masses are cleared together, since a gain without time is an
                      // error of its own. The respirable message then proves that a row is
                      // finished before the next one starts.
                      s[0].CzasPobieraniaR = 10;
                      w.PrzeplywC = 0.0;
                      s[0].CzasPobieraniaC = 0;
                      s[0].MoC = s[0].MkC = 0.0;
                  },
                  "Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla pyłu respirabilnego.", "PrzeplywR", 0},
        ErrorCase{"FlowOfZero", [](auto&, auto& w, auto&) { w.PrzeplywC = 0.0; },
                  "Błąd danych, tabela PYLDIZLEC, kolumna PrzeplywC: wartość 0 nie może być wynikiem pomiaru",
                  "PrzeplywC", 0},
        ErrorCase{"FlowBelowZero", [](auto&, auto& w, auto&) { w.PrzeplywC = -2.0; },
                  "Błąd danych, tabela PYLDIZLEC, kolumna PrzeplywC: wartość -2 nie może być wynikiem pomiaru",
                  "PrzeplywC", 0},
        ErrorCase{"TimeBelowZero", [](auto& s, auto&, auto&) { s[1].CzasPobieraniaC = -480; },
                  "Błąd danych, tabela PYLDIWYNIKI, kolumna CzasPobieraniaC, wiersz 2: wartość -480", "CzasPobieraniaC",
                  2},
        ErrorCase{"MassOfZero",
                  [](auto& s, auto&, auto& m) {
                      // With a positive limit a gain of 0 would be replaced by the limit or its
                      // half. A limit of 0 leaves the 0 in place, so the error is reached.
                      m.GranicaOznaczalnosci = 0.0;
                      s[1].MkC = 10.0;
                  },
                  "Błąd danych, tabela PYLDIWYNIKI, kolumna MkC, wiersz 2: oznaczona wartość wynosi 0", "MkC", 2},
        ErrorCase{"Pole1dNoNumber", [](auto&, auto&, auto& m) { m.POLE1D = QStringLiteral("pół"); },
                  "Wystąpił błąd podczas odczytu składowych niepewności metody badawczej.", "POLE1D", 0},
        ErrorCase{"ModeOutsideOneToThree", [](auto&, auto&, auto& m) { m.OblNiepRozsz = 0; },
                  "Wystąpił błąd podczas odczytu składowych niepewności metody badawczej.", "OblNiepRozsz", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

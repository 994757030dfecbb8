/*
 * Runs the stationary dust and chemical calculations on samples small enough to work out by hand.
 * Each fixture fills a method block m and a workplace w with flows and limits; a test may change
 * those, hands them to Oblicz together with its activities, and reads the rows per activity and
 * the workplace index from the result. SprawdzDane performs the input check alone and returns an
 * optional error, while Oblicz throws CalcError for rows that fail it. The helpers dust and chem
 * take a concentration and return the sample that yields it, which holds only while the flow is 1.
 */
#include "domains/airborne/chemical/stationary_chemical_calc.h"
#include "domains/airborne/dust/stationary_dust_calc.h"
#include "domains/calc_error.h"
#include "method.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using domains::CalcError;

// Flows of 1 dm³/min and samples of 100 minutes: a sample of X mg/m³ holds X / 10 mg.
stationary_dust::Sample dust(double x)
{
    // 100 minutes at 1 dm³/min is 100 dm³, or 0.1 m³, so x / 10 mg in it is x mg/m³. The first
    // mass is 0, which makes the second one the whole dust mass.
    return {0.0, x / 10.0, 100.0};
}

stationary_chemical::Sample chem(double x)
{
    return {x / 10.0, 100.0};
}

class StationaryDust : public ::testing::Test {
protected:
    StationaryDust()
    {
        // With this flow and 100-minute samples the limit of quantification of 0.01 mg corresponds
        // to 0.1 mg/m³. The tests below the limit rely on that pair.
        w.PrzeplywC = 1.0;
        w.NDSC = 2.0;
        m.GranicaOznaczalnosci = 0.01;
    }
    domains::MethodBlock m = airborne_test::method();
    stationary_dust::Workplace w;

    stationary_dust::Activity activity(double ti, std::vector<stationary_dust::Sample> c)
    {
        // Only the C fraction is filled; a test that needs the R fraction sets its time and
        // samples on the returned activity.
        stationary_dust::Activity a;
        a.CzasNarazeniaC = ti;
        a.C = std::move(c);
        return a;
    }
};

TEST_F(StationaryDust, TwoSamplesOneDegreeOfFreedom)
{
    // X = 1 and 4: mean log = lg 2, SE = lg 2, t = 12,706 (1 df), E = 2.
    const auto r = stationary_dust::Oblicz({activity(240, {dust(1), dust(4)})}, w, m);
    const auto& row = r.C[0];
    EXPECT_NEAR(row.X[0], 1.0, 1e-12);
    EXPECT_NEAR(*row.Xg, 2.0, 1e-12);
    // The upper limit is 10^(mean log + t * SE) = 10^(lg 2 + 12.706 * lg 2), which is 2 to the
    // power 13.706. The lower limit subtracts the same product.
    EXPECT_NEAR(*row.GG, std::pow(2.0, 13.706), 1e-6);
    EXPECT_NEAR(*row.DG, std::pow(2.0, 1.0 - 12.706), 1e-13);
    // urel = E / Xgi = 1 without components; Xgw = 2 * 240 / 480; U = k * urel * Xgi * Ti / 480.
    EXPECT_EQ(*r.indexC.Xg, QStringLiteral("1,00"));
    // With k = 2 this is 2 * 1 * 2 * 240 / 480 = 2.
    EXPECT_NEAR(*r.indexC.U, 2.0, 1e-12);
    EXPECT_NEAR(*r.indexC.GG, std::pow(2.0, 13.706) / 2, 1e-6);
    // The multiple is the workplace value over NDSC: 1 / 2.
    EXPECT_NEAR(*r.indexC.K, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(*r.indexC.Te, 240.0);
    EXPECT_FALSE(r.notice.has_value());
}

TEST_F(StationaryDust, OneSampleHasOnlyTheMethodsComponents)
{
    // A single sample has no spread, so the uncertainty comes from these four alone. The
    // percentages enter as fractions, the unit values relative to the mean mass and to the flow.
    m.NiepewnoscAwProc = 3;
    m.NiepewnoscBwProc = 4;
    m.NiepewnoscAwJedn = 0.01;
    m.NiepewnoscBwJedn = 0.02;
    const auto r = stationary_dust::Oblicz({activity(480, {dust(0.5)})}, w, m);
    EXPECT_NEAR(*r.C[0].Xg, 0.5, 1e-12);
    // Without a spread the limits stay at 10^0 = 1; they do not fall back to the mean of 0.5.
    EXPECT_DOUBLE_EQ(*r.C[0].GG, 1.0);
    EXPECT_DOUBLE_EQ(*r.C[0].DG, 1.0);
    // Mean mass 0,05 mg, flow 1 dm³/min.
    const double urel = std::sqrt(0.03 * 0.03 + 0.04 * 0.04 + std::pow(0.01 / 0.05, 2) + 0.02 * 0.02);
    // urel is the root of 0.0009 + 0.0016 + 0.04 + 0.0004 = 0.0429, about 0.207, and U comes to
    // the same number because 2 * 0.5 = 1.
    EXPECT_NEAR(*r.indexC.U, 2.0 * urel * 0.5, 1e-12);
}

TEST_F(StationaryDust, StudentTByTheNumberOfSamples)
{
    // Alternating 1 and 100 mg/m³ (lg 0 and 2): mean log 1 for an even count.
    struct Case {
        int n;
        double t;
    };
    // 32 samples are expected to use the same factor as 30, so the factor no longer follows the
    // degrees of freedom there.
    for (const Case c : {Case{2, 12.706}, Case{30, 2.0452}, Case{32, 2.0452}}) {
        std::vector<stationary_dust::Sample> s;
        for (int i = 0; i < c.n; ++i)
            s.push_back(dust(i % 2 ? 100 : 1));
        const auto r = stationary_dust::Oblicz({activity(480, s)}, w, m);
        // Each log lies exactly 1 from the mean, so the sum of squares is n and SE = sqrt(n / (n *
        // (n - 1))). For two samples that is 1.
        const double se = std::sqrt(c.n / (c.n * (c.n - 1.0)));
        EXPECT_NEAR(std::log10(*r.C[0].GG), 1.0 + c.t * se, 1e-9) << c.n;
    }
}

TEST_F(StationaryDust, BelowTheLimit)
{
    // The margin: exactly LOQ - 1e-11 is at the limit.
    EXPECT_FALSE(stationary_dust::Oblicz({activity(480, {{0, 0.01 - 1e-11, 100}})}, w, m).notice.has_value());
    // Another 2e-11 down counts as below, so the tolerance lies between these two distances from
    // the limit.
    EXPECT_TRUE(stationary_dust::Oblicz({activity(480, {{0, 0.01 - 3e-11, 100}})}, w, m).notice.has_value());

    // Mode 1, every sample below: "poniżej" the substituted value, no U, K of that value.
    const std::vector<stationary_dust::Activity> low{activity(480, {dust(0.02), dust(0.05)})};
    auto r = stationary_dust::Oblicz(low, w, m);
    EXPECT_EQ(*r.indexC.Xg, QStringLiteral("poniżej 0,10"));  // both at 0,01 mg: 0,1 mg/m³
    EXPECT_FALSE(r.indexC.U.has_value());
    EXPECT_NEAR(*r.indexC.K, 0.05, 1e-12);
    EXPECT_EQ(*r.notice, QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,01mg , przyjęto w "
                                        "obliczeniach wskaźnika ekspozycji granicę oznaczalności."));

    // Mode 2: the activity takes half its limit concentration; the workplace reports the whole.
    m.POLE1D = QStringLiteral("2");
    // The fixture's m is changed between the two runs, so the same activities show the effect of
    // the mode alone.
    r = stationary_dust::Oblicz(low, w, m);
    EXPECT_NEAR(r.C[0].X[0], 0.05, 1e-12);
    EXPECT_NEAR(*r.C[0].Xg, 0.05, 1e-12);
    EXPECT_EQ(*r.indexC.Xg, QStringLiteral("poniżej 0,10"));
    // K follows the reported whole limit, 0.1 / 2, and not the halved row value, which would give
    // 0.025.
    EXPECT_NEAR(*r.indexC.K, 0.05, 1e-12);
    EXPECT_FALSE(r.indexC.U.has_value());
    EXPECT_TRUE(r.notice->endsWith(QStringLiteral("mg , przyjęto w obliczeniach połowę granicy oznaczalności.")));
}

TEST_F(StationaryDust, FractionWithoutFlowHasNoResult)
{
    auto a = activity(480, {dust(1)});
    // Samples are present for R but there is no flow for it, so the empty result can't come from
    // an empty sample list.
    a.R = {dust(2)};
    auto r = stationary_dust::Oblicz({a}, w, m);  // PrzeplywR empty
    EXPECT_FALSE(r.indexR.Te || r.indexR.Xg || r.indexR.U || r.indexR.K || r.indexR.GG || r.indexR.DG);
    EXPECT_FALSE(r.R[0].Xg || r.R[0].GG || r.R[0].DG);
    EXPECT_DOUBLE_EQ(r.R[0].X[0], 0.0);  // no flow: the sample's value is 0
    // The same for the inhalable fraction: an activity without samples would otherwise enter
    // with a geometric mean of 1.
    w.PrzeplywC.reset();
    // The roles are now swapped: R has flow, time and samples, while C has neither flow nor
    // samples. R must still be computed normally.
    w.PrzeplywR = 1.0;
    a.C.clear();
    a.CzasNarazeniaR = 480;
    r = stationary_dust::Oblicz({a}, w, m);
    EXPECT_FALSE(r.indexC.Xg || r.indexC.Te);
    EXPECT_FALSE(r.C[0].Xg.has_value());
    EXPECT_EQ(*r.indexR.Xg, QStringLiteral("2,00"));
    // No multiple without a limit.
    EXPECT_FALSE(r.indexR.K.has_value());
}

TEST_F(StationaryDust, InputCheck)
{
    const std::vector<stationary_dust::Activity> rows{activity(60, {dust(1)}), activity(60, {dust(1)}),
                                                      activity(60, {})};
    const auto e = stationary_dust::SprawdzDane(rows, w);
    // The assertion stops the test here, because the following lines dereference the optional.
    ASSERT_TRUE(e.has_value());
    // Rows are counted from 1, so this is the last activity, the one without samples.
    EXPECT_EQ(e->row(), 3);
    EXPECT_TRUE(e->message().startsWith(
        QStringLiteral("Błąd danych, tabela \"Oznaczenie frakcji wdychalnej\": kolumna 3, wiersz 3 ! Nie zawiera")));
    EXPECT_THROW(stationary_dust::Oblicz(rows, w, m), CalcError);
    w.PrzeplywC.reset();
    // A fraction is checked only when its flow is given, so the same faulty rows pass once both
    // flows are empty.
    EXPECT_FALSE(stationary_dust::SprawdzDane(rows, w).has_value());  // both flows empty
    w.PrzeplywR = 1.0;  // respirable: no time on any row
    EXPECT_TRUE(stationary_dust::SprawdzDane(rows, w)->message().contains(QStringLiteral("pyłu respirabilnego")));
}

TEST_F(StationaryDust, NoLogarithmOfZero)
{
    // A sample without sampling time has a concentration of 0: no geometric mean is computed.
    try {
        // The second sample has mass but no time. The error must name that sample's row and the
        // time column, so that the user can be led to the cell.
        stationary_dust::Oblicz({activity(480, {dust(1), {0, 0.1, 0}})}, w, m);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.table(), QStringLiteral("PYLSTCMAS"));
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), QStringLiteral("CzasPob"));
    }
    // A flow of 0 is not the same as an empty one: an empty flow skips the fraction, a zero flow
    // stops the calculation.
    w.PrzeplywC = 0.0;
    EXPECT_THROW(stationary_dust::Oblicz({activity(480, {dust(1)})}, w, m), CalcError);
    EXPECT_THROW(stationary_dust::Oblicz({}, w, m), CalcError);
}

class StationaryChemical : public ::testing::Test {
protected:
    StationaryChemical()
    {
        // The two flows are separate: PrzeplywC serves the whole-shift activities and PrzeplywCh
        // the short-term ones, each with its own limit in m.
        w.PrzeplywC = 1.0;
        w.PrzeplywCh = 1.0;
        m.GranicaOznaczalnosci = 0.01;
        m.NDS = 2.0;
        m.NDSCH = 4.0;
    }
    domains::MethodBlock m = airborne_test::method();
    stationary_chemical::Workplace w;
};

TEST_F(StationaryChemical, ConversionReachesTheWorkplaceNotTheRows)
{
    w.PrzeliczajNaNorm = true;
    w.Temp = 20;
    w.Cisn = 1000;
    // 20 °C is 293 K, so the temperatures cancel and the factor is 1013 / 1000 = 1.013.
    const double f = 293.0 * 1013 / (1000 * 293.0);
    const auto r = stationary_chemical::Oblicz({{480, {chem(1), chem(4)}}}, {{15, {chem(3)}}}, w, m);
    // The whole-shift row keeps the measured mean of 2; the factor is applied once, in the index.
    // Converting here too would count it twice.
    EXPECT_NEAR(*r.activities[0].Xg, 2.0, 1e-12);
    EXPECT_NEAR(*r.index.GG, f * std::pow(2.0, 13.706), 1e-6);
    EXPECT_EQ(*r.index.Xg, QStringLiteral("2,03"));  // 2 * 1,013
    EXPECT_NEAR(*r.index.K, f * 2.0 / 2.0, 1e-12);
    // Short-term rows do carry the factor already: 3 * 1.013 = 3.039, shown as 3,04.
    EXPECT_NEAR(*r.shortTerm[0].Xg, f * 3.0, 1e-12);
    EXPECT_EQ(*r.highest.text, QStringLiteral("3,04"));
    EXPECT_NEAR(*r.highest.U, *r.shortTerm[0].UXg, 1e-15);
}

TEST_F(StationaryChemical, ShortTermRankingAndLimits)
{
    // Two equal highest values fill both places; a duplicate isn't skipped in favour of the lower
    // 1,00.
    auto r = stationary_chemical::Oblicz({{480, {chem(1)}}}, {{15, {chem(2)}}, {15, {chem(2)}}, {15, {chem(1)}}}, w, m);
    EXPECT_EQ(*r.highest.text, QStringLiteral("2,00"));
    EXPECT_EQ(*r.second.text, QStringLiteral("2,00"));
    r = stationary_chemical::Oblicz({{480, {chem(1)}}}, {{15, {chem(2)}}}, w, m);
    EXPECT_FALSE(r.second.text || r.second.U || r.second.K);
    // A limit of 0 counts as no limit: the multiple stays empty instead of dividing by zero, and
    // the result text remains.
    m.NDS = 0;
    m.NDSCH = 0;
    r = stationary_chemical::Oblicz({{480, {chem(1)}}}, {{15, {chem(2)}}}, w, m);
    EXPECT_FALSE(r.index.K.has_value());
    EXPECT_FALSE(r.highest.K.has_value());
    EXPECT_TRUE(r.highest.text.has_value());
    // Without the short-term flow all six short-term fields stay empty.
    w.PrzeplywCh.reset();
    r = stationary_chemical::Oblicz({{480, {chem(1)}}}, {{15, {chem(2)}}}, w, m);
    EXPECT_FALSE(r.highest.text || r.highest.U || r.highest.K || r.second.text);
    EXPECT_FALSE(r.shortTerm[0].Xg.has_value());
}

TEST_F(StationaryChemical, ShortTermBelowTheLimit)
{
    const std::vector<stationary_chemical::Activity> low{{15, {chem(0.02), chem(0.05)}}};
    auto r = stationary_chemical::Oblicz({{480, {chem(1)}}}, low, w, m);
    EXPECT_EQ(*r.highest.text, QStringLiteral("poniżej 0,10"));
    EXPECT_FALSE(r.highest.U.has_value());
    m.POLE1D = QStringLiteral("2");
    r = stationary_chemical::Oblicz({{480, {chem(1)}}}, low, w, m);
    // The activity's mean is the half (no substitution at this level); the result names the whole.
    EXPECT_NEAR(*r.shortTerm[0].Xg, 0.05, 1e-12);
    EXPECT_EQ(*r.highest.text, QStringLiteral("poniżej 0,10"));
    // The multiple also uses the whole limit concentration, 0.1 against NDSCH = 4, although the
    // row holds 0.05.
    EXPECT_NEAR(*r.highest.K, 0.1 / 4.0, 1e-12);
}

TEST_F(StationaryChemical, ModeOutsideOneToThreeGivesNoUncertainty)
{
    // The samples have a spread and the method a 5 % component, so a mode in range would have
    // something to add up. The result is a present 0, not an empty value.
    m.OblNiepRozsz = 7;
    m.NiepewnoscBwProc = 5;
    const auto r = stationary_chemical::Oblicz({{480, {chem(1), chem(4)}}}, {{15, {chem(2)}}}, w, m);
    EXPECT_DOUBLE_EQ(*r.index.U, 0.0);
    EXPECT_DOUBLE_EQ(*r.highest.U, 0.0);
}

TEST_F(StationaryChemical, InputCheckOfTheShortTermTable)
{
    // The whole-shift table is in order and the time is missing from the second short-term row, so
    // the table name and row number must refer to the short-term list.
    const auto e = stationary_chemical::SprawdzDane({{480, {chem(1)}}}, {{15, {chem(1)}}, {std::nullopt, {chem(1)}}}, w);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->table(), QStringLiteral("CHEMSTCHWYNIKI"));
    EXPECT_EQ(e->row(), 2);
    EXPECT_TRUE(e->message().startsWith(
        QStringLiteral("Błąd danych, tabela \"Ocena zgodności warunków pracy z NDSCh\": kolumna 3, wiersz 2 !")));
}

}  // namespace

#include "domains/airborne/fibres/fibres_calc.h"
#include "domains/calc_error.h"
#include "method.h"

#include <gtest/gtest.h>

namespace {

using domains::CalcError;
using fibres::FibreSample;
using fibres::MassSample;
using fibres::Oblicz;
using fibres::Workplace;

class Fibres : public ::testing::Test {
protected:
    Fibres()
    {
        w.PrzeplywC = 2.0;
        w.PrzeplywR = 1.0;
        w.CzasPobRow = true;
        w.NDSC = 2.0;
        w.NDSR = 0.1;
        m.PrzelicznikPPMnaMG = 0.01;  // LOQf = 4,9 fibres on the filter
    }
    domains::MethodBlock m = airborne_test::method();
    Workplace w;
    std::vector<FibreSample> fibre{{480, 200}};
};

TEST_F(Fibres, SampleConcentrations)
{
    const auto r = Oblicz({{240, 10.000, 10.250}}, fibre, w, m);
    EXPECT_NEAR(*r.massXC[0], 0.5208333, 1e-7);     // 1000 * 0,25 / (2 * 240) mg/m³
    EXPECT_NEAR(*r.fibreXC[0], 0.000416667, 1e-9);  // 0,001 * 200 / 480 fibres per cm³
    EXPECT_DOUBLE_EQ(fibres::fibreLoq(m), 4.9);
    EXPECT_EQ(*r.R.Cw, QStringLiteral("0,00"));
    EXPECT_NEAR(*r.R.K, 0.000416667 / 0.1, 1e-8);
}

TEST_F(Fibres, IndexByTheTimeRule)
{
    const std::vector<MassSample> two{{240, 0, 0.96}};  // 2 mg/m³ over 240 minutes
    EXPECT_EQ(*Oblicz(two, fibre, w, m).C.Cw, QStringLiteral("1,00"));
    w.CzasPobRow = false;
    w.CzasEksp = 360;
    EXPECT_EQ(*Oblicz(two, fibre, w, m).C.Cw, QStringLiteral("1,50"));
}

TEST_F(Fibres, UncertaintyOfBothSeries)
{
    m.NiepewnoscBwProc = 3;
    m.NiepewnoscBwJedn = 0.02;
    m.NiepewnoscAwProc = 1;
    m.NiepewnoscAwJedn = 0.01;
    m.NiepewnoscRozszeLAMAX = 10;  // fibre count, %
    m.NiepewnoscRozszeLCPIK = 4;   // fibre count, absolute
    const auto r = Oblicz({{480, 0, 0.96}}, fibre, w, m);
    const double um = std::sqrt(std::pow(0.02 / 2, 2) + 2 * std::pow(0.01 / 0.96, 2) + 2 * std::pow(0.01, 2)
                                + std::pow(0.03, 2));
    EXPECT_NEAR(*r.C.U, 2.0 * um * 1.0, 1e-12);  // X = 1 mg/m³ over the whole shift
    const double uf = std::sqrt(std::pow(0.02, 2) + std::pow(4.0 / 200, 2) + std::pow(0.1, 2) + std::pow(0.03, 2));
    EXPECT_NEAR(*r.R.U, 2.0 * uf * (0.2 / 480), 1e-15);
}

TEST_F(Fibres, OwnModelHasNoAbsoluteTermForTheMass)
{
    // The laboratory's own model: the mass concentration's uncertainty is the relative part
    // alone (`NiepWlasnaJedn` is left out of it), the fibre count's the relative and the
    // absolute part together.
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.01;
    const auto r = Oblicz({{480, 0, 0.96}}, {{480, 480000}}, w, m);  // both indices 1
    EXPECT_NEAR(*r.C.U, 0.2, 1e-12);
    EXPECT_NEAR(*r.R.U, 0.22, 1e-12);
}

TEST_F(Fibres, MarginAndMarking)
{
    // 0,04999995 mg counts as at the limit of 0,05; 0,0499 mg as below.
    EXPECT_FALSE(Oblicz({{480, 0, 0.04999995}}, fibre, w, m).notice.has_value());
    const auto low = Oblicz({{480, 0, 0.0499}}, fibre, w, m);
    EXPECT_EQ(*low.C.Cw, QStringLiteral("poniżej 0,05"));
    EXPECT_EQ(*low.notice, QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = 0,05mg i 4,9 włókien "
                                          "na filtrze, przyjęto w obliczeniach wskaźnika ekspozycji granicę "
                                          "oznaczalności."));
    // Mode 1, one sample above and one below: a plain number with its uncertainty.
    const auto mixed = Oblicz({{240, 0, 0.2}, {240, 0, 0.01}}, fibre, w, m);
    EXPECT_FALSE(mixed.C.Cw->startsWith(QStringLiteral("poniżej")));
    EXPECT_TRUE(mixed.C.U.has_value());
    // Mode 2, all below: the index of the full limit, its multiple, no uncertainty.
    m.POLE1D = QStringLiteral("2");
    const auto half = Oblicz({{480, 0, 0.01}}, fibre, w, m);
    EXPECT_NEAR(*half.massXC[0], 1000.0 * 0.025 / 960, 1e-12);
    EXPECT_EQ(*half.C.Cw, QStringLiteral("poniżej 0,05"));
    EXPECT_NEAR(*half.C.K, (1000.0 * 0.05 / 960) / 2.0, 1e-12);
    EXPECT_FALSE(half.C.U.has_value());
    EXPECT_TRUE(half.notice->endsWith(QStringLiteral(" włókien na filtrze, przyjęto w obliczeniach połowę wartości "
                                                     "dolnej granicy oznaczalności.")));
}

TEST_F(Fibres, SampleWithoutTime)
{
    w.PrzeplywC.reset();  // never demanded for a row without time or mass (an activity still to be filled)
    const auto r = Oblicz({{0, 0, 0}}, fibre, w, m);
    EXPECT_FALSE(r.massXC[0].has_value());
    EXPECT_FALSE(r.notice.has_value());  // below, but without time it raises no flag
    EXPECT_FALSE(r.C.Te || r.C.Cw || r.C.U || r.C.K);
}

TEST_F(Fibres, SeriesPresence)
{
    EXPECT_THROW(Oblicz({{240, 10.0, 10.25}}, {}, w, m), CalcError);  // mass samples alone
    const auto r = Oblicz({}, fibre, w, m);
    EXPECT_FALSE(r.C.Te || r.C.Cw || r.C.U || r.C.K);
    EXPECT_TRUE(r.R.Cw.has_value());
    w.NDSC = 0.0;
    EXPECT_FALSE(Oblicz({{480, 0, 0.96}}, fibre, w, m).C.K.has_value());
}

TEST_F(Fibres, MissingOrZeroFlows)
{
    w.PrzeplywR.reset();
    try {
        Oblicz({}, fibre, w, m);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla włókien respirabilnych."));
    }
    w.PrzeplywR = 0.0;
    EXPECT_THROW(Oblicz({}, fibre, w, m), CalcError);
    w.PrzeplywR = 1.0;
    m.PrzelicznikPPMnaMG = 0.0;  // a fibre limit of 0 and a count of 0: no relative uncertainty
    EXPECT_THROW(Oblicz({}, {{480, 0}}, w, m), CalcError);
}

}  // namespace

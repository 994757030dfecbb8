#include "domains/airborne/chemical/personal_chemical_calc.h"
#include "domains/calc_error.h"
#include "method.h"

#include <gtest/gtest.h>

namespace {

using domains::CalcError;
using personal_chemical::Oblicz;
using personal_chemical::Sample;
using personal_chemical::Workplace;

// Flows of 1 dm³/min: a sample of X mg/m³ over t minutes holds X * t / 1000 mg.
Sample at(double x, double t)
{
    return {t, x * t / 1000.0};
}

class PersonalChemical : public ::testing::Test {
protected:
    PersonalChemical()
    {
        w.PrzeplywC = 1.0;
        w.PrzeplywCh = 1.0;
        w.CzasPobRow = true;
        m.GranicaOznaczalnosci = 0.001;
        m.NDS = 0.5;
        m.NDSCH = 2.0;
    }
    domains::MethodBlock m = airborne_test::method();
    Workplace w;
};

TEST_F(PersonalChemical, EightHourIndexByTheTimeRule)
{
    const auto r = Oblicz({at(0.2, 240), at(0.4, 240)}, {}, w, m);
    EXPECT_NEAR(*r.XC[1], 0.4, 1e-12);
    EXPECT_EQ(*r.index.Cw, QStringLiteral("0,30"));
    EXPECT_NEAR(*r.index.K, 0.6, 1e-12);
    EXPECT_DOUBLE_EQ(*r.index.Te, 480.0);
    w.CzasPobRow = false;
    w.CzasEksp = 300;
    EXPECT_EQ(*Oblicz({at(0.5, 120), at(0.3, 120)}, {}, w, m).index.Cw, QStringLiteral("0,25"));
}

TEST_F(PersonalChemical, UncertaintyOfTheIndex)
{
    m.NiepewnoscBwProc = 4;
    m.NiepewnoscAwProc = 3;
    const auto r = Oblicz({at(0.2, 240), at(0.4, 240)}, {}, w, m);
    // u = 5 % for every sample; U = k * sqrt(sum (t u X)²) / 480.
    const double su = std::sqrt(std::pow(240 * 0.05 * 0.2, 2) + std::pow(240 * 0.05 * 0.4, 2));
    EXPECT_NEAR(*r.index.U, 2.0 * su / 480.0, 1e-12);
    w.CzasPobRow = false;
    w.CzasEksp = 240;
    EXPECT_NEAR(*Oblicz({at(0.2, 240), at(0.4, 240)}, {}, w, m).index.U, 240 * 2.0 * su / (480.0 * 480.0), 1e-12);
}

TEST_F(PersonalChemical, VolumeConversion)
{
    w.PrzeliczajNaNorm = true;
    w.Temp = 20;
    w.Cisn = 1013;
    const double plain = 1000.0 * (0.2 * 480 / 1000.0) / 480.0;
    EXPECT_DOUBLE_EQ(*Oblicz({at(0.2, 480)}, {}, w, m).XC[0], plain);  // F = 1 exactly
    w.Cisn = 1000;
    const auto r = Oblicz({at(0.2, 480)}, {at(0.8, 15)}, w, m);
    EXPECT_NEAR(*r.XC[0], 0.2 * 1.013, 1e-12);
    EXPECT_NEAR(*r.shortTerm[0].XCh, 0.8 * 1.013, 1e-12);
    w.Cisn = 0.0;
    EXPECT_THROW(Oblicz({at(0.2, 480)}, {}, w, m), CalcError);
    w.PrzeliczajNaNorm = false;  // switched off, the pressure is not read
    EXPECT_NO_THROW(Oblicz({at(0.2, 480)}, {}, w, m));
}

TEST_F(PersonalChemical, MarginOfOneBillionth)
{
    m.GranicaOznaczalnosci = 0.1;
    EXPECT_FALSE(Oblicz({{480, 0.1 - 5e-10}}, {}, w, m).notice.has_value());
    EXPECT_TRUE(Oblicz({{480, 0.1 - 5e-9}}, {}, w, m).notice.has_value());
}

TEST_F(PersonalChemical, EverySampleBelowTheLimit)
{
    m.GranicaOznaczalnosci = 0.1;
    const std::vector<Sample> low{{240, 0.01}, {240, 0.02}};
    const double full = 1000.0 * 0.1 / 240.0;  // each sample at the limit; index = the same
    for (const char* field : {"1", "2"}) {
        m.POLE1D = QString::fromLatin1(field);
        const auto r = Oblicz(low, {}, w, m);
        EXPECT_EQ(*r.index.Cw, QStringLiteral("poniżej 0,42")) << field;
        EXPECT_NEAR(*r.index.K, full / 0.5, 1e-12) << field;
        EXPECT_FALSE(r.index.U.has_value()) << field;
    }
    m.POLE1D = QStringLiteral("2");
    EXPECT_NEAR(*Oblicz(low, {}, w, m).XC[0], full / 2, 1e-12);  // the sample holds the half
}

TEST_F(PersonalChemical, ShortTermRanking)
{
    m.NiepewnoscAwJedn = 0.0001;  // a mass-dependent component tells equal values apart
    struct Case {
        std::vector<Sample> samples;
        const char* first;
        const char* second;
        int firstRow;
    };
    const std::vector<Case> cases{
        // Equal values (exactly: 0,5 mg in 10 dm³ and 1 mg in 20 dm³): the first keeps the top.
        {{{10, 0.5}, {20, 1.0}, {10, 0.25}}, "50,00", "50,00", 0},
        {{at(0.5, 15), at(0.9, 15), at(0.7, 15)}, "0,90", "0,70", 1},
    };
    for (const auto& c : cases) {
        const auto r = Oblicz({at(0.2, 480)}, c.samples, w, m);
        EXPECT_EQ(*r.highest.text, QString::fromLatin1(c.first));
        EXPECT_EQ(*r.second.text, QString::fromLatin1(c.second));
        EXPECT_DOUBLE_EQ(*r.highest.U, *r.shortTerm[c.firstRow].UXCh);
        EXPECT_NEAR(*r.highest.K, *r.shortTerm[c.firstRow].XCh / 2.0, 1e-12);
        EXPECT_NE(*r.highest.U, *r.second.U);
    }
}

TEST_F(PersonalChemical, ShortTermEdges)
{
    // One sample: the second stays empty. A row without time or mass is neither stored nor ranked.
    auto r = Oblicz({at(0.2, 480)}, {at(0.6, 15), {0, 0.0}}, w, m);
    EXPECT_EQ(*r.highest.text, QStringLiteral("0,60"));
    EXPECT_FALSE(r.second.text || r.second.U || r.second.K);
    EXPECT_FALSE(r.shortTerm[1].XCh || r.shortTerm[1].UXCh);
    EXPECT_TRUE(r.warnings.isEmpty());

    // 15 minutes is allowed; 15,1 warns once per sample and the evaluation goes on.
    r = Oblicz({at(0.2, 480)}, {at(0.6, 15.1), at(0.5, 16)}, w, m);
    EXPECT_EQ(r.warnings.size(), 2);
    EXPECT_TRUE(r.highest.text.has_value());

    // NDSCh of 0: values without multiples; NDS of 0 likewise.
    m.NDSCH = 0;
    m.NDS = 0;
    r = Oblicz({at(0.2, 480)}, {at(0.6, 15)}, w, m);
    EXPECT_FALSE(r.highest.K.has_value());
    EXPECT_FALSE(r.index.K.has_value());
    EXPECT_TRUE(r.highest.text.has_value());
}

TEST_F(PersonalChemical, ShortTermBelowTheLimitTakesTheWholeLimit)
{
    m.GranicaOznaczalnosci = 0.01;
    m.POLE1D = QStringLiteral("2");
    const auto r = Oblicz({at(0.2, 480)}, {{15, 0.001}}, w, m);
    EXPECT_NEAR(*r.shortTerm[0].XCh, 1000.0 * 0.01 / 15.0, 1e-12);
    EXPECT_EQ(*r.highest.text, QStringLiteral("poniżej 0,67"));
    EXPECT_FALSE(r.highest.U.has_value());
    // Mode 2 names the half in the notice even when only a short-term sample was low.
    EXPECT_TRUE(r.notice->endsWith(QStringLiteral("połowę wartości dolnej granicy oznaczalności.")));
}

TEST_F(PersonalChemical, OwnModelOfTheShortTermSamples)
{
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = 10;
    m.NiepWlasnaJedn = 0.01;
    const auto r = Oblicz({at(0.2, 480)}, {at(0.6, 15)}, w, m);
    EXPECT_NEAR(*r.shortTerm[0].UXCh, 2.0 * (0.6 * 0.1 + 0.01), 1e-12);
    EXPECT_NEAR(*r.index.U, 2.0 * (0.2 * 0.1 + 0.01), 1e-12);
}

TEST_F(PersonalChemical, NoSamplingTimeDemandsNoFlow)
{
    w.PrzeplywC.reset();
    // Activities copied with time 0 and mass 0, still to be filled.
    const auto r = Oblicz({{0, 0.0}, {0, 0.0}}, {}, w, m);
    EXPECT_FALSE(r.index.Te || r.index.Cw || r.index.U || r.index.K);
    EXPECT_FALSE(r.XC[0].has_value());
}

TEST_F(PersonalChemical, Errors)
{
    EXPECT_THROW(Oblicz({}, {at(0.6, 15)}, w, m), CalcError);  // short-term samples alone are not enough
    w.PrzeplywCh.reset();
    try {
        Oblicz({at(0.2, 480)}, {at(0.6, 15)}, w, m);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla ceny "
                                              "zgodności warunków pracy z NDSCh."));
        EXPECT_EQ(e.column(), QStringLiteral("PrzeplywCh"));
    }
    w.PrzeplywC.reset();
    try {
        Oblicz({at(0.2, 480)}, {}, w, m);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd danych. Wprowadź przepływ powietrza w aspiratorze dla ceny "
                                              "zgodności warunków pracy z NDS."));
    }
}

}  // namespace

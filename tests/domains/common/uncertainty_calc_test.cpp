/*
 * Checks the rules that turn a result into a reported uncertainty: factor, mark and footnotes by
 * reporting mode, the laboratory's own linear model, and Student's t for 95 %. The mode number
 * ties the first part together, since factor, mark and footnotes are looked up from it by separate
 * calls and have to agree. A mode without a factor still gets a mark and a protocol footnote, and
 * is refused where the factor is required. The tests share no state, so their order does not
 * matter.
 */
#include "domains/calc_error.h"
#include "domains/uncertainty_calc.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using domains::CalcError;

struct ModeCase {
    int mode;
    // Empty for a mode that has no coverage factor, as for 0 and 4.
    std::optional<double> k;
    const char* mark;
    bool reportFootnote;
};

class ReportingMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReportingMode, FactorMarkAndFootnotes)
{
    const auto& c = GetParam();
    // Both sides are optionals: two empty ones are equal, and an empty one never equals a number,
    // so a factor made up for mode 0 would fail here.
    EXPECT_EQ(domains::coverageFactor(c.mode), c.k);
    EXPECT_EQ(domains::uncertaintyMark(c.mode), QString::fromUtf8(c.mark));
    EXPECT_EQ(domains::reportFootnote(c.mode).has_value(), c.reportFootnote);
    EXPECT_FALSE(domains::protocolFootnote(c.mode).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ReportingMode,
                         ::testing::Values(ModeCase{1, 1.0, "(±", true}, ModeCase{2, 2.0, "(±", true},
                                           ModeCase{3, 1.65, "(+", true}, ModeCase{0, std::nullopt, "(+", false},
                                           ModeCase{4, std::nullopt, "(+", false}));

TEST(ReportingMode, FootnoteTextsOfEachMode)
{
    EXPECT_EQ(domains::protocolFootnote(1), QStringLiteral("* liczba po znaku ± jest niepewnością standardową."));
    EXPECT_EQ(domains::protocolFootnote(3),
              QStringLiteral("* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu "
                             "ufności 95% (k=1,65)."));
    // The designed text of the layout keeps its two blanks after "±".
    EXPECT_TRUE(domains::protocolFootnote(7).startsWith(QStringLiteral(")* liczba po znaku ±  jest")));
    EXPECT_EQ(*domains::reportFootnote(2),
              QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla poziomu ufności 95% i "
                             "współczynnika rozszerzenia k=2."));
}

TEST(ReportingMode, ReportWritesOneSidedInBrackets)
{
    EXPECT_EQ(domains::reportUncertainty(3, QStringLiteral("0,25")), QStringLiteral("(+0,25)"));
    EXPECT_EQ(domains::reportUncertainty(2, QStringLiteral("0,25")), QStringLiteral("±0,25"));
    // Mode 0 has no factor and its mark is "(+", yet the report writes it with "±": only mode 3 of
    // those tried here gets the brackets.
    EXPECT_EQ(domains::reportUncertainty(0, QStringLiteral("0,25")), QStringLiteral("±0,25"));
}

TEST(ReportingMode, UnknownModeStopsWhereKIsUndefined)
{
    EXPECT_DOUBLE_EQ(domains::requireCoverageFactor(3), 1.65);
    try {
        // A normal return has to fail the test, because the checks on the error stand only in the
        // handler.
        domains::requireCoverageFactor(5);
        FAIL() << "no error";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.message(), domains::methodReadErrorText());
        EXPECT_EQ(e.column(), QStringLiteral("OblNiepRozsz"));
    }
}

TEST(OwnModel, LinearInTheResult)
{
    // The frame's worked case: NiepWlasnaProc 2, NiepWlasnaJedn 0,5, k = 2, LEX,8h 85 dB.
    EXPECT_NEAR(domains::ownModelUncertainty(2.0, 2.0, 0.5, 85.0), 4.4, 1e-12);
    domains::MethodBlock m;
    m.NiepWlasnaProc = 10.0;
    m.NiepWlasnaJedn = 0.01;
    // The overload taking the method block reads both terms from it: 2 * (10 % of 1 + 0,01) =
    // 0,22.
    EXPECT_NEAR(domains::ownModelUncertainty(2.0, m, 1.0), 0.22, 1e-12);
    // At a result of 0 the relative term vanishes and the constant one remains, so the uncertainty
    // does not fall to 0.
    EXPECT_DOUBLE_EQ(domains::ownModelUncertainty(1.65, m, 0.0), 1.65 * 0.01);
}

TEST(StudentT, TableAndItsEnds)
{
    // Values of the laboratory's table (two-sided 95 %).
    EXPECT_DOUBLE_EQ(domains::studentT95(1), 12.706);
    EXPECT_DOUBLE_EQ(domains::studentT95(2), 4.3027);
    EXPECT_DOUBLE_EQ(domains::studentT95(10), 2.2281);
    EXPECT_DOUBLE_EQ(domains::studentT95(29), 2.0452);
    // Beyond 29 degrees of freedom the last entry is kept, so 400 gives 2,0452 and not a value
    // nearer to the normal distribution's 1,96.
    EXPECT_DOUBLE_EQ(domains::studentT95(400), 2.0452);
    EXPECT_THROW(domains::studentT95(0), std::invalid_argument);
    // Samples: 2 -> 1 degree of freedom; 30 and 31 both -> 29.
    EXPECT_DOUBLE_EQ(domains::studentT95ForCount(2), 12.706);
    EXPECT_DOUBLE_EQ(domains::studentT95ForCount(3), 4.3027);
    EXPECT_DOUBLE_EQ(domains::studentT95ForCount(30), 2.0452);
    EXPECT_DOUBLE_EQ(domains::studentT95ForCount(31), 2.0452);
}

}  // namespace

// The range warnings of one "Oblicz" come in one box however many rows give one; the error that
// stops the calculation keeps its own.
#include "domains/calculation_frame.h"
#include "kit/forms/dialogs.h"

#include <gtest/gtest.h>

using kit::forms::ScriptedDialogs;

namespace {

// Each row gives exactly one warning that carries its number, counted from 1, so the tests can
// tell which warnings reached the box.
domains::DataCheck warned(int rows)
{
    domains::DataCheck check;
    for (int r = 1; r <= rows; ++r)
        check.warnings << QStringLiteral("Rozrzut poziomów w wierszu %1 przekracza 3 dB.").arg(r);
    return check;
}

TEST(CalculationWarnings, ManyWarningsAreOneBoxListingTheFirstAndCountingTheRest)
{
    // The script records prompts in place of real boxes, so it has to exist before showCheck runs.
    ScriptedDialogs script;
    // Warnings alone don't stop the calculation: the return value stays true.
    EXPECT_TRUE(domains::showCheck(warned(2244)));
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
    const QString text = script.prompts()[0].text;
    EXPECT_TRUE(text.startsWith("Rozrzut poziomów w wierszu 1 przekracza 3 dB.\n\nRozrzut poziomów w wierszu 2 "));
    EXPECT_TRUE(text.contains("w wierszu 10 przekracza"));
    EXPECT_FALSE(text.contains("w wierszu 11 przekracza"));
    // Ten warnings are listed and the rest are counted: 2244 - 10 = 2234.
    EXPECT_TRUE(text.endsWith("\n\nLiczba pozostałych ostrzeżeń: 2234.")) << text.toStdString();
}

TEST(CalculationWarnings, AFewAreShownWholeAndTheStoppingErrorKeepsItsOwnBox)
{
    ScriptedDialogs script;
    domains::DataCheck check = warned(3);
    check.error = domains::CalcError(QStringLiteral("Błąd danych w wierszu 4."), QStringLiteral("HALWYNIKI"));
    // False tells the caller to stop. The warnings come first, in a box of their own, and the
    // error follows in a second one.
    EXPECT_FALSE(domains::showCheck(check));
    ASSERT_EQ(script.prompts().size(), 2u);
    EXPECT_EQ(script.prompts()[0].text, check.warnings.join("\n\n"));
    EXPECT_EQ(script.prompts()[1].text, "Błąd danych w wierszu 4.");
    // The recorded prompts are dropped so that the next count starts from zero.
    script.clear();
    EXPECT_TRUE(domains::showCheck(warned(1)));
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].text, "Rozrzut poziomów w wierszu 1 przekracza 3 dB.");
    script.clear();
    // With neither warnings nor an error no box appears.
    EXPECT_TRUE(domains::showCheck({}));
    EXPECT_TRUE(script.prompts().empty());
}

}  // namespace

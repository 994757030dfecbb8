/*
 * Checks which boxes, titles, units and budget flags MethodLayoutOf gives for a domain code, an
 * uncertainty mode and a view. A parameterized test walks a table of domain codes with the mode
 * set to false, so the measurement groups are expected rather than the own estimate. The plain
 * tests after it vary the other inputs: the mode as true or null, the editor against the list
 * view, and codes that match no domain. The layout is a plain returned value, so the tests open no
 * window and no table.
 */
#include "lab/method_layout.h"

#include <gtest/gtest.h>

namespace {

struct Wiersz {
    const char* code;
    bool compound, multiple, przelicznik, limit, ireq;
    const char* tytulA;   // "" when the domain shows no A group
    bool budzetA;
    bool fibres;
    const char* jednostkaB;
};

// One row per kind of domain of the layout table.
const Wiersz kWiersze[] = {
    {"CD", true, true, false, true, false, "Niepewność oznaczenia związku w próbce", true, false, "dm3/min"},
    {"GT", true, true, true, true, false, "Dodatkowa składowa niepewności", true, false, "mg/m3"},
    {"PD", false, true, false, true, false, "Niepewność analizy wagowej", true, false, "dm3/min"},
    {"PW", false, true, true, true, false, "Niepewność analizy wagowej", true, true, "dm3/min"},
    {"HS", false, true, false, false, false, "Niepewność", false, false, "dB"},
    {"HZ", false, true, false, false, false, "", false, false, "dB"},
    {"DM", false, true, false, false, false, "", false, false, "m/s2"},
    {"MU", false, false, false, false, false, "Dodatkowa składowa niepewności", true, false, "W/m2"},
    {"MZ", false, false, false, false, true, "Niepewność sondy anemometrycznej", true, false, "°C"},
    {"OE", false, false, false, false, false, "Powtarzalność/Odtwarzalność", true, false, "lx"},
    {"WL", false, false, false, false, false, "", false, false, "W/m2"},
    {"IC", false, false, false, false, false, "", false, false, "clo"},
};

class DomainLayout : public ::testing::TestWithParam<Wiersz> {};

TEST_P(DomainLayout, ShowsTheBoxesOfItsRowInBudgetMode)
{
    const Wiersz& w = GetParam();
    // The false is the stored uncertainty mode. With it the groups of the domain apply and the own
    // estimate has to stay hidden, which the last expectation checks.
    const MethodLayout u = MethodLayoutOf(QString::fromLatin1(w.code), false, MethodView::Editor);
    EXPECT_EQ(u.Compound, w.compound);
    EXPECT_EQ(u.UsesMultiples, w.multiple);
    EXPECT_EQ(u.Przelicznik, w.przelicznik);
    EXPECT_EQ(u.LimitComputation, w.limit);
    EXPECT_EQ(u.Ireq, w.ireq);
    EXPECT_TRUE(u.B.Visible && u.B.Budget);
    EXPECT_EQ(u.B.Unit2, QString::fromUtf8(w.jednostkaB));
    // An empty tytulA starts with its terminator, so the row expects A hidden: HZ gives false here
    // and HS, titled "Niepewność", gives true. The title is compared as well, so a hidden group
    // must carry an empty one.
    EXPECT_EQ(u.A.Visible, *w.tytulA != 0);
    EXPECT_EQ(u.A.Tytul, QString::fromUtf8(w.tytulA));
    EXPECT_EQ(u.A.Budget, w.budzetA);
    EXPECT_EQ(u.FibresGroup.Visible, w.fibres);
    EXPECT_FALSE(u.Wlasna.Visible);
}

INSTANTIATE_TEST_SUITE_P(Domains, DomainLayout, ::testing::ValuesIn(kWiersze),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(MethodLayoutOf, TheModeChoosesBetweenTheOwnEstimateAndTheGroups)
{
    const MethodLayout own = MethodLayoutOf("PW", true, MethodView::Editor);
    EXPECT_TRUE(own.Wlasna.Visible);
    EXPECT_FALSE(own.B.Visible || own.A.Visible || own.FibresGroup.Visible);
    // Hidden groups must drop their budget flag too. PW has budgets once its groups are shown, so
    // a flag still set here would mean that the mode was ignored.
    EXPECT_FALSE(own.B.Budget || own.A.Budget || own.FibresGroup.Budget);
    EXPECT_EQ(own.Wlasna.Unit2, QString::fromUtf8("wł./cm3"));
    // A new method without a choice shows both.
    const MethodLayout newKey = MethodLayoutOf("PW", QVariant(), MethodView::Editor);
    EXPECT_TRUE(newKey.Wlasna.Visible && newKey.B.Visible && newKey.A.Visible && newKey.FibresGroup.Visible);
    EXPECT_TRUE(newKey.FibresGroup.Budget);
}

TEST(MethodLayoutOf, TheViewCaptionsItsRowsUnlikeTheEditor)
{
    const MethodLayout editable = MethodLayoutOf("HW", false, MethodView::Editor);
    const MethodLayout list = MethodLayoutOf("HW", false, MethodView::Lista);
    EXPECT_EQ(editable.B.Wiersz1, QString::fromUtf8("Standardowa"));
    EXPECT_EQ(list.B.Wiersz1, QString::fromUtf8("Składowa standardowa"));
    EXPECT_EQ(editable.A.Wiersz1, QString::fromUtf8("Stand. La,max"));
    EXPECT_EQ(list.A.Wiersz2, QString::fromUtf8("Niep. stand. Lc,pik"));
    EXPECT_EQ(list.A.Pole1, "NiepewnoscRozszeLAMAX");
    EXPECT_EQ(list.A.Unit2, "dB");
    EXPECT_EQ(MethodLayoutOf("OS", false, MethodView::Editor).A.Unit1, " w %");
    EXPECT_EQ(MethodLayoutOf("OS", false, MethodView::Lista).WynikMiejscTitle,
              QString::fromUtf8("Średnie natężenie (miejsc po przecinku)"));
}

TEST(MethodLayoutOf, AnUnknownOrLowerCaseCodeHasNoNameAndNoDomainBoxes)
{
    // Codes are matched with their case, so "cd" gets none of the boxes of "CD", which is a
    // compound domain with a group A.
    for (const char* code : {"cd", "XX", ""}) {
        const MethodLayout u = MethodLayoutOf(QString::fromLatin1(code), false, MethodView::Lista);
        EXPECT_TRUE(u.DomainName.isEmpty()) << code;
        EXPECT_FALSE(u.Compound || u.A.Visible || u.FibresGroup.Visible) << code;
    }
}

}  // namespace

#include "lab/method_layout.h"

#include <gtest/gtest.h>

namespace {

struct Wiersz {
    const char* kod;
    bool zwiazek, krotnosc, przelicznik, granica, ireq;
    const char* tytulA;   // "" when the domain shows no A group
    bool budzetA;
    bool wlokna;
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
    const MethodLayout u = MethodLayoutOf(QString::fromLatin1(w.kod), false, MethodView::Editor);
    EXPECT_EQ(u.Compound, w.zwiazek);
    EXPECT_EQ(u.UsesMultiples, w.krotnosc);
    EXPECT_EQ(u.Przelicznik, w.przelicznik);
    EXPECT_EQ(u.LimitComputation, w.granica);
    EXPECT_EQ(u.Ireq, w.ireq);
    EXPECT_TRUE(u.B.Visible && u.B.Budget);
    EXPECT_EQ(u.B.Unit2, QString::fromUtf8(w.jednostkaB));
    EXPECT_EQ(u.A.Visible, *w.tytulA != 0);
    EXPECT_EQ(u.A.Tytul, QString::fromUtf8(w.tytulA));
    EXPECT_EQ(u.A.Budget, w.budzetA);
    EXPECT_EQ(u.FibresGroup.Visible, w.wlokna);
    EXPECT_FALSE(u.Wlasna.Visible);
}

INSTANTIATE_TEST_SUITE_P(Domains, DomainLayout, ::testing::ValuesIn(kWiersze),
                         [](const auto& info) { return std::string(info.param.kod); });

TEST(MethodLayoutOf, TheModeChoosesBetweenTheOwnEstimateAndTheGroups)
{
    const MethodLayout wlasna = MethodLayoutOf("PW", true, MethodView::Editor);
    EXPECT_TRUE(wlasna.Wlasna.Visible);
    EXPECT_FALSE(wlasna.B.Visible || wlasna.A.Visible || wlasna.FibresGroup.Visible);
    EXPECT_FALSE(wlasna.B.Budget || wlasna.A.Budget || wlasna.FibresGroup.Budget);
    EXPECT_EQ(wlasna.Wlasna.Unit2, QString::fromUtf8("wł./cm3"));
    // A new method without a choice shows both.
    const MethodLayout nowa = MethodLayoutOf("PW", QVariant(), MethodView::Editor);
    EXPECT_TRUE(nowa.Wlasna.Visible && nowa.B.Visible && nowa.A.Visible && nowa.FibresGroup.Visible);
    EXPECT_TRUE(nowa.FibresGroup.Budget);
}

TEST(MethodLayoutOf, TheViewCaptionsItsRowsUnlikeTheEditor)
{
    const MethodLayout edytor = MethodLayoutOf("HW", false, MethodView::Editor);
    const MethodLayout lista = MethodLayoutOf("HW", false, MethodView::Lista);
    EXPECT_EQ(edytor.B.Wiersz1, QString::fromUtf8("Standardowa"));
    EXPECT_EQ(lista.B.Wiersz1, QString::fromUtf8("Składowa standardowa"));
    EXPECT_EQ(edytor.A.Wiersz1, QString::fromUtf8("Stand. La,max"));
    EXPECT_EQ(lista.A.Wiersz2, QString::fromUtf8("Niep. stand. Lc,pik"));
    EXPECT_EQ(lista.A.Pole1, "NiepewnoscRozszeLAMAX");
    EXPECT_EQ(lista.A.Unit2, "dB");
    EXPECT_EQ(MethodLayoutOf("OS", false, MethodView::Editor).A.Unit1, " w %");
    EXPECT_EQ(MethodLayoutOf("OS", false, MethodView::Lista).WynikMiejscTitle,
              QString::fromUtf8("Średnie natężenie (miejsc po przecinku)"));
}

TEST(MethodLayoutOf, AnUnknownOrLowerCaseCodeHasNoNameAndNoDomainBoxes)
{
    for (const char* kod : {"cd", "XX", ""}) {
        const MethodLayout u = MethodLayoutOf(QString::fromLatin1(kod), false, MethodView::Lista);
        EXPECT_TRUE(u.DomainName.isEmpty()) << kod;
        EXPECT_FALSE(u.Compound || u.A.Visible || u.FibresGroup.Visible) << kod;
    }
}

}  // namespace

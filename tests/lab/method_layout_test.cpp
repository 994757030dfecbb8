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

class UkladDziedziny : public ::testing::TestWithParam<Wiersz> {};

TEST_P(UkladDziedziny, ShowsTheBoxesOfItsRowInBudgetMode)
{
    const Wiersz& w = GetParam();
    const TUkladMetody u = UkladMetody(QString::fromLatin1(w.kod), false, WidokMetody::Edytor);
    EXPECT_EQ(u.Zwiazek, w.zwiazek);
    EXPECT_EQ(u.Krotnosc, w.krotnosc);
    EXPECT_EQ(u.Przelicznik, w.przelicznik);
    EXPECT_EQ(u.ObliczanieGranicy, w.granica);
    EXPECT_EQ(u.Ireq, w.ireq);
    EXPECT_TRUE(u.B.Widoczna && u.B.Budzet);
    EXPECT_EQ(u.B.Jednostka2, QString::fromUtf8(w.jednostkaB));
    EXPECT_EQ(u.A.Widoczna, *w.tytulA != 0);
    EXPECT_EQ(u.A.Tytul, QString::fromUtf8(w.tytulA));
    EXPECT_EQ(u.A.Budzet, w.budzetA);
    EXPECT_EQ(u.Wlokna.Widoczna, w.wlokna);
    EXPECT_FALSE(u.Wlasna.Widoczna);
}

INSTANTIATE_TEST_SUITE_P(Dziedziny, UkladDziedziny, ::testing::ValuesIn(kWiersze),
                         [](const auto& info) { return std::string(info.param.kod); });

TEST(UkladMetody, TheModeChoosesBetweenTheOwnEstimateAndTheGroups)
{
    const TUkladMetody wlasna = UkladMetody("PW", true, WidokMetody::Edytor);
    EXPECT_TRUE(wlasna.Wlasna.Widoczna);
    EXPECT_FALSE(wlasna.B.Widoczna || wlasna.A.Widoczna || wlasna.Wlokna.Widoczna);
    EXPECT_FALSE(wlasna.B.Budzet || wlasna.A.Budzet || wlasna.Wlokna.Budzet);
    EXPECT_EQ(wlasna.Wlasna.Jednostka2, QString::fromUtf8("wł./cm3"));
    // A new method without a choice shows both.
    const TUkladMetody nowa = UkladMetody("PW", QVariant(), WidokMetody::Edytor);
    EXPECT_TRUE(nowa.Wlasna.Widoczna && nowa.B.Widoczna && nowa.A.Widoczna && nowa.Wlokna.Widoczna);
    EXPECT_TRUE(nowa.Wlokna.Budzet);
}

TEST(UkladMetody, TheViewCaptionsItsRowsUnlikeTheEditor)
{
    const TUkladMetody edytor = UkladMetody("HW", false, WidokMetody::Edytor);
    const TUkladMetody lista = UkladMetody("HW", false, WidokMetody::Lista);
    EXPECT_EQ(edytor.B.Wiersz1, QString::fromUtf8("Standardowa"));
    EXPECT_EQ(lista.B.Wiersz1, QString::fromUtf8("Składowa standardowa"));
    EXPECT_EQ(edytor.A.Wiersz1, QString::fromUtf8("Stand. La,max"));
    EXPECT_EQ(lista.A.Wiersz2, QString::fromUtf8("Niep. stand. Lc,pik"));
    EXPECT_EQ(lista.A.Pole1, "NiepewnoscRozszeLAMAX");
    EXPECT_EQ(lista.A.Jednostka2, "dB");
    EXPECT_EQ(UkladMetody("OS", false, WidokMetody::Edytor).A.Jednostka1, " w %");
    EXPECT_EQ(UkladMetody("OS", false, WidokMetody::Lista).TytulWynikMiejsc,
              QString::fromUtf8("Średnie natężenie (miejsc po przecinku)"));
}

TEST(UkladMetody, AnUnknownOrLowerCaseCodeHasNoNameAndNoDomainBoxes)
{
    for (const char* kod : {"cd", "XX", ""}) {
        const TUkladMetody u = UkladMetody(QString::fromLatin1(kod), false, WidokMetody::Lista);
        EXPECT_TRUE(u.NazwaDziedziny.isEmpty()) << kod;
        EXPECT_FALSE(u.Zwiazek || u.A.Widoczna || u.Wlokna.Widoczna) << kod;
    }
}

}  // namespace

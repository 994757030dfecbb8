#include "lab/label_format.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using Ustawienia = QHash<QString, QVariant>;

TUkladEtykiety uklad(const Ustawienia& u)
{
    return UkladEtykiety([&](const QString& pole) { return u.value(pole); });
}

// The worked example: 5.0 x 3.0 cm, three rows, row 1 of two cells of 40 % and 60 %.
Ustawienia przyklad()
{
    return {{"EtSzerokosc", 5.0}, {"EtWysokosc", 3.0}, {"EtWierszy", 3},          {"EtObramowanie", true},
            {"EtW1Kolumn", 2},    {"EtW1K1Szerokosc", 40.0}, {"EtW1K2Szerokosc", 60.0}, {"EtW2Kolumn", 1},
            {"EtW2K1Szerokosc", 100.0}, {"EtW3Kolumn", 1},  {"EtW3K1Szerokosc", 100.0}};
}

void rowne(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

}  // namespace

TEST(LabelLayout, TheWorkedExamplePlacesFramesAndTextBoxes)
{
    const TUkladEtykiety u = uklad(przyklad());
    EXPECT_DOUBLE_EQ(u.Szerokosc, 50);
    EXPECT_DOUBLE_EQ(u.Wysokosc, 30);
    ASSERT_EQ(u.Komorki.size(), 4);
    rowne(u.Komorki[0].Ramka, 0, 0, 20, 10);
    rowne(u.Komorki[1].Ramka, 19.9, 0, 30, 10);
    rowne(*u.Komorki[0].Pole, 0.8, 0.8, 18.4, 8.75);
    rowne(*u.Komorki[1].Pole, 20.7, 0.8, 28.4, 8.75);
    // Rows start at 0, 9.9 and 19.9: the last ends at 29.9.
    EXPECT_NEAR(u.Komorki[2].Ramka.y(), 9.9, 1e-9);
    EXPECT_NEAR(u.Komorki[3].Ramka.y(), 19.9, 1e-9);
    EXPECT_NEAR(u.Komorki[3].Ramka.bottom(), 29.9, 1e-9);
}

TEST(LabelLayout, ThirdColumnMeetsTheSecondAndRowsFollowTheirCounts)
{
    Ustawienia u = przyklad();
    u["EtW1Kolumn"] = 3;
    u["EtW1K1Szerokosc"] = 20.0;
    u["EtW1K2Szerokosc"] = 30.0;
    u["EtW1K3Szerokosc"] = 70.0;  // 120 % in all: placed as computed, past the label's width
    u["EtW2Kolumn"] = QVariant();  // no cells in row 2; row 3 keeps its place
    TUkladEtykiety l = uklad(u);
    ASSERT_EQ(l.Komorki.size(), 4);
    EXPECT_NEAR(l.Komorki[1].Ramka.x(), 9.9, 1e-9);
    EXPECT_NEAR(l.Komorki[2].Ramka.x(), 24.9, 1e-9);
    EXPECT_NEAR(l.Komorki[2].Ramka.right(), 59.9, 1e-9);
    EXPECT_EQ(l.Komorki[3].Wiersz, 3);
    EXPECT_NEAR(l.Komorki[3].Ramka.y(), 19.9, 1e-9);

    u["EtWierszy"] = 2;  // row 3 ignored
    l = uklad(u);
    EXPECT_EQ(l.Komorki.size(), 3);
    u["EtWierszy"] = 1;  // one row: the label's whole height
    l = uklad(u);
    ASSERT_EQ(l.Komorki.size(), 3);
    EXPECT_NEAR(l.Komorki[0].Ramka.height(), 30, 1e-9);
    u["EtWierszy"] = QVariant();
    EXPECT_TRUE(uklad(u).Komorki.isEmpty()) << "without a row count no cell is laid out";
}

TEST(LabelLayout, CellCodesFontsAndColours)
{
    Ustawienia u = przyklad();
    u["EtW1K1Wartosc"] = "Nic";
    u["EtW1K2Wartosc"] = "Sprawny";
    u["EtW2K1Czcionka"] = "Arial";
    u["EtW2K1Rozmiar"] = 14;
    u["EtW2K1Bold"] = true;
    u["EtW2K1CzarnaSzara"] = true;
    u["EtW3K1Wartosc"] = "DataNextW";
    const TUkladEtykiety l = uklad(u);
    EXPECT_FALSE(l.Komorki[0].Pole.has_value());
    EXPECT_FALSE(l.Komorki[1].Pole.has_value());
    EXPECT_TRUE(l.Komorki[1].Stan());
    EXPECT_EQ(l.Komorki[2].KolumnaDanych, "Etykieta") << "an empty code shows the label code";
    EXPECT_EQ(l.Komorki[2].Czcionka, "Arial");
    EXPECT_EQ(l.Komorki[2].Rozmiar, 14);
    EXPECT_TRUE(l.Komorki[2].Pogrubiona);
    EXPECT_TRUE(l.Komorki[2].Czarna);
    EXPECT_EQ(l.Komorki[3].KolumnaDanych, "DataNextW");
    EXPECT_EQ(l.Komorki[3].Czcionka, "Calibri");
    EXPECT_EQ(l.Komorki[3].Rozmiar, 10);
    EXPECT_FALSE(l.Komorki[3].Pogrubiona);
    EXPECT_FALSE(l.Komorki[3].Czarna) << "grey when empty";
}

struct KrokCase {
    const char* nazwa;
    std::function<QVariant(const QVariant&, bool)> krok;
    QVariant wartosc;
    bool wGore;
    QVariant wynik;  // null: no change
};

class LabelArrows : public ::testing::TestWithParam<KrokCase> {};

TEST_P(LabelArrows, StepWithinTheirLimits)
{
    const auto& c = GetParam();
    const QVariant w = c.krok(c.wartosc, c.wGore);
    if (c.wynik.isNull())
        EXPECT_TRUE(w.isNull()) << w.toString().toStdString();
    else
        EXPECT_NEAR(w.toDouble(), c.wynik.toDouble(), 1e-9);
}

namespace {
const auto rozmiar = StrzalkaRozmiaru;
const auto liczba = StrzalkaLiczby;
const auto szerokosc = StrzalkaSzerokosci;
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Vectors, LabelArrows,
    ::testing::Values(KrokCase{"size18Up", rozmiar, 18.0, true, {}}, KrokCase{"size10Down", rozmiar, 1.0, false, {}},
                      KrokCase{"size1795Up", rozmiar, 17.95, true, 18.05},
                      KrokCase{"size1805Up", rozmiar, 18.05, true, {}},
                      KrokCase{"size115Down", rozmiar, 1.15, false, 1.05},
                      KrokCase{"size19Up", rozmiar, 19.0, true, {}}, KrokCase{"size5Up", rozmiar, 5.0, true, 5.1},
                      KrokCase{"count3Up", liczba, 3, true, {}}, KrokCase{"count1Down", liczba, 1, false, {}},
                      KrokCase{"count2Up", liczba, 2, true, 3}, KrokCase{"count2Down", liczba, 2, false, 1},
                      KrokCase{"width334Up", szerokosc, 33.4, true, 34},
                      KrokCase{"width335Up", szerokosc, 33.5, true, 35},
                      KrokCase{"width345Up", szerokosc, 34.5, true, 35},
                      KrokCase{"width100Up", szerokosc, 100.0, true, {}},
                      KrokCase{"width1Down", szerokosc, 1.0, false, {}},
                      KrokCase{"width505Down", szerokosc, 50.5, false, 49}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(LabelCodes, TextsAndCodesMapBothWays)
{
    ASSERT_EQ(KodyEtykiety().size(), 12);
    EXPECT_EQ(KodTekstuEtykiety("Data ostatniej konserwacji"), "DataKonserwacji");
    EXPECT_EQ(TekstKoduEtykiety("DataKonserwacji"), "Data ostatniej konserwacji");
    EXPECT_EQ(KodTekstuEtykiety("Data następnej konserwacji"), "DataNextK");
    EXPECT_EQ(TekstKoduEtykiety("DataNextK"), "Data następnej konserwacji");
    EXPECT_EQ(TekstKoduEtykiety("Cokolwiek"), "");
    EXPECT_EQ(KodyEtykiety().last().Kod, "Nic");
}

#include "kit/error.h"
#include "core/domain_list.h"
#include "lab/equipment_rules.h"

#include <gtest/gtest.h>

struct MonthCase {
    QDate from;
    int months;
    QDate to;
};

class AddMonths : public ::testing::TestWithParam<MonthCase> {};

TEST_P(AddMonths, MovesWholeMonthsAndDaysAfterThe28thGoToTheFirstOfTheNextMonth)
{
    EXPECT_EQ(DodajMiesiace(GetParam().from, GetParam().months), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Vectors, AddMonths, ::testing::Values(
    MonthCase{{2023, 10, 15}, 2, {2023, 12, 15}}, MonthCase{{2023, 12, 15}, 12, {2024, 12, 15}},
    MonthCase{{2023, 11, 15}, 13, {2024, 12, 15}}, MonthCase{{2023, 1, 30}, 1, {2023, 3, 1}},
    MonthCase{{2023, 12, 31}, 12, {2025, 1, 1}}, MonthCase{{2023, 11, 29}, 0, {2023, 12, 1}},
    MonthCase{{2023, 5, 28}, 1, {2023, 6, 28}}, MonthCase{{2023, 3, 29}, 1, {2023, 5, 1}},
    MonthCase{{2023, 12, 10}, 0, {2023, 12, 10}}, MonthCase{{2024, 3, 10}, -3, {2023, 12, 10}},
    MonthCase{{2024, 1, 10}, -13, {2022, 12, 10}}));

TEST(NextControlDate, FollowsTheItemsFlagAndInterval)
{
    const QDate d(2023, 10, 15);
    // Subject to calibration without an interval: refused with the kind's message, whatever the date.
    for (const QDate& date : {d, QDate()}) {
        try {
            NastepnaDataKontroli(RodzajKontroli::Wzorcowanie, true, QVariant(), date);
            ADD_FAILURE() << "not refused";
        } catch (const kit::Error& e) {
            EXPECT_TRUE(e.message().startsWith("Dla wyposażenia podlegającego wzorcowaniu"));
        }
    }
    EXPECT_THROW(NastepnaDataKontroli(RodzajKontroli::Konserwacja, true, QVariant(), d), kit::Error);
    // Not subject but with an interval: still a next date; without one: unchanged.
    EXPECT_EQ(NastepnaDataKontroli(RodzajKontroli::Wzorcowanie, false, 2, d), QDate(2023, 12, 15));
    EXPECT_EQ(NastepnaDataKontroli(RodzajKontroli::Wzorcowanie, QVariant(), 12, d), QDate(2024, 10, 15));
    EXPECT_FALSE(NastepnaDataKontroli(RodzajKontroli::Wzorcowanie, false, QVariant(), d).has_value());
    EXPECT_FALSE(NastepnaDataKontroli(RodzajKontroli::SprawdzenieOkresowe, true, 6, QDate()).has_value());
    EXPECT_EQ(OpisKontroli(RodzajKontroli::SprawdzenieOkresowe).PoleNastepnej, "DataNextSprOkr");
}

TEST(FlagTexts, ShowAndTakeExactWords)
{
    EXPECT_EQ(TekstFlagiTakNie(true), "Tak");
    EXPECT_EQ(TekstFlagiTakNie(false), "Nie");
    EXPECT_EQ(TekstFlagiTakNie(QVariant()), "Nie");
    EXPECT_EQ(TekstStanu(true), "Sprawny");
    EXPECT_EQ(TekstStanu(false), "Nie sprawny");
    EXPECT_EQ(TekstStanu(QVariant()), "");
    EXPECT_TRUE(FlagaZTekstuTakNie("Tak"));
    EXPECT_FALSE(FlagaZTekstuTakNie("tak"));
    EXPECT_TRUE(StanZTekstu("Sprawny"));
    EXPECT_FALSE(StanZTekstu("sprawny"));
    EXPECT_FALSE(StanZTekstu("Nie sprawny"));
}

TEST(DomainList, NineteenCodesInOrderAndExactNames)
{
    QStringList codes;
    for (const auto& d : ListaDziedzin())
        codes << d.Kod;
    EXPECT_EQ(codes, QString("CD CS GT PD PS HS HW HZ DO DM MU MG MZ OS OE WL WW IC PW").split(' '));
    EXPECT_EQ(NazwaDziedziny("HS"), "Hałas, ekspozycja 8 godzinna");
    EXPECT_EQ(NazwaDziedziny("PW"), "Pyły i włókna respirabilne metoda dozymetrii indywidualnej");
    EXPECT_EQ(NazwaDziedziny("cd"), "");
    EXPECT_EQ(NazwaDziedziny("XX"), "");
    EXPECT_EQ(NazwaDziedziny(""), "");
    // Noise puts its third pair in the A pair's place.
    EXPECT_TRUE(ZnajdzDziedzine("HS")->TytulA.isEmpty());
    EXPECT_EQ(ZnajdzDziedzine("HS")->TytulTrzeciej, "Niepewność");
    EXPECT_TRUE(ZnajdzDziedzine("GT")->Zwiazek);
    EXPECT_FALSE(ZnajdzDziedzine("PD")->Zwiazek);
    EXPECT_EQ(ZnajdzDziedzine("OS")->TytulWynikMiejsc, "Średnie natężenie (miejsc po przecinku)");
}

TEST(EquipmentTexts, StateAfterMeasuringWord)
{
    EXPECT_EQ(TekstStanuPoPomiarze(true), "sprawny");
    EXPECT_EQ(TekstStanuPoPomiarze(false), "nie sprawny");
    EXPECT_EQ(TekstStanuPoPomiarze(QVariant()), "nie sprawny");
}

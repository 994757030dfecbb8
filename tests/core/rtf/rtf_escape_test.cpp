#include "core/settings_file.h"
#include "kit/text/win1250.h"
#include "core/rtf_export.h"
#include "support/qstring_printer.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QString kLitery = QStringLiteral("ęĘóÓąĄśŚłŁżŻźŹćĆńŃ");

// The escaping settings as a test sets them, restored afterwards.
class UstawieniaWordFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        tryb_ = TrybWordFont;
        fraza_ = FrazaWordFont;
    }
    void TearDown() override
    {
        TrybWordFont = tryb_;
        FrazaWordFont = fraza_;
    }

private:
    qint32 tryb_ = 0;
    QString fraza_;
};

struct KodowanieCase {
    const char* nazwa;
    qint32 tryb;
    const char* fraza;
    const char* tekst;
    const char* wynik;
};

class Kodowanie : public ::testing::TestWithParam<KodowanieCase> {};

}  // namespace

TEST_P(Kodowanie, GivesTheTableReplacements)
{
    const auto& c = GetParam();
    EXPECT_EQ(KodujPolskieZnakiRtf(QString::fromUtf8(c.tekst), c.tryb, QString::fromUtf8(c.fraza)),
              QString::fromUtf8(c.wynik));
}

INSTANTIATE_TEST_SUITE_P(
    Tryby, Kodowanie,
    ::testing::Values(
        KodowanieCase{"Tryb1", 1, "", "Łódź", R"({\f16 \'a3}{\f16 \'f3}d{\f16 \'9f})"},
        KodowanieCase{"Tryb0", 0, "{\\f16", "Łódź", "Łódź"},
        KodowanieCase{"InnyTryb", 2, "{\\f16", "Łódź", "Łódź"},
        KodowanieCase{"Tryb10", 10, R"({\f16\fs20)", "Łódź", R"({\f16\fs20 \'a3}{\f16\fs20 \'f3}d{\f16\fs20 \'9f})"},
        KodowanieCase{"Tryb10PustaFraza", 10, "", "ęŃ", R"( \'ea} \'d1})"},
        // The prefix's "ś" is replaced by the row of ś, which runs after the row of ę...
        KodowanieCase{"Tryb10FrazaZLiteraPozniejsza", 10, R"({\f16ś)", "ę", R"({\f16{\f16ś \'9c} \'ea})"},
        // ... while an "ę" of the prefix comes after the row of ę has run and stays.
        KodowanieCase{"Tryb10FrazaZLiteraWczesniejsza", 10, R"({\f16ę)", "ś", R"({\f16ę \'9c})"},
        KodowanieCase{"InneZnakiBezZmian", 1, "", "é ü € Ř ß <A> \\{}", "é ü € Ř ß <A> \\{}"},
        KodowanieCase{"Pusty", 1, "", "", ""}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Kodowanie, EveryLetterGetsItsWindows1250Byte)
{
    QString oczekiwany;
    for (const QChar litera : kLitery) {
        const auto bajt = static_cast<unsigned char>(kit::text::toWin1250(QString(litera)).at(0));
        oczekiwany += QStringLiteral("{\\f16 \\'") + QString::number(bajt, 16).rightJustified(2, u'0') + u'}';
    }
    EXPECT_EQ(KodujPolskieZnakiRtf(kLitery, 1, {}), oczekiwany);
    // With the prefix "{\f16" mode 10 is mode 1.
    EXPECT_EQ(KodujPolskieZnakiRtf(kLitery, 10, QStringLiteral("{\\f16")), oczekiwany);
}

TEST_F(UstawieniaWordFont, TheSettingsAreReadAtEachCall)
{
    TrybWordFont = 1;
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), R"({\f16 \'b9})");
    TrybWordFont = 10;
    FrazaWordFont = QStringLiteral("{\\f2");
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), R"({\f2 \'b9})");
    TrybWordFont = 0;
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), "ą");
}

TEST_F(UstawieniaWordFont, DataValuesHaveTheirRtfCharactersProtectedBeforeThePolishLetters)
{
    EXPECT_EQ(ChronZnakiRtf(QStringLiteral(R"(a\b{c}\par)")), R"(a\\b\{c\}\\par)");

    TrybWordFont = 1;
    const auto z = ZnacznikTekstu(QStringLiteral("<NAZWA>"), QStringLiteral(R"({ł}\)"));
    EXPECT_EQ(z.Znacznik, "<NAZWA>");
    // The braces of the Polish-letter escape are RTF and stay as they are.
    EXPECT_EQ(z.Wartosc, R"(\{{\f16 \'b3}\}\\)");
    // A value put in without the Polish-letter escape is protected all the same.
    EXPECT_EQ(ZnacznikTekstu(QStringLiteral("<NR>"), QStringLiteral("{ł}"), false).Wartosc, R"(\{ł\})");
    EXPECT_EQ(ZnacznikWartosci(QStringLiteral("<LP>"), QStringLiteral("{7}")).Wartosc, "{7}");
}

TEST(FormyWartosci, NumbersAndDates)
{
    EXPECT_EQ(TekstLiczbyRtf(QVariant()), "0");
    EXPECT_EQ(TekstLiczbyRtf(QVariant(QMetaType::fromType<int>())), "0");
    EXPECT_EQ(TekstLiczbyRtf(12), "12");
    EXPECT_EQ(TekstLiczbyRtf(-3), "-3");
    EXPECT_EQ(TekstLiczbyRtf(1234567), "1234567");

    EXPECT_EQ(TekstDatyRtf(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(TekstDatyRtf(QDateTime(QDate(2024, 3, 5), QTime(23, 59))), "05.03.2024");
    EXPECT_EQ(TekstDatyRtf(QVariant()), "");
    EXPECT_EQ(TekstDatyRtf(QVariant(QMetaType::fromType<QDate>())), "");
}

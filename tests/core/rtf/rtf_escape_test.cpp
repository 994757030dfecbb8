#include "core/settings_file.h"
#include "kit/text/win1250.h"
#include "core/rtf_export.h"
#include "support/qstring_printer.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QString kLetters = QStringLiteral("ęĘóÓąĄśŚłŁżŻźŹćĆńŃ");

// The escaping settings as a test sets them, restored afterwards.
class WordFontSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mode_ = TrybWordFont;
        fraza_ = FrazaWordFont;
    }
    void TearDown() override
    {
        TrybWordFont = mode_;
        FrazaWordFont = fraza_;
    }

private:
    qint32 mode_ = 0;
    QString fraza_;
};

struct EncodingCase {
    const char* name;
    qint32 mode;
    const char* phrase;
    const char* str;
    const char* result;
};

class Encoding : public ::testing::TestWithParam<EncodingCase> {};

}  // namespace

TEST_P(Encoding, GivesTheTableReplacements)
{
    const auto& c = GetParam();
    EXPECT_EQ(KodujPolskieZnakiRtf(QString::fromUtf8(c.str), c.mode, QString::fromUtf8(c.phrase)),
              QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    ModesP, Encoding,
    ::testing::Values(
        EncodingCase{"Tryb1", 1, "", "Łódź", R"({\f16 \'a3}{\f16 \'f3}d{\f16 \'9f})"},
        EncodingCase{"Tryb0", 0, "{\\f16", "Łódź", "Łódź"},
        EncodingCase{"InnyTryb", 2, "{\\f16", "Łódź", "Łódź"},
        EncodingCase{"Tryb10", 10, R"({\f16\fs20)", "Łódź", R"({\f16\fs20 \'a3}{\f16\fs20 \'f3}d{\f16\fs20 \'9f})"},
        EncodingCase{"Tryb10PustaFraza", 10, "", "ęŃ", R"( \'ea} \'d1})"},
        // The prefix's "ś" is replaced by the row of ś, which runs after the row of ę...
        EncodingCase{"Tryb10FrazaZLiteraPozniejsza", 10, R"({\f16ś)", "ę", R"({\f16{\f16ś \'9c} \'ea})"},
        // ... while an "ę" of the prefix comes after the row of ę has run and stays.
        EncodingCase{"Tryb10FrazaZLiteraWczesniejsza", 10, R"({\f16ę)", "ś", R"({\f16ę \'9c})"},
        EncodingCase{"InneZnakiBezZmian", 1, "", "é ü € Ř ß <A> \\{}", "é ü € Ř ß <A> \\{}"},
        EncodingCase{"Pusty", 1, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Encoding, EveryLetterGetsItsWindows1250Byte)
{
    QString oczekiwany;
    for (const QChar letter : kLetters) {
        const auto bajt = static_cast<unsigned char>(kit::text::toWin1250(QString(letter)).at(0));
        oczekiwany += QStringLiteral("{\\f16 \\'") + QString::number(bajt, 16).rightJustified(2, u'0') + u'}';
    }
    EXPECT_EQ(KodujPolskieZnakiRtf(kLetters, 1, {}), oczekiwany);
    // With the prefix "{\f16" mode 10 is mode 1.
    EXPECT_EQ(KodujPolskieZnakiRtf(kLetters, 10, QStringLiteral("{\\f16")), oczekiwany);
}

TEST_F(WordFontSettingsTest, TheSettingsAreReadAtEachCall)
{
    TrybWordFont = 1;
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), R"({\f16 \'b9})");
    TrybWordFont = 10;
    FrazaWordFont = QStringLiteral("{\\f2");
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), R"({\f2 \'b9})");
    TrybWordFont = 0;
    EXPECT_EQ(KodujPolskieZnakiRtf(QStringLiteral("ą")), "ą");
}

TEST_F(WordFontSettingsTest, DataValuesHaveTheirRtfCharactersProtectedBeforeThePolishLetters)
{
    EXPECT_EQ(EscapeRtfCharacters(QStringLiteral(R"(a\b{c}\par)")), R"(a\\b\{c\}\\par)");

    TrybWordFont = 1;
    const auto z = TextPlaceholder(QStringLiteral("<NAZWA>"), QStringLiteral(R"({ł}\)"));
    EXPECT_EQ(z.Placeholder, "<NAZWA>");
    // The braces of the Polish-letter escape are RTF and stay as they are.
    EXPECT_EQ(z.Wartosc, R"(\{{\f16 \'b3}\}\\)");
    // A value put in without the Polish-letter escape is protected all the same.
    EXPECT_EQ(TextPlaceholder(QStringLiteral("<NR>"), QStringLiteral("{ł}"), false).Wartosc, R"(\{ł\})");
    EXPECT_EQ(ValuePlaceholder(QStringLiteral("<LP>"), QStringLiteral("{7}")).Wartosc, "{7}");
}

// A character that Windows-1250 lacks is its Unicode escape with "?" for a reader that knows
// none; the file's bytes stay Windows-1250 and the word processor shows the text as typed.
TEST_F(WordFontSettingsTest, CharactersOutsideTheCodePageBecomeUnicodeEscapes)
{
    EXPECT_EQ(EscapeRtfCharacters(QStringLiteral("ø 40")), R"(\u248? 40)");
    EXPECT_EQ(EscapeRtfCharacters(QStringLiteral("Ω{€}")), R"(\u937?\{€\})");  // "€" is in Windows-1250
    EXPECT_EQ(EscapeRtfCharacters(QString::fromUtf8("\xF0\x9F\x98\x80")), R"(\u-10179?\u-8704?)");  // one per UTF-16 unit
    TrybWordFont = 1;
    const auto z = TextPlaceholder(QStringLiteral("<OPIS>"), QStringLiteral("łø"));
    EXPECT_EQ(z.Wartosc, R"({\f16 \'b3}\u248?)");
    RtfDocument d;
    d.AddFragment({QStringLiteral("<OPIS>")}, {z});
    EXPECT_EQ(d.Bytes(), QByteArray(R"({\f16 \'b3}\u248?)") + "\r\n");
}

TEST(ValueFormsTest, NumbersAndDates)
{
    EXPECT_EQ(RtfNumberText(QVariant()), "0");
    EXPECT_EQ(RtfNumberText(QVariant(QMetaType::fromType<int>())), "0");
    EXPECT_EQ(RtfNumberText(12), "12");
    EXPECT_EQ(RtfNumberText(-3), "-3");
    EXPECT_EQ(RtfNumberText(1234567), "1234567");

    EXPECT_EQ(RtfDateText(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(RtfDateText(QDateTime(QDate(2024, 3, 5), QTime(23, 59))), "05.03.2024");
    EXPECT_EQ(RtfDateText(QVariant()), "");
    EXPECT_EQ(RtfDateText(QVariant(QMetaType::fromType<QDate>())), "");
}

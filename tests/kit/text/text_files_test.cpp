/*
 * Holds the Windows-1250 conversion and the INI classes to exact results, so line ends, spacing
 * and code page bytes count as much as the values read. The IniDocument tests parse and edit bytes
 * in memory, while the IniFile tests work on a path inside a temporary folder. The tests share no
 * state, so they can run in any order.
 */
#include "kit/error.h"
#include "kit/text/ini_file.h"
#include "kit/text/win1250.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit::text;

TEST(Win1250, PolishLettersRoundTripAsTheirCodes)
{
    const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    const QByteArray bytes = toWin1250(letters);
    EXPECT_EQ(bytes, QByteArray::fromHex("b9e6eab3f1f39c9fbfa5c6caa3d1d38c8faf"));
    EXPECT_EQ(fromWin1250(bytes), letters);
    // Every byte decodes to something that encodes back to itself.
    QByteArray all;
    // Takes in the codes that Windows-1250 leaves undefined, such as 0x81. The round trip holds
    // only if no two bytes decode to the same character.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toWin1250(fromWin1250(all)), all);
}

TEST(Win1250, MissingCharactersBecomeOneQuestionMarkEach)
{
    // The literal is split after \x80 because a hex escape swallows every hex digit that follows,
    // and "b" is one.
    EXPECT_EQ(toWin1250(QStringLiteral("a€b")), QByteArray("a\x80" "b"));
    EXPECT_EQ(toWin1250(QStringLiteral("日本")), QByteArray("??"));
    // QString stores this character as a surrogate pair, so replacing code unit by code unit would
    // give two question marks.
    EXPECT_EQ(toWin1250(QStringLiteral("x😀y")), QByteArray("x?y"));  // one character outside the BMP
}

TEST(Win1250, LineEndsBecomeCrLf)
{
    // A lone LF and a lone CR each become CRLF, while an existing CRLF must not be doubled.
    EXPECT_EQ(toCrLf("a\nb\r\nc\rd"), QByteArray("a\r\nb\r\nc\r\nd"));
}

TEST(IniDocument, ReadsAsTheWindowsReaderDoes)
{
    // Spaces around name and value are dropped, as is the pair of quotes around a value. The value
    // starts after the first "=", so "Klucz=a=b=c" reads as "a=b=c".
    const IniDocument doc(QByteArray("; comment\r\n[baza]\r\n  Sieciowa = 1 \r\nKatalog=\"\\\\serwer\\dane\"\r\n"
                                     "[BAZA]\r\nAlias=1\r\n[Inna]\nKlucz=a=b=c\n"));
    EXPECT_EQ(doc.readString("BAZA", "sieciowa"), "1");
    EXPECT_EQ(doc.readString("Baza", "KATALOG"), "\\\\serwer\\dane");
    // The first section of a name is the one read.
    EXPECT_FALSE(doc.value("BAZA", "Alias").has_value());
    EXPECT_EQ(doc.readString("INNA", "Klucz"), "a=b=c");
    EXPECT_EQ(doc.readString("NIEMA", "X", "domyślna"), "domyślna");
    // The repeated [BAZA] is listed once, in the spelling of its first appearance.
    EXPECT_EQ(doc.sections(), (QStringList{"baza", "Inna"}));
}

TEST(IniDocument, ValuesAreDecodedFromWin1250)
{
    const IniDocument doc(QByteArray("[A]\r\nN=") + toWin1250(QStringLiteral("Łódź")) + "\r\n");
    EXPECT_EQ(doc.readString("a", "n"), QStringLiteral("Łódź"));
}

// One stored text with the result of both readers. The default of -1 tells a refused text apart
// from a stored 0.
struct NumberRule {
    const char* stored;
    qint64 integer;  // with default -1
    bool boolean;    // with default false
};

class IniNumberRules : public ::testing::TestWithParam<NumberRule> {};

TEST_P(IniNumberRules, NonIntegersTakeTheDefault)
{
    const auto& c = GetParam();
    const IniDocument doc(QByteArray("[S]\r\nK=") + c.stored + "\r\n");
    EXPECT_EQ(doc.readInteger("S", "K", -1), c.integer) << c.stored;
    EXPECT_EQ(doc.readBool("S", "K", false), c.boolean) << c.stored;
}

// A text that is a number only in part is refused whole: "12abc" gives the default, not 12. As a
// boolean, any integer other than 0 counts as true, so "-7" is true.
INSTANTIATE_TEST_SUITE_P(Values, IniNumberRules, ::testing::Values(
    NumberRule{"0", 0, false}, NumberRule{"1", 1, true}, NumberRule{"2", 2, true},
    NumberRule{"-7", -7, true}, NumberRule{"tak", -1, false}, NumberRule{"", -1, false},
    NumberRule{"12abc", -1, false}, NumberRule{"1.5", -1, false}, NumberRule{" 10 ", 10, true}));

TEST(IniDocument, WritingAKeyChangesThatLineOnly)
{
    // Mixed line ends, an empty value, an indented comment and a key with a similar beginning are
    // here so that a change to any other line shows up in the byte comparison.
    const QByteArray original("; Veskarin\r\n[USTAWIENIA]\r\nOpenP=\r\n\r\n[EKRAN]\nSPLITTERPION=156\r\n"
                              "splittera = 300\r\n  # odstęp\r\n[RAPORT]\r\nKatalog=C:\\x\r\n");
    IniDocument doc(original);
    doc.writeInteger("ekran", "SPLITTERA", 250);
    QByteArray expected = original;
    // The line keeps the spelling of the stored key, not the caller's, but loses the spaces around
    // "=".
    expected.replace("splittera = 300", "splittera=250");
    EXPECT_EQ(doc.bytes(), expected);
}

TEST(IniDocument, NewKeysGoAtTheEndOfTheirSectionAndNewSectionsAtTheEnd)
{
    // The last line has no line end, so one must be added before "Sieciowa=1" can follow.
    // SPLITTERB has to go before the blank line that separates the sections.
    IniDocument doc(QByteArray("[EKRAN]\r\nSPLITTERA=1\r\n\r\n[BAZA]\r\nAlias=0"));
    doc.writeInteger("EKRAN", "SPLITTERB", 160);
    doc.writeBool("BAZA", "Sieciowa", true);
    doc.writeString("WORDFONT", "Fraza", "\\f16");
    EXPECT_EQ(doc.bytes(), QByteArray("[EKRAN]\r\nSPLITTERA=1\r\nSPLITTERB=160\r\n\r\n[BAZA]\r\nAlias=0\r\n"
                                      "Sieciowa=1\r\n[WORDFONT]\r\nFraza=\\f16\r\n"));
}

TEST(IniDocument, ALineBreakInAValueCannotStartANewKey)
{
    // Written as it stands, this value would open a [BAZA] section of its own when the bytes are
    // parsed again.
    IniDocument doc;
    doc.writeString("USTAWIENIA", "OpenP", "abc\r\n[BAZA]\r\nSieciowa=1");
    EXPECT_FALSE(doc.value("BAZA", "Sieciowa").has_value());
    EXPECT_EQ(doc.keys("USTAWIENIA"), QStringList{"OpenP"});
}

TEST(IniFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt)
{
    QTemporaryDir dir;
    const IniFile file(dir.filePath("Veskarin.INI"));
    EXPECT_EQ(file.readString("BAZA", "Katalog", "x"), "x");
    file.writeString("BAZA", "Katalog", QStringLiteral("Dział"));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 0xB3 is "ł" in Windows-1250; UTF-8 would need two bytes for it.
    EXPECT_EQ(f.readAll(), QByteArray("[BAZA]\r\nKatalog=Dzia\xb3\r\n"));
}

TEST(IniFile, AFileThatCannotBeReadIsAnError)
{
    QTemporaryDir dir;
    // The path exists but cannot be opened as a file, which sets this case apart from a missing
    // file, where defaults are returned.
    QDir(dir.path()).mkdir("Veskarin.INI");  // a folder in the file's place
    const IniFile file(dir.filePath("Veskarin.INI"));
    EXPECT_THROW(file.load(), kit::Error);
    EXPECT_THROW(file.writeString("A", "B", "C"), kit::Error);
}

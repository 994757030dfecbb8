/*
 * Checks the settings kept in Veskarin.INI and the start password stored among them.
 * CzytajUstawieniaIni fills global variables from the file, ReadPanelSizes returns the pane sizes
 * separately, and the Save functions write single keys back. Each settings test creates its
 * ProgramFolder first, so that reading and writing happen there. The password is stored hashed,
 * but text that is not a hash is still accepted and compared exactly.
 */
#include "core/password_hash.h"
#include "core/settings_file.h"
#include "support/program_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::ProgramFolder;

TEST(SettingsFile, MissingFileGivesEveryDefault)
{
    ProgramFolder folder;
    // The globals get values other than their defaults first. Otherwise a read that set nothing
    // could pass unnoticed.
    HasloStartowe = "x";
    BazaSieciowa = UzyjAliasu = true;
    TrybWordFont = 9;
    ASSERT_TRUE(CzytajUstawieniaIni());
    EXPECT_EQ(HasloStartowe, "");
    EXPECT_FALSE(BazaSieciowa);
    EXPECT_EQ(KatalogBazy, "");
    EXPECT_FALSE(UzyjAliasu);
    EXPECT_EQ(KatalogRaportow, "");
    EXPECT_EQ(TrybWordFont, 0);
    EXPECT_EQ(FrazaWordFont, "");
    const auto r = ReadPanelSizes();
    EXPECT_EQ(r.VerticalSplitter, 156);
    EXPECT_EQ(r.SplitterA, 200);
    EXPECT_EQ(r.SplitterB, 160);
    EXPECT_FALSE(folder.settingsExist());  // reading creates nothing
    EXPECT_EQ(QDir(DocumentsFolder()).absolutePath(), QDir(folder.file("TEMP")).absolutePath());
}

TEST(SettingsFile, GarbageValuesTakeTheirDefaultsAndIntegersAreTakenAsTheyStand)
{
    ProgramFolder folder;
    // "tak" is not a number, so the flag takes its default, while 2 counts as true because it is
    // not zero. Word=5 is kept as it is, and 99999999999 exceeds the 32-bit limit of 2147483647,
    // so SPLITTERB becomes 160.
    folder.writeSettings("[BAZA]\r\nSieciowa=tak\r\nAlias=2\r\nKatalog=\\\\serwer\\Dane\r\n"
                         "[WORDFONT]\r\nWord=5\r\nFraza=\\f16\r\n[RAPORT]\r\nKatalog=D:\\Raporty\r\n"
                         "[EKRAN]\r\nSPLITTERPION=-40\r\nSPLITTERA=dwieście\r\nSPLITTERB=99999999999\r\n");
    ASSERT_TRUE(CzytajUstawieniaIni());
    EXPECT_FALSE(BazaSieciowa);
    EXPECT_TRUE(UzyjAliasu);
    EXPECT_EQ(KatalogBazy, "\\\\serwer\\Dane");
    EXPECT_EQ(TrybWordFont, 5);
    EXPECT_EQ(FrazaWordFont, "\\f16");
    EXPECT_EQ(KatalogRaportow, "D:\\Raporty");
    EXPECT_EQ(DocumentsFolder(), "D:\\Raporty");
    const auto r = ReadPanelSizes();
    EXPECT_EQ(r.VerticalSplitter, -40);  // no range is checked
    EXPECT_EQ(r.SplitterA, 200);
    EXPECT_EQ(r.SplitterB, 160);     // beyond a 32-bit integer
}

TEST(SettingsFile, AnUnreadableFileIsAFailure)
{
    ProgramFolder folder;
    // A folder with the name of the settings file exists but cannot be read as a file. Unlike a
    // missing file, this has to be reported as a failure.
    QDir(folder.path()).mkdir("Veskarin.INI");
    EXPECT_FALSE(CzytajUstawieniaIni());
}

TEST(SettingsFile, PaneSizesAreWrittenWithoutTouchingAnyOtherLine)
{
    ProgramFolder folder;
    // The sample mixes CR LF with bare LF and has spaces around one "=". Only the three pane lines
    // may change, and the missing SPLITTERB is added at the end of its own section, before [BAZA].
    const QByteArray original("[USTAWIENIA]\r\nOpenP=abc\r\n; uwaga\r\n[EKRAN]\r\nSPLITTERPION = 100\r\n"
                              "SPLITTERA=x\r\n[BAZA]\nSieciowa=0\n");
    folder.writeSettings(original);
    SavePanelSizes({180, 220, 140});
    EXPECT_EQ(folder.settingsBytes(),
              QByteArray("[USTAWIENIA]\r\nOpenP=abc\r\n; uwaga\r\n[EKRAN]\r\nSPLITTERPION=180\r\n"
                         "SPLITTERA=220\r\nSPLITTERB=140\r\n[BAZA]\nSieciowa=0\n"));
    const auto r = ReadPanelSizes();
    EXPECT_EQ(r.VerticalSplitter, 180);
    EXPECT_EQ(r.SplitterA, 220);
    EXPECT_EQ(r.SplitterB, 140);
}

TEST(SettingsFile, WritersUpdateTheirGlobalsAndKeepOtherWritersKeys)
{
    ProgramFolder folder;
    folder.writeSettings("[EKRAN]\r\nSPLITTERA=210\r\n");
    // Three writers change the same file in turn, so each has to keep the keys written before it,
    // including the SPLITTERA from the start.
    SaveDatabaseSettings(true, "\\\\serwer\\Dane", false);
    SaveReportSettings("D:\\R", 10, "\\f16");
    SaveStartPassword("tajne");
    // Checked before the file is read again, to show that the writers update the globals
    // themselves. The checks after the read show that the file holds the same values.
    EXPECT_TRUE(BazaSieciowa);
    EXPECT_EQ(TrybWordFont, 10);
    EXPECT_TRUE(IsPasswordHash(HasloStartowe));
    EXPECT_FALSE(folder.settingsBytes().contains("tajne"));
    ASSERT_TRUE(CzytajUstawieniaIni());
    EXPECT_TRUE(BazaSieciowa);
    EXPECT_EQ(KatalogBazy, "\\\\serwer\\Dane");
    EXPECT_EQ(KatalogRaportow, "D:\\R");
    EXPECT_EQ(FrazaWordFont, "\\f16");
    EXPECT_TRUE(PasswordMatches(HasloStartowe, "tajne"));
    EXPECT_EQ(ReadPanelSizes().SplitterA, 210);
    SaveStartPassword("");
    EXPECT_EQ(HasloStartowe, "");
}

TEST(StartPassword, HashedFormsCheckWithTheirSaltAndTypedFormsExactly)
{
    // The same password gives two different texts, so hashes cannot be compared with each other,
    // only checked through PasswordMatches.
    const QString h1 = HashPassword("Ab1");
    const QString h2 = HashPassword("Ab1");
    EXPECT_NE(h1, h2);  // salted
    EXPECT_TRUE(IsPasswordHash(h1));
    EXPECT_TRUE(PasswordMatches(h1, "Ab1"));
    EXPECT_TRUE(PasswordMatches(h2, "Ab1"));
    EXPECT_FALSE(PasswordMatches(h1, "ab1"));  // letter case counts
    EXPECT_FALSE(PasswordMatches(h1, "Ab1 "));
    EXPECT_FALSE(PasswordMatches(h1, ""));
    // The hash is stored as one line of the INI file, and a line break would cut it off.
    EXPECT_EQ(h1.indexOf('\n'), -1);

    // A value an older file stored as typed, including one that looks a little like a hash.
    for (const QString& legacy : {QStringLiteral("Ab1"), QStringLiteral("PBKDF2"), QStringLiteral(" x ")}) {
        EXPECT_FALSE(IsPasswordHash(legacy));
        EXPECT_TRUE(PasswordMatches(legacy, legacy));
        // Needs a variant that differs only in letter case. "Ab1" becomes "ab1", but " x " is
        // lower case already, so it is turned into " X " instead.
        EXPECT_FALSE(PasswordMatches(legacy, legacy.toLower() == legacy ? legacy.toUpper() : legacy.toLower()));
    }
    // The prefix and the separators alone do not make a hash.
    EXPECT_FALSE(IsPasswordHash("PBKDF2-SHA256$x$abc$def"));
}

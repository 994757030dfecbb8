/*
 * Checks how ExportFamily joins three template fragments into one RTF document, and how
 * RtfDocument turns its lines into bytes and a file. The family name "Test" selects TestA.rtf as
 * header, TestB.rtf for the records and TestC.rtf as footer, which the fixture writes into a
 * program folder of its own. Lista plays the dataset: the export moves it from record to record
 * and asks it for the placeholders that fill the record fragment.
 */
#include "core/settings_file.h"
#include "kit/error.h"
#include "core/rtf_export.h"
#include "support/program_folder.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <vector>

namespace {

using RecordRow = std::map<QString, QString>;

// The exported dataset as a list: it moves like a dataset (never past its last record) and
// counts how often the export asks for the record count.
class Lista : public ExportRecords {
public:
    explicit Lista(std::vector<RecordRow> records) : records_(std::move(records)) {}
    void Pierwszy() override { biezacy = 0; }
    int RecordCount() override
    {
        ++liczeniaRekordow;
        return int(records_.size());
    }
    void NextOne() override
    {
        // On the last record the position stays put: with two records it goes 0, 1, 1.
        if (biezacy + 1 < int(records_.size()))
            ++biezacy;
    }
    // Needs Pierwszy first: biezacy starts at -1, which as size_t is out of range, so at() throws.
    // With no records it throws even after Pierwszy, so an export of an empty dataset must not
    // call this.
    RtfPlaceholders Placeholders(int ordinal) override
    {
        // The hook runs before the values are built, which lets a test change files in the middle
        // of an export.
        if (poRekordzie)
            poRekordzie(ordinal);
        const RecordRow& r = records_.at(size_t(biezacy));
        // Three treatments: <LP> goes in as it stands, <NAZWA> has both RTF characters and Polish
        // letters escaped, and <NR> only the RTF characters, so "Ś-1" keeps its letter.
        return {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
                TextPlaceholder(QStringLiteral("<NAZWA>"), r.at(QStringLiteral("Nazwa"))),
                TextPlaceholder(QStringLiteral("<NR>"), r.at(QStringLiteral("Nr")), false)};
    }

    int biezacy = -1;
    int liczeniaRekordow = 0;
    std::function<void(int)> poRekordzie;

private:
    std::vector<RecordRow> records_;
};

class FamilyExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        mode_ = TrybWordFont;
        TrybWordFont = 1;
        // The hex escapes are Windows-1250 bytes, b3 for ł and f3 for ó, so the header reads
        // "Nagłówek" only if it is decoded with that code page.
        zapiszFragment("TestA.rtf", "{\\rtf1\\ansi\\ansicpg1250 <LP>\r\n{\\b Nag\xb3\xf3wek}\r\n");
        zapiszFragment("TestB.rtf", "\\trowd <LP>|<NAZWA>|<NAZWA>\r\n<NR>\\cell\\row\r\n");
        zapiszFragment("TestC.rtf", "<LP>}\r\n");
    }
    void TearDown() override { TrybWordFont = mode_; }

    void zapiszFragment(const QString& name, const QByteArray& bytes) const
    {
        // Opening for writing empties an existing file, so a test can replace a fragment. The file
        // closes when f goes out of scope, before the caller reads it.
        QFile f(folder_.file(QStringLiteral("SZABLONY/DOKUMENTY/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    testsupport::ProgramFolder folder_;

private:
    qint32 mode_ = 0;
};

}  // namespace

TEST_F(FamilyExport, WritesTheHeaderARecordFragmentPerRecordAndTheFooter)
{
    Lista list({{{"Nazwa", "Łąka {1}"}, {"Nr", "Ś-1"}}, {{"Nazwa", "B"}, {"Nr", "2"}}});
    const RtfDocument d = ExportFamily(QStringLiteral("Test"), list);
    EXPECT_EQ(d.Lines(), (QStringList{
                             // Header and footer are copied as they stand, placeholders included.
                             "{\\rtf1\\ansi\\ansicpg1250 <LP>",
                             "{\\b Nagłówek}",
                             "\\trowd 1|{\\f16 \\'a3}{\\f16 \\'b9}ka \\{1\\}|{\\f16 \\'a3}{\\f16 \\'b9}ka \\{1\\}",
                             "Ś-1\\cell\\row",
                             "\\trowd 2|B|B",
                             "2\\cell\\row",
                             "<LP>}",
                         }));
    EXPECT_EQ(list.liczeniaRekordow, 1);
    EXPECT_EQ(list.biezacy, 1);  // left on the last record
}

TEST_F(FamilyExport, AnEmptyDatasetGivesTheHeaderFollowedByTheFooter)
{
    Lista list({});
    const RtfDocument d = ExportFamily(QStringLiteral("Test"), list);
    EXPECT_EQ(d.Lines(), (QStringList{"{\\rtf1\\ansi\\ansicpg1250 <LP>", "{\\b Nagłówek}", "<LP>}"}));
}

TEST_F(FamilyExport, AHeaderWithPlaceholdersIsSubstitutedAndCut)
{
    zapiszFragment("TestA.rtf", "{\\rtf1 <NAZWA><NAZWA>\r\n");
    Lista list({});
    const QString dlugie = QString(200, u'x') + QStringLiteral("\\b");
    const RtfDocument d = ExportFamily(QStringLiteral("Test"), list,
                                       RtfPlaceholders{ValuePlaceholder(QStringLiteral("<NAZWA>"), dlugie)});
    // Each value has 202 characters. The first line ends after 7 + 200 characters, just before the
    // backslash, so the cut does not split the control word; the second starts with that "\b".
    EXPECT_EQ(d.Lines(), (QStringList{"{\\rtf1 " + QString(200, u'x'), QStringLiteral("\\b") + dlugie, "<LP>}"}));
}

TEST_F(FamilyExport, TheRecordFragmentIsReadAnewForEveryRecord)
{
    Lista list({{{"Nazwa", "A"}, {"Nr", "1"}}, {{"Nazwa", "B"}, {"Nr", "2"}}});
    // The fragment is rewritten while record 1 is being filled. That record keeps the old two
    // lines and record 2 gets the new single one: 2 header lines + 2 + 1 + 1 footer line = 6.
    list.poRekordzie = [this](int ordinal) {
        if (ordinal == 1)
            zapiszFragment("TestB.rtf", "<NAZWA> zmieniony\r\n");
    };
    const RtfDocument d = ExportFamily(QStringLiteral("Test"), list);
    ASSERT_EQ(d.Lines().size(), 6);
    EXPECT_EQ(d.Lines()[2], "\\trowd 1|A|A");
    EXPECT_EQ(d.Lines()[4], "B zmieniony");
}

TEST_F(FamilyExport, AMissingFragmentEndsTheRunWithTheFileError)
{
    for (const char* missing : {"TestA.rtf", "TestB.rtf", "TestC.rtf"}) {
        // Writes all three fragments again, as the previous pass deleted one of them.
        SetUp();
        QFile::remove(folder_.file(QStringLiteral("SZABLONY/DOKUMENTY/") + missing));
        Lista list(std::vector<RecordRow>{RecordRow{{"Nazwa", "A"}, {"Nr", "1"}}});
        try {
            ExportFamily(QStringLiteral("Test"), list);
            // Reached only if nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining names are still tried.
            ADD_FAILURE() << missing;
        } catch (const kit::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(missing))) << e.message().toStdString();
        }
    }
    // A missing record fragment does not matter when there is no record.
    SetUp();
    QFile::remove(folder_.file(QStringLiteral("SZABLONY/DOKUMENTY/TestB.rtf")));
    Lista pusta({});
    EXPECT_EQ(ExportFamily(QStringLiteral("Test"), pusta).Lines().size(), 3);
}

TEST_F(FamilyExport, FragmentsAreReadAsWindows1250LinesWithAnyLineEnd)
{
    zapiszFragment("Linie.rtf", "a\r\nb\nc\rd\xb9\r\n\r\ne");
    // The blank line is kept as an empty string, and the last line counts without a line end. An
    // empty file gives no lines at all, not one empty line.
    EXPECT_EQ(LoadFragment(QStringLiteral("Linie.rtf")), (QStringList{"a", "b", "c", "dą", "", "e"}));
    zapiszFragment("Pusty.rtf", "");
    EXPECT_TRUE(LoadFragment(QStringLiteral("Pusty.rtf")).isEmpty());
    EXPECT_THROW(LoadFragment(QString()), kit::Error);  // the folder itself
}

TEST(RtfDocumentTest, IsWrittenInWindows1250WithCrLf)
{
    RtfDocument d;
    d.AddFragment({QStringLiteral("{\\rtf1 Łódź"), QStringLiteral("Ř€ 日"), QStringLiteral("a\nb}")});
    // "€" has a Windows-1250 byte, 80, but "日" has none and becomes "?". The literal is split
    // before "d" because the compiler would read that letter as part of the hex escape.
    EXPECT_EQ(d.Bytes(), QByteArray("{\\rtf1 \xa3\xf3" "d\x9f\r\n\xd8\x80 ?\r\na\r\nb}\r\n"));
    EXPECT_EQ(RtfDocument().Bytes(), QByteArray());
    // Breaks of a value's own, a CR ending a line among them: each one CR LF.
    RtfDocument z;
    z.AddFragment({QStringLiteral("x\r"), QStringLiteral("p\r\nq"), QStringLiteral("m\rn")});
    EXPECT_EQ(z.Bytes(), QByteArray("x\r\np\r\nq\r\nm\r\nn\r\n"));
}

TEST(RtfDocumentTest, ReplacesAnExistingFileAndFailsOnAMissingFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rejestr.rtf"));
    {
        // The inner scope closes the file before Zapisz writes to the same path. The old text is
        // longer than the new 10 bytes, so a file that was not cut short would show its tail.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary dokument, dłuższy od nowego");
    }
    RtfDocument d;
    d.AddFragment({QStringLiteral("{\\rtf1 }")});
    d.Zapisz(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\\rtf1 }\r\n"));

    const QString missing = dir.filePath(QStringLiteral("TEMP/Rejestr.rtf"));
    EXPECT_THROW(d.Zapisz(missing), kit::Error);
    // The failed save must not create the missing folder as a side effect.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("TEMP"))).exists());
}

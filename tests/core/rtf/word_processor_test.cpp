// The delivered fragments opened in a real word processor (LibreOffice, headless): for each
// escaping mode, every family's document converts to PDF and shows its Polish letters.
// Skipped where LibreOffice or pdftotext is not installed.
#include "core/settings_file.h"
#include "core/rtf_export.h"
#include "core/rtf_families.h"
#include "support/program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "ø" has no byte in Windows-1250: it travels as its Unicode escape.
const QString kWartosc = QStringLiteral("Łódź-ø");

// One record whose every placeholder gets the Polish value.
class OneRecord : public ExportRecords {
public:
    explicit OneRecord(QStringList placeholders) : placeholders_(std::move(placeholders)) {}
    // There is only one record, so moving to the first or the next one has nothing to do.
    void Pierwszy() override {}
    int RecordCount() override { return 1; }
    void NextOne() override {}
    // Ignores the record number and gives the same table each time, so one object can fill
    // headers, records and footers alike.
    RtfPlaceholders Placeholders(int) override
    {
        RtfPlaceholders z;
        for (const QString& n : placeholders_)
            z.append(TextPlaceholder(n, kWartosc));
        return z;
    }

private:
    QStringList placeholders_;
};

// Reads through LoadFragment, so the fragments must already be in the program folder when this
// runs. Each placeholder is listed once, in the order it is first met.
QStringList wszystkieZnaczniki()
{
    QStringList z;
    static const QRegularExpression pattern(QStringLiteral("<[A-Z]+>"));
    for (const QString& fileHandle : FragmentFiles())
        for (const auto& m : pattern.globalMatch(LoadFragment(fileHandle).join(u'\n')))
            if (!z.contains(m.captured()))
                z.append(m.captured());
    return z;
}

RtfDocument dokumentRodziny(const FragmentFamily& r, const QStringList& placeholders)
{
    OneRecord record(placeholders);
    // Families with the plain "ABC" roles go through the real export code. The others are put
    // together by hand below.
    if (r.Role == QStringLiteral("ABC"))
        return ExportFamily(r.Nazwa, record, record.Placeholders(1));
    // The review and the orders register write their fragments in their own order.
    const QString kolejnosc = r.Nazwa == QueryReviewFamily ? QStringLiteral("ABDC") : QStringLiteral("ABCDE");
    RtfDocument d;
    // Every fragment gets the full table. Entries whose placeholder does not occur in it change
    // nothing.
    for (const QChar role : kolejnosc)
        d.AddFragment(LoadFragment(r.Nazwa + role + QStringLiteral(".rtf")), record.Placeholders(1));
    return d;
}

}  // namespace

TEST(TextEditor, ShowsThePolishLettersOfEveryFamilyInEveryMode)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    testsupport::ProgramFolder folder;
    QDirIterator dostarczone(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY"), QDir::Files);
    while (dostarczone.hasNext()) {
        dostarczone.next();
        // QFile::copy creates no folders and does not overwrite, so the target folder has to exist
        // and must not hold the file yet.
        ASSERT_TRUE(QFile::copy(dostarczone.filePath(), folder.file("SZABLONY/DOKUMENTY/" + dostarczone.fileName())));
    }
    // The font mode and phrase are globals shared with other tests. They are put back before the
    // conversion starts, so a failed ASSERT further down cannot leave them changed.
    const qint32 mode = TrybWordFont;
    const QString phrase = FrazaWordFont;
    // Opens a group in font 16, which the headers define as Arial CE, at 9 points, since \fs
    // counts half points.
    FrazaWordFont = QStringLiteral("{\\f16\\fs18");
    const QStringList placeholders = wszystkieZnaczniki();
    QStringList files;
    for (const qint32 t : {0, 1, 10}) {
        TrybWordFont = t;
        for (const auto& r : FragmentFamilies()) {
            // The mode is part of the name, so the three passes over a family do not overwrite
            // each other, neither here nor as PDF files.
            const QString path = folder.file(QStringLiteral("TEMP/%1_%2.rtf").arg(r.Nazwa).arg(t));
            dokumentRodziny(r, placeholders).Zapisz(path);
            files.append(path);
        }
    }
    TrybWordFont = mode;
    FrazaWordFont = phrase;

    QProcess lo;
    // A profile of its own keeps this run apart from a LibreOffice the user may have open. All
    // files are converted in one start, which explains the limit of five minutes.
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + folder.file("lo"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), folder.file("pdf")} +
                          files);
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();

    for (const QString& fileHandle : files) {
        // completeBaseName() drops only the last suffix, so a file ending in "_10.rtf" is looked
        // for as "_10.pdf".
        const QString pdf = folder.file("pdf/" + QFileInfo(fileHandle).completeBaseName() + ".pdf");
        QProcess text;
        // The final "-" makes pdftotext write to standard output, so no text file is needed.
        text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString result = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(result.contains(kWartosc)) << QFileInfo(fileHandle).fileName().toStdString();
    }
}

// The review's export of the fixture order opened in a real word processor (LibreOffice,
// headless) in every escaping mode: converted to PDF, its text shows the client's Polish name.
// Skipped where LibreOffice or pdftotext is not installed.
#include "core/settings_file.h"
#include "review_fixture.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using kit::forms::Answer;

namespace {
using TextEditorReview = reviewtest::Review;
}  // namespace

// Exports the same order once per mode, then converts the files together and looks for the same
// texts in each result.
TEST_F(TextEditorReview, TheWordProcessorShowsTheClientsPolishNameInEveryMode)
{
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    FrazaWordFont = QStringLiteral("{\\f16\\fs18");
    QStringList files;
    for (const qint32 mode : {0, 1, 10}) {
        TrybWordFont = mode;
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& window = static_cast<RtfExportWindow&>(d);
            // Answered with no, since this fixture does not replace the function that opens
            // documents.
            dialogs.push(Answer::no());
            window.ExportButton()->click();
            const QString fileHandle = f.folder.file(QStringLiteral("TEMP/przeglad_%1.rtf").arg(mode));
            // The export's path comes from the client's name and is the same in each round, so the
            // file is renamed to keep it from the next one.
            EXPECT_TRUE(QFile::rename(window.Path()->text(), fileHandle));
            files.append(fileHandle);
            window.Zamknij()->click();
        });
        ExportReview();
    }
    // Restored before the first assertion, because an assertion may leave the test and this
    // fixture has no TearDown to do it.
    TrybWordFont = 0;
    FrazaWordFont.clear();
    ASSERT_EQ(files.size(), 3);

    QString error;
    const QStringList texts = testsupport::wordProcessorTexts(files, f.folder.path(), &error);
    // Texts and files are paired by index below, so the counts must agree.
    ASSERT_EQ(texts.size(), files.size()) << error.toStdString();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& result = texts[i];
        const std::string name = QFileInfo(files[i]).fileName().toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Zakład Śląski"))) << name << "\n" << result.toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Żubr"))) << name;
        EXPECT_TRUE(result.contains(QStringLiteral("ul. Źródlana 5"))) << name;
        // The comma shows that the norm is followed by others in the list.
        EXPECT_TRUE(result.contains(QStringLiteral("PN-EN ISO 9612:2011,"))) << name;
    }
}

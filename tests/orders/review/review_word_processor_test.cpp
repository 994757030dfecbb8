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

TEST_F(TextEditorReview, TheWordProcessorShowsTheClientsPolishNameInEveryMode)
{
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    FrazaWordFont = QStringLiteral("{\\f16\\fs18");
    QStringList pliki;
    for (const qint32 tryb : {0, 1, 10}) {
        TrybWordFont = tryb;
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& okno = static_cast<RtfExportWindow&>(d);
            dialogs.push(Answer::no());
            okno.ExportButton()->click();
            const QString plik = f.folder.file(QStringLiteral("TEMP/przeglad_%1.rtf").arg(tryb));
            EXPECT_TRUE(QFile::rename(okno.Path()->text(), plik));
            pliki.append(plik);
            okno.Zamknij()->click();
        });
        ExportReview();
    }
    TrybWordFont = 0;
    FrazaWordFont.clear();
    ASSERT_EQ(pliki.size(), 3);

    QString blad;
    const QStringList teksty = testsupport::wordProcessorTexts(pliki, f.folder.path(), &blad);
    ASSERT_EQ(teksty.size(), pliki.size()) << blad.toStdString();
    for (qsizetype i = 0; i < pliki.size(); ++i) {
        const QString& wynik = teksty[i];
        const std::string nazwa = QFileInfo(pliki[i]).fileName().toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Zakład Śląski"))) << nazwa << "\n" << wynik.toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Żubr"))) << nazwa;
        EXPECT_TRUE(wynik.contains(QStringLiteral("ul. Źródlana 5"))) << nazwa;
        EXPECT_TRUE(wynik.contains(QStringLiteral("PN-EN ISO 9612:2011,"))) << nazwa;
    }
}

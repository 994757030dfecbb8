// The review's export of the fixture order opened in a real word processor (LibreOffice,
// headless) in every escaping mode: converted to PDF, its text shows the client's Polish name.
// Skipped where LibreOffice or pdftotext is not installed.
#include "core/settings_file.h"
#include "review_fixture.h"
#include "support/modal_driver.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using kit::forms::Answer;

namespace {
using EdytorTekstuPrzeglad = reviewtest::Przeglad;
}  // namespace

TEST_F(EdytorTekstuPrzeglad, TheWordProcessorShowsTheClientsPolishNameInEveryMode)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    FrazaWordFont = QStringLiteral("{\\f16\\fs18");
    QStringList pliki;
    for (const qint32 tryb : {0, 1, 10}) {
        TrybWordFont = tryb;
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& okno = static_cast<RtfExportWindow&>(d);
            dialogs.push(Answer::no());
            okno.EksportujPrzycisk()->click();
            const QString plik = f.folder.file(QStringLiteral("TEMP/przeglad_%1.rtf").arg(tryb));
            EXPECT_TRUE(QFile::rename(okno.Sciezka()->text(), plik));
            pliki.append(plik);
            okno.Zamknij()->click();
        });
        EksportujPrzeglad();
    }
    TrybWordFont = 0;
    FrazaWordFont.clear();
    ASSERT_EQ(pliki.size(), 3);

    QProcess lo;
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + f.folder.file("lo"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), f.folder.file("pdf")} +
                          pliki);
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();

    for (const QString& plik : pliki) {
        QProcess tekst;
        tekst.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                f.folder.file("pdf/" + QFileInfo(plik).completeBaseName() + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(tekst.waitForFinished(60000));
        const QString wynik = QString::fromUtf8(tekst.readAllStandardOutput());
        const std::string nazwa = QFileInfo(plik).fileName().toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Zakład Śląski"))) << nazwa << "\n" << wynik.toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Żubr"))) << nazwa;
        EXPECT_TRUE(wynik.contains(QStringLiteral("ul. Źródlana 5"))) << nazwa;
        EXPECT_TRUE(wynik.contains(QStringLiteral("PN-EN ISO 9612:2011,"))) << nazwa;
    }
}

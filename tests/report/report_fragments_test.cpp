// The shipped fragments of the report's frame, points and last page: a report of the fixture
// noise order in each escaping mode is sound RTF that a real word processor (LibreOffice,
// headless) converts, showing the client, the numbered points, the test dates and the assessment.
#include "report/report_window.h"

#include "core/data_module.h"
#include "core/rtf_export.h"
#include "shell/main_window.h"
#include "shell/program_modules.h"
#include "core/settings_file.h"
#include "kit/forms/dialogs.h"
#include "report/whole_report.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ShippedReportFragments, TheNoiseOrderReportedFromTheMainWindowInEveryMode)
{
    testsupport::DataModuleFixture f;
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    testsupport::setAll(db, "RaportMetody", {"OpisMetodyText"}, QStringLiteral("Pomiary wykonano {\\b Arial}\n\\margl1"));
    testsupport::setAll(db, "LABORATORIUM", {"ZnakPCAK"}, QString());

    // What a user may type that looks like RTF or a placeholder reads as typed.
    const QString typed = QStringLiteral("Szlifowanie ø40 {\\par <OCENA> Arial \\margl}");
    {
        kit::db::Table& workplaces = f.dm().DatasetNamed(QStringLiteral("THalasZlecenie"));
        ASSERT_TRUE(workplaces.locate(QStringLiteral("NumerRec"), n.stanowiskaHS.first()));
        kit::db::Table& tasks = f.dm().DatasetNamed(QStringLiteral("THalasWyniki"));
        if (!tasks.isOpen())
            tasks.open();
        tasks.first();
        tasks.edit();
        tasks.setValue(QStringLiteral("OpisCzynnosci"), typed);
        tasks.post();
        workplaces.first();
    }

    db.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    InstallModules();
    MainWindow window;
    window.show();
    ASSERT_EQ(window.OrderNumber()->text(), QStringLiteral("4/2024"));

    const qint32 escapeMode = TrybWordFont;
    const QString phrase = FrazaWordFont;
    FrazaWordFont = QStringLiteral("{\\f16\\fs22");
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    QStringList files;
    kit::forms::ScriptedDialogs dialogs;
    for (const qint32 mode : {0, 1, 10}) {
        TrybWordFont = mode;
        const QString path = f.folder.file(QStringLiteral("TEMP/raport_%1.rtf").arg(mode));
        // "Sprawozdanie z badań (zbiorcze)": the report window, "..." to choose the file,
        // "Utwórz sprawozdanie", and "Nie" to opening it now.
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& w = static_cast<report::ReportWindow&>(d);
            dialogs.push(kit::forms::Answer::file(path));
            QTest::mouseClick(w.SpeedButton1(), Qt::LeftButton);
            dialogs.push(kit::forms::Answer::no());
            QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        });
        QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << mode;
        const QByteArray bytes = written.readAll();
        // Only Windows-1250 bytes: the five it leaves undefined never appear.
        for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
            EXPECT_FALSE(bytes.contains(undefined)) << mode;
        if (mode != 0) {  // every Polish letter escaped: none of their 18 bytes is left
            for (const char letter : {'\xea', '\xca', '\xf3', '\xd3', '\xb9', '\xa5', '\x9c', '\x8c', '\xb3',
                                      '\xa3', '\xbf', '\xaf', '\x9f', '\x8f', '\xe6', '\xc6', '\xf1', '\xd1'})
                EXPECT_FALSE(bytes.contains(letter)) << mode << ": " << int(uchar(letter));
        }
        QString text = QString::fromLatin1(bytes);
        EXPECT_TRUE(testsupport::bracesBalanced(text)) << mode;
        text.replace(QStringLiteral("<OCENA> Arial"), QString());  // the typed one
        EXPECT_FALSE(placeholder.match(text).hasMatch()) << placeholder.match(text).captured().toStdString();
        files << path;
    }
    TrybWordFont = escapeMode;
    FrazaWordFont = phrase;
    // No broken group, no error: the save dialog on the proposed name, the question after each report.
    QStringList shown;
    for (const QString& file : files)
        shown << f.folder.file(QStringLiteral("TEMP/ZAKŁAD ŚLĄSKI ŻUBR.rtf"))
              << QStringLiteral("Przygotowano sprawozdanie z badań: ") + file +
                     QStringLiteral("\nCzy chcesz otworzyć sprawozdanie.");
    EXPECT_EQ(dialogs.texts(), shown);

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QProcess lo;
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + f.folder.file("lo"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), f.folder.file("pdf")} +
                          files);
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();
    for (const QString& file : files) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                            f.folder.file("pdf/" + QFileInfo(file).completeBaseName() + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* expected :
             {"Zakład Śląski „Żubr” Spółka z o.o.", "1. Zleceniodawca", "3. Data wykonania badań",
              "od 05.06.2024 do 10.06.2024", "05.06.2024 - 10.06.2024", "SPRAWOZDANIE Z BADAŃ", "4/2024",
              "Hałas, ekspozycja 8 godzinna", ".2.1 Opis metody badań", ".1.4 Badania wykonane przez podwykonawcę",
              "Pomiary wykonano {\\b Arial}", "\\margl1", "SW/7/2024", "10.02.2024", "Luksomierz",
              "Miernik poziomu dźwięku", "85 dB", "135 dB", "Zakres badań", "Koniec sprawozdania z badań",
              "Ocena wyników na stanowisku: Frezer Źdźbło", "87,4", "Tabela nr 1.", "Tabela nr 4.", "Tokarz",
              "Ślusarz tygodniowy", "83,2"})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << QFileInfo(file).fileName().toStdString() << ": "
                                                                   << expected << "\n" << pdf.toStdString();
        // The typed task, wrapped in its narrow cell, "ø" included.
        const QString flat = QString(pdf).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        EXPECT_TRUE(QString(pdf).remove(QLatin1Char('\n')).contains(typed) || flat.contains(typed))
            << QFileInfo(file).fileName().toStdString();
        // The time over the daily and the weekly norm, each with its unit.
        EXPECT_TRUE(flat.contains(QStringLiteral("Czas trwania zmiany roboczej [min]")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Tygodniowa norma czasu pracy [godz.]")));
        EXPECT_EQ(flat.count(QStringLiteral("zmiany roboczej")), flat.count(QStringLiteral("ekspozycja 8-godzinna")))
            << "the weekly tables name no working shift";
    }
}

TEST(ShippedReportFragments, TheSimpleTabularReportIsWhole)
{
    testsupport::DataModuleFixture f;
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    const QString rtfText = testsupport::wholeReport(f, [](kit::db::Database& db) {
                                testsupport::setAll(db, "RaportOgolne", {"Proste"}, true);
                            }).join(QLatin1Char('\n'));
    ASSERT_FALSE(rtfText.isEmpty());
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    EXPECT_FALSE(placeholder.match(rtfText).hasMatch()) << placeholder.match(rtfText).captured().toStdString();
    EXPECT_TRUE(testsupport::bracesBalanced(rtfText));
    // The three points, the scope table, the equipment, the tables and the last page; no
    // descriptive point of the full report.
    for (const char* expected : {"1. Zleceniodawca", "Zakład Śląski „Żubr” Spółka z o.o.", "2. Zakres bada\\'f1 i metody",
                                 "3. Wyniki bada\\'f1", "Miernik poziomu dźwięku", "Tabela nr 4.",
                                 "Koniec sprawozdania"})
        EXPECT_TRUE(rtfText.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(rtfText.contains(QLatin1String("Metodyka bada")));
}

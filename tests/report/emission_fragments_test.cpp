// The shipped fragments of the noise-emission report: the report of the fixture installation, made
// from its description window as a user would, in each escaping mode is sound RTF of Windows-1250 bytes, with no placeholder left, that a real
// word processor (LibreOffice, headless) converts, showing the client, the sources, the points,
// their weather, the readings and the levels as the results window stored them.
#include "report/emission_report_window.h"

#include "core/action_registry.h"
#include "core/rtf_export.h"
#include "core/settings_file.h"
#include "kit/forms/dialogs.h"
#include "report/emission_order.h"
#include "report/whole_report.h"
#include "shell/program_modules.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// Goes from the scope line to the saved file once per escaping mode and checks the raw bytes each
// time. The files are gathered in a list, so the word processor gets them in one call after the
// loop.
TEST(ShippedEmissionFragments, TheInstallationReportedInEveryModeReadsWhole)
{
    testsupport::DataModuleFixture f;
    const testsupport::EmissionInstallation e = testsupport::addEmissionInstallation(f);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    testsupport::setAll(db, "LABORATORIUM", {"ZnakPCAK"}, QString());
    InstallModules();
    // The description window is opened from the current scope line, so the setup calls since
    // addEmissionInstallation() must not have moved it.
    ASSERT_EQ(f.dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger(), e.scope);

    // Mode and font phrase are program-wide and outlive this test, so their old values are kept
    // here.
    const qint32 escapeMode = TrybWordFont;
    const QString phrase = FrazaWordFont;
    FrazaWordFont = QStringLiteral("{\\f16\\fs22");
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9_]+>"));
    QStringList files;
    kit::forms::ScriptedDialogs dialogs;
    for (const qint32 mode : {0, 1, 10}) {
        TrybWordFont = mode;
        const QString path = f.folder.file(QStringLiteral("TEMP/emisja_%1.rtf").arg(mode));
        // The scope line's results button opens the description; its "Sprawozdanie z badań" the report.
        int okna = 0;
        // One handler serves both windows: the click on SpeedButton7 opens TForm133 while TForm81
        // is still being handled, so the handler is entered again from within that click.
        testsupport::ModalDriver driver([&](QDialog& d) {
            ++okna;
            if (d.objectName() == QLatin1String("TForm81")) {
                auto* button = d.findChild<QAbstractButton*>(QStringLiteral("SpeedButton7"));
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(button->isVisibleTo(&d));
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
            // The cast below is unchecked, so the window's name has to be established first.
            ASSERT_EQ(d.objectName(), QStringLiteral("TForm133"));
            auto& w = static_cast<report::EmissionReportWindow&>(d);
            // The answer must be waiting before the click, because the click itself raises the
            // file dialog.
            dialogs.push(kit::forms::Answer::file(path));
            QTest::mouseClick(w.SpeedButton1(), Qt::LeftButton);
            dialogs.push(kit::forms::Answer::no());
            QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
        EXPECT_EQ(okna, 2);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << mode;
        const QByteArray bytes = written.readAll();
        // Only Windows-1250 bytes: the five it leaves undefined never appear.
        for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
            EXPECT_FALSE(bytes.contains(undefined)) << mode;
        if (mode != 0) {
            // Outside mode 0 Polish letters have to be written as ASCII escapes such as \'b3, so
            // none of their single bytes may remain. The cast through uchar prints a failing byte
            // as a positive number.
            for (const char letter : {'\xea', '\xca', '\xf3', '\xd3', '\xb9', '\xa5', '\x9c', '\x8c', '\xb3',
                                      '\xa3', '\xbf', '\xaf', '\x9f', '\x8f', '\xe6', '\xc6', '\xf1', '\xd1'})
                EXPECT_FALSE(bytes.contains(letter)) << mode << ": " << int(uchar(letter));
        }
        QString text = QString::fromLatin1(bytes);
        EXPECT_TRUE(testsupport::bracesBalanced(text)) << mode;
        // These two texts contain a typed <TD>, which the pattern would take for a placeholder
        // left behind. Both are pure ASCII, so their escaped form is found in every mode.
        for (const QString& typed : {testsupport::typedSourceName(), testsupport::typedObjects()})
            text.remove(EscapeRtfCharacters(typed));
        // The remark is cut off before its "ę", because that letter is written differently from
        // mode to mode while the part up to it is the same.
        text.remove(QStringLiteral("<NRPKT> pomini"));  // the remark typed
        EXPECT_FALSE(placeholder.match(text).hasMatch()) << placeholder.match(text).captured().toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\\lndscpsxn"))) << "the results table on landscape pages";
        files << path;
    }
    // Put back before the skip below, which returns from the test at once.
    TrybWordFont = escapeMode;
    FrazaWordFont = phrase;
    EXPECT_EQ(dialogs.unexpected(), 0);

    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QString error;
    const QStringList texts = testsupport::wordProcessorTexts(files, f.folder.file(QStringLiteral("wp")), &error);
    // Equal sizes are what allows files[i] to name the source of texts[i].
    ASSERT_EQ(texts.size(), files.size()) << error.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Line ends and runs of blanks become one blank, so a phrase wrapped in a table cell is
        // still found.
        const QString flat = QString(texts[i]).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        // The levels are the stored ones at one decimal: 46.99 reads "47,0" and its uncertainty
        // 2.08 reads "(+2,1)".
        for (const char* expected :
             {"Zakład Śląski „Żubr” Spółka z o.o.", "Hałas emitowany do środowiska przez instalacje", "9/2024",
              "Zakład produkcyjny", "praca dwuzmianowa", "Sprężarka powietrza", "Wentylator {\\par <TD>} dachowy",
              "Wentylator ścienny", "Ekran {akustyczny} \\ <TD> 3 m",
              "Przejazd {auta} \\b <NRPKT> pominięto", "Ogród przy ul. Źródlanej 5", "Elewacja budynku nr 7", "Starosta Łódzki",
              "12,5", "1012", "NW", "Miernik poziomu dźwięku", "Praca instalacji", "Sprężarka nocą", "65,3", "70,1",
              "68,0", "120", "50,2", "49,8", "44,1", "600", "68,3", "68,2", "47,4", "(+1,4)", "47,0", "(+2,1)",
              "41,2", "(+1,9)", "12.08.2024", "14.08.2024", "Józef Łęcki", "Anna Źródłowska",
              "jednostronnego poziomu ufności 95 %", "Koniec sprawozdania z badań"})
            EXPECT_TRUE(flat.contains(QString::fromUtf8(expected)))
                << files[i].toStdString() << ": " << expected << "\n" << texts[i].toStdString();
    }
}

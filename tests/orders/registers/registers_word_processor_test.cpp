// The three register exports of the fixture laboratory opened in a real word processor
// (LibreOffice, headless) and converted to PDF: their text shows the Polish names they carry.
// Skipped where LibreOffice or pdftotext is not installed.
#include "core/rtf_export_window.h"
#include "core/settings_file.h"
#include "orders/equipment_work_register.h"
#include "orders/orders_register.h"
#include "orders/samples_register.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace {
using TextEditorRegisters = registertest::Rejestry;
}  // namespace

// Each register is exported through its own window to an RTF file, one LibreOffice run converts
// the three files together, and the text of each PDF is then searched for the strings expected of
// that register.
TEST_F(TextEditorRegisters, TheWordProcessorShowsThePolishNamesOfTheThreeExports)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    // Stays at 1 for all three exports and goes back to 0 once the last one is done.
    TrybWordFont = 1;
    QStringList files;
    // The driver must exist before the action is triggered: the export window is modal, so the
    // callback does its work while trigger() has not yet returned. The cast relies on the action
    // opening an RtfExportWindow and no other dialog.
    auto eksportuj = [&](orders::RegisterWindow& window, const QString& name) {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& exportAction = static_cast<RtfExportWindow&>(d);
            // The answer is queued before the click, since the question comes up while the click
            // is being handled.
            dialogs.push(kit::forms::Answer::no());
            exportAction.ExportButton()->click();
            const QString fileHandle = f.folder.file("TEMP/" + name);
            // Gives the exported file a fixed name, from which the name of its PDF is derived
            // later.
            EXPECT_TRUE(QFile::rename(exportAction.Path()->text(), fileHandle));
            files.append(fileHandle);
            exportAction.Zamknij()->click();
        });
        window.ExportToFile()->trigger();
    };
    {
        orders::OrdersRegister orderRows;
        eksportuj(orderRows, "zlecenia.rtf");
    }
    {
        orders::SamplesRegister samples;
        // The choice of kind alone does not refill the register, so Wykonaj follows. With every
        // kind read, the export holds both the chemical and the dust texts looked for below.
        samples.Frame122()->Rodzaj(orders::SampleKind::Wszystkie)->click();
        samples.Wykonaj();
        eksportuj(samples, "probki.rtf");
    }
    {
        orders::EquipmentWorkRegister work;
        ASSERT_TRUE(work.Table1.locate("NumerRec", f.equipmentNo));
        work.ShowRegister();
        eksportuj(work, "praca.rtf");
    }
    TrybWordFont = 0;
    // The files are matched with their expected texts by index, so the test stops here unless all
    // three exports were collected.
    ASSERT_EQ(files.size(), 3);

    QProcess lo;
    // A user profile of its own inside the test folder keeps this run apart from a LibreOffice the
    // user may have open, whose profile would be locked.
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + f.folder.file("lo"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), f.folder.file("pdf")} +
                          files);
    // Waits up to five minutes for the whole conversion. The result is also false when the process
    // could not start.
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();

    // Entry i belongs to files[i], so these lists must stay in the order of the exports above:
    // orders, samples, equipment work.
    const QList<QStringList> oczekiwane = {
        {"REJESTR ZLECEŃ, UMÓW", "ZAKŁAD ŚLĄSKI ŻUBR", "ul. Źródlana 5", "Łucja Gęś", "Huta Łabędy",
         "Ekspozycja zawodowa na hałas.", "Oświetlenie miejsc pracy.", "ZAKRES ZLECENIA"},
        {"Chemia, metoda dozymetryczna.", "Pyły, metoda dozymetryczna.", "Sorpcja na węglu", "sączki", "15.03.2024", "---"},
        {"REJESTR PRACY WYPOSAŻENIA", "Miernik poziomu dźwięku", "E-1", "sprawny", "15.03.2024"},
    };
    for (int i = 0; i < files.size(); ++i) {
        QProcess str;
        // The closing "-" sends the text to standard output, in UTF-8 as the decoding below
        // expects. For example, zlecenia.rtf is read from pdf/zlecenia.pdf.
        str.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                   f.folder.file("pdf/" + QFileInfo(files[i]).completeBaseName() + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(str.waitForFinished(60000));
        const QString result = QString::fromUtf8(str.readAllStandardOutput());
        for (const QString& t : oczekiwane[i])
            EXPECT_TRUE(result.contains(t))
                << QFileInfo(files[i]).fileName().toStdString() << ": " << t.toStdString() << "\n"
                << result.toStdString();
    }
}

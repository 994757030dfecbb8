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

TEST_F(TextEditorRegisters, TheWordProcessorShowsThePolishNamesOfTheThreeExports)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";

    TrybWordFont = 1;
    QStringList pliki;
    auto eksportuj = [&](orders::RegisterWindow& okno, const QString& nazwa) {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& eksport = static_cast<RtfExportWindow&>(d);
            dialogs.push(kit::forms::Answer::no());
            eksport.ExportButton()->click();
            const QString plik = f.folder.file("TEMP/" + nazwa);
            EXPECT_TRUE(QFile::rename(eksport.Path()->text(), plik));
            pliki.append(plik);
            eksport.Zamknij()->click();
        });
        okno.ExportToFile()->trigger();
    };
    {
        orders::OrdersRegister zlecenia;
        eksportuj(zlecenia, "zlecenia.rtf");
    }
    {
        orders::SamplesRegister probki;
        probki.Frame122()->Rodzaj(orders::SampleKind::Wszystkie)->click();
        probki.Wykonaj();
        eksportuj(probki, "probki.rtf");
    }
    {
        orders::EquipmentWorkRegister praca;
        ASSERT_TRUE(praca.Table1.locate("NumerRec", f.wyposazenie));
        praca.ShowRegister();
        eksportuj(praca, "praca.rtf");
    }
    TrybWordFont = 0;
    ASSERT_EQ(pliki.size(), 3);

    QProcess lo;
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + f.folder.file("lo"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                  QStringLiteral("--outdir"), f.folder.file("pdf")} +
                          pliki);
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();

    const QList<QStringList> oczekiwane = {
        {"REJESTR ZLECEŃ, UMÓW", "ZAKŁAD ŚLĄSKI ŻUBR", "ul. Źródlana 5", "Łucja Gęś", "Huta Łabędy",
         "Ekspozycja zawodowa na hałas.", "Oświetlenie miejsc pracy.", "ZAKRES ZLECENIA"},
        {"Chemia, metoda dozymetryczna.", "Pyły, metoda dozymetryczna.", "Sorpcja na węglu", "sączki", "15.03.2024", "---"},
        {"REJESTR PRACY WYPOSAŻENIA", "Miernik poziomu dźwięku", "E-1", "sprawny", "15.03.2024"},
    };
    for (int i = 0; i < pliki.size(); ++i) {
        QProcess tekst;
        tekst.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                f.folder.file("pdf/" + QFileInfo(pliki[i]).completeBaseName() + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(tekst.waitForFinished(60000));
        const QString wynik = QString::fromUtf8(tekst.readAllStandardOutput());
        for (const QString& t : oczekiwane[i])
            EXPECT_TRUE(wynik.contains(t)) << QFileInfo(pliki[i]).fileName().toStdString() << ": " << t.toStdString()
                                           << "\n" << wynik.toStdString();
    }
}

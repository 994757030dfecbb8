/*
 * Exports the results below the chosen scope line to a file. browseFile() fills the path field;
 * run() leads to Eksportuj(), which checks path and scope line, builds the whole content in memory
 * and then writes it in one step.
 */
#include "shell/results_export_window.h"

#include "core/data_module.h"
#include "core/results_exchange.h"
#include "kit/forms/dialogs.h"
#include "kit/os/atomic_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using kit::forms::Dialogs;

ResultsExportWindow::ResultsExportWindow(QWidget* parent)
    : ExchangeWindow(
          {QStringLiteral("TForm158"), QStringLiteral("Eksportuj wyniki."),
           QStringLiteral("Eksportuje wyniki z wybranego zakresy zlecenia do pliku tekstowego. Opcja \"Importuj\" "
                          "wykonuje operację odwrotną, importuje wyniki z pliku tekstowego do bazy danych. Korzystaj z "
                          "opcji \"Eksportuj\" i \"Importuj\" jeśli pracując w sieci odłączasz laptopa od komputera "
                          "serwera i wprowadzasz dane poza laboratorium."),
           QStringLiteral("Eksportuj z:"), QStringLiteral("Eksportuj do:"), QStringLiteral("Eksportuj"), false},
          parent)
{
}

void ResultsExportWindow::browseFile()
{
    const QString path = Dialogs::saveFileName(QString(), File()->text(), ExchangeFileFilter);
    if (path.isEmpty())
        return;
    // Adds the extension when the name lacks it: "wyniki" becomes "wyniki.vsk", while "wyniki.vsk"
    // stays as it is.
    File()->setText(path.contains(QLatin1String(".vsk")) ? path : path + QStringLiteral(".vsk"));
}

void ResultsExportWindow::Eksportuj()
{
    if (File()->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Określ nazwę pliku, do którego chcesz eksportować wyniki wybierając przycisk "
                                        "\"...\"."));
        return;
    }
    // Zero stands for no chosen line; nothing is read or written in that case.
    const int scope = currentScopeLine();
    if (scope == 0) {
        Dialogs::message(QStringLiteral("Wybierz zakres zlecenia, z którego chcesz eksportować wyniki."));
        return;
    }
    Status()->setText(QStringLiteral("Eksportowanie"));
    ProgressSink()->setValue(10);
    // Its destructor sets the bar back to 0 on every way out, including an exception from the
    // export or the write.
    struct Zeroing {
        QProgressBar* p;
        ~Zeroing() { p->setValue(0); }
    } resetProgress{ProgressSink()};
    // Domain and compound come from the current row of this dataset, so it has to stand on the
    // line whose number is in `scope`.
    kit::db::Dataset& z = DataModule4->TZakresZlecenia;
    const QByteArray file = exchange::exportScopeLine(
        DataModule4->Database1, z.fieldByName(QStringLiteral("Dziedzina")).asString(),
        z.fieldByName(QStringLiteral("Zwiozek")).asString(), scope, [this](int p) { ProgressSink()->setValue(p); });
    // Written whole: a failure leaves the file that stood there before.
    kit::os::writeFileWhole(File()->text(), file);
    ProgressSink()->setValue(100);
    Status()->setText(QStringLiteral("Zakończono eksport"));
}

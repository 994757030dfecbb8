/*
 * Imports the records of an exchange file below the chosen scope line. Importuj() first reads the
 * file's METODA section and compares its domain and compound with the current scope row. A
 * different domain stops the import, a different compound needs the user's consent. Only then is
 * the stream rewound and handed to importFile() with the encoding found at the start.
 */
#include "shell/results_import_window.h"

#include "core/data_module.h"
#include "core/results_exchange.h"
#include "kit/forms/dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using kit::forms::Dialogs;

ResultsImportWindow::ResultsImportWindow(QWidget* parent)
    : ExchangeWindow(
          {QStringLiteral("TForm159"), QStringLiteral("Importuj wyniki."),
           QStringLiteral("Importuje wyniki z wybranego pliku tekstowego do bazy danych. Opcja \"Eksportuj\" wykonuje "
                          "operację odwrotną, eksportuje wyniki z bazy danych do pliku tekstowego. Korzystaj z opcji "
                          "\"Eksportuj\" i \"Importuj\" jeśli pracując w sieci odłączasz laptopa od komputera serwera i "
                          "wprowadzasz dane poza laboratorium."),
           QStringLiteral("Do:"), QStringLiteral("Importuj z:"), QStringLiteral("Importuj"), true},
          parent)
{
}

void ResultsImportWindow::browseFile()
{
    const QString path = Dialogs::openFileName(QString(), File()->text(), ExchangeFileFilter);
    if (!path.isEmpty())
        File()->setText(path);
}

void ResultsImportWindow::Importuj()
{
    if (File()->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Określ nazwę pliku, z którego chcesz importować wyniki wybierając przycisk "
                                        "\"...\"."));
        return;
    }
    const int scope = currentScopeLine();
    if (scope == 0) {
        Dialogs::message(QStringLiteral("Wybierz w tabeli \"Do:\" zakres zlecenia, do którego chcesz importować wyniki."));
        return;
    }
    // A missing or unreadable file reads as empty. The file is read as a stream, never whole: once
    // for its encoding and its METODA section, once more for its records.
    QFile f(File()->text());
    // Stands in for a file that cannot be opened, so the code below has one kind of device to
    // read. An empty buffer yields no METODA section, and `method` then keeps its default state.
    QBuffer none;
    const bool readable = f.open(QIODevice::ReadOnly);
    if (!readable)
        none.open(QIODevice::ReadOnly);
    QIODevice& file = readable ? static_cast<QIODevice&>(f) : none;
    const bool utf8 = exchange::readsAsUtf8(file);
    exchange::Section method;
    // The encoding check reads from the same device, so the reader has to start again from the
    // beginning.
    file.seek(0);
    {
        // Stops at the first METODA section, in whatever letter case, so the records after it are
        // not read in this pass. The block ends the reader's life before the stream is rewound for
        // the import.
        exchange::SectionReader reader(file, utf8);
        while (std::optional<exchange::Section> s = reader.next())
            if (s->name.compare(QLatin1String("METODA"), Qt::CaseInsensitive) == 0) {
                method = std::move(*s);
                break;
            }
    }
    const QString domain = method.value(QStringLiteral("DZIEDZINA"));
    const QString compound = method.value(QStringLiteral("ZWIOZEK"));
    kit::db::Dataset& z = DataModule4->TZakresZlecenia;
    // The domains must be equal, with no way to override: importFile() is given the file's domain
    // together with the number of this scope line.
    if (domain != z.fieldByName(QStringLiteral("Dziedzina")).asString()) {
        Dialogs::message(QStringLiteral(
            "Niezgodność typów. Błędnie wybrany plik \"importuj z\" lub miejsce docelowe \"Do\".\n"
            "Możliwe jest importowanie danych tego samego typu. Jeśli np. plik zawiera dane z pomiarów hałasu możesz je "
            "importować do wybranej w zakresie zlecenia metody, która jest tego samego typu, w tym przypadku hałas.\n"
            "Zmień metodę \"Do\" lub plik \"Importuj z\"."));
        return;
    }
    const QString scopeCompound = z.fieldByName(QStringLiteral("Zwiozek")).asString();
    // Results for another compound of the same domain may still be imported, but the question
    // names both, the file's first and the target's second. Equal compounds skip the question.
    if (compound != scopeCompound &&
        !Dialogs::askWarningYesNo(QStringLiteral("Importujesz wyniki badań \"%1\" do metody badawczej \"%2\".\n\n"
                                                 "Czy kontynuować?\n\nWciśnij „Tak\" jeśli tak, „Nie\" jeśli nie.")
                                      .arg(compound, scopeCompound)))
        return;
    Status()->setText(QStringLiteral("Importowanie"));
    ProgressSink()->setValue(10);
    // Puts the bar back to 0 when the function is left, also when importFile() throws.
    struct Zeroing {
        QProgressBar* p;
        ~Zeroing() { p->setValue(0); }
    } resetProgress{ProgressSink()};
    // The search for METODA has moved the position, and the import needs the file from its start.
    file.seek(0);
    exchange::importFile(DataModule4->Database1, domain, file, utf8, scope,
                         [this](int p) { ProgressSink()->setValue(p); });
    ProgressSink()->setValue(100);
    Status()->setText(QStringLiteral("Zakończono import"));
}

/*
 * Shows one dialog for two jobs, repair and packing, and rebuilds the listed tables one after
 * another. The constructor picks the texts by kind and fills the database view; the button calls
 * Rebuild, which takes its table names from that view's list. Rebuild needs exclusive access
 * first, reports progress on the bar, and returns the database to shared access after success or a
 * caught error.
 */
#include "shell/table_rebuild_window.h"

#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

TableRebuildWindow::TableRebuildWindow(Rodzaj kind, QWidget* parent)
    : QDialog(parent, WindowWithCloseButton()), kind_(kind)
{
    // The kind decides texts and the object name here, and later the closing message; Rebuild does
    // the same work for both.
    const bool isRepair = kind == Rodzaj::Naprawa;
    setObjectName(isRepair ? QStringLiteral("TForm121") : QStringLiteral("TForm123"));
    setWindowTitle(isRepair ? QStringLiteral("Naprawa bazy danych.") : QStringLiteral("Pakowanie tabel bazy danych."));
    const QString steps =
        QStringLiteral(
            "1. Upewnij się, że żaden użytkownik nie ma otwartej bazy danych.\n"
            "2. Wciśnij \"%1\".\n"
            "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na zakładce \"Baza "
            "danych\" przyciskiem \"...\".")
            .arg(isRepair ? QStringLiteral("Napraw") : QStringLiteral("Pakuj"));
    auto* note = new QLabel(
        (isRepair
             ? QStringLiteral("Program próbuje naprawić bazę danych, przebudowując jej tabele. Przed naprawą zalecamy "
                              "wykonanie kopii (archiwizacji) bazy danych. Podczas naprawy tworzone są indeksy, a "
                              "tabele są pakowane (usuwane jest puste miejsce).\n")
             : QStringLiteral("Usunięcie rekordów nie zwalnia zajmowanego przez nie miejsca. Pakowanie zmniejsza "
                              "bazę danych, odzyskując to miejsce. Przed pakowaniem zalecamy wykonanie kopii "
                              "(archiwizacji) bazy danych.\n")) +
            steps,
        this);
    note->setWordWrap(true);
    rebuild_ = new QPushButton(isRepair ? QStringLiteral("Napraw") : QStringLiteral("Pakuj"), this);
    rebuild_->setObjectName(QStringLiteral("Przebuduj"));
    progress_ = BuildProgressBar(this);
    QHBoxLayout* buttons = BuildButtons(this, {rebuild_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(note);
    l->addWidget(BuildDatabaseView(view_, this));
    l->addLayout(buttons);
    l->addWidget(progress_);

    // Rebuild handles errors of the table loop itself. This catch takes those raised outside it,
    // such as while opening or reopening the database, so that they don't leave the slot.
    connect(rebuild_, &QPushButton::clicked, this, [this] {
        try {
            Rebuild();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    resize(480, 400);
}

bool TableRebuildWindow::Rebuild()
{
    QListWidget* list = view_.Tabele;
    // The check also protects the code below, which divides by the count and reads item n - 1.
    if (list->count() == 0) {
        Dialogs::message(QStringLiteral("Brak danych do naprawy / restrukturyzacji."));
        return false;
    }
    if (!OpenExclusive(QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z bazy danych.")))
        return false;
    // Declared outside the try block so that the error message can name the table being worked on.
    QString table;
    try {
        // Lives until the try block ends, so the freeze is over before either the error or the
        // success message is shown.
        GridFreeze freeze;
        const int n = list->count();
        // Counting from 1 lets the bar end at exactly 100: three tables give 33, 66 and 100. List
        // rows count from 0, hence i - 1.
        for (int i = 1; i <= n; ++i) {
            progress_->setValue(i * 100 / n);
            table = list->item(i - 1)->text();
            list->setCurrentRow(i - 1);
            maintenance::rebuildTable(DataModule4->Database1, table);
        }
        table = list->item(n - 1)->text();
        // Runs once, after the last table. An error here is reported under the last table's name,
        // because no single table belongs to this step.
        maintenance::finishRebuild(DataModule4->Database1);
        repaint();
    } catch (const std::exception& e) {
        // Leaves exclusive mode on the failure path, as the call at the end does on success. The
        // loop stops at the first failing table, so the later ones are not rebuilt.
        OpenShared();
        Dialogs::message(QStringLiteral("Wystąpił błąd podczas naprawy / restrukturyzacji tabeli:\n%1\nNaprawa bazy "
                                        "danych nie powiodła się.\n")
                             .arg(table) +
                         kit::messageOf(e));
        return false;
    }
    Dialogs::message(kind_ == Rodzaj::Naprawa ? QStringLiteral("Naprawa / restrukturyzacja bazy danych zakończona.")
                                              : QStringLiteral("Pakowanie tabel bazy danych zakończone."));
    OpenShared();
    return true;
}

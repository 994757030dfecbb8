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

TableRebuildWindow::TableRebuildWindow(Rodzaj rodzaj, QWidget* parent)
    : QDialog(parent, WindowWithCloseButton()), rodzaj_(rodzaj)
{
    const bool naprawa = rodzaj == Rodzaj::Naprawa;
    setObjectName(naprawa ? QStringLiteral("TForm121") : QStringLiteral("TForm123"));
    setWindowTitle(naprawa ? QStringLiteral("Naprawa bazy danych.") : QStringLiteral("Pakowanie tabel bazy danych."));
    const QString kroki = QStringLiteral(
        "1. Upewnij się, że żaden użytkownik nie ma otwartej bazy danych.\n"
        "2. Wciśnij \"%1\".\n"
        "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na zakładce \"Baza "
        "danych\" przyciskiem \"...\".")
                              .arg(naprawa ? QStringLiteral("Napraw") : QStringLiteral("Pakuj"));
    auto* uwaga = new QLabel(
        (naprawa ? QStringLiteral("Program próbuje naprawić bazę danych, przebudowując jej tabele. Przed naprawą zalecamy "
                                  "wykonanie kopii (archiwizacji) bazy danych. Podczas naprawy tworzone są indeksy, a "
                                  "tabele są pakowane (usuwane jest puste miejsce).\n")
                 : QStringLiteral("Usunięcie rekordów nie zwalnia zajmowanego przez nie miejsca. Pakowanie zmniejsza "
                                  "bazę danych, odzyskując to miejsce. Przed pakowaniem zalecamy wykonanie kopii "
                                  "(archiwizacji) bazy danych.\n")) +
            kroki,
        this);
    uwaga->setWordWrap(true);
    przebuduj_ = new QPushButton(naprawa ? QStringLiteral("Napraw") : QStringLiteral("Pakuj"), this);
    przebuduj_->setObjectName(QStringLiteral("Przebuduj"));
    postep_ = BuildProgressBar(this);
    QHBoxLayout* przyciski = BuildButtons(this, {przebuduj_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(uwaga);
    l->addWidget(BuildDatabaseView(widok_, this));
    l->addLayout(przyciski);
    l->addWidget(postep_);

    connect(przebuduj_, &QPushButton::clicked, this, [this] {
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
    QListWidget* lista = widok_.Tabele;
    if (lista->count() == 0) {
        Dialogs::message(QStringLiteral("Brak danych do naprawy / restrukturyzacji."));
        return false;
    }
    if (!OpenExclusive(QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z bazy danych.")))
        return false;
    QString tabela;
    try {
        GridFreeze zamrozenie;
        const int n = lista->count();
        for (int i = 1; i <= n; ++i) {
            postep_->setValue(i * 100 / n);
            tabela = lista->item(i - 1)->text();
            lista->setCurrentRow(i - 1);
            maintenance::rebuildTable(DataModule4->Database1, tabela);
        }
        tabela = lista->item(n - 1)->text();
        maintenance::finishRebuild(DataModule4->Database1);
        repaint();
    } catch (const std::exception& e) {
        OpenShared();
        Dialogs::message(QStringLiteral("Wystąpił błąd podczas naprawy / restrukturyzacji tabeli:\n%1\nNaprawa bazy "
                                        "danych nie powiodła się.\n")
                             .arg(tabela) +
                         kit::messageOf(e));
        return false;
    }
    Dialogs::message(rodzaj_ == Rodzaj::Naprawa ? QStringLiteral("Naprawa / restrukturyzacja bazy danych zakończona.")
                                                : QStringLiteral("Pakowanie tabel bazy danych zakończone."));
    OpenShared();
    return true;
}

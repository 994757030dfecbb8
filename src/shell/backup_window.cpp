/*
 * Copies the whole database to a chosen folder and records the day of the copy in the settings
 * row. The constructor builds the window and fills in the stored target folder; the copy button
 * runs Kopiuj, which takes the database exclusively, writes the backup, returns to shared access
 * and only then stores the date. Once OpenExclusive has succeeded, both the success and the
 * failure path must reach OpenShared.
 */
#include "shell/backup_window.h"

#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

BackupWindow::BackupWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Archiwizacja (kopiowanie) bazy danych."));
    auto* note = new QLabel(
        QStringLiteral("Program kopiuje całą bazę danych, wszystkie tabele z katalogu \\DANE. Zalecamy wykonywanie "
                       "kopii w regularnych odstępach czasu.\n"
                       "1. Upewnij się, że żaden użytkownik nie ma otwartej bazy danych.\n"
                       "2. Wybierz katalog docelowy (\"Kopiuj do\").\n"
                       "3. Wciśnij \"Kopiuj\".\n"
                       "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na "
                       "zakładce \"Baza danych\" przyciskiem \"...\"."),
        this);
    note->setWordWrap(true);

    auto* z = new QGroupBox(QStringLiteral("Kopiuj z:"), this);
    auto* zl = new QVBoxLayout(z);
    zl->addWidget(BuildDatabaseView(view_, z));

    auto* toGroup = new QGroupBox(QStringLiteral("Kopiuj do:"), this);
    target_ = new QLineEdit(toGroup);
    target_->setObjectName(QStringLiteral("Edit1"));
    // The field is read-only to the user: its text comes from the settings row or from the folder
    // picker.
    target_->setEnabled(false);
    browse_ = new QToolButton(toGroup);
    browse_->setObjectName(QStringLiteral("WybierzKatalog"));
    browse_->setText(QStringLiteral("..."));
    auto* dl = new QHBoxLayout(toGroup);
    dl->addWidget(target_, 1);
    dl->addWidget(browse_);

    copy_ = new QPushButton(QStringLiteral("Kopiuj"), this);
    copy_->setObjectName(QStringLiteral("Kopiuj"));
    progress_ = BuildProgressBar(this);
    QHBoxLayout* buttons = BuildButtons(this, {copy_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(note);
    l->addWidget(z);
    l->addWidget(toGroup);
    l->addLayout(buttons);
    l->addWidget(progress_);

    connect(browse_, &QToolButton::clicked, this, [this] {
        // An empty result keeps the folder chosen before.
        const QString folder = PickFolder();
        if (!folder.isEmpty())
            target_->setText(folder);
    });
    connect(copy_, &QPushButton::clicked, this, [this] {
        // Kopiuj reports a failed copy itself, so what arrives here comes from its other steps,
        // such as storing the date. It is caught because an exception must not leave a Qt slot.
        try {
            Kopiuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    // The default backup folder of the settings row, offered each time the window opens.
    kit::db::Table& u = DataModule4->TUstawienia;
    // DataModule4 must exist before this window is built. The table is open just for this read,
    // and a folder picked later is not written back.
    u.open();
    u.first();
    target_->setText(u.fieldByName(QStringLiteral("ArchiwizujKatalog")).asString());
    u.close();
    resize(520, 460);
}

bool BackupWindow::Kopiuj()
{
    if (target_->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Określ miejsce do którego chcesz skopiować tabele."));
        return false;
    }
    if (!OpenExclusive(QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z bazy danych.")))
        return false;
    try {
        // The freeze lives inside the try block, so on an error it ends before the handler reopens
        // the database.
        GridFreeze freeze;
        progress_->setValue(10);
        maintenance::writeBackup(DataModule4->Database1, target_->text());
        progress_->setValue(100);
        repaint();
    } catch (const std::exception& e) {
        // Shared access comes back before the message, which waits for the user.
        OpenShared();
        Dialogs::message(QStringLiteral("Wystąpił błąd podczas kopiowania bazy danych. Kopia nie została zapisana.\n") +
                         kit::messageOf(e) +
                         QStringLiteral("\nSprawdź czy inni użytkownicy w sieci nie korzystają z programu."));
        return false;
    }
    Dialogs::message(QStringLiteral("Baza danych została skopiowana."));
    OpenShared();
    // Only a checked copy counts as the last backup.
    kit::db::Table& u = DataModule4->TUstawienia;
    u.open();
    try {
        u.first();
        // A record already being edited or inserted is used as it is; otherwise edit() must come
        // before setValue.
        if (u.state() != kit::db::DatasetState::Edit && u.state() != kit::db::DatasetState::Insert)
            u.edit();
        u.setValue(QStringLiteral("ArchiwizujData"), TodaysDate());
        u.post();
    } catch (...) {
        // The table is closed before the error goes on. The backup already written stays, though
        // the caller gets an exception instead of true.
        u.close();
        throw;
    }
    u.close();
    return true;
}

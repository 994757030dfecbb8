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
    auto* uwaga = new QLabel(
        QStringLiteral("Program kopiuje całą bazę danych, wszystkie tabele z katalogu \\DANE. Zalecamy wykonywanie "
                       "kopii w regularnych odstępach czasu.\n"
                       "1. Upewnij się, że żaden użytkownik nie ma otwartej bazy danych.\n"
                       "2. Wybierz katalog docelowy (\"Kopiuj do\").\n"
                       "3. Wciśnij \"Kopiuj\".\n"
                       "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na "
                       "zakładce \"Baza danych\" przyciskiem \"...\"."),
        this);
    uwaga->setWordWrap(true);

    auto* z = new QGroupBox(QStringLiteral("Kopiuj z:"), this);
    auto* zl = new QVBoxLayout(z);
    zl->addWidget(BuildDatabaseView(widok_, z));

    auto* doGrupa = new QGroupBox(QStringLiteral("Kopiuj do:"), this);
    cel_ = new QLineEdit(doGrupa);
    cel_->setObjectName(QStringLiteral("Edit1"));
    cel_->setEnabled(false);
    wybierz_ = new QToolButton(doGrupa);
    wybierz_->setObjectName(QStringLiteral("WybierzKatalog"));
    wybierz_->setText(QStringLiteral("..."));
    auto* dl = new QHBoxLayout(doGrupa);
    dl->addWidget(cel_, 1);
    dl->addWidget(wybierz_);

    kopiuj_ = new QPushButton(QStringLiteral("Kopiuj"), this);
    kopiuj_->setObjectName(QStringLiteral("Kopiuj"));
    postep_ = BuildProgressBar(this);
    QHBoxLayout* przyciski = BuildButtons(this, {kopiuj_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(uwaga);
    l->addWidget(z);
    l->addWidget(doGrupa);
    l->addLayout(przyciski);
    l->addWidget(postep_);

    connect(wybierz_, &QToolButton::clicked, this, [this] {
        const QString folder = PickFolder();
        if (!folder.isEmpty())
            cel_->setText(folder);
    });
    connect(kopiuj_, &QPushButton::clicked, this, [this] {
        try {
            Kopiuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    // The default backup folder of the settings row, offered each time the window opens.
    kit::db::Table& u = DataModule4->TUstawienia;
    u.open();
    u.first();
    cel_->setText(u.fieldByName(QStringLiteral("ArchiwizujKatalog")).asString());
    u.close();
    resize(520, 460);
}

bool BackupWindow::Kopiuj()
{
    if (cel_->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Określ miejsce do którego chcesz skopiować tabele."));
        return false;
    }
    if (!OpenExclusive(QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z bazy danych.")))
        return false;
    try {
        GridFreeze zamrozenie;
        postep_->setValue(10);
        maintenance::writeBackup(DataModule4->Database1, cel_->text());
        postep_->setValue(100);
        repaint();
    } catch (const std::exception& e) {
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
        if (u.state() != kit::db::DatasetState::Edit && u.state() != kit::db::DatasetState::Insert)
            u.edit();
        u.setValue(QStringLiteral("ArchiwizujData"), TodaysDate());
        u.post();
    } catch (...) {
        u.close();
        throw;
    }
    u.close();
    return true;
}

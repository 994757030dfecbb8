/*
 * Swaps the open database for a copy from a chosen folder and can take the last swap back. The
 * folder goes through showFolder(), whose list tells RestoreState() whether there is a copy to
 * restore. RestoreState() and Cofnij() share one path: confirm, open the database exclusively,
 * call the maintenance code, open it shared again. The buttons reach them through a wrapper that
 * reports exceptions and then refreshes the undo button.
 */
#include "shell/restore_window.h"

#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "shell/maintenance_frame.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

namespace {

const QString kBrakTabel = QStringLiteral("W podanej lokalizacji nie ma tabel bazy danych.");
const QString kExclusive = QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z programu.");

kit::db::Engine currentEngine() { return DataModule4->Database1.connection().engine; }

}  // namespace

RestoreWindow::RestoreWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm119"));
    setWindowTitle(QStringLiteral("Przywróć bazę danych z kopii."));
    auto* note = new QLabel(
        QStringLiteral("Program przywraca dane z kopii wykonanej wcześniej. Bieżące dane zostaną zastąpione danymi z "
                       "kopii, baza danych będzie taka, jaka była w chwili wykonania kopii. Zastąpioną bazę danych "
                       "program zachowuje: przycisk \"Cofnij przywrócenie\" przywraca ją na miejsce.\n"
                       "1. Upewnij się, że żaden użytkownik nie pracuje z bazą danych.\n"
                       "2. Wybierz lokalizację kopii.\n"
                       "3. Wciśnij \"Przywróć\".\n"
                       "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na "
                       "zakładce \"Baza danych\" przyciskiem \"...\"."),
        this);
    note->setWordWrap(true);

    auto* group = new QGroupBox(QStringLiteral("Lokalizacja kopii bazy danych:"), this);
    location_ = new QLineEdit(group);
    location_->setObjectName(QStringLiteral("Edit1"));
    location_->setEnabled(false);
    browse_ = new QToolButton(group);
    browse_->setObjectName(QStringLiteral("WybierzKatalog"));
    browse_->setText(QStringLiteral("..."));
    files_ = new QListWidget(group);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    auto* gl = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    row->addWidget(location_, 1);
    row->addWidget(browse_);
    gl->addLayout(row);
    gl->addWidget(files_);

    restore_ = new QPushButton(QStringLiteral("Przywróć"), this);
    restore_->setObjectName(QStringLiteral("Przywroc"));
    restore_->setToolTip(QStringLiteral("Przywróć bazę danych z kopii."));
    undo_ = new QPushButton(QStringLiteral("Cofnij przywrócenie"), this);
    undo_->setObjectName(QStringLiteral("Cofnij"));
    undo_->setToolTip(QStringLiteral("Przywróć bazę danych sprzed ostatniego przywrócenia kopii."));
    progress_ = BuildProgressBar(this);
    QHBoxLayout* buttons = BuildButtons(this, {restore_, undo_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(note);
    l->addWidget(group);
    l->addLayout(buttons);
    l->addWidget(progress_);

    // A cancelled dialog gives an empty path and leaves folder and list as they were. The count is
    // tested in either case, so cancelling over an empty list also clears the path and shows the
    // message.
    connect(browse_, &QToolButton::clicked, this, [this] {
        const QString folder = PickFolder();
        if (!folder.isEmpty()) {
            location_->setText(folder);
            showFolder(folder);
        }
        if (files_->count() == 0) {
            location_->clear();
            Dialogs::message(kBrakTabel);
        }
    });
    // Turns a member function into a click handler and drops its bool result. Exceptions have to
    // end here because Qt does not support throwing out of a slot. updateUndo() stands after the
    // catch, so the button is refreshed after success, refusal and failure alike.
    auto chron = [this](bool (RestoreWindow::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
            updateUndo();
        };
    };
    connect(restore_, &QPushButton::clicked, this, chron(&RestoreWindow::RestoreState));
    connect(undo_, &QPushButton::clicked, this, chron(&RestoreWindow::Cofnij));

    kit::db::Table& u = DataModule4->TUstawienia;
    u.open();
    u.first();
    const QString savedFolder = u.fieldByName(QStringLiteral("ArchiwizujKatalog")).asString();
    u.close();
    // The field takes the saved folder even when it is empty. The list can then show a copy from
    // the working folder beside a blank path, so RestoreState() tests both.
    location_->setText(savedFolder);
    // With no default folder the list shows the folder the program works in.
    showFolder(savedFolder.isEmpty() ? QDir::currentPath() : savedFolder);
    updateUndo();
    resize(520, 460);
}

// Leaves the list with one entry or none: the copy's file name without its path, if the folder
// holds a copy for the current engine. Callers read a count of zero as "no copy here".
void RestoreWindow::showFolder(const QString& folder)
{
    listedFolder_ = folder;
    files_->clear();
    if (maintenance::holdsCopy(currentEngine(), folder))
        files_->addItem(QFileInfo(maintenance::copyFile(currentEngine(), folder)).fileName());
}

// isOpen() is tested first, so canUndoRestore() is not asked about a closed database. A kit::Error
// from the check leaves `allowed` false, which disables the button without a message.
void RestoreWindow::updateUndo()
{
    kit::db::Database& db = DataModule4->Database1;
    bool allowed = false;
    try {
        allowed = db.isOpen() && maintenance::canUndoRestore(db);
    } catch (const kit::Error&) {
    }
    undo_->setEnabled(allowed);
}

// Returns false for missing input, a refused question, no exclusive access or a failed restore.
// The tests and both questions come before OpenExclusive(), so a refusal leaves the open database
// as it was.
bool RestoreWindow::RestoreState()
{
    if (files_->count() == 0) {
        location_->clear();
        Dialogs::message(kBrakTabel);
        return false;
    }
    // restoreBackup() takes its path from this field, not from the list, so a listed copy is not
    // enough.
    if (location_->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Określ miejsce w którym znajdują się kopia bazy danych."));
        return false;
    }
    if (!Dialogs::askWarningYesNo(
            QStringLiteral("Czy jesteś pewien że chcesz odtworzyć bazę danych z kopii.\n"
                           "Wykonanie tej czynności spowoduje zastąpienie zbiorów bazy danych przez kopie podaną w "
                           "„Lokalizacja kopii bazy danych\" stare zbiory danych zostaną utracone bezpowrotnie.")))
        return false;
    if (!Dialogs::askWarningYesNo(QStringLiteral("Czy jesteś pewien że chcesz przywrócić kopie bazy danych "
                                                 "(oryginalne dane zostaną utracone i zastąpione kopią ).")))
        return false;
    // Once this succeeds, the failure path and the success path below both have to call
    // OpenShared(), or the program would stay in exclusive mode.
    if (!OpenExclusive(kExclusive))
        return false;
    try {
        // Lives for the try block alone: unwinding destroys it before the handler runs, so the
        // freeze ends before OpenShared() on either path.
        GridFreeze freeze;
        progress_->setValue(10);
        maintenance::restoreBackup(DataModule4->Database1, location_->text());
        progress_->setValue(100);
        repaint();
    } catch (const std::exception& e) {
        OpenShared();
        Dialogs::message(QStringLiteral("Wystąpił błąd podczas przywracania kopii. Baza danych nie została zmieniona.\n") +
                         kit::messageOf(e));
        return false;
    }
    Dialogs::message(QStringLiteral("Kopia została przywrócona."));
    OpenShared();
    return true;
}

// Needs no folder: undoRestore() gets the database alone, so the path field and the list play no
// part. Exclusive and shared opening follow the same rule as in RestoreState().
bool RestoreWindow::Cofnij()
{
    if (!Dialogs::askWarningYesNo(
            QStringLiteral("Czy przywrócić bazę danych sprzed ostatniego przywrócenia kopii?\n"
                           "Bieżąca baza danych zostanie zachowana i można będzie do niej wrócić tym samym przyciskiem.")))
        return false;
    if (!OpenExclusive(kExclusive))
        return false;
    try {
        GridFreeze freeze;
        maintenance::undoRestore(DataModule4->Database1);
    } catch (const std::exception& e) {
        OpenShared();
        Dialogs::message(QStringLiteral("Nie udało się cofnąć przywrócenia kopii. Baza danych nie została zmieniona.\n") +
                         kit::messageOf(e));
        return false;
    }
    Dialogs::message(QStringLiteral("Przywrócono bazę danych sprzed przywrócenia kopii."));
    OpenShared();
    return true;
}

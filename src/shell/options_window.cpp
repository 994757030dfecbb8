/*
 * Shows the options window and its small advanced window, and stores what the user sets on three
 * tabs. The constructor opens the TUstawienia table, the bound controls and day buttons work on
 * its current row, and done() closes it again, so row edits last only if SaveAndClose() posts them
 * first. The location of the database lives apart from that row, in the globals UzyjAliasu,
 * KatalogBazy and BazaSieciowa, which the two windows change in memory before anything is saved.
 * CheckConnection() tries the chosen location, while SaveAndClose() writes the row, the database
 * settings and the password, in that order.
 */
#include "shell/options_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/password_hash.h"
#include "core/settings_file.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "shell/main_window.h"
#include "shell/maintenance_frame.h"
#include "shell/password_prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::DatasetState;
using kit::forms::Dialogs;

namespace {

// Shared by the local and the network branch of CheckConnection().
const QString kConnected = QStringLiteral("Próba połączenia z bazą danych zakończona pomyślnie.");

// An inserted row counts as well as an edited one: both hold values not yet posted, and neither
// needs another edit() call before a field is set.
bool isEditing(kit::db::Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

void setFieldColour(QLineEdit* field, bool enabled)
{
    field->setEnabled(enabled);
    field->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, field->palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                      enabled ? QPalette::Base : QPalette::Button));
    field->setPalette(p);
}

}  // namespace

// ---- TForm140 -----------------------------------------------------------------------------

AdvancedSettingsWindow::AdvancedSettingsWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm140"));
    setWindowTitle(QStringLiteral("Ustawienia zaawansowane."));
    auto* note = new QLabel(
        QStringLiteral("Alias bazy danych należy najpierw ustawić w programie administracyjnym bazy danych, a dopiero "
                       "potem zaznaczyć tę opcję. Po zmianie opcji i zamknięciu okna nawiąż połączenie z bazą danych "
                       "przyciskiem \"Nawiąż , sprawdź połączenie\" w oknie opcji."),
        this);
    note->setWordWrap(true);
    alias_ = new QCheckBox(QStringLiteral("Korzystaj z aliasu bazy danych."), this);
    alias_->setObjectName(QStringLiteral("CheckBox1"));
    // The box starts from the flag in memory; done() writes it back, so the two agree again once
    // the window closes.
    alias_->setChecked(UzyjAliasu);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zapisz i zamknij."));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(note);
    l->addWidget(alias_);
    l->addWidget(close_, 0, Qt::AlignRight);
    resize(360, sizeHint().height());
}

// QDialog sends accept(), Escape and the title bar's close button through done(), so this one
// override catches them all. Only the flag in memory changes here; it is handed to
// SaveDatabaseSettings() when the options window is closed with "Zamknij".
void AdvancedSettingsWindow::done(int result)
{
    UzyjAliasu = alias_->isChecked();
    QDialog::done(result);
}

// ---- TForm128 -----------------------------------------------------------------------------

OptionsWindow::OptionsWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm128"));
    setWindowTitle(QStringLiteral("Opcje"));
    DataModule& dm = *DataModule4;
    // The table stays open as long as the window is in use, because changeDays(),
    // browseBackupFolder() and SaveAndClose() all work on its current row. It is opened here and
    // closed in done(), so a window that has been closed needs constructing anew before it is
    // shown again.
    dm.TUstawienia.open();
    dm.TUstawienia.first();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->addTab(databaseTab(), QStringLiteral("Baza danych"));
    tabs_->addTab(generalTab(), QStringLiteral("Ogólne"));
    tabs_->addTab(passwordTab(), QStringLiteral("Hasło"));
    // Tabs count from 0 in the order they were added, so 1 is "Ogólne"; a tab added in front of it
    // would shift this number.
    tabs_->setCurrentIndex(1);

    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("Zamknij"));
    close_->setToolTip(QStringLiteral("Zapisz i zamknij."));
    cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel_->setObjectName(QStringLiteral("Anuluj"));
    cancel_->setToolTip(QStringLiteral("Zamknij bez zapisywania."));
    help_ = new QPushButton(QStringLiteral("Pomoc"), this);
    help_->setObjectName(QStringLiteral("Pomoc"));
    // Posting the row or saving the settings can throw, and an exception must not escape into Qt's
    // event loop. It is reported here instead, and since accept() is then not reached, the window
    // stays open with the user's input.
    connect(close_, &QPushButton::clicked, this, [this] {
        try {
            if (SaveAndClose())
                accept();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    // Goes to done() without SaveAndClose(), so neither the row, the settings nor the password is
    // written.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Siec.pdf"))); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(close_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    buttons->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addWidget(tabs_, 1);
    l->addLayout(buttons);

    // 1. What the in-memory settings say.
    folder_->setText(KatalogBazy);
    (BazaSieciowa ? network_ : local_)->setChecked(true);
    // setChecked() emits no clicked(), so chooseKind() has not run and the folder field must be
    // enabled or disabled by hand. This needs the widgets of databaseTab(), hence its place after
    // the tabs are built.
    updateEnabled();
    resize(560, 420);
}

OptionsWindow::~OptionsWindow() = default;

QWidget* OptionsWindow::databaseTab()
{
    // Created without a parent: addTab() in the constructor hands the page to the tab widget,
    // which then owns it and everything on it. The other two pages work the same way.
    auto* w = new QWidget;
    auto* header = new QLabel(QStringLiteral("Określ lokalizację bazy danych."), w);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    advanced_ = new QPushButton(QStringLiteral("Zaawansowane"), w);
    advanced_->setObjectName(QStringLiteral("Zaawansowane"));
    auto* note = new QLabel(
        QStringLiteral("W sieci pliki bazy danych znajdują się na jednym komputerze pełniącym rolę serwera, który "
                       "udostępnia katalog programu wraz z podkatalogiem DANE. Każdy komputer, także serwer, mapuje ten "
                       "katalog jako dysk sieciowy pod tą samą literą dysku."),
        w);
    note->setWordWrap(true);
    auto* redNote = new QLabel(
        QStringLiteral("Na wszystkich komputerach wymagana jest ta sama litera dysku. Pole poniżej zawiera wtedy ścieżkę "
                       "zaczynającą się od tej litery, np. \"Z:\"."),
        w);
    redNote->setWordWrap(true);
    redNote->setStyleSheet(QStringLiteral("color: red"));
    auto* group = new QGroupBox(w);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    // Sharing one parent makes the two buttons exclude each other, and lets updateEnabled() switch
    // the whole group through local_->parentWidget().
    local_ = new QRadioButton(QStringLiteral("Lokalna"), group);
    network_ = new QRadioButton(QStringLiteral("Sieciowa"), group);
    auto* gl = new QHBoxLayout(group);
    gl->addWidget(local_);
    gl->addWidget(network_);
    connection_ = new QPushButton(QStringLiteral("Nawiąż , sprawdź połączenie"), w);
    connection_->setObjectName(QStringLiteral("Polaczenie"));
    connection_->setToolTip(QStringLiteral("Sprawdź połączenie z bazą danych"));
    folder_ = new QLineEdit(w);
    folder_->setObjectName(QStringLiteral("Edit1"));
    browseFolder_ = new QToolButton(w);
    browseFolder_->setObjectName(QStringLiteral("WybierzKatalog"));
    browseFolder_->setText(QStringLiteral("..."));

    // clicked() comes from the user, not from setChecked(), so code that selects a button itself
    // must also call chooseKind(), as CheckConnection() does.
    connect(local_, &QRadioButton::clicked, this, [this] { chooseKind(false); });
    connect(network_, &QRadioButton::clicked, this, [this] { chooseKind(true); });
    // An empty result leaves the path in the field as it was. A picked folder changes only the
    // field; it takes effect when CheckConnection() or SaveAndClose() reads the text.
    connect(browseFolder_, &QToolButton::clicked, this, [this] {
        const QString folder = PickFolder();
        if (!folder.isEmpty())
            folder_->setText(folder);
    });
    // The advanced window may have switched UzyjAliasu on or off, and that decides whether the
    // controls of this page can be used.
    connect(advanced_, &QPushButton::clicked, this, [this] {
        kit::forms::openModal(Form140, QApplication::activeWindow());
        updateEnabled();
    });
    // CheckConnection() handles a failed first attempt itself; what arrives here is mainly a
    // failure of its return to the local database, which it lets through.
    connect(connection_, &QPushButton::clicked, this, [this] {
        try {
            CheckConnection();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    auto* folders = new QHBoxLayout;
    folders->addWidget(folder_, 1);
    folders->addWidget(browseFolder_);
    auto* l = new QVBoxLayout(w);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(header, 1);
    topRow->addWidget(advanced_);
    l->addLayout(topRow);
    l->addWidget(note);
    l->addWidget(redNote);
    l->addWidget(group);
    l->addWidget(connection_, 0, Qt::AlignLeft);
    l->addLayout(folders);
    l->addStretch();
    return w;
}

// Builds one row: caption, bound edit, up and down buttons, "dni". The edit goes back through the
// pointer so that each caller keeps it in its own member. The field name serves as the edit's
// object name and column, and with "Gora" or "Dol" added it names the buttons that Up() and Down()
// look for.
QWidget* OptionsWindow::days(const QString& before, kit::forms::DbEdit** edit, const QString& field)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    *edit = new kit::forms::DbEdit(w);
    (*edit)->setObjectName(field);
    (*edit)->setDataSource(&DataModule4->DSUstawienia);
    (*edit)->setDataField(field);
    (*edit)->setMaximumWidth(60);
    auto* topRow = new QToolButton(w);
    topRow->setObjectName(field + QStringLiteral("Gora"));
    topRow->setArrowType(Qt::UpArrow);
    auto* bottomRow = new QToolButton(w);
    bottomRow->setObjectName(field + QStringLiteral("Dol"));
    bottomRow->setArrowType(Qt::DownArrow);
    // The name is captured by value: the parameter refers to a temporary of generalTab() that is
    // gone by the time a button is clicked.
    connect(topRow, &QToolButton::clicked, this, [this, field] { changeDays(field, 1); });
    connect(bottomRow, &QToolButton::clicked, this, [this, field] { changeDays(field, -1); });
    auto* label = new QLabel(before, w);
    label->setWordWrap(true);
    // A caption of more than 10 characters takes the spare width and may wrap. A short one, such
    // as "co" with 2, keeps its own width, and the stretch added at the end of the row holds
    // everything to the left.
    l->addWidget(label, before.size() > 10 ? 1 : 0);
    l->addWidget(*edit);
    l->addWidget(topRow);
    l->addWidget(bottomRow);
    l->addWidget(new QLabel(QStringLiteral("dni"), w));
    if (before.size() <= 10)
        l->addStretch();
    return w;
}

// Each control is tied by name to a column of the settings row, so no values are copied here or in
// SaveAndClose(); that method only posts or cancels the row as a whole.
QWidget* OptionsWindow::generalTab()
{
    auto* w = new QWidget;
    kit::db::DataSource* ds = &DataModule4->DSUstawienia;
    backup_ = new kit::forms::DbCheckBox(w);
    backup_->setObjectName(QStringLiteral("Archiwizuj"));
    backup_->setText(QStringLiteral("Przypominaj o archiwizacji bazy danych."));
    backup_->setDataSource(ds);
    backup_->setDataField(QStringLiteral("Archiwizuj"));
    auto* backupFolder = new QLabel(QStringLiteral("Archiwizuj bazę danych w katalogu"), w);
    backupFolder_ = new kit::forms::DbEdit(w);
    backupFolder_->setObjectName(QStringLiteral("ArchiwizujKatalog"));
    backupFolder_->setDataSource(ds);
    backupFolder_->setDataField(QStringLiteral("ArchiwizujKatalog"));
    browseBackupFolder_ = new QToolButton(w);
    browseBackupFolder_->setObjectName(QStringLiteral("WybierzKatalogKopii"));
    browseBackupFolder_->setText(QStringLiteral("..."));
    // Putting the row into edit mode or setting the field can throw, so the error is reported
    // before it reaches Qt.
    connect(browseBackupFolder_, &QToolButton::clicked, this, [this] {
        try {
            browseBackupFolder();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    verifyDatabase_ = new kit::forms::DbCheckBox(w);
    verifyDatabase_->setObjectName(QStringLiteral("KontrolujWPB"));
    verifyDatabase_->setText(
        QStringLiteral("Uruchamiaj wyszukiwanie wyposażenia podlegającego kontroli metrologicznej"));
    verifyDatabase_->setDataSource(ds);
    verifyDatabase_->setDataField(QStringLiteral("KontrolujWPB"));

    auto* backups = new QHBoxLayout;
    backups->addWidget(backupFolder_, 1);
    backups->addWidget(browseBackupFolder_);
    auto* l = new QVBoxLayout(w);
    l->addWidget(backup_);
    l->addWidget(days(QStringLiteral("co"), &backupEvery_, QStringLiteral("ArchiwizujCo")));
    l->addWidget(backupFolder);
    l->addLayout(backups);
    l->addSpacing(12);
    l->addWidget(verifyDatabase_);
    l->addWidget(days(QStringLiteral("co"), &verifyEvery_, QStringLiteral("KontrolujWPBCo")));
    l->addWidget(days(QStringLiteral("Wyszukuj wyposażenie którego termin kontroli upływa w ciągu najbliższych "),
                      &naOkres_, QStringLiteral("KontrolujWPBNaOkres")));
    l->addStretch();
    return w;
}

QWidget* OptionsWindow::passwordTab()
{
    auto* w = new QWidget;
    // Makes the three password fields alike. The limit of 6 characters equals the one in
    // PasswordPrompt; raising it only here would allow a password that cannot be typed in full at
    // that prompt.
    auto field = [w](const QString& name, const QString& hint) {
        auto* e = new QLineEdit(w);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->setMaxLength(6);
        ShowAsterisks(e);
        return e;
    };
    current_ = field(QStringLiteral("HasloAktualne"), QStringLiteral("Aktualne hasło lub nic jeśli nie było hasła."));
    newPassword_ = field(QStringLiteral("HasloNowe"), {});
    repeated_ = field(QStringLiteral("HasloPowtorzone"), {});
    checkPassword_ = new QPushButton(QStringLiteral("Sprawdź hasło"), w);
    checkPassword_->setObjectName(QStringLiteral("SprawdzHaslo"));
    checkPassword_->setToolTip(QStringLiteral("Sprawdź poprawność hasła"));
    // Only checks and reports. The password is stored by SaveAndClose(), which runs the same check
    // again.
    connect(checkPassword_, &QPushButton::clicked, this, [this] {
        if (SprawdzHasla())
            Dialogs::message(QStringLiteral("Haslo poprawne"));
    });
    auto* frame = new QGroupBox(w);
    auto* rl = new QVBoxLayout(frame);
    rl->addWidget(new QLabel(QStringLiteral("Nowe hasło:"), frame));
    rl->addWidget(newPassword_);
    rl->addWidget(new QLabel(QStringLiteral("Powtórz nowe hasło:"), frame));
    rl->addWidget(repeated_);
    rl->addWidget(checkPassword_, 0, Qt::AlignLeft);
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel(QStringLiteral("Aktualne hasło lub nic jeśli nie było hasła:"), w));
    l->addWidget(current_);
    l->addWidget(frame);
    l->addStretch();
    return w;
}

// Searches all levels below the window, so the buttons are found inside the tab page. A name for
// which days() built no row gives a null pointer.
QToolButton* OptionsWindow::Up(const QString& field) const
{
    return findChild<QToolButton*>(field + QStringLiteral("Gora"));
}

QToolButton* OptionsWindow::Down(const QString& field) const
{
    return findChild<QToolButton*>(field + QStringLiteral("Dol"));
}

// Keeps the choice in memory at once, before any saving. updateEnabled() looks at the radio button
// and not at this flag, so the button must already be checked when this is called.
void OptionsWindow::chooseKind(bool network)
{
    BazaSieciowa = network;
    updateEnabled();
}

// The folder can be typed or picked only for a network database without an alias. With the alias
// off, "Sieciowa" enables the field and "Lokalna" disables it; with the alias on, both the field
// and the choice of kind are disabled, whichever button is checked.
void OptionsWindow::updateEnabled()
{
    local_->parentWidget()->setEnabled(!UzyjAliasu);
    const bool field = !UzyjAliasu && network_->isChecked();
    setFieldColour(folder_, field);
    browseFolder_->setEnabled(field);
}

// Changes a day count in the row itself, not in the edit. The row is put into edit mode first if
// it is not there yet, and the new value stays unposted until SaveAndClose().
void OptionsWindow::changeDays(const QString& field, int step)
{
    kit::db::Dataset& u = DataModule4->TUstawienia;
    try {
        if (!isEditing(u))
            u.edit();
        kit::db::Field& f = u.fieldByName(field);
        const int now = f.asInteger();
        // Going up has no limit here, going down stops at 1: 2 becomes 1, while 1 stays 1. A
        // stored 0 is not lowered either, and one step up makes it 1.
        if (step > 0)
            f.setValue(now + 1);
        else if (now >= 2)
            f.setValue(now - 1);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void OptionsWindow::browseBackupFolder()
{
    const QString folder = PickFolder();
    // Leaves before edit(), so giving up the choice does not start an edit that SaveAndClose()
    // would ask about.
    if (folder.isEmpty())
        return;
    kit::db::Dataset& u = DataModule4->TUstawienia;
    if (!isEditing(u))
        u.edit();
    u.setValue(QStringLiteral("ArchiwizujKatalog"), folder);
}

// Checks the current password first, then that the new one was typed the same twice. A wrong
// current password clears all three fields; a mismatch clears only the new pair, so the current
// one need not be typed again. Two empty new fields count as equal and pass. Nothing is stored
// here.
bool OptionsWindow::SprawdzHasla()
{
    if (!PasswordMatches(HasloStartowe, current_->text())) {
        Dialogs::message(QStringLiteral("Aktualne hasło jest niewłaściwe."));
        current_->clear();
        newPassword_->clear();
        repeated_->clear();
        return false;
    }
    if (newPassword_->text() != repeated_->text()) {
        Dialogs::message(
            QStringLiteral("Nowe hasło i hasło powtórzone są różne. Wprowadź ponownie nowe hasło."));
        newPassword_->clear();
        repeated_->clear();
        return false;
    }
    return true;
}

void OptionsWindow::CheckConnection()
{
    const QString local = ProgramPath(QStringLiteral("\\Dane"));
    // The local path is fixed, whatever the field holds. KatalogBazy and the field take it before
    // the connection is tried, so they keep it even if the attempt throws. The exception is left
    // to the caller.
    auto useLocal = [&] {
        KatalogBazy = local;
        folder_->setText(local);
        ConnectDatabase(kit::db::Connection::sqlite(local), true);
    };
    // The local database is itself the fallback, so a failure here has nowhere to go back to: the
    // user gets the message and the choice stays as it is.
    if (local_->isChecked()) {
        try {
            useLocal();
        } catch (const std::exception&) {
            Dialogs::error(QStringLiteral(
                "Próba połączenia z bazą danych nie powiodła się. Sprawdź czy na dysku znajduje się katalog z danymi "
                "(jest to katalog w którym instalowałeś program i dalej \\Veskarin\\DANE. W katalogu tym znajdują się "
                "tabele danych i plik PDOXUSRS.NET)."));
            return;
        }
        Dialogs::message(kConnected);
        return;
    }
    try {
        // In this branch a switched-on alias takes the place of the folder, and the text in the
        // field is then not used.
        ConnectDatabase(UzyjAliasu ? DataModule::AliasConnection : kit::db::Connection::sqlite(folder_->text()), true);
    } catch (const std::exception&) {
        Dialogs::error(QStringLiteral(
            "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych.\n"
            "Sprawdź czy, komputer sieciowy jest włączony i  prawidłowo określiłeś komputer sieciowy i katalog w którym "
            "znajduje się baza danych\n"
            "(jest to katalog w którym instalowano program i dalej \\Veskarin\\DANE. W katalogu tym znajdują się "
            "tabele danych i plik PDOXUSRS.NET)."));
        useLocal();  // its failure goes on to the program's error handler
        // Reached only if the local connection worked. setChecked() does not trigger chooseKind(),
        // so it is called after it to reset BazaSieciowa and disable the folder field. The success
        // message is skipped, as the location the user asked for was not reached.
        local_->setChecked(true);
        chooseKind(false);
        return;
    }
    Dialogs::message(kConnected);
}

// Saves in three steps and does not undo earlier ones: if the password check in the last step
// fails, the window stays open with the row and the database settings already saved. True tells
// the caller to accept the dialog.
bool OptionsWindow::SaveAndClose()
{
    kit::db::Dataset& u = DataModule4->TUstawienia;
    if (isEditing(u)) {
        // The question appears only when the row has unposted changes. 1 posts them, 2 drops them
        // and still goes on to the settings and password below, 3 returns to the window before
        // anything is saved.
        const quint8 outcome = PokazKomunikat(
            QStringLiteral("W ustawieniach opcji wprowadzono zmiany.\n"
                           "Wciśnij \"Tak\" jeśli chcesz zapisać zmiany, lub \"Nie\" jeśli chcesz zamknąć formularz "
                           "bez wprowadzania zmian. Powrót do formularza wciśnij \"Anuluj\""),
            3, QStringLiteral("Tak"));
        if (outcome == 1)
            u.post();
        else if (outcome == 2)
            u.cancel();
        else if (outcome == 3)
            return false;
    }
    SaveDatabaseSettings(network_->isChecked(), folder_->text(), UzyjAliasu);
    // Three empty fields mean the password is left alone. Text in just one of them is enough to
    // start the check: with the right current password and both new fields empty, the check passes
    // and an empty text goes to SaveStartPassword().
    if (!current_->text().isEmpty() || !newPassword_->text().isEmpty() || !repeated_->text().isEmpty()) {
        if (!SprawdzHasla())
            return false;
        SaveStartPassword(newPassword_->text());
    }
    return true;
}

// Runs for "Zamknij", "Anuluj", Escape and the title bar alike, so the table is closed on each of
// these ways out. Posting therefore has to happen earlier, in SaveAndClose().
void OptionsWindow::done(int result)
{
    // Closing the table drops an unsaved edit of the settings row.
    DataModule4->TUstawienia.close();
    QDialog::done(result);
}

void OpenOptions()
{
    kit::forms::openModal(Form128, QApplication::activeWindow());
    // Refreshed after a cancel too, since chooseKind() and CheckConnection() act at once and are
    // not taken back. The test covers a run without a main window.
    if (Form1)
        Form1->SetConnectionLabel();
}

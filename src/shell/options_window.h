// `TForm128` — options window "Opcje": where the database lies and the connection test, the
// start-of-work reminders of USTAWIENIA and the start password; with its advanced window `TForm140`
// for the use of the database alias.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace kit::forms {
class DbCheckBox;
class DbEdit;
}

// `TForm140` — "Ustawienia zaawansowane.": the alias switch; UzyjAliasu takes its state on every close.
class AdvancedSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit AdvancedSettingsWindow(QWidget* parent = nullptr);
    QCheckBox* Alias() const { return alias_; }
    QPushButton* Zamknij() const { return close_; }
    void done(int result) override;

private:
    QCheckBox* alias_;
    QPushButton* close_;
};

inline AdvancedSettingsWindow* Form140 = nullptr;

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // "Sprawdź hasło": the current password by the stored-form rule, then the new one twice.
    bool SprawdzHasla();
    // "Nawiąż , sprawdź połączenie" with the kind of database chosen; writes nothing to the file.
    void CheckConnection();
    // "Zamknij": the close guard of the settings row, the settings file, the password; false when
    // the window stays open.
    bool SaveAndClose();

    QTabWidget* Tabs() const { return tabs_; }
    QRadioButton* Lokalna() const { return local_; }
    QRadioButton* Sieciowa() const { return network_; }
    QLineEdit* NetworkFolder() const { return folder_; }
    QToolButton* PickDirectory() const { return browseFolder_; }
    QPushButton* Zaawansowane() const { return advanced_; }
    QPushButton* ConnectionButton() const { return connection_; }
    QLineEdit* CurrentPassword() const { return current_; }
    QLineEdit* NewPassword() const { return newPassword_; }
    QLineEdit* RepeatedPassword() const { return repeated_; }
    QPushButton* CheckPassword() const { return checkPassword_; }
    QPushButton* Zamknij() const { return close_; }
    QPushButton* Anuluj() const { return cancel_; }
    kit::forms::DbCheckBox* Archiwizuj() const { return backup_; }
    kit::forms::DbEdit* ArchiwizujCo() const { return backupEvery_; }
    kit::forms::DbEdit* ArchiwizujKatalog() const { return backupFolder_; }
    QToolButton* PickBackupFolder() const { return browseBackupFolder_; }
    kit::forms::DbCheckBox* KontrolujWPB() const { return verifyDatabase_; }
    kit::forms::DbEdit* KontrolujWPBCo() const { return verifyEvery_; }
    kit::forms::DbEdit* KontrolujWPBNaOkres() const { return naOkres_; }
    // The up and down buttons of a day count ("ArchiwizujCo", "KontrolujWPBCo", "KontrolujWPBNaOkres").
    QToolButton* Up(const QString& field) const;
    QToolButton* Down(const QString& field) const;

    void done(int result) override;

private:
    QWidget* databaseTab();
    QWidget* generalTab();
    QWidget* passwordTab();
    QWidget* days(const QString& before, kit::forms::DbEdit** edit, const QString& field);
    void chooseKind(bool network);
    void updateEnabled();
    void changeDays(const QString& field, int step);
    void browseBackupFolder();

    QTabWidget* tabs_ = nullptr;
    QRadioButton* local_ = nullptr;
    QRadioButton* network_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QToolButton* browseFolder_ = nullptr;
    QPushButton* advanced_ = nullptr;
    QPushButton* connection_ = nullptr;
    QLineEdit* current_ = nullptr;
    QLineEdit* newPassword_ = nullptr;
    QLineEdit* repeated_ = nullptr;
    QPushButton* checkPassword_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    kit::forms::DbCheckBox* backup_ = nullptr;
    kit::forms::DbEdit* backupEvery_ = nullptr;
    kit::forms::DbEdit* backupFolder_ = nullptr;
    QToolButton* browseBackupFolder_ = nullptr;
    kit::forms::DbCheckBox* verifyDatabase_ = nullptr;
    kit::forms::DbEdit* verifyEvery_ = nullptr;
    kit::forms::DbEdit* naOkres_ = nullptr;
};

inline OptionsWindow* Form128 = nullptr;

// Opens the options window; afterwards the main window's connection label shows the kind of database.
void OpenOptions();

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
    QPushButton* Zamknij() const { return zamknij_; }
    void done(int result) override;

private:
    QCheckBox* alias_;
    QPushButton* zamknij_;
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

    QTabWidget* Tabs() const { return zakladki_; }
    QRadioButton* Lokalna() const { return lokalna_; }
    QRadioButton* Sieciowa() const { return sieciowa_; }
    QLineEdit* NetworkFolder() const { return katalog_; }
    QToolButton* PickDirectory() const { return wybierzKatalog_; }
    QPushButton* Zaawansowane() const { return zaawansowane_; }
    QPushButton* ConnectionButton() const { return polaczenie_; }
    QLineEdit* CurrentPassword() const { return aktualne_; }
    QLineEdit* NewPassword() const { return nowe_; }
    QLineEdit* RepeatedPassword() const { return powtorzone_; }
    QPushButton* CheckPassword() const { return sprawdz_; }
    QPushButton* Zamknij() const { return zamknij_; }
    QPushButton* Anuluj() const { return anuluj_; }
    kit::forms::DbCheckBox* Archiwizuj() const { return archiwizuj_; }
    kit::forms::DbEdit* ArchiwizujCo() const { return archiwizujCo_; }
    kit::forms::DbEdit* ArchiwizujKatalog() const { return archiwizujKatalog_; }
    QToolButton* PickBackupFolder() const { return wybierzKatalogKopii_; }
    kit::forms::DbCheckBox* KontrolujWPB() const { return kontroluj_; }
    kit::forms::DbEdit* KontrolujWPBCo() const { return kontrolujCo_; }
    kit::forms::DbEdit* KontrolujWPBNaOkres() const { return naOkres_; }
    // The up and down buttons of a day count ("ArchiwizujCo", "KontrolujWPBCo", "KontrolujWPBNaOkres").
    QToolButton* Up(const QString& pole) const;
    QToolButton* Down(const QString& pole) const;

    void done(int result) override;

private:
    QWidget* zakladkaBazy();
    QWidget* zakladkaOgolna();
    QWidget* zakladkaHasla();
    QWidget* dni(const QString& przed, kit::forms::DbEdit** edit, const QString& pole);
    void wybierzRodzaj(bool sieciowa);
    void ustawDostepnosc();
    void zmienDni(const QString& pole, int krok);
    void wybierzKatalogKopii();

    QTabWidget* zakladki_ = nullptr;
    QRadioButton* lokalna_ = nullptr;
    QRadioButton* sieciowa_ = nullptr;
    QLineEdit* katalog_ = nullptr;
    QToolButton* wybierzKatalog_ = nullptr;
    QPushButton* zaawansowane_ = nullptr;
    QPushButton* polaczenie_ = nullptr;
    QLineEdit* aktualne_ = nullptr;
    QLineEdit* nowe_ = nullptr;
    QLineEdit* powtorzone_ = nullptr;
    QPushButton* sprawdz_ = nullptr;
    QPushButton* zamknij_ = nullptr;
    QPushButton* anuluj_ = nullptr;
    QPushButton* pomoc_ = nullptr;
    kit::forms::DbCheckBox* archiwizuj_ = nullptr;
    kit::forms::DbEdit* archiwizujCo_ = nullptr;
    kit::forms::DbEdit* archiwizujKatalog_ = nullptr;
    QToolButton* wybierzKatalogKopii_ = nullptr;
    kit::forms::DbCheckBox* kontroluj_ = nullptr;
    kit::forms::DbEdit* kontrolujCo_ = nullptr;
    kit::forms::DbEdit* naOkres_ = nullptr;
};

inline OptionsWindow* Form128 = nullptr;

// Opens the options window; afterwards the main window's connection label shows the kind of database.
void OpenOptions();

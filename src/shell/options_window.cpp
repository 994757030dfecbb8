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

const QString kUdanePolaczenie = QStringLiteral("Próba połączenia z bazą danych zakończona pomyślnie.");

bool edytowany(kit::db::Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

void ustawKolorPola(QLineEdit* pole, bool wlaczone)
{
    pole->setEnabled(wlaczone);
    pole->setBackgroundRole(wlaczone ? QPalette::Base : QPalette::Button);
    QPalette p = pole->palette();
    p.setColor(QPalette::Base, pole->palette().color(wlaczone ? QPalette::Active : QPalette::Disabled,
                                                     wlaczone ? QPalette::Base : QPalette::Button));
    pole->setPalette(p);
}

}  // namespace

// ---- TForm140 -----------------------------------------------------------------------------

AdvancedSettingsWindow::AdvancedSettingsWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm140"));
    setWindowTitle(QStringLiteral("Ustawienia zaawansowane."));
    auto* uwaga = new QLabel(
        QStringLiteral("Alias bazy danych należy najpierw ustawić w programie administracyjnym bazy danych, a dopiero "
                       "potem zaznaczyć tę opcję. Po zmianie opcji i zamknięciu okna nawiąż połączenie z bazą danych "
                       "przyciskiem \"Nawiąż , sprawdź połączenie\" w oknie opcji."),
        this);
    uwaga->setWordWrap(true);
    alias_ = new QCheckBox(QStringLiteral("Korzystaj z aliasu bazy danych."), this);
    alias_->setObjectName(QStringLiteral("CheckBox1"));
    alias_->setChecked(UzyjAliasu);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zapisz i zamknij."));
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(uwaga);
    l->addWidget(alias_);
    l->addWidget(zamknij_, 0, Qt::AlignRight);
    resize(360, sizeHint().height());
}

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
    dm.TUstawienia.open();
    dm.TUstawienia.first();

    zakladki_ = new QTabWidget(this);
    zakladki_->setObjectName(QStringLiteral("PageControl1"));
    zakladki_->addTab(zakladkaBazy(), QStringLiteral("Baza danych"));
    zakladki_->addTab(zakladkaOgolna(), QStringLiteral("Ogólne"));
    zakladki_->addTab(zakladkaHasla(), QStringLiteral("Hasło"));
    zakladki_->setCurrentIndex(1);

    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setObjectName(QStringLiteral("Zamknij"));
    zamknij_->setToolTip(QStringLiteral("Zapisz i zamknij."));
    anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj_->setObjectName(QStringLiteral("Anuluj"));
    anuluj_->setToolTip(QStringLiteral("Zamknij bez zapisywania."));
    pomoc_ = new QPushButton(QStringLiteral("Pomoc"), this);
    pomoc_->setObjectName(QStringLiteral("Pomoc"));
    connect(zamknij_, &QPushButton::clicked, this, [this] {
        try {
            if (SaveAndClose())
                accept();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    connect(anuluj_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pomoc_, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Siec.pdf"))); });

    auto* przyciski = new QVBoxLayout;
    przyciski->addWidget(zamknij_);
    przyciski->addWidget(anuluj_);
    przyciski->addWidget(pomoc_);
    przyciski->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addWidget(zakladki_, 1);
    l->addLayout(przyciski);

    // 1. What the in-memory settings say.
    katalog_->setText(KatalogBazy);
    (BazaSieciowa ? sieciowa_ : lokalna_)->setChecked(true);
    ustawDostepnosc();
    resize(560, 420);
}

OptionsWindow::~OptionsWindow() = default;

QWidget* OptionsWindow::zakladkaBazy()
{
    auto* w = new QWidget;
    auto* naglowek = new QLabel(QStringLiteral("Określ lokalizację bazy danych."), w);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);
    zaawansowane_ = new QPushButton(QStringLiteral("Zaawansowane"), w);
    zaawansowane_->setObjectName(QStringLiteral("Zaawansowane"));
    auto* uwaga = new QLabel(
        QStringLiteral("W sieci pliki bazy danych znajdują się na jednym komputerze pełniącym rolę serwera, który "
                       "udostępnia katalog programu wraz z podkatalogiem DANE. Każdy komputer, także serwer, mapuje ten "
                       "katalog jako dysk sieciowy pod tą samą literą dysku."),
        w);
    uwaga->setWordWrap(true);
    auto* uwagaCzerwona = new QLabel(
        QStringLiteral("Na wszystkich komputerach wymagana jest ta sama litera dysku. Pole poniżej zawiera wtedy ścieżkę "
                       "zaczynającą się od tej litery, np. \"Z:\"."),
        w);
    uwagaCzerwona->setWordWrap(true);
    uwagaCzerwona->setStyleSheet(QStringLiteral("color: red"));
    auto* grupa = new QGroupBox(w);
    grupa->setObjectName(QStringLiteral("RadioGroup1"));
    lokalna_ = new QRadioButton(QStringLiteral("Lokalna"), grupa);
    sieciowa_ = new QRadioButton(QStringLiteral("Sieciowa"), grupa);
    auto* gl = new QHBoxLayout(grupa);
    gl->addWidget(lokalna_);
    gl->addWidget(sieciowa_);
    polaczenie_ = new QPushButton(QStringLiteral("Nawiąż , sprawdź połączenie"), w);
    polaczenie_->setObjectName(QStringLiteral("Polaczenie"));
    polaczenie_->setToolTip(QStringLiteral("Sprawdź połączenie z bazą danych"));
    katalog_ = new QLineEdit(w);
    katalog_->setObjectName(QStringLiteral("Edit1"));
    wybierzKatalog_ = new QToolButton(w);
    wybierzKatalog_->setObjectName(QStringLiteral("WybierzKatalog"));
    wybierzKatalog_->setText(QStringLiteral("..."));

    connect(lokalna_, &QRadioButton::clicked, this, [this] { wybierzRodzaj(false); });
    connect(sieciowa_, &QRadioButton::clicked, this, [this] { wybierzRodzaj(true); });
    connect(wybierzKatalog_, &QToolButton::clicked, this, [this] {
        const QString folder = PickFolder();
        if (!folder.isEmpty())
            katalog_->setText(folder);
    });
    connect(zaawansowane_, &QPushButton::clicked, this, [this] {
        kit::forms::openModal(Form140, QApplication::activeWindow());
        ustawDostepnosc();
    });
    connect(polaczenie_, &QPushButton::clicked, this, [this] {
        try {
            CheckConnection();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    auto* katalogi = new QHBoxLayout;
    katalogi->addWidget(katalog_, 1);
    katalogi->addWidget(wybierzKatalog_);
    auto* l = new QVBoxLayout(w);
    auto* gora = new QHBoxLayout;
    gora->addWidget(naglowek, 1);
    gora->addWidget(zaawansowane_);
    l->addLayout(gora);
    l->addWidget(uwaga);
    l->addWidget(uwagaCzerwona);
    l->addWidget(grupa);
    l->addWidget(polaczenie_, 0, Qt::AlignLeft);
    l->addLayout(katalogi);
    l->addStretch();
    return w;
}

QWidget* OptionsWindow::dni(const QString& przed, kit::forms::DbEdit** edit, const QString& pole)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    *edit = new kit::forms::DbEdit(w);
    (*edit)->setObjectName(pole);
    (*edit)->setDataSource(&DataModule4->DSUstawienia);
    (*edit)->setDataField(pole);
    (*edit)->setMaximumWidth(60);
    auto* gora = new QToolButton(w);
    gora->setObjectName(pole + QStringLiteral("Gora"));
    gora->setArrowType(Qt::UpArrow);
    auto* dol = new QToolButton(w);
    dol->setObjectName(pole + QStringLiteral("Dol"));
    dol->setArrowType(Qt::DownArrow);
    connect(gora, &QToolButton::clicked, this, [this, pole] { zmienDni(pole, 1); });
    connect(dol, &QToolButton::clicked, this, [this, pole] { zmienDni(pole, -1); });
    auto* etykieta = new QLabel(przed, w);
    etykieta->setWordWrap(true);
    l->addWidget(etykieta, przed.size() > 10 ? 1 : 0);
    l->addWidget(*edit);
    l->addWidget(gora);
    l->addWidget(dol);
    l->addWidget(new QLabel(QStringLiteral("dni"), w));
    if (przed.size() <= 10)
        l->addStretch();
    return w;
}

QWidget* OptionsWindow::zakladkaOgolna()
{
    auto* w = new QWidget;
    kit::db::DataSource* ds = &DataModule4->DSUstawienia;
    archiwizuj_ = new kit::forms::DbCheckBox(w);
    archiwizuj_->setObjectName(QStringLiteral("Archiwizuj"));
    archiwizuj_->setText(QStringLiteral("Przypominaj o archiwizacji bazy danych."));
    archiwizuj_->setDataSource(ds);
    archiwizuj_->setDataField(QStringLiteral("Archiwizuj"));
    auto* katalogKopii = new QLabel(QStringLiteral("Archiwizuj bazę danych w katalogu"), w);
    archiwizujKatalog_ = new kit::forms::DbEdit(w);
    archiwizujKatalog_->setObjectName(QStringLiteral("ArchiwizujKatalog"));
    archiwizujKatalog_->setDataSource(ds);
    archiwizujKatalog_->setDataField(QStringLiteral("ArchiwizujKatalog"));
    wybierzKatalogKopii_ = new QToolButton(w);
    wybierzKatalogKopii_->setObjectName(QStringLiteral("WybierzKatalogKopii"));
    wybierzKatalogKopii_->setText(QStringLiteral("..."));
    connect(wybierzKatalogKopii_, &QToolButton::clicked, this, [this] {
        try {
            wybierzKatalogKopii();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    kontroluj_ = new kit::forms::DbCheckBox(w);
    kontroluj_->setObjectName(QStringLiteral("KontrolujWPB"));
    kontroluj_->setText(
        QStringLiteral("Uruchamiaj wyszukiwanie wyposażenia podlegającego kontroli metrologicznej"));
    kontroluj_->setDataSource(ds);
    kontroluj_->setDataField(QStringLiteral("KontrolujWPB"));

    auto* kopie = new QHBoxLayout;
    kopie->addWidget(archiwizujKatalog_, 1);
    kopie->addWidget(wybierzKatalogKopii_);
    auto* l = new QVBoxLayout(w);
    l->addWidget(archiwizuj_);
    l->addWidget(dni(QStringLiteral("co"), &archiwizujCo_, QStringLiteral("ArchiwizujCo")));
    l->addWidget(katalogKopii);
    l->addLayout(kopie);
    l->addSpacing(12);
    l->addWidget(kontroluj_);
    l->addWidget(dni(QStringLiteral("co"), &kontrolujCo_, QStringLiteral("KontrolujWPBCo")));
    l->addWidget(dni(QStringLiteral("Wyszukuj wyposażenie którego termin kontroli upływa w ciągu najbliższych "),
                     &naOkres_, QStringLiteral("KontrolujWPBNaOkres")));
    l->addStretch();
    return w;
}

QWidget* OptionsWindow::zakladkaHasla()
{
    auto* w = new QWidget;
    auto pole = [w](const QString& nazwa, const QString& podpowiedz) {
        auto* e = new QLineEdit(w);
        e->setObjectName(nazwa);
        e->setToolTip(podpowiedz);
        e->setMaxLength(6);
        ShowAsterisks(e);
        return e;
    };
    aktualne_ = pole(QStringLiteral("HasloAktualne"), QStringLiteral("Aktualne hasło lub nic jeśli nie było hasła."));
    nowe_ = pole(QStringLiteral("HasloNowe"), {});
    powtorzone_ = pole(QStringLiteral("HasloPowtorzone"), {});
    sprawdz_ = new QPushButton(QStringLiteral("Sprawdź hasło"), w);
    sprawdz_->setObjectName(QStringLiteral("SprawdzHaslo"));
    sprawdz_->setToolTip(QStringLiteral("Sprawdź poprawność hasła"));
    connect(sprawdz_, &QPushButton::clicked, this, [this] {
        if (SprawdzHasla())
            Dialogs::message(QStringLiteral("Haslo poprawne"));
    });
    auto* ramka = new QGroupBox(w);
    auto* rl = new QVBoxLayout(ramka);
    rl->addWidget(new QLabel(QStringLiteral("Nowe hasło:"), ramka));
    rl->addWidget(nowe_);
    rl->addWidget(new QLabel(QStringLiteral("Powtórz nowe hasło:"), ramka));
    rl->addWidget(powtorzone_);
    rl->addWidget(sprawdz_, 0, Qt::AlignLeft);
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel(QStringLiteral("Aktualne hasło lub nic jeśli nie było hasła:"), w));
    l->addWidget(aktualne_);
    l->addWidget(ramka);
    l->addStretch();
    return w;
}

QToolButton* OptionsWindow::Up(const QString& pole) const
{
    return findChild<QToolButton*>(pole + QStringLiteral("Gora"));
}

QToolButton* OptionsWindow::Down(const QString& pole) const
{
    return findChild<QToolButton*>(pole + QStringLiteral("Dol"));
}

void OptionsWindow::wybierzRodzaj(bool sieciowa)
{
    BazaSieciowa = sieciowa;
    ustawDostepnosc();
}

void OptionsWindow::ustawDostepnosc()
{
    lokalna_->parentWidget()->setEnabled(!UzyjAliasu);
    const bool pole = !UzyjAliasu && sieciowa_->isChecked();
    ustawKolorPola(katalog_, pole);
    wybierzKatalog_->setEnabled(pole);
}

void OptionsWindow::zmienDni(const QString& pole, int krok)
{
    kit::db::Dataset& u = DataModule4->TUstawienia;
    try {
        if (!edytowany(u))
            u.edit();
        kit::db::Field& f = u.fieldByName(pole);
        const int teraz = f.asInteger();
        if (krok > 0)
            f.setValue(teraz + 1);
        else if (teraz >= 2)
            f.setValue(teraz - 1);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void OptionsWindow::wybierzKatalogKopii()
{
    const QString folder = PickFolder();
    if (folder.isEmpty())
        return;
    kit::db::Dataset& u = DataModule4->TUstawienia;
    if (!edytowany(u))
        u.edit();
    u.setValue(QStringLiteral("ArchiwizujKatalog"), folder);
}

bool OptionsWindow::SprawdzHasla()
{
    if (!PasswordMatches(HasloStartowe, aktualne_->text())) {
        Dialogs::message(QStringLiteral("Aktualne hasło jest niewłaściwe."));
        aktualne_->clear();
        nowe_->clear();
        powtorzone_->clear();
        return false;
    }
    if (nowe_->text() != powtorzone_->text()) {
        Dialogs::message(
            QStringLiteral("Nowe hasło i hasło powtórzone są różne. Wprowadź ponownie nowe hasło."));
        nowe_->clear();
        powtorzone_->clear();
        return false;
    }
    return true;
}

void OptionsWindow::CheckConnection()
{
    const QString lokalny = ProgramPath(QStringLiteral("\\Dane"));
    auto lokalnie = [&] {
        KatalogBazy = lokalny;
        katalog_->setText(lokalny);
        ConnectDatabase(kit::db::Connection::sqlite(lokalny), true);
    };
    if (lokalna_->isChecked()) {
        try {
            lokalnie();
        } catch (const std::exception&) {
            Dialogs::error(QStringLiteral(
                "Próba połączenia z bazą danych nie powiodła się. Sprawdź czy na dysku znajduje się katalog z danymi "
                "(jest to katalog w którym instalowałeś program i dalej \\Veskarin\\DANE. W katalogu tym znajdują się "
                "tabele danych i plik PDOXUSRS.NET)."));
            return;
        }
        Dialogs::message(kUdanePolaczenie);
        return;
    }
    try {
        ConnectDatabase(UzyjAliasu ? DataModule::AliasConnection : kit::db::Connection::sqlite(katalog_->text()), true);
    } catch (const std::exception&) {
        Dialogs::error(QStringLiteral(
            "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych.\n"
            "Sprawdź czy, komputer sieciowy jest włączony i  prawidłowo określiłeś komputer sieciowy i katalog w którym "
            "znajduje się baza danych\n"
            "(jest to katalog w którym instalowano program i dalej \\Veskarin\\DANE. W katalogu tym znajdują się "
            "tabele danych i plik PDOXUSRS.NET)."));
        lokalnie();  // its failure goes on to the program's error handler
        lokalna_->setChecked(true);
        wybierzRodzaj(false);
        return;
    }
    Dialogs::message(kUdanePolaczenie);
}

bool OptionsWindow::SaveAndClose()
{
    kit::db::Dataset& u = DataModule4->TUstawienia;
    if (edytowany(u)) {
        const quint8 wynik = PokazKomunikat(
            QStringLiteral("W ustawieniach opcji wprowadzono zmiany.\n"
                           "Wciśnij \"Tak\" jeśli chcesz zapisać zmiany, lub \"Nie\" jeśli chcesz zamknąć formularz "
                           "bez wprowadzania zmian. Powrót do formularza wciśnij \"Anuluj\""),
            3, QStringLiteral("Tak"));
        if (wynik == 1)
            u.post();
        else if (wynik == 2)
            u.cancel();
        else if (wynik == 3)
            return false;
    }
    SaveDatabaseSettings(sieciowa_->isChecked(), katalog_->text(), UzyjAliasu);
    if (!aktualne_->text().isEmpty() || !nowe_->text().isEmpty() || !powtorzone_->text().isEmpty()) {
        if (!SprawdzHasla())
            return false;
        SaveStartPassword(nowe_->text());
    }
    return true;
}

void OptionsWindow::done(int result)
{
    // Closing the table drops an unsaved edit of the settings row.
    DataModule4->TUstawienia.close();
    QDialog::done(result);
}

void OpenOptions()
{
    kit::forms::openModal(Form128, QApplication::activeWindow());
    if (Form1)
        Form1->SetConnectionLabel();
}

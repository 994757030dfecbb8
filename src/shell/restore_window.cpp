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
const QString kWylacznosc = QStringLiteral("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                           "użytkownik w sieci nie korzysta z programu.");

kit::db::Engine silnik() { return DataModule4->Database1.connection().engine; }

}  // namespace

RestoreWindow::RestoreWindow(QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(QStringLiteral("TForm119"));
    setWindowTitle(QStringLiteral("Przywróć bazę danych z kopii."));
    auto* uwaga = new QLabel(
        QStringLiteral("Program przywraca dane z kopii wykonanej wcześniej. Bieżące dane zostaną zastąpione danymi z "
                       "kopii, baza danych będzie taka, jaka była w chwili wykonania kopii. Zastąpioną bazę danych "
                       "program zachowuje: przycisk \"Cofnij przywrócenie\" przywraca ją na miejsce.\n"
                       "1. Upewnij się, że żaden użytkownik nie pracuje z bazą danych.\n"
                       "2. Wybierz lokalizację kopii.\n"
                       "3. Wciśnij \"Przywróć\".\n"
                       "Jeśli dane są dostępne przez alias TeVeskarin, lokalizację danych określ w oknie opcji na "
                       "zakładce \"Baza danych\" przyciskiem \"...\"."),
        this);
    uwaga->setWordWrap(true);

    auto* grupa = new QGroupBox(QStringLiteral("Lokalizacja kopii bazy danych:"), this);
    lokalizacja_ = new QLineEdit(grupa);
    lokalizacja_->setObjectName(QStringLiteral("Edit1"));
    lokalizacja_->setEnabled(false);
    wybierz_ = new QToolButton(grupa);
    wybierz_->setObjectName(QStringLiteral("WybierzKatalog"));
    wybierz_->setText(QStringLiteral("..."));
    pliki_ = new QListWidget(grupa);
    pliki_->setObjectName(QStringLiteral("FileListBox1"));
    auto* gl = new QVBoxLayout(grupa);
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(lokalizacja_, 1);
    wiersz->addWidget(wybierz_);
    gl->addLayout(wiersz);
    gl->addWidget(pliki_);

    przywroc_ = new QPushButton(QStringLiteral("Przywróć"), this);
    przywroc_->setObjectName(QStringLiteral("Przywroc"));
    przywroc_->setToolTip(QStringLiteral("Przywróć bazę danych z kopii."));
    cofnij_ = new QPushButton(QStringLiteral("Cofnij przywrócenie"), this);
    cofnij_->setObjectName(QStringLiteral("Cofnij"));
    cofnij_->setToolTip(QStringLiteral("Przywróć bazę danych sprzed ostatniego przywrócenia kopii."));
    postep_ = BuildProgressBar(this);
    QHBoxLayout* przyciski =
        BuildButtons(this, {przywroc_, cofnij_}, QStringLiteral("\\Help\\ZabezpieczenieDanych.pdf"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(uwaga);
    l->addWidget(grupa);
    l->addLayout(przyciski);
    l->addWidget(postep_);

    connect(wybierz_, &QToolButton::clicked, this, [this] {
        const QString folder = PickFolder();
        if (!folder.isEmpty()) {
            lokalizacja_->setText(folder);
            pokazKatalog(folder);
        }
        if (pliki_->count() == 0) {
            lokalizacja_->clear();
            Dialogs::message(kBrakTabel);
        }
    });
    auto chron = [this](bool (RestoreWindow::*dzialanie)()) {
        return [this, dzialanie] {
            try {
                (this->*dzialanie)();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
            ustawCofanie();
        };
    };
    connect(przywroc_, &QPushButton::clicked, this, chron(&RestoreWindow::RestoreState));
    connect(cofnij_, &QPushButton::clicked, this, chron(&RestoreWindow::Cofnij));

    kit::db::Table& u = DataModule4->TUstawienia;
    u.open();
    u.first();
    const QString katalog = u.fieldByName(QStringLiteral("ArchiwizujKatalog")).asString();
    u.close();
    lokalizacja_->setText(katalog);
    // With no default folder the list shows the folder the program works in.
    pokazKatalog(katalog.isEmpty() ? QDir::currentPath() : katalog);
    ustawCofanie();
    resize(520, 460);
}

void RestoreWindow::pokazKatalog(const QString& folder)
{
    katalogListy_ = folder;
    pliki_->clear();
    if (maintenance::holdsCopy(silnik(), folder))
        pliki_->addItem(QFileInfo(maintenance::copyFile(silnik(), folder)).fileName());
}

void RestoreWindow::ustawCofanie()
{
    kit::db::Database& db = DataModule4->Database1;
    bool mozna = false;
    try {
        mozna = db.isOpen() && maintenance::canUndoRestore(db);
    } catch (const kit::Error&) {
    }
    cofnij_->setEnabled(mozna);
}

bool RestoreWindow::RestoreState()
{
    if (pliki_->count() == 0) {
        lokalizacja_->clear();
        Dialogs::message(kBrakTabel);
        return false;
    }
    if (lokalizacja_->text().isEmpty()) {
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
    if (!OpenExclusive(kWylacznosc))
        return false;
    try {
        GridFreeze zamrozenie;
        postep_->setValue(10);
        maintenance::restoreBackup(DataModule4->Database1, lokalizacja_->text());
        postep_->setValue(100);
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

bool RestoreWindow::Cofnij()
{
    if (!Dialogs::askWarningYesNo(
            QStringLiteral("Czy przywrócić bazę danych sprzed ostatniego przywrócenia kopii?\n"
                           "Bieżąca baza danych zostanie zachowana i można będzie do niej wrócić tym samym przyciskiem.")))
        return false;
    if (!OpenExclusive(kWylacznosc))
        return false;
    try {
        GridFreeze zamrozenie;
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

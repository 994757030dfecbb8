#include "lab/laboratory_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::NavigatorButton;

namespace {

QString polePliku(const QString& rysunek)
{
    return rysunek + QStringLiteral("K");
}

bool edytowany(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

}  // namespace

LaboratoryWindow::LaboratoryWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(QStringLiteral("Dane laboratorium"));
    auto& dm = *DataModule4;
    dm.TLaboratorium.open();

    nawigator_ = RecordNavigator(dm.DSLaboratorium, {NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    pomoc->setToolTip(QStringLiteral("Pomoc"));
    connect(pomoc, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Laboratorium.pdf"))); });
    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addStretch();
    gora->addWidget(zamknij_);
    gora->addWidget(pomoc);

    auto* rysunki = new QGroupBox(this);
    auto* rs = new QGridLayout(rysunki);
    rs->addWidget(new QLabel(QStringLiteral("Zalecane nie przekraczanie rozmiarów: wysokość do 3,4 cm, szerokość 4 cm"),
                             rysunki),
                  0, 0, 1, 9);
    rs->addWidget(new QLabel(QStringLiteral("Rysunek zapisany w formacie .bmp powinien znajdować się na dysku. "
                                            "Proporcje mogą ulec"),
                             rysunki),
                  1, 0, 1, 9);
    rs->addWidget(new QLabel(QStringLiteral("zniekształceniu (nie należy tego korygować, na wydruku proporcje zostaną "
                                            "zachowane)"),
                             rysunki),
                  2, 0, 1, 9);
    const std::pair<const char*, QString> obrazy[] = {{"Logo", QStringLiteral("Logo laboratorium:")},
                                                      {"ZnakDodatkowy", QStringLiteral("Dodatkowy znak:")},
                                                      {"ZnakPCA", QStringLiteral("Znak akredytacji:")}};
    int kolumna = 0;
    for (const auto& [pole, etykieta] : obrazy) {
        const QString nazwa = QString::fromLatin1(pole);
        auto* obraz = new kit::forms::DbPicture(rysunki);
        obraz->setObjectName(nazwa);
        obraz->setDataSource(&dm.DSLaboratorium);
        obraz->setDataField(nazwa);
        obraz->setScaledContents(true);
        obraz->setFixedSize(151, 128);
        obraz->setFrameShape(QFrame::Box);
        auto* wstaw = new QToolButton(rysunki);
        wstaw->setObjectName(QStringLiteral("Wstaw") + nazwa);
        wstaw->setText(QStringLiteral("..."));
        wstaw->setToolTip(QStringLiteral("Wstaw grafikę przygotowaną w pliku."));
        auto* wyczysc = new QToolButton(rysunki);
        wyczysc->setObjectName(QStringLiteral("Wyczysc") + nazwa);
        wyczysc->setText(QStringLiteral("X"));
        wyczysc->setToolTip(QStringLiteral("Wyczyść pole."));
        connect(wstaw, &QToolButton::clicked, this, [this, nazwa] { InsertPicture(nazwa); });
        connect(wyczysc, &QToolButton::clicked, this, [this, nazwa] { ClearPicture(nazwa); });
        rs->addWidget(new QLabel(etykieta, rysunki), 3, kolumna, 1, 2);
        rs->addWidget(obraz, 4, kolumna, 2, 1);
        rs->addWidget(wstaw, 4, kolumna + 1);
        rs->addWidget(wyczysc, 5, kolumna + 1);
        kolumna += 3;
    }

    auto* pola = new QGridLayout;
    const std::tuple<const char*, QString, bool> opisy[] = {
        {"NazwaOrganizacji", QStringLiteral("Nazwa organizacji"), false},
        {"NazwaLaboratorium", QStringLiteral("Nazwa laboratorium"), true},
        {"Adres", QStringLiteral("Adres"), true},
        {"NIP", QStringLiteral("NIP"), true},
        {"Bank", QStringLiteral("Bank"), false},
        {"NrKonta", QStringLiteral("Nr konta bankowego"), false},
        {"NrCertyfikatu", QStringLiteral("Nr certyfikatu PCA"), true},
        {"DataWydaniaCertyfikatu", QStringLiteral("Data wydania certyfikatu"), true},
        {"Telefon", QStringLiteral("Telefon"), true},
        {"Email", QStringLiteral("Email"), false},
        {"AutoryzacjaSprawozdan", QStringLiteral("Uprawniony do autoryzacji"), false},
    };
    int w = 0;
    for (const auto& [pole, etykieta, wymagane] : opisy) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(pole));
        e->setDataSource(&dm.DSLaboratorium);
        e->setDataField(QString::fromLatin1(pole));
        pola->addWidget(new QLabel(etykieta, this), w, 0);
        pola->addWidget(e, w, 1);
        if (wymagane)
            pola->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    }
    auto* linia = new QFrame(this);
    linia->setFrameShape(QFrame::HLine);
    pola->addWidget(linia, w++, 0, 1, 3);
    for (const char* pole : {"LogoK", "ZnakDodatkowyK", "ZnakPCAK"}) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(pole));
        e->setDataSource(&dm.DSLaboratorium);
        e->setDataField(QString::fromLatin1(pole));
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background-color: lightgray;"));
        pola->addWidget(e, w++, 0, 1, 2);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(rysunki);
    v->addLayout(pola);
    resize(640, 0);
}

LaboratoryWindow::~LaboratoryWindow()
{
    if (DataModule4)
        DataModule4->TLaboratorium.close();
    if (Form16 == this)
        Form16 = nullptr;
}

kit::db::Dataset* LaboratoryWindow::GuardedDataset()
{
    return &DataModule4->TLaboratorium;
}

kit::forms::DbEdit* LaboratoryWindow::Pole(const QString& nazwa) const
{
    return findChild<kit::forms::DbEdit*>(nazwa);
}

kit::forms::DbPicture* LaboratoryWindow::Rysunek(const QString& pole) const
{
    return findChild<kit::forms::DbPicture*>(pole);
}

void LaboratoryWindow::InsertPicture(const QString& pole)
{
    auto& lab = DataModule4->TLaboratorium;
    if (!edytowany(lab))
        lab.edit();
    const QString plik =
        kit::forms::Dialogs::openFileName(QStringLiteral("Otwórz"), KatalogProgramu, QStringLiteral("Grafika (*.bmp)"));
    if (plik.size() <= 4)
        return;
    QFile f(plik);
    QByteArray bajty;
    if (f.open(QIODevice::ReadOnly))
        bajty = f.readAll();
    // A file that is no picture would leave the report without one: refuse it, keep the old one.
    if (QImage::fromData(bajty).isNull()) {
        kit::forms::Dialogs::error(QStringLiteral("Plik \"%1\" nie jest rysunkiem. Wybierz plik z grafiką w formacie "
                                                  ".bmp; rysunek w polu pozostaje bez zmian.")
                                       .arg(plik));
        return;
    }
    lab.setValue(pole, bajty);
    lab.setValue(polePliku(pole), plik);
}

void LaboratoryWindow::ClearPicture(const QString& pole)
{
    auto& lab = DataModule4->TLaboratorium;
    if (!edytowany(lab))
        lab.edit();
    lab.fieldByName(pole).clear();
    lab.fieldByName(polePliku(pole)).clear();
}

void OpenLaboratory()
{
    kit::forms::openModal(Form16);
}

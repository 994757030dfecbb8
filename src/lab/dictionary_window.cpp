#include "lab/dictionary_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

namespace {

struct DictionaryDescriptor {
    const char* obiekt;
    QString tytul;
    kit::db::Dataset* zbior;
    QList<GridColumn> kolumny;
    QString podpowiedzZamknij;
    bool anuluj;
    bool pomoc;
};

const QString kPrzepisz = QStringLiteral("Zamknij formularz i przepisz  wybrany rekord.");

DictionaryDescriptor opis(Dictionary s)
{
    auto& dm = *DataModule4;
    switch (s) {
    case Dictionary::Normy:
        return {"TForm7", QStringLiteral("Norma i/lub udokumentowana procedura badawcza"), &dm.TNormy,
                {{QStringLiteral("NrNormy"), QStringLiteral("Numer"), 200}, {QStringLiteral("Tytul"), QStringLiteral("Tytuł"), 460}},
                QStringLiteral("Zamknij formularz."), false, true};
    case Dictionary::Standards:
        return {"TForm8", QStringLiteral("Podstawa normatywu higienicznego"), &dm.TNormatywy,
                {{QStringLiteral("Tytul"), QStringLiteral("Tytuł"), 460}, {QStringLiteral("Numer"), QStringLiteral("Numer"), 200}},
                kPrzepisz, false, true};
    case Dictionary::Subcontractors:
        return {"TForm9", QStringLiteral("Podwykonawstwo oznaczeń"), &dm.TPodwykonawcy,
                {{QStringLiteral("NazwaPodwykonawcy"), QStringLiteral("Podwykonawstwo nazwa laboratorium"), 320},
                 {QStringLiteral("NrCertyfikatu"), QStringLiteral("Numer certyfikatu"), 120},
                 {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 220}},
                kPrzepisz, true, false};
    case Dictionary::SamplingMethods:
        return {"TForm10", QStringLiteral("Metody pobieranie próbek powietrza"), &dm.TMetodaPob,
                {{QStringLiteral("Metoda"), QStringLiteral("Metoda pobieranie próbek powietrza"), 460}},
                kPrzepisz, true, false};
    case Dictionary::Personel:
        return {"TForm17", QStringLiteral("Personel"), &dm.TPersonel,
                {{QStringLiteral("ImieNazwisko"), QStringLiteral("Imie i nazwisko"), 220},
                 {QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 200},
                 {QStringLiteral("Funkcja"), QStringLiteral("Funkcja"), 200}},
                kPrzepisz, true, false};
    }
    return {};
}

}  // namespace

DictionaryWindow::DictionaryWindow(Dictionary slownik, QWidget* parent)
    : EditWindow(parent), slownik_(slownik), zbior_(*opis(slownik).zbior)
{
    const DictionaryDescriptor o = opis(slownik);
    const bool personel = slownik == Dictionary::Personel;
    setObjectName(QString::fromLatin1(o.obiekt));
    setWindowTitle(o.tytul);
    auto& dm = *DataModule4;
    kit::db::DataSource* zrodlo = &dm.DSNormy;
    for (kit::db::DataSource* ds : {&dm.DSNormy, &dm.DSNormatywy, &dm.DSPodwykonawcy, &dm.DSMetodaPob, &dm.DSPersonel})
        if (ds->dataset() == &zbior_)
            zrodlo = ds;

    nawigator_ = RecordNavigator(*zrodlo, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                             NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                             NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    if (personel)
        nawigator_->setHint(NavigatorButton::Insert, QStringLiteral("Wstaw rekord powyżej "));

    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    dodaj_ = new QToolButton(this);
    dodaj_->setObjectName(QStringLiteral("Dodaj"));
    dodaj_->setText(QStringLiteral("+"));
    dodaj_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    connect(dodaj_, &QToolButton::clicked, this, &DictionaryWindow::Dodaj);
    gora->addWidget(dodaj_);
    if (personel) {
        auto* odswiez = new QToolButton(this);
        odswiez->setObjectName(QStringLiteral("Odswiez"));
        odswiez->setText(QStringLiteral("Odśwież"));
        odswiez->setToolTip(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"));
        connect(odswiez, &QToolButton::clicked, this, [this] { zbior_.refresh(); });
        gora->addWidget(odswiez);
    }
    gora->addStretch();
    if (o.anuluj) {
        anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
        anuluj_->setToolTip(QStringLiteral("Zamknij formularz."));
        connect(anuluj_, &QPushButton::clicked, this, [this] {
            Wybrano = 0;
            close();
        });
        gora->addWidget(anuluj_);
    }
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(o.podpowiedzZamknij);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    gora->addWidget(zamknij_);
    if (o.pomoc) {
        auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
        pomoc->setToolTip(QStringLiteral("Pomoc"));
        connect(pomoc, &QPushButton::clicked, this,
                [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\PodstawyPrawne.pdf"))); });
        gora->addWidget(pomoc);
    }

    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(zrodlo);
    siatka_->setColumns(o.kolumny);
    siatka_->setReadOnly(false);
    if (personel)
        siatka_->setStripeColour(KolorWierszaSiatki);

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(siatka_, 1);
    resize(700, 420);

    if (!zbior_.isOpen())
        zbior_.open();
    Wybrano = 0;
}

DictionaryWindow::~DictionaryWindow()
{
    // The pickers' datasets are closed by their openers, who read the chosen row first.
    if (slownik_ == Dictionary::Normy || slownik_ == Dictionary::Standards || slownik_ == Dictionary::Personel)
        zbior_.close();
    for (DictionaryWindow** okno : {&Form7, &Form8, &Form9, &Form10, &Form17})
        if (*okno == this)
            *okno = nullptr;
}

void DictionaryWindow::Dodaj()
{
    siatka_->setFocus();
    if (zbior_.state() == kit::db::DatasetState::Edit || zbior_.state() == kit::db::DatasetState::Insert) {
        PokazKomunikat(slownik_ == Dictionary::Personel
                           ? QStringLiteral("Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone zmiany a "
                                            "następnie dodaj nowy rekord.")
                           : QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."),
                       1, QStringLiteral("O.K."));
        return;
    }
    zbior_.append();
    siatka_->focusFirstEditableCell();
}

void OpenStandards()
{
    kit::forms::openModal(Form7, Dictionary::Normy);
    DataModule4->TNormy.close();
}

void OpenLimitBases()
{
    kit::forms::openModal(Form8, Dictionary::Standards);
}

void OpenStaff()
{
    kit::forms::openModal(Form17, Dictionary::Personel);
}

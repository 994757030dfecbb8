#include "lab/equipment_search.h"

#include "core/data_module.h"
#include "core/message_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kPola[] = {"Nazwa", "TypModel", "NrEwidencyjny", "Etykieta"};

}  // namespace

EquipmentSearch::EquipmentSearch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm117"));
    setWindowTitle(QStringLiteral("Znajdź wyposażenie"));
    szukany_ = new QLineEdit(this);
    auto* grupa = new QGroupBox(QStringLiteral("Szukaj po:"), this);
    auto* siatka = new QGridLayout(grupa);
    auto* przyciski = new QButtonGroup(this);
    const QString napisy[] = {QStringLiteral("Nazwie"), QStringLiteral("Typie, modelu"), QStringLiteral("Nr ewidencyjnym"),
                              QStringLiteral("Etykiecie")};
    for (int i = 0; i < 4; ++i) {
        pozycje_[i] = new QRadioButton(napisy[i], grupa);
        siatka->addWidget(pozycje_[i], i % 2, i / 2);
        przyciski->addButton(pozycje_[i], i);
    }
    pozycje_[0]->setChecked(true);
    znajdz_ = new QPushButton(QStringLiteral("Znajdź"), this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(przyciski, &QButtonGroup::idClicked, this, &EquipmentSearch::wybranoPole);
    connect(szukany_, &QLineEdit::textChanged, this, [this] { wToku_ = false; });
    connect(znajdz_, &QPushButton::clicked, this, &EquipmentSearch::Szukaj);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wprowadź poszukiwany łańcuch znaków."), this));
    v->addWidget(new QLabel(QStringLiteral("Wielkość liter bez znaczenia."), this));
    v->addWidget(new QLabel(QStringLiteral(" nie musisz wprowadzać pełnego ciągu znaków."), this));
    v->addWidget(szukany_);
    v->addWidget(grupa);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(znajdz_);
    dol->addWidget(zamknij_);
    v->addLayout(dol);
    setFixedSize(sizeHint());

    SQLLista = std::make_unique<kit::db::Query>(DataModule4->Database1);
    SQLLista->setName(QStringLiteral("SQLLista"));
    wybranoPole(0);
}

EquipmentSearch::~EquipmentSearch()
{
    if (Form117 == this)
        Form117 = nullptr;
}

void EquipmentSearch::wybranoPole(int i)
{
    wToku_ = false;
    SQLLista->close();
    // The field comes from the fixed list; the typed text only ever travels as the parameter.
    auto& db = DataModule4->Database1;
    SQLLista->setSql(QStringLiteral("SELECT NumerRec, Nazwa, TypModel, NrEwidencyjny, Etykieta FROM WYPOSAZENIE "
                                    "WHERE %1 LIKE %2 ORDER BY NumerRec")
                         .arg(db.foldSql(QString::fromLatin1(kPola[i])), db.foldSql(QStringLiteral(":Lancuch"))));
}

void EquipmentSearch::Szukaj()
{
    auto& wyposazenie = DataModule4->TWyposazenie;
    auto pokaz = [&] {
        wyposazenie.locate(QStringLiteral("NumerRec"), SQLLista->fieldByName(QStringLiteral("NumerRec")).value());
    };
    if (!wToku_) {
        SQLLista->close();
        SQLLista->setParam(QStringLiteral("Lancuch"), QStringLiteral("%") + szukany_->text() + QStringLiteral("%"));
        SQLLista->open();
        if (SQLLista->isEmpty()) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu zawierającego: ") + szukany_->text(), 1,
                           QStringLiteral("O.K."));
            return;
        }
        SQLLista->first();
        pokaz();
        wToku_ = true;
        return;
    }
    if (SQLLista->eof()) {
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
        return;
    }
    SQLLista->next();
    pokaz();
}

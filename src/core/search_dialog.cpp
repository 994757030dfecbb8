#include "core/search_dialog.h"

#include "core/data_module.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SearchDialog::SearchDialog(const QString& nazwa, const QString& tytul, const std::array<QString, 4>& pola,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    szukany_ = new QLineEdit(this);
    auto* grupa = new QGroupBox(QStringLiteral("Szukaj po:"), this);
    auto* siatka = new QGridLayout(grupa);
    auto* przyciski = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        pozycje_[i] = new QRadioButton(pola[size_t(i)], grupa);
        siatka->addWidget(pozycje_[i], i % 2, i / 2);
        przyciski->addButton(pozycje_[i], i);
    }
    pozycje_[0]->setChecked(true);
    znajdz_ = new QPushButton(QStringLiteral("Znajdź"), this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(przyciski, &QButtonGroup::idClicked, this, [this](int i) { wybranoPole(i); });
    connect(szukany_, &QLineEdit::textChanged, this, [this] { wToku_ = false; });
    connect(znajdz_, &QPushButton::clicked, this, [this] { szukaj(); });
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
}

#include "lab/method_detail_list.h"

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

namespace {

struct ListDescriptor {
    const char* obiekt;
    QString tytul;
    QList<GridColumn> kolumny;
    QString podpowiedzZamknij;
};

ListDescriptor opis(DetailList lista)
{
    const QString zamknij = QStringLiteral("Zamknij formularz.");
    switch (lista) {
    case DetailList::Wyposazenie:
        return {"TForm13", QStringLiteral("Wyposażenie badawcze metody"),
                {{QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 260},
                 {QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewidencyjny"), 120},
                 {QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 160}},
                QStringLiteral("Zamknij formularz i przepisz  wybrany rekord.")};
    case DetailList::Normy:
        return {"TForm26", QStringLiteral("Norma lub procedura"),
                {{QStringLiteral("NumerNormy"), QStringLiteral("Numer normy, procedury"), 180},
                 {QStringLiteral("TytulNormy"), QStringLiteral("Tytuł normy, procedury"), 420}},
                zamknij};
    case DetailList::Personel:
        return {"TForm27", QStringLiteral("Uprawniony personel"),
                {{QStringLiteral("ImieNazwisko"), QStringLiteral("Imię nazwisko"), 220},
                 {QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 220}},
                zamknij};
    case DetailList::Zakres:
        return {"TForm28", QStringLiteral("Zakres metody"),
                {{QStringLiteral("CechaBadana"), QStringLiteral("Badana cecha"), 260},
                 {QStringLiteral("ZakresOd"), QStringLiteral("Zakres od"), 120},
                 {QStringLiteral("ZakresDo"), QStringLiteral("Zakres do"), 120}},
                zamknij};
    case DetailList::LimitBases:
        return {"TForm47", QStringLiteral("Podstawa normatywu higienicznego"),
                {{QStringLiteral("Tytul"), QStringLiteral("Tytuł rozporządzenia, normy"), 420},
                 {QStringLiteral("Numer"), QStringLiteral("Numer rozporządzenia, normy"), 200}},
                zamknij};
    }
    return {};
}

}  // namespace

MethodDetailList::MethodDetailList(DetailList lista, kit::db::DataSource& zrodlo, QWidget* parent)
    : EditWindow(parent), zrodlo_(zrodlo)
{
    const ListDescriptor o = opis(lista);
    setObjectName(QString::fromLatin1(o.obiekt));
    setWindowTitle(o.tytul);

    nawigator_ = RecordNavigator(zrodlo, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                            NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                            NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    nawigator_->setHint(NavigatorButton::Insert, QStringLiteral("Dodaj rekord "));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(o.podpowiedzZamknij);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);

    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(&zrodlo);
    siatka_->setColumns(o.kolumny);
    siatka_->setReadOnly(false);

    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addStretch();
    gora->addWidget(zamknij_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(siatka_);
    resize(680, 320);
}

MethodDetailList::~MethodDetailList()
{
    for (MethodDetailList** okno : {&Form13, &Form26, &Form27, &Form28, &Form47})
        if (*okno == this)
            *okno = nullptr;
}

kit::db::Dataset* MethodDetailList::GuardedDataset()
{
    return zrodlo_.dataset();
}

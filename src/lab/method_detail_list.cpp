/*
 * Serves five detail lists of a method with one window class. The DetailList value picks a
 * descriptor, and the constructor builds the same navigator, grid and close button around it, so
 * the lists differ only in names, columns and the close hint. Navigator and grid both work on the
 * caller's data source, which the window keeps by reference; that source must outlive the window.
 * The destructor clears whichever global pointer still refers to the window.
 */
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
    const char* object;
    QString title;
    QList<GridColumn> columns;
    QString closeHint;
};

// The column keys must match fields of the bound dataset. For equipment, norms, staff and limit
// bases they are the lookup fields that MethodEditor adds under the same names, so renaming one
// there empties a column here. The final return covers a value outside the enum: no object name,
// no title, no columns.
ListDescriptor description(DetailList list)
{
    const QString close = QStringLiteral("Zamknij formularz.");
    switch (list) {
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
                close};
    case DetailList::Personel:
        return {"TForm27", QStringLiteral("Uprawniony personel"),
                {{QStringLiteral("ImieNazwisko"), QStringLiteral("Imię nazwisko"), 220},
                 {QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 220}},
                close};
    case DetailList::Zakres:
        return {"TForm28", QStringLiteral("Zakres metody"),
                {{QStringLiteral("CechaBadana"), QStringLiteral("Badana cecha"), 260},
                 {QStringLiteral("ZakresOd"), QStringLiteral("Zakres od"), 120},
                 {QStringLiteral("ZakresDo"), QStringLiteral("Zakres do"), 120}},
                close};
    case DetailList::LimitBases:
        return {"TForm47", QStringLiteral("Podstawa normatywu higienicznego"),
                {{QStringLiteral("Tytul"), QStringLiteral("Tytuł rozporządzenia, normy"), 420},
                 {QStringLiteral("Numer"), QStringLiteral("Numer rozporządzenia, normy"), 200}},
                close};
    }
    return {};
}

}  // namespace

MethodDetailList::MethodDetailList(DetailList list, kit::db::DataSource& source, QWidget* parent)
    : EditWindow(parent), source_(source)
{
    const ListDescriptor o = description(list);
    setObjectName(QString::fromLatin1(o.object));
    setWindowTitle(o.title);

    navigator_ = RecordNavigator(source, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                            NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                            NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    navigator_->setHint(NavigatorButton::Insert, QStringLiteral("Dodaj rekord "));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(o.closeHint);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(&source);
    grid_->setColumns(o.columns);
    // Cells can be edited in place, so the grid changes the caller's detail dataset directly.
    grid_->setReadOnly(false);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addStretch();
    topRow->addWidget(close_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(grid_);
    resize(680, 320);
}

MethodDetailList::~MethodDetailList()
{
    // A pointer is cleared only if it still holds this window. If Form26 already points to a newer
    // window, destroying the older one must leave it alone.
    for (MethodDetailList** window : {&Form13, &Form26, &Form27, &Form28, &Form47})
        if (*window == this)
            *window = nullptr;
}

// Asks the source on every call instead of keeping the dataset, so the base class gets whatever
// the source is attached to at that moment.
kit::db::Dataset* MethodDetailList::GuardedDataset()
{
    return source_.dataset();
}

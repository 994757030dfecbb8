/*
 * Shows orders in a master grid and the scope lines of the current order in a detail grid. The
 * filter panel supplies a period and an ordering; opener() turns them into SQL, reopens both
 * queries and attaches the domain texts. Printing and export work on the same two live queries, so
 * they follow the filter and ordering last applied. The queries depend on each other: Query1 has
 * to be open before Query2, and Query2 is closed first.
 */
#include "orders/orders_register.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "kit/forms/opener.h"
#include "orders/orders_register_export.h"
#include "orders/orders_register_printout.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

QString OrdersRegisterDomain(const QString& code)
{
    return DomainWordingOf(code).ordersRegister;
}

namespace {

// The left join keeps orders that have no matching client; their client columns are null. NumerRec
// is not shown in the grid but must stay selected, since Query2 takes its :NumerRec parameter from
// this row. The condition 1 = 1 is true for every row and gives the statement a WHERE clause that
// further conditions can extend.
const QString kRejestr = QStringLiteral(
    "SELECT DISTINCT Z.NumerRec, Z.NumerEwidencyjnyZlecania, K.NazwaSkrocona, K.Adres, Z.ZglaszajacyNazwisko, "
    "Z.ZglaszajocyTelefon, K.OsobaKontaktowa, K.Telefon3T, Z.SposobZgloszenia, Z.DataPrzyjecia, Z.TerminRealizacji, "
    "Z.NumerSprawozdania, Z.DataSprawozdanie "
    "FROM ZLECENIE Z LEFT OUTER JOIN KLIENT K ON K.NumerRec = Z.NrKlienta WHERE 1 = 1");

}  // namespace

OrdersRegisterFilter::OrdersRegisterFilter(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TFrame121"));
    auto* group = new QGroupBox(QStringLiteral("Sortuj według:"), this);
    auto* g = new QVBoxLayout(group);
    sortOrder_ = new QButtonGroup(this);
    const QStringList items{QStringLiteral("Numeru zlecenia"), QStringLiteral("Nazwy klienta"),
                            QStringLiteral("Daty przyjęcia zlecenia")};
    // The button id is the index in the list, and Chosen() casts that id to EquipmentOrder. The
    // texts must therefore keep the order of the enum: index 2, the date received, is
    // AcceptanceDates.
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], group);
        sortOrder_->addButton(r, i);
        g->addWidget(r);
    }
    // Matches the ordering that the register's constructor passes to opener(), so the panel agrees
    // with the first list shown. It also gives Chosen() a valid id from the start, as checkedId()
    // is -1 while nothing is checked.
    sortOrder_->button(AcceptanceDates)->setChecked(true);
    period_ = new RegisterPeriod(this);
    run_ = RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Filtruj listę"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(period_, 0, Qt::AlignTop);
    layout->addWidget(run_, 0, Qt::AlignBottom);
}

// The cast holds because the constructor puts nothing but radio buttons into the group.
QRadioButton* OrdersRegisterFilter::Sorting(EquipmentOrder p) const
{
    return static_cast<QRadioButton*>(sortOrder_->button(p));
}

OrdersRegisterFilter::EquipmentOrder OrdersRegisterFilter::Chosen() const
{
    return static_cast<EquipmentOrder>(sortOrder_->checkedId());
}

OrdersRegister::OrdersRegister(QWidget* parent)
    : RegisterWindow(QStringLiteral("TForm122"), QStringLiteral("Rejestr zleceń"), QStringLiteral("\\Help\\Rejestry.pdf"),
                     parent),
      Query1(DataModule4->Database1),
      Query2(DataModule4->Database1),
      DSQuery1(&Query1),
      DSQuery2(&Query2)
{
    Query1.setName(QStringLiteral("Query1"));
    Query2.setName(QStringLiteral("Query2"));
    // The left join keeps a scope line whose method is missing, with null texts. Lines come in the
    // order of their record numbers.
    Query2.setSql(QStringLiteral("SELECT M.Dziedzina, M.CechaKrotko FROM ZAKRESZLECENIA Z "
                                 "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
                                 "WHERE Z.NrZlecenia = :NumerRec ORDER BY Z.NumerRec"));
    // Links the detail to the master: :NumerRec is filled from Query1's current row, so moving in
    // the upper grid changes the lower one.
    Query2.setMasterSource(&DSQuery1);

    using kit::forms::GridColumn;
    // Both grids share one container, so that the filter panel can be set against them as a single
    // widget.
    auto* lists = new QWidget(this);
    auto* l = new QVBoxLayout(lists);
    l->setContentsMargins(0, 0, 0, 0);
    registerWindow_ = RegisterList(lists, DSQuery1,
                                      {GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Numer zlecenia")),
                                       GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 160),
                                       GridColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), 160),
                                       GridColumn(QStringLiteral("OsobaKontaktowa"), QStringLiteral("Osoba kontaktowa")),
                                       GridColumn(QStringLiteral("Telefon3T"), QStringLiteral("Telefon")),
                                       GridColumn(QStringLiteral("SposobZgloszenia"), QStringLiteral("Sposób zgłoszenia")),
                                       GridColumn(QStringLiteral("ZglaszajacyNazwisko"), QStringLiteral("Zgłaszający")),
                                       GridColumn(QStringLiteral("ZglaszajocyTelefon"), QStringLiteral("Telefon")),
                                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data przyjęcia")),
                                       GridColumn(QStringLiteral("TerminRealizacji"), QStringLiteral("TerminRealizacji")),
                                       GridColumn(QStringLiteral("NumerSprawozdania"), QStringLiteral("Nr sprawozdania")),
                                       GridColumn(QStringLiteral("DataSprawozdanie"), QStringLiteral("Data sprawozdania"))},
                                      KolorWierszaSiatki);
    registerWindow_->setObjectName(QStringLiteral("DBGrid1"));
    scope_ = RegisterList(lists, DSQuery2,
                                     {GridColumn(QStringLiteral("Dziedzina"), {}, 420),
                                      GridColumn(QStringLiteral("CechaKrotko"), {}, 200)},
                                     KolorWierszaSiatki);
    scope_->setObjectName(QStringLiteral("DBGrid2"));
    // The scope columns have empty captions, so a header would be a blank strip.
    scope_->horizontalHeader()->hide();
    l->addWidget(registerWindow_, 3);
    l->addWidget(scope_, 1);
    LayoutData()->addWidget(lists, 1);

    frame_ = new OrdersRegisterFilter(this);
    SetFilterPanel(frame_, lists);
    connect(frame_->Wykonaj(), &QToolButton::clicked, this, &OrdersRegister::Wykonaj);

    setFixedSize(1000, 600);
    // The first list uses a default period and the newest settings are applied later through
    // Wykonaj(). It comes last because opener() needs the SQL of Query2 and the master link in
    // place.
    opener({}, OrdersRegisterFilter::AcceptanceDates);
}

OrdersRegister::~OrdersRegister()
{
    // The detail is closed before its master. The link is then cut because members are destroyed
    // in reverse order of declaration: DSQuery1 goes before Query2, which would otherwise still
    // point at it.
    Query2.close();
    Query1.close();
    Query2.setMasterSource(nullptr);
    if (Form122 == this)
        Form122 = nullptr;
}

void OrdersRegister::Wykonaj()
{
    // The dates are checked before the panel is hidden, so input that stops the check leaves the
    // panel open and the list as it was.
    const PeriodRange period = frame_->PeriodFrame()->CheckInput();
    HideFilter();
    opener(period, frame_->Chosen());
}

// Rebuilds the list from scratch: closes both queries, composes the SQL, fills the parameters and
// opens master, then detail.
void OrdersRegister::opener(const PeriodRange& period, OrdersRegisterFilter::EquipmentOrder ordering)
{
    Query1.disableControls();
    Query2.disableControls();
    // The destructor turns the controls back on however the function ends, also when opening a
    // query throws. Without it the grids would stay frozen after an error.
    struct Resume {
        OrdersRegister& o;
        ~Resume()
        {
            o.Query2.enableControls();
            o.Query1.enableControls();
        }
    } resume{*this};
    Query2.close();
    Query1.close();
    // A filter left on the query would hide rows of the new result as well.
    Query1.setFiltered(false);
    Query1.setFilter({});

    // The same list goes to RegisterSql and to SetParameters, which keeps the parameters in the
    // text and the values given to them in step.
    const QList<RegisterCondition> conditions = PeriodConditions(period, QStringLiteral("Z.DataPrzyjecia"));
    const auto& database = DataModule4->Database1;
    QString key;
    switch (ordering) {
    case OrdersRegisterFilter::OrderNumberOf:
        key = RegisterOrder(database, QStringLiteral("NumerEwidencyjnyZlecania"), true);
        break;
    case OrdersRegisterFilter::ClientNames: key = RegisterOrder(database, QStringLiteral("NazwaSkrocona"), true); break;
    case OrdersRegisterFilter::AcceptanceDates:
        key = RegisterOrder(database, QStringLiteral("DataPrzyjecia"), false);
        break;
    }
    Query1.setSql(RegisterSql({kRejestr}, conditions, key));
    SetParameters(Query1, conditions);
    Query1.open();
    // Opened after the master, whose current row supplies :NumerRec.
    Query2.open();
    // Repeated after every opening, once the query's fields can be looked up. Domain codes are
    // shown through OrdersRegisterDomain, the same wording that the export and the printout use.
    DomainTexts(Query2.fieldByName(QStringLiteral("Dziedzina")), OrdersRegisterDomain);
}

void OrdersRegister::PrintOut()
{
    // Query1's controls stay disabled while the report walks through it, so the grid does not
    // follow the moves.
    PrintRegister(Raport36, *this, Query1);
}

void OrdersRegister::Eksportuj()
{
    kit::forms::openModal(Form149, *this);
}

void OpenOrdersRegister()
{
    kit::forms::openModal(Form122);
}

}  // namespace orders

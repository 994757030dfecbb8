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

QString OrdersRegisterDomain(const QString& kod)
{
    return DomainWordingOf(kod).ordersRegister;
}

namespace {

const QString kRejestr = QStringLiteral(
    "SELECT DISTINCT Z.NumerRec, Z.NumerEwidencyjnyZlecania, K.NazwaSkrocona, K.Adres, Z.ZglaszajacyNazwisko, "
    "Z.ZglaszajocyTelefon, K.OsobaKontaktowa, K.Telefon3T, Z.SposobZgloszenia, Z.DataPrzyjecia, Z.TerminRealizacji, "
    "Z.NumerSprawozdania, Z.DataSprawozdanie "
    "FROM ZLECENIE Z LEFT OUTER JOIN KLIENT K ON K.NumerRec = Z.NrKlienta WHERE 1 = 1");

}  // namespace

OrdersRegisterFilter::OrdersRegisterFilter(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TFrame121"));
    auto* grupa = new QGroupBox(QStringLiteral("Sortuj według:"), this);
    auto* g = new QVBoxLayout(grupa);
    sortuj_ = new QButtonGroup(this);
    const QStringList pozycje{QStringLiteral("Numeru zlecenia"), QStringLiteral("Nazwy klienta"),
                              QStringLiteral("Daty przyjęcia zlecenia")};
    for (int i = 0; i < pozycje.size(); ++i) {
        auto* r = new QRadioButton(pozycje[i], grupa);
        sortuj_->addButton(r, i);
        g->addWidget(r);
    }
    sortuj_->button(AcceptanceDates)->setChecked(true);
    okres_ = new RegisterPeriod(this);
    wykonaj_ = RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Filtruj listę"));
    auto* uklad = new QHBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addWidget(okres_, 0, Qt::AlignTop);
    uklad->addWidget(wykonaj_, 0, Qt::AlignBottom);
}

QRadioButton* OrdersRegisterFilter::Sorting(EquipmentOrder p) const
{
    return static_cast<QRadioButton*>(sortuj_->button(p));
}

OrdersRegisterFilter::EquipmentOrder OrdersRegisterFilter::Chosen() const
{
    return static_cast<EquipmentOrder>(sortuj_->checkedId());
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
    Query2.setSql(QStringLiteral("SELECT M.Dziedzina, M.CechaKrotko FROM ZAKRESZLECENIA Z "
                                 "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
                                 "WHERE Z.NrZlecenia = :NumerRec ORDER BY Z.NumerRec"));
    Query2.setMasterSource(&DSQuery1);

    using kit::forms::GridColumn;
    auto* listy = new QWidget(this);
    auto* l = new QVBoxLayout(listy);
    l->setContentsMargins(0, 0, 0, 0);
    rejestr_ = RegisterList(listy, DSQuery1,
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
    rejestr_->setObjectName(QStringLiteral("DBGrid1"));
    zakres_ = RegisterList(listy, DSQuery2,
                                     {GridColumn(QStringLiteral("Dziedzina"), {}, 420),
                                      GridColumn(QStringLiteral("CechaKrotko"), {}, 200)},
                                     KolorWierszaSiatki);
    zakres_->setObjectName(QStringLiteral("DBGrid2"));
    zakres_->horizontalHeader()->hide();
    l->addWidget(rejestr_, 3);
    l->addWidget(zakres_, 1);
    LayoutData()->addWidget(listy, 1);

    frame_ = new OrdersRegisterFilter(this);
    SetFilterPanel(frame_, listy);
    connect(frame_->Wykonaj(), &QToolButton::clicked, this, &OrdersRegister::Wykonaj);

    setFixedSize(1000, 600);
    otworz({}, OrdersRegisterFilter::AcceptanceDates);
}

OrdersRegister::~OrdersRegister()
{
    Query2.close();
    Query1.close();
    Query2.setMasterSource(nullptr);
    if (Form122 == this)
        Form122 = nullptr;
}

void OrdersRegister::Wykonaj()
{
    const PeriodRange okres = frame_->PeriodFrame()->CheckInput();
    HideFilter();
    otworz(okres, frame_->Chosen());
}

void OrdersRegister::otworz(const PeriodRange& okres, OrdersRegisterFilter::EquipmentOrder porzadek)
{
    Query1.disableControls();
    Query2.disableControls();
    struct Resume {
        OrdersRegister& o;
        ~Resume()
        {
            o.Query2.enableControls();
            o.Query1.enableControls();
        }
    } wznow{*this};
    Query2.close();
    Query1.close();
    Query1.setFiltered(false);
    Query1.setFilter({});

    const QList<RegisterCondition> warunki = PeriodConditions(okres, QStringLiteral("Z.DataPrzyjecia"));
    const auto& baza = DataModule4->Database1;
    QString klucz;
    switch (porzadek) {
    case OrdersRegisterFilter::OrderNumberOf:
        klucz = RegisterOrder(baza, QStringLiteral("NumerEwidencyjnyZlecania"), true);
        break;
    case OrdersRegisterFilter::ClientNames:
        klucz = RegisterOrder(baza, QStringLiteral("NazwaSkrocona"), true);
        break;
    case OrdersRegisterFilter::AcceptanceDates:
        klucz = RegisterOrder(baza, QStringLiteral("DataPrzyjecia"), false);
        break;
    }
    Query1.setSql(RegisterSql({kRejestr}, warunki, klucz));
    SetParameters(Query1, warunki);
    Query1.open();
    Query2.open();
    DomainTexts(Query2.fieldByName(QStringLiteral("Dziedzina")), OrdersRegisterDomain);
}

void OrdersRegister::PrintOut()
{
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

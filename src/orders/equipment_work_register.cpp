/*
 * Runs one query, united over the workplace tables, for the equipment selected in the upper grid.
 * The query runs on request: scrolling the equipment only closes it, and ShowRegister rebuilds its
 * text from the kept period, binds the parameters and opens it. The filter panel leads to the same
 * method after Wykonaj has stored a new period, so both buttons use the same dates. Other windows
 * rely on this state: an open Query1 means that a register has been shown for the current
 * equipment.
 */
#include "orders/equipment_work_register.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "orders/equipment_work_export.h"
#include "orders/equipment_work_printout.h"
#include "orders/register_sources.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

QString CheckConclusion(const QVariant& state)
{
    // An unset state has to be caught first: toBool turns null into false, and a check nobody
    // recorded would read "nie sprawny".
    if (state.isNull() || !state.isValid())
        return {};
    return state.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
}

// Makes one SELECT per workplace table and leaves joining them to RegisterSql. The branches must
// keep the same columns in the same order, and each calls its workplace table W, so one condition
// on W.DataBadan fits them all.
QString WorkRegisterSql(const QList<RegisterCondition>& conditions)
{
    QStringList selects;
    // A scope line with no row in the joined table gets a null date and is dropped by the WHERE,
    // so a branch yields only lines measured in its own table. A line with three dated rows there
    // yields three rows in that branch.
    for (const QString& table : equipmentWorkplaceTables())
        selects.append(QStringLiteral("SELECT WZ.WynikSprPrPom, WZ.StanPrPom, WZ.WynikSprPoPom, WZ.StanPoPom, "
                                      "ZL.NumerEwidencyjnyZlecania, ZL.DataPrzyjecia, W.DataBadan FROM WYPZLEC WZ "
                                      "LEFT OUTER JOIN ZAKRESZLECENIA Z ON Z.NumerRec = WZ.NrZlecZakr "
                                      "LEFT OUTER JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
                                      "LEFT OUTER JOIN %1 W ON W.NrZleceniaZakr = Z.NumerRec "
                                      "WHERE W.DataBadan IS NOT NULL AND WZ.NrWyposazenia = :NumerRec")
                           .arg(table));
    return RegisterSql(selects, conditions, QStringLiteral("R.DataBadan"));
}

EquipmentWorkFilter::EquipmentWorkFilter(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TFrame123"));
    period_ = new RegisterPeriod(this);
    run_ = RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Filtruj listę"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(period_);
    layout->addWidget(run_, 0, Qt::AlignBottom);
}

// DataModule4 must exist beforehand, since both datasets are built on its database. The datasets
// are declared before the data sources that point to them, and that order should be kept.
EquipmentWorkRegister::EquipmentWorkRegister(QWidget* parent)
    : RegisterWindow(QStringLiteral("TForm126"), QStringLiteral("Rejestr pracy wyposażenia"),
                     QStringLiteral("\\Help\\Rejestry.pdf"), parent),
      Table1(DataModule4->Database1, QStringLiteral("WYPOSAZENIE")),
      Query1(DataModule4->Database1),
      DSTable1(&Table1),
      DSQuery1(&Query1)
{
    Table1.setName(QStringLiteral("Table1"));
    Query1.setName(QStringLiteral("Query1"));
    // Gives the query a text without a period from the start; ShowRegister replaces it on each
    // run.
    Query1.setSql(WorkRegisterSql({}));
    show_ = RegisterButton(this, QStringLiteral("PokazRejestr"), QStringLiteral("Pokaż rejestr"),
                              QStringLiteral("Pokaż rejestr (wykonaj zapytanie po wybraniu wyposażenia)"));
    Bar()->insertWidget(2, show_);
    connect(show_, &QToolButton::clicked, this, &EquipmentWorkRegister::ShowRegister);

    using kit::forms::GridColumn;
    splitter_ = new QSplitter(Qt::Vertical, this);
    equipment_ = RegisterList(splitter_, DSTable1,
                                  {GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 220),
                                   GridColumn(QStringLiteral("TypModel"), QStringLiteral("Typ model"), 140),
                                   GridColumn(QStringLiteral("NrFabryczny"), QStringLiteral("N fabryczny"), 120),
                                   GridColumn(QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewidencyjny"), 100),
                                   GridColumn(QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 120),
                                   GridColumn(QStringLiteral("MiejsceUzytkowania"), QStringLiteral("Miejsce użytkowania"), 140)},
                                  KolorWierszaSiatki);
    equipment_->setObjectName(QStringLiteral("DBGrid1"));
    registerWindow_ = RegisterList(splitter_, DSQuery1,
                              {GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań")),
                               GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia")),
                               GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia")),
                               GridColumn(QStringLiteral("WynikSprPrPom"), QStringLiteral("Sprawdzenie przed pomiarami"), 220),
                               GridColumn(QStringLiteral("StanPrPom"), QStringLiteral("Wniosek")),
                               GridColumn(QStringLiteral("WynikSprPoPom"), QStringLiteral("Sprawdzenie po pomiarach"), 220),
                               GridColumn(QStringLiteral("StanPoPom"), QStringLiteral("Wniosek"))},
                              KolorWierszaSiatki2);
    registerWindow_->setObjectName(QStringLiteral("DBGrid2"));
    splitter_->addWidget(equipment_);
    splitter_->addWidget(registerWindow_);
    LayoutData()->addWidget(splitter_, 1);

    frame_ = new EquipmentWorkFilter(this);
    SetFilterPanel(frame_, splitter_);
    connect(frame_->Wykonaj(), &QToolButton::clicked, this, &EquipmentWorkRegister::Wykonaj);

    Table1.setReadOnly(true);
    // Opened before the afterScroll handler is set, so positioning during the opening doesn't
    // reach it.
    Table1.open();
    // Another equipment closes the register; "Pokaż rejestr" shows it again.
    Table1.afterScroll = [this](kit::db::Dataset&) { Query1.close(); };
    setFixedSize(1000, 600);
}

EquipmentWorkRegister::~EquipmentWorkRegister()
{
    // The handler uses Query1, which is destroyed before Table1 because members go in reverse
    // order of declaration. Detaching it first keeps a late scroll from touching a dead query.
    Table1.afterScroll = nullptr;
    Query1.close();
    Table1.close();
    if (Form126 == this)
        Form126 = nullptr;
}

void EquipmentWorkRegister::ShowRegister()
{
    Query1.close();
    // Takes the dates kept by the last Wykonaj, not those being typed in the panel. The same list
    // then builds the text and fills its parameters, so the two always match; the text goes first
    // because it introduces the parameters.
    const QList<RegisterCondition> conditions = PeriodConditions(period_, QStringLiteral("W.DataBadan"));
    Query1.setSql(WorkRegisterSql(conditions));
    SetParameters(Query1, conditions);
    // With no equipment the parameter is null. A comparison with null is never true in SQL, so the
    // register opens without rows.
    Query1.setParam(QStringLiteral("NumerRec"), Table1.isEmpty() ? QVariant() : Table1.value(QStringLiteral("NumerRec")));
    Query1.open();
    // Set after opening, when the fields of the new result are there. Only the displayed text
    // changes: a stored true shows as "sprawny", while value() still gives the logical value that
    // the export reads.
    for (const char* field : {"StanPrPom", "StanPoPom"})
        Query1.fieldByName(QString::fromLatin1(field)).onGetText = [](const kit::db::Field& f, bool) {
            return CheckConclusion(f.value());
        };
}

void EquipmentWorkRegister::Wykonaj()
{
    // Read before anything changes, so an exception from the check leaves the panel, the shown
    // register and the kept period as they were.
    const PeriodRange period = frame_->PeriodFrame()->CheckInput();
    HideFilter();
    Query1.close();
    // Removes a filter left on the dataset, which would otherwise hide rows that belong to the new
    // period.
    Query1.setFiltered(false);
    Query1.setFilter({});
    period_ = period;
    ShowRegister();
}

void EquipmentWorkRegister::PrintOut()
{
    PrintRegister(Raport42, *this, Query1);
}

void EquipmentWorkRegister::Eksportuj()
{
    // The export window takes this window as its data source and itself checks whether the
    // register is open.
    kit::forms::openModal(Form146, *this);
}

void OpenEquipmentWorkRegister()
{
    kit::forms::openModal(Form126);
}

}  // namespace orders

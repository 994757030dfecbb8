/*
 * Fills the shared register window with the equipment list: its panel captions, its grid columns
 * and its query. The constructor runs the list once with a default filter; after that the base
 * class asks BuildQuery() for a query, runs it and calls SetTexts() on the fresh fields. Printing
 * and exporting are reached through the base class's menu, which reports what they throw.
 */
#include "lab/equipment_list_window.h"

#include "core/data_module.h"
#include "core/print_preview.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"
#include "lab/equipment_list_export.h"
#include "lab/equipment_list_printout.h"

using kit::forms::GridColumn;

namespace {

// Caption order matters, because CurrentFilter() casts the button index straight to an enum: the
// third sorting caption has index 2, which is EquipmentOrder::Etykieta. The control captions
// follow ListControl from its second value on, after Wszystko.
EquipmentFilterPanel::Opis panel()
{
    return {QStringLiteral("TFrame119"),
            {QStringLiteral("Nazwy wyposażenia"), QStringLiteral("Numeru ewidencyjnego wyposażenia"),
             QStringLiteral("Etykiety wyposażenia")},
            {QStringLiteral("Podlegające wzorcowaniu"), QStringLiteral("Podlegające sprawdzeniu okresowemu"),
             QStringLiteral("Podlegające konserwacji")},
            false};
}

}  // namespace

EquipmentListWindow::EquipmentListWindow(QWidget* parent)
    : EquipmentRegisterWindow(panel(), QStringLiteral("Drukuj \"Spis wyposażenia\""), parent)
{
    setObjectName(QStringLiteral("TForm118"));
    setWindowTitle(QStringLiteral("Spis wyposażenia pomiarowo badawczego"));
    // Each field named here has to be in the SELECT of EquipmentListQuery(); that query also
    // fetches columns the grid leaves out, such as MiejsceUzytkowania and Sprawny.
    DataGrid()->setColumns({
        GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 200),
        GridColumn(QStringLiteral("TypModel"), QStringLiteral("Typ model"), 100),
        GridColumn(QStringLiteral("NrFabryczny"), QStringLiteral("Nr fabr."), 80),
        GridColumn(QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewi."), 70),
        GridColumn(QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 80),
        GridColumn(QStringLiteral("Wzorcowanie"), QStringLiteral("W"), 24).setBold(),
        GridColumn(QStringLiteral("SprawdzenieOkr"), QStringLiteral("So"), 24).setBold(),
        GridColumn(QStringLiteral("SprawdzenieBiez"), QStringLiteral("S"), 24).setBold(),
        GridColumn(QStringLiteral("CzasookresWzorcowan"), QStringLiteral("Częstość w-ań [mies.]"), 120),
        GridColumn(QStringLiteral("CzasookresSprawdzenOkr"), QStringLiteral("Częstość spr. [mies.]"), 120),
        GridColumn(QStringLiteral("ZakresWzorcow"), QStringLiteral("Zakres wzorcowania"), 160),
        GridColumn(QStringLiteral("WymaganiaWzorcow"), QStringLiteral("Kontrola wzorcowania - wymagania"), 200),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieOkr"), QStringLiteral("Kontrola sprawdzenia okr. - wymagania"),
                   200),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieBiez"),
                   QStringLiteral("Kontrola sprawdzenia bież. - wymagania"), 200),
    });
    // The empty filter means all items by NrEwidencyjny, whatever the panel shows. Unlike in
    // Wykonaj(), an exception from the query leaves the constructor.
    RunQuery(EquipmentListQuery(DataModule4->Database1, {}));
}

EquipmentListWindow::~EquipmentListWindow()
{
    // A window that is not the current Form118 leaves the pointer alone.
    if (Form118 == this)
        Form118 = nullptr;
}

ListFilter EquipmentListWindow::CurrentFilter() const
{
    ListFilter f;
    f.Sortuj = static_cast<EquipmentOrder>(Panel()->Choice(EquipmentFilterPanel::Sorting));
    f.Rodzaj = static_cast<EquipmentKind>(Panel()->Choice(EquipmentFilterPanel::Rodzaj));
    f.Stan = static_cast<EquipmentState>(Panel()->Choice(EquipmentFilterPanel::Stan));
    f.Kontrola = static_cast<ListControl>(Panel()->Choice(EquipmentFilterPanel::Kontrola));
    return f;
}

SqlQuery EquipmentListWindow::BuildQuery()
{
    return EquipmentListQuery(DataModule4->Database1, CurrentFilter());
}

void EquipmentListWindow::SetTexts()
{
    for (const char* field : {"Wzorcowanie", "SprawdzenieOkr", "SprawdzenieBiez"})
        ShowFlagAsX(Query1.fieldByName(QString::fromLatin1(field)));
}

void EquipmentListWindow::Przygotuj()
{
    ShowPrintPreview(Raport31);
}

void EquipmentListWindow::Eksportuj()
{
    kit::forms::openModal(Form145);
}

void OpenEquipmentList()
{
    kit::forms::openModal(Form118);
}

/*
 * Describes the printed equipment list as a table of columns over the list window's query and
 * leaves the layout to the base class. The query is taken as it stands, so the list window must be
 * open when the printout is created.
 */
#include "lab/equipment_list_printout.h"

#include "kit/error.h"
#include "lab/equipment_list_window.h"

namespace {

// Called from the initializer list, so without an open list window the constructor throws before
// any table is arranged.
kit::db::Query& catalogueQuery()
{
    if (!Form118)
        throw kit::Error(QStringLiteral("Spis wyposażenia nie jest otwarty."));
    return Form118->Query1;
}

}  // namespace

EquipmentListPrintout::EquipmentListPrintout(QObject* owner)
    : EquipmentTablePrintout(owner), catalogue_(catalogueQuery())
{
    // One format shared by the three flag columns, so they print their marks alike.
    const auto x = FlagFormatX();
    // Each column gives its caption lines, field, width, format and alignment; the first has no
    // field. The widths add up to 277, so widening one column widens the table unless another
    // gives way. The group captions after the columns name a first column, counted from 0, and a
    // number of columns: 5 and 3 cover W, So and S, while 10 and 3 cover the calibration interval,
    // requirements and range. Inserting a column before them means shifting those numbers.
    ArrangeTables(QStringLiteral("Spis wyposażenia pomiarowo badawczego"),
                  QStringLiteral("SPIS WYPOSAŻENIA POMIAROWO BADAWCZEGO"),
                  {
                      {{QStringLiteral("Lp")}, {}, 8, {}, Qt::AlignHCenter},
                      {{QStringLiteral("Nazwa")}, QStringLiteral("Nazwa"), 40},
                      {{QStringLiteral("Typ, model")}, QStringLiteral("TypModel"), 25},
                      {{QStringLiteral("Nr"), QStringLiteral("fabryczny")}, QStringLiteral("NrFabryczny"), 22},
                      {{QStringLiteral("Nr"), QStringLiteral("ewidencyjny")}, QStringLiteral("NrEwidencyjny"), 20},
                      {{QStringLiteral("W")}, QStringLiteral("Wzorcowanie"), 7, x, Qt::AlignHCenter},
                      {{QStringLiteral("So")}, QStringLiteral("SprawdzenieOkr"), 7, x, Qt::AlignHCenter},
                      {{QStringLiteral("S")}, QStringLiteral("SprawdzenieBiez"), 7, x, Qt::AlignHCenter},
                      {{QStringLiteral("Lokalizacja")}, QStringLiteral("MiejsceUzytkowania"), 25},
                      {{QStringLiteral("Częstość"), QStringLiteral("sprawdzeń "), QStringLiteral("[miesiące]")},
                       QStringLiteral("CzasookresSprawdzenOkr"),
                       18,
                       {},
                       Qt::AlignHCenter},
                      {{QStringLiteral("Częstość"), QStringLiteral("[miesiące]")},
                       QStringLiteral("CzasookresWzorcowan"),
                       18,
                       {},
                       Qt::AlignHCenter},
                      {{QStringLiteral("Wymagania")}, QStringLiteral("WymaganiaWzorcow"), 40},
                      {{QStringLiteral("Zakres")}, QStringLiteral("ZakresWzorcow"), 40},
                  },
                  {{QStringLiteral("Obsługa\nmetrologiczna"), 5, 3}, {QStringLiteral("Wzorcowania"), 10, 3}},
                  catalogue_,
                  QStringLiteral("Legenda: W - wzorcowanie, So - sprawdzenie okresowe w laboratorium, S - sprawdzenia "
                                 "bieżące przed pomiarami i po pomiarach."));
}

EquipmentListPrintout::~EquipmentListPrintout()
{
    // Another printout may have taken over the global pointer by now, so it is cleared only if it
    // still refers to this one.
    if (Raport31 == this)
        Raport31 = nullptr;
}

/*
 * Combines two datasets in one report: the title band shows the record on which the equipment
 * table stands, and the lines below come from the register query. Both belong to the register
 * window, which decides the equipment and the period; nothing is filtered here.
 */
#include "orders/equipment_work_printout.h"

#include "orders/equipment_work_register.h"

namespace orders {

using kit::print::FieldFormat;
using kit::print::mm;
using kit::print::mmRect;

EquipmentWorkPrintout::EquipmentWorkPrintout(QObject* owner, EquipmentWorkRegister& registerWindow)
    : RegisterPrintout(owner, QStringLiteral("Rejestr pracy wyposażenia"), kit::print::Orientation::Landscape),
      equipment_(registerWindow.Table1),
      registerRows_(registerWindow.Query1)
{
    auto& title = Tytul(QStringLiteral("REJESTR PRACY WYPOSAŻENIA"));
    // The three lines start at 11, 16.5 and 22 and are 5 high, so the last ends at 27 and fits
    // into 28. A fourth line would end at 32.5 and need a taller band.
    title.height = mm(28);
    double y = 11;
    for (const auto& [label, field] : {std::pair{QStringLiteral("Nazwa:"), QStringLiteral("Nazwa")},
                                       std::pair{QStringLiteral("Typ, model:"), QStringLiteral("TypModel")},
                                       std::pair{QStringLiteral("Nr ewidencyjny:"), QStringLiteral("NrEwidencyjny")}}) {
        title.addLabel(mmRect(0, y, 30, 5), label).setFont(Czcionka(9, true));
        // The source is given explicitly because the columns of this report read registerRows_.
        // The value takes the width left beside the 30 mm label, and the field's name doubles as
        // the name of the printed element.
        title.addField(mmRect(30, y, Szerokosc() - 30, 5), field, &equipment_).setName(field).setFont(Czcionka(9));
        y += 5.5;
    }
    const FieldFormat data = FieldFormat::date();
    // Columns adjoin except for 1 mm after the first conclusion, which ends at 156 + 20 = 176
    // while the next column starts at 177. The last ends at 257 + 20 = 277, so widening one column
    // means taking the space from another.
    Columns(
        {
            {QStringLiteral("Lp"), {}, {}, 0, 8},
            {QStringLiteral("Data"), QStringLiteral("badań"), QStringLiteral("DataBadan"), 8, 20, data},
            {QStringLiteral("Nr zlecenia"), {}, QStringLiteral("NumerEwidencyjnyZlecania"), 28, 28},
            {QStringLiteral("Data"), QStringLiteral("zlecenia"), QStringLiteral("DataPrzyjecia"), 56, 20, data},
            {QStringLiteral("Sprawdzenie przed pomiarami"), {}, QStringLiteral("WynikSprPrPom"), 76, 80, FieldFormat::display(),
             Qt::AlignLeft, 2},
            {QStringLiteral("Wniosek"), {}, QStringLiteral("StanPrPom"), 156, 20},
            {QStringLiteral("Sprawdzenie po pomiarach"), {}, QStringLiteral("WynikSprPoPom"), 177, 80, FieldFormat::display(),
             Qt::AlignLeft, 2},
            {QStringLiteral("Wniosek"), {}, QStringLiteral("StanPoPom"), 257, 20},
        },
        registerRows_);
}

EquipmentWorkPrintout::~EquipmentWorkPrintout()
{
    // Leaves the global alone when it refers to a different printout.
    if (Raport42 == this)
        Raport42 = nullptr;
}

}  // namespace orders

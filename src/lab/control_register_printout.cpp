/*
 * Lays out the printed control register of one equipment item. The constructor opens the item and
 * its register, lets ArrangeTables build the title and the table over the register rows, and then
 * hangs a band with the item's details under the title band it gets back. The datasets stay open
 * until the destructor, since the layout is bound to them and not to copied values.
 */
#include "lab/control_register_printout.h"

#include "core/data_module.h"
#include "kit/print/report.h"
#include "lab/equipment_queries.h"

using kit::print::mm;
using kit::print::mmRect;

// The two print sources wrap Query1 and Table1 and are declared after them in the class. They are
// thus built later and destroyed earlier than the datasets they refer to; keep that order.
ControlRegisterPrintout::ControlRegisterPrintout(QObject* owner)
    : EquipmentTablePrintout(owner),
      Query1(DataModule4->Database1),
      Table1(DataModule4->Database1, QStringLiteral("WYPOSAZENIE")),
      registerRows_(Query1),
      equipment_(Table1)
{
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSWyposazenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    Table1.open();
    OpenControlRegister(Query1, DataModule4->TWyposazenie.fieldByName(QStringLiteral("NumerRec")).value());

    // The "Lp" column names no field because the register has no such column to read. The other
    // field names must match the columns of Query1.
    kit::print::Band& title = ArrangeTables(
        QStringLiteral("Rejestr wzorcowania sprawdzenia i konserwacji wyposażenia"),
        QStringLiteral("REJESTR WZORCOWANIA, SPRAWDZENIA I KONSERWACJI WYPOSAŻENIA"),
        {
            {{QStringLiteral("Lp")}, {}, 10, {}, Qt::AlignHCenter},
            {{QStringLiteral("Rodzaj kontroli")}, QStringLiteral("Rodzaj"), 40},
            {{QStringLiteral("Data"), QStringLiteral("kontroli")}, QStringLiteral("Data"), 22, {}, Qt::AlignHCenter},
            {{QStringLiteral("Laboratorium wzorcujące")}, QStringLiteral("Jednostka"), 80},
            {{QStringLiteral("Nr świadectwa")}, QStringLiteral("Swoadectwo"), 60},
            {{QStringLiteral("Stan")}, QStringLiteral("Sprawny"), 25, {}, Qt::AlignHCenter},
            {{QStringLiteral("Data następnej"), QStringLiteral("kontroli")}, QStringLiteral("DataNastepna"), 40, {},
             Qt::AlignHCenter},
        },
        {}, registerRows_);
    // The item's lines below the title.
    kit::print::Band& position = title.addChild(mm(17));
    // Each line is 5 mm high and starts at 1 + row * 5, so the three begin at 1, 6 and 11 mm and
    // the last ends at 16, inside the 17 mm band. A fourth line would need a taller band.
    int row = 0;
    for (const auto& [label, field] : {std::pair{"Nazwa:", "Nazwa"}, std::pair{"Typ, model:", "TypModel"},
                                       std::pair{"Nr ewidencyjny:", "NrEwidencyjny"}}) {
        position.addLabel(mmRect(0, 1 + row * 5, 35, 5), QString::fromUtf8(label))
            .setFont(QFont(QStringLiteral("Arial"), 9));
        position.addField(mmRect(36, 1 + row * 5, 200, 5), QString::fromLatin1(field), &equipment_)
            .setName(QString::fromLatin1(field))
            .setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        ++row;
    }
}

ControlRegisterPrintout::~ControlRegisterPrintout()
{
    // The table is closed before its master source is removed, as the link belongs to the data
    // module and not to this report.
    Query1.close();
    Table1.close();
    Table1.setMasterSource(nullptr);
    if (Raport41 == this)
        Raport41 = nullptr;
}

/*
 * Lays out the clothing protocol as a descriptor and leaves the printing to the base class. The
 * head and the summary take their fields from the workplace row, the table below from its garment
 * rows. The print hook placed in the domain's descriptor shows the instance that Raport8 points
 * to.
 */
#include "domains/thermal/clothing/clothing_printouts.h"

namespace thermal::clothing {

using namespace domains::printouts;

ProtocolDescriptor clothingProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport8");
    d.reportTitle = QStringLiteral("Protokół z badań izolacyjności termicznej zestawu odzieży");
    d.heading = QStringLiteral("PROTOKÓŁ Z BADAŃ");
    d.subtitle = QStringLiteral("ocena izolacyjności termicznej odzieży");
    d.workplaces = QStringLiteral("TCloZlecenie");
    d.rows = QStringLiteral("TCloWyniki");
    d.staffTitle = QStringLiteral("Wykonanie badań:");
    d.equipmentList = false;
    d.head = {
        {{text(QStringLiteral("Stanowisko:")), field(QStringLiteral("Stanowisko")).strong().underlined()}},
        {{text(QStringLiteral("Miejsce badań:")), field(QStringLiteral("MiejscePomiarow"))}},
        {{text(QStringLiteral("Data badań:")), field(QStringLiteral("DataBadan"))}},
        {{text(QStringLiteral("Data obliczeń:")), field(QStringLiteral("DataObliczen"))}},
    };
    d.description = {};
    // Three widths for the three cells of the line below. They add up to 76 + 52 + 52 = 180, as
    // the garment table's 130 + 50 do, so a change to one table should keep the totals equal.
    d.summary = {{76, 52, 52}, {}, {}, false, 10};
    d.summary.lines = {{{text(QStringLiteral("Izolacyjność termiczna zestawu odzieży Icl")),
                         measured(QStringLiteral("CLO"), QStringLiteral("UCLO"), QStringLiteral(") clo,")),
                         measured(QStringLiteral("CLOSI"), QStringLiteral("UCLOSI"), QStringLiteral(") m² K/W"))}}};
    d.rowsTitle = QStringLiteral("WYNIKI BADAŃ");
    d.rowsTable.columns = {130, 50};
    d.rowsTable.heading = {{{text(QStringLiteral("OKREŚLENIE ELEMENTÓW ODZIEŻY")).centred(),
                             text(QStringLiteral("IZOLACYJNOŚĆ TERMICZNA [clo]")).centred()}}};
    d.rowsTable.lines = {{{field(QStringLiteral("Odziez")), field(QStringLiteral("Clo")).centred()}}};
    return d;
}

ClothingProtocol::ClothingProtocol(QObject* owner) : Protocol(owner, clothingProtocolDescriptor()) {}

// The global is cleared only if it points to this object, so destroying another instance does not
// lose the current one.
ClothingProtocol::~ClothingProtocol()
{
    if (Raport8 == this)
        Raport8 = nullptr;
}

void installClothingPrintouts(domains::DomainDescriptor& ic)
{
    // Nothing is captured: Raport8 is read at each print, so the hook can be installed before the
    // protocol exists.
    ic.printProtocol = [] { ShowPrintout(Raport8); };
}

}  // namespace thermal::clothing

// `TRaport31` — the printout "Spis wyposażenia pomiarowo badawczego" of the equipment list
// window, in the list's filter and order at that moment.
#pragma once

#include "kit/print/dataset_source.h"
#include "lab/equipment_table_printout.h"

class EquipmentListPrintout : public EquipmentTablePrintout {
    Q_OBJECT
public:
    // Prints the query of the open list window (kit::Error when none is open).
    explicit EquipmentListPrintout(QObject* owner);
    ~EquipmentListPrintout() override;

private:
    kit::print::DatasetSource catalogue_;
};

inline EquipmentListPrintout* Raport31 = nullptr;

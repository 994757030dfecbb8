// `TRaport41` — the printout "Rejestr wzorcowania sprawdzenia i konserwacji wyposażenia" of the
// equipment window's current item: its calibrations, maintenance and periodic checks by date.
#pragma once

#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"
#include "lab/equipment_table_printout.h"

class ControlRegisterPrintout : public EquipmentTablePrintout {
    Q_OBJECT
public:
    explicit ControlRegisterPrintout(QObject* owner);
    ~ControlRegisterPrintout() override;

    kit::db::Query Query1;  // the register of the item
    kit::db::Table Table1;  // the item, following the equipment window

private:
    kit::print::DatasetSource registerRows_;
    kit::print::DatasetSource equipment_;
};

inline ControlRegisterPrintout* Raport41 = nullptr;

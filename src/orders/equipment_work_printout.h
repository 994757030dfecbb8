// `TRaport42` — the printout "Rejestr pracy wyposażenia": the equipment's name, type and number,
// then one line per register row.
#pragma once

#include "kit/print/dataset_source.h"
#include "orders/register_printout.h"

namespace orders {

class EquipmentWorkRegister;

class EquipmentWorkPrintout : public RegisterPrintout {
    Q_OBJECT
public:
    // Over the window's equipment and register; a closed register prints no lines.
    EquipmentWorkPrintout(QObject* owner, EquipmentWorkRegister& registerWindow);
    ~EquipmentWorkPrintout() override;

private:
    kit::print::DatasetSource equipment_;
    kit::print::DatasetSource registerRows_;
};

inline EquipmentWorkPrintout* Raport42 = nullptr;

}  // namespace orders

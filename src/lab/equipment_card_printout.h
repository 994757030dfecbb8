// `TRaport40` — the record card "Karta ewidencyjna wyposażenia" of the equipment window's current
// item: its names and place, its kind, the controls it is subject to and how often, its range and
// label, and room for the handwritten entries. What prints is decided from the item at creation.
#pragma once

#include "core/print_preview.h"
#include "kit/db/dataset.h"

class EquipmentCardPrintout : public PrintFrame {
    Q_OBJECT
public:
    explicit EquipmentCardPrintout(QObject* owner);
    ~EquipmentCardPrintout() override;

    kit::db::Table Table1;  // the item, following the equipment window
};

inline EquipmentCardPrintout* Raport40 = nullptr;

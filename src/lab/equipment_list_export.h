// `TForm145` — the export "Eksportuj "Rejestr"." of the equipment list window: its query in its
// filter and order, written from the "SpisWyposazenia" fragments.
#pragma once

#include "core/rtf_export_window.h"

namespace kit::db {
class Dataset;
}

// The record fragment's placeholders of the list's current row.
RtfPlaceholders EquipmentListPlaceholders(kit::db::Dataset& catalogue, int ordinal);

class EquipmentListExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit EquipmentListExport(QWidget* parent = nullptr);
    ~EquipmentListExport() override;
};

inline EquipmentListExport* Form145 = nullptr;

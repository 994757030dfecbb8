// `TForm144` — the export "Eksportuj "Rejestr"." of the control register of the equipment
// window's current item, written from the "RejestrWzorcowania" fragments.
#pragma once

#include "core/rtf_export.h"
#include "core/rtf_export_window.h"
#include "kit/db/dataset.h"

class ControlRegisterExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit ControlRegisterExport(QWidget* parent = nullptr);
    ~ControlRegisterExport() override;

    RtfDocument RegisterDocument();

    kit::db::Query Query1;  // the register of the item
    kit::db::Table Table1;  // the item, following the equipment window
};

inline ControlRegisterExport* Form144 = nullptr;

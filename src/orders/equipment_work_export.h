// `TForm146` — the window "Eksportuj "Rejestr".": the equipment work register of the current
// equipment written from the "RejestrPracyWyp" fragments; refused until "Pokaż rejestr".
#pragma once

#include "core/rtf_export_window.h"

namespace orders {

class EquipmentWorkRegister;

class EquipmentWorkExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit EquipmentWorkExport(EquipmentWorkRegister& registerWindow, QWidget* parent = nullptr);
    ~EquipmentWorkExport() override;

    // The register must be open: otherwise its message, and nothing is written.
    bool Precondition();
    RtfDocument Dokument();

private:
    EquipmentWorkRegister& registerWindow_;
};

inline EquipmentWorkExport* Form146 = nullptr;

}  // namespace orders

// `TForm149` — the window "Eksportuj "Rejestr zleceń".": the orders register as the window holds
// it, written from the "RejestrZlecen" fragments (a block per order with its scope lines).
#pragma once

#include "core/rtf_export_window.h"

namespace orders {

class OrdersRegister;

class OrdersRegisterExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit OrdersRegisterExport(OrdersRegister& registerWindow, QWidget* parent = nullptr);
    ~OrdersRegisterExport() override;

    // Header; per order B, then C, then D per scope line; footer. Afterwards the register stands
    // on its last order.
    RtfDocument Dokument();

private:
    OrdersRegister& registerWindow_;
};

inline OrdersRegisterExport* Form149 = nullptr;

}  // namespace orders

// `TRaport36` — the printout "Rejestr zleceń, umów": one line per order of the register with the
// heading "ZAKRES ZLECENIA" and the order's scope lines below it.
#pragma once

#include "kit/print/dataset_source.h"
#include "orders/register_printout.h"

namespace orders {

class OrdersRegister;

class OrdersRegisterPrintout : public RegisterPrintout {
    Q_OBJECT
public:
    // Lays the report out over the register's queries as the window holds them.
    OrdersRegisterPrintout(QObject* owner, OrdersRegister& registerWindow);
    ~OrdersRegisterPrintout() override;

private:
    kit::print::DatasetSource orders_;
    kit::print::DatasetSource scope_;
};

inline OrdersRegisterPrintout* Raport36 = nullptr;

}  // namespace orders

// `TRaport45` — the printout "Klienci z mijającym terminem badań.": one line per client and
// method due, as the window lists them.
#pragma once

#include "kit/print/dataset_source.h"
#include "orders/register_printout.h"

namespace orders {

class DueForRetestingWindow;

class DueForRetestingPrintout : public RegisterPrintout {
    Q_OBJECT
public:
    DueForRetestingPrintout(QObject* owner, DueForRetestingWindow& window);
    ~DueForRetestingPrintout() override;

private:
    kit::print::DatasetSource list_;
};

inline DueForRetestingPrintout* Raport45 = nullptr;

}  // namespace orders

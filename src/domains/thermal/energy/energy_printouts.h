// The measurement protocols of energy expenditure: `TRaport9` by lung ventilation (WW), with its
// readings lists and the equipment, and `TRaport10` by the table method (WL), each activity with
// its posture and kind of work and no equipment.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/protocol.h"

namespace thermal::energy {

domains::printouts::ProtocolDescriptor ventilationProtocolDescriptor();
domains::printouts::ProtocolDescriptor tableMethodProtocolDescriptor();

class VentilationProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit VentilationProtocol(QObject* owner);
    ~VentilationProtocol() override;
};

class TableMethodProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit TableMethodProtocol(QObject* owner);
    ~TableMethodProtocol() override;
};

// Fill the print hooks of the WW and WL descriptors.
void installVentilationPrintouts(domains::DomainDescriptor& ww);
void installTableMethodPrintouts(domains::DomainDescriptor& wl);

}  // namespace thermal::energy

inline thermal::energy::VentilationProtocol* Raport9 = nullptr;
inline thermal::energy::TableMethodProtocol* Raport10 = nullptr;

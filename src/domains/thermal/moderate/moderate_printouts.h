// `TRaport6` — the protocol of moderate environments (MU): per workplace of the scope line its
// PMV and PPD with their uncertainties, the inputs of the comfort model, and every activity row
// with its readings at three heights and its results, local discomfort included.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/protocol.h"

namespace thermal::moderate {

domains::printouts::ProtocolDescriptor moderateProtocolDescriptor();

class ModerateProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit ModerateProtocol(QObject* owner);
    ~ModerateProtocol() override;
};

// Fills the print hook of the MU descriptor: its one print button prints the protocol at once.
void installModeratePrintouts(domains::DomainDescriptor& mu);

}  // namespace thermal::moderate

inline thermal::moderate::ModerateProtocol* Raport6 = nullptr;

// The printouts of cold environments (MZ): the measurement protocol `TRaport7` and the result
// card `TRaport29`, a result block for each activity row of a workplace.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace thermal::cold {

domains::printouts::ProtocolDescriptor protocolDescriptor();
domains::printouts::CardDescriptor cardDescriptor();

class ColdProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit ColdProtocol(QObject* owner);
    ~ColdProtocol() override;
};

class ColdCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit ColdCard(QObject* owner);
    ~ColdCard() override;
};

// Fills the print hooks of the MZ descriptor.
void installPrintouts(domains::DomainDescriptor& mz);

}  // namespace thermal::cold

inline thermal::cold::ColdProtocol* Raport7 = nullptr;
inline thermal::cold::ColdCard* Raport29 = nullptr;

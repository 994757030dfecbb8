// `TRaport13` — the protocol of personal dust sampling (PD), and `TRaport23`, its result card:
// both fractions' assessment and the samples per workplace of the scope line, and one card page
// per workplace.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace airborne {

domains::printouts::ProtocolDescriptor personalDustProtocolDescriptor();
domains::printouts::CardDescriptor personalDustCardDescriptor();

class PersonalDustProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit PersonalDustProtocol(QObject* owner);
    ~PersonalDustProtocol() override;
};

class PersonalDustCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit PersonalDustCard(QObject* owner);
    ~PersonalDustCard() override;
};

// Fills the print hooks of the PD descriptor: "Drukuj protokół z badań" and "Drukuj karty badań".
void installPersonalDustPrintouts(domains::DomainDescriptor& pd);

}  // namespace airborne

inline airborne::PersonalDustProtocol* Raport13 = nullptr;
inline airborne::PersonalDustCard* Raport23 = nullptr;

// `TRaport47` — the protocol of respirable dust and fibres (PW), and `TRaport46`, its result card:
// per workplace of the scope line the mass part and the fibre part, each printed only for a
// workplace with such samples, and one card page per workplace.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace airborne {

domains::printouts::ProtocolDescriptor fibresProtocolDescriptor();
domains::printouts::CardDescriptor fibresCardDescriptor();

class FibresProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit FibresProtocol(QObject* owner);
    ~FibresProtocol() override;
};

class FibresCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit FibresCard(QObject* owner);
    ~FibresCard() override;
};

// Fills the print hooks of the PW descriptor: "Drukuj protokół z badań" and "Drukuj karty badań".
void installFibresPrintouts(domains::DomainDescriptor& pw);

}  // namespace airborne

inline airborne::FibresProtocol* Raport47 = nullptr;
inline airborne::FibresCard* Raport46 = nullptr;

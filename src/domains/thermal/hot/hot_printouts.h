// `TRaport5` — the protocol of hot environments (MG), and `TRaport28`, its result card: the WBGT
// index of every workplace of the scope line against its reference value, its conditions, and
// every activity's temperatures at three heights; one card page per workplace.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace thermal::hot {

domains::printouts::ProtocolDescriptor protocolDescriptor();
domains::printouts::CardDescriptor cardDescriptor();

// The card's verdict: empty unless both the index and its reference value are there.
QString verdict(const QVariant& wbgt, const QVariant& reference);

class HotProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit HotProtocol(QObject* owner);
    ~HotProtocol() override;
};

class HotCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit HotCard(QObject* owner);
    ~HotCard() override;
};

// Fills the print hooks of the MG descriptor: "Drukuj protokół z badań" and "Drukuj karty badań".
void installHotPrintouts(domains::DomainDescriptor& mg);

}  // namespace thermal::hot

inline thermal::hot::HotProtocol* Raport5 = nullptr;
inline thermal::hot::HotCard* Raport28 = nullptr;

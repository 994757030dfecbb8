// `TRaport4` — the protocol of hand-arm vibration, and `TRaport22`, its result card: both
// hands' assessment and task readings per workplace of the scope line, and one card page per
// workplace.
#pragma once

#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace vibration {

domains::printouts::ProtocolDescriptor handArmProtocolDescriptor();
domains::printouts::CardDescriptor handArmCardDescriptor();

class HandArmProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit HandArmProtocol(QObject* owner);
    ~HandArmProtocol() override;
};

class HandArmCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit HandArmCard(QObject* owner);
    ~HandArmCard() override;
};

}  // namespace vibration

inline vibration::HandArmProtocol* Raport4 = nullptr;
inline vibration::HandArmCard* Raport22 = nullptr;

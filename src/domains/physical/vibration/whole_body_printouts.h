// `TRaport3` — the protocol of whole-body vibration, and `TRaport21`, its result card: the
// workplaces of the scope line with their three-axis assessment and task readings, and one card
// page per workplace.
#pragma once

#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace vibration {

domains::printouts::ProtocolDescriptor wholeBodyProtocolDescriptor();
domains::printouts::CardDescriptor wholeBodyCardDescriptor();

class WholeBodyProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit WholeBodyProtocol(QObject* owner);
    ~WholeBodyProtocol() override;
};

class WholeBodyCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit WholeBodyCard(QObject* owner);
    ~WholeBodyCard() override;
};

// Gives the DO and DM lists their print items.
void InstallPrintouts();
void installWholeBodyPrintouts();
void installHandArmPrintouts();

}  // namespace vibration

inline vibration::WholeBodyProtocol* Raport3 = nullptr;
inline vibration::WholeBodyCard* Raport21 = nullptr;

// `TRaport14` and `TRaport24` — the protocol and result card of chemical agents by personal
// sampling (CD); `TRaport15` and `TRaport25` — those of direct-reading instruments (GT). Both
// assess against the method's NDS and, for a workplace with short-term rows, its NDSCh.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace airborne {

domains::printouts::ProtocolDescriptor personalChemicalProtocolDescriptor();
domains::printouts::CardDescriptor personalChemicalCardDescriptor();
domains::printouts::ProtocolDescriptor directReadingProtocolDescriptor();
domains::printouts::CardDescriptor directReadingCardDescriptor();

class PersonalChemicalProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit PersonalChemicalProtocol(QObject* owner);
    ~PersonalChemicalProtocol() override;
};

class PersonalChemicalCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit PersonalChemicalCard(QObject* owner);
    ~PersonalChemicalCard() override;
};

class DirectReadingProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit DirectReadingProtocol(QObject* owner);
    ~DirectReadingProtocol() override;
};

class DirectReadingCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit DirectReadingCard(QObject* owner);
    ~DirectReadingCard() override;
};

// Fill the print hooks of the CD and GT descriptors.
void installPersonalChemicalPrintouts(domains::DomainDescriptor& cd);
void installDirectReadingPrintouts(domains::DomainDescriptor& gt);

}  // namespace airborne

inline airborne::PersonalChemicalProtocol* Raport14 = nullptr;
inline airborne::PersonalChemicalCard* Raport24 = nullptr;
inline airborne::DirectReadingProtocol* Raport15 = nullptr;
inline airborne::DirectReadingCard* Raport25 = nullptr;

// `TRaport14` and `TRaport24` — the protocol and result card of chemical agents by personal
// sampling (CD); `TRaport15` and `TRaport25` — those of direct-reading instruments (GT);
// `TRaport17` and `TRaport26` — those of stationary sampling (CS). All assess against the
// method's NDS and, for a workplace with short-term rows, its NDSCh.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace airborne {

domains::printouts::ProtocolDescriptor personalChemicalProtocolDescriptor();
domains::printouts::CardDescriptor personalChemicalCardDescriptor();
domains::printouts::ProtocolDescriptor directReadingProtocolDescriptor();
domains::printouts::CardDescriptor directReadingCardDescriptor();
domains::printouts::ProtocolDescriptor stationaryChemicalProtocolDescriptor();
domains::printouts::CardDescriptor stationaryChemicalCardDescriptor();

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

class StationaryChemicalProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit StationaryChemicalProtocol(QObject* owner);
    ~StationaryChemicalProtocol() override;
};

class StationaryChemicalCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit StationaryChemicalCard(QObject* owner);
    ~StationaryChemicalCard() override;
};

// Fill the print hooks of the CD, GT and CS descriptors.
void installPersonalChemicalPrintouts(domains::DomainDescriptor& cd);
void installDirectReadingPrintouts(domains::DomainDescriptor& gt);
void installStationaryChemicalPrintouts(domains::DomainDescriptor& cs);

}  // namespace airborne

inline airborne::PersonalChemicalProtocol* Raport14 = nullptr;
inline airborne::PersonalChemicalCard* Raport24 = nullptr;
inline airborne::DirectReadingProtocol* Raport15 = nullptr;
inline airborne::DirectReadingCard* Raport25 = nullptr;
inline airborne::StationaryChemicalProtocol* Raport17 = nullptr;
inline airborne::StationaryChemicalCard* Raport26 = nullptr;

// `TRaport16` — the protocol of stationary dust sampling (PS), and `TRaport27`, its result card:
// both fractions' assessment, the activities with the samples of each fraction per workplace of
// the scope line, and one card page per workplace.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"

namespace airborne {

domains::printouts::ProtocolDescriptor stationaryDustProtocolDescriptor();
domains::printouts::CardDescriptor stationaryDustCardDescriptor();

class StationaryDustProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit StationaryDustProtocol(QObject* owner);
    ~StationaryDustProtocol() override;
};

class StationaryDustCard : public domains::printouts::Card {
    Q_OBJECT
public:
    explicit StationaryDustCard(QObject* owner);
    ~StationaryDustCard() override;
};

// Fills the print hooks of the PS descriptor: "Drukuj protokół z badań" and "Drukuj karty badań".
void installStationaryDustPrintouts(domains::DomainDescriptor& ps);

}  // namespace airborne

inline airborne::StationaryDustProtocol* Raport16 = nullptr;
inline airborne::StationaryDustCard* Raport27 = nullptr;

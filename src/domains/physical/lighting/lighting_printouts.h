// `TRaport11` — the protocol of workplace lighting: the rooms of the scope line, each under
// "MIEJSCE POMIARÓW - n" with its seven description lines (printed also when empty) and its areas
// with their means, uniformities and requirements. `TRaport12` — the protocol of emergency
// lighting: the description lines a room has, its luminaires, its zones with their requirements
// and measuring points.
#pragma once

#include "domains/printouts/protocol.h"

namespace lighting {

domains::printouts::ProtocolDescriptor workplaceLightingProtocolDescriptor();
domains::printouts::ProtocolDescriptor emergencyLightingProtocolDescriptor();

class WorkplaceLightingProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit WorkplaceLightingProtocol(QObject* owner);
    ~WorkplaceLightingProtocol() override;
};

class EmergencyLightingProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit EmergencyLightingProtocol(QObject* owner);
    ~EmergencyLightingProtocol() override;
};

}  // namespace lighting

inline lighting::WorkplaceLightingProtocol* Raport11 = nullptr;
inline lighting::EmergencyLightingProtocol* Raport12 = nullptr;

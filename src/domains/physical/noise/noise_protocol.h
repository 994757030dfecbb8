// `TRaport1` — the protocol of 8-hour noise exposure, and `TRaport2`, the same on weekly
// exposure: the workplaces of the scope line with their assessment, times and task readings.
#pragma once

#include "domains/physical/noise/noise_calc.h"
#include "domains/printouts/protocol.h"

namespace noise {

domains::printouts::ProtocolDescriptor protocolDescriptor(Exposure exposure);

class NoiseProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    NoiseProtocol(QObject* owner, Exposure exposure);
    ~NoiseProtocol() override;
};

inline NoiseProtocol* Raport1 = nullptr;  // 8-hour
inline NoiseProtocol* Raport2 = nullptr;  // weekly

// "Drukuj protokół z badań" of the noise lists: the protocol through the print path.
void PrintProtocol(Exposure exposure);

// Gives the HS and HW lists their print items: the protocols and the cards.
void InstallPrintouts();
// The print hooks of one exposure's list.
void InstallPrintouts(Exposure exposure);

}  // namespace noise

// `TRaport19` — the result card of 8-hour noise exposure, and `TRaport20`, the same on weekly
// exposure: one page per workplace.
#pragma once

#include "domains/physical/noise/noise_protocol.h"
#include "domains/printouts/card.h"

namespace noise {

domains::printouts::CardDescriptor cardDescriptor(Exposure exposure);

class NoiseCard : public domains::printouts::Card {
    Q_OBJECT
public:
    NoiseCard(QObject* owner, Exposure exposure);
    ~NoiseCard() override;
};

inline NoiseCard* Raport19 = nullptr;  // 8-hour
inline NoiseCard* Raport20 = nullptr;  // weekly

// "Drukuj karty badań" of the noise lists: the card through the print path.
void PrintCard(Exposure exposure);

}  // namespace noise

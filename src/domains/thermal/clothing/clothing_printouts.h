// `TRaport8` — the protocol of clothing insulation (IC): per workplace of the scope line its
// name, place and dates, the insulation of the ensemble in clo and in m²·K/W with its
// uncertainty, and the garments worn.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/printouts/protocol.h"

namespace thermal::clothing {

domains::printouts::ProtocolDescriptor clothingProtocolDescriptor();

class ClothingProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit ClothingProtocol(QObject* owner);
    ~ClothingProtocol() override;
};

// Fills the print hook of the IC descriptor: its print button shows the protocol at once.
void installClothingPrintouts(domains::DomainDescriptor& ic);

}  // namespace thermal::clothing

inline thermal::clothing::ClothingProtocol* Raport8 = nullptr;

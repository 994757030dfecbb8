// `TRaport18` — the protocol of noise emitted to the environment: the plant's description with the
// lines it has, its noise sources, and per measurement point under "PUNKT POMIAROWY - n" its
// weather, its day and night results and its day and night rows.
#pragma once

#include "domains/printouts/protocol.h"

namespace emission {

domains::printouts::ProtocolDescriptor protocolDescriptor();

class EmissionProtocol : public domains::printouts::Protocol {
    Q_OBJECT
public:
    explicit EmissionProtocol(QObject* owner);
    ~EmissionProtocol() override;
};

// Fills the description's print hook.
void installPrintouts();

}  // namespace emission

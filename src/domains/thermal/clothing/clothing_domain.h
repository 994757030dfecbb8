// Clothing insulation (IC) on the shared list family: the `TForm92` list, whose add and edit
// open the one window of the domain, `TForm93`, holding description, garments and "Oblicz".
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceListWindow;
}
namespace thermal::clothing {
class ClothingWindow;
}

namespace thermal::clothing {

domains::DomainDescriptor& ic();

// IC as it registers: its descriptor, its list, its protocol.
domains::DomainModule icModule();

}  // namespace thermal::clothing

inline domains::WorkplaceListWindow* Form92 = nullptr;
inline thermal::clothing::ClothingWindow* Form93 = nullptr;

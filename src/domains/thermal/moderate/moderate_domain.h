// Moderate environments (MU) on the shared window families: the `TForm108` list, whose print
// button prints the protocol at once, and the `TForm109` description with the homogeneity flag,
// the metabolic rate, the external work and the clothing insulation.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace thermal::moderate {

domains::DomainDescriptor& mu();

// MU as it registers: its descriptor, its list; its printouts.
domains::DomainModule muModule();

}  // namespace thermal::moderate

inline domains::WorkplaceListWindow* Form108 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form109 = nullptr;

// Cold environments (MZ) on the shared window families: the `TForm112` list and the `TForm113`
// description; its printouts are cold_printouts.h.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace thermal::cold {

domains::DomainDescriptor& mz();

// MZ as it registers: its descriptor, its list; its printouts.
domains::DomainModule mzModule();

}  // namespace thermal::cold

inline domains::WorkplaceListWindow* Form112 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form113 = nullptr;

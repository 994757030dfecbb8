// Industrial dust by personal sampling (PD) on the shared window families: the `TForm51` list, the
// `TForm52` description with its pick of the dust kind from the limit list, the `TForm53` results
// and the `TForm54` control filters.
#pragma once

#include "domains/control_filter_window.h"
#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class ControlFilterWindow;
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace personal_dust {

class PersonalDustResultsWindow;

domains::DomainDescriptor& pd();

// "Sączki kontrolne" of `TForm53`: the control filters of the workplace and their mean, `MSK`.
const domains::ControlFilterSpec& controlFilters();

// PD as it registers: its descriptor, its list; its printouts.
domains::DomainModule pdModule();

}  // namespace personal_dust

inline domains::WorkplaceListWindow* Form51 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form52 = nullptr;
inline personal_dust::PersonalDustResultsWindow* Form53 = nullptr;
inline domains::ControlFilterWindow* Form54 = nullptr;

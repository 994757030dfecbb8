// Respirable dust and fibres by personal sampling (PW) on the shared window families: the
// `TForm129` list, the `TForm134` description with its pick of the dust kind, the `TForm135`
// results over the mass and the fibre samples and the `TForm136` control filters.
#pragma once

#include "domains/control_filter_window.h"
#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class ControlFilterWindow;
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace fibres {

class FibresResultsWindow;

domains::DomainDescriptor& pw();

// "Sączki kontrolne" of `TForm135`: the control filters of the workplace and their mean, `MSK`.
const domains::ControlFilterSpec& controlFilters();

// PW as it registers: its descriptor, its list; its printouts.
domains::DomainModule pwModule();

}  // namespace fibres

inline domains::WorkplaceListWindow* Form129 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form134 = nullptr;
inline fibres::FibresResultsWindow* Form135 = nullptr;
inline domains::ControlFilterWindow* Form136 = nullptr;

// Energy expenditure by lung ventilation (WW) and by the table method (WL) on the shared window
// families: the `TForm94` and `TForm98` lists and the `TForm95` and `TForm99` descriptions with
// the worker's sex, age, mass and height.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace thermal::energy {

domains::DomainDescriptor& ww();
domains::DomainDescriptor& wl();

// WW and WL as they register: descriptor and list.
domains::DomainModule wwModule();
domains::DomainModule wlModule();

}  // namespace thermal::energy

inline domains::WorkplaceListWindow* Form94 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form95 = nullptr;
inline domains::WorkplaceListWindow* Form98 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form99 = nullptr;

// Energy expenditure by lung ventilation (WW) and by the table method (WL) on the shared window
// families: the `TForm94` and `TForm98` lists, the `TForm95` and `TForm99` descriptions with the
// worker's sex, age, mass and height, and the `TForm96` and `TForm100` rows results with "Oblicz"
// of the shift's metabolic rate, energy and class of work; the rate tables are
// metabolic_rate_tables_window.h, the protocols energy_printouts.h.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains
namespace thermal {
class RowsResultsWindow;
struct RowsResultsSpec;
}  // namespace thermal

namespace thermal::energy {

domains::DomainDescriptor& ww();
domains::DomainDescriptor& wl();
const thermal::RowsResultsSpec& ventilationResultsSpec();
const thermal::RowsResultsSpec& tableMethodResultsSpec();

// WW and WL as they register: descriptor, list, protocol.
domains::DomainModule wwModule();
domains::DomainModule wlModule();

}  // namespace thermal::energy

inline domains::WorkplaceListWindow* Form94 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form95 = nullptr;
inline thermal::RowsResultsWindow* Form96 = nullptr;
inline domains::WorkplaceListWindow* Form98 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form99 = nullptr;
inline thermal::RowsResultsWindow* Form100 = nullptr;

// Hot environments (MG) on the shared window families: the `TForm102` list, the `TForm103`
// description, the `TForm104` rows results with "Oblicz" of the WBGT index and the `TForm105`
// readings of a temperature at three heights.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace thermal {
class ReadingsWindow;
class RowsResultsWindow;
struct ReadingsWindowSpec;
struct RowsResultsSpec;
}  // namespace thermal

namespace thermal::hot {

domains::DomainDescriptor& mg();
const RowsResultsSpec& resultsSpec();
const ReadingsWindowSpec& readingsSpec();

// MG as it registers: its descriptor, its list; its printouts.
domains::DomainModule mgModule();

}  // namespace thermal::hot

inline domains::WorkplaceListWindow* Form102 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form103 = nullptr;
inline thermal::RowsResultsWindow* Form104 = nullptr;
inline thermal::ReadingsWindow* Form105 = nullptr;

// Cold environments (MZ) on the shared window families: the `TForm112` list, the `TForm113`
// description, the `TForm114` rows results with "Oblicz" of IREQ and the wind chill, and the
// `TForm115` readings; its printouts are cold_printouts.h.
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

namespace thermal::cold {

domains::DomainDescriptor& mz();
const RowsResultsSpec& resultsSpec();
const ReadingsWindowSpec& readingsSpec();

// MZ as it registers: its descriptor, its list; its printouts.
domains::DomainModule mzModule();

}  // namespace thermal::cold

inline domains::WorkplaceListWindow* Form112 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form113 = nullptr;
inline thermal::RowsResultsWindow* Form114 = nullptr;
inline thermal::ReadingsWindow* Form115 = nullptr;

// Moderate environments (MU) on the shared window families: the `TForm108` list, whose print
// button prints the protocol at once, the `TForm109` description with the homogeneity flag, the
// metabolic rate, the external work and the clothing insulation, the `TForm110` rows results with
// "Oblicz" of PMV and PPD, and the `TForm111` readings of a quantity at three heights.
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

namespace thermal::moderate {

domains::DomainDescriptor& mu();
const RowsResultsSpec& resultsSpec();
const ReadingsWindowSpec& readingsSpec();

// MU as it registers: its descriptor, its list; its printouts.
domains::DomainModule muModule();

}  // namespace thermal::moderate

inline domains::WorkplaceListWindow* Form108 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form109 = nullptr;
inline thermal::RowsResultsWindow* Form110 = nullptr;
inline thermal::ReadingsWindow* Form111 = nullptr;

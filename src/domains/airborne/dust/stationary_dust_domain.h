// Industrial dust by stationary sampling (PS) on the shared window families: the `TForm70` list,
// the `TForm71` description with its pick of the dust kind from the limit list, the `TForm72`
// results and the `TForm73`, `TForm74` samples of an activity's inhalable and respirable fraction.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/sample_window.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace stationary_dust {

class StationaryDustResultsWindow;

domains::DomainDescriptor& ps();

// The samples of the current activity: `TForm73` of the inhalable fraction, `TForm74` of the
// respirable one.
const domains::SampleWindowSpec& inhalableSamples();
const domains::SampleWindowSpec& respirableSamples();

// PS as it registers: its descriptor, its list; its printouts.
domains::DomainModule psModule();

}  // namespace stationary_dust

inline domains::WorkplaceListWindow* Form70 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form71 = nullptr;
inline stationary_dust::StationaryDustResultsWindow* Form72 = nullptr;
inline domains::SampleWindow* Form73 = nullptr;
inline domains::SampleWindow* Form74 = nullptr;

// Chemical agents by stationary sampling (CS) on the shared window families: the `TForm64`
// list, the `TForm65` description, the `TForm66` results and the `TForm67` and `TForm68`
// windows of an activity's samples, their captions naming the scope line's compound.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/sample_window.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace stationary_chemical {

class StationaryChemicalResultsWindow;

domains::DomainDescriptor& cs();

// The samples of an NDS row (`TForm67`) and of an NDSCh row (`TForm68`).
const domains::SampleWindowSpec& samples(bool shortTerm);

// CS as it registers: its descriptor, its list; its printouts.
domains::DomainModule csModule();

}  // namespace stationary_chemical

inline domains::WorkplaceListWindow* Form64 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form65 = nullptr;
inline stationary_chemical::StationaryChemicalResultsWindow* Form66 = nullptr;
inline domains::SampleWindow* Form67 = nullptr;
inline domains::SampleWindow* Form68 = nullptr;

// Chemical agents by direct-reading instruments (GT) on the shared window families: the `TForm60`
// list, the `TForm61` description and the `TForm62` results, their captions naming the scope
// line's compound.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace direct_reading {

class DirectReadingResultsWindow;

domains::DomainDescriptor& gt();

// GT as it registers: its descriptor, its list; its printouts.
domains::DomainModule gtModule();

}  // namespace direct_reading

inline domains::WorkplaceListWindow* Form60 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form61 = nullptr;
inline direct_reading::DirectReadingResultsWindow* Form62 = nullptr;

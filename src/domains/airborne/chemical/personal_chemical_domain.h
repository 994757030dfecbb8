// Chemical agents by personal sampling (CD) on the shared window families: the `TForm56` list,
// the `TForm57` description and the `TForm58` results, their captions naming the scope line's
// compound.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

namespace domains {
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace personal_chemical {

class PersonalChemicalResultsWindow;

domains::DomainDescriptor& cd();

// CD as it registers: its descriptor, its list; its printouts.
domains::DomainModule cdModule();

}  // namespace personal_chemical

inline domains::WorkplaceListWindow* Form56 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form57 = nullptr;
inline personal_chemical::PersonalChemicalResultsWindow* Form58 = nullptr;

// Vibration on the shared window families: whole-body vibration DO (`TForm36` list, `TForm37`
// description, `TForm38` results, `TForm39` copy of task results) and hand-arm vibration DM
// (`TForm40` to `TForm43`).
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/results_copy_window.h"

namespace domains {
class ResultsCopyWindow;
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace vibration {

class WholeBodyResultsWindow;
class HandArmResultsWindow;

// The descriptors the list, description and results windows and the printouts work from.
domains::DomainDescriptor& wholeBody();  // DO
domains::DomainDescriptor& handArm();    // DM
// The copy windows of task results.
domains::ResultsCopySpec& wholeBodyCopy();
domains::ResultsCopySpec& handArmCopy();
void openWholeBodyCopy();
void openHandArmCopy();

// DO and DM as they register: their descriptors, lists and printouts.
domains::DomainModule wholeBodyModule();
domains::DomainModule handArmModule();

// Registers the entry windows of DO and DM with the main window, without the rest of their modules.
void InstallWindows();

}  // namespace vibration

inline domains::WorkplaceListWindow* Form36 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form37 = nullptr;
inline vibration::WholeBodyResultsWindow* Form38 = nullptr;
inline domains::ResultsCopyWindow* Form39 = nullptr;
inline domains::WorkplaceListWindow* Form40 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form41 = nullptr;
inline vibration::HandArmResultsWindow* Form42 = nullptr;
inline domains::ResultsCopyWindow* Form43 = nullptr;

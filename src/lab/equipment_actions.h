// The equipment windows offered to the main window: its navigation items and the schedule of
// the start-of-work equipment check.
#pragma once

namespace lab {

void InstallEquipmentWindows();

}  // namespace lab

// The laboratory's rules on the data module's datasets: the save rule of a test method, the next
// due dates of the equipment's history, and the display and entry texts of the equipment flags.
#pragma once

class DataModule;

namespace lab {
void InstallRules(DataModule& dm);
}

// `TForm97` — the copy of activity rows between the energy-expenditure domains (WW, WL): the
// client's workplaces of both, the rows of the chosen one, and "Wklej", which appends each row's
// description and time to the results of the scope line's domain, with the rates the two domains
// share and fixed values for what the source lacks.
#pragma once

#include "domains/results_copy_window.h"

namespace thermal::energy {

domains::ResultsCopySpec& energyCopy();

// "Kopiuj wyniki" of the WW and WL results windows, once they have posted their pending row.
void openEnergyCopy();

}  // namespace thermal::energy

inline domains::ResultsCopyWindow* Form97 = nullptr;

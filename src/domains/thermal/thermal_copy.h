// `TForm107` — the copy of activity rows between the thermal-environment domains (MG, MU, MZ):
// the client's workplaces of the three, the rows of the chosen one, and "Wklej", which appends
// each row's description, time and air and globe temperature lists to the results of the scope
// line's domain, with the lists the two domains share and fixed values for what the source lacks.
#pragma once

#include "domains/results_copy_window.h"

namespace thermal {

domains::ResultsCopySpec& thermalCopy();

// "Kopiuj wyniki" of the MG, MU and MZ results windows, once they have posted their pending row.
void openThermalCopy();

}  // namespace thermal

inline domains::ResultsCopyWindow* Form107 = nullptr;

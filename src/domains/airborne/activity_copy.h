// `TForm55`, `TForm59`, `TForm63`, `TForm69`, `TForm137`, `TForm75` — the copy of an activity list
// into the personal dust (PD), personal chemical (CD), direct-reading (GT), stationary chemical (CS),
// respirable dust and fibres (PW) and stationary dust (PS) results: the client's workplaces of the
// six airborne domains, the activities of the chosen one, and "Wklej", which appends each
// activity's description with fixed sample values (and, from a workplace of the window's own
// domain, its second list too: short-term rows, mass samples).
#pragma once

#include "domains/results_copy_window.h"

namespace airborne {

domains::ResultsCopySpec& personalDustCopy();      // PD
domains::ResultsCopySpec& personalChemicalCopy();  // CD
domains::ResultsCopySpec& directReadingCopy();     // GT
domains::ResultsCopySpec& stationaryChemicalCopy();  // CS
domains::ResultsCopySpec& fibresCopy();            // PW
domains::ResultsCopySpec& stationaryDustCopy();    // PS

// "Kopiuj wyniki" of the results windows, once they have posted their pending row.
void openPersonalDustCopy();
void openPersonalChemicalCopy();
void openDirectReadingCopy();
void openStationaryChemicalCopy();
void openFibresCopy();
void openStationaryDustCopy();

}  // namespace airborne

inline domains::ResultsCopyWindow* Form55 = nullptr;
inline domains::ResultsCopyWindow* Form59 = nullptr;
inline domains::ResultsCopyWindow* Form63 = nullptr;
inline domains::ResultsCopyWindow* Form69 = nullptr;
inline domains::ResultsCopyWindow* Form137 = nullptr;
inline domains::ResultsCopyWindow* Form75 = nullptr;

// Noise emitted to the environment (HZ) on the shared families: no list of its own, the
// description `TForm81` in six tabs with its sources and points, the copy of a description
// `TForm82`, the day and night results of a point `TForm83` with the pairs editor `TForm84`, and
// the protocol `TRaport18`.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"

#include <functional>

namespace emission {

class EmissionDescriptionWindow;
class EmissionCopyWindow;
class EmissionResultsWindow;
class PairsEditor;
class EmissionProtocol;

// The test report of noise emitted to the environment, which the description window's
// "Sprawozdanie z badań" opens. The report layer above the domains installs it; while it is
// empty the button is hidden.
inline std::function<void()> openEmissionReport;

// The description window's descriptor: its datasets, masks, boxes by tab and openers.
domains::DomainDescriptor& hz();
// The results window's: the current point over its day rows.
domains::DomainDescriptor& hzPoint();

// The tabs of the description, by their index.
enum Tab { OpisZakladu = 0, Decyzja = 1, OpisTerenu = 2, WarunkiBadan = 3, Zrodla = 4, Punkty = 5 };
QString tabCaption(int tab);

// HZ as it registers: the results button opens the description window directly.
domains::DomainModule hzModule();

}  // namespace emission

inline emission::EmissionDescriptionWindow* Form81 = nullptr;
inline emission::EmissionCopyWindow* Form82 = nullptr;
inline emission::EmissionResultsWindow* Form83 = nullptr;
inline emission::PairsEditor* Form84 = nullptr;
inline emission::EmissionProtocol* Raport18 = nullptr;

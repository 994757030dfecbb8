// The fonts the printouts name and their metric-compatible stand-ins: where a machine lacks
// Calibri, Arial, Times New Roman or Courier New, Carlito and Liberation Sans / Serif / Mono take
// their place, so that a page lays out with the widths it has where the named fonts are installed.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace kit::print {

// Each named font with its stand-in.
const std::vector<std::pair<QString, QString>>& fontStandIns();
// Registers the stand-ins as the named fonts' substitutes; once per process, before any font is
// resolved for a page (the report and the preview call it).
void useFontStandIns();

}  // namespace kit::print

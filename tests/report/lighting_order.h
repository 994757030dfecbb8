// An order "7/2024" of the first client for the lighting tables: an OS and an OE scope line (their
// methods with two result decimals). OS: "Biuro projektowe" with two areas, "Archiwum" without
// areas. OE: "Korytarz główny" with two luminaires and two zones of two and three points (the
// second without a required minimum), "Klatka schodowa" without luminaires and zones.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct LightingOrder {
    int orderNo = 0;
    int zakresOS = 0, zakresOE = 0;
    int biuro = 0, archiwum = 0;    // OSWZLEC
    int korytarz = 0, klatka = 0;  // OSWEWZLEC
};

// Adds it and leaves the order current.
LightingOrder addLightingOrder(DataModuleFixture& f);

}  // namespace testsupport

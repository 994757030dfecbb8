// An order "7/2024" of the first client for the stationary dust tables: one PS scope line (its
// method with two result and three multiple decimals). "Szlifierz" with both fractions, an
// activity of two inhalable and one respirable sample and one of a single inhalable sample;
// "Stolarz" with the inhalable fraction only; "Operator" with the respirable fraction only, one
// sample; "Magazynier" with both indices and no activities.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct DustOrder {
    int zlecenie = 0;
    int zakresPS = 0;
    int szlifierz = 0, stolarz = 0, operatorKruszarki = 0, magazynier = 0;  // PYLSTZLEC
};

// Adds it and leaves the order current.
DustOrder addDustOrder(DataModuleFixture& f);

}  // namespace testsupport

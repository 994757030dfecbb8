// An order "7/2024" of the first client for the stationary dust tables: one PS scope line (its
// method with two result and three multiple decimals). "Szlifierz" with both fractions, an
// activity of two inhalable and one respirable sample and one of a single inhalable sample;
// "Stolarz" with the inhalable fraction only; "Operator" with the respirable fraction only, one
// sample; "Magazynier" with both indices and no activities.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct DustOrder {
    int orderNo = 0;
    int szlifierz = 0, stolarz = 0, operatorKruszarki = 0, magazynier = 0;  // the workplaces in order
};

// Adds it and leaves the order current.
DustOrder addDustOrder(DataModuleFixture& f);

// An order "8/2024" for the personal dust tables: one PD scope line (two result and three
// multiple decimals). "Tokarz" with both fractions and four rows: an activity with both samples
// and a further row with the inhalable one, an activity opened by a respirable sample alone and a
// last further row with both; "Ślusarz" with the inhalable fraction only, two activities of one
// row each, the second without a result; "Pomocnik" without rows.
DustOrder addPersonalDustOrder(DataModuleFixture& f);

// An order "9/2024" for the respirable dust and fibres tables: one PW scope line. "Izolator"
// with three dust rows (the second a further row) and one fibre row of its own activity;
// "Magazynier" without rows; "Pomocnik" without dust rows and two fibre rows, the first
// without a result.
DustOrder addFibreOrder(DataModuleFixture& f);

}  // namespace testsupport

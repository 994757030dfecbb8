// An order "8/2024" of the first client for the energy expenditure tables and assessment rows: a
// WL and a WW scope line (their methods with one result decimal). WL: "Ślusarz" (a man with his
// age, mass and height) with three activities, "Sprzątaczka" without activities, body data or
// results. WW: "Magazynier" with one activity.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct EnergyOrder {
    int orderNo = 0;
    int zakresWL = 0, zakresWW = 0;
    int slusarz = 0, sprzataczka = 0;  // WYDMTZLEC
    int magazynier = 0;                // WYDWPZLEC
};

// Adds it and leaves the order current.
EnergyOrder addEnergyOrder(DataModuleFixture& f);

}  // namespace testsupport

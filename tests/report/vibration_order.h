// An order "6/2024" of the first client for the vibration tables: a DO and a DM scope line (their
// methods with two result decimals), each with the results "Oblicz" posts. DO: "Kierowca wózka"
// with two tasks, "Operator prasy" with one task and no 30-minute value, "Magazynier" without
// tasks. DM: "Szlifierz" with both hands in two tasks, "Wiertacz" with the first hand only.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct VibrationOrder {
    int orderNo = 0;
    int zakresDO = 0, zakresDM = 0;
    int kierowca = 0, operatorPrasy = 0, magazynier = 0;  // DRGOGZLEC
    int szlifierz = 0, wiertacz = 0;                     // DRGMIZLEC
};

// Adds it and leaves the order current.
VibrationOrder addVibrationOrder(DataModuleFixture& f);

}  // namespace testsupport

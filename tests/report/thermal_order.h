// An order "7/2024" of the first client for the thermal-environment tables, each scope line with
// the results its calculation stores. MZ (one result decimal): "Magazynier chłodni" with two
// activities, "Pakowacz" without any. MG (one decimal): "Hutnik" with WBGT at the abdomen only,
// "Suwnicowy" with all three heights. MU (two decimals): "Księgowa" with two activities,
// "Sekretarka" with one.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct ThermalOrder {
    int orderNo = 0;
    int zakresMZ = 0, zakresMG = 0, zakresMU = 0;
};

// Adds it and leaves the order current.
ThermalOrder addThermalOrder(DataModuleFixture& f);

}  // namespace testsupport

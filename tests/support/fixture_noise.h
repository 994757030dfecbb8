// Noise workplaces of the fixture laboratory, for the noise printouts: a third order "4/2024" of
// the first client with an HS and an HW scope line, both with two staff and two instruments (the
// second not yet checked after measuring); three HS workplaces with their descriptions, tasks with
// readings and the results "Oblicz" posts (the second without work processes and work system, the
// third without tasks), and one HW workplace.
#pragma once

#include "core/data_module.h"
#include "support/fixture_lab.h"

#include <QList>

namespace testsupport {

struct NoiseWorkplaces {
    int orderNo = 0;
    int zakresHS = 0, zakresHW = 0;
    QList<int> stanowiskaHS;
    int stanowiskoHW = 0;
};

// Adds them and leaves the order's HS scope line current.
NoiseWorkplaces addNoiseWorkplaces(DataModuleFixture& f);

// Makes the scope line of the order current.
void selectScopeLine(DataModule& dm, int orderNo, int scope);

// The display formats the noise lists set from the current scope line's method.
void setNoiseFormats();

}  // namespace testsupport

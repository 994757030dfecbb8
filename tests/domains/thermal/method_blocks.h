// Method blocks of the thermal tests: the component budget or the laboratory's own model.
#pragma once

#include "domains/uncertainty_calc.h"

namespace thermal_test {

inline domains::MethodBlock components(int mode, double bwProc, double bwJedn, double awProc = 0, double awJedn = 0)
{
    domains::MethodBlock m;
    m.OblNiepRozsz = mode;
    m.NiepewnoscBwProc = bwProc;
    m.NiepewnoscBwJedn = bwJedn;
    m.NiepewnoscAwProc = awProc;
    m.NiepewnoscAwJedn = awJedn;
    return m;
}

inline domains::MethodBlock ownModel(int mode, double proc, double units)
{
    domains::MethodBlock m;
    m.OblNiepRozsz = mode;
    m.NiepWlasnaLab = true;
    m.NiepWlasnaProc = proc;
    m.NiepWlasnaJedn = units;
    return m;
}

}  // namespace thermal_test

// The method block of a physical-agents test: component B, the limit of quantification and
// the reporting mode; other fields are set by the test where it needs them.
#pragma once

#include "domains/uncertainty_calc.h"

inline domains::MethodBlock methodBlock(double loq = 0, double bwProc = 0, double bwJedn = 0, int uncertaintyMode = 2)
{
    domains::MethodBlock m;
    m.GranicaOznaczalnosci = loq;
    m.NiepewnoscBwProc = bwProc;
    m.NiepewnoscBwJedn = bwJedn;
    m.OblNiepRozsz = uncertaintyMode;
    return m;
}

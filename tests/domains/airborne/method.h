// The method block the airborne tests start from: expanded uncertainty (k = 2), no
// components, limit of quantification 0,05 mg, two decimals, full-limit substitution.
#pragma once

#include "domains/uncertainty_calc.h"

namespace airborne_test {

inline domains::MethodBlock method()
{
    domains::MethodBlock m;
    m.OblNiepRozsz = 2;
    m.WynikMiejsc = 2;
    m.KrotnoscMiejsc = 3;
    m.GranicaOznaczalnosci = 0.05;
    return m;
}

}  // namespace airborne_test

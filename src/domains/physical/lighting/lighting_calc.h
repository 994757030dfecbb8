// Workplace lighting: per area the mean illuminance, the uniformity Emin / Eśr and their
// uncertainties; and what emergency lighting shares with it.
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace lighting {

// One row of OSWWYNIKI as the calculation reads it: the illuminance readings Ei, lx.
struct Area {
    QString Natezenie;
};

struct AreaResult {
    double SrednieE = 0;        // Eśr
    double USrednie = 0;        // U(Eśr)
    double Rownomiernosc = 0;   // Uo = Emin / Eśr
    double URownomiernosc = 0;  // U(Uo)
};

struct Result {
    std::vector<AreaResult> areas;
    // Shown once after every row is posted when a reading lay below the limit of
    // quantification (the readings are used as entered).
    std::optional<QString> notice;
};

// The check before "Oblicz" (SprawdzNatezenie): every reading converts, none is 0, and every
// list holds a number.
domains::DataCheck SprawdzDane(const std::vector<Area>& areas);

// Throws domains::CalcError with no rows and where the check fails.
Result Oblicz(const std::vector<Area>& areas, const domains::MethodBlock& method);

// The standard uncertainty of an illuminance E from the method's components A and B:
// sqrt((AwP E / 100)^2 + AwJ^2 + (BwP E / 100)^2 + BwJ^2).
double componentUncertainty(const domains::MethodBlock& method, double e);

// "Wyniki z badań zawierają wartości poniżej granicy oznaczalności = " ... for both lighting
// domains.
QString belowLoqNotice(double loq);

}  // namespace lighting

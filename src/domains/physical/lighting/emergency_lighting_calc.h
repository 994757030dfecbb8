// Emergency lighting: per zone the mean, minimum and maximum illuminance of its measuring
// points, the ratio Emax / Emin and the uncertainties of the mean, the minimum and the ratio;
// the presets of the PN-EN 1838 points and the mean the points window writes.
#pragma once

#include "domains/uncertainty_calc.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lighting::emergency {

// One zone of OSWEWWYNIKI: the WynikE of its points (OSWEWPUNKT) in the order of the point index.
struct Zone {
    std::vector<double> points;
};

struct ZoneResult {
    double SrednieE = 0;
    double UEsr = 0;
    double MinE = 0;
    double UEmin = 0;
    double MaxE = 0;
    double StosunekE = 0;  // Emax / Emin
    double URown = 0;
};

struct Result {
    std::vector<ZoneResult> zones;
    std::optional<QString> notice;  // a point below the limit of quantification
};

// Throws domains::CalcError with no zones, for a zone without points and for a zone whose
// smallest or largest point is 0 (no ratio).
Result Oblicz(const std::vector<Zone>& zones, const domains::MethodBlock& method);

// The mean the points window writes into SrednieE on "Zamknij"; nothing for a zone without points.
std::optional<double> pointsMean(const std::vector<double>& points);

// The required values a choice of `Norma` sets (an empty optional clears its field);
// nullopt for any other text, which leaves the three values as they are.
struct Requirement {
    std::optional<double> NormaEsr;
    std::optional<double> NormaEmin;
    std::optional<double> NormaEmaxDoEmin;
};
std::optional<Requirement> presetFor(const QString& norm);
// The four texts of `Norma` that preset, as the zone grid offers them.
QStringList presetNorms();

}  // namespace lighting::emergency

// Energy expenditure over a work shift: the time-weighted net metabolic rate of the
// activities (by lung ventilation, WW, or from the rate tables, WL), the gross rate with the
// worker's basal rate, the energy in kJ and kcal, their uncertainties and the class of work.
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace thermal::energy {

// 1 kJ in kcal.
inline constexpr double kKcalPerKJ = 0.23892;

// The worker's data of the workplace record (WYDWPZLEC / WYDMTZLEC).
struct Body {
    std::optional<int> Wiek;    // years
    std::optional<int> Masa;    // kg
    std::optional<int> Wzrost;  // cm
    std::optional<bool> Plec;   // True: man; anything else takes the woman's values
};

// 0 or no value in any of age, mass and height: the evaluation clears all three and takes
// the default body surface and basal rate of the sex.
bool bodyDataMissing(const Body& body);

struct BodySurface {
    double ADu = 0.0;  // m²
    double MB = 0.0;   // basal metabolic rate, W/m²
};
// The Du Bois surface and the basal rate; a negative mass or height stops with an error
// naming its field of `workplaceTable`.
BodySurface bodySurface(const Body& body, const QString& workplaceTable);

// "Praca bardzo lekka" … "Praca bardzo ciężka" from the net energy over the shift (kJ).
QString workClass(double netEnergyKJ, bool man);

// The workplace results both methods post.
struct ShiftResult {
    double MNWm = 0.0, UMNWm = 0.0;
    double MNJ = 0.0, UMNJ = 0.0;
    double MNCal = 0.0, UMNCal = 0.0;
    double MBWm = 0.0, UMBWm = 0.0;
    double MBJ = 0.0, UMBJ = 0.0;
    double MBCal = 0.0, UMBCal = 0.0;
    double CzasPracy = 0.0;
    QString Klasa;
};
// From the net rate Mn, its standard uncertainty u, the coverage factor k and the total
// time T (min).
ShiftResult shiftResult(double Mn, double u, double k, double T, const Body& body, const QString& workplaceTable);

// Lung ventilation (WW): one activity row of WYDWPWYNIKI.
struct VentilationRow {
    double CzasEksp = 0.0;  // min
    QString Metab;          // readings list of net rates, W/m² ("-" is dropped)
};

// The check before the evaluation: a reading that is no number fails it ("Błąd danych:
// kolumna 3, wiersz n ! Popraw dane."); a reading of 0 or above 800 is warned about with the
// same text and takes part in the evaluation as it is. The window shows the warnings in
// order, then the error when there is one.
domains::DataCheck SprawdzMetab(const std::vector<VentilationRow>& rows);

struct Result {
    bool bodyDataCleared = false;  // Wiek, Masa and Wzrost are to be emptied
    std::vector<double> MWm;       // the rows' mean net rates
    ShiftResult shift;
    std::optional<QString> notice;  // a reading below the limit of quantification was replaced
};

// The evaluation of lung ventilation, once `SprawdzMetab` has passed (it throws the check's
// error otherwise). Throws domains::CalcError without rows, for a reporting mode outside
// 1 to 3, when all durations are 0 or the body data are negative.
Result ComputeVentilation(const std::vector<VentilationRow>& rows, const Body& body, const domains::MethodBlock& method);

// Table method (WL): one activity row of WYDMTWYNIKI; an empty rate counts as 0.
struct TableRow {
    double CzasEksp = 0.0;  // min
    std::optional<double> PozycjaCialaM;  // Mp, W/m²
    std::optional<double> GrupaMiesniM;   // Mm, W/m²
};

Result ComputeTableMethod(const std::vector<TableRow>& rows, const Body& body, const domains::MethodBlock& method);

}  // namespace thermal::energy

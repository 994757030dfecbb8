// What every domain's evaluation shares about uncertainty: the method block it reads, the
// coverage factor of the reporting mode, the laboratory's own linear model, the marks and
// footnotes of the three reporting modes, and the two-sided 95 % Student t values.
#pragma once

#include <QString>
#include <optional>

namespace domains {

// The fields of the scope line's method that the calculations read at every "Oblicz".
// An empty numeric field reads as 0; `POLE1D` is text and may be empty.
struct MethodBlock {
    double NiepewnoscBwProc = 0.0;   // component B, relative, %
    double NiepewnoscBwJedn = 0.0;   // component B, absolute
    double NiepewnoscAwProc = 0.0;   // component A, relative, %
    double NiepewnoscAwJedn = 0.0;   // component A, absolute
    double NiepewnoscRozszeLAMAX = 0.0;  // third pair; its meaning is the domain's
    double NiepewnoscRozszeLCPIK = 0.0;
    bool NiepWlasnaLab = false;      // the laboratory's own model instead of the components
    double NiepWlasnaProc = 0.0;
    double NiepWlasnaJedn = 0.0;
    int KrotnoscMiejsc = 0;
    int WynikMiejsc = 0;
    int OblNiepRozsz = 0;            // 1 standard, 2 expanded k = 2, 3 one-sided k = 1,65
    double GranicaOznaczalnosci = 0.0;
    double NDS = 0.0;
    double NDSCH = 0.0;
    double NDSP = 0.0;
    double PrzelicznikPPMnaMG = 0.0;
    std::optional<QString> POLE1D;
};

// The method block cannot be read (or holds a value no calculation can use).
QString methodReadErrorText();

// k of the reporting mode: 1 -> 1, 2 -> 2, 3 -> 1,65; nullopt for any other value (the
// method editor offers only these three; the stationary domains take 0 for the rest).
std::optional<double> coverageFactor(int uncertaintyMode);

// k, or the method-block error naming `OblNiepRozsz` for a mode outside 1 to 3: for the
// domains whose rules leave k undefined there, a result with an invented k is no result.
double requireCoverageFactor(int uncertaintyMode);

// The laboratory's own model: U = k * (X * NiepWlasnaProc / 100 + NiepWlasnaJedn).
double ownModelUncertainty(double k, double ownPercent, double ownUnits, double x);
double ownModelUncertainty(double k, const MethodBlock& method, double x);

// The opening bracket that results windows, protocols and cards put before an uncertainty:
// "(±" for modes 1 and 2, "(+" for 3 and any other value.
QString uncertaintyMark(int uncertaintyMode);

// The protocols' footnote of the reporting mode (any other value: the designed text).
QString protocolFootnote(int uncertaintyMode);

// The test report writes an uncertainty as "(+" value ")" in mode 3 and "±" value otherwise;
// `value` is already in its number form.
QString reportUncertainty(int uncertaintyMode, const QString& value);

// The test report's footnote; nullopt for a mode outside 1 to 3 (the placeholder stays).
std::optional<QString> reportFootnote(int uncertaintyMode);

// Two-sided 95 % quantile of Student's t for 1 to 29 degrees of freedom; more than 29
// takes the value for 29. Fewer than 1 is a caller's fault (std::invalid_argument).
double studentT95(int degreesOfFreedom);

// t for a series of n values: n - 1 degrees of freedom, 29 from 30 values on (n >= 2).
double studentT95ForCount(int n);

}  // namespace domains

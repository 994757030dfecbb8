// Chemical agents by direct-reading instruments (GT): the evaluation of one workplace's ppm
// readings into geometric means with Student t limits, the 8-hour index against NDS and the
// two highest short-term values against NDSCh, all converted to mg/m³.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace direct_reading {

// A CHEMTOKWYNIKI row: exposure time and readings list in ppm.
struct Activity {
    std::optional<double> CzasNarazenia;
    QString Stezenie;
};

// A CHEMTOKCHWYNIKI row: only its readings enter the evaluation.
struct Process {
    QString Stezenie;
};

struct ActivityResult {
    double Xg = 0.0;  // mg/m³
    double GG = 0.0;
    double DG = 0.0;
};

struct ProcessResult {
    double Xg = 0.0;
    double UXg = 0.0;
};

struct Result {
    std::vector<ActivityResult> activities;
    std::vector<ProcessResult> processes;
    double TeX = 0.0;
    std::optional<QString> Xg;  // the 8-hour index as text; empty without exposure time
    std::optional<double> UXg;
    std::optional<double> KXg;
    double GG = 0.0;
    double DG = 0.0;
    airborne::ShortTermIndex highest;  // X1Ch, UX1Ch, KX1Ch
    airborne::ShortTermIndex second;   // X2Ch, UX2Ch, KX2Ch
    std::optional<QString> notice;
};

// The evaluation of "Oblicz". Throws domains::CalcError: no activity; the method block; the
// readings check (`CheckDataGT`); a list without any reading; a conversion factor of 0; a
// reading of 0 counted as itself (its logarithm).
Result Oblicz(const std::vector<Activity>& activities, const std::vector<Process>& processes,
              const domains::MethodBlock& method);

}  // namespace direct_reading

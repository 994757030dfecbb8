// Chemical agents by stationary sampling (CS): the evaluation of one workplace's activities
// (log-normal samples, 95 % limits) into the 8-hour index against NDS and the two highest
// short-term concentrations against NDSCh.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <optional>
#include <vector>

namespace stationary_chemical {

// A CHEMSTMAS or CHEMSTCHMAS sample: `Mo` mg found in it, `CzasPob` minutes.
struct Sample {
    double Mo = 0.0;
    double CzasPob = 0.0;
};

// A CHEMSTWYNIKI or CHEMSTCHWYNIKI row with its samples.
struct Activity {
    std::optional<double> CzasNarazenia;
    std::vector<Sample> samples;
};

// The CHEMSTZLEC fields the evaluation reads.
struct Workplace {
    std::optional<double> PrzeplywC;
    std::optional<double> PrzeplywCh;
    std::optional<bool> PrzeliczajNaNorm;
    std::optional<double> Temp;
    std::optional<double> Cisn;
};

// What a CHEMSTCHWYNIKI row stores: its samples' `X`, and `Xg`, `UXg` (with the volume
// conversion), empty when the series has no flow.
struct ShortTermRow {
    std::vector<double> X;
    std::optional<double> Xg;
    std::optional<double> UXg;
};

struct Result {
    std::vector<airborne::ActivityRow> activities;  // CHEMSTWYNIKI: `Xg`, `GG`, `DG` without conversion
    std::vector<ShortTermRow> shortTerm;
    airborne::StationaryIndex index;   // TeX, Xg, UXg, KXg, GG, DG
    airborne::ShortTermIndex highest;  // X1Ch, UX1Ch, KX1Ch
    airborne::ShortTermIndex second;   // X2Ch, UX2Ch, KX2Ch
    std::optional<QString> notice;
};

// `TForm66.SprawdzDane`: an activity of a table whose flow is filled needs samples and a time.
std::optional<domains::CalcError> SprawdzDane(const std::vector<Activity>& activities,
                                              const std::vector<Activity>& shortTerm, const Workplace& workplace);

// The evaluation of "Oblicz". Throws domains::CalcError: no NDS activity; the method block
// (POLE1D); the check above; a pressure of 0 with the conversion on; a sample whose
// concentration has no logarithm (a flow or time of 0, a mass of 0).
Result Oblicz(const std::vector<Activity>& activities, const std::vector<Activity>& shortTerm,
              const Workplace& workplace, const domains::MethodBlock& method);

}  // namespace stationary_chemical

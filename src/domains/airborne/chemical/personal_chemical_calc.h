// Chemical agents by personal sampling (CD): the evaluation of one workplace's 8-hour samples
// into the exposure index against NDS and of its short-term samples into the two highest
// 15-minute concentrations against NDSCh.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace personal_chemical {

// A CHEMDIWYNIKI row (mass `MoC`) or a CHEMDICHWYNIKI row (mass `MoCh`).
struct Sample {
    double CzasPobierania = 0.0;
    double Mo = 0.0;
};

// The CHEMDIZLEC fields the evaluation reads.
struct Workplace {
    std::optional<double> PrzeplywC;
    std::optional<double> PrzeplywCh;
    std::optional<bool> CzasPobRow;
    std::optional<double> CzasEksp;
    std::optional<bool> PrzeliczajNaNorm;
    std::optional<double> Temp;
    std::optional<double> Cisn;
};

struct ShortTermResult {
    std::optional<double> XCh;   // empty when the sampling time is 0
    std::optional<double> UXCh;
};

struct Result {
    std::vector<std::optional<double>> XC;  // per 8-hour sample; empty when its time is 0
    std::vector<ShortTermResult> shortTerm;
    airborne::ExposureIndex index;  // TeC, Cw, UCw, KCw
    airborne::ShortTermIndex highest;  // CwChP, UCwChP, KCwChP
    airborne::ShortTermIndex second;   // CwChD, UCwChD, KCwChD
    QStringList warnings;           // a short-term sample longer than 15 minutes, one per sample
    std::optional<QString> notice;  // a sample with a time was below the limit
};

// The evaluation of "Oblicz". Throws domains::CalcError: no 8-hour sample; the method block;
// an empty flow of a table whose sample has a time; a flow or pressure of 0, or a mass of 0
// after substitution (a division by zero).
// Each warning also goes to `met` as it is met, so that a stop after it does not lose it.
Result Oblicz(const std::vector<Sample>& samples, const std::vector<Sample>& shortTermSamples,
              const Workplace& workplace, const domains::MethodBlock& method, QStringList* met = nullptr);

}  // namespace personal_chemical

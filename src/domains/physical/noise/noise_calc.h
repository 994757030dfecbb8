// Workplace noise: the daily (or weekly) exposure level from the task readings, the maximum
// and peak levels, their multiples of the limits and their uncertainties (ISO 9612,
// task-based), and the levels of an octave spectrum.
#pragma once

#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace noise {

// One task row of HALWYNIKI (HALWIKWYNIKI for weekly exposure): its readings lists.
struct Task {
    QString CzasEksp;  // durations Tm, min
    QString LAEQi;     // equivalent levels of the task, dB
    QString LAMaks;    // maximum levels, dB
    QString LCPIK;     // peak levels, dB
};

// HS: the 8-hour day (T0 = 480 min); HW: the 40-hour week (T0 = 2400 min).
enum class Exposure { Daily, Weekly };
double referenceDuration(Exposure exposure);

struct TaskResult {
    double LAEQj = 0;  // equivalent level of the task
    double LEX8j = 0;  // its contribution to the exposure level
    double LMax = 0;   // largest maximum level
    double LPik = 0;   // largest peak level
};

// Everything "Oblicz" posts: the task rows and the workplace record (HALZLEC / HALWIKZLEC).
struct Result {
    std::vector<TaskResult> tasks;
    double Te = 0;
    double LAEQTe = 0;
    double LEX8h = 0;  // L EX,8h, or L EX,w for weekly exposure
    double LMaks = 0;
    double LCPIK = 0;
    double KLEX8h = 0;
    double KLMaks = 0;
    double KLCPIK = 0;
    double ULEX8h = 0;
    double ULAEQTe = 0;
    double ULMaks = 0;
    double ULCPIK = 0;
};

// The check before "Oblicz" (the same for HS and HW): every reading of every task converts;
// a short LAEQi list spanning more than 3,0 dB is warned about.
domains::DataCheck SprawdzDane(const std::vector<Task>& tasks, Exposure exposure = Exposure::Daily);

// The calculation. Throws domains::CalcError when there are no tasks, when a reading does
// not convert (the check's message) or when a task lasts 0 minutes (no contribution).
Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method, Exposure exposure = Exposure::Daily);

// Octave bands 31,5 Hz ... 16 kHz (W31Hz ... W16kHz); an empty band counts as 0 dB.
inline constexpr std::array<double, 10> KorekcjaA{39.4, 26.2, 16.1, 8.6, 3.2, 0.0, -1.2, -1.0, 1.1, 6.6};
inline constexpr std::array<double, 10> KorekcjaC{3.0, 0.8, 0.2, 0.0, 0.0, 0.0, 0.1, 0.7, 2.9, 8.5};

struct SpectrumResult {
    double LA = 0;
    double LC = 0;
    double LLIN = 0;
    double DCA = 0;  // LC - LA
    // The four boxes of the spectrum window, with 2 decimals.
    QString textLA, textLC, textLLIN, textDCA;
};

SpectrumResult ComputeSpectrum(const std::array<std::optional<double>, 10>& bands);

}  // namespace noise

/*
 * Calculates noise exposure from the readings of each task, for a daily or a weekly reference
 * time, and separately the overall levels of an octave spectrum. Oblicz() converts and checks the
 * readings first, then works out mean durations, maxima and peaks, energy-averaged levels and
 * finally uncertainties, each stage using the one before. SprawdzDane() runs the same check
 * without keeping the numbers. Every result passes a finiteness test before it is returned, and
 * errors carry the table, row and field they concern.
 */
#include "domains/physical/noise/noise_calc.h"

#include "domains/uncertainty_calc.h"
#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace noise {
namespace {

using domains::CalcError;
using domains::ReadingsCheck;

const QString kNoRows = QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń.");
const QString kHead = QStringLiteral("Błąd danych: kolumna ");
const QString kTail = QStringLiteral(" ! Popraw dane.");

QString taskTable(Exposure exposure)
{
    return exposure == Exposure::Daily ? QStringLiteral("HALWYNIKI") : QStringLiteral("HALWIKWYNIKI");
}

// The converted readings of one task.
struct TaskReadings {
    // Entry j belongs to task j. The correspondence holds only after a passed check, because the
    // loop in check() stops at the first failing row.
    std::vector<double> durations, levels, maxima, peaks;
};

// Runs the check; fills `readings` when it is given and every reading converts.
domains::DataCheck check(const std::vector<Task>& tasks, Exposure exposure, std::vector<TaskReadings>* readings)
{
    ReadingsCheck c(taskTable(exposure), kHead, kTail);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Task& t = tasks[i];
        const auto durations = c.cell(row, 2, QStringLiteral("CzasEksp"), t.CzasEksp);
        const auto levels = c.cell(row, 3, QStringLiteral("LAEQi"), t.LAEQi);
        const auto maxima = c.cell(row, 4, QStringLiteral("LAMaks"), t.LAMaks);
        const auto peaks = c.cell(row, 5, QStringLiteral("LCPIK"), t.LCPIK);
        // The converted lists are dereferenced below, so a failed cell has to end the loop here.
        // The range warning that follows applies to at most three readings: 80.0, 82.0 and 83.5
        // differ by 3.5 and give a warning, while four readings with the same spread do not. A
        // warning does not stop the loop.
        if (c.failed())
            break;
        // The range warning comes after the row's lists, as the window shows it.
        if (levels->size() <= 3 && domains::readingsRange(*levels) > 3.0)
            c.warn(QStringLiteral("Różnica między największym a najmniejszym zmierzonym poziomem ciśnienia "
                                  "akustycznego przekracza 3,0 dB, w: kolumnie 3, wiersz ")
                   + QString::number(row) + kTail);
        if (readings)
            readings->push_back({*durations, *levels, *maxima, *peaks});
    }
    return c.result();
}

QString workplaceTable(Exposure exposure)
{
    return exposure == Exposure::Daily ? QStringLiteral("HALZLEC") : QStringLiteral("HALWIKZLEC");
}

// Readings so large that the arithmetic overflows give no result to post.
const Result& verifyFinite(const Result& r, Exposure exposure)
{
    // Task values are reported with a row counted from 1, and the workplace totals with row 0. The
    // reference passed in is returned, so callers can finish with a single return statement.
    const QString tasks = taskTable(exposure);
    for (std::size_t i = 0; i < r.tasks.size(); ++i) {
        const TaskResult& t = r.tasks[i];
        const int row = static_cast<int>(i) + 1;
        for (const auto& [value, field] : {std::pair{t.LAEQj, "LAEQj"}, {t.LEX8j, "LEX8j"}, {t.LMax, "LMax"},
                                           {t.LPik, "LPik"}})
            domains::requireFinite(value, tasks, row, QString::fromLatin1(field));
    }
    const QString place = workplaceTable(exposure);
    for (const auto& [value, field] :
         {std::pair{r.Te, "Te"}, {r.LAEQTe, "LAEQTe"}, {r.LEX8h, "LEX8h"}, {r.LMaks, "LMaks"}, {r.LCPIK, "LCPIK"},
          {r.KLEX8h, "KLEX8h"}, {r.KLMaks, "KLMaks"}, {r.KLCPIK, "KLCPIK"}, {r.ULEX8h, "ULEX8h"},
          {r.ULAEQTe, "ULAEQTe"}, {r.ULMaks, "ULMaks"}, {r.ULCPIK, "ULCPIK"}})
        domains::requireFinite(value, place, 0, QString::fromLatin1(field));
    return r;
}

double maxFromZero(const std::vector<double>& values)
{
    // Starting from 0 means an empty list, or one with only negative values, gives 0 and not an
    // error.
    double m = 0.0;
    for (double v : values)
        if (v > m)
            m = v;
    return m;
}

}  // namespace

double referenceDuration(Exposure exposure)
{
    // Minutes in the reference time: 8 h × 60 = 480 for a day, and five such days, 2400, for a
    // week.
    return exposure == Exposure::Daily ? 480.0 : 2400.0;
}

domains::DataCheck SprawdzDane(const std::vector<Task>& tasks, Exposure exposure)
{
    return check(tasks, exposure, nullptr);
}

Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method, Exposure exposure)
{
    const QString table = taskTable(exposure);
    if (tasks.empty())
        throw CalcError(kNoRows, table);
    // Taken before the readings are checked, so an unusable coverage factor is reported ahead of
    // any error in the rows.
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    std::vector<TaskReadings> readings;
    // Past the throw below, readings has exactly one entry per task, which the loops over n rely
    // on.
    const auto verdict = check(tasks, exposure, &readings);
    if (!verdict.passed())
        throw *verdict.error;
    const double t0 = referenceDuration(exposure);
    const std::size_t n = tasks.size();

    Result r;
    r.tasks.resize(n);
    std::vector<double> tm(n), u1a(n), u1b(n);

    // Durations: a task of 0 minutes has no contribution (lg 0) and no time coefficient.
    for (std::size_t j = 0; j < n; ++j) {
        // Mean duration and its standard error. The mean must be above 0, since its logarithm is
        // taken later and the uncertainty divides by it.
        tm[j] = domains::mean(readings[j].durations);
        u1b[j] = domains::meanStdError(readings[j].durations);
        if (!(tm[j] > 0.0))
            throw CalcError(kHead + QStringLiteral("2, wiersz ") + QString::number(j + 1)
                                + QStringLiteral(" ! Czas trwania czynności Tm jest równy 0. Popraw dane."),
                            table, static_cast<int>(j) + 1, QStringLiteral("CzasEksp"));
        r.Te += tm[j];
    }

    for (std::size_t j = 0; j < n; ++j) {
        r.tasks[j].LMax = maxFromZero(readings[j].maxima);
        r.LMaks = std::max(r.LMaks, r.tasks[j].LMax);
    }
    // Ratio to the limit of 115 dB, with 20 in the divisor because it compares pressures: 115
    // gives 1, 121 gives about 2 and 95 gives 0.1. KLCPIK does the same with 135 dB.
    r.KLMaks = std::pow(10.0, (r.LMaks - 115.0) / 20.0);
    for (std::size_t j = 0; j < n; ++j) {
        r.tasks[j].LPik = maxFromZero(readings[j].peaks);
        r.LCPIK = std::max(r.LCPIK, r.tasks[j].LPik);
    }
    r.KLCPIK = std::pow(10.0, (r.LCPIK - 135.0) / 20.0);

    double s = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        TaskResult& t = r.tasks[j];
        // The task's level is an energy mean, not an arithmetic one. LEX8j then scales it to the
        // reference time: 240 of 480 minutes at 90 dB gives 90 − 3.01, about 87.0 dB.
        t.LAEQj = domains::energyMeanLevel(readings[j].levels);
        t.LEX8j = t.LAEQj + 10.0 * std::log10(tm[j] / t0);
        u1a[j] = domains::meanStdError(readings[j].levels);
        s += tm[j] * std::pow(10.0, 0.1 * t.LAEQj);
    }
    // Energy weighted by time. Two tasks of 240 minutes at 90 and 80 dB give a mean of 5.5e8, so
    // LAEQTe is about 87.4 dB. With Te equal to the reference time LEX8h is the same; a shorter Te
    // lowers it.
    r.LAEQTe = 10.0 * std::log10(s / r.Te);
    r.LEX8h = r.LAEQTe + 10.0 * std::log10(r.Te / t0);
    // Here the divisor is 10, because exposure is compared as energy: 88 dB against the limit of
    // 85 gives about 2.
    r.KLEX8h = std::pow(10.0, (r.LEX8h - 85.0) / 10.0);

    // With the laboratory's own model each uncertainty depends only on the result and the method,
    // so the contributions of the tasks below are skipped.
    if (method.NiepWlasnaLab) {
        const auto own = [&](double x) {
            return domains::ownModelUncertainty(k, method, x);
        };
        r.ULEX8h = own(r.LEX8h);
        r.ULAEQTe = own(r.LAEQTe);
        r.ULMaks = own(r.LMaks);
        r.ULCPIK = own(r.LCPIK);
        return verifyFinite(r, exposure);
    }
    // These two come straight from the method's values times the coverage factor; the spread of
    // the readings plays no part.
    r.ULMaks = k * method.NiepewnoscRozszeLAMAX;
    r.ULCPIK = k * method.NiepewnoscRozszeLCPIK;
    const double b = method.NiepewnoscBwJedn;
    const double p = method.NiepewnoscBwProc;
    double u2Lex = 0.0;
    double u2Laeq = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const double laeq = r.tasks[j].LAEQj;
        // Share of the task in the total energy; the shares add up to 1. For the 90 and 80 dB
        // tasks above they are about 0.909 and 0.091, so the louder task dominates the
        // uncertainty. cc works out to the same share, because the reference time cancels in c as
        // Te does in cc.
        const double c = (tm[j] / t0) * std::pow(10.0, 0.1 * (laeq - r.LEX8h));
        const double cc = (tm[j] / r.Te) * std::pow(10.0, 0.1 * (laeq - r.LAEQTe));
        // Sensitivity to duration in dB per minute; 4.34 is 10/ln 10 rounded. For a share of 0.909
        // and 240 minutes it is about 0.0164.
        const double cb = 4.34 * c / tm[j];
        const double cbc = 4.34 * cc / tm[j];
        const double pLex = p * r.LEX8h / 100.0;
        const double pLaeq = p * r.LAEQTe / 100.0;
        // Contributions are added as squares: spread of the levels, the method's type B part in
        // dB, its percentage part taken from the result, and the spread of the durations. Only the
        // percentage part makes the two sums differ. The root and the factor k are applied after
        // the loop.
        u2Lex += c * c * (u1a[j] * u1a[j] + b * b + pLex * pLex) + (cb * u1b[j]) * (cb * u1b[j]);
        u2Laeq += cc * cc * (u1a[j] * u1a[j] + b * b + pLaeq * pLaeq) + (cbc * u1b[j]) * (cbc * u1b[j]);
    }
    r.ULEX8h = k * std::sqrt(u2Lex);
    r.ULAEQTe = k * std::sqrt(u2Laeq);
    return verifyFinite(r, exposure);
}

SpectrumResult ComputeSpectrum(const std::array<std::optional<double>, 10>& bands)
{
    double sLin = 0.0, sA = 0.0, sC = 0.0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // A band without a value counts as 0 dB, which still adds 1 to the sum: ten empty bands
        // give an LLIN of 10 dB. The sums therefore stay above zero and the logarithms are
        // defined.
        const double l = bands[i].value_or(0.0);
        sLin += std::pow(10.0, 0.1 * l);
        // The corrections are subtracted, so a positive entry in KorekcjaA or KorekcjaC lowers its
        // band.
        sA += std::pow(10.0, 0.1 * (l - KorekcjaA[i]));
        sC += std::pow(10.0, 0.1 * (l - KorekcjaC[i]));
    }
    SpectrumResult r;
    r.LLIN = 10.0 * std::log10(sLin);
    r.LA = 10.0 * std::log10(sA);
    r.LC = 10.0 * std::log10(sC);
    r.DCA = r.LC - r.LA;
    for (const auto& [value, name] : {std::pair{r.LA, "L A"}, {r.LC, "L C"}, {r.LLIN, "L LIN"}, {r.DCA, "D CA"}})
        domains::requireFinite(value, QStringLiteral("HALWYNWIDMO"), 0, QString::fromLatin1(name));
    // The texts are made after the finiteness test and rounded to two decimals; the numeric fields
    // keep full precision.
    r.textLA = kit::text::formatFixed(r.LA, 2);
    r.textLC = kit::text::formatFixed(r.LC, 2);
    r.textLLIN = kit::text::formatFixed(r.LLIN, 2);
    r.textDCA = kit::text::formatFixed(r.DCA, 2);
    return r;
}

}  // namespace noise

/*
 * Calculates the daily whole-body vibration exposure A(8) of a workplace, its short-exposure
 * maximum and their expanded uncertainties from the readings of its tasks. Oblicz parses and
 * checks the cells, reduces each axis of each task to one value, sums over the tasks and takes the
 * axis with the largest weighted exposure as the result. Uncertainty then follows one of two
 * routes, chosen by the method, and overflowing results are rejected before anything is returned.
 * SprawdzDane runs the same check without calculating.
 */
#include "domains/physical/vibration/whole_body_calc.h"

#include "domains/physical/vibration/vibration_calc.h"
#include "domains/result_text.h"

#include <array>
#include <cmath>
#include <utility>

namespace vibration::wholebody {
namespace {

using domains::CalcError;

const QString kTable = QStringLiteral("DRGOGWYNIKI");
const QString kHead = QStringLiteral("Błąd danych: kolumna ");
const QString kTail = QStringLiteral(" ! Popraw dane.");
// Eight hours in minutes, so task durations must be in minutes too.
constexpr double kT0 = 480.0;
constexpr double kDailyLimit = 0.8;
constexpr double kShortLimit = 3.2;
constexpr double kShortTask = 30.0;
// Factors for x, y and z: the two horizontal axes count 1.4 times.
constexpr std::array<double, 3> kWeight{1.4, 1.4, 1.0};
const std::array<QString, 3> kAxisField{QStringLiteral("Ax"), QStringLiteral("Ay"), QStringLiteral("Az")};

// The parsed numbers of one task; its position in the vector equals the position of the task.
struct TaskReadings {
    std::vector<double> durations;
    std::array<std::vector<double>, 3> axes;
};

// Stops at the first bad row. With a null readings pointer only the verdict is produced; otherwise
// one entry per accepted row is appended, so the list is complete only when the check passes.
domains::DataCheck check(const std::vector<Task>& tasks, std::vector<TaskReadings>* readings)
{
    domains::ReadingsCheck c(kTable, kHead, kTail);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Rows are counted from 1 for the user, and the numbers 3 to 6 below are the column
        // positions quoted in error messages.
        const int row = static_cast<int>(i) + 1;
        const Task& t = tasks[i];
        const auto durations = c.filledCell(row, 3, QStringLiteral("CzasEksp"), t.CzasEksp);
        const auto x = c.filledCell(row, 4, kAxisField[0], t.Ax);
        const auto y = c.filledCell(row, 5, kAxisField[1], t.Ay);
        const auto z = c.filledCell(row, 6, kAxisField[2], t.Az);
        if (c.failed())
            break;
        if (readings)
            readings->push_back({*durations, {*x, *y, *z}});
    }
    return c.result();
}

}  // namespace

domains::DataCheck SprawdzDane(const std::vector<Task>& tasks)
{
    return check(tasks, nullptr);
}

// Throws CalcError for an empty task list, for bad cells and for zeros that the uncertainty would
// divide by. The result is returned only when everything has succeeded.
Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method)
{
    if (tasks.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kTable);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    std::vector<TaskReadings> readings;
    if (const auto verdict = check(tasks, &readings); !verdict.passed())
        throw *verdict.error;

    const double loq = method.GranicaOznaczalnosci;
    const std::size_t n = tasks.size();
    Result r;
    r.tasks.resize(n);
    std::vector<double> ti(n), sTi(n);
    std::vector<std::array<AxisValue, 3>> aw(n);
    bool replaced = false;

    // Repeated duration readings are averaged per task, and Te is the sum of these averages.
    for (std::size_t i = 0; i < n; ++i) {
        ti[i] = domains::mean(readings[i].durations);
        sTi[i] = domains::meanStdError(readings[i].durations);
        r.Te += ti[i];
    }
    std::array<double, 3> sums{};
    double amax = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<double, 3> udz{};
        for (std::size_t a = 0; a < 3; ++a) {
            aw[i][a] = axisValue(readings[i].axes[a], loq);
            replaced = replaced || aw[i][a].replaced;
            // The task's own share of the daily exposure: an x value of 0.5 m/s² over 120 min
            // gives 1.4 * 0.5 * sqrt(120 / 480) = 0.35.
            udz[a] = kWeight[a] * aw[i][a].rms * std::sqrt(ti[i] / kT0);
            // Left unweighted on purpose of the formula below, which applies the axis factor once,
            // outside the root.
            sums[a] += aw[i][a].rms * aw[i][a].rms * ti[i];
            // The largest weighted axis value among tasks of at most 30 min, with exactly 30
            // included. An x value of 2.0 gives 2.8 here, whatever the duration.
            if (ti[i] <= kShortTask && kWeight[a] * aw[i][a].rms > amax)
                amax = kWeight[a] * aw[i][a].rms;
        }
        r.tasks[i] = {aw[i][0].rms, aw[i][1].rms, aw[i][2].rms, udz[0], udz[1], udz[2]};
    }

    std::array<double, 3> a8{};
    for (std::size_t a = 0; a < 3; ++a)
        a8[a] = kWeight[a] * std::sqrt(sums[a] / kT0);
    r.AX8h = a8[0];
    r.AY8h = a8[1];
    r.AZ8h = a8[2];
    // Ratio to the daily limit of 0.8, so 0.4 m/s² gives 0.5 and anything above 1 exceeds the
    // limit.
    r.KAX8h = r.AX8h / kDailyLimit;
    r.KAY8h = r.AY8h / kDailyLimit;
    r.KAZ8h = r.AZ8h / kDailyLimit;
    // Ties go to x before y before z.
    if (r.AX8h >= r.AY8h && r.AX8h >= r.AZ8h)
        r.dominant = Axis::X;
    else if (r.AY8h > r.AX8h && r.AY8h >= r.AZ8h)
        r.dominant = Axis::Y;
    else
        r.dominant = Axis::Z;
    const auto d = static_cast<std::size_t>(r.dominant);
    r.A8h = a8[d];
    r.KA8h = r.A8h / kDailyLimit;
    // AMax and KAMax stay unset, not zero, when no short task has a positive value.
    if (amax > 0.0) {
        r.AMax = amax;
        r.KAMax = amax / kShortLimit;
    }

    // Filled by either branch below; the dominant axis then supplies UA8h.
    std::array<double, 3> u8{};
    if (method.NiepWlasnaLab) {
        for (std::size_t a = 0; a < 3; ++a)
            u8[a] = domains::ownModelUncertainty(k, method, a8[a]);
        if (amax > 0.0)
            r.UamAX = domains::ownModelUncertainty(k, method, amax);
    } else {
        const double uAbs = method.NiepewnoscBwJedn;
        const double uRel = method.NiepewnoscBwProc;
        // This route needs a positive exposure on all three axes, not just the dominant one. The
        // column in the message is 4 + a, matching the numbering in check().
        for (std::size_t a = 0; a < 3; ++a) {
            // The coefficients divide by the axis value and by each duration.
            if (!(a8[a] > 0.0))
                throw CalcError(QStringLiteral("Dzienna ekspozycja A") + kAxisField[a].right(1).toLower()
                                    + QStringLiteral("(8) jest równa 0 - nie można obliczyć jej niepewności. "
                                                     "Popraw dane w kolumnie ")
                                    + QString::number(4 + a) + QLatin1Char('.'),
                                kTable, 0, kAxisField[a]);
            double u2 = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                if (!(ti[i] > 0.0))
                    throw CalcError(kHead + QStringLiteral("3, wiersz ") + QString::number(i + 1)
                                        + QStringLiteral(" ! Czas trwania czynności Ti jest równy 0. Popraw dane."),
                                    kTable, static_cast<int>(i) + 1, QStringLiteral("CzasEksp"));
                const double w = aw[i][a].rms;
                // Sensitivity of the daily exposure to this task's acceleration, the partial
                // derivative of the A(8) formula. A single 480 min task with x = 0.5 has a8 = 0.7,
                // so c = 1.96 * 480 * 0.5 / (480 * 0.7) = 1.4.
                const double c = kWeight[a] * kWeight[a] * ti[i] * w / (kT0 * a8[a]);
                // The matching derivative by duration; it divides by ti, which is why a zero
                // duration is refused first.
                const double cT = c * w / (2.0 * ti[i]);
                const double s = aw[i][a].spread;
                const double rel = uRel * w / 100.0;
                // Adds variances: spread of the readings, absolute and percentage instrument
                // parts, then the spread of the durations. The coverage factor k is applied once,
                // after the root.
                u2 += c * c * (s * s + uAbs * uAbs + rel * rel) + (cT * sTi[i]) * (cT * sTi[i]);
            }
            u8[a] = k * std::sqrt(u2);
        }
        if (amax > 0.0) {
            // Only the instrument parts enter here; the spread of the readings behind amax is not
            // included.
            const double rel = uRel * amax / 100.0;
            r.UamAX = k * std::sqrt(uAbs * uAbs + rel * rel);
        }
    }
    r.UAX8h = u8[0];
    r.UAY8h = u8[1];
    r.UAZ8h = u8[2];
    r.UA8h = u8[d];
    if (replaced)
        r.notice = domains::belowLoqNotice(loq, QString(), 1, domains::HalfWording::LowerLimitValue);

    // Readings so large that the arithmetic overflows give no result to post.
    for (std::size_t i = 0; i < n; ++i) {
        // A failure here is reported with the task's row and field, while the workplace totals
        // further down use row 0.
        const TaskResult& t = r.tasks[i];
        for (const auto& [value, field] : {std::pair{t.AxSr, "AxSr"}, {t.AySr, "AySr"}, {t.AzSr, "AzSr"},
                                           {t.UdzAx, "UdzAx"}, {t.UdzAy, "UdzAy"}, {t.UdzAz, "UdzAz"}})
            domains::requireFinite(value, kTable, static_cast<int>(i) + 1, QString::fromLatin1(field));
    }
    // Unset optional results are passed as 0, so a missing short-exposure value does not fail the
    // check.
    for (const auto& [value, field] :
         {std::pair{r.Te, "Te"}, {r.AX8h, "AX8h"}, {r.AY8h, "AY8h"}, {r.AZ8h, "AZ8h"}, {r.UAX8h, "UAX8h"},
          {r.UAY8h, "UAY8h"}, {r.UAZ8h, "UAZ8h"}, {r.KAX8h, "KAX8h"}, {r.KAY8h, "KAY8h"}, {r.KAZ8h, "KAZ8h"},
          {r.A8h, "A8h"}, {r.KA8h, "KA8h"}, {r.UA8h, "UA8h"}, {r.AMax.value_or(0), "AMax"},
          {r.KAMax.value_or(0), "KAMax"}, {r.UamAX.value_or(0), "UamAX"}})
        domains::requireFinite(value, QStringLiteral("DRGOGZLEC"), 0, QString::fromLatin1(field));
    return r;
}

}  // namespace vibration::wholebody

/*
 * Turns the text lists of acceleration readings into exposure figures for each hand. The check
 * converts the cells to numbers and stops at the first bad one; Oblicz runs the same check over
 * both hands, keeps the converted readings and feeds them to one evaluation per hand. That
 * evaluation goes from axis values to a vector total per task, then to the daily and short-term
 * figures with their uncertainties. Results are tested for finiteness before they are returned, so
 * a caller gets either a complete result or an exception.
 */
#include "domains/physical/vibration/hand_arm_calc.h"

#include "domains/physical/vibration/vibration_calc.h"
#include "domains/result_text.h"

#include <array>
#include <cmath>
#include <utility>

namespace vibration::handarm {
namespace {

using domains::CalcError;

const QString kTable = QStringLiteral("DRGMIWYNIKI");
const QString kHead = QStringLiteral("Błąd danych: kolumna ");
const QString kFirstTail = QStringLiteral(", tabela ręka pierwsza ! Popraw dane.");
const QString kSecondTail = QStringLiteral(", tabela ręka druga ! Popraw dane.");
// Reference time in minutes, 8 hours. Below it stand the two limits in m/s2 and the longest
// duration, in minutes, that still counts as a short task; the printouts repeat 2,8 and 11,2 as
// literal text, so a changed limit must be changed there too.
constexpr double kT0 = 480.0;
constexpr double kDailyLimit = 2.8;
constexpr double kShortLimit = 11.2;
constexpr double kShortTask = 30.0;

enum class Hand { First, Second };

// The pointers refer into the task itself, so the result must not outlive it.
std::array<const QString*, 3> axisTexts(const Task& t, Hand hand)
{
    if (hand == Hand::First)
        return {&t.AxRp, &t.AyRp, &t.AzRp};
    return {&t.AxRl, &t.AyRl, &t.AzRl};
}

std::array<QString, 3> axisFields(Hand hand)
{
    if (hand == Hand::First)
        return {QStringLiteral("AxRp"), QStringLiteral("AyRp"), QStringLiteral("AzRp")};
    return {QStringLiteral("AxRl"), QStringLiteral("AyRl"), QStringLiteral("AzRl")};
}

using AxisReadings = std::array<std::vector<double>, 3>;

// Converts one hand's axis lists of one task; nullopt once the check has failed.
std::optional<AxisReadings> convertAxes(domains::ReadingsCheck& c, int row, const Task& t, Hand hand)
{
    const auto fields = axisFields(hand);
    const auto texts = axisTexts(t, hand);
    AxisReadings axes;
    for (std::size_t a = 0; a < 3; ++a) {
        // Column numbers count from 1 as in the results grid: the x, y and z lists stand in
        // columns 4, 5 and 6 of either hand's grid, after the duration in column 3.
        const auto v = c.cell(row, 4 + static_cast<int>(a), fields[a], *texts[a]);
        if (!v)
            return std::nullopt;
        axes[a] = *v;
    }
    return axes;
}

struct Readings {
    std::vector<std::vector<double>> durations;
    std::vector<AxisReadings> first, second;
};

// The window's check; with `all` the second hand of every task is converted as well.
domains::DataCheck check(const std::vector<Task>& tasks, bool all, Readings* readings)
{
    Readings local;
    Readings& out = readings ? *readings : local;
    domains::ReadingsCheck c(kTable, kHead, kFirstTail);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const auto d = c.filledCell(row, 3, QStringLiteral("CzasEksp"), tasks[i].CzasEksp);
        const auto axes = d ? convertAxes(c, row, tasks[i], Hand::First) : std::nullopt;
        if (!axes)
            return c.result();
        out.durations.push_back(*d);
        out.first.push_back(*axes);
    }
    // Without `all`, only the first task decides whether the second hand is looked at. If its x
    // list is empty and task 2 has second-hand readings, these go unchecked here, but Oblicz still
    // converts them.
    if (!all && (tasks.empty() || tasks.front().AxRl.isEmpty()))
        return c.result();
    // From here on an error message names the table of the second hand.
    c.setTable(kTable, kHead, kSecondTail);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto axes = convertAxes(c, static_cast<int>(i) + 1, tasks[i], Hand::Second);
        if (!axes)
            break;
        out.second.push_back(*axes);
    }
    return c.result();
}

HandResult evaluate(const std::vector<Task>& tasks, Hand hand, const std::vector<std::vector<double>>& durations,
                    const std::vector<AxisReadings>& axes, const domains::MethodBlock& method, double k,
                    bool& replaced)
{
    const std::size_t n = tasks.size();
    const double loq = method.GranicaOznaczalnosci;
    std::vector<double> ti(n), uTi(n), ahv(n), uAhv(n);
    double te = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ti[i] = domains::mean(durations[i]);
        uTi[i] = domains::meanStdError(durations[i]);
        const auto texts = axisTexts(tasks[i], hand);
        // Te counts the duration of a task only if all three axis lists of this hand are filled
        // in.
        if (!texts[0]->isEmpty() && !texts[1]->isEmpty() && !texts[2]->isEmpty())
            te += ti[i];
    }

    HandResult h;
    h.tasks.resize(n);
    double sum = 0.0;
    double a30 = 0.0;
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<AxisValue, 3> v;
        double uNum = 0.0;
        for (std::size_t a = 0; a < 3; ++a) {
            v[a] = axisValue(axes[i][a], loq);
            replaced = replaced || v[a].replaced;
            // The relative part is a percentage of the axis value: 10 % of 2.0 m/s2 gives 0.2. It
            // is added in squares to the spread of the readings and the absolute part.
            const double rel = method.NiepewnoscBwProc * v[a].rms / 100.0;
            const double u2 = v[a].spread * v[a].spread + method.NiepewnoscBwJedn * method.NiepewnoscBwJedn + rel * rel;
            uNum += v[a].rms * v[a].rms * u2;
        }
        // Root of the sum of squares over the axes: 2, 1 and 2 give 3. The uncertainty is
        // propagated through the same formula; with 0.1 on each axis uNum is 0.09, and 0.3 / 3
        // gives 0.1. A zero total would divide by zero, hence the test.
        ahv[i] = std::sqrt(v[0].rms * v[0].rms + v[1].rms * v[1].rms + v[2].rms * v[2].rms);
        uAhv[i] = ahv[i] > 0.0 ? std::sqrt(uNum) / ahv[i] : 0.0;
        // The first hand gets values even when they are zero, while a second-hand task without
        // vibration stays nullopt so that its fields are emptied. For a total of 3 over 120
        // minutes the partial exposure is 3 * sqrt(120 / 480) = 1.5.
        if (hand == Hand::First || ahv[i] > 0.0)
            h.tasks[i] = TaskHand{v[0].rms, v[1].rms, v[2].rms, ahv[i], ahv[i] * std::sqrt(ti[i] / kT0)};
        sum += ahv[i] * ahv[i] * ti[i];
        // Keeps the largest total among tasks of at most 30 minutes; m remembers its row for the
        // uncertainty below and has meaning only when a30 is above zero. Of equal totals the first
        // one wins.
        if (ti[i] <= kShortTask && ahv[i] > a30) {
            a30 = ahv[i];
            m = i;
        }
    }
    const double a8 = std::sqrt(sum / kT0);

    // A second hand without exposure keeps every station field empty.
    if (hand == Hand::Second && !(a8 > 0.0))
        return h;
    h.Te = te;
    h.A8h = a8;
    h.KA8h = a8 / kDailyLimit;
    if (a30 > 0.0) {
        h.A30m = a30;
        h.KA30m = a30 / kShortLimit;
    }

    // With the laboratory's own model the uncertainties come from the finished figures, and the
    // propagation below is skipped.
    if (method.NiepWlasnaLab) {
        h.UA8h = domains::ownModelUncertainty(k, method, a8);
        if (a30 > 0.0)
            h.UA30m = domains::ownModelUncertainty(k, method, a30);
        return h;
    }
    double u2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Sensitivity of A(8) to the task's total and then to its duration. With one task of 3
        // m/s2 over 120 minutes A(8) is 1.5, so ca = 120 * 3 / (480 * 1.5) = 0.5 and cT = 0.5 * 3
        // / 240 = 0.00625.
        const double ca = a8 > 0.0 ? ti[i] * ahv[i] / (kT0 * a8) : 0.0;
        const double cT = ti[i] > 0.0 ? ca * ahv[i] / (2.0 * ti[i]) : 0.0;
        u2 += ca * ca * uAhv[i] * uAhv[i] + (cT * uTi[i]) * (cT * uTi[i]);
    }
    h.UA8h = k * std::sqrt(u2);
    if (a30 > 0.0)
        h.UA30m = k * uAhv[m];
    return h;
}


// Readings so large that the arithmetic overflows give no result to post.
void verifyFinite(const HandResult& h, const char* hand)
{
    const auto field = [&](const char* name) { return QString::fromLatin1(name) + QLatin1String(hand); };
    for (std::size_t i = 0; i < h.tasks.size(); ++i) {
        if (!h.tasks[i])
            continue;
        const TaskHand& t = *h.tasks[i];
        for (const auto& [value, name] : {std::pair{t.AxSr, "AxSr"}, {t.AySr, "AySr"}, {t.AzSr, "AzSr"},
                                          {t.Av, "Av"}, {t.UdzAv, "UdzAv"}})
            domains::requireFinite(value, kTable, static_cast<int>(i) + 1, field(name));
    }
    // An emptied field is tested as 0 and so passes; row 0 marks a value of the workplace record,
    // not of a task.
    for (const auto& [value, name] : {std::pair{h.Te, "Te"}, {h.A8h, "A8h"}, {h.KA8h, "KA8h"}, {h.UA8h, "UA8h"},
                                      {h.A30m, "A30m"}, {h.KA30m, "KA30m"}, {h.UA30m, "UA30m"}})
        domains::requireFinite(value.value_or(0), QStringLiteral("DRGMIZLEC"), 0, field(name));
}

}  // namespace

domains::DataCheck SprawdzDane(const std::vector<Task>& tasks)
{
    return check(tasks, false, nullptr);
}

Result Oblicz(const std::vector<Task>& tasks, const domains::MethodBlock& method)
{
    if (tasks.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kTable);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    Readings readings;
    // Unlike SprawdzDane this always converts the second hand, because evaluate indexes its axis
    // lists for every task.
    if (const auto verdict = check(tasks, true, &readings); !verdict.passed())
        throw *verdict.error;
    Result r;
    // Shared by both evaluations, so one notice covers replaced readings of either hand.
    bool replaced = false;
    r.first = evaluate(tasks, Hand::First, readings.durations, readings.first, method, k, replaced);
    r.second = evaluate(tasks, Hand::Second, readings.durations, readings.second, method, k, replaced);
    if (replaced)
        r.notice = domains::belowLoqNotice(method.GranicaOznaczalnosci, QString(), 1,
                                           domains::HalfWording::LowerLimitValue);
    verifyFinite(r.first, "Rp");
    verifyFinite(r.second, "Rl");
    return r;
}

}  // namespace vibration::handarm

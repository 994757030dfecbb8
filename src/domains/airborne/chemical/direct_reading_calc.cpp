/*
 * Turns lists of ppm readings into a shift-weighted index and the two highest short-term values.
 * Oblicz checks its input first, then has listStats reduce each list to a geometric mean with a
 * relative uncertainty. Activity means are weighted by exposure time, while process means are
 * ranked and passed to shortTermIndex. Means stay in ppm inside the loops and are multiplied by
 * the method's conversion factor when results are written. Bad input ends in a thrown CalcError,
 * so a caller gets a complete result or none.
 */
#include "domains/airborne/chemical/direct_reading_calc.h"

#include "domains/calc_error.h"
#include "domains/lognormal_calc.h"
#include "domains/readings.h"
#include "domains/result_text.h"

#include <cmath>

namespace direct_reading {

using domains::CalcError;

namespace {

// These names must stay equal to those in chemical_tables.cpp, because a CalcError carries them to
// tell which table holds the bad cell.
const QString kActivities = QStringLiteral("CHEMTOKWYNIKI");
const QString kProcesses = QStringLiteral("CHEMTOKCHWYNIKI");

// The name goes into the error's location, the caption into its message text.
struct Table {
    QString name;
    QString caption;
};

const Table kNds{kActivities, QStringLiteral("Ocena zgodności warunków pracy z NDS")};
const Table kNdsch{kProcesses, QStringLiteral("Ocena zgodności warunków pracy z NDSCh")};

// The geometric mean of one readings list and the terms of its uncertainty.
struct ListStats {
    domains::LogNormalStats stats;
    double G = 0.0;  // ppm
    double u = 0.0;  // relative standard uncertainty
    bool anyAtOrAbove = false;
    bool anyBelow = false;
};

// The row is 1-based and is used only in error messages. The limits are requested for activities
// but not for processes, whose upper and lower values are never read.
ListStats listStats(const QString& text, const Table& table, int row, double loq, int mode,
                    const domains::MethodBlock& m, bool withLimits)
{
    const auto readings = domains::convertReadings(text);
    // A list without a single reading has no mean: the check's own message for the cell.
    if (!readings || readings->empty())
        throw CalcError(QStringLiteral("Błąd danych, tabela \"%1\": kolumna 3, wiersz %2 ! Popraw dane.")
                            .arg(table.caption)
                            .arg(row),
                        table.name, row, QStringLiteral("Stezenie"));
    const double substitute = domains::substitutedLoq(loq, mode);
    ListStats ls;
    double logSum = 0.0;
    std::vector<double> spread;
    for (double r : *readings) {
        // The mean takes a reading as itself within 1e-11 below the limit; the spread does not.
        double counted = substitute;
        // The tolerance keeps a reading equal to the limit from falling below it through rounding.
        // With a limit of 0.5, a stored 0.5 - 5e-12 still counts as itself and sets anyAtOrAbove.
        if (r >= loq - 1e-11) {
            counted = r;
            ls.anyAtOrAbove = true;
        } else {
            ls.anyBelow = true;
        }
        const double w = r >= loq ? r : substitute;
        // Both values are checked because both go into log10, which has no finite result at 0.
        // With a limit of 0, a reading of 0 passes the comparison above and is caught here.
        if (counted <= 0.0 || w <= 0.0)
            throw CalcError(QStringLiteral("Błąd danych, tabela \"%1\": kolumna 3, wiersz %2 ! Stężenie równe 0 nie "
                                           "ma logarytmu, średniej geometrycznej nie można obliczyć. Popraw dane.")
                                .arg(table.caption)
                                .arg(row),
                            table.name, row, QStringLiteral("Stezenie"));
        // Summing logarithms gives the geometric mean: readings 1 and 100 add up to 2, an average
        // exponent of 1, hence a mean of 10.
        logSum += std::log10(counted);
        spread.push_back(std::log10(w));
    }
    ls.stats = domains::logNormalStats(logSum, spread, withLimits);
    ls.G = ls.stats.geometricMean();
    // The mean in mg/m³, used as a divisor below. It cannot be 0: Oblicz has rejected a zero
    // factor before calling, and a mean of positive readings is positive.
    const double pg = m.PrzelicznikPPMnaMG * ls.G;
    // Absolute terms are divided by the mean and percentages by 100, so that all are relative
    // before they are combined. An absolute 0.2 at a mean of 4 gives 0.05, the same as 5 percent.
    const double a = m.NiepewnoscAwJedn / pg;
    const double ap = m.NiepewnoscAwProc / 100.0;
    const double bp = m.NiepewnoscBwProc / 100.0;
    const double b = m.NiepewnoscBwJedn / pg;
    const double s = ls.stats.spreadFactor() / pg;
    ls.u = std::sqrt(a * a + ap * ap + bp * bp + b * b + s * s);
    return ls;
}

// What travels with a process mean through the ranking. U already includes the coverage and
// conversion factors, so shortTermIndex copies it unchanged.
struct Ranked {
    double U = 0.0;
    bool anyAtOrAbove = false;
};

// The value h and the limit are in ppm, p converts them, and ndsch is compared with the converted
// value. A missing item returns an empty index, as happens when there are no processes.
airborne::ShortTermIndex shortTermIndex(const std::optional<Ranked>& item, double h, double p, double loq, int mode,
                                        double ndsch, int decimals)
{
    airborne::ShortTermIndex r;
    if (!item)
        return r;
    r.U = item->U;
    r.text = domains::resultText(p * h, decimals);
    r.K = airborne::multipleOf(p * h, ndsch);
    // In the halving mode the mean itself is compared with the limit, and the limit replaces it in
    // both text and multiple. With p 1.2, limit 2 and mean 1.5, both use 2.4 instead of 1.8. In
    // other modes the below-limit text appears only if no reading reached the limit, and the
    // multiple still comes from the mean.
    if (domains::halvesLoq(mode)) {
        if (h < loq) {
            r.text = domains::belowLoqText(p * loq, decimals);
            r.U.reset();
            r.K = airborne::multipleOf(p * loq, ndsch);
        }
    } else if (!item->anyAtOrAbove) {
        r.text = domains::belowLoqText(p * h, decimals);
        r.U.reset();
    }
    return r;
}

}  // namespace

Result Oblicz(const std::vector<Activity>& activities, const std::vector<Process>& processes,
              const domains::MethodBlock& method)
{
    if (activities.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), kActivities);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    const int mode = domains::loqSubstitutionMode(method.POLE1D);
    QStringList nds;
    for (const auto& a : activities)
        nds.append(a.Stezenie);
    QStringList ndsch;
    for (const auto& p : processes)
        ndsch.append(p.Stezenie);
    // All lists of both tables are checked together before any is evaluated.
    const auto check = domains::CheckDataGT(nds, ndsch);
    if (!check.passed())
        throw *check.error;
    const double p = method.PrzelicznikPPMnaMG;
    // Must come before the loops, since listStats divides by this factor.
    if (p == 0.0)
        throw CalcError(QStringLiteral("Przelicznik ppm na mg/m3 metody badawczej wynosi 0: stężeń nie można "
                                       "przeliczyć. Popraw dane metody."),
                        QStringLiteral("METODYBADLAB"), 0, QStringLiteral("PrzelicznikPPMnaMG"));
    const double loq = method.GranicaOznaczalnosci;
    const auto own = airborne::ownModelOf(method);

    Result res;
    double st = 0.0, sxt = 0.0, sgt = 0.0, sdt = 0.0, slt = 0.0, su2 = 0.0;
    bool anyAtOrAbove = false;
    bool anyBelow = false;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        // A missing time counts as 0: the row adds nothing to the index, but its readings must
        // still be valid and it still gets its own result.
        const double t = activities[i].CzasNarazenia.value_or(0.0);
        st += t;
        const auto ls = listStats(activities[i].Stezenie, kNds, static_cast<int>(i) + 1, loq, mode, method, true);
        anyAtOrAbove = anyAtOrAbove || ls.anyAtOrAbove;
        anyBelow = anyBelow || ls.anyBelow;
        const double gg = ls.stats.upper();
        const double dg = ls.stats.lower();
        sxt += ls.G * t;
        sgt += gg * t;
        sdt += dg * t;
        // The limit is weighted by the same times as the means, so the two stay comparable. A
        // limit of 2 over 240 minutes of an 8-hour shift gives 1.
        slt += loq * t;
        // The relative uncertainty becomes absolute and weighted before squaring, so long
        // exposures at high concentrations dominate the sum.
        su2 += (ls.u * ls.G * t) * (ls.u * ls.G * t);
        res.activities.push_back({p * ls.G, p * gg, p * dg});
    }
    double xgw = sxt / domains::kShiftMinutes;
    const double ggw = sgt / domains::kShiftMinutes;
    const double dgw = sdt / domains::kShiftMinutes;
    const double xl = slt / domains::kShiftMinutes;
    const double su = std::sqrt(su2) / domains::kShiftMinutes;
    res.TeX = st;
    if (st != 0.0)
        res.Xg = domains::resultText(p * xgw, method.WynikMiejsc);
    // An own model replaces the whole uncertainty built up from the readings.
    res.UXg = own ? domains::ownModelUncertainty(k, own->proc, own->units, p * xgw) : k * p * su;
    // Without exposure time both sides are 0, the comparison fails and Xg stays empty.
    if (domains::halvesLoq(mode)) {
        if (xgw < xl) {
            res.Xg = domains::belowLoqText(p * xl, method.WynikMiejsc);
            xgw = xl;
            res.UXg.reset();
        }
    } else if (!anyAtOrAbove) {
        if (st != 0.0)
            res.Xg = domains::belowLoqText(p * xgw, method.WynikMiejsc);
        res.UXg.reset();
    }
    res.GG = p * ggw;
    res.DG = p * dgw;
    // Must follow the substitution above: when xgw was raised to the weighted limit, the multiple
    // of NDS is taken from that limit. GG and DG keep their computed values.
    res.KXg = airborne::multipleOf(p * xgw, method.NDS);

    airborne::TopTwo<Ranked> top;
    for (std::size_t i = 0; i < processes.size(); ++i) {
        const auto ls = listStats(processes[i].Stezenie, kNdsch, static_cast<int>(i) + 1, loq, mode, method, false);
        anyBelow = anyBelow || ls.anyBelow;
        // Here the conversion factor multiplies the own model's absolute term too.
        const double u = own ? k * p * (ls.G * own->proc / 100.0 + own->units) : k * p * ls.G * ls.u;
        res.processes.push_back({p * ls.G, u});
        // Ranking uses the ppm mean, and the flag goes along so that the text can later be chosen
        // for that very process.
        top.offer(ls.G, Ranked{u, ls.anyAtOrAbove});
    }
    res.highest = shortTermIndex(top.first, top.v1, p, loq, mode, method.NDSCH, method.WynikMiejsc);
    res.second = shortTermIndex(top.second, top.v2, p, loq, mode, method.NDSCH, method.WynikMiejsc);
    // One notice covers activities and processes alike; a single reading below the limit in either
    // table is enough.
    if (anyBelow)
        res.notice = domains::belowLoqNotice(loq, QStringLiteral("ppm"), mode, domains::HalfWording::LowerLimitValue);
    return res;
}

}  // namespace direct_reading

/*
 * Turns lists of temperature readings into WBGT values with their uncertainties, for each activity
 * row and for the whole workplace. Oblicz() first converts the lists into means per height, then
 * atHeight() gives the index and its standard uncertainty, the heights are combined into one row
 * value, and the rows are averaged over time. The reference value comes separately from the
 * metabolic rate. The functions keep no state and write to no table; the caller posts the returned
 * Result.
 */
#include "domains/thermal/hot/hot_calc.h"

#include "domains/thermal/thermal_calc.h"
#include "kit/text/numbers.h"

#include <cmath>

namespace thermal::hot {
namespace {

const QString kRows = QStringLiteral("MIKGOWYNIKI");

// The three temperatures of one height.
struct HeightStats {
    ListStats tg, tnw, ta;
};

struct Wbgt {
    double value = 0.0;
    double u = 0.0;
};

// The braces fill HeightStats by position, so the calls must follow its order tg, tnw, ta. The row
// number and field name go along with each list to mark where it came from.
HeightStats heightStats(const Row& r, Height h, int row)
{
    const auto stats = [&](const Heights<QString>& lists, const char* quantity) {
        return listStats(lists.at(h), {kRows, row, heightField(quantity, h)});
    };
    return {stats({r.TgG, r.TgB, r.TgK}, "Tg"), stats({r.TnwG, r.TnwB, r.TnwK}, "Tnw"),
            stats({r.TaG, r.TaB, r.TaK}, "Ta")};
}

// Returns the index with its standard uncertainty, not yet multiplied by the coverage factor. When
// the laboratory states its own uncertainty, that replaces the whole budget below.
Wbgt atHeight(const HeightStats& s, bool solarLoad, const domains::MethodBlock& m)
{
    const double wbgt = wbgtIndex(s.tnw.mean, s.tg.mean, s.ta.mean, solarLoad);
    if (m.NiepWlasnaLab)
        return {wbgt, domains::ownModelUncertainty(1.0, m, wbgt)};
    // Instrument component of a temperature mean, with the spread of its readings.
    const auto b = [&m](const ListStats& x) { return probeVariance(m.NiepewnoscBwProc, m.NiepewnoscBwJedn, x); };
    // The weights are the squares of the index's coefficients.
    double u2 = 0.49 * b(s.tnw);
    // In the sun 0.2² = 0.04 and 0.1² = 0.01; without it 0.3² = 0.09 and the air temperature drops
    // out, as it does in wbgtIndex(). The two functions must be changed together.
    if (solarLoad)
        u2 += 0.04 * b(s.tg) + 0.01 * b(s.ta);
    else
        u2 += 0.09 * b(s.tg);
    // The percentage is taken of the index itself: 2 % of a WBGT of 25 is 0.5, which adds 0.25 to
    // the variance.
    const double relative = m.NiepewnoscAwProc * wbgt / 100.0;
    u2 += m.NiepewnoscAwJedn * m.NiepewnoscAwJedn + relative * relative;
    return {wbgt, std::sqrt(u2)};
}

}  // namespace

// With tnw 20, tg 30 and ta 25 the result is 14 + 6 + 2.5 = 22.5 in the sun and 14 + 9 = 23
// without it, where ta is not used.
double wbgtIndex(double tnw, double tg, double ta, bool solarLoad)
{
    if (solarLoad)
        return 0.7 * tnw + 0.2 * tg + 0.1 * ta;
    return 0.7 * tnw + 0.3 * tg;
}

std::optional<double> referenceWbgt(std::optional<double> metabolicRate, bool acclimatised, bool airMovement)
{
    // A rate of 0 is treated like a missing one and gets no reference value, although the first
    // class below starts at 0.
    if (!metabolicRate || *metabolicRate == 0.0)
        return std::nullopt;
    // Working in whole tenths leaves no gap between the classes: 65.04 becomes 650 and falls in
    // the first, 65.06 becomes 651 and falls in the second. Without the rounding, 650.4 would
    // match neither.
    const double r = roundHalfEven(10.0 * *metabolicRate);
    if (r >= 0.0 && r <= 650.0)
        return acclimatised ? 33.0 : 32.0;
    if (r >= 651.0 && r <= 1300.0)
        return acclimatised ? 30.0 : 29.0;
    if (r >= 1301.0 && r <= 2000.0)
        return acclimatised ? 28.0 : 26.0;
    // From this class up the answer also depends on whether air movement is felt; the lower
    // classes ignore it.
    if (r >= 2001.0 && r <= 2600.0) {
        if (acclimatised)
            return airMovement ? 26.0 : 25.0;
        return airMovement ? 23.0 : 22.0;
    }
    // Above 2600, and a negative rate.
    if (acclimatised)
        return airMovement ? 25.0 : 23.0;
    return airMovement ? 20.0 : 18.0;
}

QString timeBaseNotice(double total)
{
    return QStringLiteral("Podstawa czasu do obliczenia średniej wartości wskaźnika WBGT, powinna wynosić 60 min. "
                          "Wprowadzone wartości dają czas ekspozycji równy = ")
        + kit::text::formatGeneral(total)
        + QStringLiteral("min. Obliczona wartość wskaźnika WBGT jest poprawna jeśli zachowano proporcję.");
}

Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method)
{
    requireRows(rows.size(), kRows);
    const bool homogeneous = workplace.SrodowiskoJednorodne == true;
    // With no coverage factor k is 0, so the expanded uncertainties come out as 0 while the
    // standard ones are still computed.
    const double k = domains::coverageFactor(method.OblNiepRozsz).value_or(0.0);

    // First pass: every list is converted before anything is written.
    const double total = totalTime(rows, kRows);
    // A WBGT over no time at all would read 0.
    requireTotalTime(total, kRows);
    // Gives one entry per row in the same order, which lets the loop below pair stats[i] with
    // rows[i].
    const auto stats = mapRows(rows, [&](const Row& r, int row) {
        return readHeights<HeightStats>(homogeneous, [&](Height h) { return heightStats(r, h, row); });
    });

    Result result;
    double sumWbgt = 0.0;
    double sumU = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Heights<HeightStats>& h = stats[i];
        const double t = rows[i].CzasEksp;
        RowResult out;
        Wbgt row;
        // A homogeneous workplace is evaluated from the abdomen lists alone; WBGTG and WBGTK stay
        // empty, which tells the caller not to write them.
        if (homogeneous) {
            row = atHeight(h.b, workplace.Znaslonecznieniem, method);
            out.WBGTB = row.value;
            out.Tg = h.b.tg.mean;
            out.Tnw = h.b.tnw.mean;
            out.Ta = h.b.ta.mean;
        } else {
            const Wbgt head = atHeight(h.g, workplace.Znaslonecznieniem, method);
            const Wbgt abdomen = atHeight(h.b, workplace.Znaslonecznieniem, method);
            const Wbgt ankles = atHeight(h.k, workplace.Znaslonecznieniem, method);
            // The heights go in as head, abdomen, ankles, in this and in the calls below.
            row.value = weightedHeights({head.value, abdomen.value, ankles.value});
            row.u = weightedHeightsUncertainty({head.u, abdomen.u, ankles.u});
            out.WBGTG = head.value;
            out.WBGTB = abdomen.value;
            out.WBGTK = ankles.value;
            out.Tg = weightedHeights({h.g.tg.mean, h.b.tg.mean, h.k.tg.mean});
            out.Tnw = weightedHeights({h.g.tnw.mean, h.b.tnw.mean, h.k.tnw.mean});
            out.Ta = weightedHeights({h.g.ta.mean, h.b.ta.mean, h.k.ta.mean});
        }
        out.WBGT = row.value;
        out.u = row.u;
        out.UWBGT = k * row.u;
        // Weights by time: 30 min at 28 and 30 min at 24 sum to 840 + 720 = 1560, and 1560 / 60 =
        // 26.
        sumWbgt += row.value * t;
        // The rows' uncertainties add as squares of u · t. Two rows of 30 min with u = 0.5 give
        // √(15² + 15²) ≈ 21.2, and about 0.35 after division by 60, before k.
        sumU += (row.u * t) * (row.u * t);
        result.rows.push_back(out);
    }

    // The base is one hour: a shorter total still divides by 60.
    const double divisor = total > 60.0 ? total : 60.0;
    result.WBGT = sumWbgt / divisor;
    result.UWGBT = k * std::sqrt(sumU) / divisor;
    result.Te = total;
    result.WBGTodniesienia = referenceWbgt(workplace.Metabolizm, workplace.Zaaklimatyzowana, workplace.RuchPowOdczuwalny);
    // A total of exactly 60 min gives no notice.
    if (total > 60.0)
        result.notice = timeBaseNotice(total);
    return result;
}

}  // namespace thermal::hot

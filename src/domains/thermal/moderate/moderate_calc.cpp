/*
 * Evaluates one workplace of the moderate environment from its lists of readings. A first pass
 * turns the lists into mean climates, a second runs the comfort model on each row, and a last step
 * runs it once more on the climate weighted by exposure time. Nothing is written to a table here:
 * the caller gets a Result, or a CalcError that names the field at fault.
 */
#include "domains/thermal/moderate/moderate_calc.h"

#include "kit/text/numbers.h"

#include <cmath>

namespace thermal::moderate {
namespace {

const QString kRows = QStringLiteral("MIKUMWYNIKI");
const QString kWorkplace = QStringLiteral("MIKUMZLEC");

struct Climate {
    double tg = 0.0, ta = 0.0, rh = 0.0, va = 0.0;
};

Climate heightMeans(const ClimateLists& r, Height h, int row)
{
    // Each list is checked by the rule of its quantity and carries its table, row and column, so
    // an error can point to the field that holds the bad reading.
    const auto mean = [&](const Heights<QString>& lists, const char* quantity) {
        return listStats(lists.at(h), {kRows, row, heightField(quantity, h)}, readingRule(quantity)).mean;
    };
    return {mean(r.Tg(), "Tg"), mean(r.Ta(), "Ta"), mean(r.RH(), "RH"), mean(r.Va(), "Va")};
}

Climate meanOfThree(const Heights<Climate>& h)
{
    return {meanOfHeights({h.g.tg, h.b.tg, h.k.tg}), meanOfHeights({h.g.ta, h.b.ta, h.k.ta}),
            meanOfHeights({h.g.rh, h.b.rh, h.k.rh}), meanOfHeights({h.g.va, h.b.va, h.k.va})};
}

Condition condition(const Climate& c, const Workplace& w)
{
    // The values are matched by position and nearly all are plain doubles, so the compiler would
    // not notice a swap; keep the order of the members of Condition.
    return {c.tg, c.ta, c.rh, c.va, w.Metabolizm, w.PracaZewnetrzna.value_or(0.0), w.Icl};
}

// NaN fails the comparison as well and gives an empty value.
std::optional<double> positive(double value)
{
    if (value > 0.0)
        return value;
    return std::nullopt;
}

}  // namespace

double componentUncertainty(double cM, double M, double PMV, const domains::MethodBlock& m)
{
    // Within a component the relative and the absolute part combine in quadrature: M = 100 with 3
    // % and 4 W/m² gives hypot(3, 4) = 5. With cM = 0.01 that adds 0.05 to the component of PMV
    // itself.
    const double metabolic = std::hypot(m.NiepewnoscBwProc * M / 100.0, m.NiepewnoscBwJedn);
    const double own = std::hypot(m.NiepewnoscAwProc * PMV / 100.0, m.NiepewnoscAwJedn);
    return cM * metabolic + own;
}

QString timeBaseNotice(double total)
{
    return QStringLiteral("Podstawa czasu do obliczenia średniej wartości wskaźnika PMV, powinna wynosić 60 min. "
                          "Wprowadzone wartości dają podstawę czasu odniesienia = ")
        + kit::text::formatGeneral(total)
        + QStringLiteral("min. Obliczona wartość wskaźnika PMV jest poprawna jeśli zachowano proporcję.");
}

Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method)
{
    requireRows(rows.size(), kRows);
    domains::requireMeasured(workplace.Metabolizm, domains::Measured::Positive, kWorkplace, 0,
                             QStringLiteral("Metabolizm"));
    domains::requireMeasured(workplace.Icl, domains::Measured::NotNegative, kWorkplace, 0, QStringLiteral("Icl"));
    // An empty flag does not equal true, so such a workplace is evaluated at three heights.
    const bool homogeneous = workplace.SrodowiskoJednorodne == true;
    // Without a coverage factor k is 0, and the expanded uncertainties come out as 0.
    const double k = domains::coverageFactor(method.OblNiepRozsz).value_or(0.0);

    // First pass: the means of every list the workplace calls for, nothing written.
    const double total = totalTime(rows, kRows);
    const auto heights = mapRows(rows, [&](const Row& r, int row) {
        return readHeights<Climate>(homogeneous, [&](Height h) { return heightMeans(r, h, row); });
    });
    // The condition of each row: the abdomen alone, or the plain mean of the three heights.
    std::vector<Climate> climates;
    // One climate is stored for each row in row order; the loops below rely on the shared index.
    for (const Heights<Climate>& h : heights)
        climates.push_back(homogeneous ? h.b : meanOfThree(h));

    Result result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Heights<Climate>& h = heights[i];
        const Climate& climate = climates[i];
        // Rows count from 1 in error sites; 0 is used for values of the workplace as a whole.
        const int row = static_cast<int>(i) + 1;
        ConditionSite site{kRows, row};
        // A homogeneous workplace is read at the abdomen only, so errors have to name the columns
        // of that height instead of the row means.
        if (homogeneous) {
            site.tg = QStringLiteral("TgB");
            site.ta = QStringLiteral("TaB");
            site.va = QStringLiteral("VaB");
        }
        const ComfortResult c = comfortModel(condition(climate, workplace), site);
        const HeatBalance& b = c.balance;
        result.modelNotices += b.notices;

        RowResult out;
        out.Ta = climate.ta;
        out.Tg = climate.tg;
        out.RH = climate.rh;
        out.Va = climate.va;
        out.Var = c.var;
        out.To = c.to;
        out.Tr = c.tr;
        out.PMV = b.PMV;
        out.PPD = b.PPD;
        if (!homogeneous) {
            // The model's radiant temperature belongs to the mean climate of the row, so PDr needs
            // its own value for each height, with the site of that height's globe reading.
            const auto tr = [&](Height height) {
                const Climate& at = h.at(height);
                return meanRadiantTemperature(at.tg, at.ta, at.va, {kRows, row, heightField("Tg", height)});
            };
            out.PDa = positive(PDa({h.g.tg, h.b.tg, h.k.tg}));
            out.PDr = positive(PDr({tr(Height::G), tr(Height::B), tr(Height::K)}));
        }
        out.DR = positive(c.DR);
        // The laboratory's own uncertainty applies only to homogeneous workplaces with the option
        // set. Its relative part uses the absolute PMV: 10 % of |-0.5| plus 0.1 gives 0.15. The
        // workplace result further down always uses the components.
        const double U = homogeneous && method.NiepWlasnaLab
            ? method.NiepWlasnaProc * std::abs(b.PMV) / 100.0 + method.NiepWlasnaJedn
            : componentUncertainty(b.cM, workplace.Metabolizm, b.PMV, method);
        out.UPMV = k * U;
        // The uncertainty of PMV is carried over to PPD through the slope cP and then expanded by
        // the same k.
        out.UPPD = k * b.cP * U;
        result.rows.push_back(out);
    }

    // The workplace: the model on the time-weighted climate, never a mean of the row PMVs.
    requireTotalTime(total, kRows);
    // Sums of value times minutes, divided by the total afterwards: 20 °C for 20 min and 26 °C for
    // 40 min give 1440 / 60 = 24 °C. The check above comes first because of that division.
    Climate weighted;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double t = rows[i].CzasEksp;
        weighted.tg += climates[i].tg * t;
        weighted.ta += climates[i].ta * t;
        weighted.rh += climates[i].rh * t;
        weighted.va += climates[i].va * t;
    }
    weighted = {weighted.tg / total, weighted.ta / total, weighted.rh / total, weighted.va / total};
    const ComfortResult c = comfortModel(condition(weighted, workplace), ConditionSite{kRows, 0});
    result.modelNotices += c.balance.notices;
    const double U = componentUncertainty(c.balance.cM, workplace.Metabolizm, c.balance.PMV, method);
    result.Var = c.var;
    result.To = c.to;
    result.PMV = c.balance.PMV;
    result.UPMV = k * U;
    result.PPD = c.balance.PPD;
    result.UPPD = k * c.balance.cP * U;
    result.Te = total;
    // Exactly 60 min, or less, gives no notice, and a longer total changes none of the results.
    if (total > 60.0)
        result.notice = timeBaseNotice(total);
    return result;
}

}  // namespace thermal::moderate

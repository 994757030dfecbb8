/*
 * Does the arithmetic of an uncertainty budget, apart from any window or database. A row's U
 * divided by its k gives u; one table of distributions turns a chosen text into k, and a parallel
 * table of ranges turns a stored k back into a text and shape. The saved rows are then combined
 * into two separate results, one for percentages and one for units, each also formatted and read
 * back.
 */
#include "lab/uncertainty_budget_calc.h"

#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace lab {

// U is checked before k, so a row lacking both is reported for NiepewnoscRoz. A U of 0 is accepted
// and gives 0. For example, U = 3 with k = 2 gives 1.5.
double standardUncertainty(std::optional<double> NiepewnoscRoz, std::optional<double> Rozklad, int row)
{
    const QString message = QStringLiteral("Wypełnij wszystkie pola rekordu (wiersza).");
    if (!NiepewnoscRoz)
        throw BudgetError(message, row, QStringLiteral("NiepewnoscRoz"));
    if (!Rozklad || *Rozklad == 0.0)
        throw BudgetError(message, row, QStringLiteral("Rozklad"));
    return *NiepewnoscRoz / *Rozklad;
}

// The order matters beyond the pick list: shownDistribution pairs these entries with its ranges by
// index, so a new entry needs a range at the same position.
const std::vector<Distribution>& distributions()
{
    using S = DistributionShape;
    static const std::vector<Distribution> all{
        {QStringLiteral("normalny k=1"), 1.0, QStringLiteral("normalny k=1"), S::Normal},
        {QStringLiteral("normalny k=1,65"), 1.65, QStringLiteral("normalny k=1,65"), S::Normal},
        {QStringLiteral("normalny k=2"), 2.0, QStringLiteral("normalny k=2"), S::Normal},
        {QStringLiteral("normalny k=3"), 3.0, QStringLiteral("normalny k=3"), S::Normal},
        {QStringLiteral("trójkątny k=2,45"), 2.449, QStringLiteral("trójkątny k=2,449"), S::Triangular},
        {QStringLiteral("równomierny k=1,73"), 1.732, QStringLiteral("równomierny k=1,732"), S::Rectangular},
        {QStringLiteral("równomierny k=3,46"), 3.464, QStringLiteral("równomierny k=3,464"), S::Rectangular},
        {QStringLiteral("rozkład U k=1,41"), 1.414, QStringLiteral("rozkład U k=1,414"), S::UShape},
    };
    return all;
}

std::optional<double> kOfOfferedText(const QString& text)
{
    // Only the offered text matches, not the shown one: "trójkątny k=2,45" gives 2.449, while
    // "trójkątny k=2,449" gives nullopt.
    for (const auto& d : distributions())
        if (d.offered == text)
            return d.k;
    return std::nullopt;
}

ShownDistribution shownDistribution(std::optional<double> Rozklad)
{
    if (!Rozklad)
        return {};
    const double k = *Rozklad;
    // The exact ks first, then the exclusive ranges around the rounded ones.
    struct Range {
        double low;
        double high;
    };
    // Equal ends mark a k that must match exactly. Otherwise both ends are excluded: 1.73 falls
    // between 1.72 and 1.74 and is shown as "równomierny k=1,732", while 1.74 itself matches
    // nothing.
    static const Range ranges[] = {{1.0, 1.0},   {1.64, 1.66}, {2.0, 2.0},   {3.0, 3.0},
                                   {2.44, 2.46}, {1.72, 1.74}, {3.45, 3.47}, {1.40, 1.42}};
    const auto& all = distributions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto r = ranges[i];
        const bool in = r.low == r.high ? k == r.low : (k > r.low && k < r.high);
        if (in)
            return {all[i].shown, all[i].shape};
    }
    return {};
}

bool inPercentOfText(const QString& text)
{
    return text == QStringLiteral("w %");
}

QString inPercentText(bool WProcentach)
{
    return WProcentach ? QStringLiteral("w %") : QStringLiteral("w jednostkach");
}

QString boxText(double value)
{
    // Ten significant digits leave 4 decimals below a million; above it the last ones go.
    return kit::text::formatFixedPrecision(value, 4, 10);
}

std::optional<CombinedUncertainty> combinedUncertainty(const std::vector<BudgetRow>& rows)
{
    if (rows.empty())
        return std::nullopt;
    // Percentages and units cannot be added together, so each has its own sum. Percentage rows
    // with u of 3 and 4 give 9 + 16 = 25, hence 5, and leave the units at 0.
    double sumPercent = 0.0;
    double sumUnits = 0.0;
    for (const auto& r : rows) {
        const double u2 = r.NiepewnoscStandartowa * r.NiepewnoscStandartowa;
        if (r.WProcentach)
            sumPercent += u2;
        else
            sumUnits += u2;
    }
    CombinedUncertainty c;
    c.percent = std::sqrt(sumPercent);
    c.units = std::sqrt(sumUnits);
    c.percentText = boxText(c.percent);
    c.unitsText = boxText(c.units);
    // Reading the text back carries its rounding into the value: 1.23456 is written as "1,2346"
    // and handed back as 1.2346. A text that does not parse counts as 0.
    c.percentHandedBack = kit::text::parseNumber(c.percentText).value_or(0.0);
    c.unitsHandedBack = kit::text::parseNumber(c.unitsText).value_or(0.0);
    return c;
}

}  // namespace lab

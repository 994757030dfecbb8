/*
 * Turns the text lists of readings into means with their spread and combines them into the climate
 * quantities of the evaluations. A list passes through listReadings into listStats, whose result
 * feeds probeVariance, while the height functions reduce three heights to one value. Input that
 * cannot be used is thrown as a CalcError with its table, row and column, so the caller gets no
 * partial result. No function keeps state; operativeTemperature takes as tr what
 * meanRadiantTemperature gives.
 */
#include "domains/thermal/thermal_calc.h"

#include "domains/readings.h"

#include <algorithm>
#include <cmath>

namespace thermal {

QString noRowsErrorText()
{
    return QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń.");
}

QString conversionErrorText(const QString& reading)
{
    return QStringLiteral("'%1' nie jest poprawną wartością liczbową").arg(reading);
}

QString globeRadicandErrorText()
{
    return QStringLiteral("Nie można wyznaczyć średniej temperatury promieniowania: temperatura kuli jest "
                          "zbyt niska w stosunku do temperatury powietrza przy tej prędkości powietrza.");
}

QString negativeAirSpeedErrorText()
{
    return QStringLiteral("Prędkość powietrza nie może być ujemna.");
}

QString zeroTotalTimeErrorText()
{
    return QStringLiteral("Łączny czas trwania czynności wynosi 0 min. Nie można wyznaczyć wartości "
                          "średnich ważonych czasem.");
}

// The name is compared by content and case; a quantity without a rule here, such as "Ta", may be
// negative.
std::optional<domains::Measured> readingRule(const char* quantity)
{
    if (qstrcmp(quantity, "RH") == 0)
        return domains::Measured::Percent;
    if (qstrcmp(quantity, "Va") == 0)
        return domains::Measured::NotNegative;
    return std::nullopt;
}

std::vector<double> listReadings(const QString& text, const FieldSite& site, std::optional<domains::Measured> rule)
{
    std::vector<double> values;
    // Tested on the whole text before the split: once the splitter has dropped a sign or an
    // exponent, the loop could not tell that the number had changed.
    if (const auto part = domains::droppedSignOrExponent(text, domains::ReadingChars::DigitsMinus))
        throw domains::CalcError(conversionErrorText(*part), site.table, site.row, site.column);
    for (const QString& r : domains::RozbijOdczyty(text, domains::ReadingChars::DigitsMinus)) {
        const auto v = domains::convertReading(r);
        if (!v)
            throw domains::CalcError(conversionErrorText(r), site.table, site.row, site.column);
        if (rule)
            domains::requireMeasured(*v, *rule, site.table, site.row, site.column);
        values.push_back(*v);
    }
    return values;
}

ListStats listStats(const QString& text, const FieldSite& site, std::optional<domains::Measured> rule)
{
    const auto values = listReadings(text, site, rule);
    return {domains::mean(values), domains::meanStdError(values)};
}

QString heightField(const char* quantity, Height h)
{
    // Indexed by the enumerator's value, so the order must stay that of Height.
    static const char* const suffix[] = {"G", "B", "K"};
    return QLatin1String(quantity) + QLatin1String(suffix[static_cast<int>(h)]);
}

double probeVariance(double proc, double units, const ListStats& x)
{
    // With P = 2 %, a mean of 25, J = 0.2 and s = 0.1 the relative part is 0.5 and the variance
    // 0.25 + 0.04 + 0.01 = 0.30; the caller takes the root.
    const double relative = proc * x.mean / 100.0;
    return relative * relative + units * units + x.s * x.s;
}

double weightedHeights(const Heights<double>& h)
{
    // Needs all three heights: readHeights leaves g and k at 0 for a homogeneous workplace, and an
    // abdomen value of 22 alone would come out as 11.
    return (h.g + 2.0 * h.b + h.k) / 4.0;
}

double weightedHeightsUncertainty(const Heights<double>& u)
{
    return std::sqrt(std::pow(0.25 * u.g, 2) + std::pow(0.5 * u.b, 2) + std::pow(0.25 * u.k, 2));
}

double meanOfHeights(const Heights<double>& h)
{
    return (h.g + h.b + h.k) / 3.0;
}

double relativeAirVelocity(double va, double metabolicRate)
{
    // A rate of 100 adds 0.0052·42 = 0.2184; at 58 or less nothing is added, and from about 193
    // the addition stays at 0.7.
    const double walking = std::clamp(0.0052 * (metabolicRate - 58.0), 0.0, 0.7);
    return std::max(va + walking, 0.0);
}

double meanRadiantTemperature(double tg, double ta, double va, const FieldSite& globe)
{
    // The logarithm below needs a positive speed; a negative one would give NaN, which the
    // radicand test would let through.
    if (va <= 0.0)
        return tg;
    const double radicand = std::pow(tg + 273.0, 4) + 2.5e8 * std::exp(0.6 * std::log(va)) * (tg - ta);
    if (radicand < 0.0)
        throw domains::CalcError(globeRadicandErrorText(), globe.table, globe.row, globe.column);
    // Two square roots make the fourth root, and 273 leads back from kelvin to °C. When tg equals
    // ta the convective term is 0 and the result is tg itself.
    return std::sqrt(std::sqrt(radicand)) - 273.0;
}

double operativeTemperature(double tr, double ta, double va, const FieldSite& airSpeed)
{
    if (va < 0.0)
        throw domains::CalcError(negativeAirSpeedErrorText(), airSpeed.table, airSpeed.row, airSpeed.column);
    // The weight of the air temperature: 0 in still air, which leaves tr alone, 1 at 0.1 m/s, the
    // plain mean, and 2 at 0.4 m/s, where tr = 30 and ta = 24 give 78 / 3 = 26.
    const double w = std::sqrt(10.0 * va);
    return (tr + ta * w) / (1.0 + w);
}

double roundHalfEven(double value)
{
    // Rounding down keeps the fraction from 0 to below 1 for negative values too: −2.5 splits into
    // −3 and 0.5 and ends at −2.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    // Only an exact half arrives here: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

void requireRows(std::size_t count, const QString& rowsTable)
{
    if (count == 0)
        throw domains::CalcError(noRowsErrorText(), rowsTable);
}

void requireTotalTime(double total, const QString& rowsTable)
{
    // Written as a negation so that a NaN total stops as well.
    if (!(total > 0.0))
        throw domains::CalcError(zeroTotalTimeErrorText(), rowsTable, 0, QStringLiteral("CzasEksp"));
}

}  // namespace thermal

// What the three thermal-environment evaluations (hot, moderate, cold) share: the readings
// lists of one quantity at three heights, their statistics, the relative air velocity and
// the mean radiant and operative temperatures from a standard globe (ISO 7726).
#pragma once

#include "domains/calc_error.h"
#include "domains/measured_values.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace thermal {

// The field a value comes from, for an error that points the user to it; row from 1, 0 for
// a value that belongs to no single row.
struct FieldSite {
    QString table;
    int row = 0;
    QString column;
};

// The readings of one thermal list ("-" belongs to a number: temperatures below zero).
// A reading that is no number stops the evaluation with the conversion error naming it; so
// does a sign or an exponent the splitter would drop. With `rule` a reading that cannot have
// been measured (a humidity of 120 %, a negative air speed) stops too.
std::vector<double> listReadings(const QString& text, const FieldSite& site,
                                 std::optional<domains::Measured> rule = std::nullopt);
QString conversionErrorText(const QString& reading);
// What each reading of a quantity's lists must be: "RH" a humidity, "Va" an air speed.
std::optional<domains::Measured> readingRule(const char* quantity);

// Mean and standard deviation of the mean of one list; both 0 for a list without readings,
// the spread 0 below two readings.
struct ListStats {
    double mean = 0.0;
    double s = 0.0;
};
ListStats listStats(const QString& text, const FieldSite& site, std::optional<domains::Measured> rule = std::nullopt);

// The variance of a probe's mean: (P·mean/100)² + J² + s², with its relative component P
// in %, its absolute J and the spread of its readings.
double probeVariance(double proc, double units, const ListStats& x);

// The measuring heights: head ("Głowa"), abdomen ("Brzuch"), ankles ("Kostki nóg").
enum class Height { G, B, K };

// A readings-list field of a quantity at a height: "Tg" and B give "TgB".
QString heightField(const char* quantity, Height h);

// One quantity at head (G), abdomen (B) and ankle (K) height.
template <typename T>
struct Heights {
    T g{};
    T b{};
    T k{};
    const T& at(Height h) const { return h == Height::G ? g : h == Height::B ? b : k; }
};

// What `read(height)` gives at the heights the workplace is measured at: the abdomen alone
// when it is homogeneous, otherwise all three; the others stay at their default.
template <typename T, typename Read>
Heights<T> readHeights(bool homogeneous, Read read)
{
    Heights<T> h;
    if (!homogeneous)
        h.g = read(Height::G);
    h.b = read(Height::B);
    if (!homogeneous)
        h.k = read(Height::K);
    return h;
}

// The reference time: the sum of the rows' `CzasEksp`; a negative duration cannot have been
// measured and stops, naming its row of `rowsTable`.
template <typename Row>
double totalTime(const std::vector<Row>& rows, const QString& rowsTable)
{
    double total = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        domains::requireMeasured(rows[i].CzasEksp, domains::Measured::NotNegative, rowsTable, static_cast<int>(i) + 1,
                                 QStringLiteral("CzasEksp"));
        total += rows[i].CzasEksp;
    }
    return total;
}

// `f(row, number)` for every row in order, numbered from 1 as the errors name them.
template <typename Row, typename F>
auto mapRows(const std::vector<Row>& rows, F f)
{
    std::vector<decltype(f(rows.front(), 1))> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back(f(rows[i], static_cast<int>(i) + 1));
    return out;
}

// The twelve readings lists of an activity row of the moderate and cold environments.
struct ClimateLists {
    QString TaG, TaB, TaK;
    QString TgG, TgB, TgK;
    QString RHG, RHB, RHK;
    QString VaG, VaB, VaK;
    Heights<QString> Ta() const { return {TaG, TaB, TaK}; }
    Heights<QString> Tg() const { return {TgG, TgB, TgK}; }
    Heights<QString> RH() const { return {RHG, RHB, RHK}; }
    Heights<QString> Va() const { return {VaG, VaB, VaK}; }
};

// (G + 2·B + K) / 4: the hot and cold environments weight the abdomen twice.
double weightedHeights(const Heights<double>& h);
// Its standard uncertainty from those of the heights: √((u_G/4)² + (u_B/2)² + (u_K/4)²).
double weightedHeightsUncertainty(const Heights<double>& u);
// (G + B + K) / 3: the moderate environment's plain mean.
double meanOfHeights(const Heights<double>& h);

// var = va + Δ, Δ = 0.0052·(M − 58) limited to 0 … 0.7, and var not below 0.
double relativeAirVelocity(double va, double metabolicRate);

// tr from a standard globe with forced convection; tg when va ≤ 0. A globe so much colder
// than the air that the fourth root has a negative radicand stops with an error naming
// `globe`.
double meanRadiantTemperature(double tg, double ta, double va, const FieldSite& globe);

// to = (tr + ta·√(10·va)) / (1 + √(10·va)); a negative air speed stops with an error naming
// `airSpeed`.
double operativeTemperature(double tr, double ta, double va, const FieldSite& airSpeed);

// To the nearest whole number, a half to the even neighbour (the class rules of the hot
// environment and of energy expenditure round so).
double roundHalfEven(double value);

// "Oblicz" on a workplace without rows stops with the error naming the rows table.
void requireRows(std::size_t count, const QString& rowsTable);
QString noRowsErrorText();

// The sum of the rows' durations as the divisor of a time-weighted mean (or of a mean over the
// hour): a total of 0 stops with an error naming the duration column of `rows`.
void requireTotalTime(double total, const QString& rowsTable);

QString globeRadicandErrorText();
QString negativeAirSpeedErrorText();
QString zeroTotalTimeErrorText();

}  // namespace thermal

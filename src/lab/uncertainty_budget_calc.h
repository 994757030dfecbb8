// The uncertainty budgets of a test method: each component's standard uncertainty u = U / k,
// the texts of the distributions that give k, and the combined standard uncertainty of the
// components given in % and of those given in units, as the budget window hands them back.
#pragma once

#include "kit/error.h"

#include <QString>
#include <optional>
#include <vector>

namespace lab {

// A budget row that cannot give its standard uncertainty; `row` is 1-based.
class BudgetError : public kit::Error {
public:
    BudgetError(QString message, int row, QString column)
        : kit::Error(std::move(message)), row_(row), column_(std::move(column))
    {
    }
    int row() const noexcept { return row_; }
    const QString& column() const noexcept { return column_; }

private:
    int row_;
    QString column_;
};

// u = NiepewnoscRoz / Rozklad, unrounded. A missing U or k, or a k of 0 (no distribution
// stores it), is "Wypełnij wszystkie pola rekordu (wiersza)." naming the field.
double standardUncertainty(std::optional<double> NiepewnoscRoz, std::optional<double> Rozklad, int row);

enum class DistributionShape { Normal, Triangular, Rectangular, UShape };

// One of the eight distributions offered in the "Rozkład" column, in the column's order.
struct Distribution {
    QString offered;  // the text chosen in the pick list
    double k;         // the k it stores
    QString shown;    // the text shown for a stored k in its range
    DistributionShape shape;
};
const std::vector<Distribution>& distributions();

// The k that an offered text stores; nullopt for any other text (k stays as it was).
std::optional<double> kOfOfferedText(const QString& text);

// The text and icon shown for a stored k: 1, 2 and 3 exactly, the others within their
// exclusive ranges; a k in no range (or none) shows an empty text and no icon.
struct ShownDistribution {
    QString text;
    std::optional<DistributionShape> shape;
};
ShownDistribution shownDistribution(std::optional<double> Rozklad);

// "Podana w": "w %" stores true, any other text false.
bool inPercentOfText(const QString& text);
QString inPercentText(bool WProcentach);

// A saved row as the combination reads it.
struct BudgetRow {
    bool WProcentach = false;
    double NiepewnoscStandartowa = 0.0;
};

// The two result boxes after "Oblicz": the root of the sum of squares of u in each group,
// written with 4 decimals and the decimal comma (at most 10 significant digits), and the
// values "Zamknij" reads back from them (a group without rows gives 0,0000).
struct CombinedUncertainty {
    double percent = 0.0;
    double units = 0.0;
    QString percentText;
    QString unitsText;
    double percentHandedBack = 0.0;
    double unitsHandedBack = 0.0;
};

// nullopt for a budget without rows: "Oblicz" then changes nothing.
std::optional<CombinedUncertainty> combinedUncertainty(const std::vector<BudgetRow>& rows);

// A result box's text for a value: 4 decimals, decimal comma, at most 10 significant digits.
QString boxText(double value);

}  // namespace lab

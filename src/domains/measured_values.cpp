/*
 * Guards the calculations at both ends: entered values are tested against a rule before use, and
 * results are tested for being finite. requireMeasured takes its verdict from measured and its
 * wording from notMeasuredText, passing the same rule to both. A failure is thrown as a CalcError
 * carrying the table, row and column.
 */
#include "domains/measured_values.h"

#include "kit/text/numbers.h"

#include <cmath>

namespace domains {

bool measured(double value, Measured rule)
{
    // This comes first because positive infinity would otherwise pass both `> 0.0` and `>= 0.0`.
    if (!std::isfinite(value))
        return false;
    switch (rule) {
    case Measured::Positive: return value > 0.0;
    case Measured::NotNegative: return value >= 0.0;
    case Measured::Percent: return value >= 0.0 && value <= 100.0;
    }
    // Reached only by a rule outside the enumerators, which accepts no value.
    return false;
}

QString notMeasuredText(double value, Measured rule)
{
    QString must;
    switch (rule) {
    case Measured::Positive: must = QStringLiteral("musi być większa od 0"); break;
    case Measured::NotNegative: must = QStringLiteral("nie może być ujemna"); break;
    case Measured::Percent: must = QStringLiteral("musi mieścić się w zakresie od 0 do 100 %"); break;
    }
    return QStringLiteral("wartość %1 nie może być wynikiem pomiaru, %2. Obliczeń nie wykonano.")
        .arg(kit::text::formatGeneral(value), must);
}

void requireMeasured(double value, Measured rule, const QString& table, int row, const QString& column, int parentRow)
{
    if (!measured(value, rule))
        throw CalcError::unplaced(notMeasuredText(value, rule), table, row, column, parentRow);
}

void requireFiniteResult(double value, const QString& table, int row, const QString& column)
{
    if (std::isfinite(value))
        return;
    throw CalcError::unplaced(QStringLiteral("wyniku obliczeń nie można wyznaczyć (wychodzi poza zakres liczb). "
                                             "Sprawdź wprowadzone wyniki pomiarów. Obliczeń nie wykonano."),
                              table, row, column);
}

}  // namespace domains

// A calculation that cannot go on: the message for the user and, where a value is at fault,
// the table, row (1-based) and column that the results window points the user to.
#pragma once

#include "kit/error.h"

namespace domains {

class CalcError : public kit::Error {
public:
    explicit CalcError(QString message, QString table = {}, int row = 0, QString column = {})
        : kit::Error(std::move(message)), table_(std::move(table)), row_(row), column_(std::move(column))
    {
    }
    const QString& table() const noexcept { return table_; }
    int row() const noexcept { return row_; }
    const QString& column() const noexcept { return column_; }

    // A value the calculation cannot take (a flow of 0, a humidity of 120 %): `fault` says what
    // is wrong with it, and the results window that shows the error names where the value
    // stands as the user sees it (`placed`). Until then the message names the table and
    // column as stored. `parentRow` is the row of the activity whose samples the user enters
    // in a window of their own (0: none).
    static CalcError unplaced(const QString& fault, QString table, int row, QString column, int parentRow = 0)
    {
        QString where = QStringLiteral("tabela %1, kolumna %2").arg(table, column);
        if (row > 0)
            where += QStringLiteral(", wiersz %1").arg(row);
        CalcError e(placedText(where, fault), std::move(table), row, std::move(column));
        e.fault_ = fault;
        e.parentRow_ = parentRow;
        return e;
    }
    bool isUnplaced() const noexcept { return !fault_.isEmpty(); }
    int parentRow() const noexcept { return parentRow_; }
    // The same error with `where` (`pole "Przepływ powietrza"`, `tabela "…", kolumna "…",
    // wiersz 2`) in its message.
    CalcError placed(const QString& where) const { return CalcError(placedText(where, fault_), table_, row_, column_); }

private:
    static QString placedText(const QString& where, const QString& fault)
    {
        return QStringLiteral("Błąd danych, ") + where + QStringLiteral(": ") + fault + QStringLiteral(" Popraw dane.");
    }

    QString table_;
    int row_;
    QString column_;
    QString fault_;
    int parentRow_ = 0;
};

}  // namespace domains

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

private:
    QString table_;
    int row_;
    QString column_;
};

}  // namespace domains

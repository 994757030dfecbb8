// Display formats of fields as the system writes them ("0.00", "0.00#", "dd/mm/yyyy"), applied
// through the program's one formatter: decimal comma, half away from zero, dates dd.MM.yyyy.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kit::db::detail {

// "0.00" gives 2 decimals, "0.00#" 2 to 3, "0" none, "#.##" no leading zero; text around the
// digits is kept. An empty format gives the general form.
QString formatNumber(double value, const QString& format);
// "dd/mm/yyyy" with "/" the date separator "." and ":" the time separator; d, dd, m, mm, yy,
// yyyy, h, hh, n, nn, s, ss ("mm" after an hour means minutes).
QString formatDateTime(const QDateTime& value, const QString& format);

}  // namespace kit::db::detail

// The one number, date and time formatter and parser of the program's fixed locale:
// decimal comma, no grouping, dates dd.MM.yyyy, times HH:mm, whatever the user's settings say.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace kit::text {

// Fixed notation with `decimals` digits after the comma, rounded half away from zero on the
// number as it reads at 15 significant digits (2.675 -> "2,68", 0.7/0.8 -> "0,88"); never "-0,00".
QString formatFixed(double value, int decimals);

// General form: up to 15 significant digits, no trailing zeros, an exponent below 1e-4
// in magnitude or from 1e15 up ("1,5E-5").
QString formatGeneral(double value);

// Fixed notation with `decimals` digits and at most `precision` significant ones; a value with
// `precision` or more digits before the comma is written in exponent form ("1,23456789E10").
QString formatFixedPrecision(double value, int decimals, int precision = 10);

// The number as it reads, rounded half away from zero to `decimals` (negative: to tens...).
double roundHalfAway(double value, int decimals);

// Accepts optional spaces around, a sign, digits with one decimal comma, an optional exponent.
// A decimal point or grouping is rejected.
std::optional<double> parseNumber(QStringView text);
std::optional<qint64> parseInteger(QStringView text);

// dd.MM.yyyy; an invalid (empty) date gives "".
QString formatDate(const QDate& date);
// d.M.yyyy or dd.MM.yy (current century); anything else is nullopt.
std::optional<QDate> parseDate(QStringView text);

QString formatTime(const QTime& time);            // HH:mm; empty for an invalid time
std::optional<QTime> parseTime(QStringView text);  // H:mm or H:mm:ss
QString formatDateTime(const QDateTime& dt);      // dd.MM.yyyy HH:mm

// Fixes the process-wide locale used by Qt's own controls to the program's forms.
void fixProgramLocale();

}  // namespace kit::text

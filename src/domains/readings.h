// Readings lists: a quantity measured several times kept as one text ("85,1 86,3;87"),
// split into readings, converted with the decimal comma, checked before a calculation,
// and the few statistics every domain takes of them.
#pragma once

#include "domains/calc_error.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace domains {

// What a reading keeps besides the digits and the comma.
enum class ReadingChars {
    Digits,        // the physical and airborne domains
    DigitsMinus,   // the thermal environments: "-" too
    DigitsSlash,   // noise emission pairs "level/duration": "/" too
};

// The splitter: clears `list` and fills it with the readings of `text` in their order.
// A space or ";" ends a reading, a kept character extends it, anything else is dropped
// without ending it (85.5 becomes 855).
void RozbijOdczyty(QStringView text, QStringList& list, ReadingChars kept = ReadingChars::Digits);
QStringList RozbijOdczyty(QStringView text, ReadingChars kept = ReadingChars::Digits);

// One reading as a number (decimal comma only); nullopt when it is none ("1,2,3", ",").
std::optional<double> convertReading(QStringView reading);

// The first part of `text` (up to a space or ";") holding a sign or an exponent that the splitter
// would drop, so that the list would read another number ("-10" as 10, "1e300" as 1300): a
// list that came from a file or a paste. A sign the list keeps ("-" of `DigitsMinus`) is none;
// an "e" counts as an exponent beside a digit only. Nullopt when there is none.
std::optional<QString> droppedSignOrExponent(QStringView text, ReadingChars kept = ReadingChars::Digits);
// The end of the check's message for such a part.
QString droppedSignOrExponentText(const QString& part);

// Every reading of a list as numbers; nullopt when one of them is no number, or when the list
// holds a sign or an exponent the splitter would drop.
std::optional<std::vector<double>> convertReadings(QStringView text, ReadingChars kept = ReadingChars::Digits);

// The key filter of a list cell: digits, space, comma, semicolon and backspace pass.
bool listKeyAccepted(QChar key);

// A pair "level/duration" of a noise-emission list: the level is the text before the first
// "/"; a pair without "/", or beginning with it, has none.
std::optional<QStringView> pairLevel(QStringView pair);

// Statistics of readings. Each gives 0 for an empty list (the rule of every domain that
// uses them); the spread is 0 below two readings.
double mean(const std::vector<double>& values);
double rms(const std::vector<double>& values);
// Standard deviation of the mean: sqrt(sum (x - mean)^2 / (n (n - 1))).
double meanStdError(const std::vector<double>& values);
// 10 lg of the arithmetic mean of 10^(0.1 L): the energy mean of levels in dB.
double energyMeanLevel(const std::vector<double>& levels);

// The outcome of a results window's check before "Oblicz": the notices shown on the way
// (range warnings, which do not stop it) and the first bad reading, which does.
struct DataCheck {
    QStringList warnings;
    std::optional<CalcError> error;
    bool passed() const { return !error.has_value(); }
};

// Walks the lists of one checked table in the order a window's check visits them and
// records the first reading that does not convert, with the window's message: `head`,
// the column number, ", wiersz ", the row number (from 1) and `tail`.
class ReadingsCheck {
public:
    ReadingsCheck(QString table, QString head, QString tail, ReadingChars kept = ReadingChars::Digits);

    // Converts every reading of one cell; nullopt (and the error recorded) at a bad one, and at
    // a sign or an exponent the splitter would drop. With `pairs` only the level of each pair
    // that has one is converted.
    std::optional<std::vector<double>> cell(int row, int column, const QString& field, QStringView text,
                                            bool pairs = false);
    // The same for a cell that must hold at least one number: an empty one fails with the
    // usual message and " Brak wyniku pomiaru." after it.
    std::optional<std::vector<double>> filledCell(int row, int column, const QString& field, QStringView text);
    // Switches to another table of the same window (the second hand, the night table).
    void setTable(QString table, QString head, QString tail);
    // Fails at a reading that converts but is not allowed; the message is the usual one
    // with `extra` after it.
    void reject(int row, int column, const QString& field, const QString& extra);
    void warn(const QString& text) { result_.warnings.append(text); }
    bool failed() const { return !result_.passed(); }
    DataCheck result() const { return result_; }

private:
    QString message(int row, int column) const;

    QString table_;
    QString head_;
    QString tail_;
    ReadingChars kept_;
    DataCheck result_;
};

// The largest minus the smallest value, with the float noise of the subtraction taken off
// (83 - 80 is a range of 3,0, never 3,0000000001); 0 for fewer than two values.
double readingsRange(const std::vector<double>& values);

// A computed value that is no finite number (readings so large that the arithmetic
// overflows) stops the calculation, naming the field and row (0: the workplace record) of
// `table` that would have received it.
void requireFinite(double value, const QString& table, int row, const QString& field);

// The direct-reading chemical window checks the concentrations of its 8-hour table, then
// those of its short-term table (column 3 of each grid).
DataCheck CheckDataGT(const QStringList& ndsConcentrations, const QStringList& ndschConcentrations);

}  // namespace domains

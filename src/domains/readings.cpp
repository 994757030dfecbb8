/*
 * Turns the text of a list cell into numbers in stages: the raw text is first searched for signs
 * and exponents, then cut into readings, then each reading is parsed. convertReadings() answers
 * only with values or nullopt, while ReadingsCheck runs the same stages cell by cell and keeps the
 * first failure with its table, row and field. Once it has failed, later cells return at once, so
 * a caller can stop at the first nullopt and take result(). The statistics work on the resulting
 * vectors and share no state with the check.
 */
#include "domains/readings.h"

#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace domains {
namespace {

bool kept(QChar c, ReadingChars chars)
{
    // The range test admits ASCII digits only; QChar::isDigit would also pass the digits of other
    // scripts.
    if ((c >= u'0' && c <= u'9') || c == u',')
        return true;
    switch (chars) {
    case ReadingChars::Digits:
        return false;
    case ReadingChars::DigitsMinus:
        return c == u'-';
    case ReadingChars::DigitsSlash:
        return c == u'/';
    }
    return false;
}

}  // namespace

void RozbijOdczyty(QStringView text, QStringList& list, ReadingChars chars)
{
    list.clear();
    QString reading;
    for (const QChar c : text) {
        if (c == u' ' || c == u';') {
            // Two separators in a row, as in "85; 86", find the reading empty at the second one,
            // so no empty reading enters the list.
            if (!reading.isEmpty())
                list.append(reading);
            reading.clear();
        } else if (kept(c, chars)) {
            reading.append(c);
        }
    }
    // The last reading has no separator after it to store it in the loop.
    if (!reading.isEmpty())
        list.append(reading);
}

QStringList RozbijOdczyty(QStringView text, ReadingChars chars)
{
    QStringList list;
    RozbijOdczyty(text, list, chars);
    return list;
}

std::optional<double> convertReading(QStringView reading)
{
    return kit::text::parseNumber(reading);
}

std::optional<QString> droppedSignOrExponent(QStringView text, ReadingChars chars)
{
    // A sign decides at once, even in a part without a digit. An exponent letter waits for the end
    // of the part, because its digit may stand before or after it. U+2212, the typographic minus,
    // counts in every mode, as kept() passes only the ASCII one.
    const auto holds = [](QStringView part, ReadingChars kept) -> bool {
        bool digit = false;
        bool exponent = false;
        for (const QChar c : part) {
            if (c >= u'0' && c <= u'9')
                digit = true;
            else if (c == u'e' || c == u'E')
                exponent = true;
            else if ((c == u'-' || c == u'+' || c == QChar(0x2212)) &&
                     !(c == u'-' && kept == ReadingChars::DigitsMinus))
                return true;
        }
        return digit && exponent;
    };
    qsizetype start = 0;
    // The index runs one past the last character, so that the end of the text closes the last part
    // as a separator would. In "85 -10" the parts are cut at 2 and at 6, and the second, "-10", is
    // returned unless the minus is kept.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u' ' && text[i] != u';')
            continue;
        const QStringView part = text.mid(start, i - start);
        if (holds(part, chars))
            return part.toString();
        start = i + 1;
    }
    return std::nullopt;
}

QString droppedSignOrExponentText(const QString& part)
{
    return QStringLiteral(" Odczyt \"%1\" zawiera znak lub wykładnik liczby, których lista odczytów nie przyjmuje.")
        .arg(part);
}

std::optional<std::vector<double>> convertReadings(QStringView text, ReadingChars chars)
{
    // Has to look at the raw text: the split readings no longer show what was dropped.
    if (droppedSignOrExponent(text, chars))
        return std::nullopt;
    std::vector<double> values;
    for (const QString& r : RozbijOdczyty(text, chars)) {
        const auto v = convertReading(r);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    // A text without readings gives an empty vector, not nullopt, so emptiness is for the caller
    // to test.
    return values;
}

bool listKeyAccepted(QChar key)
{
    return (key >= u'0' && key <= u'9') || key == u' ' || key == u',' || key == u';' || key == u'\b';
}

std::optional<QStringView> pairLevel(QStringView pair)
{
    const auto slash = pair.indexOf(u'/');
    if (slash <= 0)
        return std::nullopt;
    // The view points into the caller's text and must not outlive it.
    return pair.left(slash);
}

double mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double rms(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (double v : values)
        sum += v * v;
    return std::sqrt(sum / static_cast<double>(values.size()));
}

double meanStdError(const std::vector<double>& values)
{
    const auto n = static_cast<double>(values.size());
    // For a single value n (n - 1) is 0 and the division below would be 0/0. For 80, 82 and 84 the
    // sum is 8 and the result sqrt(8 / 6), about 1,155.
    if (values.size() < 2)
        return 0.0;
    const double m = mean(values);
    double sum = 0.0;
    for (double v : values)
        sum += (v - m) * (v - m);
    return std::sqrt(sum / (n * (n - 1.0)));
}

double energyMeanLevel(const std::vector<double>& levels)
{
    if (levels.empty())
        return 0.0;
    // Levels are averaged as energies, so the loudest dominates: 80 and 90 dB give (10^8 + 10^9) /
    // 2 = 5,5 * 10^8, which is about 87,4 dB and not 85.
    double sum = 0.0;
    for (double l : levels)
        sum += std::pow(10.0, 0.1 * l);
    const double e = sum / static_cast<double>(levels.size());
    // Levels far below 0 dB underflow to no energy at all; the rule for none is 0.
    return e > 0.0 ? 10.0 * std::log10(e) : 0.0;
}

double readingsRange(const std::vector<double>& values)
{
    if (values.size() < 2)
        return 0.0;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return kit::text::roundHalfAway(*hi - *lo, 9);
}

ReadingsCheck::ReadingsCheck(QString table, QString head, QString tail, ReadingChars chars)
    : table_(std::move(table)), head_(std::move(head)), tail_(std::move(tail)), kept_(chars)
{
}

void ReadingsCheck::setTable(QString table, QString head, QString tail)
{
    table_ = std::move(table);
    head_ = std::move(head);
    tail_ = std::move(tail);
}

QString ReadingsCheck::message(int row, int column) const
{
    return head_ + QString::number(column) + QStringLiteral(", wiersz ") + QString::number(row) + tail_;
}

std::optional<std::vector<double>> ReadingsCheck::cell(int row, int column, const QString& field,
                                                       QStringView text, bool pairs)
{
    if (failed())
        return std::nullopt;
    if (const auto part = droppedSignOrExponent(text, kept_)) {
        result_.error = CalcError(message(row, column) + droppedSignOrExponentText(*part), table_, row, field);
        return std::nullopt;
    }
    std::vector<double> values;
    for (const QString& r : RozbijOdczyty(text, kept_)) {
        // This view, and the level cut from it, refer to r and are valid only within this turn of
        // the loop.
        QStringView number = r;
        if (pairs) {
            const auto level = pairLevel(r);
            // A pair without a level is passed over, not refused: "85/10 7" gives the single value
            // 85.
            if (!level)
                continue;
            number = *level;
        }
        const auto v = convertReading(number);
        if (!v) {
            result_.error = CalcError(message(row, column), table_, row, field);
            return std::nullopt;
        }
        values.push_back(*v);
    }
    return values;
}

std::optional<std::vector<double>> ReadingsCheck::filledCell(int row, int column, const QString& field,
                                                             QStringView text)
{
    auto values = cell(row, column, field, text);
    // Nullopt means that cell() has already recorded an error; only an empty vector still needs
    // one.
    if (values && values->empty()) {
        reject(row, column, field, QStringLiteral(" Brak wyniku pomiaru."));
        return std::nullopt;
    }
    return values;
}

void ReadingsCheck::reject(int row, int column, const QString& field, const QString& extra)
{
    // The earliest error stays; a later refusal does not replace it.
    if (!failed())
        result_.error = CalcError(message(row, column) + extra, table_, row, field);
}

void requireFinite(double value, const QString& table, int row, const QString& field)
{
    // Refuses NaN as well as both infinities.
    if (std::isfinite(value))
        return;
    QString where = field;
    if (row > 0)
        where += QStringLiteral(", wiersz ") + QString::number(row);
    throw CalcError(QStringLiteral("Wynik obliczeń przekracza zakres liczb (") + where
                        + QStringLiteral("). Sprawdź wprowadzone wyniki pomiarów."),
                    table, row, field);
}

DataCheck CheckDataGT(const QStringList& ndsConcentrations, const QStringList& ndschConcentrations)
{
    const QString tail = QStringLiteral(" ! Popraw dane.");
    ReadingsCheck check(QStringLiteral("CHEMTOKWYNIKI"),
                        QStringLiteral("Błąd danych, tabela \"Ocena zgodności warunków pracy z NDS\": kolumna "), tail);
    // Indexes count from 0, the rows in the messages from 1. An empty cell passes, since cell()
    // then returns an empty vector and not nullopt. The second table is reached only when every
    // row of the first has passed.
    for (int i = 0; i < ndsConcentrations.size(); ++i)
        if (!check.cell(i + 1, 3, QStringLiteral("Stezenie"), ndsConcentrations[i]))
            return check.result();
    check.setTable(QStringLiteral("CHEMTOKCHWYNIKI"),
                   QStringLiteral("Błąd danych, tabela \"Ocena zgodności warunków pracy z NDSCh\": kolumna "), tail);
    for (int i = 0; i < ndschConcentrations.size(); ++i)
        if (!check.cell(i + 1, 3, QStringLiteral("Stezenie"), ndschConcentrations[i]))
            return check.result();
    return check.result();
}

}  // namespace domains

#include "report/fragment_fill.h"

#include "core/rtf_export.h"
#include "kit/text/numbers.h"

namespace report {

namespace {

// Whether `filled` ends with a space or ";" of the text, where a word processor may wrap a line:
// not with the space that ends a control word ("\fs14 ").
bool endsWithTextBreak(const QString& filled)
{
    if (filled.endsWith(QLatin1Char(';')))
        return true;
    if (!filled.endsWith(QLatin1Char(' ')))
        return false;
    qsizetype i = filled.size() - 2;
    while (i >= 0 && filled[i].isDigit())
        --i;
    if (i >= 0 && filled[i] == QLatin1Char('-'))
        --i;
    const qsizetype letters = i;
    while (i >= 0 && filled[i].isLetter() && filled[i].unicode() < 128)
        --i;
    return !(i >= 0 && i < letters && filled[i] == QLatin1Char('\\'));
}

}  // namespace

QString FillLines(const QString& line, const PlaceholderValues& values)
{
    // Most lines of a fragment hold no placeholder: they are shared, not copied.
    if (!line.contains(QLatin1Char('<')))
        return line;
    QString result;
    result.reserve(line.size());
    qsizetype p = 0;
    while (p < line.size()) {
        const qsizetype lt = line.indexOf(QLatin1Char('<'), p);
        if (lt < 0)
            break;
        const qsizetype gt = line.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        // The nearest "<" before the ">" opens the name: "a<b<LP>" still finds <LP>.
        const qsizetype start = line.lastIndexOf(QLatin1Char('<'), gt);
        const auto it = values.constFind(line.mid(start + 1, gt - start - 1));
        if (it == values.cend()) {
            result += QStringView(line).mid(p, gt + 1 - p);
            p = gt + 1;
            continue;
        }
        result += QStringView(line).mid(p, start - p);
        // A number's sign after a space of the fragment ("<TGSR> / <TASR>") is kept with it as
        // one inside a value is: a word processor would wrap "-" and "20,4" apart.
        if (it->size() > 1 && it->at(0) == QLatin1Char('-') && it->at(1).isDigit() && endsWithTextBreak(result)) {
            result += QLatin1String("\\_");
            result += QStringView(*it).mid(1);
        } else {
            result += *it;
        }
        p = gt + 1;
    }
    result += QStringView(line).mid(p);
    return result;
}

void AppendFilled(const QStringList& fragment, const PlaceholderValues& values, QStringList& output)
{
    for (const QString& l : fragment)
        AppendCut(FillLines(l, values), output);
}

QString KeepSignsWithNumbers(const QString& value)
{
    if (!value.contains(QLatin1Char('-')))
        return value;
    QString out;
    out.reserve(value.size() + 4);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool sign = c == QLatin1Char('-') && i > 0 && i + 1 < value.size() && value[i + 1].isDigit() &&
                          (value[i - 1] == QLatin1Char(' ') || value[i - 1] == QLatin1Char(';'));
        if (sign)
            out += QLatin1String("\\_");
        else
            out += c;
    }
    return out;
}

QString FixedText(const QVariant& number, int decimals)
{
    return kit::text::formatFixedPrecision(number.toDouble(), std::clamp(decimals, 0, 18), 10);
}

QString GeneralText(const QVariant& number) { return kit::text::formatGeneral(number.toDouble()); }

QString UncertaintyText(const QVariant& number, int decimals, int mode)
{
    const QString u = FixedText(number, decimals);
    return mode == 3 ? QStringLiteral("(+") + u + QLatin1Char(')') : QStringLiteral("±") + u;
}

}  // namespace report

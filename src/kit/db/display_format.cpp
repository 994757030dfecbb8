/*
 * Renders numbers and dates as text from a format string that is parsed afresh on each call, with
 * no state kept between calls. For a number, the first section is split into a prefix, a digit
 * pattern and a suffix; the value is then rounded to the most decimals the pattern allows, and
 * optional zeros are taken away or leading ones added. For a date, one pass over the format
 * replaces runs of letters with parts of the value and copies the rest.
 */
#include "kit/db/display_format.h"

#include "kit/text/numbers.h"

namespace kit::db::detail {

QString formatNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return kit::text::formatGeneral(value);
    // The first section serves every sign: the system's formats have one.
    QString section = format.section(QLatin1Char(';'), 0, 0);
    if (section.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return kit::text::formatGeneral(value);
    // The span from the first to the last pattern character is the digit pattern; other characters
    // caught inside it are not printed. A comma belongs to the span but adds no grouping below.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a digit placeholder the section is plain text and the value does not appear.
    if (first < 0)
        return section.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    QString prefix = section.left(first);
    QString suffix = section.mid(last + 1);
    const QString digits = section.mid(first, last - first + 1);
    prefix.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    suffix.remove(QLatin1Char('"')).remove(QLatin1Char('\''));

    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? digits : digits.left(point);
    const QString fracPart = point < 0 ? QString() : digits.mid(point + 1);
    // "0.00#" gives at least 2 and at most 3 decimals and at least 1 integer digit.
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int maxDecimals = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minInteger = int(intPart.count(QLatin1Char('0')));

    QString text = kit::text::formatFixed(value, maxDecimals);
    qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Zeros beyond the required decimals go: under "0.00#", 1.5 comes as "1,500" and ends as
        // "1,50". Under "0.##", 2 comes as "2,00", loses both zeros and then the bare comma,
        // leaving "2".
        qsizetype keep = text.size();
        while (keep > comma + 1 + minDecimals && text[keep - 1] == QLatin1Char('0'))
            --keep;
        if (keep == comma + 1)
            keep = comma;
        text.truncate(keep);
    }
    // Leading digits: "#.##" drops a lone zero, "000" pads.
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign is set aside so that padding lands behind it: -5 under "000" gives "-005".
    QString body = negative ? text.mid(1) : text;
    comma = body.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? body : body.left(comma);
    const QString rest = comma < 0 ? QString() : body.mid(comma);
    // 0.5 under "#.##" becomes ",5", but a value of zero has no decimals left here and keeps its
    // "0".
    if (minInteger == 0 && whole == QLatin1String("0") && !rest.isEmpty())
        whole.clear();
    while (whole.size() < minInteger)
        whole.prepend(QLatin1Char('0'));
    body = whole + rest;
    if (body.isEmpty())
        body = QStringLiteral("0");
    return prefix + (negative ? QStringLiteral("-") : QString()) + body + suffix;
}

QString formatDateTime(const QDateTime& value, const QString& format)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Tells minutes from months. Separators and quoted text leave it alone, so in "dd/mm/yyyy
    // hh:mm" the first "mm" is the month and the second, after "hh", the minutes.
    bool afterHour = false;
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    for (qsizetype i = 0; i < format.size();) {
        auto run = [&](QChar c) {
            qsizetype j = i;
            while (j < format.size() && format[j].toLower() == c)
                ++j;
            return j - i;
        };
        const QChar c = format[i].toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(format[i], i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('h') ||
            c == QLatin1Char('n') || c == QLatin1Char('s')) {
            const qsizetype n = run(c);
            if (c == QLatin1Char('d'))
                out += n >= 2 ? two(d.day()) : QString::number(d.day());
            else if (c == QLatin1Char('y'))
                out += n >= 3 ? QString::number(d.year()) : two(d.year() % 100);
            else if (c == QLatin1Char('m') && afterHour)
                out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
            else if (c == QLatin1Char('m'))
                out += n >= 2 ? two(d.month()) : QString::number(d.month());
            else if (c == QLatin1Char('h'))
                out += n >= 2 ? two(t.hour()) : QString::number(t.hour());
            else if (c == QLatin1Char('n'))
                out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
            else
                out += n >= 2 ? two(t.second()) : QString::number(t.second());
            afterHour = c == QLatin1Char('h');
            i += n;
            continue;
        }
        if (c == QLatin1Char('/'))
            out += QLatin1Char('.');
        else
            out += format[i];
        ++i;
    }
    return out;
}

}  // namespace kit::db::detail

#include "kit/text/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace kit::text {
namespace {

// The shortest decimal form of |value|: digits d0 d1 ... and exponent e, value = d0.d1d2... * 10^e.
// In a fixed buffer: a report formats a number for nearly every value it writes.
struct Decimal {
    char digits[24];  // no leading zeros, at least one digit (the shortest form has at most 17)
    int count = 0;
    int exponent = 0;
};

Decimal shortest(double value)
{
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    Decimal d;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    if (p < res.ptr)
        ++p;
    if (p < res.ptr && *p == '+')
        ++p;
    std::from_chars(p, res.ptr, d.exponent);
    return d;
}

// Rounds the digits to keep `keep` leading ones (half away from zero); the exponent may grow by
// one on a carry.
void roundDigits(Decimal& d, int keep)
{
    if (keep < 0) {
        d.digits[0] = '0';
        d.count = 1;
        return;
    }
    if (keep >= d.count)
        return;
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[i] == '9') {
                d.digits[i] = '0';
            } else {
                ++d.digits[i];
                break;
            }
        }
        if (i < 0) {
            std::memmove(d.digits + 1, d.digits, size_t(d.count));
            d.digits[0] = '1';
            ++d.count;
            ++d.exponent;
        }
    }
    if (d.count == 0) {
        d.digits[0] = '0';
        d.count = 1;
    }
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (decimals < 0)
        decimals = 0;
    // round(|value| * 10^decimals) as digits: the rounded digits, then zeros down to 10^-decimals.
    Decimal r;
    int zeros = 0;
    if (value != 0.0) {
        // The number as it reads: a computed 0.7/0.8 is 0.8749999999999999 in its shortest form
        // and 0.875 to the reader, so its last digits must not decide the rounding.
        r = shortest(value);
        roundDigits(r, 15);
        const int keep = r.exponent + decimals + 1;
        if (keep == 0 && r.digits[0] >= '5') {
            r.digits[0] = '1';
            r.count = 1;
        } else if (keep > 0) {
            roundDigits(r, keep);
            // The digits reach down to weight 10^-decimals, or stop earlier when exact.
            const int lastWeight = r.exponent - r.count + 1;
            zeros = std::max(0, lastWeight + decimals);
        } else {
            r.count = 0;
        }
    }
    int first = 0;  // past the leading zeros
    while (first < r.count && r.digits[first] == '0')
        ++first;
    const int significant = r.count - first;
    const bool negative = value < 0 && significant > 0;
    // The integer's digits: a single 0 for zero, and at least decimals + 1 of them.
    const int length = significant == 0 ? 1 : significant + zeros;
    const int width = std::max(length, decimals + 1);
    QVarLengthArray<char, 64> out(width + 2);
    char* to = out.data();
    if (negative)
        *to++ = '-';
    const auto digitAt = [&](int i) {  // of the integer padded to `width`, from the left
        const int k = i - (width - length);
        if (k < 0 || significant == 0)
            return '0';
        return k < significant ? r.digits[first + k] : '0';
    };
    for (int i = 0; i < width - decimals; ++i)
        *to++ = digitAt(i);
    if (decimals > 0) {
        *to++ = ',';
        for (int i = width - decimals; i < width; ++i)
            *to++ = digitAt(i);
    }
    return QString::fromLatin1(out.data(), to - out.data());
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals >= 0) {
        std::string s = formatFixed(value, decimals).toStdString();
        for (char& c : s)
            if (c == ',')
                c = '.';
        double r = 0;
        std::from_chars(s.data(), s.data() + s.size(), r);
        return r;
    }
    const double scale = std::pow(10.0, -decimals);
    return roundHalfAway(value / scale, 0) * scale;
}

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0.0)
        return QStringLiteral("0");
    // In fixed buffers: an export writes this for every number it holds. The shortest form's
    // digits, rounded to 15 as formatFixed reads the number.
    Decimal d = shortest(value);
    roundDigits(d, 15);
    const char* digits = d.digits;
    int n = d.count;
    const int exponent = d.exponent;
    while (n > 1 && digits[n - 1] == '0')
        --n;
    char out[64];
    int len = 0;
    const auto put = [&](char c) { out[len++] = c; };
    const auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            put(digits[i]);
    };
    if (value < 0)
        put('-');
    if (exponent < -4 || exponent >= 15) {
        put(digits[0]);
        if (n > 1) {
            put(',');
            putDigits(1, n);
        }
        put('E');
        const auto e = std::to_chars(out + len, out + sizeof out, exponent);
        len = int(e.ptr - out);
    } else if (exponent < 0) {
        put('0');
        put(',');
        for (int i = 0; i < -exponent - 1; ++i)
            put('0');
        putDigits(0, n);
    } else {
        const int intLen = exponent + 1;
        if (n <= intLen) {
            putDigits(0, n);
            for (int i = n; i < intLen; ++i)
                put('0');
        } else {
            putDigits(0, intLen);
            put(',');
            putDigits(intLen, n);
        }
    }
    return QString::fromLatin1(out, len);
}

namespace {

// The decimal exponent e of |value| (10^e <= |value| < 10^(e+1)), value not 0.
int decimalExponent(double value)
{
    const double a = std::fabs(value);
    // The powers from 1 to 1e22 are exact doubles: most values the program writes lie there.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (a >= 1.0 && a < kPowers[22]) {
        int k = 0;
        while (kPowers[k + 1] <= a)
            ++k;
        return k;
    }
    int e = static_cast<int>(std::floor(std::log10(a)));
    if (std::pow(10.0, e) > a)
        --e;
    else if (std::pow(10.0, e + 1) <= a)
        ++e;
    return e;
}

}  // namespace

QString formatFixedPrecision(double value, int decimals, int precision)
{
    if (!std::isfinite(value) || value == 0.0)
        return formatFixed(value, decimals);
    const int e = decimalExponent(value);
    if (e >= precision) {
        // More digits before the comma than the precision holds: exponent form.
        const double rounded = roundHalfAway(value / std::pow(10.0, e), precision - 1);
        return formatGeneral(rounded) + QLatin1Char('E') + QString::number(e);
    }
    // One rounding, at whichever comes first: the last decimal or the last significant digit.
    const int kept = precision - 1 - e;
    if (kept < decimals)
        return formatFixed(roundHalfAway(value, kept), decimals);
    return formatFixed(value, decimals);
}

namespace {

bool asciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The text without the blanks around it, as QString::trimmed() cuts them.
QStringView trimmedView(QStringView text) { return text.trimmed(); }

// The digits from *i on; how many there were.
qsizetype digitsAt(QStringView t, qsizetype* i)
{
    const qsizetype from = *i;
    while (*i < t.size() && asciiDigit(t[*i].unicode()))
        ++*i;
    return *i - from;
}

}  // namespace

// [+-] digits [, digits] or [+-] , digits, then an optional exponent: read by hand, as a large
// import parses a number for every value.
std::optional<double> parseNumber(QStringView text)
{
    const QStringView t = trimmedView(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype whole = digitsAt(t, &i);
    if (i < t.size() && t[i] == u',') {
        ++i;
        if (digitsAt(t, &i) == 0 && whole == 0)
            return std::nullopt;
    } else if (whole == 0) {
        return std::nullopt;
    }
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (digitsAt(t, &i) == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // Every character is ASCII now: the C form with a point, without a leading "+".
    char small[64];
    std::string large;
    char* s = small;
    if (t.size() >= qsizetype(sizeof small)) {
        large.resize(size_t(t.size()));
        s = large.data();
    }
    qsizetype n = 0;
    for (qsizetype k = t[0] == u'+' ? 1 : 0; k < t.size(); ++k)
        s[n++] = t[k] == u',' ? '.' : char(t[k].unicode());
    double v = 0;
    const auto res = std::from_chars(s, s + n, v);
    if (res.ec != std::errc() || res.ptr != s + n || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(QStringView text)
{
    const QStringView t = trimmedView(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (digitsAt(t, &i) == 0 || i != t.size())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::optional<QDate> parseDate(QStringView text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const auto m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += QDate::currentDate().year() / 100 * 100;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString formatTime(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

std::optional<QTime> parseTime(QStringView text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString formatDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    return formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time());
}

void fixProgramLocale()
{
    QLocale pl(QLocale::Polish, QLocale::Poland);
    pl.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(pl);
}

}  // namespace kit::text

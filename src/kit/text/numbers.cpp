#include "kit/text/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace kit::text {
namespace {

// The shortest decimal form of |value|: digits d0 d1 ... and exponent e, value = d0.d1d2... * 10^e.
struct Decimal {
    std::string digits;  // no leading zeros, at least one digit
    int exponent = 0;
};

Decimal shortest(double value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string s(buf, res.ptr);
    Decimal d;
    const auto epos = s.find('e');
    std::string mant = s.substr(0, epos);
    d.exponent = std::stoi(s.substr(epos + 1));
    for (char c : mant)
        if (c != '.')
            d.digits.push_back(c);
    return d;
}

// Rounds the digit string to keep `keep` leading digits (half away from zero).
// Returns the kept digits; the exponent may grow by one on a carry.
Decimal roundDigits(const Decimal& d, int keep)
{
    Decimal r;
    r.exponent = d.exponent;
    if (keep < 0) {
        r.digits.assign(1, '0');
        return r;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        r.digits = d.digits;
        return r;
    }
    bool up = d.digits[keep] >= '5';
    r.digits = d.digits.substr(0, keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (r.digits[i] == '9') {
                r.digits[i] = '0';
            } else {
                ++r.digits[i];
                break;
            }
        }
        if (i < 0) {
            r.digits = "1" + r.digits;  // not insert() or a literal assignment: GCC 12 warns falsely (-Wrestrict)
            ++r.exponent;
        }
    }
    if (r.digits.empty())
        r.digits.assign(1, '0');
    return r;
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
    std::string intDigits;  // round(|value| * 10^decimals) as digits
    if (value != 0.0) {
        // The number as it reads: a computed 0.7/0.8 is 0.8749999999999999 in its shortest form
        // and 0.875 to the reader, so its last digits must not decide the rounding.
        const Decimal d = roundDigits(shortest(value), 15);
        const int keep = d.exponent + decimals + 1;
        if (keep == 0 && d.digits[0] >= '5') {
            intDigits.assign(1, '1');
        } else if (keep > 0) {
            const Decimal r = roundDigits(d, keep);
            // r.digits hold the value's digits down to weight 10^-decimals (fewer when exact).
            const int lastWeight = r.exponent - static_cast<int>(r.digits.size()) + 1;
            intDigits = r.digits + std::string(std::max(0, lastWeight + decimals), '0');
        }
    }
    const auto nonZero = intDigits.find_first_not_of('0');
    const bool negative = value < 0 && nonZero != std::string::npos;
    if (nonZero == std::string::npos)
        intDigits.assign(1, '0');
    else
        intDigits = intDigits.substr(nonZero);
    if (static_cast<int>(intDigits.size()) <= decimals)
        intDigits = std::string(decimals + 1 - intDigits.size(), '0') + intDigits;
    std::string out = negative ? "-" : "";
    out += intDigits.substr(0, intDigits.size() - decimals);
    if (decimals > 0) {
        out += ',';
        out += intDigits.substr(intDigits.size() - decimals);
    }
    return QString::fromLatin1(out.c_str());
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
    // digits (at most 17) and exponent, rounded to 15 digits as formatFixed reads the number.
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific);
    char digits[24];
    int n = 0;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[n++] = *p;
    int exponent = 0;
    if (p < res.ptr)
        ++p;
    if (p < res.ptr && *p == '+')
        ++p;
    std::from_chars(p, res.ptr, exponent);
    constexpr int kKept = 15;
    if (n > kKept) {
        const bool up = digits[kKept] >= '5';
        n = kKept;
        int i = n - 1;
        for (; up && i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
        if (up && i < 0) {  // 9...9 carried into a new leading digit
            digits[0] = '1';
            n = 1;
            ++exponent;
        }
    }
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

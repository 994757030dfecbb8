#include "kit/text/win1250.h"

#include <array>

namespace kit::text {
namespace {

// Unicode of the bytes 0x80..0xFF. The five bytes Windows-1250 leaves undefined map to the
// C1 control of the same value, as Windows itself does, so that they survive a round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The byte of every unit below the last that Windows-1250 holds (U+2122); 0 for none. A table
// rather than a search: a report of some megabytes goes through it a unit at a time.
constexpr char16_t kTableEnd = 0x2123;
const std::array<char, kTableEnd>& reverseTable()
{
    static const auto table = [] {
        std::array<char, kTableEnd> t{};
        for (char16_t c = 1; c < 0x80; ++c)
            t[c] = static_cast<char>(c);
        for (int i = 0; i < 128; ++i)
            t[kHigh[i]] = static_cast<char>(0x80 + i);
        return t;
    }();
    return table;
}

// The byte of `c`; 0 for a unit Windows-1250 lacks (and for NUL itself).
inline char byteOf(char16_t c, const std::array<char, kTableEnd>& rev) { return c < kTableEnd ? rev[c] : 0; }

}  // namespace

namespace {

// Writes the character at text[*i] (and its pair, outside the BMP) at `to`, moving *i past it.
inline char* putChar(char* to, QStringView text, qsizetype* i, const std::array<char, kTableEnd>& rev)
{
    const char16_t c = text[*i].unicode();
    if (c < 0x80) {
        *to = static_cast<char>(c);
        return to + 1;
    }
    if (QChar::isHighSurrogate(c) && *i + 1 < text.size() && QChar::isLowSurrogate(text[*i + 1].unicode()))
        ++*i;  // one character outside the BMP: one "?"
    const char b = byteOf(c, rev);
    *to = b != 0 ? b : '?';
    return to + 1;
}

}  // namespace

QByteArray toWin1250(QStringView text)
{
    QByteArray out;
    appendWin1250(out, text);
    return out;
}

void appendWin1250(QByteArray& out, QStringView text)
{
    const auto& rev = reverseTable();
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    const char16_t* from = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (from[i] < 0x80)  // most of an RTF document: no table, no pair to look for
            *to++ = static_cast<char>(from[i]);
        else
            to = putChar(to, text, &i, rev);
    }
    out.truncate(to - out.constData());
}

void appendWin1250Line(QByteArray& out, QStringView text)
{
    const auto& rev = reverseTable();
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            *to++ = ' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1].unicode() == u'\n')
                ++i;
            continue;
        }
        to = putChar(to, text, &i, rev);
    }
    out.truncate(to - out.constData());
}

bool inWin1250(char16_t unit)
{
    return unit < 0x80 || byteOf(unit, reverseTable()) != 0;
}

QString fromWin1250(const QByteArray& bytes)
{
    QString out;
    decodeWin1250(bytes, out);
    return out;
}

void decodeWin1250(QByteArrayView bytes, QString& out)
{
    out.resize(bytes.size());
    QChar* to = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *to++ = u < 0x80 ? QChar(u) : QChar(kHigh[u - 0x80]);
    }
}

QByteArray toCrLf(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            out.append("\r\n");
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append("\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

}  // namespace kit::text

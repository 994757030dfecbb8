#include "core/rtf_export.h"

#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/os/atomic_file.h"
#include "kit/text/numbers.h"
#include "kit/text/win1250.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

struct PolishLetterEscape {
    char16_t letter;
    const char* code;  // the letter's Windows-1250 byte, two lower-case hex digits
};

// In the order in which the letters are replaced.
constexpr std::array<PolishLetterEscape, 18> kLetters = {{
    {u'ę', "ea"}, {u'Ę', "ca"}, {u'ó', "f3"}, {u'Ó', "d3"}, {u'ą', "b9"}, {u'Ą', "a5"},
    {u'ś', "9c"}, {u'Ś', "8c"}, {u'ł', "b3"}, {u'Ł', "a3"}, {u'ż', "bf"}, {u'Ż', "af"},
    {u'ź', "9f"}, {u'Ź', "8f"}, {u'ć', "e6"}, {u'Ć', "c6"}, {u'ń', "f1"}, {u'Ń', "d1"},
}};

constexpr qsizetype kLineLength = 255;

}  // namespace

QString KodujPolskieZnakiRtf(const QString& str)
{
    return KodujPolskieZnakiRtf(str, TrybWordFont, FrazaWordFont);
}

namespace {

// What each letter of the table becomes in mode `mode`: the prefix, " \'", its code and "}", the
// prefix's own letters replaced by the rows after the letter's, as a replacement row by row over
// the whole text leaves them. Kept for the last prefix: every value of a document shares it.
const std::array<QString, kLetters.size()>* letterReplacements(qint32 mode, const QString& phrase)
{
    if (mode != 1 && mode != 10)
        return nullptr;
    thread_local qint32 lastMode = 0;
    thread_local QString lastPhrase;
    thread_local std::array<QString, kLetters.size()> replacements;
    const QString start = mode == 1 ? QStringLiteral("{\\f16") : phrase;
    if (lastMode != mode || lastPhrase != start || replacements[0].isEmpty()) {
        for (size_t i = 0; i < kLetters.size(); ++i) {
            QString p = start;
            for (size_t j = i + 1; j < kLetters.size(); ++j)
                if (p.contains(QChar(kLetters[j].letter)))
                    p.replace(QChar(kLetters[j].letter),
                              start + QStringLiteral(" \\'") + QLatin1String(kLetters[j].code) + QLatin1Char('}'));
            replacements[i] = p + QStringLiteral(" \\'") + QLatin1String(kLetters[i].code) + QLatin1Char('}');
        }
        lastMode = mode;
        lastPhrase = start;
    }
    return &replacements;
}

// One pass over the text: "\", "{" and "}" protected when `chron`, and then also a character the
// file's code page lacks written as its Unicode escape ("ø" is "\u248?", each half of one outside
// the BMP its own), with "?" for readers that know none: the bytes stay Windows-1250 and the word
// processor shows the text as typed; each Polish letter replaced by its row of `replacements` (none:
// left as it is).
QString encode(const QString& str, bool chron, const std::array<QString, kLetters.size()>* replacements)
{
    QString result;
    result.reserve(str.size() + str.size() / 8 + 8);
    for (const QChar c : str) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (chron && (u == u'\\' || u == u'{' || u == u'}'))
                result.append(QLatin1Char('\\'));
            result.append(c);
            continue;
        }
        const auto letter = replacements ? std::find_if(kLetters.begin(), kLetters.end(),
                                                        [u](const PolishLetterEscape& l) { return l.letter == u; })
                                         : kLetters.end();
        if (letter != kLetters.end())
            result.append((*replacements)[size_t(letter - kLetters.begin())]);
        else if (chron && !kit::text::inWin1250(u))
            result.append(QStringLiteral("\\u%1?").arg(static_cast<qint16>(u)));
        else
            result.append(c);
    }
    return result;
}

}  // namespace

QString KodujPolskieZnakiRtf(const QString& str, qint32 mode, const QString& phrase)
{
    return encode(str, false, letterReplacements(mode, phrase));
}

QString EscapeRtfCharacters(const QString& str)
{
    return encode(str, true, nullptr);
}

QString EscapeRtfText(const QString& str)
{
    return encode(str, true, letterReplacements(TrybWordFont, FrazaWordFont));
}

RtfPlaceholder TextPlaceholder(const QString& placeholder, const QString& str, bool encode)
{
    return {placeholder, encode ? EscapeRtfText(str) : EscapeRtfCharacters(str)};
}

RtfPlaceholder ValuePlaceholder(const QString& placeholder, const QString& value)
{
    return {placeholder, value};
}

QString RtfNumberText(const QVariant& count)
{
    if (count.isNull() || !count.isValid())
        return QStringLiteral("0");
    return QString::number(count.toLongLong());
}

QString RtfDateText(const QVariant& data)
{
    if (data.isNull() || !data.isValid())
        return {};
    if (data.typeId() == QMetaType::QDateTime)
        return kit::text::formatDate(data.toDateTime().date());
    return kit::text::formatDate(data.toDate());
}

QString SubstitutePlaceholders(QString line, const RtfPlaceholders& placeholders)
{
    // QString::replace goes on behind each inserted value, as the rule wants.
    for (const auto& z : placeholders)
        if (!z.Placeholder.isEmpty())
            line.replace(z.Placeholder, z.Wartosc, Qt::CaseSensitive);
    return line;
}

std::optional<QString> CutLongLine(QString& line)
{
    if (line.size() <= kLineLength)
        return std::nullopt;
    for (qsizetype i = kLineLength - 1; i >= 0; --i) {
        const QChar c = line.at(i);
        if (c != u'{' && c != u'\\')
            continue;
        // An escaped "\{" or "\\" is cut before its backslash: a line ending in a lone
        // backslash would read as a paragraph mark and leave the brace unescaped.
        qsizetype backslashes = 0;
        while (i - backslashes > 0 && line.at(i - backslashes - 1) == u'\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            --i;
        if (i == 0)
            return std::nullopt;
        QString rest = line.mid(i);
        line.truncate(i);
        return rest;
    }
    return std::nullopt;
}

void AppendCut(QString line, QStringList& output)
{
    while (auto rest = CutLongLine(line)) {
        output.append(line);
        line = std::move(*rest);
    }
    output.append(line);
}

void RtfDocument::AddFragment(const QStringList& lines)
{
    lines_.append(lines);
}

void RtfDocument::AddFragment(const QStringList& lines, const RtfPlaceholders& placeholders)
{
    // A value that holds its own placeholder must not grow a cut line without end, so the rests
    // are never substituted again.
    for (const QString& pattern : lines)
        AppendCut(SubstitutePlaceholders(pattern, placeholders), lines_);
}

QByteArray RtfDocument::Bytes() const
{
    qsizetype totalSize = 0;
    for (const QString& l : lines_)
        totalSize += l.size() + 2;
    QByteArray bytes;
    bytes.reserve(totalSize);
    for (const QString& l : lines_) {
        const qsizetype start = bytes.size();
        kit::text::appendWin1250(bytes, l);
        // A value holding a line break of its own gets CR LF as well; a CR ending the line is
        // the first half of the line's own break.
        const QByteArrayView line = QByteArrayView(bytes).sliced(start);
        if (line.contains('\n') || line.contains('\r')) {
            const QByteArray crlf = kit::text::toCrLf(line.toByteArray());
            const bool endsWithCr = line.endsWith('\r');
            bytes.truncate(start);
            bytes += crlf;
            if (endsWithCr)
                continue;
        }
        bytes += "\r\n";
    }
    return bytes;
}

void RtfDocument::Zapisz(const QString& path) const
{
    kit::os::writeFileWhole(path, Bytes());
}

QString FragmentsFolder()
{
    return ProgramPath(QStringLiteral("\\SZABLONY\\DOKUMENTY\\"));
}

QStringList LoadFragment(const QString& fileName)
{
    return LoadRtfLines(FragmentsFolder() + fileName);
}

QStringList LoadRtfLines(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Nie można otworzyć pliku %1. Sprawdź, czy plik istnieje w katalogu programu.\n%2")
                             .arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("Nie można odczytać pliku %1. Sprawdź, czy plik nie jest uszkodzony.\n%2")
                             .arg(path, file.errorString()));

    const QString str = kit::text::fromWin1250(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(str.mid(start, i - start));
        if (c == u'\r' && i + 1 < str.size() && str.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < str.size())
        lines.append(str.mid(start));
    return lines;
}

RtfDocument ExportFamily(const QString& family, ExportRecords& records,
                         const std::optional<RtfPlaceholders>& headerPlaceholders)
{
    RtfDocument document;
    const QStringList header = LoadFragment(family + QStringLiteral("A.rtf"));
    if (headerPlaceholders)
        document.AddFragment(header, *headerPlaceholders);
    else
        document.AddFragment(header);

    records.Pierwszy();
    const int n = records.RecordCount();
    for (int ordinal = 1; ordinal <= n; ++ordinal) {
        const QStringList record = LoadFragment(family + QStringLiteral("B.rtf"));
        document.AddFragment(record, records.Placeholders(ordinal));
        records.NextOne();
    }

    document.AddFragment(LoadFragment(family + QStringLiteral("C.rtf")));
    return document;
}

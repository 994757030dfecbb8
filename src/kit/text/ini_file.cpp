/*
 * Splits the bytes of a settings file into lines and keeps each one with its own line end, so that
 * joining them again gives the same bytes. Lookups build no index: they decode the stored lines
 * anew on each call, find the section header first and then search up to the next header. Writes
 * go through the same lookups and replace or insert single lines in that list. The file class adds
 * loading and saving around this, and its write is a full load, change and save.
 */
#include "kit/text/ini_file.h"

#include "kit/error.h"
#include "kit/os/atomic_file.h"
#include "kit/text/win1250.h"

#include <QFile>
#include <QFileInfo>

namespace kit::text {
namespace {

QString decode(const QByteArray& raw)
{
    return fromWin1250(raw);
}

bool isSectionHeader(const QString& trimmed, QString* name)
{
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    // A header without its closing bracket still counts, its name running to the end of the line:
    // "[abc" gives close = 4 and the name "abc".
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    if (name)
        *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

// A key line: "key=value"; comments (";") and lines without "=" are not keys.
bool splitKey(const QString& trimmed, QString* key, QString* value)
{
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c".
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (key)
        *key = trimmed.left(eq).trimmed();
    if (value) {
        QString v = trimmed.mid(eq + 1).trimmed();
        // The length check keeps a lone quote as it is. Blanks inside the quotes survive, since
        // trimming comes before the quotes are removed.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

QString singleLine(QString value)
{
    // A line break in a value would start a new key of its own.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // Must follow the replacement of the pairs; otherwise one CR LF would turn into two spaces.
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

}  // namespace

// "a\r\nb" becomes "a" with the end "\r\n" and "b" with an empty end. A final line break adds no
// empty line after it, and empty input gives no lines.
IniDocument::IniDocument(const QByteArray& bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.raw = bytes.mid(start);
            start = bytes.size();
        } else {
            line.raw = bytes.mid(start, nl - start);
            line.ending = "\n";
            if (line.raw.endsWith('\r')) {
                line.raw.chop(1);
                line.ending = "\r\n";
            }
            start = nl + 1;
        }
        lines_.push_back(std::move(line));
    }
}

int IniDocument::sectionLine(const QString& section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        QString name;
        if (isSectionHeader(decode(lines_[i].raw).trimmed(), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The last section ends at the size of the list, so the result can be an insert position but not
// always a valid index.
int IniDocument::sectionEnd(int header) const
{
    size_t i = header + 1;
    for (; i < lines_.size(); ++i)
        if (isSectionHeader(decode(lines_[i].raw).trimmed(), nullptr))
            break;
    return static_cast<int>(i);
}

// The first of duplicate keys wins. Reading and writing both come through here, so a write changes
// the very line that a read returns.
int IniDocument::keyLine(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(decode(lines_[i].raw).trimmed(), &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A missing section or key gives nullopt, while "key=" gives an empty string; readString therefore
// uses its default only for a missing key.
std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const int header = sectionLine(section);
    if (header < 0)
        return std::nullopt;
    const int line = keyLine(header, key);
    if (line < 0)
        return std::nullopt;
    QString v;
    splitKey(decode(lines_[line].raw).trimmed(), nullptr, &v);
    return v;
}

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

qint64 IniDocument::readInteger(const QString& section, const QString& key, qint64 def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    // A number too large for 64 bits also fails here and gives the default.
    const qint64 n = v->toLongLong(&ok, 10);
    return ok ? n : def;
}

bool IniDocument::readBool(const QString& section, const QString& key, bool def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    bool ok = false;
    const qint64 n = v->toLongLong(&ok, 10);
    return ok ? n != 0 : def;
}

void IniDocument::writeString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray clean = toWin1250(singleLine(value));
    int header = sectionLine(section);
    if (header >= 0) {
        const int line = keyLine(header, key);
        if (line >= 0) {
            // Keep the key as the file spells it; only the value changes.
            const QByteArray& raw = lines_[line].raw;
            // Found in the raw bytes, so the key is never decoded and encoded again. keyLine has
            // matched this line, so an "=" is present.
            const qsizetype eq = raw.indexOf('=');
            QByteArray keyPart = raw.left(eq);
            // Blanks before "=" go, indentation stays: "  Name = x" becomes "  Name=y".
            while (!keyPart.isEmpty() && (keyPart.back() == ' ' || keyPart.back() == '\t'))
                keyPart.chop(1);
            lines_[line].raw = keyPart + '=' + clean;
            return;
        }
        // After the section's last non-empty line.
        int at = sectionEnd(header);
        // Steps back over blank lines so the new key joins the others and the gap before the next
        // section remains. With a header at 0, a key at 1, a blank at 2 and the next header at 3,
        // the key goes in at 2. The header itself stops the walk in an empty section.
        while (at - 1 > header && decode(lines_[at - 1].raw).trimmed().isEmpty())
            --at;
        // A last line without an end would otherwise run together with the new key.
        if (lines_[at - 1].ending.isEmpty())
            lines_[at - 1].ending = "\r\n";
        lines_.insert(lines_.begin() + at, Line{toWin1250(key) + '=' + clean, "\r\n"});
        return;
    }
    if (!lines_.empty() && lines_.back().ending.isEmpty())
        lines_.back().ending = "\r\n";
    lines_.push_back(Line{'[' + toWin1250(section) + ']', "\r\n"});
    lines_.push_back(Line{toWin1250(key) + '=' + clean, "\r\n"});
}

void IniDocument::writeInteger(const QString& section, const QString& key, qint64 value)
{
    writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const auto& line : lines_) {
        QString name;
        if (isSectionHeader(decode(line.raw).trimmed(), &name) && !out.contains(name, Qt::CaseInsensitive))
            out.append(name);
    }
    return out;
}

// Lists only the first section of that name, the one value() reads; repeated keys keep their first
// spelling.
QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    const int header = sectionLine(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(decode(lines_[i].raw).trimmed(), &k, nullptr) && !out.contains(k, Qt::CaseInsensitive))
            out.append(k);
    }
    return out;
}

QByteArray IniDocument::bytes() const
{
    QByteArray out;
    for (const auto& line : lines_)
        out += line.raw + line.ending;
    return out;
}

IniDocument IniFile::load() const
{
    QFileInfo info(path_);
    if (!info.exists())
        return IniDocument();
    QFile file(path_);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw kit::Error(QStringLiteral("Nie można odczytać pliku %1. Sprawdź, czy plik istnieje i czy masz prawo do jego "
                                        "odczytu.\n%2")
                             .arg(path_, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A read that fails midway can leave partial data; accepting it would let a later save write
    // the shortened document over the file.
    if (file.error() != QFileDevice::NoError)
        throw kit::Error(QStringLiteral("Nie można odczytać pliku %1. Sprawdź, czy plik istnieje i czy masz prawo do jego "
                                        "odczytu.\n%2")
                             .arg(path_, file.errorString()));
    return IniDocument(bytes);
}

void IniFile::save(const IniDocument& doc) const
{
    kit::os::writeFileWhole(path_, doc.bytes());
}

// Each call reads and rewrites the whole file; for several changes, load once, edit the document
// and save once. If loading throws, nothing is written; a missing file starts as an empty
// document.
void IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    IniDocument doc = load();
    doc.writeString(section, key, value);
    save(doc);
}

}  // namespace kit::text

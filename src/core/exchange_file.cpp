#include "core/exchange_file.h"

#include "kit/error.h"
#include "kit/text/numbers.h"
#include "kit/text/win1250.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>
#include <array>

namespace exchange {

using kit::db::FieldType;

QString Section::value(const QString& key) const
{
    for (const auto& [k, v] : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool readsAsUtf8(const QByteArray& bytes)
{
    // Checked in place, without decoding a copy of what may be a large file.
    bool wide = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        wide = true;
        int more = 0;
        char32_t cp = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return wide;
}

QList<Section> readSections(const QByteArray& bytes)
{
    QList<Section> out;
    QSet<QString> seen;
    QSet<QString> keysSeen;
    Section* current = nullptr;
    // Windows-1250 text is almost never valid UTF-8 once it holds a Polish letter; a file that is
    // was written by another editor in UTF-8 and would be stored garbled read the other way.
    const bool utf8 = readsAsUtf8(bytes);
    qsizetype start = utf8 && bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        // CR LF, LF or a lone CR ends a line, so that no key or value ever holds a line break.
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArray raw = bytes.mid(start, end - start);
        // Lines as an editor counts them: CR LF is one line end.
        ++lineNumber;
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
        // The engines cut a text at a NUL byte or refuse it: the file is refused before anything.
        if (raw.contains('\0'))
            throw kit::Error(QStringLiteral("Plik wymiany jest uszkodzony: wiersz %1 zawiera znak o kodzie 0, którego "
                                            "nie może zawierać żadna wartość. Plik nie został zaimportowany.")
                                 .arg(lineNumber));
        const QString decoded = utf8 ? QString::fromUtf8(raw) : kit::text::fromWin1250(raw);
        const QStringView line = QStringView(decoded).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = line.size();
            const QString name = line.mid(1, close - 1).trimmed().toString();
            const QString folded = name.toUpper();
            keysSeen.clear();
            if (seen.contains(folded)) {
                current = nullptr;  // a repeated section is not read
                continue;
            }
            seen.insert(folded);
            out.append(Section{name, {}});
            current = &out.last();
            continue;
        }
        if (!current || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        QString folded = key.toString().toUpper();
        if (keysSeen.contains(folded))
            continue;
        keysSeen.insert(std::move(folded));
        QStringView value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        current->keys.append({key.toString(), value.toString()});
    }
    return out;
}

void Writer::section(const QString& name)
{
    bytes_ += '[';
    kit::text::appendWin1250Line(bytes_, name);
    bytes_ += "]\r\n";
}

void Writer::key(const QString& key, const QString& value)
{
    kit::text::appendWin1250Line(bytes_, key);
    bytes_ += '=';
    kit::text::appendWin1250Line(bytes_, value);
    bytes_ += "\r\n";
}

namespace {

// No prefix begins another, so the first that matches is the kind.
const std::array<std::pair<Kind, const char*>, 6> kPrefixes{{
    {Kind::Workplace, "STANOWISKO"},
    {Kind::Detail, "SZCZEGOLY"},
    {Kind::Result, "WYNIKI"},
    {Kind::SubResult, "PODWYNIKI"},
    {Kind::SecondSub, "RPODWYNIKI"},
    {Kind::SecondResult, "RWYNIKI"},
}};

}  // namespace

QString prefix(Kind kind)
{
    for (const auto& [k, p] : kPrefixes)
        if (k == kind)
            return QString::fromLatin1(p);
    return {};
}

std::optional<Kind> kindOf(const QString& sectionName)
{
    for (const auto& [k, p] : kPrefixes)
        if (sectionName.startsWith(QLatin1String(p)))
            return k;
    return std::nullopt;
}

QString sectionName(Kind kind, const QList<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return prefix(kind) + parts.join(QLatin1Char('/'));
}

QList<PlannedRecord> planRecords(const QList<Section>& sections, const Layout& layout)
{
    // Where the walk stands in the current group.
    enum class At { Outside, Workplace, Detail, Result, SubResult, SecondSubOfResult, SecondResult, SecondSubOfSecond };
    QList<PlannedRecord> plan;
    At at = At::Outside;
    int workplace = -1, result = -1, secondResult = -1;
    auto add = [&plan](Kind kind, int section, int parent) {
        plan.append(PlannedRecord{kind, section, parent});
        return int(plan.size() - 1);
    };
    for (int i = 0; i < sections.size(); ++i) {
        const std::optional<Kind> kind = kindOf(sections[i].name);
        if (!kind) {
            at = At::Outside;
            continue;
        }
        switch (*kind) {
        case Kind::Workplace:
            workplace = add(Kind::Workplace, i, -1);
            result = secondResult = -1;
            at = At::Workplace;
            break;
        case Kind::Detail:
            if (at != At::Workplace && at != At::Detail) {
                at = At::Outside;
                break;
            }
            if (layout.detail)
                add(Kind::Detail, i, workplace);
            at = At::Detail;
            break;
        case Kind::Result:
            if (at == At::Outside || at == At::SecondResult || at == At::SecondSubOfSecond) {
                at = At::Outside;
                break;
            }
            result = add(Kind::Result, i, workplace);
            at = At::Result;
            break;
        case Kind::SubResult:
            if (at != At::Result && at != At::SubResult) {
                at = At::Outside;
                break;
            }
            if (layout.subResult)
                add(Kind::SubResult, i, result);
            at = At::SubResult;
            break;
        case Kind::SecondSub:
            if (at == At::Result || at == At::SubResult || at == At::SecondSubOfResult) {
                if (layout.secondSub == Layout::SecondSub::UnderResult)
                    add(Kind::SecondSub, i, result);
                at = At::SecondSubOfResult;
            } else if (at == At::SecondResult || at == At::SecondSubOfSecond) {
                if (layout.secondSub == Layout::SecondSub::UnderSecondResult && secondResult >= 0)
                    add(Kind::SecondSub, i, secondResult);
                at = At::SecondSubOfSecond;
            } else {
                at = At::Outside;
            }
            break;
        case Kind::SecondResult:
            if (at == At::Outside) {
                break;
            }
            secondResult = layout.secondResult ? add(Kind::SecondResult, i, workplace) : -1;
            at = At::SecondResult;
            break;
        }
    }
    return plan;
}

QString valueText(const QVariant& value, FieldType type)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        return kit::text::formatGeneral(value.toDouble());
    case FieldType::Logical:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return kit::text::formatDate(value.toDate());
    case FieldType::Time:
        return kit::text::formatTime(value.toTime());
    case FieldType::DateTime:
        return kit::text::formatDateTime(value.toDateTime());
    case FieldType::Blob:
        return QString::fromLatin1(value.toByteArray().toHex());
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return value.toString();
}

namespace {

std::optional<bool> logicalOf(const QString& text)
{
    // Any leading part of "True" or "False", in either case.
    static const QString yes = QStringLiteral("TRUE"), no = QStringLiteral("FALSE");
    const QString t = text.toUpper();
    if (yes.startsWith(t))
        return true;
    if (no.startsWith(t))
        return false;
    return std::nullopt;
}

std::optional<QDateTime> dateTimeOf(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const auto date = kit::text::parseDate(blank < 0 ? t : t.left(blank));
    if (!date)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const auto time = kit::text::parseTime(t.mid(blank + 1));
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

}  // namespace

QVariant valueFromText(const QString& text, const kit::db::FieldDef& field)
{
    if (text.isEmpty())
        return {};
    std::optional<QVariant> v;
    switch (field.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        if (const auto n = kit::text::parseInteger(text))
            v = QVariant::fromValue<qint64>(*n);
        break;
    case FieldType::Float:
        if (const auto n = kit::text::parseNumber(text))
            v = *n;
        break;
    case FieldType::Logical:
        if (const auto b = logicalOf(text))
            v = *b;
        break;
    case FieldType::Date:
        if (const auto d = kit::text::parseDate(text))
            v = *d;
        break;
    case FieldType::Time:
        if (const auto t = kit::text::parseTime(text))
            v = *t;
        break;
    case FieldType::DateTime:
        if (const auto dt = dateTimeOf(text))
            v = *dt;
        break;
    case FieldType::Blob: {
        const QByteArray hex = text.toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (bytes.toHex() == hex.toLower())
            v = bytes;
        break;
    }
    case FieldType::Text:
        return field.size > 0 ? text.left(field.size) : text;
    case FieldType::Memo:
        return text;
    }
    if (!v)
        throw kit::Error(QStringLiteral("Wartość \"%1\" nie jest poprawną wartością pola \"%2\".").arg(text, field.name));
    return *v;
}

}  // namespace exchange

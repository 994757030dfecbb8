/*
 * Reads and writes exchange files, text made of bracketed sections with key=value lines, and works
 * out how their records hang together. On the way in, readsAsUtf8 settles the encoding,
 * SectionReader cuts the bytes into sections one at a time, RecordPlanner gives each section its
 * kind and parent from the order they come in, and valueFromText turns a key's text into a field
 * value. On the way out, sectionName and valueText make the texts and Writer puts them down as
 * Windows-1250 lines. The encoding check consumes the device it is given, so the device has to be
 * back at its start before a SectionReader reads it.
 */
#include "core/exchange_file.h"

#include "kit/error.h"
#include "kit/text/numbers.h"
#include "kit/text/win1250.h"

#include <QDate>
#include <QDateTime>
#include <QBuffer>
#include <QSet>
#include <QTime>
#include <array>

namespace exchange {

using kit::db::FieldType;

// Scans the keys in file order without regard to case. A missing key and a key with an empty value
// both give an empty text, so the caller cannot tell them apart.
QString Section::value(const QString& key) const
{
    for (const auto& [k, v] : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

namespace {

// Checks UTF-8 in pieces: a sequence cut by the end of a piece is finished by the next one.
class Utf8Check {
public:
    // False as soon as the bytes cannot be UTF-8.
    bool feed(const char* data, qsizetype size)
    {
        // Holds the carried bytes together with the new piece. It is declared outside the block
        // because data points into it for the rest of the call.
        QByteArray joined;
        if (!carry_.isEmpty()) {
            joined = carry_ + QByteArray(data, size);
            carry_.clear();
            data = joined.constData();
            size = joined.size();
        }
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        const auto* end = p + size;
        while (p < end) {
            const unsigned char c = *p;
            if (c < 0x80) {
                ++p;
                continue;
            }
            // Records that a byte outside ASCII was seen; result() needs it, so a pure ASCII file
            // is reported as not UTF-8. That costs nothing, since ASCII bytes read the same in
            // Windows-1250.
            wide_ = true;
            int more = 0;
            // least is the smallest code point that needs this many bytes. Bytes C5 82 give more =
            // 1 and cp = 5, then 5 * 64 + 2 = 322, which is above 0x80 and so accepted; C0 80
            // gives 0 and is refused as overlong.
            char32_t cp = 0, least = 0;
            if ((c & 0xE0) == 0xC0) {
                more = 1, cp = c & 0x1F, least = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                more = 2, cp = c & 0x0F, least = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                more = 3, cp = c & 0x07, least = 0x10000;
            } else {
                return valid_ = false;
            }
            // The sequence needs more + 1 bytes and fewer are left, so the rest waits for the next
            // piece. If none comes, carry_ stays filled and result() is false.
            if (end - p <= more) {
                carry_ = QByteArray(reinterpret_cast<const char*>(p), end - p);
                return true;
            }
            for (int i = 1; i <= more; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return valid_ = false;
                cp = (cp << 6) | (p[i] & 0x3F);
            }
            // Overlong forms, values past the end of Unicode and the surrogate range are not
            // UTF-8, even when their bits are laid out properly.
            if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return valid_ = false;
            p += more + 1;
        }
        return true;
    }
    bool result() const { return valid_ && carry_.isEmpty() && wide_; }

private:
    QByteArray carry_;
    bool wide_ = false;
    bool valid_ = true;
};

constexpr qint64 kPiece = 64 * 1024;

}  // namespace

bool readsAsUtf8(const QByteArray& bytes)
{
    Utf8Check check;
    return check.feed(bytes.constData(), bytes.size()) && check.result();
}

// Reads from the device's present position, to its end unless a bad byte stops it sooner, and does
// not move it back.
bool readsAsUtf8(QIODevice& file)
{
    Utf8Check check;
    QByteArray piece;
    while (!(piece = file.read(kPiece)).isEmpty())
        if (!check.feed(piece.constData(), piece.size()))
            return false;
    return check.result();
}

// Keeps a reference to the device, which must outlive the reader. The utf8 flag holds for the
// whole file and is not worked out again here.
SectionReader::SectionReader(QIODevice& file, bool utf8) : file_(file), utf8_(utf8) {}

// Gathers one line, without its line end, across as many pieces as it takes. False means the input
// is used up and no line is left.
bool SectionReader::readLine(QByteArray* line)
{
    line->resize(0);  // keeps its room for the next line
    for (;;) {
        if (at_ >= buffer_.size()) {
            buffer_ = file_.read(kPiece);
            at_ = 0;
            if (buffer_.isEmpty())
                return !line->isEmpty() || pendingEnd_;
        }
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        // The last line ended in CR, so an LF standing here belongs to it. The flag is a member
        // because the two bytes may fall into different pieces or calls; without it CR LF would
        // count as two lines and throw off the line number in the error message.
        if (skipLf_) {
            skipLf_ = false;
            if (data[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        // CR LF, LF or a lone CR ends a line, so that no key or value ever holds a line break.
        qsizetype end = at_;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        line->append(data + at_, end - at_);
        if (end == size) {
            at_ = end;
            pendingEnd_ = true;  // a last line without its end is a line too
            continue;
        }
        skipLf_ = data[end] == '\r';
        at_ = end + 1;
        pendingEnd_ = false;
        return true;
    }
}

// Returns a section only once the header after it, or the end of input, shows that it is complete.
// The newly opened section waits in current_ for the next call. After the last section each call
// gives nullopt.
std::optional<Section> SectionReader::next()
{
    QByteArray& raw = line_;
    while (readLine(&raw)) {
        // Without this, a last line that has no line end would leave the flag set, and readLine
        // would go on reporting empty lines for ever.
        pendingEnd_ = false;
        // A byte order mark some editors put first.
        if (++lineNumber_ == 1 && utf8_ && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        // The engines cut a text at a NUL byte or refuse it: the file is refused before anything.
        if (raw.contains('\0'))
            throw kit::Error(QStringLiteral("Plik wymiany jest uszkodzony: wiersz %1 zawiera znak o kodzie 0, którego "
                                            "nie może zawierać żadna wartość. Plik nie został zaimportowany.")
                                 .arg(lineNumber_));
        if (utf8_)
            decoded_ = QString::fromUtf8(raw);
        else
            kit::text::decodeWin1250(raw, decoded_);
        const QStringView line = QStringView(decoded_).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A header without its closing bracket takes the rest of the line as its name.
            qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = line.size();
            const QString name = line.mid(1, close - 1).trimmed().toString();
            const QString folded = name.toUpper();
            keysSeen_.clear();
            // The finished section's key names are kept before it is moved out, to be shared by
            // the next one. After a skipped repeated section current_ is empty, and the older
            // names stay.
            if (current_) {
                lastKeys_.resize(0);
                for (const auto& [k, v] : current_->keys)
                    lastKeys_.append(k);
            }
            std::optional<Section> done = std::move(current_);
            // An optional that was moved from still holds a value, so it must be emptied. Left as
            // it was, a repeated section would add its keys to it instead of having them dropped.
            current_.reset();
            // A repeated section is not read.
            if (!seen_.contains(folded)) {
                seen_.insert(folded);
                current_ = Section{name, {}};
                current_->keys.reserve(lastKeys_.size());  // the records of a table hold the same keys
            }
            if (done)
                return done;
            continue;
        }
        // Lines before the first header and those of a repeated section have no section to go to
        // and are passed over, as are blank lines and lines starting with a semicolon.
        if (!current_ || line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Passes over a line with no equals sign (-1) or with nothing before it (0). Only the
        // first sign divides, so a value may contain more of them.
        if (eq <= 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // Each key once, the first one counting. A record's section holds a few tens of keys,
        // compared as they stand; past that (a crafted file) they are found by their folded form.
        constexpr qsizetype kCompared = 64;
        bool repeated = false;
        if (current_->keys.size() < kCompared) {
            for (const auto& [k, v] : current_->keys)
                if (key.compare(k, Qt::CaseInsensitive) == 0) {
                    repeated = true;
                    break;
                }
        } else {
            // Filled once, when the section reaches 64 keys, from the keys already taken; from
            // then on each new key is added as it is accepted. The set is cleared at every header.
            if (keysSeen_.isEmpty())
                for (const auto& [k, v] : current_->keys)
                    keysSeen_.insert(k.toUpper());
            const QString folded = key.toString().toUpper();
            repeated = keysSeen_.contains(folded);
            if (!repeated)
                keysSeen_.insert(folded);
        }
        if (repeated)
            continue;
        // Blanks are trimmed before one matching pair of quotes is removed, so blanks inside the
        // quotes survive. The size test keeps a lone quote from being taken as both ends of a
        // pair.
        QStringView value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // Records of one table repeat the same keys in the same order: the name read for the
        // last section at this place is shared rather than made again.
        const qsizetype place = current_->keys.size();
        // The comparison is exact, so a name that differs only in case gets its own text and keeps
        // its spelling.
        QString name = place < lastKeys_.size() && lastKeys_[place] == key ? lastKeys_[place] : key.toString();
        current_->keys.append({std::move(name), value.toString()});
    }
    // No header follows the last section, so the end of input hands it over.
    std::optional<Section> done = std::move(current_);
    current_.reset();
    return done;
}

QList<Section> readSections(const QByteArray& bytes)
{
    QByteArray copy = bytes;  // shares the data; QBuffer wants a non-const array
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SectionReader reader(buffer, readsAsUtf8(bytes));
    QList<Section> out;
    while (std::optional<Section> s = reader.next())
        out.append(std::move(*s));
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

// Compares the start of the name in exact case; the numbers after the prefix are not looked at.
std::optional<Kind> kindOf(const QString& sectionName)
{
    for (const auto& [k, p] : kPrefixes)
        if (sectionName.startsWith(QLatin1String(p)))
            return k;
    return std::nullopt;
}

// Joins the numbers with slashes after the prefix: SubResult with 1, 2, 3 gives PODWYNIKI1/2/3.
QString sectionName(Kind kind, const QList<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return prefix(kind) + parts.join(QLatin1Char('/'));
}

RecordPlanner::RecordPlanner(const Layout& layout) : layout_(layout) {}

// Works as a state machine over the order of the sections; at_ remembers where the last one stood.
// Each call plans at most one record. A section out of place sets Outside, and everything is then
// ignored until the next Workplace. With details and subresults in the layout, STANOWISKO,
// SZCZEGOLY, WYNIKI, PODWYNIKI become records 0 to 3 with parents -1, 0, 0 and 2.
std::optional<PlannedRecord> RecordPlanner::take(const QString& sectionName, int section)
{
    std::optional<PlannedRecord> out;
    // Returns the record's index among the planned records, which later records use as their
    // parent; -1 stands for no parent. Sections the layout leaves out take no index.
    auto add = [&](Kind kind, int parent) {
        out = PlannedRecord{kind, section, parent};
        return planned_++;
    };
    const std::optional<Kind> kind = kindOf(sectionName);
    if (!kind) {
        at_ = At::Outside;
        return out;
    }
    switch (*kind) {
    case Kind::Workplace:
        workplace_ = add(Kind::Workplace, -1);
        result_ = secondResult_ = -1;
        at_ = At::Workplace;
        break;
    case Kind::Detail:
        if (at_ != At::Workplace && at_ != At::Detail) {
            at_ = At::Outside;
            break;
        }
        if (layout_.detail)
            add(Kind::Detail, workplace_);
        // The position moves on even when the layout has no details, so the sections that follow
        // are still judged by their place in the file.
        at_ = At::Detail;
        break;
    case Kind::Result:
        if (at_ == At::Outside || at_ == At::SecondResult || at_ == At::SecondSubOfSecond) {
            at_ = At::Outside;
            break;
        }
        result_ = add(Kind::Result, workplace_);
        at_ = At::Result;
        break;
    case Kind::SubResult:
        if (at_ != At::Result && at_ != At::SubResult) {
            at_ = At::Outside;
            break;
        }
        if (layout_.subResult)
            add(Kind::SubResult, result_);
        at_ = At::SubResult;
        break;
    case Kind::SecondSub:
        if (at_ == At::Result || at_ == At::SubResult || at_ == At::SecondSubOfResult) {
            if (layout_.secondSub == Layout::SecondSub::UnderResult)
                add(Kind::SecondSub, result_);
            at_ = At::SecondSubOfResult;
        } else if (at_ == At::SecondResult || at_ == At::SecondSubOfSecond) {
            // Where the layout has no second results secondResult_ is -1, and the test keeps a
            // record from being planned under a parent that does not exist.
            if (layout_.secondSub == Layout::SecondSub::UnderSecondResult && secondResult_ >= 0)
                add(Kind::SecondSub, secondResult_);
            at_ = At::SecondSubOfSecond;
        } else {
            at_ = At::Outside;
        }
        break;
    case Kind::SecondResult:
        if (at_ == At::Outside)
            break;
        secondResult_ = layout_.secondResult ? add(Kind::SecondResult, workplace_) : -1;
        at_ = At::SecondResult;
        break;
    }
    return out;
}

// Must append every planned record and in the same order, because parents are indexes into this
// list, while the section field is an index into sections.
QList<PlannedRecord> planRecords(const QList<Section>& sections, const Layout& layout)
{
    RecordPlanner planner(layout);
    QList<PlannedRecord> plan;
    for (int i = 0; i < sections.size(); ++i)
        if (const std::optional<PlannedRecord> r = planner.take(sections[i].name, i))
            plan.append(*r);
    return plan;
}

// The counterpart of valueFromText. Null becomes an empty text, which is read back as null, so an
// empty text value also returns as null.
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

// Expects a text that is not empty: an empty one is a leading part of TRUE and would count as
// true. valueFromText returns before that can happen.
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

// A date alone means midnight of that day. With a blank in the text, the part after it must parse
// as a time, or the whole value is refused.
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

// Empty text gives null for every type. Text that does not parse throws kit::Error naming the
// value and the field, while an overlong Text value is cut to the field's size without an error.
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
        // fromHex skips characters that are not hex digits instead of failing, so the bytes are
        // turned back and compared. An odd count is caught too: abc comes back as 0abc and is
        // refused.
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

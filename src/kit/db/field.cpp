/*
 * Reads and writes one field of the dataset's current record and converts between its value and
 * text. Every read goes through value(), which takes the active row's column or asks the dataset
 * for a lookup result. Entry text is parsed into a typed value and handed to setValue, which
 * stores it in the edit buffer shared by the dataset's fields, marks the column changed and sends
 * a notice. Writing therefore needs the dataset to be in editing first, while reading works
 * without it and gives null when there is no row.
 */
#include "kit/db/field.h"

#include "kit/db/dataset_impl.h"
#include "kit/db/display_format.h"
#include "kit/text/numbers.h"

#include <QRegularExpression>
#include <limits>

namespace kit::db {

Field::Field(Dataset& dataset, FieldDef def) : dataset_(dataset), def_(std::move(def)) {}

void Field::setRequired(bool required, const QString& message)
{
    // An empty message keeps the one set before.
    def_.required = required;
    if (!message.isEmpty())
        def_.requiredMessage = message;
}
// A notice goes out because the texts from displayText depend on the format; the mask and the
// label are stored silently.
void Field::setDisplayFormat(const QString& format) { def_.displayFormat = format; dataset_.d_->notify(Dataset::Impl::Note::Changed); }
void Field::setEditMask(const QString& mask) { def_.editMask = mask; }
void Field::setDisplayLabel(const QString& label) { def_.displayLabel = label; }
// Worked out on each call, so setReadOnly(false) cannot open an AutoInc or lookup field.
bool Field::isReadOnly() const { return readOnly_ || lookup_ || def_.type == FieldType::AutoInc; }
void Field::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

QVariant Field::value() const
{
    const detail::Row* row = dataset_.d_->activeRow();
    if (!row)
        return QVariant();
    if (lookup_)
        return dataset_.d_->lookupValue(*this, *row);
    if (column_ < 0 || column_ >= row->size())
        return QVariant();
    return (*row)[column_];
}

QVariant Field::oldValue() const
{
    const auto& d = *dataset_.d_;
    if (dataset_.state() == DatasetState::Edit && !lookup_ && column_ >= 0)
        return d.old.value(column_);
    // A record being inserted has no earlier values; while browsing, the current value is the old
    // one.
    if (dataset_.state() == DatasetState::Insert)
        return QVariant();
    return value();
}

void Field::setValue(const QVariant& v)
{
    auto& d = *dataset_.d_;
    // Checked before anything else, so a refused write reaches neither the key fields nor the
    // buffer.
    d.requireEditing(*this);
    // This branch must stay ahead of the read-only test, since isReadOnly() is true for lookup
    // fields and their column is -1.
    if (lookup_) {
        // Choosing from the lookup list: the key of the row whose result is the value.
        const QStringList keys = lookup_->keyFields;
        // Stays empty for a null choice or when no lookup dataset is set; value(i) then yields
        // invalid variants, which empty the key fields. Each key passes through its own setValue,
        // with that field's checks and notice.
        QVariantList keyValues;
        if (!v.isNull() && v.isValid() && lookup_->dataset)
            keyValues = lookup_->dataset->lookup(lookup_->resultField, QVariantList{v}, lookup_->lookupKeyFields.join(QLatin1Char(';')));
        for (qsizetype i = 0; i < keys.size(); ++i)
            dataset_.fieldByName(keys[i]).setValue(keyValues.value(i));
        d.notify(Dataset::Impl::Note::Record, this);
        return;
    }
    if (isReadOnly())
        throw ReadOnlyError(QStringLiteral("Pole \"%1\" jest tylko do odczytu.").arg(def_.name), dataset_.name(), def_.name);
    if (column_ < 0)
        throw DatasetStateError(QStringLiteral("Nie znaleziono pola \"%1\".").arg(def_.name), dataset_.name(), def_.name);
    // Conversion may throw, so it comes before the buffer and the flags are touched: a refused
    // value leaves the record as it was.
    QVariant n = detail::normalise(v, def_);
    d.buffer[column_] = std::move(n);
    // Set without comparing, so storing an equal value also counts as a change.
    d.changed[size_t(column_)] = true;
    dataset_.modified_ = true;
    d.notify(Dataset::Impl::Note::Record, this);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (def_.type) {
    case FieldType::Float: return kit::text::formatGeneral(v.toDouble());
    case FieldType::Logical: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return kit::text::formatDate(v.toDate());
    case FieldType::Time: return kit::text::formatTime(v.toTime());
    case FieldType::DateTime: return kit::text::formatDateTime(v.toDateTime());
    default: return v.toString();
    }
}

int Field::asInteger() const { return value().toInt(); }
double Field::asFloat() const { return value().toDouble(); }
bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QTime Field::asTime() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // The first valid moment of the day is used, as some time zones skip midnight when clocks
    // change.
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}
QByteArray Field::asBytes() const { return value().toByteArray(); }

namespace {
QString defaultText(const Field& f, bool forDisplay)
{
    const QVariant v = f.value();
    if (v.isNull())
        return QString();
    // The display format serves display only; editing gets the plain form, which setText can read
    // back.
    const QString format = forDisplay ? f.displayFormat() : QString();
    switch (f.type()) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        return format.isEmpty() ? QString::number(v.toInt()) : detail::formatNumber(v.toDouble(), format);
    case FieldType::Float: return detail::formatNumber(v.toDouble(), format);
    case FieldType::Date:
        return format.isEmpty() ? kit::text::formatDate(v.toDate()) : detail::formatDateTime(v.toDate().startOfDay(), format);
    case FieldType::DateTime:
        return format.isEmpty() ? kit::text::formatDateTime(v.toDateTime()) : detail::formatDateTime(v.toDateTime(), format);
    case FieldType::Time:
        // The date is only a carrier, because formatDateTime takes a full QDateTime; date letters
        // in a time field's format would print it.
        return format.isEmpty() ? kit::text::formatTime(v.toTime())
                                : detail::formatDateTime(QDateTime(QDate(2000, 1, 1), v.toTime()), format);
    case FieldType::Blob: return forDisplay ? QStringLiteral("(BLOB)") : QString();
    default: return f.asString();
    }
}
}  // namespace

QString Field::displayText() const { return onGetText ? onGetText(*this, true) : defaultText(*this, true); }
QString Field::editText() const { return onGetText ? onGetText(*this, false) : defaultText(*this, false); }

void Field::setText(const QString& text)
{
    // A handler replaces all the parsing below, the blank test included, and decides itself what
    // is stored.
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    // The field is named as its caption on screen reads, where a window gave one.
    auto fail = [&] {
        const QString kind = def_.type == FieldType::Date       ? QStringLiteral("datą (dd.mm.rrrr)")
                             : def_.type == FieldType::DateTime ? QStringLiteral("datą i godziną")
                             : def_.type == FieldType::Time     ? QStringLiteral("godziną (gg:mm)")
                             : def_.type == FieldType::Float || def_.type == FieldType::Integer
                                 ? QStringLiteral("liczbą")
                                 : QStringLiteral("wartością");
        throw InvalidValueError(QStringLiteral("\"%1\" nie jest poprawną %2. Popraw wartość w polu \"%3\".")
                                    .arg(text.trimmed(), kind, displayLabel()),
                                dataset_.name(), def_.name);
    };
    // A masked entry left blank ("  .  .    ") is an empty value.
    QString t = text;
    // Text and memo fields are left out, since underscores and outer spaces may be real content
    // there.
    if (def_.type != FieldType::Text && def_.type != FieldType::Memo) {
        t.remove(QLatin1Char('_'));
        t = t.trimmed();
        QString bare = t;
        // `bare` serves only the test. "__.__.____" leaves "..", then nothing, so the field is
        // emptied; "05.03.2024" leaves digits, and `t` keeps its dots for the parser.
        bare.remove(QRegularExpression(QStringLiteral("[\\s./:-]")));
        if (bare.isEmpty())
            t.clear();
    }
    switch (def_.type) {
    case FieldType::Text:
    case FieldType::Memo: setValue(text); return;
    case FieldType::AutoInc:
    case FieldType::Integer: {
        if (t.isEmpty())
            return setValue(QVariant());
        // fail() always throws, so the value is read only when there is one. The range test
        // refuses 3000000000, which the cast to int would otherwise distort.
        const auto n = kit::text::parseInteger(t);
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
            fail();
        return setValue(int(*n));
    }
    case FieldType::Float: {
        if (t.isEmpty())
            return setValue(QVariant());
        const auto n = kit::text::parseNumber(t);
        if (!n)
            fail();
        return setValue(*n);
    }
    case FieldType::Logical: {
        if (t.isEmpty())
            return setValue(QVariant());
        // Any leading part is accepted in either case: "t", "Tr" and "true" all give true. An
        // empty text would match too, which is why it is handled first.
        if (QStringLiteral("True").startsWith(t, Qt::CaseInsensitive))
            return setValue(true);
        if (QStringLiteral("False").startsWith(t, Qt::CaseInsensitive))
            return setValue(false);
        fail();
        return;
    }
    case FieldType::Date: {
        if (t.isEmpty())
            return setValue(QVariant());
        const auto d = kit::text::parseDate(t);
        if (!d)
            fail();
        return setValue(*d);
    }
    case FieldType::Time: {
        if (t.isEmpty())
            return setValue(QVariant());
        const auto tm = kit::text::parseTime(t);
        if (!tm)
            fail();
        return setValue(*tm);
    }
    case FieldType::DateTime: {
        if (t.isEmpty())
            return setValue(QVariant());
        // The first space parts date from time: "05.03.2024 14:30" is parsed as two texts, and a
        // date alone gets 00:00. Extra spaces before the time are trimmed.
        const qsizetype space = t.indexOf(QLatin1Char(' '));
        const auto d = kit::text::parseDate(space < 0 ? t : t.left(space));
        const auto tm = space < 0 ? std::optional<QTime>(QTime(0, 0)) : kit::text::parseTime(t.mid(space + 1).trimmed());
        if (!d || !tm)
            fail();
        return setValue(QDateTime(*d, *tm));
    }
    // Typed text is never taken for binary data; bytes go in through setValue.
    case FieldType::Blob: fail();
    }
}

}  // namespace kit::db

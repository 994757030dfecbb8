/*
 * Keeps a list of records in memory and walks it for a report. first() has to come before the
 * reading loop, since a source counts as at its end until then; next() steps on, and fields are
 * looked up by name in the current record.
 */
#include "kit/print/record_source.h"

#include "kit/error.h"
#include "kit/text/numbers.h"

#include <QDate>
#include <QDateTime>

namespace kit::print {

RecordSource::~RecordSource() = default;

ListSource::ListSource(QStringList fields, Records records) : fields_(std::move(fields)), records_(std::move(records)) {}

ListSource::ListSource(QStringList fields, std::function<Records()> reader)
    : fields_(std::move(fields)), reader_(std::move(reader))
{
}

void ListSource::first()
{
    if (reader_)
        records_ = reader_();
    index_ = 0;
    eof_ = records_.empty();
}

void ListSource::next()
{
    if (eof_)
        return;
    // At the last record only the end flag changes; index_ stays, so value() still reads that
    // record.
    if (index_ + 1 < int(records_.size()))
        ++index_;
    else
        eof_ = true;
}

int ListSource::column(const QString& field) const
{
    const int c = int(fields_.indexOf(field));
    if (c < 0)
        throw kit::Error(QStringLiteral("Źródło danych wydruku nie ma pola %1.").arg(field));
    return c;
}

QVariant ListSource::value(const QString& field) const
{
    // The name is checked first, so an unknown field fails even when there are no records.
    const int c = column(field);
    if (records_.empty())
        return {};
    return records_[size_t(index_)].value(c);
}

QString ListSource::displayText(const QString& field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return kit::text::formatGeneral(v.toDouble());
    case QMetaType::QDate:
        return kit::text::formatDate(v.toDate());
    case QMetaType::QDateTime:
        return kit::text::formatDateTime(v.toDateTime());
    default:
        return v.toString();
    }
}

}  // namespace kit::print

/*
 * Passes a report's walk through the records and its field reads to a dataset it does not own,
 * which must outlive it; nothing here puts the cursor back afterwards.
 */
#include "kit/print/dataset_source.h"

#include "kit/db/dataset.h"

namespace kit::print {

void DatasetSource::first()
{
    dataset_.first();
}

void DatasetSource::next()
{
    dataset_.next();
}

bool DatasetSource::eof() const
{
    // A closed dataset has no records to print.
    return !dataset_.isOpen() || dataset_.eof();
}

QVariant DatasetSource::value(const QString& field) const
{
    return dataset_.fieldByName(field).value();
}

QString DatasetSource::displayText(const QString& field) const
{
    return dataset_.fieldByName(field).displayText();
}

}  // namespace kit::print

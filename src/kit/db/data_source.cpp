/*
 * Keeps each data source listed in its dataset and each link listed in its data source: the
 * setters leave the old list before joining the new one, and the destructors undo both.
 */
#include "kit/db/data_source.h"

#include "kit/db/dataset_impl.h"

namespace kit::db {

DataLink::~DataLink() { setDataSource(nullptr); }

void DataLink::setDataSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        DataSource::Access::links(*source_).removeOne(this);
    source_ = source;
    if (source_)
        DataSource::Access::links(*source_).append(this);
}

Dataset* DataLink::dataset() const { return source_ ? source_->dataset() : nullptr; }
bool DataLink::active() const { return dataset() && dataset()->isOpen(); }

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent) { setDataset(dataset); }

DataSource::~DataSource()
{
    // Comes first, so that the links hear activeChanged() while they still point here; only then
    // are they cut off.
    setDataset(nullptr);
    for (DataLink* link : QList<DataLink*>(links_))
        link->source_ = nullptr;
    links_.clear();
}

void DataSource::setDataset(Dataset* dataset)
{
    if (dataset_ == dataset)
        return;
    if (dataset_)
        dataset_->d_->sources.removeOne(this);
    dataset_ = dataset;
    if (dataset_)
        dataset_->d_->sources.append(this);
    // Walks a copy of the list, since a link may attach or detach links while it handles
    // activeChanged().
    for (DataLink* link : QList<DataLink*>(links_))
        link->activeChanged();
    emit dataChanged();
}

DatasetState DataSource::state() const { return dataset_ ? dataset_->state() : DatasetState::Inactive; }

bool DataSource::edit()
{
    if (!dataset_ || !dataset_->isOpen())
        return false;
    const DatasetState s = dataset_->state();
    if (s == DatasetState::Edit || s == DatasetState::Insert)
        return true;
    if (!autoEdit_)
        return false;
    dataset_->edit();
    return true;
}

}  // namespace kit::db

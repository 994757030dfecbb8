// Datasets, fields and data sources (being written; the link-time pieces the moc output needs).
#include "kit/db/dataset.h"

namespace kit::db {

DataLink::~DataLink() = default;
void DataLink::setDataSource(DataSource* source) { source_ = source; }

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent), dataset_(dataset) {}
DataSource::~DataSource() = default;

}  // namespace kit::db

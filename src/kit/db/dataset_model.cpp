// The grid model over a dataset (being written).
#include "kit/db/dataset_model.h"

namespace kit::db {

class DatasetModel::Link : public DataLink {};

DatasetModel::DatasetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), link_(new Link)
{
    link_->setDataSource(source);
}
DatasetModel::~DatasetModel() { delete link_; }
int DatasetModel::rowCount(const QModelIndex&) const { return 0; }
int DatasetModel::columnCount(const QModelIndex&) const { return 0; }
QVariant DatasetModel::data(const QModelIndex&, int) const { return {}; }
QVariant DatasetModel::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags DatasetModel::flags(const QModelIndex&) const { return {}; }
bool DatasetModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

}  // namespace kit::db

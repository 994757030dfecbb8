// A table model over a dataset for grids. It shows the dataset's estimate of its size until the
// count is known and reads records page by page as the view asks for them (a query's as the view
// fetches more), so a list of any size opens at once. The dataset's
// current record is the model's current row; an unposted insert shows as a row at its place.
#pragma once

#include "kit/db/dataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace kit::db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;  // empty: the field's display label
    };

    explicit DatasetModel(DataSource* source, QObject* parent = nullptr);
    ~DatasetModel() override;

    DataSource* dataSource() const;
    // The columns shown; without any, every field of the dataset.
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return columns_; }
    // Editable grids pass typed text to the field (starting an edit); read-only ones never do.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    int currentRow() const;
    // Moves the dataset to the row (a click in the grid).
    void setCurrentRow(int row);
    Field* fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void currentRowChanged(int row);

private:
    class Link;
    friend class Link;
    void reset();
    void currentMoved();
    void syncRows();  // the dataset learned its count or read on
    Link* link_;
    QList<Column> columns_;
    QList<Field*> fields_;  // of the columns, found again at every reset
    bool editable_ = false;
    int rows_ = 0;
    int current_ = -1;
    mutable bool syncQueued_ = false;
};

}  // namespace kit::db

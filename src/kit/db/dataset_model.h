// A table model over a dataset for grids. It shows the dataset's estimate of its size until the
// count is known and reads records page by page as the view asks for them (a query's as the view
// fetches more), so a list of any size opens at once. The dataset's
// current record is the model's current row; an unposted insert shows as a row at its place.
// Records read again with the same fields (a filter, a refresh, a master's move) are told as rows
// changed in place, so that views keep their headers and columns instead of building them again.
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
    // Moves the dataset to the row (a click in the grid); nothing while the rows are told in place.
    void setCurrentRow(int row);
    // While rows come and go in place, a view's current row moves by itself, not by a person.
    bool isRefreshing() const { return refreshing_; }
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
    // Every row may now show another record (just before currentRowChanged).
    void rowsRefreshed();

private:
    class Link;
    friend class Link;
    void reset();
    void refresh();  // the records were read again
    void currentMoved();
    void syncRows();  // the dataset learned its count or read on
    Link* link_;
    QList<Column> columns_;
    QList<Field*> fields_;  // of the columns, found again at every reset
    bool editable_ = false;
    int rows_ = 0;
    int current_ = -1;
    bool shownOpen_ = false;     // the rows shown are the open dataset's
    quint64 fieldsVersion_ = 0;  // of the fields found at the last reset
    bool refreshing_ = false;
    mutable bool syncQueued_ = false;
};

}  // namespace kit::db

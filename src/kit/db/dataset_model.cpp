/*
 * Shows a dataset's records to Qt views as a flat table and lets the view move and edit the
 * dataset in turn. The dataset's notifications arrive through a link object and end in a full
 * reset, an in-place refresh, or a light sync of row count and current row. The row count, current
 * row and field list held here are what views were last told, so each change is announced against
 * them before they are updated. Cell texts are not held: they are asked of the dataset by row.
 */
#include "kit/db/dataset_model.h"

#include <QMetaObject>

namespace kit::db {

class DatasetModel::Link : public DataLink {
public:
    // Only stores the reference, as the model is still being constructed when this runs.
    explicit Link(DatasetModel& model) : model_(model) {}
    void activeChanged() override { model_.reset(); }
    void dataSetChanged() override { model_.refresh(); }
    void stateChanged() override { model_.reset(); }
    void dataSetScrolled() override { model_.currentMoved(); }
    void recordChanged(const Field*) override
    {
        // Repaints the whole current row, whichever field changed. The tests keep index() from
        // being asked for a cell outside the table, such as when no record is current (-1).
        const int row = model_.current_;
        if (row >= 0 && row < model_.rows_ && model_.columnCount() > 0)
            emit model_.dataChanged(model_.index(row, 0), model_.index(row, model_.columnCount() - 1));
        model_.currentMoved();
    }

private:
    DatasetModel& model_;
};

DatasetModel::DatasetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), link_(new Link(*this))
{
    // link_ is already assigned here, so a callback raised while the source is attached finds it.
    link_->setDataSource(source);
    reset();
}

DatasetModel::~DatasetModel() { delete link_; }

DataSource* DatasetModel::dataSource() const { return link_->dataSource(); }

void DatasetModel::setColumns(const QList<Column>& columns)
{
    columns_ = columns;
    reset();
}

// Sends no signal; flags() reads the new value the next time a view asks.
void DatasetModel::setEditable(bool editable) { editable_ = editable; }

void DatasetModel::reset()
{
    beginResetModel();
    Dataset* ds = link_->dataset();
    fields_.clear();
    if (ds) {
        // Each configured column adds exactly one entry, so a column number means the same in
        // columns_ and fields_.
        if (columns_.isEmpty())
            fields_ = ds->fields();
        else
            for (const Column& c : std::as_const(columns_))
                fields_ << ds->findField(c.field);
    }
    // False until the new count and row are in, so that refresh() cannot take half-filled values
    // as a base for in-place changes.
    shownOpen_ = false;
    rows_ = ds && ds->isOpen() ? ds->shownRowCount() : 0;
    current_ = ds && ds->isOpen() ? ds->currentRow() : -1;
    shownOpen_ = ds && ds->isOpen();
    fieldsVersion_ = ds ? ds->fieldsVersion() : 0;
    endResetModel();
    // Sent even when the number is the same, because views drop their current index on a model
    // reset.
    emit currentRowChanged(current_);
}

// Fits the row count at the end of the table, then declares every row changed, as any of them may
// hold another record. With 120 rows shown and 100 now, rows 100 to 119 are removed and 0 to 99
// repainted.
void DatasetModel::refresh()
{
    Dataset* ds = link_->dataset();
    // A record being edited, other fields or a dataset opened meanwhile: built again.
    if (!ds || !ds->isOpen() || !shownOpen_ || ds->state() != DatasetState::Browse ||
        ds->fieldsVersion() != fieldsVersion_) {
        reset();
        return;
    }
    const int n = ds->shownRowCount();
    // Removing rows can make a view pick another current row and pass it to setCurrentRow(), which
    // ignores it while this is set; otherwise the dataset's cursor would follow.
    refreshing_ = true;
    if (n < rows_) {
        beginRemoveRows(QModelIndex(), n, rows_ - 1);
        rows_ = n;
        endRemoveRows();
    } else if (n > rows_) {
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
    }
    refreshing_ = false;
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    current_ = ds->currentRow();
    emit rowsRefreshed();
    emit currentRowChanged(current_);
}

void DatasetModel::syncRows()
{
    // Cleared first, so that a mismatch found by data() from now on can queue another call.
    syncQueued_ = false;
    Dataset* ds = link_->dataset();
    const int n = ds && ds->isOpen() ? ds->shownRowCount() : 0;
    if (n == rows_)
        return;
    if (n > rows_) {
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
        return;
    }
    // Fewer than the estimate: the places may have moved too.
    reset();
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    Dataset* ds = link_->dataset();
    return !parent.isValid() && ds && ds->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    Dataset* ds = link_->dataset();
    if (parent.isValid() || !ds)
        return;
    // The answer is not needed: syncRows() compares the counts and announces rows only where they
    // differ.
    ds->fetchMore();
    syncRows();
}

void DatasetModel::currentMoved()
{
    // The rows come first, so that a view knows the row before it is told that it is current. If
    // this ends in a reset, current_ is already up to date and no second signal follows.
    syncRows();
    Dataset* ds = link_->dataset();
    const int row = ds && ds->isOpen() ? ds->currentRow() : -1;
    if (row != current_) {
        current_ = row;
        emit currentRowChanged(row);
    }
}

int DatasetModel::currentRow() const { return current_; }

void DatasetModel::setCurrentRow(int row)
{
    Dataset* ds = link_->dataset();
    // Refusing the row already current also ends the round trip in which a view answers
    // currentRowChanged by setting the same row.
    if (refreshing_ || !ds || !ds->isOpen() || row < 0 || row >= rows_ || row == current_)
        return;
    // A pending edit or insert is settled before the cursor leaves it, and the dataset may no
    // longer be open when that call returns.
    if (ds->state() == DatasetState::Insert || ds->state() == DatasetState::Edit) {
        ds->checkBrowseMode();
        if (!ds->isOpen())
            return;
    }
    // Record numbers start at 1, rows at 0: row 4 is record 5. current_ is left to currentMoved(),
    // which runs when the link hears of the move.
    ds->setRecNo(row + 1);
}

Field* DatasetModel::fieldAt(int column) const { return column >= 0 && column < fields_.size() ? fields_[column] : nullptr; }

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(fields_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    Dataset* ds = link_->dataset();
    Field* f = fieldAt(index.column());
    if (!ds || !f || !ds->isOpen() || index.row() >= rows_)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // Read before the counts are compared, since reading this text may itself correct the
        // dataset's count.
        const QString text = ds->displayTextAt(index.row(), *f);
        // One painted screen asks for many cells; the flag makes them share a single queued sync.
        if (!syncQueued_ && ds->shownRowCount() != rows_) {
            // Reading learned the count (fewer than estimated): the view hears of it after painting.
            syncQueued_ = true;
            QMetaObject::invokeMethod(const_cast<DatasetModel*>(this), [this] { const_cast<DatasetModel*>(this)->syncRows(); },
                                      Qt::QueuedConnection);
        }
        return text;
    }
    case Qt::EditRole:
        // The field gives the edit text of the current record only, so other rows offer their
        // display text.
        if (index.row() == ds->currentRow())
            return f->editText();
        return ds->displayTextAt(index.row(), *f);
    case Qt::TextAlignmentRole:
        if (f->type() == FieldType::Integer || f->type() == FieldType::Float || f->type() == FieldType::AutoInc)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!columns_.isEmpty() && section < columns_.size() && !columns_[section].title.isEmpty())
        return columns_[section].title;
    const Field* f = fieldAt(section);
    return f ? f->displayLabel() : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    Dataset* ds = link_->dataset();
    const Field* f = fieldAt(index.column());
    // A lookup field stays editable even when read-only, since setData() hands it a chosen value
    // instead of typed text.
    if (editable_ && ds && f && ds->canModify() && (!f->isReadOnly() || f->isLookup()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Passing flags() also proves that the dataset and the field exist, so neither is tested again
    // below.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Dataset* ds = link_->dataset();
    Field* f = fieldAt(index.column());
    // Fields write to the current record, so the cursor must reach the edited row before edit() is
    // called.
    if (index.row() != ds->currentRow())
        setCurrentRow(index.row());
    if (!link_->dataSource()->edit())
        return false;
    if (f->isLookup()) {
        f->setValue(value);
        return true;
    }
    // A text that is no value is refused naming the column as its title reads above the cell.
    const QString title = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString().simplified();
    // Kept to be put back on both ways out: the field belongs to the dataset, and an exception
    // from setText() must not leave the column's title on it.
    const QString label = f->def().displayLabel;
    if (!title.isEmpty())
        f->setDisplayLabel(title);
    try {
        f->setText(value.toString());
    } catch (...) {
        f->setDisplayLabel(label);
        throw;
    }
    f->setDisplayLabel(label);
    return true;
}

}  // namespace kit::db

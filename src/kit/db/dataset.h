// A dataset over the one connection: a cursor, record states, fields, filters, a master–detail
// link, lookup fields and events. Tables and queries (table.h, query.h) supply its records;
// fields (field.h) and the data sources controls bind to (data_source.h) come with this header.
#pragma once

#include "kit/db/data_source.h"
#include "kit/db/database.h"
#include "kit/db/errors.h"
#include "kit/db/field.h"
#include "kit/db/filter.h"
#include "kit/db/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace kit::db {

class Dataset;
class DataSource;
namespace detail {
class Source;
}  // namespace detail

struct LocateOptions {
    bool caseInsensitive = false;  // folds Polish letters too
    bool partialKey = false;       // a text value matches the beginning of the field
};

// A dataset event: the rules the modules that own the dataset add, each kept beside the others,
// and the dataset's own handler, which a window (or a test) sets and clears by assignment. Rules
// run in the order they were added, the own handler last; a handler aborts by throwing.
class DatasetEvent {
public:
    using Handler = std::function<void(Dataset&)>;

    DatasetEvent() = default;
    DatasetEvent(const DatasetEvent&) = delete;
    DatasetEvent& operator=(const DatasetEvent&) = delete;

    template <class F>
        requires std::is_constructible_v<Handler, F>
    DatasetEvent& operator=(F&& handler)
    {
        own_ = Handler(std::forward<F>(handler));
        return *this;
    }
    DatasetEvent& operator=(std::nullptr_t)
    {
        own_ = nullptr;
        return *this;
    }

    // Adds a rule; the id removes it again.
    int add(Handler rule);
    void remove(int id);

    explicit operator bool() const { return own_ || !rules_.empty(); }
    void operator()(Dataset& d) const;

private:
    std::vector<std::pair<int, Handler>> rules_;
    Handler own_;
    int nextId_ = 1;
};

class Dataset {
public:
    using Event = DatasetEvent;

    explicit Dataset(Database& database);
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    Database& database() const { return db_; }
    // The system's name of the dataset ("TKlient"), for messages and debugging.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    void open();
    void close();
    bool isOpen() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }

    // Cursor. bof() after first() or a move before the first record, eof() after last() or a move
    // past the last; both on an empty dataset. Record numbers are 1-based.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);  // the distance moved
    bool bof() const;
    bool eof() const;
    bool isEmpty() const;
    int recordCount() const;  // without an unposted insert
    int recNo() const;        // 0 when empty
    void setRecNo(int recNo);

    // Moves to the first record (in the dataset's order) whose fields ("A;B") hold the values.
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {})
    {
        return locate(field, QVariantList{value}, options);
    }
    // The result fields ("A;B") of the first record holding the key values, without moving the
    // cursor; nulls when there is none or the dataset is closed.
    QVariantList lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) const;
    QVariant lookup(const QString& keyField, const QVariant& keyValue, const QString& resultField) const
    {
        return lookup(keyField, QVariantList{keyValue}, resultField).value(0);
    }

    // Records. append() and insert() start a new record (at the end, or at the current one);
    // edit() on an empty dataset starts one too. post() writes it in one transaction with
    // beforePost; a refused post leaves the record in editing. remove() of an unposted insert
    // only cancels it; otherwise beforeDelete, the delete and its cascade are one transaction.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    void checkBrowseMode();  // posts a changed record, cancels an unchanged one
    void refresh();          // reads the records again, staying on the current one where it remains
    // Writes computed `fields` into the first records in the dataset's order (`values`: a list a
    // record, in the order of `fields`), without moving the cursor or running the events: one
    // statement a record, as one transaction (a part of the running one). As a save does, it
    // writes nothing when a record's written fields no longer hold what the dataset had read
    // (another computer saved or deleted it meanwhile), and gives that record's row; -1 when all
    // were written. The records held take the values written, so nothing is read again.
    int writeRows(const QStringList& fields, const std::vector<QVariantList>& values);
    bool isModified() const { return modified_; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // False also while the current record is one that another computer deleted.
    bool canModify() const;

    // Two computers on one database. A post that finds the record changed by another computer
    // since it was read writes nothing and throws RecordChangedError, the record staying in
    // editing; the user then chooses reloadRecord() (the record as stored now, this edit given
    // up) or continueEditing() (the fields changed here keep their new values, the others show
    // what is stored, and the next post writes over the other computer's values of those
    // fields). A post, edit or delete that finds the record deleted throws RecordDeletedError:
    // the dataset stays on it, showing its last values, refuses to change it (canModify() is
    // false) and leaves it only when moved or refreshed. After every post the record is read back.
    void reloadRecord();
    void continueEditing();
    bool isRecordDeleted() const;

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const { return *fields_.at(size_t(index)); }
    Field& fieldByName(const QString& name);  // throws DatasetStateError when there is none
    Field* findField(const QString& name) const;
    // Changes whenever the fields are made again: a field found while it holds stays valid.
    quint64 fieldsVersion() const;
    QList<Field*> fields() const;
    QVariant value(const QString& fieldName) { return fieldByName(fieldName).value(); }
    void setValue(const QString& fieldName, const QVariant& value) { fieldByName(fieldName).setValue(value); }
    // A read-only field whose value is `resultField` of the first record of `lookupDataset`
    // whose `lookupKeyFields` hold this record's `keyFields` ("A;B").
    Field& addLookupField(const QString& name, FieldType type, int size, const QString& keyFields,
                          Dataset& lookupDataset, const QString& lookupKeyFields, const QString& resultField);

    // Structured filter with its on/off switch; a change re-reads an open dataset.
    void setFilter(const Filter& filter);
    const Filter& filter() const { return filter_; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return filtered_; }

    // Master: a table takes its link from the master's current record (Table::setMasterFields),
    // a query its parameters by name. Either follows every move of the master, reading its
    // records when it is first asked for anything after the move.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return masterSource_; }

    // While disabled, bound controls hear nothing; enabling tells them everything changed.
    // Details and lookups keep following.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // Events; a handler aborts the action by throwing.
    Event beforeInsert;
    Event onNewRecord;
    Event beforePost;
    Event afterPost;
    Event beforeDelete;
    Event afterDelete;
    Event afterScroll;

    // For grids: the texts and values of record `row` (0-based, in the dataset's order; an
    // unposted insert counts as a row at its place) without moving the cursor.
    int rowCount() const;  // recordCount() plus an unposted insert
    // What a grid shows before the count is known: the engine's estimate for a table, the
    // records read so far for a query (fetchMore() reads on); exact once known.
    int shownRowCount() const;
    bool canFetchMore() const;
    bool fetchMore();
    int currentRow() const;  // -1 when empty
    QVariant valueAt(int row, const Field& field) const;
    QString displayTextAt(int row, const Field& field) const;

    struct Impl;
    Impl& impl() const { return *d_; }

protected:
    // A table or a query supplies the records (src/kit/db/dataset_source.h).
    virtual std::unique_ptr<detail::Source> createSource() = 0;
    virtual void sourceClosed() {}

    Database& db_;
    QString name_;
    std::vector<std::unique_ptr<Field>> fields_;
    DatasetState state_ = DatasetState::Inactive;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    Filter filter_;
    bool filtered_ = false;
    DataSource* masterSource_ = nullptr;
    int disableCount_ = 0;
    std::unique_ptr<Impl> d_;

private:
    friend class Field;
    friend class DataSource;
    friend struct Field::Access;
    friend class detail::Source;
};

}  // namespace kit::db

// Tables and queries come with this header too, as most callers name them through it; their own
// headers include this one before declaring them.
#include "kit/db/query.h"
#include "kit/db/table.h"

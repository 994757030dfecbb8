// Datasets over the one connection: tables and queries with a cursor, record states, fields,
// filters, master–detail links, lookup fields and events; data sources that controls bind to.
//
// Values: an empty field is a null QVariant (never 0, false or ""; an empty text is null).
// Integer and AutoInc fields hold int, Float double, Logical bool, Text and Memo QString,
// Date QDate, Time QTime, DateTime QDateTime, Blob QByteArray.
//
// Query texts are plain SQL that both engines accept: unquoted names, ":Name" parameters,
// no "::" casts, Database::foldSql() for case-insensitive comparisons of text.
#pragma once

#include "kit/db/database.h"
#include "kit/db/errors.h"
#include "kit/db/filter.h"
#include "kit/db/table_def.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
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
class TableSource;
class QuerySource;
}  // namespace detail

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;  // folds Polish letters too
    bool partialKey = false;       // a text value matches the beginning of the field
};

// One field of a dataset. Its settings (display format, handlers, required flag) belong to the
// dataset and survive closing and reopening it.
class Field {
public:
    Field(Dataset& dataset, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return dataset_; }
    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int size() const { return def_.size; }
    int index() const { return index_; }
    const FieldDef& def() const { return def_; }

    bool isRequired() const { return def_.required; }
    void setRequired(bool required, const QString& message = {});
    const QString& displayFormat() const { return def_.displayFormat; }
    void setDisplayFormat(const QString& format);  // "0.00", "0.00#", "dd/mm/yyyy"
    const QString& editMask() const { return def_.editMask; }
    void setEditMask(const QString& mask);
    QString displayLabel() const { return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel; }
    void setDisplayLabel(const QString& label);
    bool isReadOnly() const;  // AutoInc and lookup fields are always
    void setReadOnly(bool readOnly);

    // The current record's value; in Edit or Insert the value being edited.
    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    // Only in Edit or Insert. Converts to the field's type; text longer than the size is cut.
    // A lookup field takes the key of the lookup row whose result is `value`.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    QVariant oldValue() const;  // the value before the edit began

    QString asString() const;  // the value in the program's forms, no display format
    int asInteger() const;     // 0 when empty
    double asFloat() const;    // 0 when empty
    bool asBoolean() const;    // false when empty
    QDate asDate() const;      // invalid when empty
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Texts for controls and grids: the getText handler when set, else the display format
    // (numbers through the program's one formatter, dates dd.MM.yyyy).
    QString displayText() const;
    QString editText() const;
    // Entry text: the setText handler when set, else parsed in the program's forms (decimal
    // comma, dd.MM.yyyy); "" empties the field. Throws InvalidValueError for a text that is no value.
    void setText(const QString& text);

    std::function<QString(const Field& field, bool forDisplay)> onGetText;
    std::function<void(Field& field, const QString& text)> onSetText;

    struct Lookup {
        QStringList keyFields;        // of this dataset
        Dataset* dataset = nullptr;   // where the value is looked up (its filter, link, parameters hold)
        QStringList lookupKeyFields;  // of the lookup dataset
        QString resultField;          // of the lookup dataset
    };
    bool isLookup() const { return lookup_ != nullptr; }
    const Lookup* lookup() const { return lookup_.get(); }

    // The layer's own wiring (dataset.cpp).
    struct Access;

private:
    friend struct Access;
    Dataset& dataset_;
    FieldDef def_;
    int index_ = -1;
    bool readOnly_ = false;
    int column_ = -1;  // position in the record; -1 for a lookup field
    std::unique_ptr<Lookup> lookup_;
};

// What a control, a grid model or a detail dataset uses to hear of a dataset's changes.
// updateData() may throw to refuse a post (a control holding text that is no value).
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    Dataset* dataset() const;
    bool active() const;  // the dataset is open

    virtual void activeChanged() {}                   // opened or closed
    virtual void dataSetChanged() {}                  // the records changed: read everything again
    virtual void dataSetScrolled() {}                 // another record became current
    virtual void recordChanged(const Field* /*field*/) {}  // a field of the current record (nullptr: all)
    virtual void stateChanged() {}                    // browse, edit, insert
    virtual void updateData() {}                      // before a post: write pending text to the fields
    // Links that are not controls (details, lookups) keep following while controls are disabled.
    virtual bool isControl() const { return true; }

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

// What controls bind to.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    DatasetState state() const;

    // What a bound control calls on its first change: starts editing when the dataset is browsing
    // and autoEdit is on. True when the dataset then takes values. Throws ReadOnlyError and the
    // like as Dataset::edit does.
    bool edit();

    const QList<DataLink*>& links() const { return links_; }
    struct Access;

signals:
    void stateChanged();
    void dataChanged();     // the records changed
    void currentChanged();  // another record, or a value of the current one

private:
    friend class DataLink;
    friend struct Access;
    Dataset* dataset_ = nullptr;
    bool autoEdit_ = true;
    QList<DataLink*> links_;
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

// A table of the database, in the order of one of its indexes.
class Table : public Dataset {
public:
    explicit Table(Database& database, const QString& tableName = {});
    ~Table() override;

    // The table may be chosen at run time (while closed); fields come from the database's schema,
    // or from the engine for a table the schema does not declare.
    void setTableName(const QString& tableName);
    const QString& tableName() const { return tableName_; }
    const TableDef& tableDef() const;

    // Order: a named index of the table's definition ("" the primary order, by key), or a list
    // of fields ("A;B"). The record's key always ends the order.
    void setIndexName(const QString& indexName);
    const QString& indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);
    QStringList orderFields() const;

    // Detail link: the master's fields ("NumerRec") whose values the first fields of this table's
    // order must hold. A new record takes them from the master.
    void setMasterFields(const QString& masterFields);
    const QStringList& masterFields() const { return masterFields_; }
    QStringList linkFields() const;

protected:
    std::unique_ptr<detail::Source> createSource() override;

private:
    friend class detail::TableSource;
    void buildFields();
    QString tableName_;
    QString indexName_;
    QStringList indexFields_;
    QStringList masterFields_;
    std::unique_ptr<TableDef> introspected_;
};

// A query of SQL text with named parameters. An ordered query (its order ending with the key) is
// read a part at a time as it is scrolled; any other is read whole when opened. A live query over
// one table can be edited like that table.
class Query : public Dataset {
public:
    explicit Query(Database& database, const QString& sql = {});
    ~Query() override;

    void setSql(const QString& sql);  // while closed
    const QString& sql() const { return sql_; }
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Editable: the text must select from one table, its key included.
    void setRequestLive(bool live);
    bool requestLive() const { return live_; }

    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE); the rows affected.
    int execSql();

    // The records read first of a query read in parts; each further part is twice the last.
    static constexpr int firstPartSize = 50;

protected:
    std::unique_ptr<detail::Source> createSource() override;

private:
    friend class detail::QuerySource;
    QString sql_;
    QList<std::pair<QString, QVariant>> params_;
    bool live_ = false;
    QString liveTable_;
};

}  // namespace kit::db

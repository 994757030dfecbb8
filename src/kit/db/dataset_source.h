// Where a dataset's records come from: a table read page by page in the order of an index, or
// a query read whole. The dataset keeps the cursor, states and events; the source the rows.
#pragma once

#include "kit/db/database_impl.h"
#include "kit/db/query.h"
#include "kit/db/table.h"

#include <QHash>
#include <map>
#include <optional>
#include <vector>

namespace kit::db::detail {

// One record: the values of the dataset's stored fields by column, converted to their types
// (and a hidden key column after them where the table has one).
using Row = QList<QVariant>;

class Source {
public:
    explicit Source(Dataset& dataset);
    virtual ~Source();

    virtual void open() = 0;     // fields bound, statements ready
    virtual void reset() = 0;    // the records changed: read again on demand
    virtual void filterChanged() { reset(); }
    virtual int count() = 0;  // exact
    // What grids and moves go by: the exact count once known, until then the engine's estimate
    // (a table) or the records read so far (a query).
    virtual int rows() { return count(); }
    virtual bool rowsExact() { return true; }
    // Reads on past the records read so far (a query); false when there are no more.
    virtual bool fetchMore() { return false; }
    // The record at `position`; an empty row past the end.
    virtual const Row& rowAt(int position) = 0;
    // `position`, or the last record's when there are fewer; -1 when there are none.
    virtual int reach(int position);
    // The last record's place (-1: none), read without counting where the source can.
    virtual int lastPosition() { return count() - 1; }
    // The record number as a window shows it: exact, though the place held may be an estimate.
    virtual int exactPosition(int position) { return position; }
    // Counts the times the places of the records held moved (an estimate corrected).
    quint64 shifts() const { return shifts_; }
    // The record's place in the order; member is false for a record the dataset does not hold
    // (the place it would have).
    virtual int position(const Row& row, bool* member) = 0;
    // The stored record as it is now; nullopt when it is gone. A source that cannot tell gives
    // the row back.
    virtual std::optional<Row> reread(const Row& row) = 0;
    // The same as edit() takes it: where the source can, the records held around it are read
    // with it once a transaction, and then taken as they are held.
    virtual std::optional<Row> rereadToEdit(const Row& row) { return reread(row); }
    // True when `row` was read in the running transaction and nothing else here wrote the table
    // since: on SQLite no other computer can have changed it; on PostgreSQL its version is known
    // for the write to check.
    virtual bool current(const Row& /*row*/) { return false; }
    virtual int locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options) = 0;
    virtual std::optional<Row> lookup(const std::vector<int>& columns, const QVariantList& values) = 0;
    // The master moved: true when the dataset's records change (new link or parameters).
    virtual bool masterMoved() = 0;
    // False when a change of the master's field `changed` cannot change the link or parameters.
    virtual bool takesFrom(const Field& /*changed*/) const { return true; }
    // A new record's link values from the master.
    virtual void initLink(Row& /*row*/) {}
    // The dataset posted `row` as now stored (`inserted`: a new record; `writes`: the statements
    // it wrote, 0 or 1) or deleted it: the records held take the change where every place stays
    // known and nothing else wrote the table meanwhile. False: they must be read again.
    virtual bool posted(const Row& /*row*/, bool /*inserted*/, int /*writes*/) { return false; }
    virtual bool removed(const Row& /*row*/) { return false; }

    // Writes, through the one table the records come from.
    virtual const TableDef* writeTable() const = 0;  // null: not writable
    int keyColumn() const { return keyColumn_; }
    int width() const { return width_; }
    QVariant insert(const Row& row);
    // Writes the changed columns only when each still holds its old value; throws
    // RecordChangedError otherwise and RecordDeletedError when the record is gone. Gives the
    // record as stored now where the source can read it in the same statement.
    std::optional<Row> update(const Row& old, const Row& row, const std::vector<bool>& changed);
    void remove(const Row& row);
    // Locks the stored record for the running transaction; false when it is gone.
    bool lockStored(const Row& row);
    // The first of `rows` whose stored record is gone or differs in a stored field; -1 when none.
    // Locks the records on PostgreSQL (firstChangedSinceRead, held_records.h).
    virtual int firstChanged(const std::vector<Row>& rows);

protected:
    // The columns a write gives back as the stored record (RETURNING), and that record made of
    // them as the engine gives them; empty: the record is read back apart.
    virtual QString storedColumns() const { return {}; }
    virtual Row storedRow(const QVariantList& raw) const { return raw; }
    Database::Impl& db() const;
    const Dialect& dialect() const;
    QVariant valueOf(const Row& row, const QString& field) const;  // as bound, by write-table field
    void noteWrite(const TableDef& table);  // counted before each write to the table
    std::vector<Field*> storedFields() const;
    // Maps each record column to a field of the write table (-1 for none).
    std::vector<const FieldDef*> writeColumns_;
    QString keyName_;  // the write table's key
    Dataset& ds_;
    int keyColumn_ = -1;
    // A hidden column after the others holding the row's stored version (Dialect::rowVersion):
    // -1 where there is none. A write gives the new one back with what it wrote.
    int versionColumn_ = -1;
    int width_ = 0;
    quint64 shifts_ = 0;
    std::pair<const TableDef*, quint64*> counted_{nullptr, nullptr};  // the write table's counter
    QHash<QByteArray, QString> writeTexts_;  // unchecked UPDATEs, by the columns they write
};

// Two values of a field's type, as read from the engine, are the same stored value.
bool sameStored(const QVariant& a, const QVariant& b, const FieldDef& field);

// SQL of a structured filter over columns; appends the bound values in order.
struct ColumnRef {
    QString sql;
    FieldType type;
};
QString filterSql(const Filter::Node* node, const std::function<ColumnRef(const QString&)>& resolve,
                  const Dialect& dialect, QVariantList& binds);
// The same filter on a record in memory (a query's rows).
bool filterMatches(const Filter::Node* node, const std::function<std::pair<QVariant, FieldType>(const QString&)>& value);

class TableSource : public Source {
public:
    explicit TableSource(Table& table);
    void open() override;
    void reset() override;
    void filterChanged() override { rebuild(); }
    int count() override;
    int rows() override;
    bool rowsExact() override { return count_ >= 0; }
    const Row& rowAt(int position) override;
    int lastPosition() override;
    int exactPosition(int position) override;
    int position(const Row& row, bool* member) override;
    std::optional<Row> reread(const Row& row) override;
    std::optional<Row> rereadToEdit(const Row& row) override;
    bool current(const Row& row) override;
    // SQLite: records held in a page that no other connection can have changed since it was read
    // are not read again.
    int firstChanged(const std::vector<Row>& rows) override;
    int locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options) override;
    std::optional<Row> lookup(const std::vector<int>& columns, const QVariantList& values) override;
    bool masterMoved() override;
    bool takesFrom(const Field& changed) const override;
    void initLink(Row& row) override;
    bool posted(const Row& row, bool inserted, int writes) override;
    bool removed(const Row& row) override;
    const TableDef* writeTable() const override { return def_; }
    QString storedColumns() const override { return select_; }
    Row storedRow(const QVariantList& raw) const override;

    void rebuild();  // the order or the link changed
    static constexpr int pageSize = 50;  // about one screen of a grid; most detail lists fit one page
    static constexpr size_t maxPages = 64;

private:
    struct OrderPart {
        int column;
        FieldType type;
        bool caseInsensitive;
        bool descending;
        bool nullable;
        QString expr;  // the column's ordering expression
    };
    // Pages are read by key from a neighbouring page, never by offset from the start. A page read
    // back from the end before the count is known stands at a place reckoned from the estimate
    // (`fromEnd`); it moves to its exact place once the count is learned.
    struct Page {
        std::vector<Row> rows;
        bool fromEnd = false;
        // The transaction (Database::Impl::serial) that read the rows again and holds them as
        // they are: SQLite lets no other computer write while it runs; on PostgreSQL each write
        // checks the version read.
        quint64 currentIn = 0;
        quint64 epoch = 0;  // Database::Impl::versionEpoch as the rows were read (SQLite)
        int end(int start) const { return start + int(rows.size()); }
    };
    QString where(QVariantList& binds) const;
    QString orderBy(bool reversed) const;
    // Records after (or before) `row` in the order.
    QString beyond(const Row& row, bool after, QVariantList& binds) const;
    std::vector<Row> fetch(const QString& sql, const QVariantList& binds);
    std::vector<Row> read(const Row* anchor, bool forward, int limit, int offset);
    std::vector<Row> firstMatch(const std::vector<int>& columns, const QVariantList& values, LocateOptions options);
    const Row* cached(int position) const;
    Row* held(int position);
    // Where the order puts `a` against `b` (-1 before, 0 same, 1 after); nullopt where only the
    // engine can tell (different texts, ordered by their sort keys).
    std::optional<int> compareInOrder(const Row& a, const Row& b) const;
    bool placesExact() const;  // no page stands at a place reckoned from the estimate
    bool take(int position);   // the record at `position` leaves the held pages
    bool put(const Row& row);  // a new record joins them, where its place is known
    bool freshen(Page& page);  // reads the page again in the running transaction
    void shiftFrom(int start, int by);
    void renumberFrom(int start);
    int load(int position);
    int place(int start, Page page);
    int learnCount(int count);
    int exactCount();
    int countPastFirstPage();
    void readEstimate();
    void dropFarthest(int position);
    void sync();  // anything wrote the table since the rows were read: read them again
    bool onlyOwnWrites(int writes);  // the table's writes since then are the dataset's `writes`
    QVariantList masterValues() const;
    // The records of the current link taken from those of the table's link scope (read first
    // when not yet held); false when the table has no scope to serve this link.
    bool loadFromScope();

    // The records under every link value of the scope (each value it gives, with or without
    // records), by that value, in the table's order; held while `scopeVersion_` is the table's.
    std::optional<QHash<qint64, std::vector<Row>>> scoped_;
    quint64 scopeVersion_ = 0;
    QString paramExpr(const OrderPart& part) const;

    Table& table_;
    const TableDef* def_ = nullptr;
    QString from_;
    QString select_;
    std::vector<FieldType> types_;
    std::vector<QString> columnSql_;
    std::vector<OrderPart> order_;
    std::vector<int> linkColumns_;
    QVariantList linkValues_;
    bool linked_ = false;
    bool linkNull_ = false;
    QString filterSql_;
    QVariantList filterBinds_;
    std::vector<int> filterColumns_;
    std::map<int, Page> pages_;    // by first place
    QHash<qint64, int> places_;    // key -> place of every record held
    const quint64* writes_ = nullptr;     // the table's writes, and those to any table
    const quint64* anyWrites_ = nullptr;
    quint64 mark_ = 0;                    // their sum when the rows held were read
    int count_ = -1;               // exact; -1 not known
    int estimate_ = -1;            // an upper bound from the key range while the count is not known
};

class QuerySource : public Source {
public:
    explicit QuerySource(Query& query);
    void open() override;
    void reset() override { stale_ = true; }
    void filterChanged() override;
    int count() override;
    int rows() override;
    bool rowsExact() override;
    bool fetchMore() override;
    const Row& rowAt(int position) override;
    int position(const Row& row, bool* member) override;
    std::optional<Row> reread(const Row& row) override { return row; }
    // SQLite: records read in the running transaction, their table written since only through
    // this query, are as stored (no other connection commits while it runs).
    bool current(const Row& row) override;
    bool posted(const Row& row, bool inserted, int writes) override;
    int locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options) override;
    std::optional<Row> lookup(const std::vector<int>& columns, const QVariantList& values) override;
    bool masterMoved() override;
    const TableDef* writeTable() const override { return live_; }


private:
    void run();
    void readPart();
    void applyFilter(size_t from);
    QVariantList currentBinds() const;
    QVariantList paramValues() const;
    void bindFields(const QStringList& names, const std::vector<QMetaType>& engineTypes,
                    const std::vector<QVariantList>& raw);

    Query& query_;
    QString positional_;
    bool inParts_ = false;  // ordered to the key: read a part at a time
    QStringList names_;
    QVariantList lastParams_;
    bool stale_ = true;
    bool atEnd_ = false;
    int nextPart_ = Query::firstPartSize;
    std::vector<FieldType> columnTypes_;
    std::vector<Row> all_;
    std::vector<int> visible_;  // rows of all_ that pass the filter
    const TableDef* live_ = nullptr;
    // The transaction that read the rows (0: none or not one to trust), the SQLite file's epoch
    // then, and the writes to the live table counted then and since by this query's own posts.
    quint64 readIn_ = 0;
    quint64 readEpoch_ = 0;
    quint64 mark_ = 0;
    quint64 liveWrites();
};

}  // namespace kit::db::detail

// A dataset's insides: the cursor over its source, the record being edited, its links.
#pragma once

#include "kit/db/dataset.h"
#include "kit/db/dataset_source.h"

#include <QHash>
#include <optional>

namespace kit::db {

struct Field::Access {
    static void bind(Field& f, int index, int column)
    {
        f.index_ = index;
        f.column_ = column;
    }
    static int column(const Field& f) { return f.column_; }
    static FieldDef& def(Field& f) { return f.def_; }
    static void setLookup(Field& f, std::unique_ptr<Field::Lookup> lookup) { f.lookup_ = std::move(lookup); }
};

struct DataSource::Access {
    static QList<DataLink*>& links(DataSource& s) { return s.links_; }
    static void detachDataset(DataSource& s) { s.dataset_ = nullptr; }
};

struct Dataset::Impl {
    enum class Note { Active, Changed, Scrolled, Record, State, UpdateData, CheckBrowseMode };
    static constexpr int unknown = -2;   // the current record's place is read when asked for
    static constexpr int appended = -3;  // an appended record stands after the last

    explicit Impl(Dataset& self) : self(self) {}

    Dataset& self;
    std::unique_ptr<detail::Source> source;
    detail::Row current;
    int pos = -1;  // 0-based; -1 no record
    detail::Row buffer;
    detail::Row old;
    std::vector<bool> changed;
    int insertPos = 0;
    int insertRow() const { return insertPos == appended ? source->rows() : insertPos; }
    mutable const detail::Row* view = nullptr;
    QList<DataSource*> sources;
    std::unique_ptr<DataLink> masterLink;
    quint64 version = 0;
    bool pendingControls = false;
    bool orphaned = false;  // its Database is gone
    bool gone = false;      // the current record was deleted by another computer
    // The master moved: the first record is read when the dataset is first asked for anything,
    // so that a loop over the master's records reads no detail it never looks at.
    bool unplaced = false;
    QHash<QString, Field*> byName;   // by lower-case name
    QHash<QString, Field*> bySpelling;  // by the name as declared, most callers' spelling
    quint64 fieldsVersion = 0;
    // Records of this dataset looked up by lookup fields, by key fields and values, while its
    // records stay as they are: every lookup field on the same key shares one read.
    mutable QHash<QString, std::optional<detail::Row>> lookedUp;

    detail::Source& src() const { return *source; }
    void requireOpen() const;
    void requireEditing(const Field& field) const;
    void resolve();
    int positionNow();
    void moveTo(int p);
    void placeFirst();
    void settle() { if (unplaced) placeFirst(); }
    void notify(Note note, const Field* field = nullptr);
    void scrolled();
    const detail::Row* activeRow() const;
    QVariant lookupValue(const Field& field, const detail::Row& row) const;
    const detail::Row* lookedUpRow(const QStringList& keyFields, const QVariantList& keyValues) const;
    void reindex();
    void changedRecords();  // the source read again
    // After this dataset's own write: the held records took it (`kept`), or are read again.
    void tookWrite(bool kept);
    void followMaster();
    void refilter();  // the filter changed
    void relink();    // the master or the link changed
    void validate();
    void insertRecord(bool atEnd);
    void reloadAfterRollback();
    void markGone();  // stays on the deleted current record, read-only
    void refreshDetails();  // the open details read their rows again
    bool writable() const;
    std::vector<int> columnsOf(const QString& fields, QList<Field*>* found = nullptr) const;
};

// For the messages of the dataset, its tables and its queries.
inline QString label(const Dataset& ds)
{
    return ds.name().isEmpty() ? QStringLiteral("zbiór danych") : ds.name();
}

inline QStringList splitFields(const QString& fields)
{
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

}  // namespace kit::db

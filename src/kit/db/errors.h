// The errors of the dataset layer. Each carries the message for the user (the engine's own
// text for what the engine refused) and, where one is involved, the table and field, so that
// the main window's error handler can map them to its messages by type.
#pragma once

#include "kit/error.h"

namespace kit::db {

class Dataset;

class DatabaseError : public kit::Error {
public:
    explicit DatabaseError(QString message, QString table = {}, QString field = {}, QString nativeCode = {})
        : kit::Error(std::move(message)), table_(std::move(table)), field_(std::move(field)),
          nativeCode_(std::move(nativeCode))
    {
    }
    const QString& table() const noexcept { return table_; }
    const QString& field() const noexcept { return field_; }
    // The engine's error code (SQLite result code, PostgreSQL SQLSTATE); empty for the layer's own.
    const QString& nativeCode() const noexcept { return nativeCode_; }

private:
    QString table_;
    QString field_;
    QString nativeCode_;
};

// A unique index refused the row (a duplicate key).
class KeyViolationError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A required field was left empty.
class MissingValueError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Another connection holds the row or the database (busy timeout or lock timeout ran out).
// The message is the layer's Polish sentence, the engine's text on its second line.
class LockConflictError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A save found the record changed by another connection since it was read: nothing was written
// and the record stays in editing.
class RecordChangedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    // The dataset whose post was refused, for the user's choice: reload the record or keep editing.
    Dataset* dataset() const noexcept { return dataset_; }
    void setDataset(Dataset* dataset) noexcept { dataset_ = dataset; }

private:
    Dataset* dataset_ = nullptr;
};

// A save, an edit or a delete found the record deleted by another connection. The dataset stays
// on the record, which can no longer be changed.
class RecordDeletedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A record names a parent (its link field) that does not exist, or a delete would leave child
// records behind. table() and field() name the child's table and link field.
class ForeignKeyError : public DatabaseError {
public:
    ForeignKeyError(QString message, QString table, QString field, QString parentTable, QString nativeCode = {})
        : DatabaseError(std::move(message), std::move(table), std::move(field), std::move(nativeCode)),
          parentTable_(std::move(parentTable))
    {
    }
    const QString& parentTable() const noexcept { return parentTable_; }

private:
    QString parentTable_;
};

// A field constraint (allowed range) refused the value.
class ConstraintError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A text that is not a value of the field's type ("12,a" for a number), or a number that
// cannot be stored (not finite, out of an integer's range).
class InvalidValueError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Delete, edit and the like on a dataset without records.
class EmptyDatasetError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A change asked of a read-only dataset or field.
class ReadOnlyError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// An operation the dataset's state does not allow (closed dataset, a value set while browsing,
// an unknown field).
class DatasetStateError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The database file was replaced under the open connection (a restore by another program): what
// the connection reads is the file before the restore, and nothing more is run on it.
class DatabaseReplacedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The database's schema version is newer than the program's, or the database is not one of ours.
class SchemaError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace kit::db

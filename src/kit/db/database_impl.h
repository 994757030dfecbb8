// The connection's insides, shared by the datasets of src/kit/db.
#pragma once

#include "kit/db/database.h"
#include "kit/db/dialect.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kit::db {

struct Database::Impl {
    Schema schema;
    QString connectionName;
    Connection connection;
    bool open = false;
    QSqlDatabase qdb;
    detail::Dialect dialect{Engine::SQLite};
    QHash<QString, QSqlQuery*> statements;
    int depth = 0;
    quint64 serial = 0;  // outermost transactions begun: the running one's number
    // SQLite: the file's data version as last looked at (it changes with every commit of another
    // connection), the transaction that looked, and a count of the times it was seen to have
    // changed. Rows read while the count stands are as stored for as long as it stands.
    qint64 dataVersion = -1;
    quint64 versionReadIn = 0;
    quint64 versionEpoch = 0;
    // The count as it stands in the running transaction (looked at once in it).
    quint64 epochNow();
    // The depth a whole transaction runs at (0: none), the parts begun inside it without
    // savepoints (what had been written and had failed when each began), and whether one that
    // changed something rolled back, leaving only the rollback of the whole.
    int wholeDepth = 0;
    struct Part {
        quint64 writes;
        quint64 failures;
    };
    std::vector<Part> parts;
    bool doomed = false;
    quint64 writesTotal = 0;
    mutable quint64 failures = 0;  // statements the engine refused
    QList<Dataset*> datasets;   // every dataset made on this database
    QSet<Dataset*> wrote;       // datasets that wrote in the running transaction
    int storedVersion = 0;
    quint64 statementsRun = 0;  // for tests that count what a move costs
    // Writes counted by table (lower-case name; empty for a statement whose table is not plain to
    // see, which may have written any), so that the rows a dataset holds are read again once
    // anything else wrote their table. A map: each counter keeps its address.
    std::map<QString, quint64> tableWrites;
    quint64& writesOf(const QString& table) { return tableWrites[table.toLower()]; }
    void noteWrite(const QString& table)
    {
        ++writesOf(table);
        ++writesTotal;
    }
    QList<Orphans> upgradeOrphans;
    // SQLite: the file the connection opened, and its name, to see a file put in its place.
    QByteArray fileIdentity;
    QByteArray encodedFile;

    ~Impl();

    // A prepared statement, kept for the next use of the same text ("?" placeholders).
    QSqlQuery& statement(const QString& sql);
    // Binds and runs; throws the typed error of the engine's refusal.
    void run(QSqlQuery& query, const QVariantList& binds, const TableDef* table = nullptr);
    // Runs, reads every row (each value as the engine gives it) and finishes the statement.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& binds, const TableDef* table = nullptr);
    // Runs and hands each row to `each`, which reads the values it needs only; then finishes.
    void eachRow(const QString& sql, const QVariantList& binds, const TableDef* table,
                 const std::function<void(const QSqlQuery&)>& each);
    // `width`: the result's number of columns where the caller knows it, which spares describing
    // them (on PostgreSQL a record of every column's name and type, made again for each row).
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& binds, const TableDef* table = nullptr,
                                         int width = -1);
    QVariant scalar(const QString& sql, const QVariantList& binds);
    // Runs an INSERT (without RETURNING) and gives the new record's key, the field `key`: SQLite
    // tells the row id of the statement itself, which spares it a result to build.
    QVariant insert(const QString& sql, const QString& key, const QVariantList& binds, const TableDef* table = nullptr);
    void direct(const QString& sql);  // a statement without parameters, not kept
    void savepoint(const QString& sql);  // SAVEPOINT or RELEASE
    [[noreturn]] void raise(const QSqlError& error, const TableDef* table) const;
    void dropStatements();
    void requireOpen() const;
    // Throws DatabaseReplacedError when the name of the open SQLite file stands for another file.
    void requireSameFile() const;

    // The table as the engine holds it, for tables the schema does not declare.
    std::optional<TableDef> introspect(const QString& table);
    QStringList existingTables();
    QStringList existingColumns(const QString& table);
    // Adds what the schema declares and the database lacks; never drops anything.
    // Creates what `schema` has and the database lacks; `remakeIndexes` drops and creates again
    // every index it declares over text (an upgrade: the order of text may have changed since).
    void ensureSchema(const Schema& schema, bool remakeIndexes);
    // Foreign keys of the schema that the database lacks, added after its rows were checked.
    void ensureForeignKeys(const Schema& schema, const QStringList& createdTables);
    bool hasForeignKey(const ForeignKeyDef& fk);
    Orphans orphansOf(const ForeignKeyDef& fk);
    void rebuildWithForeignKeys(const QString& table, const QList<ForeignKeyDef>& add);
    // The engine refused a row for a link (the error `refused`): the error naming the parent
    // that is missing (insert, update; `valueOf` gives the row's bound value of a field) or the
    // table whose rows still belong to the record (delete of `key`), found by looking at the rows.
    [[noreturn]] void missingParent(const ForeignKeyError& refused, const TableDef& table,
                                    const std::function<QVariant(const QString&)>& valueOf);
    [[noreturn]] void childrenRemain(const ForeignKeyError& refused, const TableDef& table, const QVariant& key);

    void wroteIn(Dataset* dataset);

    // The field of the name (in any case) of the first of `preferred` (tables of the schema) that
    // has one, else of the first table in the schema's order; nullptr for none. Every query asks
    // for each column it reads as it opens: found in an index of the schema's fields, made at the
    // first question after the schema was set.
    const FieldDef* schemaField(const QString& column, const QList<const TableDef*>& preferred = {}) const;
    // Field name as the schema spells it (PostgreSQL gives result columns in lower case).
    QString schemaSpelling(const QString& column) const;
    void schemaChanged() { schemaFieldsMade = false; }
    // By case-folded name: every table and field of that name, in the schema's order.
    mutable QHash<QString, QList<std::pair<qsizetype, qsizetype>>> schemaFields;
    mutable bool schemaFieldsMade = false;
};

}  // namespace kit::db

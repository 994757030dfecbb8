// The one database connection of the program ("Veskarin"): a data folder holding one SQLite
// file, or the PostgreSQL connection service "TeVeskarin". Opening never creates a database;
// the separate create step does, from the program's table declarations and schema version.
#pragma once

#include "kit/db/errors.h"
#include "kit/db/table_def.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>

namespace kit::db {

class Dataset;

enum class Engine { SQLite, PostgreSQL };

// Maintenance opens the database for itself alone.
enum class OpenMode { Shared, Exclusive };

struct Connection {
    Engine engine = Engine::SQLite;
    QString folder;                                // SQLite: the data folder
    QString service = QStringLiteral("TeVeskarin");  // PostgreSQL: the connection service
    QString pgSchema;                              // PostgreSQL: schema to work in; empty: the server's default
    OpenMode mode = OpenMode::Shared;
    int busyTimeoutMs = 5000;                      // how long a locked row or file is waited for

    static Connection sqlite(const QString& folder)
    {
        Connection c;
        c.folder = folder;
        return c;
    }
    static Connection postgres(const QString& service = QStringLiteral("TeVeskarin"), const QString& schema = {})
    {
        Connection c;
        c.engine = Engine::PostgreSQL;
        c.service = service;
        c.pgSchema = schema;
        return c;
    }
};

// The program's tables with the version of their layout. A newer program raises the version
// whenever it adds tables, fields or indexes.
struct Schema {
    int version = 0;
    QList<TableDef> tables;
    QList<ForeignKeyDef> foreignKeys = {};

    const TableDef* table(const QString& name) const
    {
        for (const auto& t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
};

// Rows whose link names no existing parent: found when foreign keys are added to a database that
// lacked them (and by checks of the whole database).
struct Orphans {
    ForeignKeyDef link;
    QList<int> keys;          // the orphaned rows' keys (NumerRec or the hidden key)
    QVariantList values;      // their link values, in the same order
};

// Parameters of a statement, bound by name (":Name" in the SQL text); never spliced into it.
using Params = QList<std::pair<QString, QVariant>>;

// Rows of a plain SELECT: column names as the engine reports them, values as the engine gives
// them (SQLite dates are ISO text there; datasets convert them to dates).
struct Rows {
    QStringList columns;
    QList<QVariantList> rows;
};

class Database {
public:
    static constexpr const char* defaultConnectionName = "Veskarin";

    // The file of a data folder's database.
    static QString databaseFile(const QString& folder);

    // `schema` is what the program declares; datasets take their fields from it. The connection
    // name must be unique in the process (tests open a second one under another name).
    explicit Database(Schema schema = {}, QString connectionName = QString::fromLatin1(defaultConnectionName));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Connects. A missing SQLite file (or PostgreSQL service) fails with the engine's message and
    // creates nothing. A database older than the schema gets the missing tables, fields and
    // indexes (no row is lost); a newer one, or one without our version mark, is refused with a
    // SchemaError. Throws DatabaseError (LockConflictError for an exclusive open that others block).
    void open(const Connection& connection);
    // Closes every dataset on the connection, then the connection.
    void close();
    bool isOpen() const;

    // The create step (delivery tool, test fixtures): creates the SQLite file in the existing folder,
    // or the tables in the PostgreSQL schema (created when missing), with the schema's version.
    // Refuses a folder that already holds a database, or a PostgreSQL schema that already has one.
    static void create(const Connection& connection, const Schema& schema);

    Engine engine() const;
    const Connection& connection() const;
    const Schema& schema() const;
    void setSchema(Schema schema);  // while closed
    int storedSchemaVersion() const;
    const QString& connectionName() const;

    // Transactions: one user action is one transaction. Nested begin/commit pairs are savepoints,
    // so an inner failure can be undone alone; a rollback re-reads the datasets that wrote in it.
    // A whole one (an "Oblicz", an import) succeeds or fails as a whole: the pairs inside it set
    // no savepoints, and once a part that wrote rolls back, only the rollback of the whole
    // remains (its commit rolls back and throws).
    void begin();
    void beginWhole();
    void commit();
    void rollback();
    int transactionDepth() const;
    bool inTransaction() const { return transactionDepth() > 0; }

    // Plain statements with bound parameters, for tools, maintenance and tests.
    int execute(const QString& sql, const Params& params = {});  // rows affected
    QVariant scalar(const QString& sql, const Params& params = {});  // first column of the first row
    Rows select(const QString& sql, const Params& params = {});
    // A statement run many times (an import's insert of every record): its text is turned into the
    // engine's form once, and each run binds `values` by position, in the order of `names` (the
    // ":Name" marks of the text, as they stand).
    struct Prepared {
        QString positional;
        QStringList names;
        QString table;  // the table an INSERT, UPDATE or DELETE writes
    };
    static Prepared prepare(const QString& sql);
    QVariant scalar(const Prepared& statement, const QVariantList& values);
    // Runs a prepared INSERT (without RETURNING) and gives the new record's key, the field `key`.
    QVariant insert(const Prepared& statement, const QVariantList& values, const QString& key);

    // Foreign keys the last opening added to a database that lacked them, and the rows it found
    // orphaned then: those rows are kept as they were, for the user to see (never deleted).
    const QList<Orphans>& orphansFoundOnUpgrade() const;
    // The rows of the whole database whose link names no existing parent, link by link.
    QList<Orphans> findOrphans();
    // The Polish report of orphaned rows, one line per link.
    static QString describeOrphans(const QList<Orphans>& orphans);

    // While a write transaction runs (and may wait for another computer's lock), the program
    // shows that it is busy: called with true at its beginning and false at its end.
    static void setBusyIndicator(std::function<void(bool busy)> indicator);

    // SQL building blocks that behave alike on both engines, for query texts:
    // `foldSql("Nazwa")` folds case, Polish letters included, for comparisons and LIKE;
    // `sortKeySql` orders text by the Polish alphabet (a < ą < b, case breaking ties only; with
    // caseInsensitive, texts differing only in case are equal), as the indexes of text fields do;
    // one text on both engines, so that a query text may take it before the engine is known.
    QString foldSql(const QString& expression) const;
    QString sortKeySql(const QString& expression, bool caseInsensitive) const;
    QString quoteName(const QString& name) const;

    // Tables present in the database (lower case on PostgreSQL), without the layer's own.
    QStringList tableNames() const;
    // "ok" when the engine finds the database sound (SQLite integrity check; always "ok" on PostgreSQL).
    QString integrityCheck();

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

// One user action: begins on construction, rolls back on destruction unless committed.
class Transaction {
public:
    enum Scope { Part, Whole };  // Database::beginWhole()
    explicit Transaction(Database& db, Scope scope = Part);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace kit::db

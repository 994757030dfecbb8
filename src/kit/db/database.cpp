/*
 * Runs SQL on an SQLite file or a PostgreSQL schema behind one interface, brings the stored tables
 * up to the program's schema and nests transactions. Public calls turn named parameters into
 * positional ones and go to Impl, where statement() hands out a cached prepared query, run() binds
 * and executes it, and raise() turns an engine error into a typed exception. connect() and
 * disconnect() set up and tear down the connection; open() adds the version check and the upgrade.
 * The transaction depth and the write and failure counters are shared, and decide what a nested
 * commit or rollback does.
 */
#include "kit/db/database.h"

#include "kit/db/collation.h"
#include "kit/db/database_impl.h"
#include "kit/db/dataset.h"
#include "kit/os/file_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

namespace kit::db {

namespace detail {
void reloadAfterRollback(Dataset& dataset);  // dataset.cpp
void orphan(Dataset& dataset);
}

namespace {

const QString fileName = QStringLiteral("Veskarin.db");

QString engineText(const QSqlError& e)
{
    // The engine's own words are preferred; when the driver gives none, Qt's combined driver and
    // database text stands in.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

// PostgreSQL's message without its "ERROR:" prefix, DETAIL lines and SQLSTATE suffix.
QString firstLine(QString text)
{
    // For example "ERROR:  value too long (22001)" loses its prefix and then its five-character
    // code, which leaves "value too long". The code pattern is tied to the end of the text, so the
    // cut at the first newline has to come before it.
    static const QRegularExpression prefix(QStringLiteral("^(ERROR|FATAL|FEHLER|BŁĄD):\\s*"));
    text.remove(prefix);
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    if (nl >= 0)
        text.truncate(nl);
    static const QRegularExpression code(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    text.remove(code);
    return text.trimmed();
}

QString fieldOf(const TableDef* table, const QString& column)
{
    if (!table)
        return column;
    if (const FieldDef* f = table->field(column))
        return f->name;
    return column;
}

// Finds the field behind a physical index name by building the name of each index of the table
// with the same dialect.indexName() that ensureSchema() used to create it. An index over several
// fields is reported by its first one. The result is empty when there is no table or no index of
// that name.
QString fieldOfIndex(const TableDef* table, const detail::Dialect& dialect, const QString& physical)
{
    if (!table)
        return {};
    for (const auto& index : table->indexes)
        if (dialect.indexName(table->name, index.name).compare(physical, Qt::CaseInsensitive) == 0)
            return index.fields.value(0);
    return {};
}

const QString kLockMessage =
    QStringLiteral("Dane zapisuje w tej chwili inny komputer. Spróbuj zapisać ponownie.");
const QString kInUseMessage = QStringLiteral("Baza danych jest używana przez innego użytkownika.");

// The Polish sentence first, the engine's own text at most on a second line.
QString withEngineText(const QString& polish, const QString& engine)
{
    return engine.isEmpty() ? polish : polish + QLatin1Char('\n') + engine;
}

// The constraint's name on PostgreSQL: table "Abc" with field "Def" gives "fk_abc_def".
// ensureForeignKeys() creates the constraint under it, hasForeignKey() looks it up and raise()
// maps it back to the link. With another pattern, constraints already in a database would no
// longer be recognised and would be added a second time.
QString fkName(const ForeignKeyDef& fk) { return QStringLiteral("fk_%1_%2").arg(fk.table, fk.field).toLower(); }

// The pointer goes into the given schema's own list, so it is good only while that schema is left
// unchanged.
const ForeignKeyDef* foreignKeyNamed(const Schema& schema, const QString& constraint)
{
    for (const ForeignKeyDef& fk : schema.foreignKeys)
        if (fkName(fk).compare(constraint, Qt::CaseInsensitive) == 0)
            return &fk;
    return nullptr;
}

// The column that identifies a row: the AutoInc field or, in a table without one, the hidden key
// that ensureSchema() adds.
QString keyOf(const TableDef& t)
{
    for (const FieldDef& f : t.fields)
        if (f.type == FieldType::AutoInc)
            return f.name;
    return detail::hiddenKey;
}

QString sqliteUri(const QString& file, const char* mode)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

// What the user reads when the engine cannot open, read or write the database file: the file and
// what to do, in Polish, the engine's own words on a second line. Empty for other failures.
QString fileFailure(int primary, const QString& file, const QString& engine)
{
    QString what;
    switch (primary) {
    case 14:  // SQLITE_CANTOPEN
        what = QStringLiteral("Nie można otworzyć bazy danych %1. Sprawdź, czy plik istnieje i czy masz prawo do "
                              "jego odczytu i zapisu (także do zapisu w jego katalogu).");
        break;
    case 26:  // SQLITE_NOTADB
        what = QStringLiteral("Plik %1 nie jest bazą danych albo jest uszkodzony. Przywróć bazę danych z kopii "
                              "archiwalnej albo wskaż w opcjach katalog z właściwą bazą.");
        break;
    case 11:  // SQLITE_CORRUPT
        what = QStringLiteral("Baza danych %1 jest uszkodzona. Napraw ją (BAZA DANYCH - Napraw) albo przywróć z "
                              "kopii archiwalnej.");
        break;
    case 8:  // SQLITE_READONLY
        what = QStringLiteral("Baza danych %1 jest tylko do odczytu. Sprawdź prawo zapisu do pliku i do jego "
                              "katalogu.");
        break;
    case 13:  // SQLITE_FULL
        what = QStringLiteral("Brak miejsca na dysku dla bazy danych %1. Zwolnij miejsce na dysku.");
        break;
    default:
        return {};
    }
    return what.arg(QDir::toNativeSeparators(file)) + QLatin1Char('\n') + engine;
}

// Opens the connection and sets up its session, or leaves nothing behind: both failure paths take
// the named connection out of Qt's registry again before they throw. The version table is not
// looked at here, as open() and create() expect opposite things of it. With creating set, SQLite
// may make the file and PostgreSQL the schema.
void connect(Database::Impl& d, const Connection& c, bool creating)
{
    d.connection = c;
    d.dialect = detail::Dialect(c.engine);
    // Another Database object holds this name: replacing its connection would cut it off.
    if (QSqlDatabase::contains(d.connectionName))
        throw DatasetStateError(QStringLiteral("Połączenie \"%1\" jest już otwarte.").arg(d.connectionName));
    if (c.engine == Engine::SQLite) {
        d.qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d.connectionName);
        d.qdb.setDatabaseName(sqliteUri(Database::databaseFile(c.folder), creating ? "rwc" : "rw"));
        d.qdb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(c.busyTimeoutMs));
    } else {
        d.qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d.connectionName);
        d.qdb.setConnectOptions(QStringLiteral("service=") + c.service);
    }
    if (!d.qdb.open()) {
        const QSqlError e = d.qdb.lastError();
        // The handle is let go before removeDatabase(), since Qt warns about a connection that is
        // removed while a copy of it is in use.
        d.qdb = QSqlDatabase();
        QSqlDatabase::removeDatabase(d.connectionName);
        if (c.engine == Engine::PostgreSQL)
            throw DatabaseError(QStringLiteral("Nie można połączyć się z bazą danych %1 (serwer PostgreSQL). "
                                               "Sprawdź, czy serwer jest włączony i czy połączenie jest właściwie "
                                               "określone.\n")
                                        .arg(c.service) +
                                    firstLine(engineText(e)),
                                {}, {}, e.nativeErrorCode());
        // The low byte of SQLite's result code is its primary code, which is what fileFailure()
        // switches on. Where that has no sentence for the code, the engine's text goes out alone.
        const QString polish =
            fileFailure(e.nativeErrorCode().toInt() & 0xff, Database::databaseFile(c.folder), engineText(e));
        throw DatabaseError(polish.isEmpty() ? engineText(e) : polish, {}, {}, e.nativeErrorCode());
    }
    // Set before the session statements, because direct() refuses to run on a closed database. The
    // identity of an earlier file is cleared at the same time; otherwise requireSameFile() would
    // compare the new file with the old one and refuse it.
    d.open = true;
    d.fileIdentity.clear();
    try {
        if (c.engine == Engine::SQLite) {
            // Before any statement: the indexes of text fields are ordered by it.
            detail::registerPolishCollation(d.qdb);
            d.encodedFile = QFile::encodeName(Database::databaseFile(c.folder));
            d.fileIdentity = kit::os::fileIdentity(d.encodedFile);
            // Rollback journal, never WAL: the data folder may be a network share.
            d.direct(QStringLiteral("PRAGMA journal_mode=DELETE"));
            d.direct(QStringLiteral("PRAGMA synchronous=FULL"));
            // LIKE is case-sensitive as in PostgreSQL; folding is asked for explicitly.
            d.direct(QStringLiteral("PRAGMA case_sensitive_like=ON"));
            if (c.mode == OpenMode::Exclusive) {
                // In this locking mode SQLite keeps its file lock when a transaction ends. BEGIN
                // EXCLUSIVE takes the lock at once, so that a second user is noticed here and not
                // at some later write, and the COMMIT that follows ends the transaction while the
                // lock stays until the connection closes.
                d.direct(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
                try {
                    d.direct(QStringLiteral("BEGIN EXCLUSIVE"));
                } catch (const LockConflictError& e) {
                    throw LockConflictError(kInUseMessage, {}, {}, e.nativeCode());
                }
                d.direct(QStringLiteral("COMMIT"));
            }
        } else {
            d.direct(QStringLiteral("SET client_min_messages TO warning"));
            if (!c.pgSchema.isEmpty()) {
                if (creating)
                    d.direct(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + d.dialect.name(c.pgSchema));
                // Has to come before the advisory lock below: the lock's second number is made
                // from current_schema(), so with the search path still unset it would guard
                // another schema.
                d.direct(QStringLiteral("SET search_path TO ") + d.dialect.name(c.pgSchema));
            }
            d.direct(QStringLiteral("SET client_min_messages TO warning"));
            d.direct(QStringLiteral("SET lock_timeout = %1").arg(c.busyTimeoutMs));
            d.direct(QStringLiteral("SET DateStyle TO ISO"));
            // Every connection holds a shared advisory lock on its schema; maintenance asks for
            // the exclusive one, which no other connection then holds.
            const QString fn = c.mode == OpenMode::Exclusive ? QStringLiteral("pg_try_advisory_lock")
                                                              : QStringLiteral("pg_try_advisory_lock_shared");
            // The "try" functions answer at once instead of waiting, and false means that another
            // session holds a lock that conflicts. A shared lock goes together with other shared
            // ones but not with an exclusive one. Both are session locks, which the server drops
            // when the connection ends, so nothing here unlocks them.
            const QVariant got =
                d.scalar(QStringLiteral("SELECT %1(hashtext('veskarin'), hashtext(current_schema()))").arg(fn), {});
            if (!got.toBool())
                throw LockConflictError(kInUseMessage);
        }
    } catch (...) {
        // The order matters: the cached queries belong to the connection, so they go first, then
        // the connection is closed, its handle released and its name removed.
        d.dropStatements();
        d.qdb.close();
        d.qdb = QSqlDatabase();
        QSqlDatabase::removeDatabase(d.connectionName);
        d.open = false;
        throw;
    }
}

// Serves close() and a failed open(). After the queries, the connection and its name are gone, the
// transaction bookkeeping goes back to zero without any SQL, so a transaction still running has to
// be ended by the caller first, as close() does.
void disconnect(Database::Impl& d)
{
    d.dropStatements();
    if (d.qdb.isValid())
        d.qdb.close();
    d.qdb = QSqlDatabase();
    if (QSqlDatabase::contains(d.connectionName))
        QSqlDatabase::removeDatabase(d.connectionName);
    d.open = false;
    d.depth = 0;
    d.wholeDepth = 0;
    d.parts.clear();
    d.doomed = false;
    d.wrote.clear();
}

// One indicator for the whole program, shared by all Database objects. As a static inside the
// function it is made on first use, so it can be set or asked for at any time during start-up.
std::function<void(bool)>& busyIndicator()
{
    static std::function<void(bool)> indicator;
    return indicator;
}

// begin() shows it for the outermost transaction only; the COMMIT or ROLLBACK of that level, or
// close(), takes it away again. Without an indicator set, nothing happens.
void showBusy(bool busy)
{
    if (busyIndicator())
        busyIndicator()(busy);
}

bool hasVersionTable(Database::Impl& d)
{
    return d.existingTables().contains(detail::versionTable, Qt::CaseInsensitive);
}

}  // namespace

// ---- Impl --------------------------------------------------------------------------------

Database::Impl::~Impl() { dropStatements(); }

void Database::Impl::requireOpen() const
{
    if (!open)
        throw DatasetStateError(QStringLiteral("Brak połączenia z bazą danych."));
}

// Hands out the prepared query for this exact SQL text, preparing it on first use. The reference
// is good only until dropStatements() runs, which this method calls itself once 512 texts are
// cached, so a caller must be done with one query before it asks for another. Values belong in
// parameters: written into the text, they would each take up a new entry.
QSqlQuery& Database::Impl::statement(const QString& sql)
{
    requireOpen();
    if (QSqlQuery* q = statements.value(sql))
        return *q;
    if (statements.size() >= 512)
        dropStatements();
    auto q = std::make_unique<QSqlQuery>(qdb);
    // Rows can then only be stepped through with next(), and the driver need not keep those
    // already read.
    q->setForwardOnly(true);
    // When preparing fails, raise() throws while the unique_ptr still owns the query, so it is
    // deleted and nothing unusable enters the cache.
    if (!q->prepare(sql))
        raise(q->lastError(), nullptr);
    QSqlQuery* raw = q.release();
    statements.insert(sql, raw);
    return *raw;
}

// Compares the file now found at the path with the one noted when the connection was opened. An
// empty identity, as on PostgreSQL or during the first steps of connect(), turns the check off.
void Database::Impl::requireSameFile() const
{
    if (fileIdentity.isEmpty() || kit::os::fileIdentity(encodedFile) == fileIdentity)
        return;
    throw DatabaseReplacedError(
        QStringLiteral("Baza danych została przywrócona z kopii na innym komputerze (plik %1 został zastąpiony "
                       "kopią). Dane widoczne w programie pochodzą sprzed przywrócenia; zmiany, których "
                       "nie zapisano, nie zostaną zapisane w przywróconej bazie danych.")
            .arg(QDir::toNativeSeparators(Database::databaseFile(connection.folder))));
}

void Database::Impl::run(QSqlQuery& query, const QVariantList& binds, const TableDef* table)
{
    // Looked at once a transaction, as it begins: the file it holds locked is not replaced under
    // it by maintenance, and a write after a swap is refused by the engine (mapped in raise()).
    if (depth == 0)
        requireSameFile();
    // Binds by position, starting at 0. A cached query keeps its earlier values, so the caller has
    // to pass one for each placeholder; a shorter list would let values of the previous run
    // through.
    ++statementsRun;
    for (qsizetype i = 0; i < binds.size(); ++i)
        query.bindValue(int(i), binds[i]);
    if (!query.exec()) {
        // The error is copied before finish() resets the query, and the query is reset before
        // raise() throws, so the cached statement can be used again after a failure.
        const QSqlError e = query.lastError();
        query.finish();
        raise(e, table);
    }
}

void Database::Impl::eachRow(const QString& sql, const QVariantList& binds, const TableDef* table,
                             const std::function<void(const QSqlQuery&)>& each)
{
    // The callback runs while the query is still being read. It must not run the same SQL, which
    // would restart this query, nor cause dropStatements(), which would delete it.
    QSqlQuery& q = statement(sql);
    run(q, binds, table);
    try {
        while (q.next())
            each(q);
    } catch (...) {
        // An SQLite SELECT that is left unfinished goes on holding its read lock, so the query is
        // finished also when the callback throws.
        q.finish();
        throw;
    }
    q.finish();
}

// Copies the whole result, so the caller may run other statements while it goes through the rows.
std::vector<QVariantList> Database::Impl::rows(const QString& sql, const QVariantList& binds, const TableDef* table)
{
    std::vector<QVariantList> out;
    // The width is asked for once, at the first row; -1 means not known yet. An empty result never
    // asks for it.
    int n = -1;
    eachRow(sql, binds, table, [&](const QSqlQuery& q) {
        if (n < 0)
            n = q.record().count();
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        out.push_back(std::move(row));
    });
    return out;
}

// Tells "no row" (nullopt) from a row that holds NULLs, which scalar() cannot. A width of 0 or
// more says how many columns to read and saves building the record; a negative one takes all of
// them. Further rows are dropped by finish().
std::optional<QVariantList> Database::Impl::firstRow(const QString& sql, const QVariantList& binds,
                                                     const TableDef* table, int width)
{
    QSqlQuery& q = statement(sql);
    run(q, binds, table);
    std::optional<QVariantList> out;
    if (q.next()) {
        const int n = width >= 0 ? width : q.record().count();
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        out = std::move(row);
    }
    q.finish();
    return out;
}

QVariant Database::Impl::scalar(const QString& sql, const QVariantList& binds)
{
    // The first column alone: no record of the row's columns is made for it.
    QSqlQuery& q = statement(sql);
    run(q, binds, nullptr);
    // No row and a NULL value both come out as a null QVariant, so callers that convert it read 0
    // or an empty text in either case.
    QVariant out = q.next() ? q.value(0) : QVariant();
    q.finish();
    return out;
}

// Returns the new row's key. PostgreSQL gets a RETURNING clause appended, so the SQL must not end
// in a semicolon or have such a clause already. SQLite ignores the key argument and reports the
// row id of the last insert.
QVariant Database::Impl::insert(const QString& sql, const QString& key, const QVariantList& binds,
                                const TableDef* table)
{
    if (dialect.isPostgres()) {
        const auto row = firstRow(sql + QStringLiteral(" RETURNING ") + dialect.name(key), binds, table);
        return row ? row->value(0) : QVariant();
    }
    QSqlQuery& q = statement(sql);
    run(q, binds, table);
    QVariant out = q.lastInsertId();
    q.finish();
    return out;
}

quint64 Database::Impl::epochNow()
{
    // No other connection commits while the transaction runs: one look at its beginning serves.
    if (!dialect.isPostgres() && depth > 0 && versionReadIn != serial) {
        // SQLite's data_version changes when another connection has committed, not for this
        // connection's own commits. Comparing it with the last value seen gives a counter that
        // grows only on foreign changes: from epoch 0, reading 7 gives 1, reading 7 again in the
        // next transaction keeps 1, and reading 9 gives 2. Outside a transaction, and on
        // PostgreSQL, the counter is returned as it stands.
        versionReadIn = serial;
        const qint64 version = scalar(QStringLiteral("PRAGMA data_version"), {}).toLongLong();
        if (version != dataVersion || versionEpoch == 0) {
            dataVersion = version;
            ++versionEpoch;
        }
    }
    return versionEpoch;
}

void Database::Impl::direct(const QString& sql)
{
    requireOpen();
    if (depth == 0)
        requireSameFile();
    QSqlQuery q(qdb);
    if (!q.exec(sql))
        raise(q.lastError(), nullptr);
    q.finish();
}

void Database::Impl::savepoint(const QString& sql)
{
    // Every post inside a larger action sets one: SQLite prepares it once. PostgreSQL's driver
    // cannot prepare transaction control.
    if (dialect.isPostgres()) {
        direct(sql);
        return;
    }
    // Savepoint names depend on the depth alone (vk_1, vk_2, ...), so the same few texts return
    // and the cached query is used again. run() is not needed: there is nothing to bind, and at
    // this point a transaction is already open.
    QSqlQuery& q = statement(sql);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        q.finish();
        raise(e, nullptr);
    }
    q.finish();
}

// Deletes all cached queries, so each reference that statement() has given out is dead afterwards.
void Database::Impl::dropStatements()
{
    for (QSqlQuery* q : std::as_const(statements))
        delete q;
    statements.clear();
}

// Does not return: each path throws, and callers count on that. The class of the exception tells
// what went wrong, while table and field let a form point at the value. Every call raises the
// failure counter, which rollback() compares to see whether a part of a whole transaction was
// refused.
void Database::Impl::raise(const QSqlError& error, const TableDef* table) const
{
    ++failures;
    const QString code = error.nativeErrorCode();
    const QString text = engineText(error);
    const QString tableName = table ? table->name : QString();
    if (dialect.isPostgres()) {
        const QString message = firstLine(text);
        // Matched against the full text, because firstLine() has already cut off the DETAIL line
        // that names the key. "Key (kod, rok)=(1, 2) already exists." gives "kod", the first
        // column.
        static const QRegularExpression keyRe(QStringLiteral("Key \\(([^,)]+)"));
        static const QRegularExpression columnRe(QStringLiteral("column \"([^\"]+)\""));
        static const QRegularExpression constraintRe(QStringLiteral("constraint \"([^\"]+)\""));
        if (code == QLatin1String("23505")) {
            QString field;
            const auto m = keyRe.match(text);
            // An index on an expression reports something like "Key (lower(kod::text))", where the
            // capture holds a bracket and is no column name. The field is then looked up through
            // the name of the violated index.
            if (m.hasMatch() && !m.captured(1).contains(QLatin1Char('(')))
                field = fieldOf(table, m.captured(1).trimmed());
            if (field.isEmpty())
                field = fieldOfIndex(table, dialect, constraintRe.match(text).captured(1));
            throw KeyViolationError(message, tableName, field, code);
        }
        if (code == QLatin1String("23502"))
            throw MissingValueError(message, tableName, fieldOf(table, columnRe.match(text).captured(1)), code);
        // A failed CHECK, a text too long for its column and a number out of range are all
        // reported as a value the column does not take.
        if (code == QLatin1String("23514") || code == QLatin1String("22001") || code == QLatin1String("22003"))
            throw ConstraintError(message, tableName, fieldOf(table, columnRe.match(text).captured(1)), code);
        // Lock not available, deadlock and serialization failure: all three can pass when the
        // action is tried again, which is what the message asks the user to do.
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("40001"))
            throw LockConflictError(withEngineText(kLockMessage, message), tableName, {}, code);
        if (code == QLatin1String("23503")) {
            // Names the child table and field of the link. These names let missingParent() and
            // childrenRemain() explain the refusal without a query. A constraint that the schema
            // does not list leaves them empty.
            const ForeignKeyDef* fk = foreignKeyNamed(schema, constraintRe.match(text).captured(1));
            throw ForeignKeyError(message, fk ? fk->table : tableName, fk ? fk->field : QString(),
                                  fk ? fk->parentTable : QString(), code);
        }
        throw DatabaseError(message, tableName, {}, code);
    }
    // SQLITE_READONLY_DBMOVED: the file was renamed or replaced under the connection.
    if (code.toInt() == 1032)
        requireSameFile();
    // An extended SQLite code carries its primary code in the low byte: 2067 & 0xff = 19 for a
    // unique violation, 517 & 0xff = 5 for a busy database. The 1032 looked at above gives 8, so
    // when the file turns out to be the same one, the read-only message follows.
    const int primary = code.toInt() & 0xff;
    if (const QString polish = fileFailure(primary, Database::databaseFile(connection.folder), text); !polish.isEmpty())
        throw DatabaseError(polish, tableName, {}, code);
    if (primary == 5 || primary == 6)  // SQLITE_BUSY, SQLITE_LOCKED
        throw LockConflictError(withEngineText(kLockMessage, text), tableName, {}, code);
    // Has to be asked before the general branch for 19 below, which would report a plain
    // ConstraintError instead.
    if (primary == 19 && text.contains(QLatin1String("FOREIGN KEY")))  // the engine names no constraint
        throw ForeignKeyError(text, tableName, {}, {}, code);
    if (primary == 19) {  // SQLITE_CONSTRAINT
        // "UNIQUE constraint failed: Tab.Kod, Tab.Rok" yields "Kod", the first column. For an
        // index on an expression SQLite writes "index 'name'" instead; the column is then empty
        // and the second pattern finds the field through the index name.
        static const QRegularExpression columnRe(QStringLiteral("failed: [^.\\s]+\\.([^,\\s]+)"));
        static const QRegularExpression indexRe(QStringLiteral("index '([^']+)'"));
        const QString column = columnRe.match(text).captured(1);
        if (text.contains(QLatin1String("UNIQUE")) || text.contains(QLatin1String("PRIMARY KEY"))) {
            QString field = column.isEmpty() ? fieldOfIndex(table, dialect, indexRe.match(text).captured(1))
                                             : fieldOf(table, column);
            throw KeyViolationError(text, tableName, field, code);
        }
        if (text.contains(QLatin1String("NOT NULL")))
            throw MissingValueError(text, tableName, fieldOf(table, column), code);
        throw ConstraintError(text, tableName, fieldOf(table, column), code);
    }
    throw DatabaseError(text, tableName, {}, code);
}

QStringList Database::Impl::existingTables()
{
    QStringList out;
    // The underscore is a wildcard in LIKE, so it is escaped; otherwise a table named, say,
    // "sqliteX" would be left out together with SQLite's own tables.
    const QString sql = dialect.isPostgres()
                            ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    for (const auto& row : rows(sql, {}))
        out << row.value(0).toString();
    return out;
}

QStringList Database::Impl::existingColumns(const QString& table)
{
    QStringList out;
    if (dialect.isPostgres()) {
        // information_schema compares names exactly, so the table is looked up in lower case. The
        // order by position gives the columns as the table has them, like SQLite's table_info
        // below.
        for (const auto& row : rows(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                   "table_schema = current_schema() AND table_name = ? "
                                                   "ORDER BY ordinal_position"),
                                    {table.toLower()}))
            out << row.value(0).toString();
    } else {
        QSqlQuery q(qdb);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(dialect.name(table))))
            raise(q.lastError(), nullptr);
        while (q.next())
            out << q.value(1).toString();
    }
    return out;
}

std::optional<TableDef> Database::Impl::introspect(const QString& table)
{
    TableDef def;
    // Maps a declared type to a field type, and the order of the tests matters: "TIMESTAMP" also
    // starts with "TIME" and has to be caught first. "CHARACTER VARYING" is Text, while exactly
    // "TEXT" is Memo. A declaration that matches nothing is read as Memo.
    auto typeOf = [](QString decl) {
        decl = decl.toUpper();
        if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB")))
            return FieldType::Text;
        if (decl == QLatin1String("TEXT"))
            return FieldType::Memo;
        if (decl.contains(QLatin1String("BOOL")))
            return FieldType::Logical;
        if (decl.contains(QLatin1String("INT")))
            return FieldType::Integer;
        if (decl.contains(QLatin1String("DOUBLE")) || decl.contains(QLatin1String("REAL")) ||
            decl.contains(QLatin1String("FLOA")) || decl.contains(QLatin1String("NUMERIC")))
            return FieldType::Float;
        if (decl.startsWith(QLatin1String("TIMESTAMP")) || decl == QLatin1String("DATETIME"))
            return FieldType::DateTime;
        if (decl == QLatin1String("DATE"))
            return FieldType::Date;
        if (decl.startsWith(QLatin1String("TIME")))
            return FieldType::Time;
        if (decl.contains(QLatin1String("BLOB")) || decl == QLatin1String("BYTEA"))
            return FieldType::Blob;
        return FieldType::Memo;
    };
    if (dialect.isPostgres()) {
        const auto found = rows(QStringLiteral("SELECT column_name, data_type, character_maximum_length, "
                                               "CASE WHEN is_identity = 'YES' OR column_default LIKE 'nextval%' THEN 'YES' END "
                                               "FROM information_schema.columns WHERE table_schema = current_schema() "
                                               "AND table_name = ? ORDER BY ordinal_position"),
                                {table.toLower()});
        if (found.empty())
            return std::nullopt;
        def.name = table;
        for (const auto& row : found) {
            FieldDef f;
            // The catalogue holds the name as the server stores it; schemaSpelling() gives it back
            // as the schema writes it, or unchanged when the schema does not know it. The hidden
            // key is skipped, as it is no field of the table.
            f.name = schemaSpelling(row.value(0).toString());
            if (f.name.compare(detail::hiddenKey, Qt::CaseInsensitive) == 0)
                continue;
            // An identity column, or one filled from a sequence by nextval, counts as AutoInc
            // whatever its declared type.
            f.type = row.value(3).toString() == QLatin1String("YES") ? FieldType::AutoInc : typeOf(row.value(1).toString());
            // A column with a maximum length is Text of that size. PostgreSQL's unlimited "text"
            // has a NULL length, which reads as 0, and so stays Memo.
            if (f.type == FieldType::Text || row.value(2).toInt() > 0) {
                f.type = FieldType::Text;
                f.size = row.value(2).toInt();
            }
            def.fields << f;
        }
        return def;
    }
    QSqlQuery q(qdb);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(dialect.name(table))))
        raise(q.lastError(), nullptr);
    static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)\\)"));
    while (q.next()) {
        FieldDef f;
        f.name = q.value(1).toString();
        if (f.name.compare(detail::hiddenKey, Qt::CaseInsensitive) == 0)
            continue;
        const QString decl = q.value(2).toString();
        f.type = typeOf(decl);
        // "VARCHAR(40)" gives 40; without brackets nothing is captured and the size is 0.
        if (f.type == FieldType::Text)
            f.size = sizeRe.match(decl).captured(1).toInt();
        // Column 5 of table_info is the position in the primary key, 0 for columns outside it. An
        // integer in the primary key is taken as AutoInc.
        if (q.value(5).toInt() > 0 && f.type == FieldType::Integer)
            f.type = FieldType::AutoInc;
        def.fields << f;
    }
    if (def.fields.isEmpty())
        return std::nullopt;
    def.name = table;
    return def;
}

// Brings the database up to the wanted schema by adding: missing tables, then missing columns,
// indexes and foreign keys, and last the version number. Columns and tables the schema no longer
// names stay, and the type of an existing column is not changed. It opens no transaction itself;
// open() and create() wrap it in one, so that a failure halfway leaves neither new tables nor a
// new version.
void Database::Impl::ensureSchema(const Schema& wanted, bool remakeIndexes)
{
    // Read once, before anything is made, so exists() tells what was there at the start.
    const QStringList tables = existingTables();
    auto exists = [&](const QString& name) { return tables.contains(name, Qt::CaseInsensitive); };
    QStringList created;
    for (const TableDef& t : wanted.tables) {
        // A table without an AutoInc field gets the hidden key column below, so that every table
        // made here has a key by which keyOf() can name its rows.
        const bool keyed = std::any_of(t.fields.begin(), t.fields.end(),
                                       [](const FieldDef& f) { return f.type == FieldType::AutoInc; });
        if (!exists(t.name)) {
            QStringList columns;
            for (const FieldDef& f : t.fields)
                columns << (f.type == FieldType::AutoInc ? dialect.keyColumn(f.name)
                                                         : dialect.name(f.name) + QLatin1Char(' ') + dialect.columnType(f));
            if (!keyed)
                columns << dialect.keyColumn(detail::hiddenKey);
            // SQLite takes foreign keys only with the table; PostgreSQL gets them once every table exists.
            if (!dialect.isPostgres())
                for (const ForeignKeyDef& fk : wanted.foreignKeys)
                    if (fk.table.compare(t.name, Qt::CaseInsensitive) == 0)
                        columns << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
                                       .arg(dialect.name(fk.field), dialect.name(fk.parentTable),
                                            dialect.name(fk.parentField));
            direct(QStringLiteral("CREATE TABLE %1 (%2)").arg(dialect.name(t.name), columns.join(QStringLiteral(", "))));
            // Remembered for ensureForeignKeys(): a new table has no rows to check, and on SQLite
            // already has its links.
            created << t.name;
        } else {
            const QStringList have = existingColumns(t.name);
            for (const FieldDef& f : t.fields) {
                if (have.contains(f.name, Qt::CaseInsensitive))
                    continue;
                // A key would need a value in each row already stored, which ADD COLUMN cannot
                // supply, so the upgrade stops here.
                if (f.type == FieldType::AutoInc)
                    throw SchemaError(QStringLiteral("Nie można dodać klucza \"%1\" do istniejącej tabeli \"%2\".")
                                          .arg(f.name, t.name));
                direct(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(dialect.name(t.name), dialect.name(f.name), dialect.columnType(f)));
            }
        }
        for (const IndexDef& index : t.indexes) {
            if (index.fields.isEmpty())
                continue;
            // An index without a name stands for the table's primary key. Over a single AutoInc
            // field it already exists; over other fields it is made further down as a unique
            // index.
            if (index.name.isEmpty() && index.fields.size() == 1) {
                const FieldDef* f = t.field(index.fields.first());
                if (f && f->type == FieldType::AutoInc)
                    continue;  // the primary key itself
            }
            QStringList parts;
            bool ordersText = false;
            for (const QString& fieldName : index.fields) {
                const FieldDef* f = t.field(fieldName);
                if (!f)
                    throw SchemaError(QStringLiteral("Indeks \"%1\" tabeli \"%2\" wymienia nieznane pole \"%3\".")
                                          .arg(index.name, t.name, fieldName));
                QString expr = dialect.name(f->name);
                // Text is indexed by its sort key and not by the bare column, so that the index
                // has the order in which sortKeySql() lets queries ask for it. ordersText marks
                // the index as one that depends on the collation.
                if (detail::isTextType(f->type)) {
                    expr = dialect.sortKey(expr, index.caseInsensitive);
                    ordersText = true;
                }
                // PostgreSQL takes an expression in an index only in brackets.
                if (dialect.isPostgres())
                    expr = QLatin1Char('(') + expr + QLatin1Char(')');
                parts << expr + (index.descending ? dialect.descending() : dialect.ascending());
            }
            const QString physical = dialect.name(dialect.indexName(t.name, index.name));
            // An older program's index may order text otherwise: it is made again, its table untouched.
            if (remakeIndexes && ordersText)
                direct(QStringLiteral("DROP INDEX IF EXISTS ") + physical);
            // IF NOT EXISTS goes by name alone. An index that has no text field and already exists
            // is kept as it is, even if its fields or uniqueness have changed in the schema; such
            // a change needs a new index name.
            direct(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                       .arg(index.unique || index.name.isEmpty() ? QStringLiteral("UNIQUE ") : QString(),
                            physical, dialect.name(t.name), parts.join(QStringLiteral(", "))));
        }
    }
    // Waits until all tables and columns are there, since a link may point to a table that comes
    // later in the list.
    ensureForeignKeys(wanted, created);
    if (!exists(detail::versionTable)) {
        direct(QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL)")
                   .arg(dialect.name(detail::versionTable), dialect.name(QStringLiteral("version"))));
        // The version table holds a single row: inserted when the table is made, and changed by an
        // UPDATE without a condition from then on.
        QSqlQuery& q = statement(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                     .arg(dialect.name(detail::versionTable), dialect.name(QStringLiteral("version"))));
        run(q, {wanted.version});
        q.finish();
    } else {
        QSqlQuery& q = statement(QStringLiteral("UPDATE %1 SET %2 = ?")
                                     .arg(dialect.name(detail::versionTable), dialect.name(QStringLiteral("version"))));
        run(q, {wanted.version});
        q.finish();
    }
}

// PostgreSQL is asked by constraint name, so only links made under fkName() are found. SQLite's
// list has no names; there columns 2 and 3, the parent table and the child's column, are compared
// instead, and the parent's column is not looked at.
bool Database::Impl::hasForeignKey(const ForeignKeyDef& fk)
{
    if (dialect.isPostgres())
        return scalar(QStringLiteral("SELECT COUNT(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                                     "WHERE n.nspname = current_schema() AND c.conname = ?"),
                      {fkName(fk)})
                   .toInt() > 0;
    QSqlQuery q(qdb);
    if (!q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(dialect.name(fk.table))))
        raise(q.lastError(), nullptr);
    while (q.next())
        if (q.value(2).toString().compare(fk.parentTable, Qt::CaseInsensitive) == 0 &&
            q.value(3).toString().compare(fk.field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Collects the rows whose link names a parent that does not exist. A NULL link means no parent and
// is not counted. keys and values run in parallel: values[i] is the missing parent's key in the
// row keys[i].
Orphans Database::Impl::orphansOf(const ForeignKeyDef& fk)
{
    Orphans out;
    out.link = fk;
    const TableDef* child = schema.table(fk.table);
    const QString key = dialect.name(child ? keyOf(*child) : detail::hiddenKey);
    const QString link = dialect.name(fk.field);
    for (const auto& row : rows(QStringLiteral("SELECT c.%1, c.%2 FROM %3 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                               "(SELECT 1 FROM %4 p WHERE p.%5 = c.%2) ORDER BY c.%1")
                                    .arg(key, link, dialect.name(fk.table), dialect.name(fk.parentTable),
                                         dialect.name(fk.parentField)),
                                {})) {
        out.keys << row.value(0).toInt();
        out.values << row.value(1);
    }
    return out;
}

// SQLite cannot add a constraint to a table: the table is made again with it, its rows, key
// sequence and indexes kept, and every column it has (also those the schema no longer names).
void Database::Impl::rebuildWithForeignKeys(const QString& table, const QList<ForeignKeyDef>& add)
{
    // Looked up with the exact spelling of the name. When nothing is found the text is empty, no
    // bracket turns up and SchemaError is thrown before anything is touched.
    const QString sql = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                            .toString();
    // The column list lies between the first "(" and the last ")" of the stored CREATE TABLE text.
    // From (a INTEGER, b INTEGER) the body "a INTEGER, b INTEGER" is taken, and each link is
    // appended as ", FOREIGN KEY ...". Anything that follows the last bracket is not carried over.
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        throw SchemaError(QStringLiteral("Nie można odczytać budowy tabeli \"%1\".").arg(table));
    QString body = sql.mid(open + 1, close - open - 1);
    for (const ForeignKeyDef& fk : add)
        body += QStringLiteral(", FOREIGN KEY (%1) REFERENCES %2 (%3)")
                    .arg(dialect.name(fk.field), dialect.name(fk.parentTable), dialect.name(fk.parentField));
    // DROP TABLE takes the indexes with it, so their SQL is read beforehand. Those without SQL
    // belong to constraints in the table's text and come back with the new table.
    QStringList indexes;
    for (const auto& row : rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                               "AND sql IS NOT NULL"),
                                {table}))
        indexes << row.value(0).toString();
    // SQLite makes sqlite_sequence only once a table with AUTOINCREMENT exists; asking it for a
    // row earlier would be an error.
    const bool sequenced =
        scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'"), {}).toInt() > 0;
    const QVariant seq =
        sequenced ? scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table}) : QVariant();
    const QString temp = dialect.name(QStringLiteral("vk_rebuild"));
    // The cached queries were prepared against the table that is about to be dropped.
    dropStatements();
    direct(QStringLiteral("CREATE TABLE %1 (%2)").arg(temp, body));
    // Copies by position, which fits because the new table has the same columns in the same order;
    // a foreign key adds none. Enforcement has to be off here, as open() arranges: otherwise rows
    // with a missing parent would be refused, and DROP TABLE would count as deleting rows that
    // others refer to.
    direct(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(temp, dialect.name(table)));
    direct(QStringLiteral("DROP TABLE %1").arg(dialect.name(table)));
    direct(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temp, dialect.name(table)));
    // If the highest row left has key 7 but the sequence had reached 12, the copy alone would set
    // the new sequence to 7 and key 8 would be given out again. With 12 put back, the next key is
    // 13.
    if (!seq.isNull()) {
        // A key once given is never given again, also after the rows that held it are gone.
        QSqlQuery& del = statement(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
        run(del, {table});
        del.finish();
        QSqlQuery& ins = statement(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"));
        run(ins, {table, seq});
        ins.finish();
    }
    // Only now, because the stored index texts name the table by its final name.
    for (const QString& index : std::as_const(indexes))
        direct(index);
}

// Gives existing tables the links they lack. PostgreSQL adds each one at once; SQLite collects
// them by table first, so that a table with several new links is rebuilt only once. The lower-case
// key joins different spellings of a table, and order keeps the sequence in which they first
// appear.
void Database::Impl::ensureForeignKeys(const Schema& wanted, const QStringList& createdTables)
{
    QHash<QString, QList<ForeignKeyDef>> rebuild;  // SQLite: by table
    QStringList order;
    for (const ForeignKeyDef& fk : wanted.foreignKeys) {
        const TableDef* child = wanted.table(fk.table);
        const TableDef* parent = wanted.table(fk.parentTable);
        // A link that names an unknown table or field is a mistake in the schema itself, and is
        // reported before the engine sees it.
        if (!child || !child->field(fk.field) || !parent || !parent->field(fk.parentField))
            throw SchemaError(QStringLiteral("Powiązanie \"%1.%2\" z \"%3.%4\" wymienia nieznaną tabelę lub pole.")
                                  .arg(fk.table, fk.field, fk.parentTable, fk.parentField));
        const bool fresh = createdTables.contains(fk.table, Qt::CaseInsensitive);
        if (!dialect.isPostgres() && fresh)
            continue;  // made with the table
        if (!fresh && hasForeignKey(fk))
            continue;
        // Rows that already name a missing parent stay as they are and are reported.
        Orphans found = fresh ? Orphans{fk, {}, {}} : orphansOf(fk);
        if (!found.keys.isEmpty())
            upgradeOrphans << found;
        if (dialect.isPostgres()) {
            // With NOT VALID the server checks rows written from now on but not those already
            // stored, so a table with orphans can still get its constraint. Without orphans the
            // existing rows are checked as well.
            direct(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)%6")
                       .arg(dialect.name(fk.table), dialect.name(fkName(fk)), dialect.name(fk.field),
                            dialect.name(fk.parentTable), dialect.name(fk.parentField),
                            found.keys.isEmpty() ? QString() : QStringLiteral(" NOT VALID")));
        } else {
            const QString key = fk.table.toLower();
            if (!rebuild.contains(key))
                order << fk.table;
            rebuild[key] << fk;
        }
    }
    for (const QString& table : std::as_const(order))
        rebuildWithForeignKeys(table, rebuild.value(table.toLower()));
}

// Turns a refused save into a message that names the missing parent, and always throws. The
// refused error is matched to a link of this table; valueOf must give the value the row was to
// have in a field. When no link explains the refusal, a general sentence with the engine's text
// goes out.
void Database::Impl::missingParent(const ForeignKeyError& refused, const TableDef& table,
                                   const std::function<QVariant(const QString&)>& valueOf)
{
    for (const ForeignKeyDef& fk : schema.foreignKeys) {
        if (fk.table.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        if (!refused.field().isEmpty() && refused.field().compare(fk.field, Qt::CaseInsensitive) != 0)
            continue;
        // PostgreSQL names the constraint (and has ended the transaction's reading); SQLite names
        // none, so each link of the row is tried.
        if (refused.field().isEmpty()) {
            // An empty link needs no parent, and a link whose parent is found was not the cause,
            // so both are passed over. The first link without a parent is the one reported.
            const QVariant value = valueOf(fk.field);
            if (value.isNull())
                continue;
            const QVariant found = scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                              .arg(dialect.name(fk.parentTable), dialect.name(fk.parentField)),
                                          {value});
            if (found.toInt() > 0)
                continue;
        }
        const QString parent = fk.parentLabel.isEmpty() ? fk.parentTable : fk.parentLabel;
        throw ForeignKeyError(QStringLiteral("Nie można zapisać rekordu: jego rekord nadrzędny (%1) został usunięty "
                                             "przez innego użytkownika.")
                                  .arg(parent),
                              table.name, fk.field, fk.parentTable, refused.nativeCode());
    }
    throw ForeignKeyError(withEngineText(QStringLiteral("Nie można zapisać rekordu: brak jego rekordu nadrzędnego."),
                                         refused.message()),
                          table.name, refused.field(), refused.parentTable(), refused.nativeCode());
}

// The counterpart of missingParent() for a refused deletion: finds a table whose rows still refer
// to the deleted row, and always throws. key has to be the value that the children's link fields
// hold.
void Database::Impl::childrenRemain(const ForeignKeyError& refused, const TableDef& table, const QVariant& key)
{
    for (const ForeignKeyDef& fk : schema.foreignKeys) {
        if (fk.parentTable.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        if (!refused.field().isEmpty()) {
            // The field alone is not enough, since several tables may link to the same parent
            // through a field of the same name; the child table has to match too. Without a name
            // from the engine, the first link that still has rows for this key is taken.
            if (refused.field().compare(fk.field, Qt::CaseInsensitive) != 0 ||
                refused.table().compare(fk.table, Qt::CaseInsensitive) != 0)
                continue;
        } else if (scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                              .arg(dialect.name(fk.table), dialect.name(fk.field)),
                          {key})
                       .toInt() == 0) {
            continue;
        }
        throw ForeignKeyError(QStringLiteral("Nie można usunąć rekordu: należą do niego rekordy tabeli %1. "
                                             "Usuń je najpierw albo spróbuj usunąć rekord ponownie.")
                                  .arg(fk.table),
                              fk.table, fk.field, table.name, refused.nativeCode());
    }
    throw ForeignKeyError(withEngineText(QStringLiteral("Nie można usunąć rekordu: należą do niego inne rekordy."),
                                         refused.message()),
                          refused.table(), refused.field(), table.name, refused.nativeCode());
}

// Notes a dataset that wrote, so that rollback() can have it read again. Outside a transaction
// there is nothing to take back, so nothing is noted.
void Database::Impl::wroteIn(Dataset* dataset)
{
    if (depth > 0)
        wrote.insert(dataset);
}

const FieldDef* Database::Impl::schemaField(const QString& column, const QList<const TableDef*>& preferred) const
{
    // Built on first use: each name, without regard to case, leads to all its places as pairs of
    // table and field position. The positions fit only the schema they were made from, so after a
    // change of schema the map has to be made anew before it is used.
    if (!schemaFieldsMade) {
        schemaFields.clear();
        for (qsizetype t = 0; t < schema.tables.size(); ++t) {
            const QList<FieldDef>& fields = schema.tables.at(t).fields;
            for (qsizetype f = 0; f < fields.size(); ++f)
                schemaFields[fields.at(f).name.toCaseFolded()].append({t, f});
        }
        schemaFieldsMade = true;
    }
    const auto it = schemaFields.constFind(column.toCaseFolded());
    if (it == schemaFields.cend())
        return nullptr;
    const auto fieldAt = [this](const std::pair<qsizetype, qsizetype>& place) {
        return &schema.tables.at(place.first).fields.at(place.second);
    };
    // Of several fields with the same name, one in a preferred table wins, in the order of that
    // list. Tables are compared by address, so preferred must point into this object's schema; a
    // copy would not match. Otherwise the first field in schema order is returned.
    for (const TableDef* t : preferred)
        for (const auto& place : *it)
            if (&schema.tables.at(place.first) == t)
                return fieldAt(place);
    return fieldAt(it->first());
}

// A name the schema does not know, such as an alias in a query, comes back unchanged.
QString Database::Impl::schemaSpelling(const QString& column) const
{
    const FieldDef* f = schemaField(column);
    return f ? f->name : column;
}

// ---- Database ------------------------------------------------------------------------------

QString Database::databaseFile(const QString& folder) { return QDir(folder).filePath(fileName); }

Database::Database(Schema schema, QString connectionName) : d_(std::make_unique<Impl>())
{
    d_->schema = std::move(schema);
    d_->connectionName = std::move(connectionName);
}

Database::~Database()
{
    // Closes the datasets while the connection still exists; orphan() below then cuts their tie to
    // this object.
    close();
    // Datasets left behind must not reach back into a connection that is gone.
    for (Dataset* ds : std::as_const(d_->datasets))
        detail::orphan(*ds);
}

// Closes what was open, connects, checks the version and upgrades an older database. With program
// version 5, a stored 3 is upgraded, a stored 5 is left alone and a stored 6 is refused. A schema
// of version 0 skips both the refusal and the upgrade. On any failure the connection is dropped
// again, so the object is either fully open or closed.
void Database::open(const Connection& connection)
{
    close();
    connect(*d_, connection, false);
    d_->upgradeOrphans.clear();
    try {
        bool versioned = false;
        try {
            versioned = hasVersionTable(*d_);
        } catch (const LockConflictError& e) {
            // Maintenance holds the SQLite file for itself.
            throw LockConflictError(kInUseMessage, {}, {}, e.nativeCode());
        }
        if (!versioned)
            throw SchemaError(
                connection.engine == Engine::SQLite
                    ? QStringLiteral("Plik %1 nie jest bazą danych programu Veskarin. Wskaż w opcjach katalog z bazą "
                                     "programu albo przywróć ją z kopii archiwalnej.")
                          .arg(QDir::toNativeSeparators(databaseFile(connection.folder)))
                    : QStringLiteral("Baza danych nie jest bazą programu Veskarin."));
        d_->storedVersion = d_->scalar(QStringLiteral("SELECT %1 FROM %2")
                                           .arg(d_->dialect.name(QStringLiteral("version")),
                                                d_->dialect.name(detail::versionTable)),
                                       {})
                                .toInt();
        if (d_->schema.version > 0 && d_->storedVersion > d_->schema.version)
            throw SchemaError(QStringLiteral("Baza danych pochodzi z nowszej wersji programu (wersja bazy %1, "
                                             "wersja programu %2). Zainstaluj nowszą wersję programu.")
                                  .arg(d_->storedVersion)
                                  .arg(d_->schema.version));
        const bool sqlite = d_->dialect.engine() == Engine::SQLite;
        if (d_->storedVersion < d_->schema.version) {
            // SQLite rebuilds a table to give it foreign keys, which needs them unenforced meanwhile.
            if (sqlite)
                d_->direct(QStringLiteral("PRAGMA foreign_keys=OFF"));
            begin();
            try {
                d_->ensureSchema(d_->schema, true);
                commit();
            } catch (...) {
                rollback();
                // Orphans found on the way belong to an upgrade that did not happen.
                d_->upgradeOrphans.clear();
                throw;
            }
            d_->storedVersion = d_->schema.version;
        }
        // SQLite keeps this setting for the connection and not in the file, so it is made on each
        // opening, also when nothing was upgraded.
        if (sqlite)
            d_->direct(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (...) {
        disconnect(*d_);
        throw;
    }
}

void Database::close()
{
    if (!d_->open)
        return;
    // Goes over a copy, so that the loop holds even if closing a dataset changes the list.
    for (Dataset* ds : QList<Dataset*>(d_->datasets))
        ds->close();
    // A transaction still open is rolled back without a look at the result, since the connection
    // ends next anyway. The datasets are closed already, so none has to be read again, and the
    // busy sign that begin() put up is taken down.
    if (d_->depth > 0) {
        QSqlQuery q(d_->qdb);
        q.exec(QStringLiteral("ROLLBACK"));
        showBusy(false);
    }
    disconnect(*d_);
}

bool Database::isOpen() const { return d_->open; }

// Makes a new database through a Database object of its own and closes it again; the caller opens
// it afterwards with open(). For SQLite the folder must exist and must not hold a database file
// yet. For PostgreSQL the version table tells whether one is there, which can only be asked once
// connected.
void Database::create(const Connection& connection, const Schema& schema)
{
    if (connection.engine == Engine::SQLite) {
        if (!QFileInfo(connection.folder).isDir())
            throw DatabaseError(QStringLiteral("Katalog \"%1\" nie istnieje.").arg(connection.folder));
        if (QFileInfo::exists(databaseFile(connection.folder)))
            throw SchemaError(QStringLiteral("Katalog \"%1\" zawiera już bazę danych.").arg(connection.folder));
    }
    // A random part in the name keeps this connection apart from any that is open, as connect()
    // refuses a name in use.
    Database db(schema, QStringLiteral("VeskarinCreate-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connect(*db.d_, connection, true);
    try {
        if (hasVersionTable(*db.d_))
            throw SchemaError(QStringLiteral("Baza danych już istnieje."));
        db.begin();
        db.d_->ensureSchema(schema, false);
        db.commit();
    } catch (...) {
        // The file is removed only after the connection to it is closed. Deleting it takes nothing
        // from the user, because the check at the beginning has refused a folder that already had
        // one.
        db.close();
        if (connection.engine == Engine::SQLite)
            QFile::remove(databaseFile(connection.folder));
        throw;
    }
    db.close();
}

Engine Database::engine() const { return d_->connection.engine; }
const Connection& Database::connection() const { return d_->connection; }
const Schema& Database::schema() const { return d_->schema; }
void Database::setSchema(Schema schema)
{
    d_->schema = std::move(schema);
    d_->schemaChanged();
}
int Database::storedSchemaVersion() const { return d_->storedVersion; }
const QString& Database::connectionName() const { return d_->connectionName; }

// Starts a transaction or a level inside one. The outermost level is a real BEGIN; below it each
// level is a savepoint, but inside a whole transaction it is only a note of the counters. From
// depth 1 the savepoint is vk_1 and the depth becomes 2; commit() at depth 2 then releases vk_1.
// The depth grows last, so a failed start leaves it as it was.
void Database::begin()
{
    d_->requireOpen();
    if (d_->depth == 0) {
        showBusy(true);
        try {
            // IMMEDIATE takes SQLite's write lock at the start, so a conflict with another writer
            // shows up here and not after part of the work is done.
            d_->direct(d_->dialect.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            showBusy(false);
            throw;
        }
        ++d_->serial;
    } else if (d_->wholeDepth > 0) {
        // Both counters as they stand now; rollback() compares them to learn whether this part
        // wrote or was refused anything.
        d_->parts.push_back({d_->writesTotal, d_->failures});
    } else {
        d_->savepoint(QStringLiteral("SAVEPOINT vk_%1").arg(d_->depth));
    }
    ++d_->depth;
}

// Starts a transaction whose inner levels stand or fall together and need no savepoints.
// wholeDepth is the depth at which it began: after begin() and beginWhole() both are 2, and a
// further begin() at depth 3 is a mere part. A whole inside another whole is such a part too.
void Database::beginWhole()
{
    begin();
    if (d_->wholeDepth == 0) {
        d_->wholeDepth = d_->depth;
        d_->doomed = false;
    }
}

// Ends one level. A part only leaves the count, as its changes are settled with the whole. The
// whole itself refuses to commit when doomed. Otherwise the outermost level commits and an inner
// one releases its savepoint. The depth falls only after the engine has agreed, so after a refused
// COMMIT the transaction can still be rolled back.
void Database::commit()
{
    if (d_->depth == 0)
        throw DatasetStateError(QStringLiteral("Brak otwartej transakcji."));
    if (d_->wholeDepth > 0 && d_->depth > d_->wholeDepth) {
        d_->parts.pop_back();
        --d_->depth;
        return;
    }
    if (d_->depth == d_->wholeDepth) {
        if (d_->doomed) {
            // The whole is rolled back before the exception, so the caller learns that none of its
            // changes were kept, including those of parts that ended well.
            rollback();
            throw DatabaseError(QStringLiteral("Nie zapisano zmian: część operacji nie powiodła się i została wycofana."));
        }
        d_->wholeDepth = 0;
    }
    if (d_->depth == 1) {
        d_->direct(QStringLiteral("COMMIT"));
        d_->wrote.clear();
        showBusy(false);
    } else {
        d_->savepoint(QStringLiteral("RELEASE SAVEPOINT vk_%1").arg(d_->depth - 1));
    }
    --d_->depth;
}

// Undoes one level. The ROLLBACK statements are run without looking at their result, since this is
// often called while another error is on its way and must not replace it.
void Database::rollback()
{
    if (d_->depth == 0)
        throw DatasetStateError(QStringLiteral("Brak otwartej transakcji."));
    if (d_->wholeDepth > 0 && d_->depth > d_->wholeDepth) {
        // No savepoint to go back to: a part that wrote or was refused leaves the whole to be
        // rolled back, which reads the datasets that wrote again.
        const Impl::Part part = d_->parts.back();
        d_->parts.pop_back();
        // If the part began with 4 writes and 0 failures and the counters still say so, it only
        // read, and the whole may go on. With 5 writes or 1 failure its changes cannot be taken
        // back alone, so the commit of the whole will be refused.
        if (part.writes != d_->writesTotal || part.failures != d_->failures)
            d_->doomed = true;
        --d_->depth;
        return;
    }
    if (d_->depth == d_->wholeDepth) {
        d_->wholeDepth = 0;
        d_->doomed = false;
        d_->parts.clear();
    }
    if (d_->depth == 1) {
        QSqlQuery q(d_->qdb);
        q.exec(QStringLiteral("ROLLBACK"));
        showBusy(false);
    } else {
        const QString sp = QStringLiteral("vk_%1").arg(d_->depth - 1);
        QSqlQuery q(d_->qdb);
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        // ROLLBACK TO undoes the changes but keeps the savepoint itself; RELEASE takes it away, so
        // the next begin() at this depth starts afresh.
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    }
    --d_->depth;
    // The datasets that wrote show the rows as they are again.
    const QSet<Dataset*> touched = d_->wrote;
    // An inner rollback keeps the set, since the outer level may yet be rolled back and would have
    // to read the same datasets again.
    if (d_->depth == 0)
        d_->wrote.clear();
    // Goes over the registered datasets and only looks them up in the set. Pointers in the set are
    // compared and not followed, so a dataset that has left the list since it wrote does no harm.
    for (Dataset* ds : d_->datasets)
        if (touched.contains(ds))
            detail::reloadAfterRollback(*ds);
}

int Database::transactionDepth() const { return d_->depth; }

void Database::setBusyIndicator(std::function<void(bool)> indicator) { busyIndicator() = std::move(indicator); }

namespace {
// A value as the engine takes it: dates and logical values in the engine's own form.
QVariant bindValue(const Database::Impl& d, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return d.dialect.toDb(v, FieldType::Date);
    case QMetaType::QTime: return d.dialect.toDb(v, FieldType::Time);
    case QMetaType::QDateTime: return d.dialect.toDb(v, FieldType::DateTime);
    case QMetaType::Bool: return d.dialect.toDb(v, FieldType::Logical);
    default: return v;
    }
}

// Lines the values up with the placeholders: one for each entry of names, so a name listed twice
// is bound twice. Names are compared without regard to case. A missing value throws before the
// statement runs, while a parameter the SQL does not use is ignored.
QVariantList bindList(const Database::Impl& d, const QStringList& names, const Params& params)
{
    QVariantList binds;
    for (const QString& n : names) {
        auto it = std::find_if(params.begin(), params.end(),
                               [&](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
        if (it == params.end())
            throw DatabaseError(QStringLiteral("Brak wartości parametru \"%1\".").arg(n));
        binds << bindValue(d, it->second);
    }
    return binds;
}
}  // namespace

namespace {
// The table an INSERT, UPDATE or DELETE names; empty for any other statement.
QString writtenTable(const QString& sql)
{
    const QStringList words = sql.simplified().split(QLatin1Char(' '));
    const auto is = [&](qsizetype i, const char* word) {
        return i < words.size() && words[i].compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    qsizetype at = -1;
    if ((is(0, "INSERT") && is(1, "INTO")) || (is(0, "DELETE") && is(1, "FROM")))
        at = 2;
    else if (is(0, "UPDATE"))
        at = 1;
    if (at < 0 || at >= words.size())
        return {};
    // Takes the word after the keywords up to a bracket and without quotes: INSERT INTO "Tab"(a)
    // gives Tab. A name qualified with a schema gives an empty text, as does a statement that
    // starts in any other way.
    QString name = words[at].section(QLatin1Char('('), 0, 0);
    name.remove(QLatin1Char('"'));
    return name.contains(QLatin1Char('.')) ? QString() : name;
}
}  // namespace

int Database::execute(const QString& sql, const Params& params)
{
    // Told before the statement runs, so the write is noted even if the engine then refuses it.
    d_->noteWrite(writtenTable(sql));
    QStringList names;
    const QString positional = detail::positionalSql(sql, &names);
    if (names.isEmpty()) {
        // Statements without parameters (DDL among them, which PostgreSQL cannot prepare) run as they are.
        d_->requireOpen();
        QSqlQuery q(d_->qdb);
        if (!q.exec(sql))
            d_->raise(q.lastError(), nullptr);
        const int n = q.numRowsAffected();
        q.finish();
        return n;
    }
    // With parameters the statement is prepared and cached under its positional text. Like the
    // branch above, it returns the number of rows affected.
    QSqlQuery& q = d_->statement(positional);
    d_->run(q, bindList(*d_, names, params));
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    QStringList names;
    const QString positional = detail::positionalSql(sql, &names);
    return d_->scalar(positional, bindList(*d_, names, params));
}

// Works on the text only and does not touch the connection: the names and the written table are
// found once, for a statement that is run many times. The engine's own prepared query is made by
// statement() on first use, so a Prepared outlives a closed connection or an emptied cache.
Database::Prepared Database::prepare(const QString& sql)
{
    Prepared p;
    p.positional = detail::positionalSql(sql, &p.names);
    p.table = writtenTable(sql);
    return p;
}

QVariant Database::scalar(const Prepared& statement, const QVariantList& values)
{
    // Values go by position here, in the order of statement.names and not by name, so only their
    // number can be checked. Too few would leave placeholders with the values of an earlier run.
    if (values.size() != statement.names.size())
        throw DatabaseError(QStringLiteral("Liczba wartości (%1) nie zgadza się z liczbą parametrów (%2).")
                                .arg(values.size())
                                .arg(statement.names.size()));
    QVariantList binds;
    binds.reserve(values.size());
    for (const QVariant& v : values)
        binds << bindValue(*d_, v);
    return d_->scalar(statement.positional, binds);
}

QVariant Database::insert(const Prepared& statement, const QVariantList& values, const QString& key)
{
    if (values.size() != statement.names.size())
        throw DatabaseError(QStringLiteral("Liczba wartości (%1) nie zgadza się z liczbą parametrów (%2).")
                                .arg(values.size())
                                .arg(statement.names.size()));
    // Comes after the count is checked, so a call that is refused for its arguments is not noted
    // as a write.
    d_->noteWrite(statement.table);
    QVariantList binds;
    binds.reserve(values.size());
    for (const QVariant& v : values)
        binds << bindValue(*d_, v);
    return d_->insert(statement.positional, key, binds);
}

// Reads the whole result into memory. The column names are filled in even when no row comes back,
// in the schema's spelling where it knows them, so callers find them under the same names on both
// engines.
Rows Database::select(const QString& sql, const Params& params)
{
    QStringList names;
    const QString positional = detail::positionalSql(sql, &names);
    QSqlQuery& q = d_->statement(positional);
    d_->run(q, bindList(*d_, names, params));
    Rows out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << d_->schemaSpelling(rec.fieldName(i));
    const int n = rec.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        out.rows << std::move(row);
    }
    q.finish();
    return out;
}

const QList<Orphans>& Database::orphansFoundOnUpgrade() const { return d_->upgradeOrphans; }

QList<Orphans> Database::findOrphans()
{
    d_->requireOpen();
    QList<Orphans> out;
    const QStringList present = d_->existingTables();
    for (const ForeignKeyDef& fk : d_->schema.foreignKeys) {
        // A table that the database lacks cannot be queried, so links from or to it are passed
        // over.
        if (!present.contains(fk.table, Qt::CaseInsensitive) || !present.contains(fk.parentTable, Qt::CaseInsensitive))
            continue;
        Orphans found = d_->orphansOf(fk);
        if (!found.keys.isEmpty())
            out << found;
    }
    return out;
}

// One line for each link, with the keys of its rows joined: keys 3 and 8 read as "3, 8". An empty
// list gives an empty text.
QString Database::describeOrphans(const QList<Orphans>& orphans)
{
    QStringList lines;
    for (const Orphans& o : orphans) {
        QStringList keys;
        for (int k : o.keys)
            keys << QString::number(k);
        lines << QStringLiteral("Tabela %1: rekordy o numerach %2 wskazują w polu %3 rekordy tabeli %4, których nie ma. "
                                "Pozostawiono je bez zmian.")
                     .arg(o.link.table, keys.join(QStringLiteral(", ")), o.link.field, o.link.parentTable);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Database::foldSql(const QString& expression) const { return d_->dialect.fold(expression); }
// The same expression ensureSchema() builds its text indexes from. An engine can use such an index
// for sorting only when the query orders by that very expression, so queries should take it from
// here.
QString Database::sortKeySql(const QString& expression, bool caseInsensitive) const
{
    return d_->dialect.sortKey(expression, caseInsensitive);
}
QString Database::quoteName(const QString& name) const { return d_->dialect.name(name); }

// Leaves out names that begin with "vk_", the prefix of the table that rebuildWithForeignKeys()
// makes for its work.
QStringList Database::tableNames() const
{
    QStringList out;
    for (const QString& t : d_->existingTables())
        if (!t.startsWith(QLatin1String("vk_"), Qt::CaseInsensitive))
            out << t;
    return out;
}

// SQLite answers with the single row "ok" or with one row for each problem. On PostgreSQL nothing
// is examined and "ok" is returned, so that callers can compare with the same word on both
// engines.
QString Database::integrityCheck()
{
    if (d_->dialect.isPostgres()) {
        d_->requireOpen();
        return QStringLiteral("ok");
    }
    QStringList lines;
    for (const auto& row : d_->rows(QStringLiteral("PRAGMA integrity_check"), {}))
        lines << row.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

// ---- Transaction ---------------------------------------------------------------------------

Transaction::Transaction(Database& db, Scope scope) : db_(db)
{
    // If starting fails, the exception leaves the constructor and the destructor does not run, so
    // a transaction that never began is not rolled back.
    if (scope == Whole)
        db_.beginWhole();
    else
        db_.begin();
}

// Rolls back what was neither committed nor rolled back, which covers an early return and an
// exception. The destructor may run while another exception is passing, and a second one would end
// the program, so errors are swallowed.
Transaction::~Transaction()
{
    if (open_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!open_)
        return;
    db_.commit();
    // Reached only when the commit went through. If the engine refuses it, open_ stays true and
    // the destructor rolls the transaction back.
    open_ = false;
}

void Transaction::rollback()
{
    if (!open_)
        return;
    // Cleared first, so that the destructor does not try again when the rollback throws.
    open_ = false;
    db_.rollback();
}

}  // namespace kit::db

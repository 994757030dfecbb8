/*
 * Backs up, checks, restores and rebuilds the database on both engines: a file under SQLite, a
 * schema under PostgreSQL. A backup is written to a work folder beside its target, opened or
 * loaded again, counted against the live rows and then renamed into place. A restore prepares and
 * checks the copy beside the live database, swaps it in by renaming and keeps the replaced
 * database for an undo. Work folders and schemas have recognisable names, so a later run can clear
 * what a killed one left. Restoring closes and reopens the live connection, and the counts agree
 * only while nobody else writes.
 */
#include "core/database_maintenance.h"

#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/os/child_process.h"
#include "kit/os/run_lock.h"
#include "kit/os/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <filesystem>
#include <memory>
#include <system_error>

namespace maintenance {

using kit::db::Connection;
using kit::db::Database;
using kit::db::Engine;

// The checks of checkCopy without the row counts; the copy stays open for what follows.
std::unique_ptr<Database> checkSound(const Connection& copy, const kit::db::Schema& schema);

namespace {

// There is one such name, so one earlier database is kept and each restore replaces it.
const QString kPrevious = QStringLiteral("Veskarin-poprzednia.db");

QString joined(const QString& message, const QString& detail)
{
    return detail.isEmpty() ? message : message + QLatin1Char('\n') + detail;
}

// Renames a file into place, replacing what stands there, in one step.
void replaceFile(const QString& from, const QString& to)
{
    // QFile::rename refuses a target that exists, while this call replaces it. Both paths must lie
    // on one file system, as a rename does not cross disks; the callers see to that with a
    // WorkFolder beside the target.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdWString()), std::filesystem::path(to.toStdWString()), ec);
    if (ec)
        throw kit::Error(joined(QStringLiteral("Nie można zapisać pliku \"%1\".").arg(QDir::toNativeSeparators(to)),
                                QString::fromLocal8Bit(ec.message().c_str())));
}

QString cannotWrite(const QString& folder)
{
    return QStringLiteral("Nie można zapisać kopii bazy danych w katalogu \"%1\". Sprawdź, czy katalog istnieje, czy "
                          "można w nim zapisywać i czy na dysku jest wolne miejsce.")
        .arg(QDir::toNativeSeparators(folder));
}

// The six question marks match the characters QTemporaryDir puts in place of XXXXXX in WorkFolder,
// so the two patterns have to change together.
const QString kWorkPattern = QStringLiteral(".vk-??????");
const QString kWorkLock = QStringLiteral("w-toku.lock");

// A temporary folder beside the target, so that the final rename stays on one disk. It holds a
// mark while its run lives: a folder whose mark no living process holds is what a killed run left.
class WorkFolder {
public:
    // Members are built in the order they are declared, so the folder exists before the lock file
    // is made in it. When either fails, the throw destroys both again and the folder is removed.
    WorkFolder(const QString& beside, const QString& message)
        : dir_(QDir(beside).filePath(QStringLiteral(".vk-XXXXXX"))),
          lock_(dir_.filePath(kWorkLock))
    {
        if (!dir_.isValid() || !lock_.held())
            throw kit::Error(message);
    }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    kit::os::RunLock lock_;  // goes before the folder
};

// A new UUID in each name keeps two Database objects made with the same label apart.
QString uniqueName(const char* what)
{
    return QStringLiteral("Veskarin%1-").arg(QLatin1String(what)) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void compareCounts(const QHash<QString, qint64>& live, const QHash<QString, qint64>& copy)
{
    // A table missing from the copy counts as -1, which equals no real count, so it fails even
    // when the live table has 0 rows. Tables found only in the copy are not compared.
    for (auto it = live.constBegin(); it != live.constEnd(); ++it)
        if (copy.value(it.key(), -1) != it.value())
            throw kit::Error(QStringLiteral("Kopia bazy danych nie zgadza się z bazą: tabela %1 ma w kopii %2 rekordów "
                                            "zamiast %3.")
                                 .arg(it.key())
                                 .arg(copy.value(it.key(), 0))
                                 .arg(it.value()));
}

// ---- PostgreSQL --------------------------------------------------------------------------

QString ident(const QString& name)
{
    // A quote inside the name is doubled: a"b becomes "a""b". The outer quotes also keep
    // PostgreSQL from folding the name to lower case.
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString literal(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString liveSchema(Database& live) { return live.scalar(QStringLiteral("SELECT current_schema()")).toString(); }

// Schema names derived from the live one, so that databases in other schemas never meet them.
QString derived(const QString& schema, const char* suffix)
{
    // PostgreSQL cuts identifiers at 63 bytes. In a plain ASCII name 55 characters and a suffix of
    // four make 59, so the suffix that tells the schemas apart is not cut off.
    return schema.left(55) + QLatin1String(suffix);
}

QString toolFailed(const QString& program, QProcess& p)
{
    // A program that never started has written no reason of its own, so that case gets a text
    // here.
    QString err = kit::os::systemReasonIn(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    if (p.error() == QProcess::FailedToStart)
        err = QStringLiteral("Nie można uruchomić programu %1.").arg(program);
    return err;
}

void runTool(const QString& program, const QStringList& args, const QString& message)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    kit::os::endWithThisProcess(p);
    p.start(program, args);
    // -1 waits without a limit, where the default of 30 seconds could cut off the dump of a large
    // database. The exit code means something only after a normal end, so the exit status is
    // tested before it.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw kit::Error(joined(message, toolFailed(program, p)));
}

QString dumpedSchema(const QString& dump)
{
    QProcess p;
    kit::os::endWithThisProcess(p);
    // With -l pg_restore lists the contents of the archive without connecting to a database, which
    // makes it a cheap test that the file is a dump at all.
    p.start(QStringLiteral("pg_restore"), {QStringLiteral("-l"), dump});
    const bool ok = p.waitForStarted(-1) && p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit &&
                    p.exitCode() == 0;
    if (!ok)
        throw kit::Error(joined(QStringLiteral("Plik \"%1\" nie jest kopią bazy danych programu Veskarin albo jest "
                                               "uszkodzony.")
                                    .arg(QDir::toNativeSeparators(dump)),
                                toolFailed(QStringLiteral("pg_restore"), p)));
    // A line such as "7; 2615 16400 SCHEMA - dane owner" gives "dane". The multiline option lets ^
    // match at the start of each line, and the first schema listed is taken.
    static const QRegularExpression re(QStringLiteral("^\\d+; \\d+ \\d+ SCHEMA - (\\S+) "),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        throw kit::Error(QStringLiteral("Plik \"%1\" nie jest kopią bazy danych programu Veskarin.")
                             .arg(QDir::toNativeSeparators(dump)));
    return m.captured(1);
}

// The name the session filling `schema` goes by, so that one a killed run left can be found.
QString fillingSession(const QString& schema)
{
    // restoreIntoFresh sets this as the application_name and dropLeftoverSchemas searches
    // pg_stat_activity for it, so both must build it here.
    return QStringLiteral("veskarin ") + schema;
}

// A value in a connection string.
QString conninfoValue(QString value)
{
    // Backslashes are doubled first. In the other order the backslash put before a quote would
    // itself be doubled, and the quote would end the value early.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Restores a dump into the schema `fresh`, in one transaction, without touching the schema the
// dump was taken from: that one is set aside while the dump recreates it, and put back after.
void restoreIntoFresh(const Connection& place, const QString& dump, const QString& fresh)
{
    // The statements in a dump carry the name of the schema it was taken from, so it can only be
    // recreated under that name and renamed afterwards. That name may well be the live schema's.
    const QString from = dumpedSchema(dump);
    const QString aside = derived(from, "_vko");
    // ALTER SCHEMA fails when the schema is absent, so it runs through EXECUTE after a test. Names
    // are quoted as identifiers first and the whole statement then as a literal. arg() with
    // several arguments fills the places in one pass, so a %1 inside a name is not replaced again.
    const QString pre =
        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; DO $vk$BEGIN IF EXISTS (SELECT 1 FROM pg_namespace WHERE "
                       "nspname = %2) THEN EXECUTE %3; END IF; END$vk$;")
            .arg(ident(fresh), literal(from), literal(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(ident(from), ident(aside))));
    // With a dump of "dane" and the target "dane_vkn": dane is renamed dane_vko, the dump creates
    // a new dane, that becomes dane_vkn, and dane_vko gets the name dane back.
    const QString post =
        QStringLiteral("ALTER SCHEMA %1 RENAME TO %2; DO $vk$BEGIN IF EXISTS (SELECT 1 FROM pg_namespace WHERE "
                       "nspname = %3) THEN EXECUTE %4; END IF; END$vk$;")
            .arg(ident(from), ident(fresh), literal(aside),
                 literal(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(ident(aside), ident(from))));
    QProcess restore, psql;
    // The script flows from pg_restore straight into psql, so it is never written to disk
    // unpacked. The pipe has to be set before either process starts.
    restore.setStandardOutputProcess(&psql);
    psql.setStandardOutputFile(QProcess::nullDevice());
    kit::os::endWithThisProcess(restore);
    kit::os::endWithThisProcess(psql);
    restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                                 QStringLiteral("--no-comments"), QStringLiteral("-f"),
                                                 QStringLiteral("-"), dump});
    // The -c, -f and -c parts run in the order given, and -1 puts them in one transaction.
    // ON_ERROR_STOP ends it at the first failing statement, which also undoes the renaming aside.
    // -X keeps the user's psqlrc from changing the run.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-1"), QStringLiteral("-d"),
                QStringLiteral("service=%1 application_name=%2")
                    .arg(conninfoValue(place.service), conninfoValue(fillingSession(fresh))),
                QStringLiteral("-c"), pre, QStringLiteral("-f"), QStringLiteral("-"), QStringLiteral("-c"), post});
    // Both processes are waited for before either is judged. If pg_restore breaks off, psql may
    // see an ordinary end of input and commit what it got, so psql's success alone proves nothing.
    // The callers drop the schema when this throws.
    const bool restored = restore.waitForStarted(-1) && restore.waitForFinished(-1) &&
                          restore.exitStatus() == QProcess::NormalExit && restore.exitCode() == 0;
    const bool applied = psql.waitForStarted(-1) && psql.waitForFinished(-1) &&
                         psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
    if (!restored || !applied)
        throw kit::Error(joined(QStringLiteral("Nie można odczytać kopii bazy danych z pliku \"%1\". Plik jest "
                                               "uszkodzony albo nie jest kopią bazy danych programu Veskarin.")
                                    .arg(QDir::toNativeSeparators(dump)),
                                !restored ? toolFailed(QStringLiteral("pg_restore"), restore)
                                          : toolFailed(QStringLiteral("psql"), psql)));
}

Connection inSchema(const Connection& live, const QString& schema)
{
    Connection c = Connection::postgres(live.service, schema);
    c.busyTimeoutMs = live.busyTimeoutMs;
    return c;
}

void dropSchema(Database& live, const QString& schema)
{
    // Failures are swallowed because this often runs while another error is on its way to the user
    // and must not replace it. A schema that stays behind is met again by dropLeftoverSchemas.
    try {
        live.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ident(schema)));
    } catch (const kit::Error&) {
    }
}

bool schemaExists(Database& live, const QString& schema)
{
    return live.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = :n"), {{QStringLiteral("n"), schema}})
               .toInt() > 0;
}

// The schemas only a backup's check and a restore use before they rename anything. While this
// connection is open no maintenance of its schema runs (maintenance holds the schema alone), so
// any of them is what a killed run left.
void dropLeftoverSchemas(Database& live)
{
    const QString schema = liveSchema(live);
    // A killed run's session may still be filling one (the server ends it only when it next
    // talks to its client), holding locks on the live schema's name: it is ended first, and
    // waited for, or the schemas it leaves would meet the next restore.
    const kit::db::Params sessions{{QStringLiteral("s"), fillingSession(derived(schema, "_vks"))},
                                   {QStringLiteral("n"), fillingSession(derived(schema, "_vkn"))}};
    // The last condition spares the session that asks.
    const QString of = QStringLiteral(" FROM pg_stat_activity WHERE application_name IN (:s, :n) AND pid <> pg_backend_pid()");
    // COUNT around the call makes the server end each matching session and still return a single
    // value.
    live.scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid))") + of, sessions);
    // Waits at most 200 times 50 ms, about 10 seconds, and then goes on whether or not the
    // sessions are gone.
    for (int wait = 0; wait < 200 && live.scalar(QStringLiteral("SELECT COUNT(*)") + of, sessions).toInt() > 0; ++wait)
        QThread::msleep(50);
    // The schema ending in _vkp is not listed: it holds the previous database, which undoRestore
    // needs.
    for (const char* suffix : {"_vks", "_vkn"})
        if (schemaExists(live, derived(schema, suffix)))
            dropSchema(live, derived(schema, suffix));
}

// Renames in one transaction: either every rename holds or none.
void renameSchemas(Database& live, const QList<std::pair<QString, QString>>& renames, const QString& drop = {})
{
    const Connection place = live.connection();
    kit::db::Transaction t(live);
    // Dropping first frees the name for the renames below. It shares their transaction, so when a
    // rename fails the dropped schema is back as well.
    if (!drop.isEmpty())
        live.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ident(drop)));
    // The renames run in list order, so a name has to be vacated by an earlier pair before a later
    // one takes it.
    for (const auto& [from, to] : renames)
        live.execute(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(ident(from), ident(to)));
    t.commit();
    // The connection's statements and search path are those of the schema it had.
    live.close();
    live.open(place);
}

// ---- SQLite ------------------------------------------------------------------------------

void vacuumInto(Database& live, const QString& file, const QString& message)
{
    try {
        // VACUUM INTO writes a compact, consistent copy and leaves the live file as it is. It
        // refuses a target that already has content, which a new work folder rules out.
        live.execute(QStringLiteral("VACUUM INTO :plik"), {{QStringLiteral("plik"), file}});
    } catch (const kit::db::DatabaseError& e) {
        throw kit::Error(joined(message, e.message()));
    }
}

// Keeps the closed live file as the previous database: a second name for the same file where the
// disk allows it (no byte copied), otherwise a copy. The live name keeps the file until the swap.
void keepPrevious(const QString& liveFile, const QString& previous, const WorkFolder& work)
{
    // The link is made in the work folder and then renamed over the old previous database. A hard
    // link cannot replace an existing file, and this way the older one stays until its successor
    // is complete.
    const QString kept = work.file(kPrevious);
    std::error_code ec;
    std::filesystem::create_hard_link(std::filesystem::path(liveFile.toStdWString()),
                                      std::filesystem::path(kept.toStdWString()), ec);
    if (ec && !QFile::copy(liveFile, kept))
        throw kit::Error(QStringLiteral("Nie można zachować bazy danych \"%1\" sprzed przywrócenia kopii. Sprawdź, czy na "
                                        "dysku jest wolne miejsce.")
                             .arg(QDir::toNativeSeparators(liveFile)));
    replaceFile(kept, previous);
}

// Puts the database file `source` in place of the live one after checking a copy of it; the file
// it replaces is kept as the previous database.
void restoreSqliteFile(Database& live, const QString& source)
{
    const Connection place = live.connection();
    const QString liveFile = Database::databaseFile(place.folder);
    if (!QFileInfo::exists(source))
        throw kit::Error(QStringLiteral("W podanej lokalizacji nie ma kopii bazy danych."));
    // Canonical paths resolve links and relative parts, so the live file is recognised even when
    // it is reached by another route.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(liveFile).canonicalFilePath())
        throw kit::Error(QStringLiteral("Wskazana kopia jest bazą danych, z którą program pracuje."));
    removeLeftovers(place.folder);
    const QString cannot = QStringLiteral("Nie można przygotować przywracanej bazy danych w katalogu \"%1\".")
                               .arg(QDir::toNativeSeparators(place.folder));
    WorkFolder incoming(place.folder, cannot);
    // The check works on this copy because opening can add missing tables, and the source is to
    // stay as it was. The copy takes the standard file name, since a connection is given a folder
    // and not a file.
    if (!QFile::copy(source, Database::databaseFile(incoming.path())))
        throw kit::Error(joined(cannot, QStringLiteral("Nie można skopiować pliku \"%1\".").arg(QDir::toNativeSeparators(source))));
    // QFile::copy carries the permissions over, so a write-protected backup would otherwise become
    // a database that cannot be written.
    QFile::setPermissions(Database::databaseFile(incoming.path()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A failed check leaves from here with the live database still open and untouched. The
    // checking connection is closed at once, as its file is about to be renamed.
    checkSound(Connection::sqlite(incoming.path()), live.schema())->close();
    live.close();
    try {
        // Every transaction of the exclusive connection is over, so a journal it left (exclusive
        // locking keeps it) holds nothing to undo; beside the new file it would be played into it.
        const QString journal = liveFile + QStringLiteral("-journal");
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw kit::Error(QStringLiteral("Nie można usunąć pliku \"%1\".").arg(QDir::toNativeSeparators(journal)));
        // In an undo the source is the previous database itself. Its copy already lies in the work
        // folder, so replacing that file here loses nothing.
        keepPrevious(liveFile, QDir(place.folder).filePath(kPrevious), incoming);
        replaceFile(Database::databaseFile(incoming.path()), liveFile);
    } catch (...) {
        // Up to the final rename the old file keeps the live name, so after a failure the program
        // goes on with the database it had.
        live.open(place);
        throw;
    }
    live.open(place);
}

}  // namespace

QString copyFile(Engine engine, const QString& folder)
{
    return QDir(folder).filePath(engine == Engine::PostgreSQL ? QStringLiteral("Veskarin.dump")
                                                              : QStringLiteral("Veskarin.db"));
}

bool holdsCopy(Engine engine, const QString& folder)
{
    // An empty folder name would make QDir look in the working directory, so it is ruled out
    // first.
    return !folder.isEmpty() && QFileInfo(copyFile(engine, folder)).isFile();
}

QHash<QString, qint64> rowCounts(Database& db)
{
    QHash<QString, qint64> counts;
    const QStringList present = db.tableNames();
    // Only tables of the schema are counted. A missing one gets no entry instead of 0, which lets
    // compareCounts tell it from an empty table.
    for (const kit::db::TableDef& t : db.schema().tables) {
        if (!present.contains(t.name, Qt::CaseInsensitive))
            continue;
        counts.insert(t.name.toUpper(),
                      db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.quoteName(t.name)).toLongLong());
    }
    return counts;
}

std::unique_ptr<Database> checkSound(const Connection& copy, const kit::db::Schema& schema)
{
    auto db = std::make_unique<Database>(schema, uniqueName("Sprawdzenie"));
    try {
        // Opening is the first test, as a file or schema of another kind fails here. The schema
        // error has its own handler placed first, so its message does not call the copy damaged.
        db->open(copy);
    } catch (const kit::db::SchemaError& e) {
        throw kit::Error(joined(QStringLiteral("Kopii nie można użyć."), e.message()));
    } catch (const kit::db::DatabaseError& e) {
        throw kit::Error(joined(QStringLiteral("Kopia nie jest bazą danych programu Veskarin albo jest uszkodzona."),
                                e.message()));
    }
    try {
        const QString integrity = db->integrityCheck();
        // SQLite's check answers with the single word "ok" when it finds nothing. Otherwise it can
        // list many faults, so the message carries no more than the first 300 characters.
        if (integrity != QLatin1String("ok"))
            throw kit::Error(joined(QStringLiteral("Kopia bazy danych jest uszkodzona."), integrity.left(300)));
        // Opening added what an older copy lacks; a table missing now was lost from the copy, and
        // restoring it would take the live table away.
        const QStringList present = db->tableNames();
        for (const kit::db::TableDef& t : schema.tables)
            if (!present.contains(t.name, Qt::CaseInsensitive))
                throw kit::Error(QStringLiteral("Kopia bazy danych jest niepełna: brakuje w niej tabeli %1. Kopii nie "
                                                "można użyć.")
                                     .arg(t.name.toUpper()));
    } catch (const kit::db::DatabaseError& e) {
        throw kit::Error(joined(QStringLiteral("Kopia bazy danych jest uszkodzona."), e.message()));
    }
    return db;
}

QHash<QString, qint64> checkCopy(const Connection& copy, const kit::db::Schema& schema)
{
    // A backup needs the counts to compare them with the live rows. A restore has nothing to
    // compare with and calls checkSound directly.
    const std::unique_ptr<Database> db = checkSound(copy, schema);
    try {
        return rowCounts(*db);
    } catch (const kit::db::DatabaseError& e) {
        throw kit::Error(joined(QStringLiteral("Kopia bazy danych jest uszkodzona."), e.message()));
    }
}

void removeLeftovers(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // The names begin with a dot, so Hidden is needed to find them. NoSymLinks keeps the removal
    // from starting at a link that leads elsewhere.
    const QFileInfoList found =
        QDir(folder).entryInfoList({kWorkPattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& work : found)
        if (!kit::os::RunLock::heldByLivingProcess(QDir(work.filePath()).filePath(kWorkLock)))
            QDir(work.filePath()).removeRecursively();
}

void removeLeftovers(Database& live, const QString& backupFolder)
{
    if (!live.isOpen())
        return;
    if (live.engine() == Engine::PostgreSQL)
        dropLeftoverSchemas(live);
    else
        removeLeftovers(live.connection().folder);
    removeLeftovers(backupFolder);
}

void writeBackup(Database& live, const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw kit::Error(cannotWrite(folder));
    const Connection place = live.connection();
    const QString target = copyFile(place.engine, folder);
    // A SQLite backup has the same file name as the live database, so writing it into this folder
    // would replace the database with its own copy.
    if (place.engine == Engine::SQLite &&
        QFileInfo(folder).canonicalFilePath() == QFileInfo(place.folder).canonicalFilePath())
        throw kit::Error(QStringLiteral("Kopii nie można zapisać w katalogu, w którym jest baza danych."));
    removeLeftovers(folder);
    if (place.engine == Engine::PostgreSQL)
        dropLeftoverSchemas(live);
    WorkFolder work(folder, cannotWrite(folder));
    // The work file already has its final name, because the check below opens the folder and
    // expects the database under that name.
    const QString written = work.file(QFileInfo(target).fileName());
    // Counted before the copy is made, so a row added in between would make the comparison fail.
    const QHash<QString, qint64> counts = rowCounts(live);
    if (place.engine == Engine::SQLite) {
        vacuumInto(live, written, cannotWrite(folder));
        compareCounts(counts, checkCopy(Connection::sqlite(work.path()), live.schema()));
    } else {
        const QString schema = liveSchema(live);
        // -n limits the dump to the live schema, and -Fc writes the archive format that pg_restore
        // can list and read.
        runTool(QStringLiteral("pg_dump"),
                {QStringLiteral("-d"), QStringLiteral("service=") + place.service, QStringLiteral("-n"), schema,
                 QStringLiteral("-Fc"), QStringLiteral("-f"), written},
                cannotWrite(folder));
        const QString checked = derived(schema, "_vks");
        try {
            // A dump shows whether it is usable only when loaded, so it is restored into a schema
            // of its own, counted there, and the schema is dropped on success and failure alike.
            restoreIntoFresh(place, written, checked);
            compareCounts(counts, checkCopy(inSchema(place, checked), live.schema()));
        } catch (...) {
            dropSchema(live, checked);
            throw;
        }
        dropSchema(live, checked);
    }
    // Until this rename the earlier backup stands untouched. A failure above leaves it in place,
    // and the work folder takes the unfinished one with it.
    replaceFile(written, target);
}

void restoreBackup(Database& live, const QString& folder)
{
    const Connection place = live.connection();
    if (place.engine == Engine::SQLite) {
        restoreSqliteFile(live, copyFile(Engine::SQLite, folder));
        return;
    }
    const QString dump = copyFile(Engine::PostgreSQL, folder);
    if (!QFileInfo(dump).isFile())
        throw kit::Error(QStringLiteral("W podanej lokalizacji nie ma kopii bazy danych."));
    dropLeftoverSchemas(live);
    const QString schema = liveSchema(live);
    const QString fresh = derived(schema, "_vkn");
    try {
        restoreIntoFresh(place, dump, fresh);
        // Closed before the schema is renamed, so the checking session is gone by then.
        checkSound(inSchema(place, fresh), live.schema())->close();
    } catch (...) {
        dropSchema(live, fresh);
        throw;
    }
    // For the schema "dane": the old dane_vkp is dropped, dane becomes dane_vkp, and dane_vkn
    // becomes dane. If this fails, dane stays live and the leftover dane_vkn is cleared by the
    // next run.
    renameSchemas(live, {{schema, derived(schema, "_vkp")}, {fresh, schema}}, derived(schema, "_vkp"));
}

bool canUndoRestore(Database& live)
{
    // Tells only that a previous database exists; whether it can be used is found out by the check
    // in undoRestore.
    const Connection& place = live.connection();
    if (place.engine == Engine::SQLite)
        return QFileInfo::exists(QDir(place.folder).filePath(kPrevious));
    return schemaExists(live, derived(liveSchema(live), "_vkp"));
}

void undoRestore(Database& live)
{
    const Connection place = live.connection();
    if (place.engine == Engine::SQLite) {
        // This is an ordinary restore from the kept file, so the present database becomes the
        // previous one and a second undo brings it back.
        restoreSqliteFile(live, QDir(place.folder).filePath(kPrevious));
        return;
    }
    const QString schema = liveSchema(live);
    const QString previous = derived(schema, "_vkp");
    if (!schemaExists(live, previous))
        throw kit::Error(QStringLiteral("Nie ma bazy danych sprzed przywrócenia kopii."));
    checkSound(inSchema(place, previous), live.schema())->close();
    const QString swap = derived(schema, "_vkt");
    // Two names are exchanged through a third: dane becomes dane_vkt, dane_vkp becomes dane, and
    // dane_vkt becomes dane_vkp. The third name is also passed as the one to drop first, in case
    // such a schema exists.
    renameSchemas(live, {{schema, swap}, {previous, schema}, {swap, previous}}, swap);
}

void rebuildTable(Database& live, const QString& table)
{
    // VACUUM FULL rewrites one table with its indexes, locks it meanwhile and cannot run inside a
    // transaction. SQLite cannot compact a single table, so there this step rebuilds the table's
    // indexes and finishRebuild does the rest.
    if (live.engine() == Engine::PostgreSQL)
        live.execute(QStringLiteral("VACUUM FULL ") + live.quoteName(table));
    else
        live.execute(QStringLiteral("REINDEX ") + live.quoteName(table));
}

void finishRebuild(Database& live)
{
    // Compacts the whole SQLite file, so one call after the last table is enough. It needs free
    // disk space for a second copy while it runs and fails inside an open transaction.
    if (live.engine() == Engine::SQLite)
        live.execute(QStringLiteral("VACUUM"));
}

}  // namespace maintenance

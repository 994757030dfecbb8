// Backup, restore, undo of a restore, repair and packing through their windows, on both engines:
// what a copy must pass before it counts or replaces anything, and what stays untouched when not.
#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "shell/backup_window.h"
#include "shell/main_window.h"
#include "shell/restore_window.h"
#include "shell/schema.h"
#include "shell/table_rebuild_window.h"
#include "support/fixture_lab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::db::Engine;
using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;

namespace {

const QString kSkopiowana = QStringLiteral("Baza danych została skopiowana.");
const QString kPrzywrocona = QStringLiteral("Kopia została przywrócona.");

// Each test runs once per engine on a fresh data module. The helpers backup, restore and undo work
// the real windows with scripted answers and return what the window's own method returned, while
// the tests read the messages from `script` afterwards.
class MaintenanceWindows : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // The engine check comes first, before anything is built. The fixed date makes the date of
        // the last backup predictable, and `schema` stays empty on SQLite.
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<DataModuleFixture>(true, GetParam());
        SetTodaysDateForTests(QDate(2024, 6, 10));
        if (GetParam() == Engine::PostgreSQL)
            schema = db().scalar("SELECT current_schema()").toString();
    }
    void TearDown() override
    {
        SetTodaysDateForTests({});
        // The schemas that maintenance made beside the test's own are dropped here, before the
        // fixture and its connection go. `f` is null when SetUp stopped before building it.
        if (f && GetParam() == Engine::PostgreSQL && db().isOpen())
            for (const char* suffix : {"_vkp", "_vkn", "_vks", "_vko", "_vkt"})
                db().execute(QStringLiteral("DROP SCHEMA IF EXISTS \"%1%2\" CASCADE").arg(schema, QLatin1String(suffix)));
        f.reset();
    }
    kit::db::Database& db() { return f->dm().Database1; }
    QString clientName()
    {
        return db().scalar("SELECT NazwaSkrocona FROM KLIENT WHERE NumerRec = :k", {{"k", f->clientNo}}).toString();
    }
    void renameClient(const QString& name)
    {
        db().execute("UPDATE KLIENT SET NazwaSkrocona = :n WHERE NumerRec = :k", {{"n", name}, {"k", f->clientNo}});
    }
    QString copyFile() const { return maintenance::copyFile(GetParam(), backups.path()); }

    // The answer must be queued before the click, because the folder dialog takes it at once.
    // Clearing the script afterwards leaves in `script.texts()` only what the backup itself said.
    bool backup(const QString& folder)
    {
        BackupWindow w;
        script.push(Answer::file(folder));
        QTest::mouseClick(w.PickDirectory(), Qt::LeftButton);
        EXPECT_EQ(w.CopyTo()->text(), QDir::toNativeSeparators(folder));
        script.clear();  // the folder dialog
        return w.Kopiuj();
    }
    // RestoreState asks two questions before it replaces anything, hence two Yes answers. Their
    // texts stay in the script, so callers look at the last text for the outcome.
    bool restore(const QString& folder)
    {
        RestoreWindow w;
        script.push(Answer::file(folder));
        QTest::mouseClick(w.PickDirectory(), Qt::LeftButton);
        script.clear();
        script.push(Answer::yes());
        script.push(Answer::yes());
        return w.RestoreState();
    }
    // Undo asks once. Its button is enabled only when an earlier restore left something to go back
    // to, so the check fails early if there is nothing.
    bool undo()
    {
        RestoreWindow w;
        EXPECT_TRUE(w.UndoButton()->isEnabled());
        script.push(Answer::yes());
        return w.Cofnij();
    }
    // The copy as a newer program would have written it.
    void writeNewerCopy()
    {
        // The version is raised in the live database, copied from there and then set back, so that
        // only the copy looks newer. The copy is written without the backup window.
        db().execute("UPDATE vk_schema SET version = 999");
        if (GetParam() == Engine::SQLite) {
            // VACUUM INTO refuses a target that already has content, so the caller has to remove
            // an older copy first.
            db().execute("VACUUM INTO :f", {{"f", copyFile()}});
        } else {
            QProcess p;
            // Dumps just this test's schema, in the custom format that pg_restore reads.
            p.start("pg_dump", {"-d", "service=" + db().connection().service, "-n", schema, "-Fc", "-f", copyFile()});
            ASSERT_TRUE(p.waitForFinished(-1));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        db().execute("UPDATE vk_schema SET version = :v", {{"v", schemaVersion()}});
    }

    std::unique_ptr<DataModuleFixture> f;
    ScriptedDialogs script;
    QTemporaryDir backups;
    QString schema;
};

TEST_P(MaintenanceWindows, BackupChangeRestoreGivesTheDataBackAndUndoingItGivesTheChangeBack)
{
    const QString original = clientName();
    const int orders = f->count("ZLECENIE");
    // The name and the number of orders are noted before the backup, to be compared with what the
    // restore brings back.
    ASSERT_TRUE(backup(backups.path()));
    EXPECT_EQ(script.texts(), QStringList{kSkopiowana});
    EXPECT_TRUE(QFileInfo(copyFile()).isFile());
    // A successful backup records its date in the settings, here the day fixed in SetUp.
    EXPECT_EQ(db().scalar("SELECT ArchiwizujData FROM USTAWIENIA").toDate().toString(Qt::ISODate).left(10), "2024-06-10");
    // Backup needs the database exclusively. Afterwards the module's tables must be open and the
    // connection shared again, or the program could not go on working.
    EXPECT_TRUE(f->dm().TKlient.isOpen());
    EXPECT_EQ(db().connection().mode, kit::db::OpenMode::Shared);

    renameClient("Zmieniony");
    // The other client's order goes with what hangs below it, as the database keeps no orphans.
    ASSERT_TRUE(f->dm().TKlient.locate("NumerRec", f->secondClientNo));
    ASSERT_TRUE(f->dm().TZlecenie.locate("NumerRec", f->otherOrderNo));
    f->dm().TZlecenie.remove();
    script.clear();
    ASSERT_TRUE(restore(backups.path()));
    EXPECT_EQ(script.texts().last(), kPrzywrocona);
    EXPECT_EQ(clientName(), original);
    EXPECT_EQ(f->count("ZLECENIE"), orders);
    EXPECT_TRUE(f->dm().TKlient.isOpen());
    EXPECT_EQ(db().connection().mode, kit::db::OpenMode::Shared);

    script.clear();
    // Undo returns to the state just before the restore, not to the one before the backup: the
    // client has its new name and one order is missing.
    ASSERT_TRUE(undo());
    EXPECT_EQ(clientName(), "Zmieniony");
    EXPECT_EQ(f->count("ZLECENIE"), orders - 1);
    EXPECT_EQ(db().integrityCheck(), "ok");
}

TEST_P(MaintenanceWindows, ACopyThatFailsItsCheckIsRefusedAndTheLiveDatabaseStaysAsItWas)
{
    ASSERT_TRUE(backup(backups.path()));
    // Renamed after the backup, so the name tells which data is live: had a refused copy been put
    // in place, the old name would be back.
    renameClient("Po kopii");
    QFile copy(copyFile());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // The first half of these bytes still begins like a sound copy, so a look at the start of the
    // file would not find the damage. The second broken content is plain text.
    const QByteArray whole = copy.readAll();
    // Truncated, then not a database at all, then from a newer program.
    const QList<std::pair<const char*, QByteArray>> broken = {
        {"truncated", whole.left(whole.size() / 2)},
        {"not a database", QByteArray("[METODA]\r\nDZIEDZINA=HS\r\n")},
    };
    copy.close();
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        QFile w(copyFile());
        // Truncate matters for the short text, which would otherwise overwrite the beginning and
        // leave the rest of the former content behind it.
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bytes);
        w.close();
        script.clear();
        EXPECT_FALSE(restore(backups.path()));
        // Checked first because `last()` must not be called on an empty list.
        ASSERT_FALSE(script.texts().isEmpty());
        EXPECT_TRUE(script.texts().last().startsWith("Wystąpił błąd podczas przywracania kopii. Baza danych nie została "
                                                     "zmieniona."));
        EXPECT_EQ(clientName(), "Po kopii");
        EXPECT_EQ(db().integrityCheck(), "ok");
    }
    // The broken file has to go, since on SQLite the newer copy can be written only to a path
    // without content.
    QFile::remove(copyFile());
    writeNewerCopy();
    script.clear();
    EXPECT_FALSE(restore(backups.path()));
    EXPECT_TRUE(script.texts().last().contains("nowszej wersji programu"));
    EXPECT_EQ(clientName(), "Po kopii");
    // A new window shows whether there is anything to undo. Three refused restores must not have
    // left anything.
    RestoreWindow w;
    EXPECT_FALSE(w.UndoButton()->isEnabled());  // nothing was replaced
}

TEST_P(MaintenanceWindows, ACopyWithoutOneTableIsRefusedNamingItAndTheLiveTableStays)
{
    const int spectra = f->count("HALWYNWIDMO");
    if (GetParam() == Engine::SQLite) {
        ASSERT_TRUE(backup(backups.path()));
        // The SQLite copy is an ordinary database that can be opened by its folder. After the DROP
        // it is still sound in itself, so only a comparison with the tables the program expects
        // can refuse it.
        kit::db::Database copy(programSchema(), QStringLiteral("VeskarinKopiaBezTabeli"));
        copy.open(kit::db::Connection::sqlite(backups.path()));
        copy.execute("DROP TABLE HALWYNWIDMO");
        // Closed so that the change is complete in the file and nothing holds it when the restore
        // reads it.
        copy.close();
    } else {
        QProcess p;
        // `-T` leaves one table out of the dump. Its name is in lower case here because PostgreSQL
        // folds unquoted names, while the message expected below uses the program's spelling.
        p.start("pg_dump", {"-d", "service=" + db().connection().service, "-n", schema, "-T",
                            schema + ".halwynwidmo", "-Fc", "-f", copyFile()});
        ASSERT_TRUE(p.waitForFinished(-1));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    renameClient("Po kopii");
    script.clear();
    EXPECT_FALSE(restore(backups.path()));
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_TRUE(script.texts().last().contains("brakuje w niej tabeli HALWYNWIDMO")) << script.texts().last().toStdString();
    EXPECT_EQ(clientName(), "Po kopii");
    // The live table keeps its rows: the refusal came before anything was replaced.
    EXPECT_EQ(f->count("HALWYNWIDMO"), spectra);
    RestoreWindow w;
    EXPECT_FALSE(w.UndoButton()->isEnabled());
}

TEST_P(MaintenanceWindows, WhatAKilledRunLeftGoesAtTheNextStartOrMaintenanceAndNothingElse)
{
    // What a run killed mid-work leaves: a work folder beside the database and one in the backup
    // folder (its lock gone with its process), and on PostgreSQL the schemas of a backup's check
    // and of a restore.
    const QString dataFolder = GetParam() == Engine::SQLite ? db().connection().folder : QString();
    // Lays out the remains anew before each of the three steps. On SQLite these are two folders,
    // on PostgreSQL one folder and three schemas. IF NOT EXISTS is needed because `_vkp` is still
    // there from the step before.
    const auto leave = [&] {
        for (const QString& folder : {dataFolder, backups.path()}) {
            if (folder.isEmpty())
                continue;
            QDir(folder).mkpath(".vk-Ab12Cd/sub");
            QFile(QDir(folder).filePath(".vk-Ab12Cd/sub/Veskarin.db")).open(QIODevice::WriteOnly);
        }
        if (GetParam() == Engine::PostgreSQL)
            for (const char* suffix : {"_vks", "_vkn", "_vkp"}) {
                db().execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1%2\"").arg(schema, QLatin1String(suffix)));
                db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1%2\".klient (x integer)").arg(schema, QLatin1String(suffix)));
            }
    };
    // Lists what remains: folders first, then the schemas by their suffix alone. The underscore is
    // escaped because LIKE would otherwise let it stand for any character.
    const auto left = [&] {
        QStringList out;
        for (const QString& folder : {dataFolder, backups.path()})
            if (!folder.isEmpty())
                out += QDir(folder).entryList({".vk-*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (GetParam() == Engine::PostgreSQL)
            for (const QVariantList& row :
                 db().select("SELECT nspname FROM pg_namespace WHERE nspname LIKE :s ORDER BY nspname", {{"s", schema + "\\_vk%"}}).rows)
                out << row.value(0).toString().mid(schema.size());
        return out;
    };
    // `_vkp` is not a leftover and must survive all three steps, while `_vks` and `_vkn` must go.
    const QStringList kept = GetParam() == Engine::PostgreSQL ? QStringList{"_vkp"} : QStringList{};
    // The next start: the data folder, the folder of the last backup, the schemas.
    leave();
    maintenance::removeLeftovers(db(), backups.path());
    EXPECT_EQ(left(), kept);
    // The next backup: its target folder and the schemas.
    leave();
    ASSERT_TRUE(backup(backups.path()));
    // A backup cleans its target folder, not the folder of the database, so on SQLite one work
    // folder is still expected.
    QStringList afterBackup = kept;
    if (GetParam() == Engine::SQLite)
        afterBackup << ".vk-Ab12Cd";  // beside the database: the next restore's
    EXPECT_EQ(left(), afterBackup);
    // The next restore: the data folder and the schemas.
    leave();
    script.clear();
    // The reverse of the backup: the restore cleans beside the database and leaves the work folder
    // in the backup folder alone.
    ASSERT_TRUE(restore(backups.path()));
    // In the backup folder: the next backup's.
    EXPECT_EQ(left(), QStringList{".vk-Ab12Cd"} + kept);
}

TEST_P(MaintenanceWindows, BackupIsRefusedWhileAnotherConnectionHoldsTheDatabase)
{
    kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
    kit::db::Connection shared = db().connection();
    // On PostgreSQL an open session is enough to stand in the way. An idle SQLite connection may
    // hold no lock on the file, which is why a transaction is started there.
    other.open(shared);
    if (GetParam() == Engine::SQLite)
        other.begin();  // a write in progress on the other computer
    EXPECT_FALSE(backup(backups.path()));
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith("Problem z otwarciem bazy danych w trybie wyłączności. Upewnij się czy inny "
                                             "użytkownik w sieci nie korzysta z bazy danych."));
    // A refusal leaves no copy behind, and the program goes on with open tables and a shared
    // connection.
    EXPECT_FALSE(QFileInfo::exists(copyFile()));
    EXPECT_TRUE(f->dm().TKlient.isOpen());
    EXPECT_EQ(db().connection().mode, kit::db::OpenMode::Shared);
    if (other.inTransaction())
        other.rollback();
    other.close();
    script.clear();
    // The same backup succeeds once the other connection is closed, so that connection was the
    // reason for the refusal.
    EXPECT_TRUE(backup(backups.path()));
}

TEST_P(MaintenanceWindows, ABackupTargetThatCannotTakeTheCopyLeavesNoFileAndTheDatabaseUntouched)
{
    QTemporaryDir parent;
    // A plain file given as the target folder fails on any system and needs no special rights.
    const QString notAFolder = QDir(parent.path()).filePath("plik");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    QStringList targets{notAFolder};
#ifdef Q_OS_LINUX
    // A full disk and a read-only one, where this process may mount them.
    const QString full = QDir(parent.path()).filePath("pelny"), readOnly = QDir(parent.path()).filePath("ro");
    QDir().mkpath(full);
    QDir().mkpath(readOnly);
    // Mounting usually needs administrator rights. Unless both mounts succeed, the test goes on
    // with the plain file alone. The 16 KB of the first are too few for a copy, so writing fails
    // partway.
    const bool mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", full}) == 0 &&
                         QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", readOnly}) == 0;
    if (mounted)
        targets << full << readOnly;
#endif
    const int clients = f->count("KLIENT");
    // The date of the last backup must not move when the backup failed, or the user would believe
    // in a copy that does not exist.
    const QVariant lastBackup = db().scalar("SELECT ArchiwizujData FROM USTAWIENIA");
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        script.clear();
        EXPECT_FALSE(backup(target));
        ASSERT_FALSE(script.texts().isEmpty());
        EXPECT_TRUE(script.texts().last().contains("Nie można zapisać kopii bazy danych w katalogu"));
        EXPECT_FALSE(QFileInfo::exists(maintenance::copyFile(GetParam(), target)));
        if (QFileInfo(target).isDir()) {
            // Hidden entries count too, so neither a partial copy nor a work folder may stay on
            // the full disk.
            EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        }
    }
#ifdef Q_OS_LINUX
    if (mounted) {
        // Unmounted before `parent` is destroyed, because a mounted folder cannot be deleted with
        // the rest.
        QProcess::execute("umount", {full});
        QProcess::execute("umount", {readOnly});
    }
#endif
    EXPECT_EQ(f->count("KLIENT"), clients);
    EXPECT_EQ(db().scalar("SELECT ArchiwizujData FROM USTAWIENIA"), lastBackup);
    EXPECT_EQ(db().integrityCheck(), "ok");
}

TEST_P(MaintenanceWindows, PackingAfterDeletesShrinksTheDatabase)
{
    // Two columns of 200 characters in 3000 rows make 1,200,000 bytes, four times the 300,000 by
    // which the database must shrink below.
    const QString filler(200, QLatin1Char('x'));
    db().begin();
    for (int i = 0; i < 3000; ++i)
        db().execute("INSERT INTO KLIENT (NazwaSkrocona, NazwaPelna, Adres) VALUES (:s, :n, :n)",
                     {{"s", QStringLiteral("Tymczasowy %1").arg(i)}, {"n", filler}});
    db().commit();
    db().execute("DELETE FROM KLIENT WHERE NazwaSkrocona LIKE 'Tymczasowy%'");
    auto size = [this] {
        if (GetParam() == Engine::SQLite)
            return QFileInfo(kit::db::Database::databaseFile(db().connection().folder)).size();
        return db().scalar("SELECT pg_total_relation_size('klient')").toLongLong();
    };
    // Measured after the delete, which by itself leaves the space inside the file or table, so the
    // drop can be put down to the packing.
    const qint64 before = size();
    const bool pg = GetParam() == Engine::PostgreSQL;
    // PostgreSQL gives a table a new file number when it writes it anew. This proves the packing
    // even when another session keeps the size from falling.
    auto relation = [this] { return db().scalar("SELECT relfilenode FROM pg_class WHERE oid = 'klient'::regclass").toLongLong(); };
    const qint64 file = pg ? relation() : 0;
    // PostgreSQL keeps deleted rows that a snapshot of another session (another test) may still see.
    const bool reclaimable =
        !pg || db().scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE backend_xmin IS NOT NULL AND pid <> pg_backend_pid()")
                       .toInt() == 0;
    TableRebuildWindow w(TableRebuildWindow::Rodzaj::Pakowanie);
    EXPECT_EQ(w.objectName(), "TForm123");
    EXPECT_GT(w.View().Tabele->count(), 50);
    EXPECT_TRUE(w.Rebuild());
    EXPECT_EQ(script.texts(), QStringList{"Pakowanie tabel bazy danych zakończone."});
    EXPECT_EQ(w.ProgressSink()->value(), 100);
    // Without this condition the size check could fail on PostgreSQL because of tests running at
    // the same time.
    if (reclaimable) {
        EXPECT_LT(size(), before - 300 * 1000);
    }
    if (pg) {
        EXPECT_NE(relation(), file);  // the table was written anew
    }
    EXPECT_EQ(db().integrityCheck(), "ok");
    EXPECT_EQ(db().connection().mode, kit::db::OpenMode::Shared);
    // The fixture's own two clients come through the packing.
    EXPECT_EQ(f->count("KLIENT"), 2);
}

TEST_P(MaintenanceWindows, RepairRebuildsEveryTableAndTheWindowsGiveTheirMessages)
{
    TableRebuildWindow w(TableRebuildWindow::Rodzaj::Naprawa);
    EXPECT_EQ(w.objectName(), "TForm121");
    EXPECT_EQ(w.windowTitle(), "Naprawa bazy danych.");
    EXPECT_TRUE(w.Rebuild());
    EXPECT_EQ(script.texts(), QStringList{"Naprawa / restrukturyzacja bazy danych zakończona."});
    // The list follows the work, so the last row being current means that the rebuild reached the
    // end of the tables.
    EXPECT_EQ(w.View().Tabele->currentRow(), w.View().Tabele->count() - 1);

    script.clear();
    BackupWindow b;
    // With no target given, Kopiuj stops with a message and returns false.
    b.CopyTo()->clear();
    EXPECT_FALSE(b.Kopiuj());
    EXPECT_EQ(script.texts(), QStringList{"Określ miejsce do którego chcesz skopiować tabele."});

    script.clear();
    RestoreWindow r;
    script.push(Answer::file(backups.path()));  // a folder without a copy
    QTest::mouseClick(r.PickDirectory(), Qt::LeftButton);
    EXPECT_EQ(script.texts().last(), "W podanej lokalizacji nie ma tabel bazy danych.");
    // A folder without a copy is not taken over into the field, so there is nothing to restore
    // from.
    EXPECT_EQ(r.Lokalizacja()->text(), "");
    script.clear();
    ASSERT_TRUE(backup(backups.path()));
    script.clear();
    RestoreWindow r2;
    script.push(Answer::file(backups.path()));
    QTest::mouseClick(r2.PickDirectory(), Qt::LeftButton);
    script.clear();
    // The first No ends the restore at its first question. The second attempt passes that question
    // and stops at the next.
    script.push(Answer::no());
    EXPECT_FALSE(r2.RestoreState());
    script.push(Answer::yes());
    script.push(Answer::no());
    EXPECT_FALSE(r2.RestoreState());
    // One question in the first attempt and two in the second make three; the folder dialog was
    // cleared before them.
    EXPECT_EQ(script.prompts().size(), 3u);  // either No stops it
    EXPECT_FALSE(r2.UndoButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceWindows, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

// A full disk never costs a file: the settings file, an RTF document, a results export and a backup
// written where 0, 4 KB, 64 KB or 1 MB stay free keep the old file byte for byte and say so in
// Polish, naming the file; nothing of the attempt stays on the disk.
#include "core/data_module.h"
#include "core/database_maintenance.h"
#include "core/glob.h"
#include "core/rtf_export.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "shell/results_export_window.h"
#include "support/fixture_lab.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QUuid>
#include <gtest/gtest.h>

using kit::db::Engine;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;
using testsupport::SmallDisk;

namespace {

// Free bytes left for each round. Tests that size their content from it write more than this
// value, so the write cannot fit in any round.
constexpr qint64 kFree[] = {0, 4 * 1024, 64 * 1024, 1024 * 1024};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro: inside a helper it
// would leave only the helper and the test would go on. The do/while makes it a single statement.
#define VESKARIN_REQUIRE_SMALL_DISK(disk)                                                               \
    do {                                                                                             \
        if (!(disk).available())                                                                     \
            GTEST_SKIP() << (disk).why().toStdString();                                              \
    } while (0)

// A file that cannot be opened gives a marker instead of empty bytes, so a deleted file does not
// pass for an emptied one when contents are compared.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak>");
}

// The file is closed on return, so its bytes are on the disk before a caller fills the remaining
// space.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What a folder holds besides the filler of the disk.
QStringList entries(const QString& folder)
{
    QStringList out;
    // Hidden entries count too, so a leftover temporary file with a dot name is noticed.
    for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!e.startsWith(QLatin1String("zajete-")))
            out << e;
    return out;
}

// Whatever `write` tries, the file keeps its old bytes and one Polish message names it (and ends
// with `reason`, when given).
template <typename Write>
void expectKept(const QString& path, const QString& message, const QString& named, Write write,
                const QString& reason = {})
{
    // Both snapshots are taken after the caller has filled the disk and before the write, so any
    // difference below comes from the write alone.
    const QByteArray before = bytesOf(path);
    const QStringList around = entries(QFileInfo(path).path());
    try {
        write();
        // This failure does not end the function, so the comparisons after the catch still run and
        // show what the write did to the file.
        ADD_FAILURE() << "the write reported success on a full disk";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().startsWith(message)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(named))) << e.message().toStdString();
        // Polish throughout: the system's reason too.
        EXPECT_FALSE(e.message().contains(QLatin1String("No space left on device"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(reason)) << e.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(entries(QFileInfo(path).path()), around);
}

const QString kNieMoznaZapisac = QStringLiteral("Nie można zapisać pliku ");
const QString kBrakMiejsca = QStringLiteral("\nNa dysku nie ma wolnego miejsca.");

TEST(FullDisk, TheSettingsFileStaysAsItWas)
{
    for (const qint64 free : kFree) {
        SmallDisk disk;
        VESKARIN_REQUIRE_SMALL_DISK(disk);
        // The program folder is a global. It is changed only after the skip above, and put back at
        // the end of the round, which is reached because expectKept catches the expected error.
        const QString saved = KatalogProgramu;
        KatalogProgramu = disk.path();
        // Other programs' sections stay in the file, so the new file is as large as the old one.
        const QByteArray old = "[BAZA]\r\nSieciowa=1\r\nKatalog=\r\nAlias=1\r\n[USTAWIENIA]\r\nOpenP=x\r\n[INNE]\r\nK=" +
                               QByteArray(free + 3000, 'k') + "\r\n";
        // The old file goes in before the disk is filled. With 4096 bytes free its last section
        // alone holds 7096 characters, so a second copy cannot fit beside it.
        put(disk.file("Veskarin.INI"), old);
        disk.leaveFree(free);
        expectKept(disk.file("Veskarin.INI"), kNieMoznaZapisac, disk.file("Veskarin.INI"), [] { SavePanelSizes({180, 210, 170}); },
                   kBrakMiejsca);
        KatalogProgramu = saved;
        SCOPED_TRACE(free);
    }
}

TEST(FullDisk, AnRtfDocumentStaysAsItWas)
{
    for (const qint64 free : kFree) {
        SmallDisk disk;
        VESKARIN_REQUIRE_SMALL_DISK(disk);
        put(disk.file("Sprawozdanie.rtf"), "{\\rtf1 stary dokument}\r\n");
        disk.leaveFree(free);
        RtfDocument doc;
        // The middle part alone exceeds the free space: 1000 characters when nothing is free, 5096
        // when 4096 bytes are. The old document is tiny, so its size plays no part.
        doc.AddFragment({QStringLiteral("{\\rtf1"), QString(int(free) + 1000, QLatin1Char('a')), QStringLiteral("}")});
        expectKept(disk.file("Sprawozdanie.rtf"), kNieMoznaZapisac, disk.file("Sprawozdanie.rtf"), [&] { doc.Zapisz(disk.file("Sprawozdanie.rtf")); },
                   kBrakMiejsca);
    }
}

// Runs each test once per database engine, with a new fixture laboratory each time.
class FullDiskOnEngines : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<DataModuleFixture>(true, GetParam());
    }
    // The fixture may be null here when SetUp left early. The extra schema is named after the
    // current one, so "lab" gives "lab_vks", and it has to be dropped before the reset takes the
    // connection away.
    void TearDown() override
    {
        if (f && GetParam() == Engine::PostgreSQL && f->dm().Database1.isOpen()) {
            const QString schema = f->dm().Database1.scalar("SELECT current_schema()").toString();
            f->dm().Database1.execute(QStringLiteral("DROP SCHEMA IF EXISTS \"%1_vks\" CASCADE").arg(schema));
        }
        f.reset();
    }
    std::unique_ptr<DataModuleFixture> f;
    ScriptedDialogs script;
};

TEST_P(FullDiskOnEngines, AResultsExportStaysAsItWas)
{
    DataModule& dm = f->dm();
    kit::db::Database& db = dm.Database1;
    const int scope = db.scalar(
                            "SELECT Z.NumerRec FROM ZAKRESZLECENIA Z JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
                            "WHERE Z.NrZlecenia = :o AND M.Dziedzina = 'HS'",
                            {{"o", f->orderNo}})
                          .toInt();
    // Tasks enough for the export to outgrow 4 KB.
    const int workplace = db.scalar("SELECT NumerRec FROM HALZLEC WHERE NrZleceniaZakr = :z", {{"z", scope}}).toInt();
    // With no matching row the query converts to 0, which would attach the tasks below to no
    // workplace.
    ASSERT_GT(workplace, 0);
    // Thirty descriptions of at least 200 characters make over 6000, more than the largest free
    // space of 4096 used below.
    for (int i = 0; i < 30; ++i)
        db.execute(
            "INSERT INTO HALWYNIKI (NrHalZlec, OpisCzynnosci, CzasEksp, LAMaks, LCPIK, LAEQi) "
            "VALUES (:s, :o, '1', '80', '90', '85')",
            {{"s", workplace}, {"o", QStringLiteral("Szlifowanie %1 ").arg(i) + QString(200, QLatin1Char('s'))}});
    // The window is given only a file name, so the records are chosen by the table positions.
    // Client, order and scope go from the outside in, because each table is linked to the one
    // before.
    dm.TKlient.locate("NumerRec", f->clientNo);
    ASSERT_TRUE(dm.TZlecenie.locate("NumerRec", f->orderNo));
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NumerRec", scope));
    for (const qint64 free : {qint64(0), qint64(4096)}) {
        SmallDisk disk;
        VESKARIN_REQUIRE_SMALL_DISK(disk);
        // A previous export as large as this one would not fit beside it either.
        put(disk.file("wyniki.vsk"), "[METODA]\r\nDZIEDZINA=HS\r\n");
        disk.leaveFree(free);
        ResultsExportWindow w;
        w.File()->setText(disk.file("wyniki.vsk"));
        expectKept(disk.file("wyniki.vsk"), kNieMoznaZapisac, disk.file("wyniki.vsk"), [&] { w.Eksportuj(); },
                   kBrakMiejsca);
        EXPECT_NE(w.Status()->text(), "Zakończono eksport");
    }
}

TEST_P(FullDiskOnEngines, ABackupLeavesThePreviousCopyAsItWas)
{
    kit::db::Database& db = f->dm().Database1;
    // Clients enough (and random enough for a compressed dump) for the copy to outgrow 1 MB.
    {
        // One transaction spares a commit for each of the 12000 inserts.
        kit::db::Transaction t(db);
        for (int i = 0; i < 12000; ++i) {
            // Seven UUIDs give 224 hex digits holding 854 random bits, about 107 bytes. Over 12000
            // clients that is some 1.28 million bytes even after ideal compression, above the
            // largest free space of 1048576.
            QString address;
            for (int k = 0; k < 7; ++k)
                address += QUuid::createUuid().toString(QUuid::Id128);
            db.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, :a)",
                       {{"n", QStringLiteral("Klient %1").arg(i)}, {"a", address}});
        }
        t.commit();
    }
    for (const qint64 free : kFree) {
        SmallDisk disk(8 * 1024 * 1024);
        VESKARIN_REQUIRE_SMALL_DISK(disk);
        // The name of the copy depends on the engine, so it is asked for here. The old copy then
        // lies exactly where the comparison looks.
        const QString copy = maintenance::copyFile(GetParam(), disk.path());
        put(copy, "poprzednia kopia");
        disk.leaveFree(free);
        // This message names the folder, not the file, and no ending is passed, so the reason is
        // left unchecked.
        expectKept(copy, QStringLiteral("Nie można zapisać kopii bazy danych w katalogu"), disk.path(), [&] { maintenance::writeBackup(db, disk.path()); });
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FullDiskOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

/*
 * Opens the data module on real databases and checks how its linked datasets behave: what opens at
 * creation, how details follow the client, order and scope line, what deletes take with them and
 * which values are filled in on saving. The plain tests call DataModuleCreate themselves, after
 * arranging the folder and the globals it depends on. The tests on both engines start from a
 * DataModuleFixture, place a master dataset with locate and then read the details or count rows in
 * the tables. The expected counts rest on the fixture's two clients and their orders, so a change
 * to that data changes the numbers here.
 */
#include "shell/program_modules.h"
#include "core/data_module.h"
#include "shell/delivered_database.h"
#include "shell/schema.h"
#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/db/errors.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::DataModuleFixture;

namespace {

// The notice is compared as a whole, so a change of a single letter in the program's text has to
// be repeated here.
const QString kFallback = QStringLiteral(
    "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych. Sprawdź czy komputer "
    "sieciowy z danymi jest włączony lub czy prawidłowo określono komputer i katalog sieciowy w menu (USTAWIENIA - "
    "Ogólne).");

// Reads the record number of the row the dataset stands on. Comparing it shows which record is
// current, which a row count can't tell.
int key(kit::db::Dataset& d)
{
    return d.fieldByName("NumerRec").asInteger();
}

// The rules that lean on the engine (refiltering, lookups, cascades in a transaction, queries
// with joins and grouping) run on both.
class DataModuleOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    // The engine is checked here, before the test body builds its fixture on it.
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

// Runs the TEST_P cases below once for each engine from bothEngines(); engineName supplies the
// ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DataModuleOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

// The fixture supplies a filled database, and a second module is then created on it, so the state
// checked at the end comes from DataModuleCreate and not from the fixture's own opening.
TEST(DataModule, ConnectsLocallyAndOpensOnTheLastClient)
{
    DataModuleFixture f;
    auto dm2p = NewDataModule();
    DataModule& dm2 = *dm2p;  // a second module, created afresh on the same folder
    // The fixture's module lets go of its client table and connection before the second one
    // connects to the same data.
    f.dm().TKlient.close();
    f.dm().Database1.close();
    // The global pointer moves to dm2 before creation, so code that goes through it meanwhile
    // reaches the module being tested.
    DataModule4 = &dm2;
    // A wrong folder on purpose: DataModuleCreate has to replace it with Dane in the program
    // folder.
    KatalogBazy = "x";
    dm2.DataModuleCreate();
    EXPECT_EQ(QDir(KatalogBazy).absolutePath(), QDir(f.folder.file("Dane")).absolutePath());
    for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&dm2.TKlient), static_cast<kit::db::Dataset*>(&dm2.TZlecenie),
                                static_cast<kit::db::Dataset*>(&dm2.TZakresZlecenia), static_cast<kit::db::Dataset*>(&dm2.TMetody)})
        EXPECT_TRUE(d->isOpen()) << d->name().toStdString();
    // The staff table stays closed after creation; the tests that read it open it themselves.
    EXPECT_FALSE(dm2.TPersonelZlec.isOpen());
    EXPECT_EQ(key(dm2.TKlient), f.secondClientNo);  // the most recently added client
    // One row is the order of the second client, so the detail already follows the position chosen
    // at opening.
    EXPECT_EQ(dm2.TZlecenie.recordCount(), 1);
}

TEST(DataModule, AMissingDatabaseIsTheEnginesErrorAndCreatesNothing)
{
    testsupport::ProgramFolder folder;
    // Both switches are globals that an earlier test in the same process may have set, so the
    // local connection is chosen explicitly.
    BazaSieciowa = false;
    UzyjAliasu = false;
    auto dmp = NewDataModule();
    DataModule& dm = *dmp;
    EXPECT_THROW(dm.DataModuleCreate(), kit::db::DatabaseError);
    // Opening a missing SQLite file can create an empty one, so the folder is checked for
    // leftovers as well as the exception.
    EXPECT_TRUE(QDir(folder.file("Dane")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(dm.TKlient.isOpen());
}

TEST(DataModule, AnOlderDatabaseGetsTheLinksAndItsOrphansAreShownNotDeleted)
{
    testsupport::ProgramFolder folder;
    BazaSieciowa = false;
    UzyjAliasu = false;
    // The program's tables as the version before the links, with an order whose client is gone.
    kit::db::Schema older = programSchema();
    // A stored version below the current one is what makes the module upgrade the database when it
    // opens it.
    older.version = 1;
    // Without the foreign keys the order below can be inserted although it points at a client that
    // does not exist.
    older.foreignKeys.clear();
    QDir().mkpath(folder.file("Dane"));
    const kit::db::Connection local = kit::db::Connection::sqlite(folder.file("Dane"));
    kit::db::Database::create(local, older);
    {
        // The inner block destroys this connection before the module opens the same database.
        kit::db::Database db(older, "VeskarinStarsza");
        db.open(local);
        // The tables are new and empty, so there is no client 77 and this order becomes record 1,
        // the number the warning has to name.
        db.execute("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (77, '1/2020')");
    }
    kit::forms::ScriptedDialogs script;
    auto dmp = NewDataModule();
    DataModule& dm = *dmp;
    DataModule4 = &dm;
    dm.DataModuleCreate();
    EXPECT_EQ(dm.Database1.storedSchemaVersion(), programSchema().version);
    // An assertion that stops the test, because the next checks index the first prompt.
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Warning);
    // Only the end of the text is fixed here: the table, the record number, the field and the
    // promise that nothing was changed.
    EXPECT_TRUE(script.prompts()[0].text.endsWith(
        "Tabela ZLECENIE: rekordy o numerach 1 wskazują w polu NrKlienta rekordy tabeli KLIENT, których nie ma. "
        "Pozostawiono je bez zmian."))
        << script.prompts()[0].text.toStdString();
    // The orphan is still there after the upgrade, as the warning says.
    EXPECT_EQ(dm.Database1.scalar("SELECT COUNT(*) FROM ZLECENIE").toInt(), 1);
    // From now on the database keeps links whole.
    EXPECT_THROW(dm.Database1.execute("INSERT INTO ZAKRESZLECENIA (NrZlecenia) VALUES (99)"), kit::db::ForeignKeyError);
    // Cleared while dm still exists, so that later tests do not find a pointer to this test's
    // module.
    DataModule4 = nullptr;
}

TEST(DataModule, AFailedNetworkConnectionFallsBackToTheLocalData)
{
    // A network folder that is not there, and an alias whose service is unknown.
    for (const bool alias : {false, true}) {
        testsupport::ProgramFolder folder;
        // The fallback needs a usable local database to land on, so one is created before the
        // settings send the module elsewhere.
        createDeliveredDatabase(folder.file("Dane"));
        folder.writeSettings(alias ? QByteArray("[BAZA]\r\nSieciowa=1\r\nAlias=1\r\n")
                                   : QByteArray("[BAZA]\r\nSieciowa=1\r\nKatalog=/nie/ma/takiego/katalogu\r\n"));
        // Reading the settings file is what sets the network and alias switches for this round, so
        // the test stops if it fails.
        ASSERT_TRUE(CzytajUstawieniaIni());
        // The alias connection is a static member shared by all modules. It is pointed at an
        // unknown service here and put back at the end of the round.
        DataModule::AliasConnection = kit::db::Connection::postgres("nie_ma_takiej_uslugi_veskarin");
        // Taken before the module runs, to show afterwards that the fallback did not rewrite the
        // settings.
        const QByteArray ini = folder.settingsBytes();
        kit::forms::ScriptedDialogs script;
        auto dmp = NewDataModule();
        DataModule& dm = *dmp;
        DataModule4 = &dm;
        // Creation both recovers and throws: the exception reaches the caller, yet the checks
        // below find the tables open on the local data.
        EXPECT_THROW(dm.DataModuleCreate(), kit::db::DatabaseError);  // the engine's error follows the notice
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
        EXPECT_EQ(script.prompts()[0].text, kFallback);
        // The network switch is turned off in memory only; the settings file, compared further
        // down, still asks for the network.
        EXPECT_FALSE(BazaSieciowa);
        EXPECT_EQ(QDir(KatalogBazy).absolutePath(), QDir(folder.file("Dane")).absolutePath());
        EXPECT_EQ(dm.Database1.engine(), kit::db::Engine::SQLite);
        EXPECT_TRUE(dm.TKlient.isOpen());
        EXPECT_TRUE(dm.TMetody.isOpen());
        EXPECT_EQ(folder.settingsBytes(), ini);
        // The missing network folder must not be created in the attempt to connect.
        EXPECT_FALSE(QFile::exists("/nie/ma/takiego/katalogu"));
        DataModule4 = nullptr;
        // Later tests would otherwise inherit the unknown service.
        DataModule::AliasConnection = kit::db::Connection::postgres();
    }
}

TEST_P(DataModuleOnEngines, MovingTheClientRefiltersDownToTheMethodAndTheFirstLevel)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    // Only the client is moved; the datasets below it have to refilter by themselves.
    ASSERT_TRUE(dm.TKlient.locate("NumerRec", f.clientNo));
    EXPECT_EQ(dm.TZlecenie.recordCount(), 2);
    EXPECT_EQ(key(dm.TZlecenie), f.orderNo);  // on the client's first order
    // The scope lines are those of the order the cursor stands on, so this count depends on the
    // first order being current.
    EXPECT_EQ(dm.TZakresZlecenia.recordCount(), 19);
    // These two are opened by the test, unlike the order and scope tables, which were open
    // already.
    dm.TMetodaWybrana.open();
    dm.DatasetNamed("THalasZlecenie").open();
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("HS")));
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Dziedzina").asString(), "HS");
    // The field stores the short code, and displayText turns it into the words the user sees.
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Dziedzina").displayText(), "Hałas, ekspozycja 8 godzinna");
    EXPECT_EQ(key(dm.TMetodaWybrana), f.methodByDomain.value("HS"));
    EXPECT_EQ(dm.DatasetNamed("THalasZlecenie").recordCount(), 1);
    // One move at the top has to travel through the order and the scope line down to the method
    // and the workplaces.
    dm.TKlient.locate("NumerRec", f.secondClientNo);
    EXPECT_EQ(dm.TZlecenie.recordCount(), 1);
    EXPECT_EQ(dm.TZakresZlecenia.recordCount(), 1);
    EXPECT_EQ(dm.TMetodaWybrana.recordCount(), 1);
    EXPECT_EQ(dm.DatasetNamed("THalasZlecenie").recordCount(), 1);
    // Both clients show one workplace, so the count alone would not reveal a stale filter. The
    // link field proves the row belongs to the new scope line.
    EXPECT_EQ(dm.DatasetNamed("THalasZlecenie").fieldByName("NrZleceniaZakr").asInteger(), key(dm.TZakresZlecenia));
}

// A new record gets its link field when append is called, before anything is typed or posted.
TEST_P(DataModuleOnEngines, AppendsTakeTheirLinkFromTheMaster)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    dm.TKlient.locate("NumerRec", f.secondClientNo);
    dm.TZlecenie.append();
    EXPECT_EQ(dm.TZlecenie.fieldByName("NrKlienta").asInteger(), f.secondClientNo);
    // The unsaved order is dropped first, so the scope line appended next finds the second
    // client's stored order as its master.
    dm.TZlecenie.cancel();
    dm.TZakresZlecenia.append();
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("NrZlecenia").asInteger(), f.otherOrderNo);
    dm.TZakresZlecenia.cancel();
}

TEST_P(DataModuleOnEngines, ScopeLineLookupsFollowTheMethodAndEquipmentOnlyOfTheMethod)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    // The scope line is placed before the four datasets below are opened, so they show the staff
    // and equipment of this line.
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("CD")));
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Zwiozek").asString(), "Benzen");
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("MetodaPobierania").asString(), "Sorpcja na węglu");
    // The lookup brings the number over as a number, not only as text.
    EXPECT_DOUBLE_EQ(dm.TZakresZlecenia.fieldByName("GranicaOznaczalnosci").asFloat(), 0.01);
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Opis").asString(), "Metoda CD");
    dm.QWyposZlec.open();
    dm.TWyposZlec.open();
    dm.QPersonelZlec.open();
    dm.TPersonelZlec.open();
    EXPECT_EQ(dm.QWyposZlec.recordCount(), 1);  // the method lists one item, not the second
    EXPECT_EQ(dm.TWyposZlec.fieldByName("Nazwa").asString(), "Miernik poziomu dźwięku");
    EXPECT_EQ(dm.TWyposZlec.fieldByName("NrEwid").asString(), "E-1");
    EXPECT_EQ(dm.TPersonelZlec.fieldByName("NazwiskoLook").asString(), "Józef Łęcki");
    // Equipment that is not the method's resolves to nothing.
    dm.TWyposZlec.edit();
    // The change lives in the edit buffer only, and the lookup has to answer to it before posting.
    // This item exists in the laboratory but is not listed for the method, hence null and not its
    // name.
    dm.TWyposZlec.setValue("NrWyposazenia", f.secondEquipmentNo);
    EXPECT_TRUE(dm.TWyposZlec.fieldByName("Nazwa").isNull());
    // Cancelling brings back the stored item, so the state after measuring is read from the saved
    // row.
    dm.TWyposZlec.cancel();
    EXPECT_EQ(dm.TWyposZlec.fieldByName("StanPrPom").displayText(), "Sprawny");
}

TEST_P(DataModuleOnEngines, DeletingAClientRemovesExactlyItsSubtree)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    // Keys are put in capitals because the checks below ask for the tables by capital names,
    // whatever case tableNames() gives.
    QHash<QString, int> before;
    for (const auto& t : dm.Database1.tableNames())
        before.insert(t.toUpper(), f.count(t));
    // What the second client holds, by table, stays.
    ASSERT_TRUE(dm.TKlient.locate("NumerRec", f.clientNo));
    // A single call on the client; the rows below it have to go through the module's own cascade.
    dm.TKlient.remove();
    EXPECT_EQ(f.count("KLIENT"), before.value("KLIENT") - 1);
    // The 1 here and in the next lines is what the second client owns: one order with one noise
    // scope line, its staff, equipment and results.
    EXPECT_EQ(f.count("ZLECENIE"), 1);
    EXPECT_EQ(f.count("ZAKRESZLECENIA"), 1);
    EXPECT_EQ(f.count("PERSONELZLEC"), 1);
    EXPECT_EQ(f.count("WYPZLEC"), 1);
    EXPECT_EQ(f.count("HALZLEC"), 1);
    EXPECT_EQ(f.count("HALWYNIKI"), 1);
    EXPECT_EQ(f.count("HALWYNWIDMO"), 1);
    // Zero is right only because the second client has nothing in these tables. Adding such a
    // scope line to it in the fixture would break the check.
    for (const char* t : {"CHEMSTZLEC", "CHEMSTWYNIKI", "CHEMSTCHWYNIKI", "CHEMSTMAS", "CHEMSTCHMAS", "HALSRZLEC",
                          "HALSRPPOM", "HALSRDWYNIKI", "HALSRNWYNIKI", "HALSRZRODLO", "OSWEWZLEC", "OSWEWPUNKT",
                          "OPREWAK", "PYLSTCMAS", "PYLSTRMAS", "PYLWLKON", "PYLDIKON", "MIKZIWYNIKI", "CLOWYNIKI",
                          "WYDMTWYNIKI", "DRGMIWYNIKI"})
        EXPECT_EQ(f.count(t), 0) << t;
    // Nothing of the laboratory's own goes.
    for (const char* t : {"METODYBADLAB", "PERSONEL", "WYPOSAZENIE", "WZORCOWANIA", "PERSONELMETODY", "LABORATORIUM"})
        EXPECT_EQ(f.count(t), before.value(t)) << t;
}

TEST_P(DataModuleOnEngines, ACascadeThatFailsPartWayLeavesEveryRowAsItWas)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    // A full count of the tables, since the rollback has to be proved on each of them and not just
    // on the one that refused.
    QHash<QString, int> before;
    for (const auto& t : dm.Database1.tableNames())
        before.insert(t, f.count(t));
    // The last domain of the order refuses its delete, after many others went.
    dm.DatasetNamed("TPylWlSKon").beforeDelete = [](kit::db::Dataset&) { throw kit::Error("zablokowany"); };
    ASSERT_TRUE(dm.TKlient.locate("NumerRec", f.clientNo));
    // The hook's exception has to come out of remove() after the rollback, not be swallowed by the
    // cascade.
    EXPECT_THROW(dm.TKlient.remove(), kit::Error);
    for (const auto& t : dm.Database1.tableNames())
        EXPECT_EQ(f.count(t), before.value(t)) << t.toStdString();
    // Rolling back the tables is not enough: the datasets must stand on the same client again and
    // show both of its orders.
    EXPECT_EQ(key(dm.TKlient), f.clientNo);
    EXPECT_EQ(dm.TZlecenie.recordCount(), 2);
}

TEST_P(DataModuleOnEngines, AScopeLineWithAnUnknownDomainLosesOnlyItsStaffAndEquipment)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    dm.TMetody.locate("NumerRec", f.methodByDomain.value("HS"));
    // Written with SQL, past the dataset, so that a code the domain list does not know gets into
    // the table. Codes are matched by case: 'hs' is not 'HS'.
    dm.Database1.execute("UPDATE METODYBADLAB SET Dziedzina = 'hs' WHERE NumerRec = :n",
                         {{"n", f.methodByDomain.value("HS")}});
    // The method table was changed behind the dataset's back and has to be read again before the
    // lookup can see the new code.
    dm.TMetody.refresh();
    dm.TKlient.locate("NumerRec", f.secondClientNo);
    EXPECT_EQ(dm.TZakresZlecenia.fieldByName("Dziedzina").displayText(), "");
    const int halBefore = f.count("HALZLEC");
    const int line = dm.TZakresZlecenia.fieldByName("NumerRec").asInteger();
    // Counted for this line before the attempt, as the same number must be found after it fails.
    const int staff = f.count("PERSONELZLEC", "NrZlecZakr", line);
    // No domain table is touched; the noise workplaces still under the line keep it from being
    // deleted, as the database refuses to leave them without it, and its staff stay too.
    try {
        dm.TZakresZlecenia.remove();
        ADD_FAILURE() << "a scope line was deleted from under its workplaces";
    } catch (const kit::db::ForeignKeyError& e) {
        // The error has to name the table whose rows still hold on to the line; -1 would mean the
        // name is not in the message.
        EXPECT_NE(e.message().indexOf("HALZLEC"), -1) << e.what();
    }
    EXPECT_EQ(f.count("HALZLEC"), halBefore);
    EXPECT_EQ(f.count("ZAKRESZLECENIA", "NumerRec", line), 1);
    EXPECT_EQ(f.count("PERSONELZLEC", "NrZlecZakr", line), staff);
    // The staff rows must not be left detached with a zero link either.
    EXPECT_EQ(f.count("PERSONELZLEC", "NrZlecZakr", 0), 0);
}

TEST_P(DataModuleOnEngines, EquipmentHistoryGetsItsNextDatesAndGoesWithTheItem)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    dm.TWyposazenie.open();
    ASSERT_TRUE(dm.TWyposazenie.locate("NumerRec", f.equipmentNo));
    dm.QWzorcowania.open();
    ASSERT_EQ(dm.QWzorcowania.recordCount(), 2);
    dm.QWzorcowania.first();
    // The next date is not typed in by this test; it is read from the first calibration in the
    // dataset's order.
    EXPECT_EQ(dm.QWzorcowania.fieldByName("DataNextW").asDate(), QDate(2024, 3, 1));
    EXPECT_EQ(dm.QWzorcowania.fieldByName("Sprawny").displayText(), "Sprawny");
    EXPECT_EQ(dm.QWzorcowania.fieldByName("NumerWyp").asInteger(), f.equipmentNo);
    EXPECT_EQ(dm.TWyposazenie.fieldByName("Wzorcowanie").displayText(), "Tak");
    EXPECT_EQ(dm.TWyposazenie.fieldByName("SprawdzenieOkr").displayText(), "Nie");

    // Subject to calibration without an interval: the record is refused and stays in editing.
    dm.TWyposazenie.edit();
    // An empty interval on an item that is subject to calibration leaves nothing to work out the
    // next date from.
    dm.TWyposazenie.setValue("CzasookresWzorcowan", QVariant());
    dm.TWyposazenie.post();
    dm.QWzorcowania.append();
    dm.QWzorcowania.setValue("NrSwiadectwa", "SW/9");
    dm.QWzorcowania.setValue("DataWzorcow", QDate(2024, 10, 15));
    dm.QWzorcowania.setValue("Sprawny", true);
    try {
        dm.QWzorcowania.post();
        ADD_FAILURE() << "not refused";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Dla wyposażenia podlegającego wzorcowaniu"));
    }
    // The refused record is still being inserted, so the user can correct it without typing it
    // again.
    EXPECT_EQ(dm.QWzorcowania.state(), kit::db::DatasetState::Insert);
    // The pending calibration is dropped before its item is deleted.
    dm.QWzorcowania.cancel();

    // Deleting the item takes its calibrations, and nothing that only refers to it.
    const int inUse = f.count("WYPZLEC");
    dm.TWyposazenie.remove();
    EXPECT_EQ(f.count("WZORCOWANIA", "NumerWyp", f.equipmentNo), 0);
    EXPECT_EQ(f.count("WYPZLEC"), inUse);
    // The 19 rows that list the item for methods stay and still carry its number.
    EXPECT_EQ(f.count("WYPDLAMETODY", "NrWyposazenia", f.equipmentNo), 19);
}

TEST_P(DataModuleOnEngines, SampleValuesAreDerivedOnSavingOnlyWhileEmpty)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    // The method's scope line is chosen first, so the workplace opened next is the one below it.
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("PS")));
    dm.DatasetNamed("TPylStZlecenie").open();
    dm.DatasetNamed("TPylStZlecenie").edit();
    // The flow belongs to the workplace, not to the sample, so it must be stored before a sample
    // is posted under it.
    dm.DatasetNamed("TPylStZlecenie").setValue("PrzeplywC", 2.0);
    dm.DatasetNamed("TPylStZlecenie").post();
    dm.DatasetNamed("TPylStWyniki").open();
    dm.DatasetNamed("TPylStCMas").open();
    dm.DatasetNamed("TPylStCMas").append();
    // Called before the test's own values are set, so it cannot overwrite them.
    testsupport::fillRequired(dm.DatasetNamed("TPylStCMas"));
    dm.DatasetNamed("TPylStCMas").setValue("Mo", 0.5);
    dm.DatasetNamed("TPylStCMas").setValue("Mk", 0.75);
    dm.DatasetNamed("TPylStCMas").setValue("CzasPob", 125.0);
    dm.DatasetNamed("TPylStCMas").post();
    // The numbers are chosen to come out exactly: Mk - Mo is 0.75 - 0.5 = 0.25, and 2.0 * 125 /
    // 1000 is also 0.25, so the quotient is 1.0.
    EXPECT_DOUBLE_EQ(dm.DatasetNamed("TPylStCMas").fieldByName("X").asFloat(), 1.0);
    dm.DatasetNamed("TPylStCMas").edit();
    // Working X out again would give (1.0 - 0.5) / 0.25 = 2.0, so finding 1.0 after the post shows
    // that a filled value is left alone.
    dm.DatasetNamed("TPylStCMas").setValue("Mk", 1.0);
    dm.DatasetNamed("TPylStCMas").post();
    EXPECT_DOUBLE_EQ(dm.DatasetNamed("TPylStCMas").fieldByName("X").asFloat(), 1.0);  // once stored, kept

    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("PD")));
    dm.DatasetNamed("TPylDiZlecenie").open();
    dm.DatasetNamed("TPylDiSKon").open();
    dm.DatasetNamed("TPylDiSKon").edit();
    dm.DatasetNamed("TPylDiSKon").setValue("Mo", 0.5);
    dm.DatasetNamed("TPylDiSKon").setValue("Mk", 0.375);
    dm.DatasetNamed("TPylDiSKon").post();
    // The difference runs the other way here: Mo - Mk = 0.5 - 0.375 = 0.125.
    EXPECT_DOUBLE_EQ(dm.DatasetNamed("TPylDiSKon").fieldByName("DM").asFloat(), 0.125);

    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("CS")));
    dm.DatasetNamed("TChemStZlecenie").open();
    dm.DatasetNamed("TChemStChWyniki").open();
    dm.DatasetNamed("TChStChMas").open();
    dm.DatasetNamed("TChStChMas").append();  // the workplace's short-term flow is empty
    testsupport::fillRequired(dm.DatasetNamed("TChStChMas"));
    dm.DatasetNamed("TChStChMas").setValue("Mo", 0.02);
    dm.DatasetNamed("TChStChMas").setValue("CzasPob", 15.0);
    dm.DatasetNamed("TChStChMas").post();
    // Without a flow there is no volume to divide by. The post must still succeed, and X reads as
    // 0.0.
    EXPECT_EQ(dm.DatasetNamed("TChStChMas").fieldByName("X").asFloat(), 0.0);
}

TEST_P(DataModuleOnEngines, TheTestReportQueryShowsTheStateAfterMeasuringAsAWord)
{
    DataModuleFixture f(true, GetParam());
    auto& dm = f.dm();
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("HS")));
    // Opened after the scope line is located, so it lists the equipment used for that line.
    dm.QWypZlecenia.open();
    ASSERT_EQ(dm.QWypZlecenia.recordCount(), 1);
    EXPECT_EQ(dm.QWypZlecenia.fieldByName("Nazwa").asString(), "Miernik poziomu dźwięku");
    EXPECT_EQ(dm.QWypZlecenia.fieldByName("DataWzorcow").asDate(), QDate(2024, 2, 10));
    // The report uses the word in small letters, while the equipment table of the order shows it
    // with a capital.
    EXPECT_EQ(dm.QWypZlecenia.fieldByName("StanPoPom").displayText(), "sprawny");
    dm.QNrSwiadectwa.open();
    EXPECT_EQ(dm.QNrSwiadectwa.fieldByName("NrSwiadectwa").asString(), "SW/7/2024");
}

// The delivery step: the database it creates opens with the program's schema and holds the
// delivered rows; it never replaces a database that is already there.
#include "shell/delivered_database.h"
#include "shell/schema.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "core/domain_list.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <iterator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace kit::db;

namespace {

// Gives an empty array when the file cannot be read, so the tests below assert that the first hash
// is not empty before they compare.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Compares the rows with the table definitions alone, without a database. The first loop goes from
// the row's values to the fields, the second from the table's required fields back to the row,
// since a value left out would not show in the first.
TEST(DeliveredRows, fitTheirTables)
{
    for (const auto& row : deliveredRows()) {
        const TableDef* t = tableDef(row.table);
        ASSERT_NE(t, nullptr) << row.table.toStdString();
        for (const auto& [name, value] : row.values) {
            SCOPED_TRACE((row.table + "." + name).toStdString());
            const FieldDef* f = t->field(name);
            ASSERT_NE(f, nullptr);
            // Such a field gets its number from the database, so a delivered row must not bring
            // one.
            EXPECT_NE(f->type, FieldType::AutoInc);
            // An empty value has no type or range to check; whether it may be empty is decided by
            // the loop over required fields.
            if (value.isNull())
                continue;
            if (f->type == FieldType::Text) {
                // The size is compared in characters of the QString, not in UTF-8 bytes: "Łódź"
                // counts as 4, not 7.
                EXPECT_LE(value.toString().size(), f->size) << "would be cut";
            }
            if (f->type == FieldType::Logical) {
                // The type must be exactly bool, as a number 1 or a text would also convert to
                // true.
                EXPECT_EQ(value.typeId(), QMetaType::Bool);
            }
            // The limits are optional, so each is read only where the definition has one.
            if (f->minValue) {
                EXPECT_GE(value.toDouble(), *f->minValue);
            }
            if (f->maxValue) {
                EXPECT_LE(value.toDouble(), *f->maxValue);
            }
        }
        for (const auto& f : t->fields)
            if (f.required) {
                // A required field that is listed with a null value counts as not given.
                const bool given = std::any_of(row.values.cbegin(), row.values.cend(),
                                               [&](const auto& v) { return v.first == f.name && !v.second.isNull(); });
                EXPECT_TRUE(given) << row.table.toStdString() << "." << f.name.toStdString() << " is required";
            }
    }
}

TEST(DeliveredRows, giveTheReportSectionsOfEveryReportDomainButPW)
{
    QStringList codes;
    int settingsRows = 0;
    for (const auto& row : deliveredRows()) {
        if (row.table == QLatin1String("USTAWIENIA"))
            ++settingsRows;
        if (row.table != QLatin1String("RaportMetody"))
            continue;
        for (const auto& [name, value] : row.values)
            if (name == QLatin1String("Dziedzina"))
                codes << value.toString();
    }
    EXPECT_EQ(settingsRows, 1);
    const QStringList expected{"CD", "CS", "GT", "PD", "PS", "HS", "HW", "DO", "DM",
                               "MU", "MG", "MZ", "OS", "OE", "WW", "WL"};
    // Compares order as well as content, so a moved, doubled or missing section fails here.
    EXPECT_EQ(codes, expected);
    for (const auto& code : codes) {
        EXPECT_NE(FindDomain(code), nullptr) << code.toStdString();
    }
}

// Every test gets a temporary folder of its own, and the data folder below it does not exist until
// the test creates it.
class DeliveredDatabase : public testing::Test {
protected:
    QTemporaryDir dir;
    QString dataFolder() const { return dir.filePath(QStringLiteral("Dane")); }
};

TEST_F(DeliveredDatabase, opensWithEveryTableTheSettingsRowAndTheReportSettings)
{
    createDeliveredDatabase(dataFolder());
    Database db(programSchema(), QStringLiteral("DeliveredCheck"));
    db.open(Connection::sqlite(dataFolder()));
    EXPECT_EQ(db.storedSchemaVersion(), schemaVersion());
    EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));

    // Names are compared in upper case, so a difference of case alone does not fail. Only absent
    // tables are looked for; additional ones pass.
    QSet<QString> present;
    for (const auto& name : db.tableNames())
        present.insert(name.toUpper());
    for (const auto& t : allTables()) {
        EXPECT_TRUE(present.contains(t.name.toUpper())) << t.name.toStdString();
    }

    Table ustawienia(db, QStringLiteral("USTAWIENIA"));
    ustawienia.open();
    // An assertion, because the fields read next belong to this one row.
    ASSERT_EQ(ustawienia.recordCount(), 1);
    ustawienia.first();
    EXPECT_EQ(ustawienia.fieldByName(QStringLiteral("FirstOpen")).value(), QVariant(true));
    EXPECT_TRUE(ustawienia.fieldByName(QStringLiteral("ArchiwizujData")).isNull());
    EXPECT_TRUE(ustawienia.fieldByName(QStringLiteral("KontrolujWPBData")).isNull());

    // The 16 rows of RaportMetody match the 16 domain codes expected above, while the client and
    // method tables start empty.
    for (const auto& [name, rows] : {std::pair{"RaportOgolne", 1}, {"RaportCialo", 1}, {"RaportCialoB", 1},
                                     {"RaportMetody", 16}, {"KLIENT", 0}, {"METODYBADLAB", 0}}) {
        Table t(db, QString::fromLatin1(name));
        t.open();
        EXPECT_EQ(t.recordCount(), rows) << name;
    }
    Table methodsTable(db, QStringLiteral("RaportMetody"));
    methodsTable.open();
    // A successful locate makes the found row current, and the next two checks read from it.
    ASSERT_TRUE(methodsTable.locate(QStringLiteral("Dziedzina"), QStringLiteral("OE")));
    EXPECT_EQ(methodsTable.fieldByName(QStringLiteral("OpisMetody")).value(), QVariant(true));
    EXPECT_FALSE(methodsTable.fieldByName(QStringLiteral("OpisMetodyText")).asString().isEmpty());
    // Comes last because it moves on from the row of "OE"; here the locate has to find nothing.
    EXPECT_FALSE(methodsTable.locate(QStringLiteral("Dziedzina"), QStringLiteral("PW")));
}

// The dust limits as the regulation publishes them (mg/m3); a fraction without a value stays empty.
TEST_F(DeliveredDatabase, holdsTheDustLimitsAsPublished)
{
    createDeliveredDatabase(dataFolder());
    Database db(programSchema(), QStringLiteral("DeliveredLimits"));
    db.open(Connection::sqlite(dataFolder()));
    // A null QVariant stands for a fraction that has no limit and must be stored as empty.
    const struct {
        const char* name;
        QVariant inhalable, respirable;
    } published[] = {
        {"Krzemionka krystaliczna: kwarc, krystobalit - frakcja respirabilna", QVariant(), 0.1},
        {"Pyły drewna - frakcja wdychalna", 2.0, QVariant()},
    };
    Table limits(db, QStringLiteral("O_NDSNDN"));
    limits.open();
    // Together with the lookup by name below, the count shows that there are no further rows.
    EXPECT_EQ(limits.recordCount(), int(std::size(published)));
    for (const auto& p : published) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(limits.locate(QStringLiteral("Nazwa"), QString::fromUtf8(p.name)));
        EXPECT_EQ(limits.fieldByName(QStringLiteral("Czynnik")).asString(), "P");
        for (const auto& [field, value] : {std::pair{"Wartosc1L", p.inhalable}, {"Wartosc2L", p.respirable}}) {
            const QVariant stored = limits.fieldByName(QString::fromLatin1(field)).value();
            // Emptiness is compared on its own because a null QVariant converts to 0.0: a stored 0
            // would otherwise pass for a missing limit.
            EXPECT_EQ(stored.isNull(), value.isNull()) << field;
            if (!value.isNull()) {
                EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble()) << field;
            }
        }
        EXPECT_EQ(limits.fieldByName(QStringLiteral("Jednostka1M")).asString(), "mg/m3");
        EXPECT_TRUE(limits.fieldByName(QStringLiteral("Wartosc3L")).isNull());
    }
}

TEST_F(DeliveredDatabase, refusesToReplaceAnExistingDatabase)
{
    createDeliveredDatabase(dataFolder());
    const QString file = Database::databaseFile(dataFolder());
    {
        // Adds a client, so that the file differs from a newly delivered one and a replacement
        // would change its hash. The block closes the database before the hash is taken.
        Database db(programSchema(), QStringLiteral("DeliveredChange"));
        db.open(Connection::sqlite(dataFolder()));
        Table clientNo(db, QStringLiteral("KLIENT"));
        clientNo.open();
        clientNo.append();
        clientNo.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Zakład Łódź"));
        clientNo.setValue(QStringLiteral("Adres"), QStringLiteral("ul. Żółta 1"));
        clientNo.post();
    }
    const QByteArray before = fileHash(file);
    // Two failed reads would give equal empty hashes, and the last comparison would then prove
    // nothing.
    ASSERT_FALSE(before.isEmpty());

    // Both overloads have to refuse, the one taking a folder and the one taking a connection.
    EXPECT_THROW(createDeliveredDatabase(dataFolder()), kit::Error);
    EXPECT_THROW(createDeliveredDatabase(Connection::sqlite(dataFolder())), kit::Error);
    EXPECT_EQ(fileHash(file), before);
}

TEST_F(DeliveredDatabase, theDeliveryToolCreatesOnceAndLeavesTheDatabaseOnTheNextRun)
{
    const QString tool = QStringLiteral(VESKARIN_BINARY_DIR "/veskarin-deliver");
    ASSERT_TRUE(QFile::exists(tool)) << "the delivery tool is built with the program: " << tool.toStdString();
    QDir().mkpath(dataFolder());
    EXPECT_EQ(QProcess::execute(tool, {dataFolder()}), 0);
    const QByteArray first = fileHash(Database::databaseFile(dataFolder()));
    ASSERT_FALSE(first.isEmpty());
    // Unlike createDeliveredDatabase, which throws when the database exists, the tool reports
    // success and leaves the file byte for byte the same.
    EXPECT_EQ(QProcess::execute(tool, {dataFolder()}), 0);
    EXPECT_EQ(fileHash(Database::databaseFile(dataFolder())), first);
    // Without a folder to deliver to, the tool has to end with an error code.
    EXPECT_NE(QProcess::execute(tool, {}), 0);

    // The sample laboratory's garment catalogue offers an entry under every filter.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("delivered"));
        db.setDatabaseName(Database::databaseFile(dataFolder()));
        ASSERT_TRUE(db.open());
        // DISTINCT gives each code once however many garments carry it, and the ordering makes the
        // list comparable with the fixed one below.
        QSqlQuery q(QStringLiteral("SELECT DISTINCT CzescCiala FROM O_CLOW ORDER BY CzescCiala"), db);
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        EXPECT_EQ(codes, (QStringList{"D", "G", "N", "S", "T", "Z"}));
    }
    // Has to follow the block, where the query and the connection object that used this name have
    // been destroyed.
    QSqlDatabase::removeDatabase(QStringLiteral("delivered"));
}

}  // namespace

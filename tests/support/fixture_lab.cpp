/*
 * Sets up a test's data module: the constructor points the connection globals at a new SQLite or
 * PostgreSQL database, creates the delivered database in it, then makes the module, registers the
 * domains and runs the module's creation step. With the laboratory asked for, sample data is added
 * and its keys are copied into the fixture. The destructor resets the module pointer and the alias
 * settings.
 */
#include "shell/program_modules.h"
#include "support/fixture_lab.h"

#include "shell/delivered_database.h"
#include "core/glob.h"
#include "core/settings_file.h"

namespace testsupport {

void fillRequired(kit::db::Dataset& d)
{
    FillRequired(d);
}

int addRecord(kit::db::Dataset& d, const QList<std::pair<QString, QVariant>>& values)
{
    // A dataset opened here stays open; a caller that wants it closed again does that itself.
    if (!d.isOpen())
        d.open();
    d.append();
    for (const auto& [name, value] : values)
        d.setValue(name, value);
    fillRequired(d);
    d.post();
    return d.fieldByName(QStringLiteral("NumerRec")).asInteger();
}

void appendTree(DataModule& dm, kit::db::Dataset& d)
{
    AddTree(dm, d);
}

DataModuleFixture::DataModuleFixture(bool laboratory, kit::db::Engine engine)
{
    BazaSieciowa = false;
    UzyjAliasu = false;
    KatalogBazy.clear();
    if (engine == kit::db::Engine::PostgreSQL) {
        pg_ = std::make_unique<TestDatabase>(engine);
        createDeliveredDatabase(pg_->connection());
        DataModule::AliasConnection = pg_->connection();
        UzyjAliasu = true;
    } else {
        createDeliveredDatabase(folder.file(QStringLiteral("Dane")));
    }
    dm_ = NewDataModule();
    // The domains as the program's start registers them: the exchange, the registers and the copy
    // of descriptions read what each registered.
    InstallDomains();
    DataModule4 = dm_.get();
    dm_->DataModuleCreate();
    if (!laboratory)
        return;
    const SampleData p = FillSampleData(*dm_);
    clientNo = p.clientNo;
    secondClientNo = p.secondClientNo;
    orderNo = p.orderNo;
    secondOrderNo = p.secondOrderNo;
    otherOrderNo = p.otherOrderNo;
    methodByDomain = p.methodByDomain;
    personNo = p.personNo;
    secondPersonNo = p.secondPersonNo;
    equipmentNo = p.equipmentNo;
    secondEquipmentNo = p.secondEquipmentNo;
}

DataModuleFixture::~DataModuleFixture()
{
    // The module goes first, while its pointer and alias settings still stand; pg_ is destroyed
    // after this body, so the test database outlives the module.
    dm_.reset();
    DataModule4 = nullptr;
    UzyjAliasu = false;
    DataModule::AliasConnection = kit::db::Connection::postgres();
}

int DataModuleFixture::count(const QString& table)
{
    return dm_->Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + dm_->Database1.quoteName(table)).toInt();
}

int DataModuleFixture::count(const QString& table, const QString& linkField, int value)
{
    // Names cannot be bound, so both go quoted into the text; only the value is bound, as :v.
    return dm_->Database1
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v")
                    .arg(dm_->Database1.quoteName(table), dm_->Database1.quoteName(linkField)),
                {{QStringLiteral("v"), value}})
        .toInt();
}

}  // namespace testsupport

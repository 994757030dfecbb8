// A program folder with the delivered database and the data module connected to it, and the
// fixture laboratory built through the data module's datasets: a client whose names hold
// Polish letters, orders with scope lines of every domain, staff, equipment with calibrations,
// and one record at every level below each scope line.
#pragma once

#include "core/data_module.h"
#include "shell/sample_data.h"
#include "support/db_fixture.h"
#include "support/program_folder.h"

#include <QHash>
#include <QString>
#include <memory>

namespace testsupport {

class DataModuleFixture {
public:
    // `laboratory`: build the fixture laboratory too. On PostgreSQL the module connects through
    // the alias, to a schema of the fixture's own.
    explicit DataModuleFixture(bool laboratory = true, kit::db::Engine engine = kit::db::Engine::SQLite);
    ~DataModuleFixture();
    DataModuleFixture(const DataModuleFixture&) = delete;
    DataModuleFixture& operator=(const DataModuleFixture&) = delete;

    DataModule& dm() { return *dm_; }
    int count(const QString& table);
    int count(const QString& table, const QString& linkField, int value);

    ProgramFolder folder;
    // Keys of what the fixture laboratory holds.
    int clientNo = 0;        // "ZAKŁAD ŚLĄSKI ŻUBR": two orders
    int secondClientNo = 0;  // "Huta Łabędy": one order
    int orderNo = 0;         // the first client's order with a line of every domain
    int secondOrderNo = 0;
    int otherOrderNo = 0;                // the second client's order
    QHash<QString, int> methodByDomain;  // domain code -> method
    int personNo = 0, secondPersonNo = 0, equipmentNo = 0, secondEquipmentNo = 0;

private:
    std::unique_ptr<TestDatabase> pg_;
    std::unique_ptr<DataModule> dm_;
};

// Sets every empty required field of the record being edited to a value its type and range allow.
void fillRequired(kit::db::Dataset& d);
// Appends a record of these values to `d` (opening it if closed), fills the other required
// fields and posts it; its key.
int addRecord(kit::db::Dataset& d, const QList<std::pair<QString, QVariant>>& values);
// Appends one row to `d` (a detail takes its link from its master), fills it and posts it;
// then does the same for every dataset a delete of that row would empty, down to the last level.
void appendTree(DataModule& dm, kit::db::Dataset& d);

}  // namespace testsupport

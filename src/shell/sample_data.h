// The sample laboratory of a delivered database, which the first run tells the user may be
// deleted: the laboratory's data, staff, equipment with calibrations, a method of every domain,
// and clients whose orders hold scope lines of every domain with a record at every level below.
#pragma once

#include <QHash>
#include <QString>

class DataModule;
namespace kit::db {
class Dataset;
}

struct SampleData {
    int clientNo = 0;        // "ZAKŁAD ŚLĄSKI ŻUBR": two orders
    int secondClientNo = 0;  // "Huta Łabędy": one order
    int orderNo = 0;         // the first client's order with a line of every domain
    int secondOrderNo = 0;
    int otherOrderNo = 0;                // the second client's order
    QHash<QString, int> methodByDomain;  // domain code -> method
    int personNo = 0, secondPersonNo = 0, equipmentNo = 0, secondEquipmentNo = 0;
};

// Writes the sample through the data module's datasets and leaves the first client current.
SampleData FillSampleData(DataModule& dm);

// Sets every empty required field of the record being edited to a value its type and range allow.
void FillRequired(kit::db::Dataset& d);
// Appends one row to `d` (a detail takes its link from its master), fills it and posts it;
// then does the same for every dataset a delete of that row would empty, down to the last level.
void AddTree(DataModule& dm, kit::db::Dataset& d);

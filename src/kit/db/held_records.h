// Whether the records a dataset holds are still as stored: what is computed from them is
// written only while they are.
#pragma once

#include "kit/db/dataset.h"

namespace kit::db {

// Inside the running transaction: the first of the records `d` holds (0-based row; every record,
// or the current one alone) that is no longer as stored, another computer having saved or
// deleted it since it was read; -1 when each is. Every stored field is compared, so a record
// saved again with the same values is as stored. The records are locked until the transaction
// ends (PostgreSQL; SQLite's transaction keeps every other writer out), so none changes before
// the results computed from them are written. A dataset that cannot be written gives -1.
int firstChangedSinceRead(Dataset& d, bool currentOnly = false);

}  // namespace kit::db

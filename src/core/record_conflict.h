// Two computers on one database: what the user is asked when a save meets another computer's
// change of the same record, and the busy cursor shown while a save may wait for the other
// computer's lock.
#pragma once

namespace kit::db {
class RecordChangedError;
}

// Asks whether to reload the record as the other computer saved it or to keep editing, and does
// it on the refused dataset; true when the user keeps editing (the next save then writes over the
// other computer's values of the fields changed here).
bool ResolveRecordChange(const kit::db::RecordChangedError& e);

// Shows the busy cursor for as long as a write of the database runs (installed on the database layer).
void InstallBusyCursor();

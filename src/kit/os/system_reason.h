// The system's reason for a failed file operation as the user reads it: in Polish where it is one
// the user can act on (a full disk, a read-only disk, no right to write), the system's own words
// otherwise.
#pragma once

#include <QString>

namespace kit::os {

// By the error number the failing call left (errno).
QString systemReason(int error, const QString& systemText);

// By the system's words in another program's message ("pg_dump: ... No space left on device").
QString systemReasonIn(const QString& message);

}  // namespace kit::os

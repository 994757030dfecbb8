// Which file a name stands for on its disk: a file replaced by a rename keeps its name but not its
// identity, so a program holding the old file open can tell that the name now means another.
#pragma once

#include <QByteArray>

namespace kit::os {

// The device and file number of the file at `encodedPath` (QFile::encodeName); empty when no file
// is there, and on systems where a file held open cannot be replaced by a rename (Windows).
QByteArray fileIdentity(const QByteArray& encodedPath);

}  // namespace kit::os

// Every file the program writes is written whole: to a temporary file renamed into place,
// so a crash leaves the old file or the new one, never half of one.
#pragma once

#include <QByteArray>
#include <QString>

namespace kit::os {

// Throws kit::Error with a Polish message when the file cannot be written.
void writeFileWhole(const QString& path, const QByteArray& data);

}  // namespace kit::os

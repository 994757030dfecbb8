#include "kit/os/atomic_file.h"

#include "kit/error.h"

#include <QSaveFile>

namespace kit::os {

void writeFileWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw kit::Error(QStringLiteral("Nie można zapisać pliku %1. Sprawdź, czy plik i jego katalog nie są tylko do "
                                        "odczytu i czy na dysku jest wolne miejsce.\n%2")
                             .arg(path, file.errorString()));
}

}  // namespace kit::os

#include "kit/os/atomic_file.h"

#include "kit/error.h"
#include "kit/os/system_reason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kit::os {

namespace {

// The data must be on the disk before the rename makes it the file: a full disk often shows only
// here (a delayed allocation, a network share).
bool syncToDisk(int handle)
{
#ifdef Q_OS_WIN
    return ::_commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

}  // namespace

void writeFileWhole(const QString& path, const QByteArray& data)
{
    // Unbuffered, so that every write reaches the system and its failure is seen: QSaveFile does
    // not check the flush of its buffer at commit, and a small file on a full disk would be
    // renamed into place empty.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; ok && done < data.size();) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        ok = n > 0;
        done += n;
    }
    ok = ok && file.flush() && syncToDisk(file.handle());
    // Read at once: what follows may set it again.
    const int error = errno;
    const QString reason = systemReason(error, file.errorString());
    if (!ok)
        file.cancelWriting();
    if (!ok || !file.commit())
        throw kit::Error(QStringLiteral("Nie można zapisać pliku %1. Sprawdź, czy plik i jego katalog nie są tylko do "
                                        "odczytu i czy na dysku jest wolne miejsce.%2\n%3")
                             .arg(QDir::toNativeSeparators(path),
                                  QFileInfo::exists(path) ? QStringLiteral(" Plik pozostał taki, jaki był.") : QString(),
                                  ok ? systemReason(errno, file.errorString()) : reason));
}

}  // namespace kit::os

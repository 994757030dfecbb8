/*
 * Mounts a tmpfs of a set size on a temporary folder and writes filler files until little enough
 * is free; where mounting fails, the reason is kept as text.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <cerrno>
#include <cstring>
#endif

namespace testsupport {

SmallDisk::SmallDisk(qint64 size)
{
#ifdef Q_OS_LINUX
    const QByteArray options = "size=" + QByteArray::number(size);
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0)
        mounted_ = true;
    else
        why_ = QStringLiteral("no small disk can be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
    Q_UNUSED(size);
    why_ = QStringLiteral("a small disk is mounted on Linux only");
#endif
}

SmallDisk::~SmallDisk()
{
#ifdef Q_OS_LINUX
    // Detaching works even while files on the disk are open, and comes before dir_ removes the
    // folder.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
}

QString SmallDisk::file(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

qint64 SmallDisk::freeBytes() const
{
#ifdef Q_OS_LINUX
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
#else
    return -1;
#endif
}

void SmallDisk::leaveFree(qint64 bytes)
{
    // One filler file a call, written in pages until only `bytes` stay free.
    QFile filler(file(QStringLiteral("zajete-%1").arg(++fillers_)));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray page(4096, 'x');
    // Unbuffered pages show in freeBytes at once. Asking for 10000 with 12288 free writes one more
    // page and leaves 8192. A failed query gives -1, which ends the loop for any bytes from 0 up.
    while (freeBytes() > bytes && filler.write(page) == page.size()) {
    }
    filler.close();
}

}  // namespace testsupport

/*
 * Joins the device and inode numbers from `stat` as in "2049:131"; a symbolic link yields the
 * identity of its target.
 */
#include "kit/os/file_identity.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kit::os {

QByteArray fileIdentity(const QByteArray& encodedPath)
{
#ifdef Q_OS_UNIX
    struct stat s {};
    if (::stat(encodedPath.constData(), &s) != 0)
        return {};
    return QByteArray::number(qulonglong(s.st_dev)) + ':' + QByteArray::number(qulonglong(s.st_ino));
#else
    Q_UNUSED(encodedPath);
    return {};
#endif
}

}  // namespace kit::os

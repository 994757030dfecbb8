/*
 * The mark is an exclusive hold on an open file, so the file's existence alone proves nothing. The
 * constructor tries once, without waiting, and keeps the handle; -1 means not held. The static
 * query opens the path separately and sees whether a hold gets in its way.
 */
#include "kit/os/run_lock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kit::os {

#ifdef Q_OS_WIN

// Opened with no sharing: the system refuses any other opening until the handle closes.
RunLock::RunLock(const QString& path) : path_(path)
{
    // OPEN_ALWAYS also takes over a file left behind; the system deletes it when the handle
    // closes, even after a kill.
    HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        handle_ = reinterpret_cast<qintptr>(h);
}

RunLock::~RunLock()
{
    if (handle_ != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool RunLock::heldByLivingProcess(const QString& path)
{
    HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

#else

// An flock on the open file: the system drops it with the last descriptor of the process.
RunLock::RunLock(const QString& path) : path_(path)
{
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // after this process ends.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    handle_ = fd;
}

RunLock::~RunLock()
{
    // Without the lock, the file may be another run's mark and must stay.
    if (handle_ == -1)
        return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(int(handle_));
}

bool RunLock::heldByLivingProcess(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A separate opening conflicts even with this process's own lock; being shared, two queries do
    // not block each other.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

#endif

bool RunLock::held() const { return handle_ != -1; }

}  // namespace kit::os

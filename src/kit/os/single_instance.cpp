/*
 * Relies on QLockFile, which records its owner's process id in the file, so that a dead owner's
 * lock can be recognised and taken over. The constructor only settles the path and creates its
 * folder; acquire() takes the lock, and release() or destruction gives it up.
 */
#include "kit/os/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace kit::os {

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? sessionFolder() : folder;
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::sessionFolder()
{
    // The runtime folder belongs to one user; the session id, where the system gives one,
    // separates that user's logon sessions.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/veskarin-") + qEnvironmentVariable("USER", QStringLiteral("user"));
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    return session.isEmpty() ? base : base + QStringLiteral("/session-") + session;
}

bool SingleInstance::heldElsewhere() const
{
    // The probe below would fail against this object's own lock and report it as another's.
    if (lock_ && lock_->isLocked())
        return false;
    QLockFile probe(path_);
    // Zero turns off expiry by age, so a holder that runs for days keeps its lock.
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    // Other errors, such as a folder that cannot be written, do not count as held.
    return probe.error() == QLockFile::LockFailedError;
}

bool SingleInstance::acquire()
{
    if (held())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    return true;
}

void SingleInstance::release()
{
    lock_.reset();
}

bool SingleInstance::held() const
{
    return lock_ && lock_->isLocked();
}

}  // namespace kit::os

// A disk with a given number of bytes free: a small tmpfs mounted on a temporary folder and filled
// up to what is asked (Linux, as root). Where the machine cannot mount one, available() is false
// and the test says why it is skipped. The mount goes with the object.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class SmallDisk {
public:
    // A disk of `size` bytes (whole pages), empty.
    explicit SmallDisk(qint64 size = 4 * 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;

    // Fills the disk so that exactly `bytes` stay free (rounded down to whole pages).
    void leaveFree(qint64 bytes);
    qint64 freeBytes() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
    int fillers_ = 0;
};

}  // namespace testsupport

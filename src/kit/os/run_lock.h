// A mark that a run of this program is working in a folder: held while the object lives and let
// go by the system when the process ends, however it ends (a kill included), so that what a
// killed run left can be told from what a living one is using.
#pragma once

#include <QString>

namespace kit::os {

class RunLock {
public:
    // Creates the mark at `path` and holds it; held() is false when it cannot.
    explicit RunLock(const QString& path);
    ~RunLock();  // the mark goes with the object
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool held() const;

    // Whether a living process (this one included) holds the mark at `path`; false when no mark
    // is there or its holder is gone.
    static bool heldByLivingProcess(const QString& path);

private:
    QString path_;
    qintptr handle_ = -1;
};

}  // namespace kit::os

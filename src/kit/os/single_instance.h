// One instance per user's logon session, standing in for a named system mutex: a lock file
// in a folder of the user's session. A lock left by a process that died does not count.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace kit::os {

class SingleInstance {
public:
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance();

    // True when another live process of this session holds the name.
    bool heldElsewhere() const;
    // Takes the name for the life of this object; false when another process holds it.
    bool acquire();
    void release();
    bool held() const;

    const QString& lockPath() const { return path_; }
    // The folder of the current user's logon session.
    static QString sessionFolder();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace kit::os

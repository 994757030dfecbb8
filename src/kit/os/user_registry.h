// The current user's registry: values under a key of the user's root (on Windows the real
// registry, elsewhere a per-user settings file).
#pragma once

#include <QString>
#include <optional>

namespace kit::os {

class UserRegistry {
public:
    static void writeString(const QString& key, const QString& name, const QString& value);
    static std::optional<QString> readString(const QString& key, const QString& name);
    // Tests keep the values in a folder of their own.
    static void setFolderForTests(const QString& folder);
};

}  // namespace kit::os

/*
 * Keeps named strings under a key through QSettings, opened afresh on each call: the current
 * user's registry on Windows, an INI file of the user elsewhere, or a file in the test folder
 * while one is set.
 */
#include "kit/os/user_registry.h"

#include "kit/error.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace kit::os {
namespace {

QString g_testFolder;

std::unique_ptr<QSettings> open(const QString& key)
{
    if (!g_testFolder.isEmpty())
        return std::make_unique<QSettings>(QDir(g_testFolder).filePath(key + QStringLiteral(".conf")),
                                           QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + key, QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, key);
#endif
}

}  // namespace

void UserRegistry::writeString(const QString& key, const QString& name, const QString& value)
{
    auto s = open(key);
    s->setValue(name, value);
    // setValue may leave the change in memory; sync writes it out now, so that status() can report
    // a failure before the object goes.
    s->sync();
    if (s->status() != QSettings::NoError)
        throw kit::Error(QStringLiteral("Nie można zapisać wartości %1 w rejestrze.").arg(name));
}

std::optional<QString> UserRegistry::readString(const QString& key, const QString& name)
{
    auto s = open(key);
    // Tells a missing value from a stored empty one.
    if (!s->contains(name))
        return std::nullopt;
    return s->value(name).toString();
}

void UserRegistry::setFolderForTests(const QString& folder)
{
    g_testFolder = folder;
}

}  // namespace kit::os

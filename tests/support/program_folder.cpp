/*
 * Redirects the program's folder and its user registry to a temporary directory and resets the
 * settings globals, so that a test starts from defaults.
 */
#include "support/program_folder.h"

#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/os/user_registry.h"

#include <QDir>
#include <QFile>

namespace testsupport {

// The old folder is saved in the initializer, before the body replaces it.
ProgramFolder::ProgramFolder() : previous_(KatalogProgramu)
{
    QDir d(dir_.path());
    for (const char* sub : {"Dane", "SZABLONY/DOKUMENTY", "TEMP", "Help", "POMOC", "registry"})
        d.mkpath(QString::fromLatin1(sub));
    KatalogProgramu = dir_.path();
    // A fresh folder has no settings file: every setting at its default.
    HasloStartowe.clear();
    BazaSieciowa = false;
    KatalogBazy.clear();
    UzyjAliasu = false;
    KatalogRaportow.clear();
    TrybWordFont = 0;
    FrazaWordFont.clear();
    kit::os::UserRegistry::setFolderForTests(file(QStringLiteral("registry")));
}

ProgramFolder::~ProgramFolder()
{
    // Only the two folders are put back; the settings cleared by the constructor keep what the
    // test left in them.
    KatalogProgramu = previous_;
    kit::os::UserRegistry::setFolderForTests({});
}

QString ProgramFolder::file(const QString& relative) const
{
    return QDir(dir_.path()).filePath(relative);
}

void ProgramFolder::writeSettings(const QByteArray& bytes) const
{
    QFile f(file(QStringLiteral("Veskarin.INI")));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramFolder::settingsBytes() const
{
    QFile f(file(QStringLiteral("Veskarin.INI")));
    // A missing file and an empty one both give empty bytes; settingsExist tells them apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ProgramFolder::settingsExist() const
{
    return QFile::exists(file(QStringLiteral("Veskarin.INI")));
}

}  // namespace testsupport

/*
 * Hands a local file to the system's associated program, or to a process-wide replacement while
 * one is set.
 */
#include "kit/os/documents.h"

#include <QDesktopServices>
#include <QUrl>

namespace kit::os {
namespace {
Documents::Opener g_opener;
}

bool Documents::open(const QString& path)
{
    if (g_opener)
        return g_opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Documents::setOpenerForTests(Opener opener)
{
    g_opener = std::move(opener);
}

}  // namespace kit::os

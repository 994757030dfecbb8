/*
 * Finds the program's folder and joins paths to it as plain text.
 */
#include "kit/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kit::os {

QString programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

QString besideProgram(const QString& base, const QString& relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The join adds no separator, so `relative` must begin with one: on Unix "/opt/app" and
    // "\Dane" give "/opt/app/Dane".
    return QDir::toNativeSeparators(base + rel);
}

}  // namespace kit::os

// A temporary program folder laid out as the program expects it (Dane, SZABLONY, TEMP, Help,
// POMOC), made the program's folder for the life of the object.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;  // relative with "/" separators
    void writeSettings(const QByteArray& bytes) const;  // Veskarin.INI as given, byte for byte
    QByteArray settingsBytes() const;
    bool settingsExist() const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

}  // namespace testsupport

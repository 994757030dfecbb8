// The folder of the program file, without a trailing separator.
#pragma once

#include <QString>

namespace kit::os {

QString programFolder();

// A path beside the program written as the system writes it ("\Dane", "\SZABLONY\DOKUMENTY\"):
// the backslashes become this system's separators.
QString besideProgram(const QString& base, const QString& relative);

}  // namespace kit::os

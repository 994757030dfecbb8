// Windows-1250, the byte form of every file the program exchanges with the outside.
// Qt 6 has no such codec, so this is our own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kit::text {

// A character that Windows-1250 lacks is written as "?" (one per character, not per UTF-16 unit).
QByteArray toWin1250(QStringView text);
// The same appended to `out` (a document written line after line into one buffer).
void appendWin1250(QByteArray& out, QStringView text);
QString fromWin1250(const QByteArray& bytes);
// The same into `out`, whose room is kept for the next text.
void decodeWin1250(QByteArrayView bytes, QString& out);
// Appends the text as one line in one pass: each line break in it (CR LF, CR or LF) becomes a blank.
void appendWin1250Line(QByteArray& out, QStringView text);
// Whether the UTF-16 unit has a byte of its own in Windows-1250 (a surrogate never has).
bool inWin1250(char16_t unit);

// Line ends of files written for the outside are CR LF.
QByteArray toCrLf(const QByteArray& bytes);

}  // namespace kit::text

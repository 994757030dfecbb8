// Filling the table fragments of the test report: the placeholders of a line replaced in one
// pass from the left, so a value once put in is never searched again (a client named "<LP>"
// stays as typed), then the cut of long lines; and the value forms the tables share.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

// Placeholder name without its brackets ("NRTABELI") and the RTF text put in its place.
using PlaceholderValues = QHash<QString, QString>;

// Every placeholder of the table replaced wherever it stands; text around them and unknown
// placeholders stay as they are.
QString FillLines(const QString& line, const PlaceholderValues& values);

// Each line filled, cut at 255 characters before its last "{" or "\" (the rest cut again in its
// turn, never filled again) and appended to `output`.
void AppendFilled(const QStringList& fragment, const PlaceholderValues& values, QStringList& output);

// The minus sign of a number that follows a space or ";" in a value ("-20,0 -20,4") as the RTF
// non-breaking hyphen: a word processor may then not wrap the sign away from its number.
QString KeepSignsWithNumbers(const QString& value);
// Fixed notation with `decimals` decimals over at most 10 significant digits ("85,3").
QString FixedText(const QVariant& number, int decimals);
// Shortest general form ("0,5", "10", "5E-5").
QString GeneralText(const QVariant& number);
// An uncertainty: "(+" U ")" for the expanded one-sided mode 3, "±" U for any other mode.
QString UncertaintyText(const QVariant& number, int decimals, int mode);

}  // namespace report

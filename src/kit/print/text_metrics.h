// Text measured in page units (tenths of a millimetre), the same whatever device paints it.
#pragma once

#include "kit/print/page.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace kit::print {

struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    Unit lineHeight = 0;
};

FontMetrics metricsOf(const QFont& font);
double textWidth(const QFont& font, const QString& text);
// Breaks the text into lines no wider than `width`, only at spaces, a lone sign kept with the word
// after it; a word wider than a line stands whole on a line of its own. "\n" (or "\r\n") always
// breaks. `widest`, when given, receives the width of the widest word.
QStringList wrapText(const QFont& font, const QString& text, Unit width, double* widest = nullptr);
// The same, the font made smaller (by half points, to 5 pt at least) until the widest word fits.
QStringList fitText(QFont& font, const QString& text, Unit width);
// A font smaller for raised and lowered text.
QFont scriptFont(const QFont& font);

}  // namespace kit::print

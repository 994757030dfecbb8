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
// Breaks the text into lines no wider than `width`, at spaces where it can and inside a word
// that is wider than a line by itself; "\n" (or "\r\n") always breaks.
QStringList wrapText(const QFont& font, const QString& text, Unit width);
// A font smaller for raised and lowered text.
QFont scriptFont(const QFont& font);

}  // namespace kit::print

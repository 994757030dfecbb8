#include "kit/print/text_metrics.h"

#include "kit/print/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kit::print {
namespace {

// A device of 254 dots per inch: one dot is one page unit.
QPaintDevice& unitDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(10000);
        img.setDotsPerMeterY(10000);
        return img;
    }();
    return device;
}

const QFontMetricsF& fontMetrics(const QFont& font)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = font.key();
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        useFontStandIns();
        it = cache.insert(key, std::make_shared<QFontMetricsF>(font, &unitDevice()));
    }
    return **it;
}

}  // namespace

FontMetrics metricsOf(const QFont& font)
{
    const auto& fm = fontMetrics(font);
    return {fm.ascent(), fm.descent(), Unit(std::ceil(fm.height()))};
}

double textWidth(const QFont& font, const QString& text)
{
    return fontMetrics(font).horizontalAdvance(text);
}

namespace {

// The units a line may break between: the words, a lone sign ("-", "±") kept with the word after it.
QStringList unbreakable(const QString& paragraph)
{
    QStringList out;
    bool glue = false;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        if (glue)
            out.back() += QLatin1Char(' ') + word;
        else
            out.append(word);
        static const QString signs = QStringLiteral("-+±–−");
        glue = word.size() == 1 && signs.contains(word.front());
    }
    return out;
}

}  // namespace

QStringList wrapText(const QFont& font, const QString& text, Unit width, double* widest)
{
    const auto& fm = fontMetrics(font);
    // Words are measured once each; a line is as wide as its words and the spaces between them.
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    double most = 0;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        bool empty = true;
        for (const QString& word : unbreakable(paragraph)) {
            const double w = fm.horizontalAdvance(word);
            most = std::max(most, w);
            if (empty) {
                line = word;
                lineWidth = w;
                empty = false;
            } else if (lineWidth + space + w <= width) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + w;
            } else {
                // A word wider than the line takes a line of its own, whole: a word or a number
                // cut in two reads as two others ("0,00" over "4").
                lines.append(line);
                line = word;
                lineWidth = w;
            }
        }
        lines.append(line);
    }
    if (widest)
        *widest = most;
    return lines;
}

QStringList fitText(QFont& font, const QString& text, Unit width)
{
    double widest = 0;
    QStringList lines = wrapText(font, text, width, &widest);
    if (widest <= width || width <= 0)
        return lines;
    // Smaller by half a point at a time until the widest word fits, down to a size still read.
    const double floor = std::min(font.pointSizeF(), 5.0);
    QFont smaller = font;
    for (double size = font.pointSizeF() - 0.5; size >= floor && widest > width; size -= 0.5) {
        smaller.setPointSizeF(size);
        lines = wrapText(smaller, text, width, &widest);
        font = smaller;
    }
    return lines;
}

QFont scriptFont(const QFont& font)
{
    QFont f = font;
    f.setPointSizeF(std::max(1.0, font.pointSizeF() * 0.65));
    return f;
}

}  // namespace kit::print

#include "kit/print/text_metrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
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
    if (it == cache.constEnd())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(font, &unitDevice()));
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

QStringList wrapText(const QFont& font, const QString& text, Unit width)
{
    const auto& fm = fontMetrics(font);
    // Words are measured once each; a line is as wide as its words and the spaces between them.
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        bool empty = true;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const double w = fm.horizontalAdvance(word);
            if (empty) {
                line = word;
                lineWidth = w;
                empty = false;
            } else if (lineWidth + space + w <= width) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + w;
            } else {
                lines.append(line);
                line = word;
                lineWidth = w;
            }
            // A word wider than the line is broken where it must be.
            while (line.size() > 1 && lineWidth > width) {
                qsizetype fit = 1;
                while (fit < line.size() && fm.horizontalAdvance(line.left(fit + 1)) <= width)
                    ++fit;
                lines.append(line.left(fit));
                line = line.mid(fit);
                lineWidth = fm.horizontalAdvance(line);
            }
        }
        lines.append(line);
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

// Prepared pages: what a report's layout produces and what the preview and the printer paint.
// Every length is in tenths of a millimetre, so a page looks the same on any device.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace kit::print {

// A length on the page in tenths of a millimetre.
using Unit = int;

constexpr Unit mm(double millimetres)
{
    return Unit(millimetres >= 0 ? millimetres * 10 + 0.5 : millimetres * 10 - 0.5);
}
constexpr QRect mmRect(double x, double y, double width, double height)
{
    return QRect(mm(x), mm(y), mm(width), mm(height));
}
// A typographic point (1/72 inch) in units.
inline constexpr double unitsPerPoint = 254.0 / 72.0;

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QSizeF paperMm{210, 297};                 // the sheet as it stands in portrait
    Orientation orientation = Orientation::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};      // left, top, right, bottom of the page as printed

    static PageSetup a4(Orientation orientation = Orientation::Portrait, QMarginsF margins = {10, 10, 10, 10})
    {
        return PageSetup{{210, 297}, orientation, margins};
    }
    QSize size() const;        // the page as printed, orientation applied
    QRect printable() const;   // the page less its margins
};

enum class Script { Normal, Super, Sub };

enum class PageItemKind {
    Text,     // lines of text, one below the other, in `rect`
    Line,     // from rect's top left by its width and height (one of them 0)
    Box,      // a rectangle: filled with `fill` when valid, framed when penWidth > 0
    Picture,  // `image` scaled into rect, keeping its proportions
};

struct PageItem {
    PageItemKind kind = PageItemKind::Text;
    QRect rect;
    QString text;                 // wrapped lines joined by '\n'
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    Script script = Script::Normal;
    Unit lineHeight = 0;
    QColor color = Qt::black;     // text, line or frame
    QColor fill;                  // boxes; invalid for none
    Unit penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;  // lines and frames: solid, dotted, dashed
    QImage image;
    QString name;                 // the designed item's name, for tests and tracing
    QString band;                 // the name of the band that placed it
    bool repeated = false;        // a column heading again over the rows a page break carried on

    QStringList lines() const { return text.split(QLatin1Char('\n')); }
};

struct Page {
    QSize size;  // the page as printed
    std::vector<PageItem> items;

    // The first text item with this name / this text; nullptr when there is none.
    const PageItem* named(const QString& name) const;
    const PageItem* withText(const QString& text) const;
    QStringList texts() const;  // every text item's text, in placing order
};

}  // namespace kit::print

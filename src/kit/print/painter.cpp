/*
 * Draws a prepared page by multiplying its tenths of a millimetre by one scale factor, so screen
 * and printer differ only in that number. Items are drawn in list order, later ones over earlier
 * ones. The painter's state is saved first and restored at the end, so the caller's pen, font and
 * hints survive.
 */
#include "kit/print/painter.h"

#include "kit/print/fonts.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace kit::print {
namespace {

QRectF scaled(const QRect& r, double s)
{
    return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
}

// At least one device pixel wide, so thin lines survive small zooms: 3 units at 0.19 pixels per
// unit would be 0.57 and become 1. The flat cap ends a line exactly at its endpoints.
QPen penFor(const PageItem& item, double s)
{
    QPen pen(item.color);
    pen.setWidthF(std::max(1.0, item.penWidth * s));
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(item.penStyle);
    return pen;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double s)
{
    useFontStandIns();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    for (const auto& item : page.items) {
        switch (item.kind) {
        case PageItemKind::Box: {
            const QRectF r = scaled(item.rect, s);
            // Filled before it is framed, so that the frame stays on top of the colour.
            if (item.fill.isValid())
                painter.fillRect(r, item.fill);
            if (item.penWidth > 0) {
                painter.setPen(penFor(item, s));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case PageItemKind::Line: {
            painter.setPen(penFor(item, s));
            const QPointF from(item.rect.x() * s, item.rect.y() * s);
            painter.drawLine(from, from + QPointF(item.rect.width() * s, item.rect.height() * s));
            break;
        }
        case PageItemKind::Picture: {
            if (item.image.isNull())
                break;
            const QRectF box = scaled(item.rect, s);
            // Fitted inside the rectangle in its own proportions, then centred, leaving equal
            // space on two opposite sides.
            QSizeF size = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter.drawImage(target, item.image);
            break;
        }
        case PageItemKind::Text: {
            // The font's size on this device: its points at the page's scale.
            QFont font = item.font;
            // Qt turns points into pixels by the device's dpi, so that is divided out again. At 96
            // dpi and full size s is 96/254 and 10 points stay 10; at double zoom they become 20.
            font.setPointSizeF(std::max(0.5, item.font.pointSizeF() * unitsPerPoint * s * 72.0 / dpi));
            painter.setFont(font);
            painter.setPen(item.color);
            const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
            const QStringList lines = item.lines();
            for (int i = 0; i < lines.size(); ++i) {
                const QRectF line((item.rect.x()) * s, (item.rect.y() + i * item.lineHeight) * s,
                                  item.rect.width() * s, item.lineHeight * s);
                // Lines step down by lineHeight from the top, whatever vertical alignment the item
                // has. Not clipping keeps glyphs taller than their line whole.
                painter.drawText(line, int(h | Qt::AlignTop) | Qt::TextDontClip | Qt::TextSingleLine, lines[i]);
            }
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace kit::print

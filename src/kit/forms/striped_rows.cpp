#include "kit/forms/striped_rows.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace kit::forms {

StripedRowsDelegate::StripedRowsDelegate(const QColor& colour, QObject* parent)
    : QStyledItemDelegate(parent), colour_(colour)
{
}

QColor StripedRowsDelegate::backgroundFor(const QModelIndex& index, bool selected) const
{
    const int recordNumber = index.row() + 1;
    if (!selected && recordNumber % 2 == 1)
        return colour_;
    return {};
}

void StripedRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QColor bg = backgroundFor(index, option.state & QStyle::State_Selected);
    if (bg.isValid())
        painter->fillRect(option.rect, bg);
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    if (paintTextCell(*painter, cell))
        return;
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

// The style lays a cell's text out three times (its size for the places of check mark, icon and
// text, the text for eliding, the text to draw), each a shaping of the text. Fusion draws a
// table's item as the common style does: its panel, the text in the whole cell less a margin on
// either side, vertically aligned by the height of the laid out line, and the focus frame.
bool paintTextCell(QPainter& painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    if (!style || qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;  // another style, a style sheet or a proxy may draw items its own way
    constexpr auto drawnApart = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((option.features & drawnApart) || !option.icon.isNull() || option.text.contains(QChar::LineSeparator) ||
        option.text.contains(QLatin1Char('\n')))
        return false;
    // A table's item keeps its whole rect for the text (its decoration shown as selected).
    if (!option.showDecorationSelected || option.decorationPosition != QStyleOptionViewItem::Left)
        return false;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(option.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                            : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool oneLine = true;
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        oneLine = !layout.createLine().isValid();
    }
    layout.endLayout();
    if (!oneLine || (line.isValid() && line.naturalTextWidth() > textRect.width()))
        return false;  // wrapped or elided: the style's own way
    const QRect laid = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                           layout.boundingRect().size().toSize(), textRect);

    painter.save();
    painter.setClipRect(option.rect, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
    if (!option.text.isEmpty()) {
        QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter.setPen(option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        if (option.state & QStyle::State_Editing) {
            painter.setPen(option.palette.color(group, QPalette::Text));
            painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        layout.draw(&painter, QPointF(textRect.x(), laid.top()));
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    }
    painter.restore();
    return true;
}

}  // namespace kit::forms

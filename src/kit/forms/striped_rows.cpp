#include "kit/forms/striped_rows.h"

#include <QPainter>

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
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace kit::forms

// Odd-row striping of the read-only list grids: a cell of an unselected row whose record number
// (1-based) is odd gets the striping colour as its background, then draws as usual.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace kit::forms {

class StripedRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StripedRowsDelegate(const QColor& colour, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The background a cell gets before it is drawn (invalid: the ordinary one).
    QColor backgroundFor(const QModelIndex& index, bool selected) const;

private:
    QColor colour_;
};

// Draws a cell of text that fits on one line, neither checked nor decorated, as the style draws
// an item of a table, with its text laid out once instead of for each of the style's
// measurements. False, with nothing drawn, for any other cell or a style of its own drawing.
bool paintTextCell(QPainter& painter, const QStyleOptionViewItem& option);

}  // namespace kit::forms

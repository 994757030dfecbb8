/*
 * Guards what is typed into a results grid and prepares its list cells for display and
 * calculation. One event filter sits on the grid, on its viewport and on each widget later added
 * to the viewport, so a key is judged the same way whether the grid or an open editor receives it.
 * The column sets in ReadingsColumns decide both what may be typed and how a clicked cell is
 * shown.
 */
#include "domains/readings_grid.h"

#include "domains/calculation_frame.h"

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/number_keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>

namespace domains {

namespace {

// Watches the grid, its viewport (where cell editors are born) and every editor.
class ReadingsKeyFilter : public QObject {
public:
    ReadingsKeyFilter(kit::forms::DbGrid& grid, ReadingsColumns columns)
        : QObject(&grid), grid_(&grid), columns_(std::move(columns))
    {
        grid.installEventFilter(this);
        grid.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An editor is created as a child of the viewport, so this event is the chance to watch it
        // before it gets a key.
        if (event->type() == QEvent::ChildAdded && watched == grid_->viewport()) {
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                w->installEventFilter(this);
        } else if (event->type() == QEvent::KeyPress) {
            // Model columns count from 0, ReadingsColumns from 1.
            const int column = grid_->currentIndex().column() + 1;
            const bool filtered = columns_.isFiltered(column) || columns_.numbers.contains(column) ||
                                  columns_.digits.contains(column);
            // Must come before the refusal below, which would drop the "." with a beep.
            if (filtered && kit::forms::retypeDecimalPoint(watched, event))
                return true;
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys such as Tab and Enter type no character and pass. A whole number takes the
            // comma too, so that a fraction typed there is refused by its field, not made ten
            // times larger.
            const QChar c = text.isEmpty() ? QChar() : text[0];
            const bool refused = columns_.isFiltered(column) ? !listKeyAccepted(c)
                                 : filtered                  ? !(c.isDigit() || c == QLatin1Char(','))
                                                             : false;
            // Only printable characters are refused, so a control character such as the one Ctrl+C
            // carries still passes.
            if (!text.isEmpty() && c.isPrint() && refused) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<kit::forms::DbGrid> grid_;
    ReadingsColumns columns_;
};

}  // namespace

void setYellowTitles(kit::forms::DbGrid& grid)
{
    grid.horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: yellow; }"));
}

void installReadingsKeyFilter(kit::forms::DbGrid& grid, const ReadingsColumns& columns)
{
    // The grid is the filter's QObject parent and deletes it, so no pointer is kept.
    new ReadingsKeyFilter(grid, columns);
}

QString clickedCellText(int column, const QString& text, const ReadingsColumns& columns)
{
    // Tested first: a column that is in both sets is shown whole, not split.
    if (columns.texts.contains(column))
        return text;
    if (columns.isList(column))
        return RozbijOdczyty(text, columns.kept).join(QLatin1Char('\n'));
    return {};
}

std::vector<QStringList> rowTexts(kit::db::Dataset& d, const QStringList& fields)
{
    std::vector<QStringList> rows;
    for (const QVariantList& values : rowValues(d, fields)) {
        QStringList texts;
        for (const QVariant& v : values)
            texts << v.toString();
        rows.push_back(std::move(texts));
    }
    return rows;
}

}  // namespace domains

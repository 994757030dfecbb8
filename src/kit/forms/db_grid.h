// The grid over a data source: columns of fields, read-only lists with whole-row selection or
// editable tables, the current row kept in step with the dataset's current record both ways.
#pragma once

#include "kit/db/dataset_model.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QToolButton;

namespace kit::forms {

// A column: its field, title and width in pixels, with the settings some windows give it.
struct GridColumn {
    GridColumn(QString fieldName, QString columnTitle = {}, int pixels = -1)
        : field(std::move(fieldName)), title(std::move(columnTitle)), width(pixels)
    {
    }
    GridColumn& setReadOnly(bool on = true) { readOnly = on; return *this; }
    GridColumn& setPickList(QStringList values) { pickList = std::move(values); return *this; }
    GridColumn& setBold(bool on = true) { bold = on; return *this; }
    GridColumn& setBackground(QColor colour) { background = colour; return *this; }
    GridColumn& setAlignment(Qt::Alignment a) { alignment = a; return *this; }
    GridColumn& setBoldTitle(bool on = true) { boldTitle = on; return *this; }

    QString field;
    QString title;         // empty: the field's display label
    int width = -1;        // -1: the default
    bool readOnly = false;
    QStringList pickList;  // the values a cell offers to choose from
    bool bold = false;
    QColor background;     // invalid: the grid's own
    Qt::Alignment alignment = {};  // of the cells' text; none: the type's own (numbers right)
    bool boldTitle = false;
    std::function<void()> ellipsis;  // set with DbGrid::setEllipsis
};

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    void setDataSource(kit::db::DataSource* source);
    kit::db::DataSource* dataSource() const;
    kit::db::DatasetModel* datasetModel() const { return model_; }

    // Without columns every field of the dataset is shown.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }

    // Read-only grids select whole rows and never edit; editable ones pass typed text to the field.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // Odd record numbers of unselected rows are painted in this colour (invalid: no striping).
    void setStripeColour(const QColor& colour);
    QColor stripeColour() const { return stripe_; }

    // Deleting a row with Ctrl+Delete asks "Usunąć rekord?" first (editable grids).
    void setConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    // The width that shows every visible column whole: the columns, the row header, the frame and
    // room for the vertical scroll bar.
    int widthForColumns() const;
    // With `rows` above 0 the grid asks its window for every column whole and that many rows; 0
    // (the default): for what the view itself asks.
    void setShownRows(int rows);
    QSize sizeHint() const override;
    // Columns wider together than `width` (the grid's width on the screen) are narrowed toward it,
    // each no narrower than the longest word of its title, which wraps onto more lines instead;
    // 0: the columns as designed. Kept through every reset of the rows.
    void fitColumnsInto(int width);
    // The keyboard focus in the current row's first editable cell, where a new row's typing goes.
    void focusFirstEditableCell();

    // The dataset's current record as a 0-based row; -1 when there is none.
    int currentRecord() const;
    kit::db::Field* fieldAt(int column) const;
    // The current cell of the field's column shows a "..." button that runs `action`, after the
    // text being typed in a cell has gone to its field; its errors are reported.
    void setEllipsis(const QString& field, std::function<void()> action);
    // The "..." button of the current cell; hidden while that cell's column has no ellipsis.
    QToolButton* ellipsisButton() const { return ellipsis_; }
    using QTableView::edit;

signals:
    void currentRecordChanged(int row);
    void recordDoubleClicked();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    // Opening a cell's editor puts the record into editing; closing it unchanged cancels that.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void changeEvent(QEvent* event) override;
    // A click in a cell with a drop-down (a looked-up field, a pick list) opens its list.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Proxy;
    class Header;
    class ScrollBar;
    class Delegate;
    class Link;
    friend class Delegate;
    friend class Link;
    void writeOpenEditor();
    void dropOpenEditor();
    const GridColumn* columnAt(int index) const;
    void rebuildModel();
    void applyColumnLayout();
    void applyMode();
    void followDataset();
    void placeEllipsis();

    std::unique_ptr<Link> link_;
    kit::db::DataSource* source_ = nullptr;
    kit::db::DatasetModel* model_ = nullptr;
    Proxy* proxy_;
    Delegate* delegate_ = nullptr;
    QList<GridColumn> columns_;
    QColor stripe_;
    bool readOnly_ = true;
    bool confirmDelete_ = true;
    bool following_ = false;
    bool afresh_ = false;  // the rows were read again in place: placed as after a reset
    bool editStartedByEditor_ = false;
    bool refused_ = false;  // the cell editor's last text was refused by its field
    QToolButton* ellipsis_ = nullptr;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    int reported_ = -2;
    int shownRows_ = 0;
    int fitWidth_ = 0;
    void narrowColumns();
    QPersistentModelIndex pressed_;  // the cell a left button went down on
    // The width each column's title needs, as the header measured it with its font: every reset
    // of the model (each "Oblicz", each refresh) would lay the titles' texts out again.
    struct TitleWidth {
        QString title;
        int width;
    };
    std::vector<TitleWidth> titleWidths_;
    QFont titleFont_;
};

}  // namespace kit::forms

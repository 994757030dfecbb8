#include "kit/forms/db_grid.h"

#include <algorithm>
#include <optional>

#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/number_keys.h"
#include "kit/forms/striped_rows.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace kit::forms {

using kit::db::DatasetState;
using kit::db::Field;

// Between the view and the dataset model: a column's own read-only switch, and the errors of a
// write reported instead of thrown into the view.
class DbGrid::Proxy : public QIdentityProxyModel {
public:
    explicit Proxy(DbGrid& grid) : QIdentityProxyModel(&grid), grid_(grid) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        const GridColumn* column = grid_.columnAt(index.column());
        if (index.isValid() && (grid_.readOnly_ || (column && column->readOnly)))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        const GridColumn* column = grid_.columnAt(section);
        if (orientation == Qt::Horizontal && role == Qt::FontRole && column && column->boldTitle) {
            QFont bold = grid_.horizontalHeader()->font();
            bold.setBold(true);
            return bold;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        grid_.refused_ = false;
        try {
            return QIdentityProxyModel::setData(index, value, role);
        } catch (const std::exception& e) {
            grid_.refused_ = true;
            reportError(e);
            return false;
        }
    }

private:
    DbGrid& grid_;
};

// A header measures its sections' texts (the row numbers, the column titles) again whenever its
// size is asked after a change of the rows or of their data, a text layout for each of the first
// and the last hundred rows and for each title. A text's size stays what it was for the same font,
// style and settings: it is measured once and remembered. The grid's own model gives its rows their
// numbers and nothing else (no size, font or icon): the row header's size is then found from the
// numbers alone, without asking the model.
class DbGrid::Header : public QHeaderView {
public:
    Header(Qt::Orientation orientation, DbGrid& grid) : QHeaderView(orientation, &grid), grid_(grid)
    {
        // As the table's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    // As the header's own: the largest size of the first and the last hundred sections shown.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal && (int(defaultAlignment()) & Qt::TextWordWrap)) {
            // As tall as its tallest wrapped title now, whatever the header measured before.
            QSize hint = QHeaderView::sizeHint();
            int height = 0;
            for (int i = 0; i < count(); ++i)
                if (!isSectionHidden(i))
                    height = std::max(height, sectionSizeFromContents(i).height());
            hint.setHeight(height);
            return hint;
        }
        if (!numbered() || hiddenSectionCount() > 0)
            return QHeaderView::sizeHint();
        const int n = count();
        QSize hint(0, 0);
        int i = 0;
        for (; i < std::min(n, 100); ++i)
            hint = hint.expandedTo(sectionSizeFromContents(i));
        for (int j = n - 1; j >= std::max(i, n - 100); --j)
            hint = hint.expandedTo(sectionSizeFromContents(j));
        return hint;
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        // A wrapped title is as tall as its lines at its section's width.
        if (orientation() == Qt::Horizontal && (int(defaultAlignment()) & Qt::TextWordWrap)) {
            QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
            const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
            QFont f = font();
            if (const QVariant bold = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
                bold.isValid())
                f = bold.value<QFont>();
            const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
            const QRect lines = QFontMetrics(f).boundingRect(
                QRect(0, 0, std::max(1, sectionSize(logicalIndex) - margins), 10000), Qt::TextWordWrap, text);
            const int oneLine = QFontMetrics(f).height();
            size.setHeight(size.height() + std::max(0, lines.height() - oneLine));
            return size;
        }
        const QAbstractItemModel* m = model();
        const bool byNumber = numbered();
        if (!m || (!byNumber && (m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
                                 m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
                                 m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())))
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (sortShown_ != isSortIndicatorShown() || elide_ != textElideMode() || numbers_.size() > kMost ||
            texts_.size() > kMost) {
            numbers_.clear();
            texts_.clear();
            sortShown_ = isSortIndicatorShown();
            elide_ = textElideMode();
        }
        // A sorted section draws its indicator: measured apart.
        if (isSortIndicatorShown() && logicalIndex == sortIndicatorSection())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (byNumber)
            return remembered(numbers_, logicalIndex, logicalIndex);
        return remembered(texts_, m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(), logicalIndex);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
            numbers_.clear();
            texts_.clear();
        }
        QHeaderView::changeEvent(event);
    }

private:
    bool numbered() const { return orientation() == Qt::Vertical && model() && model() == grid_.proxy_; }
    template <class Key>
    QSize remembered(QHash<Key, QSize>& sizes, const Key& key, int logicalIndex) const
    {
        auto known = sizes.constFind(key);
        if (known != sizes.cend())
            return *known;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        sizes.insert(key, size);
        return size;
    }

    static constexpr qsizetype kMost = 4096;
    const DbGrid& grid_;
    mutable QHash<int, QSize> numbers_;  // by section: its number is the section's own
    mutable QHash<QString, QSize> texts_;
    mutable bool sortShown_ = false;
    mutable Qt::TextElideMode elide_ = Qt::ElideNone;
};

// A scroll bar repainted only when it would look otherwise. Rows read again (a filter, a refresh)
// change its range by a few rows, which seldom moves its handle by a pixel; a repaint of the bar
// repaints the frame and the windows behind it too.
class DbGrid::ScrollBar : public QScrollBar {
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

protected:
    void sliderChange(SliderChange change) override
    {
        const Look now = look();
        if (change != SliderOrientationChange && shownAs_ && *shownAs_ == now)
            return;
        shownAs_ = now;
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override
    {
        shownAs_ = look();
        QScrollBar::paintEvent(event);
    }

private:
    // What the style draws a bar by, its numbers apart: its parts' places, and whether it stands at
    // either end.
    struct Look {
        QRect slider, subPage, addPage;
        bool atStart, atEnd, empty;
        QStyle::State state;
        QStyle::SubControls active;
        bool operator==(const Look&) const = default;
    };
    Look look() const
    {
        QStyleOptionSlider o;
        initStyleOption(&o);
        auto part = [&](QStyle::SubControl c) { return style()->subControlRect(QStyle::CC_ScrollBar, &o, c, this); };
        return {part(QStyle::SC_ScrollBarSlider), part(QStyle::SC_ScrollBarSubPage), part(QStyle::SC_ScrollBarAddPage),
                o.sliderValue <= o.minimum, o.sliderValue >= o.maximum, o.minimum == o.maximum, o.state,
                o.activeSubControls};
    }
    std::optional<Look> shownAs_;
};

// Striping, the columns' own look, and the editors: a list for looked-up and pick-list columns,
// a line edit limited to the field's size and shaped by its edit mask for the others.
class DbGrid::Delegate : public StripedRowsDelegate {
public:
    Delegate(const QColor& stripe, DbGrid& grid) : StripedRowsDelegate(stripe, &grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = makeEditor(parent, option, index);
        grid_.editor_ = editor;
        grid_.editorIndex_ = index;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            combo->setCurrentIndex(combo->findText(text));
            if (combo->isEditable())
                combo->setEditText(text);
            return;
        }
        StripedRowsDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        StripedRowsDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The current cell's "..." stands over its right end: its text (a right-aligned number
        // above all) is drawn to the left of the button, not under it.
        if (grid_.ellipsis_ && grid_.ellipsis_->isVisible() && index == grid_.currentIndex()) {
            QStyleOptionViewItem left(option);
            left.rect.setRight(grid_.ellipsis_->geometry().left() - 1);
            StripedRowsDelegate::paint(painter, left, index);
            return;
        }
        StripedRowsDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        StripedRowsDelegate::initStyleOption(option, index);
        const GridColumn* column = grid_.columnAt(index.column());
        if (!column)
            return;
        if (column->bold)
            option->font.setBold(true);
        if (column->background.isValid())
            option->backgroundBrush = column->background;
        if (column->alignment)
            option->displayAlignment = column->alignment;
    }

private:
    // A cell is often narrower than its choices: the drop-down opens as wide as its longest item,
    // so that a choice reads whole rather than cut in its middle.
    static void showWholeItems(QComboBox& combo)
    {
        QAbstractItemView* list = combo.view();
        list->setTextElideMode(Qt::ElideNone);
        list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                              2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    }

    QWidget* makeEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const Field* field = grid_.fieldAt(index.column());
        const GridColumn* column = grid_.columnAt(index.column());
        if (field && field->isLookup()) {
            auto* combo = new QComboBox(parent);
            const auto* lookup = field->lookup();
            kit::db::Dataset* list = lookup->dataset;
            const Field* result = list && list->isOpen() ? list->findField(lookup->resultField) : nullptr;
            if (result)
                for (int r = 0; r < list->rowCount(); ++r)
                    combo->addItem(list->displayTextAt(r, *result));
            showWholeItems(*combo);
            return combo;
        }
        if (column && !column->pickList.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(column->pickList);
            showWholeItems(*combo);
            return combo;
        }
        QWidget* editor = StripedRowsDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && field) {
            if (field->type() == kit::db::FieldType::Text && field->size() > 0)
                line->setMaxLength(field->size());
            const QString mask = inputMaskFor(field->editMask());
            if (!mask.isEmpty())
                line->setInputMask(mask);
            if (field->type() == kit::db::FieldType::Float || field->type() == kit::db::FieldType::Integer)
                typeDecimalComma(line);
        }
        return editor;
    }

    DbGrid& grid_;
};

// Before a post or a move the text of an open cell editor goes to the field, as a bound edit's does,
// whoever posts (a navigator, a window's button, a close guard). A record cancelled under an open
// editor takes the editor with it: its text would otherwise start a new edit when it closes.
class DbGrid::Link : public kit::db::DataLink {
public:
    explicit Link(DbGrid& grid) : grid_(grid) {}
    void updateData() override { grid_.writeOpenEditor(); }
    void stateChanged() override
    {
        kit::db::Dataset* ds = dataset();
        if (ds && ds->state() == DatasetState::Browse)
            grid_.dropOpenEditor();
    }

private:
    DbGrid& grid_;
};

DbGrid::DbGrid(QWidget* parent) : QTableView(parent), link_(std::make_unique<Link>(*this)), proxy_(new Proxy(*this))
{
    setHorizontalHeader(new Header(Qt::Horizontal, *this));
    setVerticalHeader(new Header(Qt::Vertical, *this));
    setVerticalScrollBar(new ScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, this));
    setModel(proxy_);
    delegate_ = new Delegate(stripe_, *this);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsMovable(false);
    applyMode();
    connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        followDataset();
    });
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &DbGrid::followDataset);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &DbGrid::followDataset);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &DbGrid::followDataset);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit recordDoubleClicked(); });
    ellipsis_ = new QToolButton(viewport());
    ellipsis_->setObjectName(QStringLiteral("Ellipsis"));
    ellipsis_->setText(QStringLiteral("..."));
    ellipsis_->setFocusPolicy(Qt::NoFocus);
    ellipsis_->hide();
    connect(ellipsis_, &QToolButton::clicked, this, [this] {
        const GridColumn* column = columnAt(currentIndex().column());
        if (!column || !column->ellipsis)
            return;
        try {
            // What is being typed in a cell belongs to the record before the action reads it.
            writeOpenEditor();
            column->ellipsis();
        } catch (const std::exception& e) {
            reportError(e);
        }
    });
}

DbGrid::~DbGrid()
{
    // The view must not hear of the model's end.
    proxy_->setSourceModel(nullptr);
    delete model_;
}

void DbGrid::setDataSource(kit::db::DataSource* source)
{
    if (source_ == source && model_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    link_->setDataSource(source_);
    if (source_) {
        connect(source_, &kit::db::DataSource::currentChanged, this, &DbGrid::followDataset);
        connect(source_, &kit::db::DataSource::dataChanged, this, &DbGrid::followDataset);
        connect(source_, &QObject::destroyed, this, [this] {
            source_ = nullptr;
            link_->setDataSource(nullptr);
            rebuildModel();
        });
    }
    rebuildModel();
}

kit::db::DataSource* DbGrid::dataSource() const { return source_; }

void DbGrid::rebuildModel()
{
    kit::db::DatasetModel* old = model_;
    model_ = nullptr;
    if (source_) {
        model_ = new kit::db::DatasetModel(source_);
        QList<kit::db::DatasetModel::Column> columns;
        for (const GridColumn& c : columns_)
            columns.append({c.field, c.title});
        model_->setColumns(columns);
        model_->setEditable(!readOnly_);
        connect(model_, &kit::db::DatasetModel::rowsRefreshed, this, [this] {
            applyColumnLayout();
            afresh_ = true;
        });
        connect(model_, &kit::db::DatasetModel::currentRowChanged, this, &DbGrid::followDataset);
    }
    proxy_->setSourceModel(model_);
    delete old;
    applyColumnLayout();
    followDataset();
}

void DbGrid::setColumns(const QList<GridColumn>& columns)
{
    columns_ = columns;
    rebuildModel();
}

void DbGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->setEditable(!readOnly_);
    applyMode();
}

void DbGrid::applyMode()
{
    if (readOnly_) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        setSelectionBehavior(QAbstractItemView::SelectItems);
    }
}

void DbGrid::setStripeColour(const QColor& colour)
{
    stripe_ = colour;
    auto* replaced = delegate_;
    delegate_ = new Delegate(stripe_, *this);
    setItemDelegate(delegate_);
    delete replaced;
    viewport()->update();
}

const GridColumn* DbGrid::columnAt(int index) const
{
    return index >= 0 && index < columns_.size() ? &columns_[index] : nullptr;
}

int DbGrid::currentRecord() const { return model_ ? model_->currentRow() : -1; }

Field* DbGrid::fieldAt(int column) const { return model_ ? model_->fieldAt(column) : nullptr; }

void DbGrid::applyColumnLayout()
{
    // A reset of the model gives the header its default sizes again. A designed width is for the
    // screen font it was drawn with: a title that needs more gets what it needs, never cut.
    QHeaderView* header = horizontalHeader();
    if (header->font() != titleFont_) {
        titleWidths_.clear();
        titleFont_ = header->font();
    }
    for (int i = 0; i < columns_.size() && i < proxy_->columnCount(); ++i) {
        const int designed = columns_[i].width >= 0 ? columns_[i].width : header->defaultSectionSize();
        const QString title = proxy_->headerData(i, Qt::Horizontal).toString();
        if (size_t(i) >= titleWidths_.size())
            titleWidths_.resize(size_t(i) + 1, {{}, -1});
        TitleWidth& needed = titleWidths_[size_t(i)];
        if (header->isSectionHidden(i))
            needed = {{}, -1};  // measured as nothing
        else if (needed.width < 0 || needed.title != title)
            needed = {title, header->sectionSizeHint(i)};
        setColumnWidth(i, std::max(designed, needed.width));
    }
    narrowColumns();
}

void DbGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        titleWidths_.clear();
    QTableView::changeEvent(event);
    // A disabled grid still scrolls: its rows and columns out of sight can be read, not chosen.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            for (QWidget* w : {bar->parentWidget(), static_cast<QWidget*>(bar)})
                if (w && w != this) {
                    w->setAttribute(Qt::WA_Disabled, false);
                    w->update();
                }
}

void DbGrid::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                                 : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Opened on the release, so that the release does not choose from the list it opened.
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool clicked = event->button() == Qt::LeftButton && index.isValid() && index == pressed_;
    pressed_ = QPersistentModelIndex();
    if (!clicked || index != currentIndex() || state() == QAbstractItemView::EditingState || readOnly_)
        return;
    const Field* field = fieldAt(index.column());
    const GridColumn* column = columnAt(index.column());
    if (!(field && field->isLookup()) && !(column && !column->pickList.isEmpty()))
        return;
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor_.data()))
        combo->showPopup();
}

void DbGrid::setEllipsis(const QString& field, std::function<void()> action)
{
    for (GridColumn& c : columns_)
        if (c.field == field)
            c.ellipsis = action;
    placeEllipsis();
}

void DbGrid::placeEllipsis()
{
    if (!ellipsis_)
        return;  // the view lays itself out while the grid is being built
    const QModelIndex current = currentIndex();
    const GridColumn* column = columnAt(current.column());
    if (!current.isValid() || !column || !column->ellipsis) {
        ellipsis_->hide();
        return;
    }
    const QRect cell = visualRect(current);
    const int side = cell.height();
    ellipsis_->setGeometry(cell.right() - side + 1, cell.top(), side, side);
    ellipsis_->show();
    ellipsis_->raise();
}

void DbGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeEllipsis();
}

void DbGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEllipsis();
}

int DbGrid::widthForColumns() const
{
    int width = 0;
    for (int i = 0; i < proxy_->columnCount(); ++i)
        if (!isColumnHidden(i))
            width += columnWidth(i);
    if (verticalHeader()->isVisible())
        width += verticalHeader()->sizeHint().width();
    return width + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void DbGrid::setShownRows(int rows)
{
    shownRows_ = rows;
    updateGeometry();
}

QSize DbGrid::sizeHint() const
{
    if (shownRows_ <= 0)
        return QTableView::sizeHint();
    const QHeaderView* titles = horizontalHeader();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // Room for the horizontal scroll bar too: a screen narrower than the columns brings it.
    const int height = 2 * frameWidth() + (titles->isVisible() ? titles->sizeHint().height() : 0) +
                       shownRows_ * rowHeight + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {widthForColumns(), height};
}

void DbGrid::fitColumnsInto(int width)
{
    fitWidth_ = width;
    narrowColumns();
}

void DbGrid::narrowColumns()
{
    if (fitWidth_ <= 0 || widthForColumns() <= fitWidth_)
        return;
    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(header->defaultAlignment() | Qt::Alignment(Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    // No narrower than a title's longest word, nor than a number's usual few digits.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("00000,000"));
    std::vector<int> least, now;
    int all = 0, leastAll = 0;
    for (int i = 0; i < proxy_->columnCount(); ++i) {
        if (isColumnHidden(i)) {
            least.push_back(0);
            now.push_back(0);
            continue;
        }
        const GridColumn* column = columnAt(i);
        QFont f = header->font();
        f.setBold(column && column->boldTitle);
        int word = 0;
        for (const QString& w : proxy_->headerData(i, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
            word = std::max(word, QFontMetrics(f).horizontalAdvance(w));
        const int width = columnWidth(i);
        least.push_back(std::min(width, std::max(word + margins, digits)));
        now.push_back(width);
        all += width;
        leastAll += least.back();
    }
    // What the columns may take of the grid: all but its row numbers, frame and scroll bar.
    const int room = fitWidth_ - (widthForColumns() - all);
    // Each column gives up the same share of what it has beyond its least.
    const double keep = all > leastAll ? std::clamp(double(room - leastAll) / (all - leastAll), 0.0, 1.0) : 1.0;
    for (int i = 0; i < proxy_->columnCount(); ++i)
        if (!isColumnHidden(i))
            setColumnWidth(i, least[size_t(i)] + int((now[size_t(i)] - least[size_t(i)]) * keep));
    header->updateGeometry();
    updateGeometries();
    updateGeometry();
}

void DbGrid::focusFirstEditableCell()
{
    setFocus();
    const int row = currentRecord();
    if (row < 0 || row >= proxy_->rowCount())
        return;
    for (int column = 0; column < proxy_->columnCount(); ++column) {
        const QModelIndex cell = proxy_->index(row, column);
        if (!isColumnHidden(column) && (proxy_->flags(cell) & Qt::ItemIsEditable)) {
            setCurrentIndex(cell);
            scrollTo(cell);
            return;
        }
    }
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    placeEllipsis();
    if (following_ || !model_ || model_->isRefreshing() || !current.isValid() || current.row() == model_->currentRow())
        return;
    try {
        model_->setCurrentRow(current.row());
    } catch (const std::exception& e) {
        // A pending record that cannot be posted keeps the dataset where it was.
        reportError(e);
    }
    if (model_->currentRow() != current.row())
        followDataset();
}

void DbGrid::followDataset()
{
    const int row = model_ ? model_->currentRow() : -1;
    // Rows read again in place leave the current cell where a reset leaves it: none.
    const bool afresh = std::exchange(afresh_, false);
    const QModelIndex current = afresh ? QModelIndex() : currentIndex();
    following_ = true;
    if (row >= 0 && row < proxy_->rowCount()) {
        if (!current.isValid() || current.row() != row || !selectionModel()->isSelected(current)) {
            int column = current.isValid() ? current.column() : 0;
            while (column < proxy_->columnCount() - 1 && isColumnHidden(column))
                ++column;
            const QModelIndex target = proxy_->index(row, column);
            if (target != currentIndex() || !selectionModel()->isSelected(target))
                setCurrentIndex(target);
            scrollTo(target);
        }
    } else if (currentIndex().isValid()) {
        selectionModel()->clear();
    }
    following_ = false;
    if (row != reported_) {
        reported_ = row;
        emit currentRecordChanged(row);
    }
}

bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    kit::db::Dataset* ds = source_ ? source_->dataset() : nullptr;
    const bool opens = index.isValid() && ds && ds->isOpen() && state() != QAbstractItemView::EditingState &&
                       (proxy_->flags(index) & Qt::ItemIsEditable) &&
                       (trigger == QAbstractItemView::AllEditTriggers || (trigger & editTriggers()));
    const bool browsing = ds && ds->state() == DatasetState::Browse;
    if (!opens || !browsing)
        return QTableView::edit(index, trigger, event);
    // The edit starts before the editor exists: the model may be read again meanwhile.
    const int row = index.row();
    const int column = index.column();
    try {
        if (!source_->edit())
            return false;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    editStartedByEditor_ = true;
    const QModelIndex again = proxy_->index(row, column);
    if (currentIndex() != again) {
        following_ = true;
        setCurrentIndex(again);
        following_ = false;
    }
    if (QTableView::edit(again, trigger, event))
        return true;
    editStartedByEditor_ = false;
    return false;
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A text the field refused stays in its cell, with the cursor, to be put right: Enter or Tab
    // would otherwise carry the next keys into the next cells.
    if (std::exchange(refused_, false) && hint != QAbstractItemDelegate::RevertModelCache && editor) {
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    QTableView::closeEditor(editor, hint);
    editor_.clear();
    if (!editStartedByEditor_)
        return;
    editStartedByEditor_ = false;
    // An editor left without a change leaves no record in editing behind.
    kit::db::Dataset* ds = source_ ? source_->dataset() : nullptr;
    if (ds && ds->isOpen() && ds->state() != DatasetState::Browse && !ds->isModified())
        ds->cancel();
}

void DbGrid::writeOpenEditor()
{
    if (state() != QAbstractItemView::EditingState || !editor_ || !editorIndex_.isValid() || !model_)
        return;
    QVariant text;
    if (auto* combo = qobject_cast<QComboBox*>(editor_))
        text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor_))
        text = line->text();
    else
        return;
    // Written here rather than through the view, so that a text that is no value refuses the post.
    model_->setData(proxy_->mapToSource(editorIndex_), text, Qt::EditRole);
    editStartedByEditor_ = false;
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

void DbGrid::dropOpenEditor()
{
    if (state() != QAbstractItemView::EditingState || !editor_)
        return;
    editStartedByEditor_ = false;
    closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    kit::db::Dataset* ds = source_ ? source_->dataset() : nullptr;
    if (!readOnly_ && ds && ds->isOpen() && state() != QAbstractItemView::EditingState) {
        const bool editing = ds->state() == DatasetState::Edit || ds->state() == DatasetState::Insert;
        if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
            event->accept();
            if (!confirmDelete_ || askDeleteRecord()) {
                try {
                    ds->remove();
                } catch (const std::exception& e) {
                    reportError(e);
                }
            }
            return;
        }
        if (event->key() == Qt::Key_Escape && editing) {
            event->accept();
            ds->cancel();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

}  // namespace kit::forms

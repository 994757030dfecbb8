#include "kit/forms/window_size.h"

#include "kit/forms/db_grid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kit::forms {

namespace {

// Sizes its window on the first show, when everything the window's builders added is in its
// layout and polished, and then leaves the window to the user.
class FitOnFirstShow : public QObject {
public:
    FitOnFirstShow(QWidget& window, int rows) : QObject(&window), window_(window), rows_(rows)
    {
        setObjectName(QStringLiteral("FitToGrids"));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            fit();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const QList<DbGrid*> grids = window_.findChildren<DbGrid*>();
        for (DbGrid* grid : grids)
            grid->setShownRows(rows_);
        QLayout* layout = window_.layout();
        if (layout)
            layout->activate();
        QSize wanted = window_.sizeHint().expandedTo({widthForCaption(window_), 0});
        if (window_.testAttribute(Qt::WA_Resized))
            wanted = wanted.expandedTo(window_.size());
        QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (const QScreen* on = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen()) {
            // The frame the window manager draws around it stands within the screen too.
            const QStyle* style = window_.style();
            const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window_);
            const int border = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window_);
            room = on->availableGeometry().size() - QSize(border, titleBar + border);
        }
        wanted = wanted.boundedTo(room);
        window_.resize(wanted);
        // Columns the screen cannot hold side by side are narrowed, their titles wrapped.
        if (layout) {
            layout->activate();
            for (DbGrid* grid : grids)
                if (grid->isVisibleTo(&window_) && grid->widthForColumns() > grid->width())
                    grid->fitColumnsInto(grid->width());
        }
        // Grids under stretch factors share the height by them, not by what each asks: what a grid
        // still lacks is added until each has its rows or the screen is full.
        for (int round = 0; layout && round < 4; ++round) {
            layout->activate();
            int lacking = 0;
            for (DbGrid* grid : grids)
                if (grid->isVisibleTo(&window_))
                    lacking += std::max(0, grid->sizeHint().height() - grid->height());
            if (lacking == 0 || wanted.height() >= room.height())
                break;
            wanted.setHeight(std::min(wanted.height() + lacking, room.height()));
            window_.resize(wanted);
        }
        // A dialog is placed after this, by its size (over its owner, within the screen).
    }

    QWidget& window_;
    int rows_;
};

}  // namespace

void fitToGrids(QWidget& window, int rows)
{
    window.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    // A family's window and the domain's window built on it may both ask: one fit serves.
    const QString marker = QStringLiteral("FitToGrids");
    if (!window.findChild<QObject*>(marker, Qt::FindDirectChildrenOnly))
        new FitOnFirstShow(window, rows);
}

int widthForCaption(const QWidget& window)
{
    QFont title = window.font();
    title.setBold(true);
    // The icon before the caption and the buttons after it.
    constexpr int iconAndButtons = 160;
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + iconAndButtons;
}

}  // namespace kit::forms

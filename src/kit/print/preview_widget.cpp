/*
 * A scroll area around a canvas that paints the current page, its shadow and a grey border.
 * Changes of pages, page number or zoom go through updateCanvas(), which resizes the canvas, and
 * then emit their signals, so listeners see the new state. The canvas keeps no state of its own
 * and reads it from the widget at each paint.
 */
#include "kit/print/preview_widget.h"

#include "kit/print/painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace kit::print {
namespace {
constexpr int margin = 12;  // grey border around the sheet, in pixels
}

class PreviewWidget::Canvas : public QWidget {
public:
    explicit Canvas(PreviewWidget& owner) : QWidget(&owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        // Page number 0 means there are no pages, and the index below would be out of range.
        if (owner_.pageNumber() == 0)
            return;
        const Page& page = owner_.pages()[size_t(owner_.pageNumber() - 1)];
        const double s = owner_.pixelsPerUnit();
        const QRectF sheet(margin, margin, page.size.width() * s, page.size.height() * s);
        p.fillRect(sheet.translated(3, 3), Qt::darkGray);
        p.fillRect(sheet, Qt::white);
        p.translate(sheet.topLeft());
        paintPage(p, page, s);
    }

private:
    PreviewWidget& owner_;
};

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(*this))
{
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    updateCanvas();
}

PreviewWidget::~PreviewWidget() = default;

// Goes back to page 1 and keeps the zoom. pageChanged is emitted even if the number was 1 before,
// because the page behind it is new.
void PreviewWidget::setPages(std::vector<Page> pages)
{
    pages_ = std::move(pages);
    page_ = pages_.empty() ? 0 : 1;
    updateCanvas();
    emit pageCountChanged(pageCount());
    emit pageChanged(page_);
}

void PreviewWidget::setPageNumber(int number)
{
    const int n = pages_.empty() ? 0 : std::clamp(number, 1, pageCount());
    if (n == page_)
        return;
    page_ = n;
    updateCanvas();
    emit pageChanged(page_);
}

void PreviewWidget::setZoom(int percent)
{
    const int z = std::clamp(percent, minZoom, maxZoom);
    if (z == zoom_)
        return;
    zoom_ = z;
    updateCanvas();
    emit zoomChanged(zoom_);
}

// An inch is 254 units, so at 96 dpi and 100 percent a unit is about 0.378 pixels.
double PreviewWidget::pixelsPerUnit() const
{
    return logicalDpiX() / 254.0 * zoom_ / 100.0;
}

// Falls back to the default page setup without pages, so the zoom sums never divide by zero for
// want of a page.
QSize PreviewWidget::pageSize() const
{
    if (page_ > 0)
        return pages_[size_t(page_ - 1)].size;
    return PageSetup().size();
}

// The tighter of the two directions decides. The extra 3 pixels are the sheet's shadow, and
// rounding down keeps the page from just overflowing the view.
void PreviewWidget::zoomToFit()
{
    const QSize view = maximumViewportSize() - QSize(2 * margin + 3, 2 * margin + 3);
    const QSize page = pageSize();
    const double atHundred = logicalDpiX() / 254.0;
    const double z = 100.0 * std::min(view.width() / (page.width() * atHundred), view.height() / (page.height() * atHundred));
    setZoom(int(std::floor(z)));
}

// Leaves room for the vertical scroll bar in advance; otherwise its appearance would narrow the
// view and bring up a horizontal one.
void PreviewWidget::zoomToWidth()
{
    const int view = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 2 * margin - 3;
    const double atHundred = logicalDpiX() / 254.0;
    setZoom(int(std::floor(100.0 * view / (pageSize().width() * atHundred))));
}

void PreviewWidget::updateCanvas()
{
    const QSize page = pageSize();
    const double s = pixelsPerUnit();
    // An A4 page 2100 units wide at 96 dpi and 100 percent takes 794 pixels, plus 27 for borders
    // and shadow: 821.
    canvas_->resize(int(std::ceil(page.width() * s)) + 2 * margin + 3, int(std::ceil(page.height() * s)) + 2 * margin + 3);
    canvas_->update();
}

}  // namespace kit::print

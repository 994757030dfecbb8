// Shows one prepared page at a time at a zoom in percent (100 = the paper's real size on the
// screen), with fit-to-page and fit-to-width.
#pragma once

#include "kit/print/page.h"

#include <QScrollArea>
#include <vector>

namespace kit::print {

class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int minZoom = 10;
    static constexpr int maxZoom = 400;

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setPages(std::vector<Page> pages);  // shows page 1
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    int pageNumber() const { return page_; }  // 1-based; 0 without pages
    void setPageNumber(int number);           // kept within the pages there are

    int zoom() const { return zoom_; }
    void setZoom(int percent);  // kept within minZoom..maxZoom
    void zoomToFit();           // the whole page in view
    void zoomToWidth();         // the page's width fills the view

    // Device pixels per page unit at the current zoom.
    double pixelsPerUnit() const;

signals:
    void pageChanged(int number);
    void pageCountChanged(int count);
    void zoomChanged(int percent);

private:
    class Canvas;
    void updateCanvas();
    QSize pageSize() const;
    Canvas* canvas_;
    std::vector<Page> pages_;
    int page_ = 0;
    int zoom_ = 100;
};

}  // namespace kit::print

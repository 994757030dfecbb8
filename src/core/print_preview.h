// `TWydruk` — the print preview "Podgląd wydruku." (PrintPreview, global Wydruk): the pages of one printout, page moves, zoom and printing
// by page range; and the print path through which every print command of the program shows it.
#pragma once

#include "kit/print/preview_widget.h"
#include "kit/print/report.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QStatusBar;
class QToolButton;

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    kit::print::PreviewWidget* QRPreview1 = nullptr;  // the prepared pages
    QLabel* Label7 = nullptr;                         // the printout's title, last field of the status bar

    QComboBox* Zoom() const { return zoom_; }
    QToolButton* ZoomIn() const { return zoomIn_; }
    QToolButton* Pomniejsz() const { return zoomOut_; }
    QPushButton* ToWidth() const { return toWidth_; }
    QPushButton* ToPage() const { return toPage_; }
    QPushButton* Pierwsza() const { return first_; }
    QPushButton* Poprzednia() const { return previous_; }
    QPushButton* NextWidget() const { return next_; }
    QPushButton* Ostatnia() const { return last_; }
    QPushButton* Drukuj() const { return print_; }
    QPushButton* Zamknij() const { return close_; }
    QLabel* PageField() const { return pageField_; }
    QLabel* PagesField() const { return pageCountField_; }
    QLabel* SizeField() const { return sizeField_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kZoomEntries = 8;  // the designed entries of the zoom box
    int fit_ = 0;                           // 1: whole page, 2: page width, 0: a percentage
    void refreshPages();
    void refreshSize();
    void chooseZoom(int index);
    void printClick();

    QComboBox* zoom_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QPushButton* toWidth_;
    QPushButton* toPage_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
    QPushButton* close_;
    QStatusBar* statusBar_;
    QLabel* pageField_;
    QLabel* pageCountField_;
    QLabel* sizeField_;
    std::unique_ptr<QPrinter> printer_;  // keeps the printer chosen while the preview is open
};

inline PrintPreview* Wydruk = nullptr;

// A printout: a frame owned by the preview holding its report, QuickRep1. Printouts derive
// from it; their constructors take the preview as owner, open what they print and lay the
// report out.
class PrintFrame : public QObject {
    Q_OBJECT
public:
    explicit PrintFrame(QObject* owner) : QObject(owner) {}
    kit::print::Report& report() { return QuickRep1; }

protected:
    kit::print::Report QuickRep1;
};

namespace printing {
// The print path itself: `create` creates the printout (owned by the preview) and gives its
// report; `release` frees it and clears its reference.
void PrintPath(const std::function<kit::print::Report&(PrintPreview& ownerWindow)>& create,
               const std::function<void()>& release);
}  // namespace printing

// The print path of every print command: the main window's progress bar; the refusal while a
// preview exists; the preview, then the printout into `printReport` (when empty) owned by it,
// prepared, handed to the preview, titled and shown modally; then the printout, the preview and
// the bar are freed, also when a step fails, whose error then passes on to the caller.
template <class Raport>
void ShowPrintPreview(Raport*& printReport)
{
    printing::PrintPath(
        [&printReport](PrintPreview& ownerWindow) -> kit::print::Report& {
            if (!printReport)
                printReport = new Raport(&ownerWindow);
            return printReport->report();
        },
        [&printReport] {
            Raport* r = printReport;
            printReport = nullptr;
            delete r;
        });
}

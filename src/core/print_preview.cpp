/*
 * Shows a report page by page in a modal window and prints it. PrintPath runs the whole course: it
 * builds the window, has the caller create the report, prepares it, hands its pages to QRPreview1
 * and waits until the window closes. The controls change QRPreview1 first and then read page and
 * zoom back from it into the status bar. fit_ records how the zoom was chosen: 0 by percentage, 1
 * whole page, 2 page width.
 */
#include "core/print_preview.h"

#include "core/progress_hook.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/print/printing.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    // A push button in a dialog is auto-default unless told otherwise; without this an Enter
    // pressed elsewhere in the window could start one of them.
    b->setAutoDefault(false);
    return b;
}

QToolButton* iconButton(const QString& icon, QStyle::StandardPixmap fallback, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(icon, parent->style()->standardIcon(fallback)));
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TWydruk"));
    setWindowTitle(QStringLiteral("Podgląd wydruku."));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    setMinimumSize(800, 600);
    setWindowState(Qt::WindowMaximized);

    QRPreview1 = new kit::print::PreviewWidget(this);
    QRPreview1->setZoom(80);

    auto* panel = new QWidget(this);
    panel->setFixedWidth(181);
    auto* v = new QVBoxLayout(panel);
    zoom_ = new QComboBox(panel);
    zoom_->setEditable(false);
    zoom_->addItems({QStringLiteral("Cała strona"), QStringLiteral("Do szerokości"), QStringLiteral("50%"),
                     QStringLiteral("80%"), QStringLiteral("100%"), QStringLiteral("120%"), QStringLiteral("140%"),
                     QStringLiteral("160%")});
    zoom_->setCurrentIndex(4);
    zoom_->setToolTip(QStringLiteral("Powiększenie X%"));
    v->addWidget(zoom_);

    auto* zoomButtons = new QHBoxLayout;
    zoomIn_ = iconButton(QStringLiteral("zoom-in"), QStyle::SP_ArrowUp, QStringLiteral("Powiększ widok"), panel);
    zoomOut_ = iconButton(QStringLiteral("zoom-out"), QStyle::SP_ArrowDown, QStringLiteral("Pomniejsz widok"), panel);
    zoomButtons->addWidget(zoomIn_);
    zoomButtons->addWidget(zoomOut_);
    zoomButtons->addStretch();
    v->addLayout(zoomButtons);

    toWidth_ = button(QStringLiteral("Do szerokości"), QStringLiteral("Do szerokości"), panel);
    toPage_ = button(QStringLiteral("Do strony"), QStringLiteral("Cała strona"), panel);
    first_ = button(QStringLiteral("Pierwsza"), QStringLiteral("Pierwsza strona"), panel);
    previous_ = button(QStringLiteral("&Poprzednia"), QStringLiteral("Poprzednia strona"), panel);
    next_ = button(QStringLiteral("&Następna"), QStringLiteral("Następna strona"), panel);
    last_ = button(QStringLiteral("Ostatnia"), QStringLiteral("Ostatnia strona"), panel);
    print_ = button(QStringLiteral("&Drukuj"), QStringLiteral("Drukuj dokument"), panel);
    QFont boldFont = print_->font();
    boldFont.setBold(true);
    print_->setFont(boldFont);
    close_ = button(QStringLiteral("&Zamknij"), QStringLiteral("Zamknij podgląd."), panel);
    for (QPushButton* b : {toWidth_, toPage_, first_, previous_, next_, last_, print_})
        v->addWidget(b);
    // The stretch pushes the close button to the bottom of the panel, apart from the others, which
    // is why the loop above leaves it out.
    v->addStretch();
    v->addWidget(close_);

    statusBar_ = new QStatusBar(this);
    statusBar_->setFixedHeight(25);
    statusBar_->setSizeGripEnabled(false);
    pageField_ = new QLabel(statusBar_);
    pageCountField_ = new QLabel(statusBar_);
    sizeField_ = new QLabel(statusBar_);
    Label7 = new QLabel(statusBar_);
    statusBar_->addWidget(pageField_);
    statusBar_->addWidget(pageCountField_);
    statusBar_->addWidget(sizeField_);
    statusBar_->addWidget(Label7, 1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(QRPreview1, 1);
    middle->addWidget(panel);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addLayout(middle, 1);
    window->addWidget(statusBar_);

    // activated comes only from a choice by the user, so the index set by refreshSize does not
    // come back here as a new zoom.
    connect(zoom_, &QComboBox::activated, this, &PrintPreview::chooseZoom);
    connect(zoomIn_, &QToolButton::clicked, this, [this] {
        // Has to be cleared before refreshSize, which would otherwise go on showing the fit entry
        // instead of the percentage.
        fit_ = 0;
        QRPreview1->setZoom(QRPreview1->zoom() + 5);
        refreshSize();
    });
    connect(zoomOut_, &QToolButton::clicked, this, [this] {
        fit_ = 0;
        QRPreview1->setZoom(QRPreview1->zoom() - 5);
        refreshSize();
    });
    connect(toWidth_, &QPushButton::clicked, this, [this] {
        fit_ = 2;
        QRPreview1->zoomToWidth();
        refreshSize();
    });
    connect(toPage_, &QPushButton::clicked, this, [this] {
        fit_ = 1;
        QRPreview1->zoomToFit();
        refreshSize();
    });
    connect(first_, &QPushButton::clicked, this, [this] { QRPreview1->setPageNumber(1); refreshPages(); });
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (QRPreview1->pageNumber() > 1)
            QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1);
        refreshPages();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (QRPreview1->pageNumber() < QRPreview1->pageCount())
            QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
        refreshPages();
    });
    connect(last_, &QPushButton::clicked, this, [this] {
        QRPreview1->setPageNumber(QRPreview1->pageCount());
        refreshPages();
    });
    connect(print_, &QPushButton::clicked, this, &PrintPreview::printClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // PrintPath sets the pages after the constructor has filled the labels, so a changed page
    // count has to refresh them.
    connect(QRPreview1, &kit::print::PreviewWidget::pageCountChanged, this, [this] {
        refreshPages();
        refreshSize();
    });
    refreshPages();
    refreshSize();
}

PrintPreview::~PrintPreview()
{
    // Clears the global only when it points to this window, so the end of another preview does not
    // make PrintPath lose track of the open one.
    if (Wydruk == this)
        Wydruk = nullptr;
}

void PrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refreshPages();
    refreshSize();
}

void PrintPreview::refreshPages()
{
    pageField_->setText(QStringLiteral("Strona: %1").arg(QRPreview1->pageNumber()));
    pageCountField_->setText(QStringLiteral("Stron: %1").arg(QRPreview1->pageCount()));
}

void PrintPreview::refreshSize()
{
    const int zoom = QRPreview1->zoom();
    sizeField_->setText(QStringLiteral("Rozmiar: %1%").arg(zoom));
    // The zoom box shows the zoom in use: the fit it was chosen by, or its percentage, which a
    // zoom of its own (from the magnifier buttons) shows in one extra entry at the end.
    const QSignalBlocker silenced(zoom_);
    // Entries 0 and 1 are the two fits, so fit_ 1 (whole page) selects entry 0 and fit_ 2 (width)
    // entry 1; the percentage is not looked up.
    if (fit_ > 0) {
        zoom_->setCurrentIndex(fit_ - 1);
        return;
    }
    const QString percent = QString::number(zoom) + QLatin1Char('%');
    int i = zoom_->findText(percent);
    if (i < 0) {
        // The list grows by one entry at most: with 85% not among the fixed ones, the first such
        // zoom is appended at kZoomEntries, and a later 90% overwrites it there. This holds only
        // while kZoomEntries equals the number of entries the constructor adds.
        if (zoom_->count() > kZoomEntries)
            zoom_->setItemText(kZoomEntries, percent);
        else
            zoom_->addItem(percent);
        i = kZoomEntries;
    }
    zoom_->setCurrentIndex(i);
}

void PrintPreview::chooseZoom(int index)
{
    // Percentages by entry index, in step with the list in the constructor: entry 3 gives 80. The
    // first two zeros are never used, as the fits take their own branches.
    static const int stale[] = {0, 0, 50, 80, 100, 120, 140, 160};
    fit_ = index == 0 ? 1 : index == 1 ? 2 : 0;
    if (index == 0)
        QRPreview1->zoomToFit();
    else if (index == 1)
        QRPreview1->zoomToWidth();
    else if (index > 1 && index < kZoomEntries)
        QRPreview1->setZoom(stale[index]);
    refreshSize();
}

void PrintPreview::printClick()
{
    // Kept after the first click, so a later print from the same window goes into the dialog with
    // the same QPrinter and what was set on it.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *printer_;
    if (!kit::print::runPrintDialog(printer, QRPreview1->pageCount(), this))
        return;
    kit::print::PrintRange scope;
    if (printer.printRange() == QPrinter::PageRange) {
        scope.from = printer.fromPage();
        scope.to = printer.toPage();
    }
    scope.copies = printer.copyCount();
    // Qt reports no failure of its own, so a printer that cannot start is reported here.
    if (!kit::print::printPages(printer, QRPreview1->pages(), scope))
        kit::forms::Dialogs::error(QStringLiteral("Nie można wydrukować dokumentu na wybranej drukarce."));
}

namespace printing {

// The report that create returns must stay alive until release is called, which happens once for
// each run that gets past the check for an open preview.
void PrintPath(const std::function<kit::print::Report&(PrintPreview&)>& create, const std::function<void()>& release)
{
    auto progress = [](int position) { SetProgressBar(position); };
    auto releaseProgress = [] { ReleaseProgressBar(); };
    PokazPasekPostepu();
    // Only one preview can be open here, as Wydruk holds the single window. Nothing has been
    // created yet, so release is not called, but the progress bar already shown must go.
    if (Wydruk) {
        kit::forms::Dialogs::message(QStringLiteral("Zamknij formularz z poprzednim podglądem wydruku"));
        releaseProgress();
        return;
    }
    // release runs first, while the window still exists, because what create built may refer to
    // the PrintPreview it was given.
    auto cleanUp = [&] {
        release();
        delete Wydruk;  // its destructor clears Wydruk
        Wydruk = nullptr;
        releaseProgress();
    };
    try {
        progress(10);
        Wydruk = new PrintPreview();
        progress(20);
        kit::print::Report& printReport = create(*Wydruk);
        progress(40);
        printReport.prepare();
        progress(75);
        Wydruk->QRPreview1->setPages(printReport.pages());
        progress(85);
        Wydruk->Label7->setText(printReport.reportTitle);
        progress(95);
        kit::forms::runModal(*Wydruk);
    } catch (...) {
        // Also reached when create itself throws, so release must cope with a report that was
        // never finished. The exception then goes on to the caller.
        cleanUp();
        throw;
    }
    cleanUp();
}

}  // namespace printing

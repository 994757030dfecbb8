/*
 * Sends prepared pages to a printer and asks the user for the print settings beforehand.
 * printPages() settles the range, paper and copies before painting starts, then paints page by
 * page. runPrintDialog() shows the system dialog unless a ScriptedPrintDialog exists, in which
 * case that one answers from its queue. The active script is a plain global without locking.
 */
#include "kit/print/printing.h"

#include "kit/print/painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kit::print {
namespace {
ScriptedPrintDialog* g_script = nullptr;
}

bool printPages(QPrinter& printer, const std::vector<Page>& pages, const PrintRange& range)
{
    if (pages.empty())
        return true;
    const int count = int(pages.size());
    int from = range.from, to = range.to;
    // Two unset ends mean the whole document. A single open end runs to that side: with 5 pages, 2
    // to 0 prints 2 to 5 and 0 to 3 prints 1 to 3. A reversed 4 to 2 prints page 4 alone.
    if (from <= 0 && to <= 0) {
        from = 1;
        to = count;
    }
    from = std::clamp(from, 1, count);
    to = std::clamp(to <= 0 ? count : to, from, count);
    const int copies = std::max(1, range.copies);

    const QSize size = pages.front().size;
    const bool landscape = size.width() > size.height();
    // The paper is described upright and turned by the orientation flag. The first page's size
    // serves for the whole job.
    const QSizeF portraitMm(std::min(size.width(), size.height()) / 10.0, std::max(size.width(), size.height()) / 10.0);
    // Page positions already include the margins, so the origin must be the corner of the sheet,
    // not of the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portraitMm, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    // A driver that makes copies itself gets the number; a PDF file gets each copy written out.
    const bool driverCopies = printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies();
    printer.setCopyCount(driverCopies ? copies : 1);
    // Copies written out here come as complete sets: pages 1 to 2 twice give 1, 2, 1, 2.
    const int passes = driverCopies ? 1 : copies;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 254.0;
    bool firstPage = true;
    for (int pass = 0; pass < passes; ++pass)
        for (int p = from; p <= to; ++p) {
            // begin() has already opened the first sheet, so a new one is asked for only between
            // pages.
            if (!firstPage && !printer.newPage()) {
                painter.end();
                return false;
            }
            firstPage = false;
            paintPage(painter, pages[size_t(p - 1)], scale);
        }
    return painter.end();
}

bool runPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    if (g_script)
        return g_script->answer(printer, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // An empty document still gets the range 1 to 1, so the minimum never exceeds the maximum.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, std::max(1, pageCount));
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

// Scripts nest: the newest answers, and its destructor brings back the one before, so they must be
// destroyed in reverse order of creation.
ScriptedPrintDialog::ScriptedPrintDialog() : previous_(g_script)
{
    g_script = this;
}

ScriptedPrintDialog::~ScriptedPrintDialog()
{
    g_script = previous_;
}

bool ScriptedPrintDialog::answer(QPrinter& printer, int pageCount)
{
    ++shown_;
    lastPageCount_ = pageCount;
    // A dialog nobody queued an answer for is counted and treated as cancelled.
    if (answers_.empty()) {
        ++unexpected_;
        return false;
    }
    const PrintChoice c = answers_.front();
    // Taken off the queue before the choice is looked at, so a refusal uses up its answer too.
    answers_.pop_front();
    if (!c.accepted)
        return false;
    if (!c.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.pdfFile);
    }
    if (c.from > 0 || c.to > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(c.from, c.to);
    } else {
        printer.setFromTo(0, 0);
    }
    printer.setCopyCount(c.copies);
    return true;
}

}  // namespace kit::print

// Printing prepared pages, and the print dialog, which tests answer in advance through
// ScriptedPrintDialog so that no test waits for a person.
#pragma once

#include "kit/print/page.h"

#include <QString>
#include <deque>
#include <vector>

class QPrinter;
class QWidget;

namespace kit::print {

struct PrintRange {
    int from = 0;  // 1-based; 0 and 0: every page
    int to = 0;
    int copies = 1;
};

// Prints pages `from` to `to` (clamped to the pages there are), `copies` times, each copy whole
// before the next, on paper of the pages' size. False when the printer cannot be started.
bool printPages(QPrinter& printer, const std::vector<Page>& pages, const PrintRange& range);

// The system's print dialog with page numbers 1 to `pageCount`. True when the user confirms;
// the printer then carries the choice: printer, page range (printRange(), fromPage(), toPage())
// and number of copies.
bool runPrintDialog(QPrinter& printer, int pageCount, QWidget* parent = nullptr);

// What a scripted dialog answers: confirmed or cancelled, the range (0 and 0 for all pages),
// the copies, and a PDF file as the printer.
struct PrintChoice {
    bool accepted = true;
    int from = 0;
    int to = 0;
    int copies = 1;
    QString pdfFile;
};

// Installed by a test: every print dialog is answered from the script instead of shown; one
// without an answer left counts as unexpected and is cancelled.
class ScriptedPrintDialog {
public:
    ScriptedPrintDialog();
    ~ScriptedPrintDialog();
    ScriptedPrintDialog(const ScriptedPrintDialog&) = delete;
    ScriptedPrintDialog& operator=(const ScriptedPrintDialog&) = delete;

    void push(PrintChoice choice) { answers_.push_back(std::move(choice)); }
    int shown() const { return shown_; }
    int lastPageCount() const { return lastPageCount_; }  // the highest page the dialog offered
    int unexpected() const { return unexpected_; }

    bool answer(QPrinter& printer, int pageCount);

private:
    std::deque<PrintChoice> answers_;
    int shown_ = 0;
    int lastPageCount_ = 0;
    int unexpected_ = 0;
    ScriptedPrintDialog* previous_ = nullptr;
};

}  // namespace kit::print

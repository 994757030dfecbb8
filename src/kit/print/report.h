// A band report laid out in code: page setup, bands and items; prepare() lays the bands out
// over as many pages as they need, ready to preview, print and test.
#pragma once

#include "kit/print/band.h"
#include "kit/print/page.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kit::print {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    QString reportTitle;  // shown by the preview; printed by SystemKind::ReportTitle
    QFont font;           // the items' font unless their band or they name another
    // Called at the start of every preparation: printouts reset their counters and flags here.
    std::function<void()> beforePrint;

    // The report-level bands, one of each type (Title, PageHeader, ColumnHeader, Summary,
    // PageFooter); asking again gives the same band.
    Band& band(BandType type, Unit height = 0);
    Band* findBand(BandType type) const;
    // The detail band over the report's source; a report without one prints no records.
    DataBand& detail(RecordSource* source = nullptr, Unit height = 0);
    DataBand* detailBand() const { return detail_.get(); }

    // Lays everything out again; errors of the printout's hooks and sources pass on.
    const std::vector<Page>& prepare();
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    // The moment of the last preparation (system date and time items).
    const QDateTime& preparedAt() const { return preparedAt_; }

private:
    friend class Layout;
    std::vector<std::unique_ptr<Band>> bands_;
    std::unique_ptr<DataBand> detail_;
    std::vector<Page> pages_;
    QDateTime preparedAt_;
};

}  // namespace kit::print

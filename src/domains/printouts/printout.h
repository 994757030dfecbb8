// What a domain's protocol and card share: the frame owned by the preview, the workplace dataset
// it runs over, the method's reporting mode read once, the datasets it opened itself (closed
// again when it goes), and the print path that shows it.
#pragma once

#include "core/print_preview.h"
#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace domains::printouts {

// `OblNiepRozsz` of the current scope line's method, read through TMetodaWybrana (opened for the
// reading when it is closed, and closed again).
int reportingMode();

class Printout : public PrintFrame {
    Q_OBJECT
public:
    int mode() const { return mode_; }

protected:
    // `workplaces`: the data module's workplace dataset ("THalasZlecenie"), opened when closed.
    Printout(QObject* owner, const QString& objectName, const QString& workplaces);
    // Closes what it opened, last first, and puts the workplace dataset back on the row it was on.
    ~Printout() override;
    void openDataset(kit::db::Dataset& d);

    int mode_ = 0;
    kit::db::Dataset& workplaceSet_;
    kit::print::DatasetSource workplaces_;
    // The scope line's method, its row as the lines read it.
    kit::db::Table method_;
    kit::db::DataSource methodSource_;
    kit::print::DatasetSource methodRow_;

private:
    std::vector<kit::db::Dataset*> opened_;
    QVariant currentWorkplace_;
};

// The print path of a printout whose constructor takes the preview and `args`: the printout into
// `printout` (when empty), owned by the preview, freed with it.
template <class Raport, class... Args>
void ShowPrintout(Raport*& printout, Args... args)
{
    printing::PrintPath(
        [&printout, args...](PrintPreview& previewOwner) -> kit::print::Report& {
            if (!printout)
                printout = new Raport(&previewOwner, args...);
            return printout->report();
        },
        [&printout] {
            Raport* r = printout;
            printout = nullptr;
            delete r;
        });
}

}  // namespace domains::printouts

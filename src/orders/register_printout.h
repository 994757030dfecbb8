// The frame of every register printout: A4 with its report title, the title line on the first
// page, the column heads on every page, one detail line per register row led by its running
// number (from 1 at each printing) and the page footer "Strona:" with the page number.
#pragma once

#include "core/print_preview.h"
#include "kit/db/dataset.h"
#include "kit/print/report.h"

#include <QList>
#include <QString>

namespace orders {

// A column of a register printout: its head (one or two lines), the field it prints ("" for the
// running number "Lp"), where it stands in millimetres and how its text is laid.
struct PrintColumn {
    QString HeaderLines;
    QString Header2;
    QString Pole;
    double Od = 0;
    double Szerokosc = 0;
    kit::print::FieldFormat Format = kit::print::FieldFormat::display();
    Qt::Alignment TextAlignment = Qt::AlignLeft;
    int Lines = 0;  // 0: the text grows downward; n: wrapped within n lines
};

class RegisterPrintout : public PrintFrame {
    Q_OBJECT
public:
    // The running number the next detail line gets.
    int OrdinalNumber() const { return ordinal_; }

protected:
    RegisterPrintout(QObject* owner, const QString& reportCaption, kit::print::Orientation orientation);

    // Width of the printable area in millimetres.
    double Szerokosc() const;
    // The bold centred title line, first in the title band.
    kit::print::Band& Tytul(const QString& text);
    // The column heads (on every page) and the detail line over `source`, from the columns.
    kit::print::DataBand& Columns(const QList<PrintColumn>& columns, kit::print::RecordSource& source);

    static QFont Czcionka(int size, bool boldFont = false, bool italic = false);

private:
    int ordinal_ = 1;
};

// The print path of a register: its printout made into `printReport` over the window's datasets and
// freed again; the lists on screen do not follow the printout's moves through `list`.
template <class Raport, class WindowType>
void PrintRegister(Raport*& printReport, WindowType& window, kit::db::Dataset& list)
{
    list.disableControls();
    struct Resume {
        kit::db::Dataset& d;
        ~Resume() { d.enableControls(); }
    } resume{list};
    printing::PrintPath(
        [&](PrintPreview& ownerWindow) -> kit::print::Report& {
            if (!printReport)
                printReport = new Raport(&ownerWindow, window);
            return printReport->report();
        },
        [&] {
            Raport* r = printReport;
            printReport = nullptr;
            delete r;
        });
}

}  // namespace orders

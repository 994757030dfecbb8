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
    int OrdinalNumber() const { return lp_; }

protected:
    RegisterPrintout(QObject* owner, const QString& tytulRaportu, kit::print::Orientation orientacja);

    // Width of the printable area in millimetres.
    double Szerokosc() const;
    // The bold centred title line, first in the title band.
    kit::print::Band& Tytul(const QString& tekst);
    // The column heads (on every page) and the detail line over `zrodlo`, from the columns.
    kit::print::DataBand& Columns(const QList<PrintColumn>& kolumny, kit::print::RecordSource& zrodlo);

    static QFont Czcionka(int rozmiar, bool pogrubiona = false, bool kursywa = false);

private:
    int lp_ = 1;
};

// The print path of a register: its printout made into `raport` over the window's datasets and
// freed again; the lists on screen do not follow the printout's moves through `lista`.
template <class Raport, class WindowType>
void PrintRegister(Raport*& raport, WindowType& okno, kit::db::Dataset& lista)
{
    lista.disableControls();
    struct Resume {
        kit::db::Dataset& d;
        ~Resume() { d.enableControls(); }
    } wznow{lista};
    druk::PrintPath(
        [&](PrintPreview& wlasciciel) -> kit::print::Report& {
            if (!raport)
                raport = new Raport(&wlasciciel, okno);
            return raport->report();
        },
        [&] {
            Raport* r = raport;
            raport = nullptr;
            delete r;
        });
}

}  // namespace orders

// The tabular printouts of the equipment (list, control register, schedule): a landscape page
// with the title, framed column headings (some under a common heading) repeated on every page,
// one framed line per record with the running number from 1, and the page footer "Strona:".
#pragma once

#include "core/print_preview.h"
#include "kit/print/band.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

namespace kit::print {
class RecordSource;
}

struct PrintoutColumn {
    PrintoutColumn(QStringList header, QString field, double width,
                    std::optional<kit::print::FieldFormat> format = std::nullopt,
                    Qt::Alignment alignment = Qt::AlignLeft)
        : HeaderLines(std::move(header)), Pole(std::move(field)), Szerokosc(width), Format(std::move(format)),
          TextAlignment(alignment)
    {
    }
    QStringList HeaderLines;  // the heading's lines
    QString Pole;          // empty: the running number
    double Szerokosc;      // mm
    std::optional<kit::print::FieldFormat> Format;  // empty: the source's own text
    Qt::Alignment TextAlignment;
};

// A heading over the columns Od .. Od + Ile - 1.
struct ColumnGroup {
    QString Tytul;
    int Od;
    int Ile;
};

class EquipmentTablePrintout : public PrintFrame {
    Q_OBJECT
protected:
    explicit EquipmentTablePrintout(QObject* owner);

    // Lays the report out. The title band is returned so that a printout can add its own lines
    // below the title; `legend` goes into the page footer before the page number.
    kit::print::Band& ArrangeTables(const QString& reportCaption, const QString& title,
                                    const QList<PrintoutColumn>& columns, const QList<ColumnGroup>& groups,
                                    kit::print::RecordSource& source, const QString& legend = {});

private:
    int ordinal_ = 0;
};

// Formats shared by the equipment printouts: "X" for a true flag; a date of any query column.
kit::print::FieldFormat FlagFormatX();
kit::print::FieldFormat DateFormat();

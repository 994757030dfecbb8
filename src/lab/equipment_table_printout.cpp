/*
 * Lays out a landscape A4 table report from a description of its columns: title, column headings,
 * one detail row per record, and a footer. ArrangeTables() turns column widths into left edges
 * once and uses them for headings and rows alike, so the frames line up. ordinal_ is shared by two
 * callbacks that run at print time: one resets it, the other numbers the rows. The title band is
 * returned to the caller, which may add to it.
 */
#include "lab/equipment_table_printout.h"

#include "kit/print/report.h"
#include "kit/text/numbers.h"
#include "lab/equipment_queries.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kRow = 4;  // one heading line

QFont textFont(int fontSize, bool boldFont = false)
{
    QFont f(QStringLiteral("Arial"), fontSize);
    f.setBold(boldFont);
    return f;
}

}  // namespace

EquipmentTablePrintout::EquipmentTablePrintout(QObject* owner) : PrintFrame(owner) {}

Band& EquipmentTablePrintout::ArrangeTables(const QString& reportCaption, const QString& title,
                                            const QList<PrintoutColumn>& columns, const QList<ColumnGroup>& groups,
                                            kit::print::RecordSource& source, const QString& legend)
{
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Landscape);
    QuickRep1.reportTitle = reportCaption;
    QuickRep1.font = textFont(8);
    // Without the reset, a second run of the same report, such as a print after a preview, would
    // go on counting from the last row.
    QuickRep1.beforePrint = [this] { ordinal_ = 0; };
    // printable() is in tenths of a millimetre here, while mmRect() takes millimetres.
    const double pageWidth = QuickRep1.page.printable().width() / 10.0;

    Band& titleBand = QuickRep1.band(BandType::Title, mm(10));
    titleBand.addLabel(mmRect(0, 1, pageWidth, 7), title)
        .setName(QStringLiteral("Tytul"))
        .setFont(textFont(12, true))
        .setAlignment(Qt::AlignHCenter);

    // Where each column starts, and whether it stands under a common heading.
    QList<double> from;
    double x = 0;
    for (const auto& k : columns) {
        from << x;
        x += k.Szerokosc;
    }
    QList<bool> inGroup(columns.size(), false);
    for (const auto& g : groups)
        for (int i = g.Od; i < g.Od + g.Ile && i < columns.size(); ++i)
            inGroup[i] = true;
    qsizetype groupLines = 0;
    for (const auto& g : groups)
        groupLines = qMax(groupLines, g.Tytul.count(QLatin1Char('\n')) + 1);
    const double groupHeight = groupLines * kRow + 0.5;
    qsizetype lines = 1;
    // A column under a group needs room for the group title as well. With a one-line title over
    // two-line headings, lines is 3 and the band is 13 mm high: 4.5 mm for the group and 8.5 mm
    // for the column below it.
    for (int i = 0; i < columns.size(); ++i)
        lines = qMax(lines, columns[i].HeaderLines.size() + (inGroup[i] ? groupLines : 0));
    const double height = lines * kRow + 1;

    Band& header = QuickRep1.band(BandType::ColumnHeader, mm(height));
    for (const auto& g : groups) {
        double columnWidth = 0;
        for (int i = g.Od; i < g.Od + g.Ile; ++i)
            columnWidth += columns[i].Szerokosc;
        header.addFrame(mmRect(from[g.Od], 0, columnWidth, groupHeight));
        header.addLabel(mmRect(from[g.Od] + 0.5, 0.3, columnWidth - 1, groupHeight - 0.5), g.Tytul)
            .setFont(textFont(8, true))
            .setAlignment(Qt::AlignHCenter);
    }
    for (int i = 0; i < columns.size(); ++i) {
        const double topRow = inGroup[i] ? groupHeight : 0;
        header.addFrame(mmRect(from[i], topRow, columns[i].Szerokosc, height - topRow));
        header.addLabel(mmRect(from[i] + 0.5, topRow + 0.3, columns[i].Szerokosc - 1, height - topRow - 0.6),
                          columns[i].HeaderLines.join(QLatin1Char('\n')))
            .setFont(textFont(8, true))
            .setAlignment(Qt::AlignHCenter);
    }

    auto& details = QuickRep1.detail(&source, mm(5));
    for (int i = 0; i < columns.size(); ++i) {
        const auto& k = columns[i];
        // Fields may stretch with long text, so the frames follow the height of the band instead
        // of keeping 5 mm.
        details.addFrame(mmRect(from[i], 0, k.Szerokosc, 5)).setFitBandHeight();
        const QRect r = mmRect(from[i] + 0.7, 0.6, k.Szerokosc - 1.4, 4);
        // An empty Pole marks the ordinal column: it gets a label named Lp, which beforePrint
        // below fills for each row.
        if (k.Pole.isEmpty())
            details.addLabel(r, {}).setName(QStringLiteral("Lp")).setAlignment(Qt::AlignHCenter);
        else
            details.addField(r, k.Pole)
                .setName(k.Pole)
                .setFormat(k.Format.value_or(kit::print::FieldFormat::display()))
                .setAlignment(k.TextAlignment)
                .setStretch();
    }
    details.beforePrint = [this](Band& b) {
        b.item(QStringLiteral("Lp")).setText(QString::number(++ordinal_));
        return true;
    };

    // The legend adds 4 mm and pushes the page number down from 1 to 5 mm, where it ends at 10 of
    // the 11.
    Band& footer = QuickRep1.band(BandType::PageFooter, mm(legend.isEmpty() ? 7 : 11));
    double y = 1;
    if (!legend.isEmpty()) {
        footer.addLabel(mmRect(0, y, pageWidth, 4), legend).setName(QStringLiteral("Legenda")).setFont(textFont(7));
        y += 4;
    }
    footer.addSystem(mmRect(pageWidth - 40, y, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
    return titleBand;
}

// A null flag prints as blank, like false, which matches ShowFlagAsX() in the grid.
kit::print::FieldFormat FlagFormatX()
{
    return kit::print::FieldFormat::custom(
        [](const QVariant& v) { return !v.isNull() && v.toBool() ? QStringLiteral("X") : QString(); });
}

kit::print::FieldFormat DateFormat()
{
    // DateFromValue() also accepts ISO text, which a computed date column can return, so both
    // forms print alike.
    return kit::print::FieldFormat::custom([](const QVariant& v) { return kit::text::formatDate(DateFromValue(v)); });
}

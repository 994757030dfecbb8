/*
 * Provides the common frame from which the register printouts are built. The constructor fixes the
 * page and footer; a derived report then adds its title with Tytul() and its table with Columns(),
 * and can extend the band that Columns() returns. One counter links the callbacks: it is reset
 * before each printing and advanced by each detail line.
 */
#include "orders/register_printout.h"

namespace orders {

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kRow = 4.5;  // one line of the 8-point text

}  // namespace

RegisterPrintout::RegisterPrintout(QObject* owner, const QString& reportCaption, kit::print::Orientation orientation)
    : PrintFrame(owner)
{
    // The page comes first because Szerokosc(), used for the footer below, is computed from it.
    QuickRep1.page = kit::print::PageSetup::a4(orientation);
    QuickRep1.reportTitle = reportCaption;
    QuickRep1.font = Czcionka(8);
    // Without the reset, a second run of the same report would continue the numbers of the first.
    QuickRep1.beforePrint = [this] { ordinal_ = 1; };

    Band& footer = QuickRep1.band(BandType::PageFooter, mm(8));
    footer.addSystem(mmRect(Szerokosc() - 40, 2, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

QFont RegisterPrintout::Czcionka(int size, bool boldFont, bool italic)
{
    QFont f(QStringLiteral("Arial"), size);
    f.setBold(boldFont);
    f.setItalic(italic);
    return f;
}

double RegisterPrintout::Szerokosc() const
{
    // The printable width is in tenths of a millimetre: 2770 gives 277.0. Dividing by 10.0 keeps
    // the fraction.
    return QuickRep1.page.printable().width() / 10.0;
}

Band& RegisterPrintout::Tytul(const QString& text)
{
    Band& title = QuickRep1.band(BandType::Title, mm(10));
    title.addLabel(mmRect(0, 1, Szerokosc(), 7), text)
        .setName(QStringLiteral("Tytul"))
        .setFont(Czcionka(12, true))
        .setAlignment(Qt::AlignHCenter);
    return title;
}

// Builds the header band and the detail band from the same column list, so headings and values
// line up.
kit::print::DataBand& RegisterPrintout::Columns(const QList<PrintColumn>& columns, kit::print::RecordSource& source)
{
    // One column with a second heading line makes the whole band taller: 2 * 4.5 + 2 = 11 mm
    // instead of 6.5.
    bool twoLines = false;
    for (const auto& k : columns)
        twoLines = twoLines || !k.Header2.isEmpty();
    Band& headers = QuickRep1.band(BandType::ColumnHeader, mm(twoLines ? 2 * kRow + 2 : kRow + 2));
    const QFont boldFont = Czcionka(8, true);
    for (const auto& k : columns) {
        headers.addLabel(mmRect(k.Od, 1, k.Szerokosc, kRow), k.HeaderLines)
            .setFont(boldFont)
            .setAlignment(k.TextAlignment);
        if (!k.Header2.isEmpty())
            headers.addLabel(mmRect(k.Od, 1 + kRow, k.Szerokosc, kRow), k.Header2)
                .setFont(boldFont)
                .setAlignment(k.TextAlignment);
    }
    headers.addHorizontalLine(0, headers.height - mm(0.5), mm(Szerokosc()));

    // The tallest column sets the height: Lines of 2 gives 2 * 4.5 + 1 = 10 mm. Columns with 0
    // count as one line, since they stretch while printing.
    int lines = 1;
    for (const auto& k : columns)
        lines = std::max(lines, k.Lines);
    auto& details = QuickRep1.detail(&source, mm(lines * kRow + 1));
    for (const auto& k : columns) {
        const QRect r = mmRect(k.Od, 0.5, k.Szerokosc, (k.Lines > 0 ? k.Lines : 1) * kRow);
        // An empty field name marks the running number: a label without text, filled in before
        // each line is printed.
        if (k.Pole.isEmpty()) {
            details.addLabel(r, QString()).setName(QStringLiteral("Lp")).setAlignment(k.TextAlignment);
            continue;
        }
        auto& field = details.addField(r, k.Pole).setName(k.Pole).setFormat(k.Format).setAlignment(k.TextAlignment);
        // A column with exactly one line gets neither setting and keeps its fixed height.
        if (k.Lines == 0)
            field.setStretch();
        else if (k.Lines > 1)
            field.setWordWrap();
    }
    // Looks the label up by the name "Lp", so the column list must contain an entry without a
    // field. The number is raised after use, which leaves ordinal_ at the value for the next line.
    details.beforePrint = [this](Band& b) {
        b.item(QStringLiteral("Lp")).setText(QString::number(ordinal_++));
        return true;
    };
    return details;
}

}  // namespace orders

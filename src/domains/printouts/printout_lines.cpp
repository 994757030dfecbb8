/*
 * Turns descriptions of cells, lines and tables into print bands. The small builders fill in a
 * Cell or Line; addLine() makes one band of a line, and addLines(), addTable() and addTitle()
 * chain such bands, returning the last so that the caller can go on from it. What depends on the
 * record is decided in a band's beforePrint, which hides texts or drops the line as each record
 * prints. Missing sources are reported by exceptions during the layout, before anything prints.
 */
#include "domains/printouts/printout_lines.h"

#include "kit/print/text_metrics.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace domains::printouts {

using kit::print::Band;
using kit::print::Item;
using kit::print::mm;
using kit::print::RecordSource;
using kit::print::Unit;

Cell text(const QString& t)
{
    Cell c;
    c.text = t;
    return c;
}

Cell field(const QString& f)
{
    Cell c;
    c.field = f;
    return c;
}

// The uncertainty is a second field of the same record; setting it is what makes addLine() print
// the two as one text.
Cell measured(const QString& value, const QString& uncertainty, const QString& suffix)
{
    Cell c;
    c.field = value;
    c.uncertainty = uncertainty;
    c.suffix = suffix;
    return c;
}

Line withRowsOf(Line line, const QString& dataset)
{
    line.onlyWithRows = dataset;
    return line;
}

// A null flag counts as false, so a line with `wanted` false also prints for a record whose flag
// was never set.
Line whileFlag(Line line, const QString& field, bool wanted, bool ofMethod)
{
    line.flag = field;
    line.flagWanted = wanted;
    line.flagOfMethod = ofMethod;
    return line;
}

Cell computedText(std::function<QString(const kit::print::RecordSource&)> compute)
{
    Cell c;
    c.compute = std::move(compute);
    return c;
}

// Joined means without a rule above: in a ruled table the cell merges with the one over it.
Cell joined(const QString& t)
{
    Cell c;
    c.text = t;
    c.joined = true;
    return c;
}

QFont printFont(const LineStyle& style, double points, bool bold, bool underline)
{
    QFont f(style.fontFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

namespace {

bool isEmpty(const QVariant& v)
{
    // Blank text counts as empty, but a numeric 0 does not, so a zero result still prints.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A cell printed only when one of its fields is filled, or only while a field does not read a text.
struct Conditional {
    Item* item;
    RecordSource* record;
    QStringList fields;
    QString unlessField = {};
    QString unlessText = {};
    // The excluding text is tested first and wins over filled fields. With no fields listed the
    // cell is then shown; otherwise one filled field is enough.
    bool shown() const
    {
        if (!unlessField.isEmpty() && record->value(unlessField).toString() == unlessText)
            return false;
        if (fields.isEmpty())
            return true;
        for (const QString& f : fields)
            if (!isEmpty(record->value(f)))
                return true;
        return false;
    }
};

bool hasScript(const QString& t)
{
    // Either character sends the text to the scripted drawing: "m/s^{2}" goes there, "m/s2" stays
    // a plain label.
    return t.contains(QLatin1Char('_')) || t.contains(QLatin1Char('^'));
}

}  // namespace

Band& addLine(Band& after, const LineStyle& style, const Table& table, const Line& line, RecordSource* source,
              bool heading)
{
    // As high as its tallest font: a cell of a larger size ("HAŁAS" at 14 pt) keeps clear of the rule below.
    Unit lineHeight = kit::print::metricsOf(printFont(style, table.points)).lineHeight;
    for (const Cell& cell : line.cells)
        if (cell.points > 0)
            lineHeight = std::max(lineHeight, kit::print::metricsOf(printFont(style, cell.points, heading || cell.bold,
                                                                               cell.underline))
                                                  .lineHeight);
    // The 1.5 mm are shared out by the texts' offset of 0.75 mm, leaving as much room below the
    // tallest font as above it.
    Band& band = after.addChild(lineHeight + mm(1.5));
    std::vector<Item*> texts;
    std::vector<Conditional> conditionals;
    struct Computed {
        Item* item;
        RecordSource* record;
        std::function<QString(const RecordSource&)> text;
    };
    std::vector<Computed> computed;
    Unit x = mm(style.leftMm);
    int column = 0;
    for (const Cell& cell : line.cells) {
        double widthMm = 0;
        // A cell takes the next `span` columns: spanning three of 35 mm gives 105 mm. Columns
        // beyond the table's last add nothing, so a span that is too long is cut off.
        for (int i = 0; i < cell.span && column < table.columns.size(); ++i)
            widthMm += table.columns[column++];
        const Unit width = mm(widthMm);
        if (table.ruled) {
            // A cell draws just its top and left rules. The right edge comes after the loop, and
            // the bottom from the next line or from addClosingRule(). Vertical rules follow the
            // band's height because stretching texts can make it grow.
            if (!cell.joined)
                band.addHorizontalLine(x, 0, width);
            band.addVerticalLine(x, 0, band.height).setFitBandHeight();
        }
        const QFont font = printFont(style, cell.points > 0 ? cell.points : table.points, heading || cell.bold,
                                     cell.underline);
        const QRect rect(x + mm(1), mm(0.75), width - mm(2), kit::print::metricsOf(font).lineHeight);
        if (cell.ofMethod && !style.method)
            throw std::logic_error("a cell of the method needs the printout's method");
        // A cell's own source comes first, then the method's row, then the source of the line.
        // This lets one line mix fields of several tables.
        RecordSource* from = cell.source ? cell.source : cell.ofMethod ? style.method : source;
        Item* item = nullptr;
        if (!cell.field.isEmpty()) {
            item = &band.addField(rect, cell.field, from).setName(cell.field).setStretch();
            if (!cell.whenTrue.isEmpty() || !cell.whenFalse.isEmpty())
                item->setFormat(kit::print::FieldFormat::custom([yes = cell.whenTrue, no = cell.whenFalse](const QVariant& v) {
                    // Null gives the same text as false.
                    return !v.isNull() && v.toBool() ? yes : no;
                }));
            if (!cell.uncertainty.isEmpty()) {
                if (!from)
                    throw std::logic_error("a measured cell needs its record source");
                // The format reads both texts from the record itself and uses its argument only to
                // test for null, because a field's format receives one value and two are needed.
                item->setFormat(kit::print::FieldFormat::custom(
                    [from, value = cell.field, u = cell.uncertainty, mark = style.mark,
                     suffix = cell.suffix](const QVariant& v) {
                        // The brackets and the unit are the line's labels: a value without its
                        // uncertainty ("poniżej 0,05", a mean written before "Oblicz") keeps
                        // them, empty between, and so does a value not yet calculated.
                        if (v.isNull())
                            return mark + suffix;
                        return from->displayText(value) + QLatin1Char(' ') + mark + from->displayText(u) + suffix;
                    }));
            }
        } else if (cell.compute) {
            if (!from)
                throw std::logic_error("a computed cell needs its record source");
            // The label starts empty; beforePrint fills it for each record.
            item = &band.addLabel(rect, QString()).setStretch();
            computed.push_back({item, from, cell.compute});
        } else if (!cell.text.isEmpty()) {
            item = hasScript(cell.text) ? &band.addScripted(rect, cell.text) : &band.addLabel(rect, cell.text).setStretch();
        }
        // A cell with nothing to print makes no item, but it has its rules and still moves x on,
        // so the cells after it keep their columns.
        if (item) {
            item->setFont(font).setAlignment(cell.alignment);
            texts.push_back(item);
            if (!cell.shownWith.isEmpty() || !cell.unlessField.isEmpty()) {
                if (!from)
                    throw std::logic_error("a conditional cell needs its record source");
                conditionals.push_back({item, from, cell.shownWith, cell.unlessField, cell.unlessText});
            }
        }
        x += width;
    }
    if (table.ruled)
        band.addVerticalLine(x, 0, band.height).setFitBandHeight();
    // A line of bold fixed texts is a caption of the lines under it ("OCENA NARAŻENIA
    // ZAWODOWEGO:"): it goes to the next page with the first of them rather than end a page.
    bool caption = !line.cells.isEmpty();
    for (const Cell& cell : line.cells)
        caption = caption && cell.field.isEmpty() && !cell.compute && (cell.text.isEmpty() || cell.bold);
    // A line of empty cells passes the test above, so one real text is required as well. Heading
    // lines are left out because addLines() binds them to the next band itself.
    if (caption && !heading)
        band.keepWithNext = std::any_of(line.cells.begin(), line.cells.end(),
                                        [](const Cell& c) { return !c.text.isEmpty(); });
    // A line with nothing that depends on the record gets no handler and always prints.
    if (!line.onlyWith.isEmpty() || !line.onlyWithRows.isEmpty() || !line.flag.isEmpty() || !conditionals.empty() ||
        !computed.empty()) {
        if (!line.onlyWith.isEmpty() && !source)
            throw std::logic_error("a conditional line needs its record source");
        if (!line.onlyWithRows.isEmpty() && !style.hasRows)
            throw std::logic_error("a line of a detail's rows needs the printout's rows");
        RecordSource* flagSource = line.flagOfMethod ? style.method : source;
        if (!line.flag.isEmpty() && !flagSource)
            throw std::logic_error("a line shown by a flag needs the flag's record source");
        // Everything is captured by value because the handler runs long after addLine() has
        // returned. The items and sources are held as plain pointers and have to live as long as
        // the band.
        band.beforePrint = [source, f = line.onlyWith, keep = line.keepRules, rows = line.onlyWithRows,
                            hasRows = style.hasRows, flag = line.flag, wanted = line.flagWanted, flagSource, texts,
                            conditionals, computed](Band&) {
            if (!rows.isEmpty() && !hasRows(rows))
                return false;
            if (!flag.isEmpty()) {
                const QVariant v = flagSource->value(flag);
                if ((!v.isNull() && v.toBool()) != wanted)
                    return false;
            }
            const bool filled = f.isEmpty() || !isEmpty(source->value(f));
            // Without keepRules an unfilled line is dropped; with it the line stays as an empty
            // ruled row.
            if (!filled && !keep)
                return false;
            // The same items serve every record, so visibility is set both ways each time; a text
            // hidden for one workplace would otherwise stay hidden for the next. The cells' own
            // conditions come afterwards and only on a filled line, or they would bring texts back
            // on an empty one.
            for (Item* t : texts)
                t->setVisible(filled);
            if (filled)
                for (const Conditional& c : conditionals)
                    c.item->setVisible(c.shown());
            for (const Computed& c : computed)
                c.item->setText(c.text(*c.record));
            return true;
        };
    }
    return band;
}

Band& addClosingRule(Band& after, const LineStyle& style, const QList<double>& columns)
{
    double widthMm = 0;
    for (double c : columns)
        widthMm += c;
    // The rule lies at the top of its own 2 mm band, directly under the last line, and the rest of
    // the band is space before what follows.
    Band& band = after.addChild(mm(2));
    band.addHorizontalLine(mm(style.leftMm), 0, mm(widthMm));
    return band;
}

Band& addLines(Band& after, const LineStyle& style, const Table& table, RecordSource* source)
{
    // For a table without lines the band passed in is returned, so the caller's chain stays whole.
    Band* last = &after;
    for (const Line& l : table.heading) {
        last = &addLine(*last, style, table, l, source, true);
        // Each heading line holds on to the next band, so the whole heading moves to a new page
        // together with the first line under it.
        last->keepWithNext = true;
    }
    for (const Line& l : table.lines)
        last = &addLine(*last, style, table, l, source);
    return *last;
}

Band& addTable(Band& after, const LineStyle& style, const Table& table, RecordSource* source)
{
    Band& last = addLines(after, style, table, source);
    // The closing rule becomes the last band, so whatever is added next stands below it.
    return table.ruled ? addClosingRule(last, style, table.columns) : last;
}

Band& addTitle(Band& after, const LineStyle& style, const QString& title, double points, Qt::Alignment alignment,
               double widthMm)
{
    const QFont font = printFont(style, points, true);
    const Unit h = kit::print::metricsOf(font).lineHeight;
    // The title sits 2 mm below the band's top, which leaves 1 mm of the 3 mm under it.
    Band& band = after.addChild(h + mm(3));
    band.addLabel(QRect(mm(style.leftMm), mm(2), mm(widthMm), h), title)
        .setName(title)
        .setFont(font)
        .setAlignment(alignment);
    // Keeps a title from ending a page without the content it announces.
    band.keepWithNext = true;
    return band;
}

}  // namespace domains::printouts

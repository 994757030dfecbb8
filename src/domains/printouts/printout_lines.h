// The lines protocols and cards are made of: cells over columns, each line a band of its own so
// that a long text grows its line, ruled or not. A domain describes its tables as data (lines of
// cells); the protocol and card frames lay them out.
#pragma once

#include "kit/print/band.h"
#include "kit/print/record_source.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace domains::printouts {

struct Cell {
    QString text;         // a fixed text; "L_{EX,8h}" lowers a part (kit::print::scripted)
    QString field;        // else a field of the record, in its display format
    QString uncertainty;  // with `field`: the value, the mark, this field and `suffix`: "85,3 (±1,2) dB"
    QString suffix;
    int span = 1;         // columns it covers
    bool joined = false;  // continues the cell above: no rule between them
    bool bold = false;
    bool underline = false;
    double points = 0;    // font size; 0: the table's
    Qt::Alignment alignment = Qt::AlignLeft;
    kit::print::RecordSource* source = nullptr;  // nullptr: the line's record
    bool ofMethod = false;  // the field, and `shownWith`, read the scope line's method
    QStringList shownWith;  // printed only when one of these fields of its record is filled
    QString whenTrue, whenFalse;  // a logical field printed as one of two texts (empty: false)
    QString unlessField, unlessText;  // left out while that field of its record reads this text
    // A text the domain makes of its record as it prints (a verdict of two fields); empty prints nothing.
    std::function<QString(const kit::print::RecordSource&)> compute = {};

    Cell& spanning(int columns) { span = columns; return *this; }
    Cell& centred() { alignment = Qt::AlignHCenter; return *this; }
    Cell& under() { joined = true; return *this; }
    Cell& strong() { bold = true; return *this; }
    Cell& underlined() { underline = true; return *this; }
    Cell& sized(double pt) { points = pt; return *this; }
    Cell& from(kit::print::RecordSource* s) { source = s; return *this; }
    Cell& fromMethod() { ofMethod = true; return *this; }
    Cell& onlyWith(QStringList fields) { shownWith = std::move(fields); return *this; }
    Cell& unlessReads(QString f, QString t)
    {
        unlessField = std::move(f);
        unlessText = std::move(t);
        return *this;
    }
    Cell& asFlag(QString yes, QString no)
    {
        whenTrue = std::move(yes);
        whenFalse = std::move(no);
        return *this;
    }
};

Cell text(const QString& text);
Cell field(const QString& field);
// "value mark uncertainty suffix"; a value without its uncertainty prints its brackets empty
// ("poniżej 0,05 (+) mg/m³"), an empty value the brackets and the suffix alone ("(+) mg/m³").
Cell measured(const QString& value, const QString& uncertainty, const QString& suffix = QStringLiteral(")"));
Cell joined(const QString& text = {});
Cell computedText(std::function<QString(const kit::print::RecordSource&)> compute);  // text under the cell above, in the same box

struct Line {
    Line(QList<Cell> cells = {}, QString onlyWith = {}, bool keepRules = false)
        : cells(std::move(cells)), onlyWith(std::move(onlyWith)), keepRules(keepRules)
    {
    }
    QList<Cell> cells;
    // A field of the line's record: when it is empty the line is left out, or with `keepRules`
    // prints its rules without its texts.
    QString onlyWith;
    bool keepRules = false;
    // A detail dataset of the data module ("TChemDiChWyniki"): the line prints only for a record
    // that has rows in it.
    QString onlyWithRows = {};
    // A logical field (of the line's record, or with `flagOfMethod` of the scope line's method):
    // the line prints only while it holds `flagWanted`, an empty one counting as false.
    QString flag = {};
    bool flagWanted = true;
    bool flagOfMethod = false;
};

// The line printed only for a record with rows in `dataset`.
Line withRowsOf(Line line, const QString& dataset);
// The line printed only while the logical `field` holds `wanted`.
Line whileFlag(Line line, const QString& field, bool wanted = true, bool ofMethod = false);

struct Table {
    QList<double> columns;  // widths, mm
    QList<Line> heading;    // bold
    QList<Line> lines;
    bool ruled = true;
    double points = 9;
};

// How the lines of one printout look: the opening bracket of its uncertainties and where its
// tables start.
struct LineStyle {
    QString mark;        // "(±" or "(+"
    double leftMm = 0;   // the table's left edge on the printable area
    QString fontFamily = QStringLiteral("Arial");
    // What lines read besides their record: the scope line's method (cells `fromMethod`), and
    // whether the record has rows in a detail dataset (lines `onlyWithRows`).
    kit::print::RecordSource* method = nullptr;
    std::function<bool(const QString& dataset)> hasRows = {};
};

// Adds `line` below `after` (as its child band) and gives the new band. Fields of cells without
// a source of their own read `source` (nullptr: the record of the enclosing data band).
kit::print::Band& addLine(kit::print::Band& after, const LineStyle& style, const Table& table, const Line& line,
                          kit::print::RecordSource* source, bool heading = false);
// The heading lines, then the lines of `table`; gives the last band.
kit::print::Band& addLines(kit::print::Band& after, const LineStyle& style, const Table& table,
                           kit::print::RecordSource* source);
// The same, closed by its rule when the table is ruled.
kit::print::Band& addTable(kit::print::Band& after, const LineStyle& style, const Table& table,
                           kit::print::RecordSource* source);
// The rule under a ruled table.
kit::print::Band& addClosingRule(kit::print::Band& after, const LineStyle& style, const QList<double>& columns);
// A centred or left title line ("OCENA NARAŻENIA ZAWODOWEGO").
kit::print::Band& addTitle(kit::print::Band& after, const LineStyle& style, const QString& title, double points,
                           Qt::Alignment alignment = Qt::AlignLeft, double widthMm = 180);

QFont printFont(const LineStyle& style, double points, bool bold = false, bool underline = false);

}  // namespace domains::printouts

// The readings lists in a results grid: the key filter of the list cells, what the text panel
// shows of a clicked cell, and the rows' lists read from the dataset for the check and the
// calculation. The splitter and the check themselves are domains/readings.h.
#pragma once

#include "domains/readings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kit::db {
class Dataset;
}
namespace kit::forms {
class DbGrid;
}

namespace domains {

// The list columns of one results grid, counted from 1 as the messages count them.
struct ReadingsColumns {
    QList<int> lists;  // filtered and shown reading by reading
    ReadingChars kept = ReadingChars::Digits;
    QList<int> texts = {1};  // shown whole in the panel
    QList<int> filtered = {};  // filtered as the lists are, shown as nothing
    QList<int> numbers = {};   // single numbers: digits and the comma only
    QList<int> digits = {};    // whole numbers: digits (and the comma, for its field to refuse)
    bool isList(int column) const { return lists.contains(column); }
    bool isFiltered(int column) const { return isList(column) || filtered.contains(column); }
};

// While the grid's current column is a list column, a typed character other than a digit, a
// space, a comma, a semicolon or backspace is dropped with a beep (in a number or whole-number
// column also a space and a semicolon); the cell editors included. A typed "." is the comma.
void installReadingsKeyFilter(kit::forms::DbGrid& grid, const ReadingsColumns& columns);

// The column titles on yellow, as the results and sample grids of the measurement windows have them.
void setYellowTitles(kit::forms::DbGrid& grid);

// The text panel for a click in `column`: the whole text of a text column, the readings of a
// list cell one per line, nothing for the other columns.
QString clickedCellText(int column, const QString& text, const ReadingsColumns& columns);

// The texts of `fields` in every row of `d`, in the dataset's order (an unposted row included),
// without moving its current row.
std::vector<QStringList> rowTexts(kit::db::Dataset& d, const QStringList& fields);

}  // namespace domains

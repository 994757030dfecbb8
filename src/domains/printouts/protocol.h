// The measurement protocol of a domain, printed from its list window: the title, the client
// block, the staff and the equipment of the scope line once, then per workplace its heading
// "STANOWISKO - n", its head and description lines and the domain's tables, and on every page
// the footer with the order number, the page and the footnote of the method's reporting mode.
// A domain gives its texts and tables as a ProtocolDescriptor.
#pragma once

#include "domains/printouts/printout.h"
#include "domains/printouts/printout_lines.h"

#include <QColor>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace domains::printouts {

// The description lines of a workplace, each left out when its field is empty.
QList<Line> standardDescription();
// The head of a workplace: its name, place and dates.
QList<Line> standardHead();

// A list of the record's own rows (the luminaires of a room, the points of a zone): its heading,
// printed also without rows, a line per row, its closing rule and a title after it.
struct RowList {
    QString dataset;  // of the data module, a detail of the record's ("TOswEwOprawy")
    Table table;
    QString closingTitle = {};
    QString title = {};  // above its heading ("WYNIKI POMIARU - PORA DNIA")
};

struct ProtocolDescriptor {
    QString objectName;   // "TRaport1"
    QString reportTitle;  // the preview's caption
    QString heading = QStringLiteral("PROTOKÓŁ Z POMIARÓW");  // the title's first line
    QString subtitle;     // under the heading
    QString staffTitle = QStringLiteral("Wykonanie pomiarów:");
    QString workplaces;   // the data module's workplace dataset ("THalasZlecenie"), the report's master
    QString rows;         // the rows listed under each workplace ("THalasWyniki"); opened and closed here
    QString recordHeading = QStringLiteral("STANOWISKO - ");  // followed by the record's number; empty: none
    QList<double> headColumns = {45, 135};  // of the head and description lines, mm
    QList<Line> head = standardHead();
    QList<Line> description = standardDescription();
    QString fontFamily = QStringLiteral("Arial");
    Table assessment;     // under "OCENA NARAŻENIA ZAWODOWEGO", over the workplace
    Table summary;        // the lines after it
    QList<Table> blocks = {};  // after it, each with columns of its own
    QList<RowList> recordLists = {};  // after the description, before the rows
    Table rowsTable;      // under its title: the heading once per workplace, the lines per row
    QString rowsTitle = QStringLiteral("WYNIKI POMIARÓW");  // empty: no title
    // The table prints, title and heading too, only for a workplace that has rows (the mass
    // samples, of which a workplace may have none).
    bool rowsOnlyWithRows = false;
    QList<RowList> rowDetails = {};  // under each row's lines, in their order
    QList<RowList> secondRowDetails = {};  // the same under each row of the second table
    // The rows table's heading again after each row's details but the last row's.
    bool headingAfterEachRow = false;
    // Before the first row and after each row's details but the last one's, followed by the
    // number of the row to come ("PUNKT POMIAROWY - 2"); empty: none.
    QString rowHeading = {};
    // The shade under the row headings and the record lists' closing titles; none by default.
    QColor headingBackground = {};
    // The equipment's heading prints also over an empty list.
    bool equipmentHeadingWithoutRows = true;
    // False: no equipment list at all (a domain whose scope lines describe only their staff).
    bool equipmentList = true;
    // The same rows once more, after all of the first table (the second hand of each task), or
    // the rows of `secondRows`, a detail of the workplace of its own (the short-term samples);
    // with `secondRowsOnlyWithRows` the table prints, title and heading too, only for a workplace
    // that has such rows.
    Table secondRowsTable = {};
    QString secondRowsTitle = {};
    QString secondRows = {};
    bool secondRowsOnlyWithRows = false;
    // The staff and equipment lines go with the first workplace: a scope line without workplaces
    // prints neither, and an empty equipment list not even its heading. Otherwise both print
    // once whatever the workplaces, each heading even over an empty list.
    bool listsWithFirstWorkplace = false;
    // A fixed footnote of the domain's, above the reporting mode's ("* Wartość odniesienia ...").
    QString footnote = {};
};

class Protocol : public Printout {
    Q_OBJECT
public:
    // Opens what it prints, reads the reporting mode and lays the report out.
    Protocol(QObject* owner, ProtocolDescriptor descriptor);
    ~Protocol() override;

    const ProtocolDescriptor& descriptor() const { return d_; }

private:
    ProtocolDescriptor d_;
    int number_ = 1;  // of the next workplace, from 1 at every preparation
    int rowNumber_ = 1;  // of the row whose heading printed last
    kit::db::Dataset& rowSet_;
    kit::db::Query equipment_;
    kit::print::DatasetSource client_;
    kit::print::DatasetSource order_;
    kit::print::DatasetSource staff_;
    kit::print::DatasetSource equipmentRows_;
    kit::print::DatasetSource rows_;
    std::vector<std::unique_ptr<kit::print::DatasetSource>> lists_;
};

}  // namespace domains::printouts

// The frame every results window runs when "Oblicz" is pressed: the pending row posted, the
// refusal of an empty table, the question before a repeated calculation, the method block, the
// check of the readings, then the domain's calculation posted as one transaction.
#pragma once

#include "domains/calc_error.h"
#include "domains/readings.h"
#include "domains/uncertainty_calc.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace kit::db {
class Dataset;
class Table;
}
namespace kit::forms {
struct GridColumn;
}

namespace domains {

// The scope line's method block through `TMetodaWybrana`, opened and closed again; a method
// that cannot be read (none for the scope line) is the method-block error.
MethodBlock readMethodBlock();

// The check's range warnings in one standard error dialog (the first ten in full, then how many
// more), then its error in its own; true when it passed.
bool showCheck(const DataCheck& check);

// The notices of one calculation (the comfort model's, one for each row it met) in one box
// with "O.K.", as the range warnings are shown.
void showNotices(const QStringList& notices);

struct Calculation {
    kit::db::Dataset* results = nullptr;    // the window's result rows
    kit::db::Dataset* workplace = nullptr;  // their master record
    std::function<bool()> evaluated;        // "Oblicz" has run before: ask first
    std::function<DataCheck()> check;
    // Computes from the rows and writes every result; runs inside the frame's transaction and
    // throws (CalcError and the like) when there is nothing to write.
    std::function<void(const MethodBlock&)> computeAndPost;
    // The rows of the window's other tables (the night rows beside the day rows): posted with
    // the results, and the tables are refused as empty only together.
    QList<kit::db::Dataset*> moreResults = {};
    // Posted after the result rows when they are being edited, before anything is asked (rows
    // that do not count for the refusal of an empty calculation, the workplace record with its
    // inputs); cancelled, and read again, when the calculation fails.
    QList<kit::db::Dataset*> pending = {};
    // The refusal of a calculation without rows.
    QString noRowsText = QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń.");
    // The warnings the calculation met so far (a short-term sample longer than 15 minutes): shown in
    // one box once everything is posted, or before the error that stops the calculation after
    // them.
    std::function<QStringList()> warnings = {};
    // Where the value of an unplaced error (`CalcError::unplaced`) stands as the user sees it;
    // empty, or without it, the error names the value as stored.
    std::function<QString(const CalcError&)> place = {};
};

// The place of `error`'s value in a grid of these columns under `title` (empty: a grid
// without one): `tabela "…", kolumna "…", wiersz n`; empty when no column shows its field.
QString gridPlace(const QList<kit::forms::GridColumn>& columns, const QString& title, const CalcError& error);

// "Oblicz". Whatever stops it on the way is shown to the user; a failure while computing or
// posting rolls back every row written and leaves each row as it was. True when posted.
bool Oblicz(const Calculation& calculation);

// What a calculation reads besides the rows, the workplace, the method block and the rows
// forEachRow walks (all checked by the frame) goes through this, inside the running transaction:
// throws the refusal of a calculation naming the first record
// of `d` (every record held, or the current one alone) that another computer changed or deleted
// since it was read, so that nothing computed from it is written; the records stay locked
// until the transaction ends.
void requireStored(kit::db::Dataset& d, bool currentOnly = false);

// The values of `fields` in every row of `d`, in the dataset's order, without moving its current row.
std::vector<QVariantList> rowValues(kit::db::Dataset& d, const QStringList& fields);

// Writes computed fields into every row of the table `rows` in the dataset's order (`values`, one
// list a row, in the order of `fields`), one statement a row; the grids show the rows as written.
// As a save does, a row whose written fields no longer hold what was read (another computer
// saved or deleted it meanwhile) stops the calculation with nothing written.
void postComputed(kit::db::Table& rows, const QStringList& fields, const std::vector<QVariantList>& values);
// The same through an editable query over the rows of `table` (the samples of every activity of
// a workplace in one statement).
void postComputed(kit::db::Dataset& rows, const QString& table, const QStringList& fields,
                  const std::vector<QVariantList>& values);

// Runs `each` with the 0-based number of every row of `rows` in turn, its detail `details` (the
// samples of an activity row) showing that row's rows, each of them as stored (requireStored); `details` is opened for the walk and
// closed after it, also on failure, and the row that was current is current again.
void forEachRow(kit::db::Table& rows, kit::db::Table& details, const std::function<void(int row)>& each);

// Puts the current row into editing when it is not, sets the values and posts it.
void postValues(kit::db::Dataset& d, const QList<std::pair<QString, QVariant>>& values);

}  // namespace domains

// The results window of the thermal and energy domains (`TForm104` of the hot environments, `TForm110` of the moderate ones, `TForm114` of the cold ones,
// `TForm96` and `TForm100` of energy expenditure, and
// the like windows of the others): the activity rows of one workplace in a grid whose tan
// columns open the readings window of their quantity, the "Czas Tm [min]" key filter, the panel of a clicked cell, the workplace's
// results below with the reporting mode's uncertainty marks, "Kopiuj wyniki", and "Oblicz"
// posting the domain's calculation in one transaction. A domain gives its window as a
// `RowsResultsSpec`.
#pragma once

#include "domains/results_window.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace thermal {

struct ReadingsWindowSpec;

// A column of a row value typed in the readings window: read-only, tan, with a "...".
kit::forms::GridColumn readingsColumn(const char* field, const char* title, int width);
// A column of a computed result: read-only, in the colour of a button face.
kit::forms::GridColumn resultColumn(const char* field, const char* title, int width = -1);

struct RowsResultsSpec {
    domains::ResultsWindowSpec window;
    // The readings window the "..." of a readings column opens, and the quantity of each such
    // column's field; none where the rows have no readings lists.
    const ReadingsWindowSpec* readings = nullptr;
    QList<std::pair<QString, int>> readingsColumns = {};
    // Opens the readings window of a quantity over the current row, modally (the domain's
    // global instance: `Form105`).
    std::function<void(int quantity)> openReadings = {};
    // Reads the rows and the workplace, computes and writes every result; runs inside the
    // calculation's transaction and throws (domains::CalcError) when nothing is to be written.
    // Gives the notice to show once it is posted.
    std::function<std::optional<QString>(const domains::MethodBlock&)> computeAndPost;
    // Whether "Oblicz" has run and asks first; the descriptor's evaluated fields when empty.
    std::function<bool()> evaluated = {};
    // The check of the rows' readings before anything is asked or written (warnings that do not
    // stop it, the first reading that does); none where the calculation converts every list itself.
    std::function<domains::DataCheck()> check = {};
};

class RowsResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    RowsResultsWindow(const domains::DomainDescriptor& descriptor, const RowsResultsSpec& spec,
                      QWidget* parent = nullptr);
    ~RowsResultsWindow() override;

    // The "..." of a readings column (its field): the readings window of the column's quantity
    // over the current row.
    void Readings(const QString& field);

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
    bool evaluated() override;
    // The readings list of a row where the value stands in one, as `whereText` names it.
    QString placeOf(const domains::CalcError& error) const override;

private:
    // The place of a calculation's error for the user: the row and the list as the windows
    // show them ("Brzuch:" of the globe temperature), or the grid's column.
    QString whereText(const domains::CalcError& e) const;

    const RowsResultsSpec& rows_;
};

}  // namespace thermal

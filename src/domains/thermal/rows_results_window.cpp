/*
 * Shows the activity rows with their results, opens the readings window from the grid and runs the
 * calculation through hooks in the spec. A readings column's ellipsis leads to Readings, which
 * makes sure a row exists before the spec opens the lists. When the calculation throws,
 * computeAndPost adds the place of the bad value in the user's terms, found by matching the
 * error's column to a height list or a grid column. Hooks for the check and the evaluated state
 * are optional.
 */
#include "domains/thermal/rows_results_window.h"

#include "domains/calc_error.h"
#include "domains/thermal/readings_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"

#include <QGridLayout>
#include <QPalette>

namespace thermal {

using kit::forms::GridColumn;

GridColumn readingsColumn(const char* field, const char* title, int width)
{
    // The column is read-only because its value is derived from the height lists, which are edited
    // in the readings window.
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width)
        .setReadOnly()
        .setBackground(QColor(240, 202, 166));
}

GridColumn resultColumn(const char* field, const char* title, int width)
{
    // The colour is taken from the palette when the column is built, so a later palette change
    // does not reach it.
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width)
        .setReadOnly()
        .setBackground(QPalette().color(QPalette::Button));
}

RowsResultsWindow::RowsResultsWindow(const domains::DomainDescriptor& descriptor, const RowsResultsSpec& spec,
                                     QWidget* parent)
    : ResultsWindow(descriptor, spec.window, parent), rows_(spec)
{
    // A value, its uncertainty's bracket and its unit keep together; the spare width goes right.
    summary()->setColumnStretch(8, 1);
    // The field name is copied into the handler because the loop's binding is gone by the time the
    // button is pressed. Exceptions are reported inside the handler, as Qt does not support them
    // passing through its event handling.
    for (const auto& [field, quantity] : rows_.readingsColumns)
        DataGrid()->setEllipsis(field, [this, f = field] {
            try {
                Readings(f);
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
        });
}

RowsResultsWindow::~RowsResultsWindow() = default;

void RowsResultsWindow::Readings(const QString& field)
{
    for (const auto& [f, quantity] : rows_.readingsColumns) {
        if (f != field)
            continue;
        // The editing test prevents a second append when the first row has been started but not
        // yet posted.
        kit::db::Table& r = results();
        // The lists of an empty grid belong to its first row.
        if (r.isEmpty() && !domains::editing(r))
            r.append();
        rows_.openReadings(quantity);
        return;
    }
}

domains::DataCheck RowsResultsWindow::check()
{
    if (rows_.check)
        return rows_.check();
    // The calculation converts every list before it writes anything: a reading that is no
    // number stops it there, with nothing written.
    return {};
}

QString RowsResultsWindow::whereText(const domains::CalcError& e) const
{
    // An empty answer tells computeAndPost that there is nothing to add, and it rethrows the
    // original error.
    if (e.row() <= 0 && e.column().isEmpty())
        return {};
    QString where;
    if (e.row() > 0)
        where = QStringLiteral("Wiersz %1").arg(e.row());
    auto add = [&where](const QString& part) { where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + part; };
    // The place is a sentence of its own after the error's.
    auto sentence = [&where] {
        // Without a row number the text begins with a lower-case word, so "lista" becomes "Lista";
        // "Wiersz" is unaffected.
        if (!where.isEmpty())
            where[0] = where[0].toUpper();
        return where.isEmpty() ? where : where + QLatin1Char('.');
    };
    // Height lists are tried before grid columns. Row 2 with column TgG gives: Wiersz 2, lista
    // "Głowa:" okna "Wyniki pomiarów - temperatura poczernionej kuli tg".
    if (rows_.readings) {
        for (const ReadingsQuantity& q : rows_.readings->quantities)
            for (const Height h : {Height::G, Height::B, Height::K})
                if (heightField(q.quantity.toLatin1().constData(), h) == e.column()) {
                    add(QStringLiteral("lista \"%1\" okna \"%2\"").arg(heightCaption(h), q.caption));
                    return sentence();
                }
    }
    for (const GridColumn& c : DataGrid()->columns())
        if (c.field == e.column()) {
            add(QStringLiteral("kolumna \"%1\"").arg(c.title));
            break;
        }
    return sentence();
}

QString RowsResultsWindow::placeOf(const domains::CalcError& e) const
{
    // Only an error with both a row and a matching height list is worded here; the rest goes to
    // the base class.
    if (rows_.readings && e.row() > 0)
        for (const ReadingsQuantity& q : rows_.readings->quantities)
            for (const Height h : {Height::G, Height::B, Height::K})
                if (heightField(q.quantity.toLatin1().constData(), h) == e.column())
                    return QStringLiteral("lista \"%1\" okna \"%2\", wiersz %3")
                        .arg(heightCaption(h), q.caption)
                        .arg(e.row());
    return ResultsWindow::placeOf(e);
}

void RowsResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    std::optional<QString> notice;
    try {
        notice = rows_.computeAndPost(method);
    } catch (const domains::CalcError& e) {
        // The frame names the place of a value the calculation cannot take.
        if (e.isUnplaced())
            throw;
        const QString where = whereText(e);
        if (where.isEmpty())
            throw;
        // A message that already ends in a full stop gets only a space, so the place follows
        // without a doubled stop. The new error keeps the table, row and column for handlers
        // further up.
        const QString sentence = e.message().endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        throw domains::CalcError(e.message() + sentence + where, e.table(), e.row(), e.column());
    }
    // The notice is set only after the hook has returned normally; a failed calculation leaves it
    // unset.
    if (notice)
        setNotice(*notice);
}

bool RowsResultsWindow::evaluated()
{
    // A spec without this hook falls back to the base window's own answer.
    return rows_.evaluated ? rows_.evaluated() : ResultsWindow::evaluated();
}

}  // namespace thermal

/*
 * Runs a calculation for a window from start to finish and offers the dataset helpers that
 * calculations use to read and write rows. Oblicz posts what is being edited, makes its checks,
 * then opens a single transaction in which it verifies that the records are still as they were
 * read, reads the method block afresh, computes and commits. A failure at any step of that
 * transaction leads to cancel, rollback and refresh, in that order. Errors travel as exceptions up
 * to Oblicz, which turns them into a message and a false result. The helpers throw and leave the
 * rollback to their caller.
 */
#include "domains/calculation_frame.h"

#include "core/data_module.h"
#include "core/message_box.h"
#include "domains/calc_error.h"
#include "domains/domain_descriptor.h"
#include "domains/measured_values.h"
#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/db/held_records.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"

#include <algorithm>

namespace domains {

namespace {

// Takes the row counted from 0, as firstChangedSinceRead and writeRows give it, and stores and
// shows it counted from 1: index 4 becomes "wiersz 5".
CalcError changedRecord(const QString& table, int row, const QString& column = {})
{
    return CalcError(QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika: tabela %1, "
                                    "wiersz %2. Obliczeń nie zapisano; odśwież dane i wykonaj je ponownie.")
                         .arg(table)
                         .arg(row + 1),
                     table, row + 1, column);
}

// `asStored`: inside the calculation's transaction, the method's record locked as it is read.
MethodBlock readMethod(bool asStored)
{
    // The method table is opened for each read and closed on every way out, so nothing read
    // earlier is reused.
    kit::db::Table& t = DataModule4->TMetodaWybrana;
    MethodBlock m;
    try {
        t.open();
        if (t.isEmpty())
            throw CalcError(methodReadErrorText(), QStringLiteral("METODYBADLAB"));
        // Comes before the fields are read, so a changed record stops the calculation before its
        // values enter the block.
        if (asStored)
            requireStored(t, true);
        auto number = [&](const char* name) { return t.fieldByName(QString::fromLatin1(name)).asFloat(); };
        auto whole = [&](const char* name) { return t.fieldByName(QString::fromLatin1(name)).asInteger(); };
        m.NiepewnoscBwProc = number("NiepewnoscBwProc");
        m.NiepewnoscBwJedn = number("NiepewnoscBwJedn");
        m.NiepewnoscAwProc = number("NiepewnoscAwProc");
        m.NiepewnoscAwJedn = number("NiepewnoscAwJedn");
        m.NiepewnoscRozszeLAMAX = number("NiepewnoscRozszeLAMAX");
        m.NiepewnoscRozszeLCPIK = number("NiepewnoscRozszeLCPIK");
        m.NiepWlasnaLab = t.fieldByName(QStringLiteral("NiepWlasnaLab")).asBoolean();
        m.NiepWlasnaProc = number("NiepWlasnaProc");
        m.NiepWlasnaJedn = number("NiepWlasnaJedn");
        m.KrotnoscMiejsc = whole("KrotnoscMiejsc");
        m.WynikMiejsc = whole("WynikMiejsc");
        m.OblNiepRozsz = whole("OblNiepRozsz");
        m.GranicaOznaczalnosci = number("GranicaOznaczalnosci");
        m.NDS = number("NDS");
        m.NDSCH = number("NDSCH");
        m.NDSP = number("NDSP");
        m.PrzelicznikPPMnaMG = number("PrzelicznikPPMnaMG");
        const kit::db::Field& pole1d = t.fieldByName(QStringLiteral("POLE1D"));
        // A null field leaves the member at its default instead of assigning the text of a null.
        if (!pole1d.isNull())
            m.POLE1D = pole1d.asString();
    } catch (const CalcError&) {
        // The handlers run from specific to general. Without this one, the last handler would
        // replace a changed-record error with the general read error.
        t.close();
        throw;
    } catch (const kit::db::DatabaseReplacedError&) {
        // A restore elsewhere: that is what the user must hear of, not an unreadable method.
        t.close();
        throw;
    } catch (const std::exception&) {
        t.close();
        throw CalcError(methodReadErrorText(), QStringLiteral("METODYBADLAB"));
    }
    t.close();
    return m;
}

// What "Oblicz" reads, checked in its transaction before anything is computed: the rows of the
// tables, the workplace and the pending records the window holds, and the method block read again.
MethodBlock readInputsAsStored(const Calculation& c)
{
    for (kit::db::Dataset* d : QList<kit::db::Dataset*>{c.results} + c.moreResults)
        requireStored(*d);
    requireStored(*c.workplace, true);
    // The workplace may also be listed among the pending datasets. It has just been checked with
    // currentOnly set, so it is not checked again without it.
    for (kit::db::Dataset* d : c.pending)
        if (d != c.workplace)
            requireStored(*d);
    return readMethod(true);
}

// One box for all of them: a large workplace gives a notice for each of thousands of rows, and
// a box for each could not be stopped. The first ones in full, then how many more.
QString inOneBox(const QStringList& texts, const QString& rest)
{
    // With 13 texts the box shows 10 in full and `rest` reports the other 3; with 10 or fewer,
    // `rest` is not used.
    constexpr qsizetype kShown = 10;
    QString text = texts.mid(0, kShown).join(QStringLiteral("\n\n"));
    if (texts.size() > kShown)
        text += QStringLiteral("\n\n") + rest.arg(texts.size() - kShown);
    return text;
}

}  // namespace

MethodBlock readMethodBlock()
{
    return readMethod(false);
}

// A dataset that is not open passes, and so does a negative result, which means no changed row.
// Otherwise it throws with the first changed row.
void requireStored(kit::db::Dataset& d, bool currentOnly)
{
    if (!d.isOpen())
        return;
    const int changed = kit::db::firstChangedSinceRead(d, currentOnly);
    if (changed < 0)
        return;
    const auto* table = dynamic_cast<const kit::db::Table*>(&d);
    throw changedRecord(table ? table->tableName() : d.name(), changed);
}

// Warnings and the error go into separate boxes, warnings first. What is returned depends on
// passed() alone, not on whether a box was shown.
bool showCheck(const DataCheck& check)
{
    if (!check.warnings.isEmpty())
        kit::forms::Dialogs::error(inOneBox(check.warnings, QStringLiteral("Liczba pozostałych ostrzeżeń: %1.")));
    if (check.error)
        kit::forms::Dialogs::error(check.error->message());
    return check.passed();
}

void showNotices(const QStringList& notices)
{
    if (!notices.isEmpty())
        PokazKomunikat(inOneBox(notices, QStringLiteral("Liczba pozostałych komunikatów: %1.")), 1,
                       QStringLiteral("O.K."));
}

bool Oblicz(const Calculation& c)
{
    kit::db::Dataset& results = *c.results;
    const QList<kit::db::Dataset*> tables = QList<kit::db::Dataset*>{c.results} + c.moreResults;
    try {
        // Edits must be posted before the emptiness test and the checks, so that these see what
        // the user typed. These posts precede the transaction, so its rollback does not undo them.
        for (kit::db::Dataset* t : tables + c.pending)
            if (editing(*t))
                t->post();
        // Stops only when all the tables are empty; one with rows is enough to go on.
        if (std::all_of(tables.begin(), tables.end(), [](const kit::db::Dataset* t) { return t->isEmpty(); }))
            throw CalcError(c.noRowsText, results.name());
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    if (c.evaluated() &&
        PokazKomunikat(QStringLiteral("Wykonać ponownie obliczenia ?"), 2, QStringLiteral("Tak")) == 2)
        return false;
    MethodBlock method;
    try {
        // Reports an unreadable method before the checks and the transaction start. The block is
        // replaced by the one read inside the transaction, so the calculation works on that later
        // reading.
        method = readMethodBlock();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    if (!showCheck(c.check()))
        return false;

    // One "Oblicz" is one transaction: a failure part-way leaves no row half written, and the
    // posts inside it set no savepoints of their own.
    kit::db::Transaction tx(results.database(), kit::db::Transaction::Whole);
    for (kit::db::Dataset* t : tables)
        t->disableControls();
    // Must run on both the success and the failure path, since each disableControls needs its
    // matching enableControls.
    const auto enable = [&] {
        for (kit::db::Dataset* t : tables)
            t->enableControls();
    };
    const auto showWarnings = [&c] {
        if (c.warnings)
            showCheck({c.warnings(), std::nullopt});
    };
    try {
        // The verification comes first in the transaction: nothing is computed or written from
        // rows that another user has changed.
        method = readInputsAsStored(c);
        c.computeAndPost(method);
        tx.commit();
    } catch (const std::exception& e) {
        // Open edits are cancelled before the rollback, and the refresh follows it, so that the
        // datasets read back the restored rows. A workplace that is also pending appears twice;
        // the editing test skips its second cancel.
        const QList<kit::db::Dataset*> written = tables + QList<kit::db::Dataset*>{c.workplace} + c.pending;
        for (kit::db::Dataset* d : written)
            if (editing(*d))
                d->cancel();
        tx.rollback();
        // Rows written past the datasets (postComputed) show what is stored again.
        for (kit::db::Dataset* d : written)
            if (d->isOpen()) {
                try {
                    d->refresh();
                } catch (const std::exception&) {
                    // The error that stopped the calculation is the one the user must see.
                }
            }
        enable();
        showWarnings();
        const auto* calc = dynamic_cast<const CalcError*>(&e);
        // Stays empty for other exceptions, for errors without a fault text, and when the window
        // gives no place. The error is then shown with its own message.
        const QString where = calc && calc->isUnplaced() && c.place ? c.place(*calc) : QString();
        if (where.isEmpty())
            kit::forms::reportError(e);
        else
            kit::forms::reportError(calc->placed(where));
        return false;
    }
    enable();
    showWarnings();
    return true;
}

// Finds the grid column bound to the error's stored column and words the place with the visible
// headings, for example `tabela "Próbki", kolumna "Masa", wiersz 2`. A blank title or a row of 0
// drops its part; an empty result means that no column matched.
QString gridPlace(const QList<kit::forms::GridColumn>& columns, const QString& title, const CalcError& e)
{
    for (const kit::forms::GridColumn& c : columns) {
        if (c.field != e.column())
            continue;
        QString where = title.trimmed().isEmpty() ? QString() : QStringLiteral("tabela \"%1\", ").arg(title.trimmed());
        where += QStringLiteral("kolumna \"%1\"").arg(c.title.trimmed());
        if (e.row() > 0)
            where += QStringLiteral(", wiersz %1").arg(e.row());
        return where;
    }
    return {};
}

// Looks the fields up once, then reads by row index without setRecNo. Each inner list follows the
// order of `fields`, the shape postComputed takes.
std::vector<QVariantList> rowValues(kit::db::Dataset& d, const QStringList& fields)
{
    std::vector<const kit::db::Field*> wanted;
    for (const QString& f : fields)
        wanted.push_back(&d.fieldByName(f));
    std::vector<QVariantList> rows;
    const int n = d.rowCount();
    rows.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        QVariantList values;
        for (const kit::db::Field* f : wanted)
            values << d.valueAt(r, *f);
        rows.push_back(std::move(values));
    }
    return rows;
}

void postComputed(kit::db::Table& rows, const QStringList& fields, const std::vector<QVariantList>& values)
{
    postComputed(rows, rows.tableName(), fields, values);
}

namespace {

// No value that is no finite number reaches a table, whatever the calculation that gave it.
void requireFiniteValue(const QVariant& value, const QString& table, int row, const QString& field)
{
    // Only floating-point values are tested; whole numbers, texts and empty variants pass.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        requireFiniteResult(value.toDouble(), table, row, field);
}

}  // namespace

// Entry r of `values` belongs to row r, its items in the order of `fields`. All values are tested
// before writeRows is called, so a bad number in the last row stops the write before the first. A
// result of 0 or more from writeRows is the index of a changed row and throws.
void postComputed(kit::db::Dataset& rows, const QString& table, const QStringList& fields,
                  const std::vector<QVariantList>& values)
{
    for (std::size_t r = 0; r < values.size(); ++r)
        for (qsizetype i = 0; i < values[r].size() && i < fields.size(); ++i)
            requireFiniteValue(values[r][i], table, static_cast<int>(r) + 1, fields[i]);
    const int changed = rows.writeRows(fields, values);
    if (changed >= 0)
        throw changedRecord(table, changed, fields.value(0));
}

// Calls `each` with the row counted from 0 while `rows` stands on that record (row 0 is record 1).
// The count is taken once, so `each` must not add or remove rows. Afterwards, also on an
// exception, `details` is closed if it was closed before and the former record is made current
// again if its number still exists.
void forEachRow(kit::db::Table& rows, kit::db::Table& details, const std::function<void(int row)>& each)
{
    const bool wasOpen = details.isOpen();
    const int current = rows.recNo();
    const auto restore = [&] {
        if (!wasOpen)
            details.close();
        if (current > 0 && current <= rows.recordCount())
            rows.setRecNo(current);
    };
    try {
        details.open();
        const int n = rows.recordCount();
        for (int r = 0; r < n; ++r) {
            rows.setRecNo(r + 1);
            // Has to follow the move, so that the check covers what `details` holds for this row.
            requireStored(details);
            each(r);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Values are tested before the dataset enters edit mode, so a bad number leaves it untouched. If
// an edit is already open, the values join it and the post stores both.
void postValues(kit::db::Dataset& d, const QList<std::pair<QString, QVariant>>& values)
{
    const auto* table = dynamic_cast<const kit::db::Table*>(&d);
    for (const auto& [field, value] : values)
        requireFiniteValue(value, table ? table->tableName() : d.name(), 0, field);
    if (!editing(d))
        d.edit();
    for (const auto& [field, value] : values)
        d.setValue(field, value);
    d.post();
}

}  // namespace domains

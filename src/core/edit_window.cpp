#include "core/edit_window.h"

#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"

#include "kit/forms/db_navigator.h"

#include <QCloseEvent>
#include <QLabel>

#include <algorithm>
#include <functional>

QString CloseGuardText(const QString& firstLine)
{
    return firstLine + QStringLiteral(
                           "\nWciśnij \"Tak\" jeśli chcesz zapisać zmiany, lub \"Nie\" jeśli chcesz zamknąć formularz "
                           "bez wprowadzania zmian. Powrót do formularza wciśnij \"Anuluj\"");
}

namespace {

// Asks only when something is pending; `save` reports its own failure.
bool guard(bool pending, const QString& firstLine, const std::function<bool()>& save,
           const std::function<void()>& discard)
{
    if (!pending)
        return true;
    switch (PokazKomunikat(CloseGuardText(firstLine), 0, QStringLiteral("Tak"))) {
    case 1:
        return save();
    case 2:
        discard();
        return true;
    case 3:
        return false;
    default:
        return true;  // closed without a button: the record stays as it is
    }
}

// What an edit changed, to be put back after the transaction that saved it was rolled back.
struct Edit {
    kit::db::Dataset* dataset;
    bool inserting;
    QList<std::pair<QString, QVariant>> values;
};

Edit editOf(kit::db::Dataset& d)
{
    Edit e{&d, d.state() == kit::db::DatasetState::Insert, {}};
    for (kit::db::Field* f : d.fields())
        if (!f->isReadOnly() && (e.inserting ? !f->isNull() : f->value() != f->oldValue()))
            e.values.append({f->name(), f->value()});
    return e;
}

void putBack(const Edit& e)
{
    if (e.inserting)
        e.dataset->append();
    else
        e.dataset->edit();
    for (const auto& [name, value] : e.values)
        e.dataset->setValue(name, value);
}

}  // namespace

bool IsPending(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

bool CloseGuard(kit::db::Dataset& d, const QString& firstLine)
{
    return guard(
        IsPending(d), firstLine,
        [&] {
            try {
                d.post();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
                return false;
            }
            return true;
        },
        [&] { d.cancel(); });
}

bool CloseGuard(const QList<kit::db::Dataset*>& datasets, const QString& firstLine)
{
    return guard(
        std::any_of(datasets.begin(), datasets.end(), [](const kit::db::Dataset* d) { return IsPending(*d); }),
        firstLine, [&] { return PostPending(datasets); },
        [&] {
            for (kit::db::Dataset* d : datasets)
                if (IsPending(*d))
                    d->cancel();
        });
}

bool PostPending(const QList<kit::db::Dataset*>& datasets)
{
    QList<Edit> edits;
    for (kit::db::Dataset* d : datasets)
        if (IsPending(*d))
            edits.append(editOf(*d));
    if (edits.isEmpty())
        return true;
    kit::db::Transaction tx(edits.first().dataset->database());
    try {
        for (const Edit& e : edits)
            e.dataset->post();
        tx.commit();
        return true;
    } catch (const std::exception& error) {
        // The rollback shows the rows as stored again: the edits already saved in it come back.
        tx.rollback();
        try {
            for (const Edit& e : edits)
                if (!IsPending(*e.dataset))
                    putBack(e);
        } catch (const std::exception&) {
            // The row went away meanwhile; the first error says why.
        }
        kit::forms::reportError(error);
        return false;
    }
}

QLabel* RequiredPlaceholder(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("*)"), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));  // maroon
    l->setPalette(p);
    return l;
}

kit::forms::DbNavigator* SaveNavigator(kit::db::DataSource& source, QWidget* parent)
{
    using kit::forms::NavigatorButton;
    auto* n = new kit::forms::DbNavigator(parent);
    n->setDataSource(&source);
    n->setVisibleButtons({NavigatorButton::Post, NavigatorButton::Cancel});
    n->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"));
    n->setHint(NavigatorButton::Cancel, QStringLiteral("Cofnij zmiany w bieżącym rekordzie"));
    return n;
}

// A normal frame: the user may resize and maximise an editing window to see its grids whole.
EditWindow::EditWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    Wybrano = 0;
}

void EditWindow::Zamknij()
{
    Wybrano = 1;
    close();
}

void EditWindow::closeEvent(QCloseEvent* event)
{
    // Leaving the control being typed in writes its text to the field, as a focus change does.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    const QList<kit::db::Dataset*> guarded = guardedDatasets();
    if (!guarded.isEmpty() && !CloseGuard(guarded, GuardFirstLine())) {
        event->ignore();
        return;
    }
    // Not QDialog's own handler: it would reject() again, which closes through this guard.
    setResult(Wybrano == 1 ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}

QList<kit::db::Dataset*> EditWindow::guardedDatasets()
{
    kit::db::Dataset* d = GuardedDataset();
    return d ? QList<kit::db::Dataset*>{d} : QList<kit::db::Dataset*>{};
}

void EditWindow::reject()
{
    // Escape and the close box go through the same guard as "Zamknij".
    close();
}

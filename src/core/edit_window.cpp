#include "core/edit_window.h"

#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"

#include "kit/forms/db_navigator.h"

#include <QCloseEvent>
#include <QLabel>

QString TekstStrazyZamkniecia(const QString& pierwszaLinia)
{
    return pierwszaLinia +
           QStringLiteral("\nWciśnij \"Tak\" jeśli chcesz zapisać zmiany, lub \"Nie\" jeśli chcesz zamknąć formularz "
                          "bez wprowadzania zmian. Powrót do formularza wciśnij \"Anuluj\"");
}

bool StrazZamkniecia(kit::db::Dataset& d, const QString& pierwszaLinia)
{
    if (d.state() != kit::db::DatasetState::Edit && d.state() != kit::db::DatasetState::Insert)
        return true;
    switch (PokazKomunikat(TekstStrazyZamkniecia(pierwszaLinia), 0, QStringLiteral("Tak"))) {
    case 1:
        try {
            d.post();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
            return false;
        }
        return true;
    case 2:
        d.cancel();
        return true;
    case 3:
        return false;
    default:
        return true;  // closed without a button: the record stays as it is
    }
}

QLabel* ZnacznikWymaganego(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("*)"), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

kit::forms::DbNavigator* NawigatorZapisu(kit::db::DataSource& zrodlo, QWidget* parent)
{
    using kit::forms::NavigatorButton;
    auto* n = new kit::forms::DbNavigator(parent);
    n->setDataSource(&zrodlo);
    n->setVisibleButtons({NavigatorButton::Post, NavigatorButton::Cancel});
    n->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekrdzie"));
    n->setHint(NavigatorButton::Cancel, QStringLiteral("Cofnij zmiany w bieżącym rekordzie"));
    return n;
}

EditWindow::EditWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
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
    kit::db::Dataset* d = ZbiorStrzezony();
    if (d && !StrazZamkniecia(*d, PierwszaLiniaStrazy())) {
        event->ignore();
        return;
    }
    // Not QDialog's own handler: it would reject() again, which closes through this guard.
    setResult(Wybrano == 1 ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}

void EditWindow::reject()
{
    // Escape and the close box go through the same guard as "Zamknij".
    close();
}

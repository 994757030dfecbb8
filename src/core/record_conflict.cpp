/*
 * Turns a refused save into a yes/no question and carries the answer out on the dataset the error
 * names, and separately ties the database layer's busy signal to the override cursor.
 */
#include "core/record_conflict.h"

#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

bool ResolveRecordChange(const kit::db::RecordChangedError& e)
{
    const bool reload = kit::forms::Dialogs::askWarningYesNo(
        e.message() + QStringLiteral("\n\nCzy wczytać rekord w postaci zapisanej przez innego użytkownika? Twoje zmiany "
                                     "zostaną wtedy odrzucone.\nWybierz „Nie”, aby edytować dalej: ponowny zapis "
                                     "zastąpi zmiany innego użytkownika w polach, które zmieniłeś."));
    kit::db::Dataset* d = e.dataset();
    // A missing or closed dataset gives false whatever was answered, since there is nothing left
    // to reload or edit.
    if (!d || !d->isOpen())
        return false;
    if (reload) {
        d->reloadRecord();
        return false;
    }
    d->continueEditing();
    // True needs the dataset to be really in Edit state again, so a caller can save once more on
    // it.
    return d->state() == kit::db::DatasetState::Edit;
}

void InstallBusyCursor()
{
    kit::db::Database::setBusyIndicator([](bool busy) {
        // Only the window thread has a cursor to show.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!app || QThread::currentThread() != app->thread())
            return;
        // Qt stacks override cursors, so each busy call must be matched by one idle call.
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

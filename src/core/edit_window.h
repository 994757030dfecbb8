// The editing windows' close guard: with unsaved changes in the guarded dataset, closing asks
// whether to save ("Tak"), discard ("Nie") or stay ("Anuluj"); a box closed without a button
// closes the window and leaves the record as it is.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

namespace kit::db {
class Dataset;
}

inline const QString RecordChangesQuestion = QStringLiteral("W bieżącym rekordzie wprowadzono zmiany.");
// The settings windows' first line.
inline const QString SettingsChangesQuestion = QStringLiteral("W ustawieniach wprowadzono zmiany.");

// The question's full text for a first line such as RecordChangesQuestion.
QString CloseGuardText(const QString& firstLine);

// True when the window may close: nothing pending, or the user's answer lets it.
// An error while saving is reported and keeps the window open.
bool CloseGuard(kit::db::Dataset& d, const QString& firstLine = RecordChangesQuestion);
// The same over a window's several datasets, their edits saved together by PostPending.
bool CloseGuard(const QList<kit::db::Dataset*>& datasets, const QString& firstLine);

// The pending edits of several datasets saved as one action, in one transaction: when one of them
// fails, nothing is written and every dataset keeps its edit, to be saved again. The error is
// reported; false then. True when nothing was pending. The caller lets the control being typed in
// write its text first (by taking the focus from it), so that the kept edit holds that text too.
bool PostPending(const QList<kit::db::Dataset*>& datasets);
bool IsPending(const kit::db::Dataset& d);

class QLabel;
namespace kit::db {
class DataSource;
}
namespace kit::forms {
class DbNavigator;
}

// The bold maroon mark "*)" beside a required field.
QLabel* RequiredPlaceholder(QWidget* parent);
// The editor's navigator: only save and cancel, with their hints.
kit::forms::DbNavigator* SaveNavigator(kit::db::DataSource& source, QWidget* parent);

class EditWindow : public QDialog {
    Q_OBJECT
public:
    explicit EditWindow(QWidget* parent = nullptr);
    // "Zamknij": Wybrano becomes 1 and the window closes through the guard.
    void Zamknij();

protected:
    virtual kit::db::Dataset* GuardedDataset() = 0;
    // What the guard covers, saved together: the guarded dataset, and what a window shows beside it.
    virtual QList<kit::db::Dataset*> guardedDatasets();
    virtual QString GuardFirstLine() const { return RecordChangesQuestion; }
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

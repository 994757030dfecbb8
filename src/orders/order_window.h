// `TForm20` — order editor "Zlecenie" (OrderEditor); `TForm21` — the dictionary and picker of
// submission methods (SubmissionMethodsWindow).
#pragma once

#include "core/edit_window.h"

class QPushButton;
class QToolButton;
namespace kit::forms {
class DbDateField;
class DbEdit;
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

// Edits the current row of the data module's order table. DataModule4 must exist before
// construction, because the constructor binds the controls to it.
class OrderEditor : public EditWindow {
    Q_OBJECT
public:
    explicit OrderEditor(QWidget* parent = nullptr);
    ~OrderEditor() override;
    // The name is a database field name, which also serves as the control's object name; null when
    // nothing matches.
    kit::forms::DbEdit* Pole(const QString& name) const;
    kit::forms::DbDateField* DateField(const QString& name) const;
    QToolButton* PickMethod() const { return chooseMethod_; }
    QPushButton* CloseButton() const { return close_; }
    // "..." beside "Sposób zgłoszenia zlecenia".
    void PickNotificationMethod();

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    QToolButton* chooseMethod_;
    QPushButton* close_;
};

// The constructor opens the dictionary table but the destructor does not close it: the caller
// reads the chosen row first and closes the table afterwards.
class SubmissionMethodsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit SubmissionMethodsWindow(QWidget* parent = nullptr);
    ~SubmissionMethodsWindow() override;
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    QToolButton* AppendAtEnd() const { return add_; }
    QPushButton* Anuluj() const { return cancel_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    kit::forms::DbGrid* grid_;
    QToolButton* add_;
    QPushButton* cancel_;
    QPushButton* close_;
};

// Each window's destructor resets its own pointer to null, so a non-null value refers to a window
// not yet destroyed.
inline OrderEditor* Form20 = nullptr;
inline SubmissionMethodsWindow* Form21 = nullptr;

void OpenOrder();

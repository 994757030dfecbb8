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

class OrderEditor : public EditWindow {
    Q_OBJECT
public:
    explicit OrderEditor(QWidget* parent = nullptr);
    ~OrderEditor() override;
    kit::forms::DbEdit* Pole(const QString& nazwa) const;
    kit::forms::DbDateField* DateField(const QString& nazwa) const;
    QToolButton* PickMethod() const { return wybierzSposob_; }
    QPushButton* CloseButton() const { return zamknij_; }
    // "..." beside "Sposób zgłoszenia zlecenia".
    void PickNotificationMethod();

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    QToolButton* wybierzSposob_;
    QPushButton* zamknij_;
};

class SubmissionMethodsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit SubmissionMethodsWindow(QWidget* parent = nullptr);
    ~SubmissionMethodsWindow() override;
    kit::forms::DbGrid* DataGrid() const { return siatka_; }
    QToolButton* AppendAtEnd() const { return dodaj_; }
    QPushButton* Anuluj() const { return anuluj_; }
    QPushButton* CloseButton() const { return zamknij_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    kit::forms::DbGrid* siatka_;
    QToolButton* dodaj_;
    QPushButton* anuluj_;
    QPushButton* zamknij_;
};

inline OrderEditor* Form20 = nullptr;
inline SubmissionMethodsWindow* Form21 = nullptr;

void OpenOrder();

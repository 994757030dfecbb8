// `TForm15` — the item editor "Wyposażenie badawcze - edycja" on the equipment window's current
// item: its names, its kind, state and service, and which controls it is subject to and how often.
#pragma once

#include "core/edit_window.h"

namespace kit::forms {
class DbEdit;
class DbNavigator;
class DbRadioGroup;
}  // namespace kit::forms
class QPushButton;

class EquipmentEditor : public EditWindow {
    Q_OBJECT
public:
    explicit EquipmentEditor(QWidget* parent = nullptr);
    ~EquipmentEditor() override;

    // The controls by their field's name.
    kit::forms::DbEdit* Pole(const QString& field) const;
    kit::forms::DbRadioGroup* Grupa(const QString& field) const;
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

inline EquipmentEditor* Form15 = nullptr;

// `TForm23` "Wzorcowania", `TForm24` "Sprawdzenia okresowe", `TForm25` "Konserwacje" — the
// editors of an item's control history (ControlHistoryEditor, one class by kind), each on its
// history query; the next date is computed on saving and shown disabled.
#pragma once

#include "core/edit_window.h"
#include "lab/equipment_rules.h"

namespace kit::forms {
class DbDateField;
class DbEdit;
class DbNavigator;
class DbRadioGroup;
}  // namespace kit::forms
class QLabel;
class QPushButton;

class ControlHistoryEditor : public EditWindow {
    Q_OBJECT
public:
    explicit ControlHistoryEditor(ControlKind kind, QWidget* parent = nullptr);
    ~ControlHistoryEditor() override;

    ControlKind Rodzaj() const { return kind_; }
    kit::forms::DbDateField* Data() const { return date_; }
    kit::forms::DbEdit* NextWidget() const { return next_; }
    kit::forms::DbRadioGroup* Stan() const { return state_; }
    // The calibration's laboratory, certificate and the standard's value (null for other kinds).
    kit::forms::DbEdit* Jednostka() const { return unit_; }
    kit::forms::DbEdit* Certificate() const { return certificate_; }
    kit::forms::DbEdit* Sygnal() const { return signal_; }
    QLabel* SignalLabel() const { return signalLabel_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    ControlKind kind_;
    kit::forms::DbDateField* date_ = nullptr;
    kit::forms::DbEdit* next_ = nullptr;
    kit::forms::DbRadioGroup* state_ = nullptr;
    kit::forms::DbEdit* unit_ = nullptr;
    kit::forms::DbEdit* certificate_ = nullptr;
    kit::forms::DbEdit* signal_ = nullptr;
    QLabel* signalLabel_ = nullptr;
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

inline ControlHistoryEditor* Form23 = nullptr;
inline ControlHistoryEditor* Form24 = nullptr;
inline ControlHistoryEditor* Form25 = nullptr;

// The history query of a kind and its data source in the data module.
kit::db::Dataset& HistoryQuery(ControlKind kind);
kit::db::DataSource& HistorySource(ControlKind kind);
// Opens the kind's editor by the opener's rule.
void OpenHistoryEditor(ControlKind kind);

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
    explicit ControlHistoryEditor(ControlKind rodzaj, QWidget* parent = nullptr);
    ~ControlHistoryEditor() override;

    ControlKind Rodzaj() const { return rodzaj_; }
    kit::forms::DbDateField* Data() const { return data_; }
    kit::forms::DbEdit* NextWidget() const { return nastepna_; }
    kit::forms::DbRadioGroup* Stan() const { return stan_; }
    // The calibration's laboratory, certificate and the standard's value (null for other kinds).
    kit::forms::DbEdit* Jednostka() const { return jednostka_; }
    kit::forms::DbEdit* Certificate() const { return swiadectwo_; }
    kit::forms::DbEdit* Sygnal() const { return sygnal_; }
    QLabel* SignalLabel() const { return etykietaSygnalu_; }
    kit::forms::DbNavigator* Navigator() const { return nawigator_; }
    QPushButton* CloseButton() const { return zamknij_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    ControlKind rodzaj_;
    kit::forms::DbDateField* data_ = nullptr;
    kit::forms::DbEdit* nastepna_ = nullptr;
    kit::forms::DbRadioGroup* stan_ = nullptr;
    kit::forms::DbEdit* jednostka_ = nullptr;
    kit::forms::DbEdit* swiadectwo_ = nullptr;
    kit::forms::DbEdit* sygnal_ = nullptr;
    QLabel* etykietaSygnalu_ = nullptr;
    kit::forms::DbNavigator* nawigator_;
    QPushButton* zamknij_;
};

inline ControlHistoryEditor* Form23 = nullptr;
inline ControlHistoryEditor* Form24 = nullptr;
inline ControlHistoryEditor* Form25 = nullptr;

// The history query of a kind and its data source in the data module.
kit::db::Dataset& HistoryQuery(ControlKind rodzaj);
kit::db::DataSource& HistorySource(ControlKind rodzaj);
// Opens the kind's editor by the opener's rule.
void OpenHistoryEditor(ControlKind rodzaj);

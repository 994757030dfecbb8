// The dictionary windows of one pattern, each over one dataset of the data module: `TForm7`
// norms and procedures, `TForm8` legal bases of hygiene limits, `TForm9` subcontractors and
// `TForm10` air-sampling methods (the last two also pickers of the method editor), and `TForm17`
// "Personel", the laboratory's staff.
#pragma once

#include "core/edit_window.h"

class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

enum class Dictionary { Normy, Standards, Subcontractors, SamplingMethods, Personel };

class DictionaryWindow : public EditWindow {
    Q_OBJECT
public:
    // Opens the dictionary's dataset.
    explicit DictionaryWindow(Dictionary slownik, QWidget* parent = nullptr);
    ~DictionaryWindow() override;

    void Dodaj();
    kit::db::Dataset& DatasetNamed() const { return zbior_; }
    kit::forms::DbGrid* DataGrid() const { return siatka_; }
    kit::forms::DbNavigator* Navigator() const { return nawigator_; }
    QToolButton* AddButton() const { return dodaj_; }
    QPushButton* CloseButton() const { return zamknij_; }
    QPushButton* CancelButton() const { return anuluj_; }  // null where there is none

protected:
    kit::db::Dataset* GuardedDataset() override { return &zbior_; }

private:
    Dictionary slownik_;
    kit::db::Dataset& zbior_;
    kit::forms::DbGrid* siatka_;
    kit::forms::DbNavigator* nawigator_;
    QToolButton* dodaj_;
    QPushButton* zamknij_;
    QPushButton* anuluj_ = nullptr;
};

inline DictionaryWindow* Form7 = nullptr;
inline DictionaryWindow* Form8 = nullptr;
inline DictionaryWindow* Form9 = nullptr;
inline DictionaryWindow* Form10 = nullptr;
inline DictionaryWindow* Form17 = nullptr;

// The main window's items: " Normy, procedury", " Podstawy normatywu", " Personel".
void OpenStandards();
void OpenLimitBases();
void OpenStaff();

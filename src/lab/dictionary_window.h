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
    explicit DictionaryWindow(Dictionary dictionary, QWidget* parent = nullptr);
    ~DictionaryWindow() override;

    void Dodaj();
    kit::db::Dataset& DatasetNamed() const { return dataset_; }
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QToolButton* AddButton() const { return add_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* CancelButton() const { return cancel_; }  // null where there is none

protected:
    kit::db::Dataset* GuardedDataset() override { return &dataset_; }

private:
    Dictionary dictionary_;
    kit::db::Dataset& dataset_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QToolButton* add_;
    QPushButton* close_;
    QPushButton* cancel_ = nullptr;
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

// `TForm116` — the result card settings "Ustawienia - Karta wyników badań i pomiarów"
// (CardSettingsWindow): which of the six description sections of a workplace the result cards
// print, the switches of the settings row `USTAWIENIA`.
#pragma once

#include "core/edit_window.h"

class QPushButton;
namespace kit::forms {
class DbCheckBox;
}

namespace report {

class CardSettingsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit CardSettingsWindow(QWidget* parent = nullptr);
    ~CardSettingsWindow() override;

    QPushButton* BitBtn1() const { return closeButton_; }   // "Zamknij"
    QPushButton* BitBtn2() const { return applyButton_; }  // "Zastosuj"
    // The check box of a switch by its field ("KartaProcesy").
    kit::forms::DbCheckBox* Field(const QString& field) const;

    // "Zastosuj": the row is saved when it has been changed.
    void Apply();

protected:
    kit::db::Dataset* GuardedDataset() override;
    QString GuardFirstLine() const override { return SettingsChangesQuestion; }
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* closeButton_;
    QPushButton* applyButton_;
};

inline CardSettingsWindow* Form116 = nullptr;

// The main window's USTAWIENIA " Karta pomiarów".
void openCardSettings();

}  // namespace report

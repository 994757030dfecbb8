// `TForm49` — the lighting-requirement list "Wykaz wymagań oświetleniowych": the laboratory's
// norms with their tables (O_OSWIETLENIE_TAB) and the points of each (O_OSWIETLENIE_POLE).
// Picked from the workplace-lighting results, "Wprowadź" copies a point into the current row of
// TOswWyniki; opened from the main window, the lists are edited there and nothing is picked.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

namespace lighting {

class LightingRequirementsWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Pick, Edit };
    explicit LightingRequirementsWindow(Mode mode = Mode::Pick, QWidget* parent = nullptr);
    ~LightingRequirementsWindow() override;

    // "Wprowadź": the chosen requirement into the current row of TOswWyniki, left in editing.
    void Wprowadz();

    kit::forms::DbGrid* TablesGrid() const { return tablesGrid_; }
    kit::forms::DbGrid* PointsGrid() const { return pointsGrid_; }
    kit::forms::DbNavigator* TablesNavigator() const { return tablesNavigator_; }
    kit::forms::DbNavigator* PointsNavigator() const { return pointsNavigator_; }
    QPushButton* PickButton() const { return pick_; }
    QPushButton* CloseButton() const { return close_; }

    kit::db::Table TTabele;
    kit::db::Table TPunkty;
    kit::db::DataSource DSTabele{&TTabele};
    kit::db::DataSource DSPunkty{&TPunkty};

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Mode mode_;
    kit::forms::DbGrid* tablesGrid_;
    kit::forms::DbGrid* pointsGrid_;
    kit::forms::DbNavigator* tablesNavigator_;
    kit::forms::DbNavigator* pointsNavigator_;
    QPushButton* pick_;
    QPushButton* close_;
};

// Whether the laboratory has entered any requirement yet.
bool requirementsEmpty();
// The text shown instead of the picker while the lists are empty.
QString emptyRequirementsText();

// The picker of the results window: true when "Wprowadź" wrote the current row of TOswWyniki.
// On empty lists it says where they are filled in and opens nothing.
bool pickRequirement();
// " Wymagania oświetleniowe" of the main window: the lists for editing, without "Wprowadź".
void editRequirements();

}  // namespace lighting

inline lighting::LightingRequirementsWindow* Form49 = nullptr;

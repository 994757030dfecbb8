// `TForm87` — emergency lighting results window: the zones of the current room with their
// requirements (preset by the PN-EN 1838 point chosen in "Norma" while the window is open), the
// measuring points of a zone behind the ellipsis of "Eśr [lx]", and "Oblicz".
// `TForm89` — the measuring points of the current zone; "Zamknij" writes their mean into the
// zone, unposted.
#pragma once

#include "core/edit_window.h"
#include "domains/physical/lighting/emergency_lighting_calc.h"
#include "domains/results_window.h"

class QPushButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

namespace lighting {

class EmergencyResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit EmergencyResultsWindow(QWidget* parent = nullptr);
    ~EmergencyResultsWindow() override;

    // The ellipsis of "Eśr [lx]": the points of the current zone, saved first.
    void openPoints();

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
    bool evaluated() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<emergency::Zone> zones();
    void detachPresets();
};

class EmergencyPointsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit EmergencyPointsWindow(QWidget* parent = nullptr);
    ~EmergencyPointsWindow() override;

    // "Zamknij": the point being typed saved, the mean of the zone's points into its SrednieE.
    void Zamknij();

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    void closeEvent(QCloseEvent* event) override;

private:
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

// Applies the preset of `Norma` to the zone being edited in `zones`; any other text leaves the
// three required values as they are.
void applyPreset(kit::db::Dataset& zones);
// While the results window is open, every change of `Norma` presets the zone's requirement.
void attachPresets(kit::db::Dataset& zones);
void detachPresets(kit::db::Dataset& zones);

}  // namespace lighting

inline lighting::EmergencyResultsWindow* Form87 = nullptr;
inline lighting::EmergencyPointsWindow* Form89 = nullptr;

// `TForm48` — workplace lighting results window: the areas of the current room with their
// illuminance readings and requirements, the requirement picker on "Norma" and "Punkt normy",
// the copies of a requirement between rows and "Oblicz".
#pragma once

#include "domains/physical/lighting/lighting_calc.h"
#include "domains/results_window.h"

class QMenu;
class QPushButton;

namespace lighting {

class LightingResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit LightingResultsWindow(QWidget* parent = nullptr);
    ~LightingResultsWindow() override;

    // The menu of "Kopiuj normę i punkt normy": the requirement of the row above or below into
    // the current row, or of the current row into the last one; the target is left in editing.
    void copyFromRowAbove();
    void copyFromRowBelow();
    void copyToLastRow();

    QPushButton* CopyRequirementButton() const { return copyRequirement_; }
    QMenu* CopyRequirementMenu() const { return copyMenu_; }

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
    bool evaluated() override;

private:
    std::vector<Area> areas();
    // The requirement of stored row `source` (1-based, in index order) into the current row.
    void copyRequirement(int source);

    QPushButton* copyRequirement_;
    QMenu* copyMenu_;
};

}  // namespace lighting

// `TForm42` — hand-arm vibration results window: the work tasks of the current workplace in two
// grids over the same rows, one per hand, "Oblicz" and both hands' daily and 30-minute exposures.
#pragma once

#include "domains/physical/vibration/hand_arm_calc.h"
#include "domains/results_window.h"

#include <QList>

class QLabel;
namespace kit::forms {
class DbLabel;
}

namespace vibration {

class HandArmResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit HandArmResultsWindow(QWidget* parent = nullptr);
    ~HandArmResultsWindow() override;

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    std::vector<handarm::Task> tasks();
};

}  // namespace vibration

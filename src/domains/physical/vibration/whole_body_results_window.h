// `TForm38` — whole-body vibration results window: the work tasks of the current workplace with
// their three-axis readings, "Oblicz" and the workplace's daily and 30-minute exposures.
#pragma once

#include "domains/physical/vibration/whole_body_calc.h"
#include "domains/results_window.h"

#include <QList>

class QLabel;
namespace kit::forms {
class DbLabel;
}

namespace vibration {

class WholeBodyResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit WholeBodyResultsWindow(QWidget* parent = nullptr);
    ~WholeBodyResultsWindow() override;

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    std::vector<wholebody::Task> tasks();
};

}  // namespace vibration

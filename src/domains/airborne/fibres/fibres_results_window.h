// `TForm135` — respirable dust and fibres results window: the mass samples under the inhalable
// flow and the time rule, the fibre-count samples under their own flow, each in a grid of its
// own rows, "Oblicz" and both series' exposure indices; "Sączki kontrolne" opens `TForm136`.
#pragma once

#include "domains/results_window.h"

namespace fibres {

class FibresResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit FibresResultsWindow(QWidget* parent = nullptr);
    ~FibresResultsWindow() override;

    QPushButton* ControlFiltersButton() const { return filters_; }

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    QPushButton* filters_;
};

}  // namespace fibres

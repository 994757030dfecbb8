// `TForm53` — personal dust results window: the inhalable and the respirable sample of each
// activity in two grids over the same rows, each under its fraction's flow, the time rule,
// "Oblicz" and both fractions' exposure indices; "Sączki kontrolne" opens `TForm54`.
#pragma once

#include "domains/results_window.h"

namespace personal_dust {

class PersonalDustResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit PersonalDustResultsWindow(QWidget* parent = nullptr);
    ~PersonalDustResultsWindow() override;

    QPushButton* ControlFiltersButton() const { return filters_; }

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    QPushButton* filters_;
};

}  // namespace personal_dust

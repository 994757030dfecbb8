// `TForm58` — personal chemical sampling results window: the 8-hour samples and the short-term
// samples of the current workplace in their own grids, the flows, the time rule and the
// conversion to standard conditions, "Oblicz" and the 8-hour and two highest short-term indices.
#pragma once

#include "domains/results_window.h"

namespace personal_chemical {

class PersonalChemicalResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit PersonalChemicalResultsWindow(QWidget* parent = nullptr);
    ~PersonalChemicalResultsWindow() override;

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
};

}  // namespace personal_chemical

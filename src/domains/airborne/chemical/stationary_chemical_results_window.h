// `TForm66` — stationary chemical sampling results window: the NDS and NDSCh activities of the
// current workplace in their own grids with their flows, the conversion to standard conditions,
// the "..." that opens an activity's samples (`TForm67`, `TForm68`), "Oblicz" with its check, the
// 8-hour index with its limits and the two highest short-term concentrations.
#pragma once

#include "domains/results_window.h"

namespace stationary_chemical {

class StationaryChemicalResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit StationaryChemicalResultsWindow(QWidget* parent = nullptr);
    ~StationaryChemicalResultsWindow() override;

    // The "..." of "Xgi [mg/m3]": the row saved, then the window of its samples (grid 1: NDSCh).
    void OpenSamples(int grid);

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
};

}  // namespace stationary_chemical

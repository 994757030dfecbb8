// `TForm62` — direct-reading chemical results window: the activities (readings lists against
// NDS) and the processes (against NDSCh) of the current workplace in their own grids, "Oblicz"
// with its check of the readings, the 8-hour index with its limits and the two highest
// short-term values.
#pragma once

#include "domains/results_window.h"

namespace direct_reading {

class DirectReadingResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit DirectReadingResultsWindow(QWidget* parent = nullptr);
    ~DirectReadingResultsWindow() override;

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
};

}  // namespace direct_reading

// `TForm83` — the day and night results of a measurement point of noise emitted to the
// environment: the working states of the sources by day (reference time 480 min) and by night
// (60 min), each with its navigator and add button, the level pairs behind the ellipsis of
// "Zmierzony poziom dźwięku LAk [dB]", "Oblicz", and the point's equivalent levels.
#pragma once

#include "domains/results_window.h"

namespace emission {

class EmissionResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit EmissionResultsWindow(QWidget* parent = nullptr);

    // The ellipsis of `LAK`: `Wybrano` 4 for the day row, 5 for the night row, then the pairs
    // editor over it.
    void editPairs(int chosen);

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;
};

}  // namespace emission

// `TForm72` — stationary dust results window: the activity rows in two grids, the inhalable and
// the respirable fraction, each under its flow and silica content; the "..." of a grid's "Xgi"
// opens the samples of the row's fraction (`TForm73`, `TForm74`); "Oblicz" and both fractions'
// exposure indices.
#pragma once

#include "domains/results_window.h"

#include <vector>

namespace kit::db {
class Query;
}

namespace stationary_dust {

struct Activity;

class StationaryDustResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit StationaryDustResultsWindow(QWidget* parent = nullptr);
    ~StationaryDustResultsWindow() override;

    // The "..." of "Xgi [mg/m3]": the pending row posted, then the samples of its fraction
    // (0 inhalable, 1 respirable).
    void Samples(int fraction);

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    // The activity rows with the samples of both fractions, in the grids' order; `samples` hold
    // the samples of each fraction as read.
    std::vector<Activity> activities(kit::db::Query (&samples)[2]);
};

}  // namespace stationary_dust

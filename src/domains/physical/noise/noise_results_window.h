// `TForm31` — noise results window (and `TForm78` for weekly exposure): the task rows of the
// current workplace with their readings lists, "Oblicz" and the workplace's exposure indices.
#pragma once

#include "domains/physical/noise/noise_domain.h"
#include "domains/results_window.h"

#include <QList>

class QLabel;
class QToolButton;
namespace kit::forms {
class DbLabel;
}

namespace noise {

class NoiseResultsWindow : public domains::ResultsWindow {
    Q_OBJECT
public:
    explicit NoiseResultsWindow(NoiseDomain& domain, QWidget* parent = nullptr);
    ~NoiseResultsWindow() override;

    // The ellipsis of `OpisCzynnosci`: the spectrum of the current task.
    void Spectrum();

    QToolButton* SpectrumButton() const;

protected:
    domains::DataCheck check() override;
    void computeAndPost(const domains::MethodBlock& method) override;

private:
    std::vector<Task> tasks();

    NoiseDomain& domain_;
};

}  // namespace noise

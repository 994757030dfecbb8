// `TForm32` — noise spectrum window (and `TForm79` for weekly exposure): the octave-band levels of
// one task and the A-, C-weighted and linear levels computed from them, shown and never stored.
#pragma once

#include "core/edit_window.h"
#include "domains/physical/noise/noise_domain.h"

#include <array>

class QLineEdit;
class QPushButton;
namespace kit::forms {
class DbEdit;
class DbNavigator;
}  // namespace kit::forms

namespace noise {

class NoiseSpectrumWindow : public EditWindow {
    Q_OBJECT
public:
    explicit NoiseSpectrumWindow(NoiseDomain& domain, QWidget* parent = nullptr);
    ~NoiseSpectrumWindow() override;

    // "Oblicz": the levels of the bands as the boxes hold them, posted or not.
    void Oblicz();

    kit::forms::DbEdit* BandEdit(int band) const { return bands_.at(static_cast<std::size_t>(band)); }  // 0: 31,5 Hz
    QLineEdit* LevelA() const { return la_; }
    QLineEdit* LevelC() const { return lc_; }
    QLineEdit* LinearLevel() const { return llin_; }
    QLineEdit* DifferenceCA() const { return dca_; }
    QPushButton* ComputeButton() const { return calculate_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    void closeEvent(QCloseEvent* event) override;

private:
    NoiseDomain& domain_;
    std::array<kit::forms::DbEdit*, 10> bands_{};
    QLineEdit* la_;
    QLineEdit* lc_;
    QLineEdit* llin_;
    QLineEdit* dca_;
    QPushButton* calculate_;
    kit::forms::DbNavigator* navigator_;
};

}  // namespace noise

// Workplace noise on the shared window families: the 8-hour domain HS (`TForm30` list,
// `TForm29` description, `TForm31` results, `TForm32` spectrum, `TForm34` copy of task results)
// and the weekly domain HW (`TForm76` to `TForm80`), which differ only in the configuration here.
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/physical/noise/noise_calc.h"
#include "domains/results_copy_window.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace domains {
class ResultsCopyWindow;
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace noise {

class NoiseResultsWindow;
class NoiseSpectrumWindow;

// What the noise windows of one exposure take from it.
struct NoiseDomain {
    Exposure exposure = Exposure::Daily;
    domains::DomainDescriptor descriptor;
    QString resultsName, resultsCaption;
    QString spectrumName;
    QString spectrumDataset;  // "THalasWidmo"
    QString exposureIndex;    // "EX,8h"
    // The weekly window opens the spectrum of a row still being edited; the 8-hour one posts it.
    bool postBeforeSpectrum = true;
    domains::ResultsCopySpec copy;
    std::function<void()> openSpectrum;  // modal over the results window
    std::function<void()> openCopy;
};

NoiseDomain& domainHS();
NoiseDomain& domainHW();
// The descriptors the list window, the description window and the printouts work from.
domains::DomainDescriptor& hs();
domains::DomainDescriptor& hw();

// HS and HW as they register: their descriptors, lists and printouts.
domains::DomainModule hsModule();
domains::DomainModule hwModule();

// Registers the entry windows of HS and HW with the main window, without the rest of their modules.
void InstallWindows();

}  // namespace noise

inline domains::WorkplaceListWindow* Form30 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form29 = nullptr;
inline noise::NoiseResultsWindow* Form31 = nullptr;
inline noise::NoiseSpectrumWindow* Form32 = nullptr;
inline domains::ResultsCopyWindow* Form34 = nullptr;
inline domains::WorkplaceListWindow* Form76 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form77 = nullptr;
inline noise::NoiseResultsWindow* Form78 = nullptr;
inline noise::NoiseSpectrumWindow* Form79 = nullptr;
inline domains::ResultsCopyWindow* Form80 = nullptr;

// The lighting domains on the shared window families. Workplace lighting OS: `TForm44` list of
// rooms, `TForm45` description, `TForm48` results with the requirement picker `TForm49`,
// `TForm50` copy of results, `TRaport11` protocol. Emergency lighting OE: `TForm85` list,
// `TForm86` description with the luminaires, `TForm87` results with the points `TForm89`,
// `TForm88` copy of zones, `TRaport12` protocol. Both: `TForm46` copy of a room description, and
// the main window's " Wymagania oświetleniowe".
#pragma once

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/results_copy_window.h"

namespace domains {
class ResultsCopyWindow;
class WorkplaceDescriptionWindow;
class WorkplaceListWindow;
}  // namespace domains

namespace lighting {

class LightingResultsWindow;

// The descriptors the list, description and results windows and the protocols work from.
domains::DomainDescriptor& workplaceLighting();  // OS
domains::DomainDescriptor& emergencyLighting();  // OE
domains::ResultsCopySpec& workplaceLightingCopy();
domains::ResultsCopySpec& emergencyLightingCopy();
void openWorkplaceLightingCopy();
void openEmergencyLightingCopy();

// The two domains as they register (their protocols hang on the descriptors themselves).
domains::DomainModule workplaceLightingModule();  // OS
domains::DomainModule emergencyLightingModule();  // OE

// Registers " Wymagania oświetleniowe" (`Panel36`) of the main window's PODSTAWY PRAWNE.
void installRequirementsEditor();

}  // namespace lighting

inline domains::WorkplaceListWindow* Form44 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form45 = nullptr;
inline lighting::LightingResultsWindow* Form48 = nullptr;
inline domains::ResultsCopyWindow* Form50 = nullptr;
inline domains::WorkplaceListWindow* Form85 = nullptr;
inline domains::WorkplaceDescriptionWindow* Form86 = nullptr;
inline domains::ResultsCopyWindow* Form88 = nullptr;

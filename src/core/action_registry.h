// The actions behind the main window's buttons and navigation items, registered by the modules
// that own the windows under the stable names of those controls ("SpeedButton22", "Panel47"),
// and the results entry windows of the measurement domains under their codes ("HS").
// The main window runs what is registered; a name without an action does nothing.
#pragma once

#include <QString>
#include <functional>

using Akcja = std::function<void()>;

void RejestrujAkcje(const QString& nazwa, Akcja akcja);
void RejestrujOknoDziedziny(const QString& kod, Akcja akcja);

// True when an action was registered under the name (and has been run).
bool UruchomAkcje(const QString& nazwa);
bool UruchomOknoDziedziny(const QString& kod);
bool MaAkcje(const QString& nazwa);
bool MaOknoDziedziny(const QString& kod);

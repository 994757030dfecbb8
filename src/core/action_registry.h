// The actions behind the main window's buttons and navigation items, registered by the modules
// that own the windows under the stable names of those controls ("SpeedButton22", "Panel47"),
// and the results entry windows of the measurement domains under their codes ("HS").
// The main window runs what is registered; a name without an action does nothing.
#pragma once

#include <QString>
#include <functional>

using Action = std::function<void()>;

void RegisterAction(const QString& name, Action action);
void RegisterDomainWindow(const QString& code, Action action);
// Forgets every domain's entry window, before the registered domains are wired again.
void ClearDomainWindows();

// True when an action was registered under the name (and has been run).
bool RunAction(const QString& name);
bool RunDomainWindow(const QString& code);
bool HasAction(const QString& name);
bool HasDomainWindow(const QString& code);

#include "lab/equipment_actions.h"

#include "core/action_registry.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/opener.h"
#include "lab/equipment_list_window.h"
#include "lab/equipment_window.h"
#include "lab/label_settings_window.h"
#include "lab/schedule_window.h"

namespace {

// What the registry runs reports its own errors, as a button of the main window does.
Action guarded(void (*open)())
{
    return [open] {
        try {
            open();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    };
}

// The start-of-work check: the schedule over the working items due by the horizon accepted.
void startSchedule()
{
    if (!Form120)
        Form120 = new ScheduleWindow;
    Form120->ShowDueBy(ScheduleHorizon);
    kit::forms::openModal(Form120);
}

}  // namespace

namespace lab {

void InstallEquipmentWindows()
{
    RegisterAction(QStringLiteral("LaboratoriumWyposazenie"), guarded(OpenEquipment));
    RegisterAction(QStringLiteral("RejestryWyposazenia"), guarded(OpenEquipmentList));
    RegisterAction(QStringLiteral("RejestryHarmonogram"), guarded(OpenSchedule));
    RegisterAction(QStringLiteral("UstawieniaEtykieta"), guarded(OpenLabelSettings));
    RegisterAction(QStringLiteral("HarmonogramKontroli"), guarded(startSchedule));
}

}  // namespace lab

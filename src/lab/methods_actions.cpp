/*
 * Ties seven action names to the functions that open the matching windows, so that they can be
 * started by name through the action registry.
 */
#include "lab/methods_actions.h"

#include "core/action_registry.h"
#include "lab/dictionary_window.h"
#include "lab/laboratory_window.h"
#include "lab/limit_list_window.h"
#include "lab/methods_help_window.h"
#include "lab/methods_window.h"

namespace lab {

// The functions are passed, not called, so registering opens no window.
void InstallMethodsWindows()
{
    RegisterAction(QStringLiteral("LaboratoriumOgolne"), OpenLaboratory);
    RegisterAction(QStringLiteral("LaboratoriumPersonel"), OpenStaff);
    RegisterAction(QStringLiteral("LaboratoriumMetody"), OpenMethods);
    RegisterAction(QStringLiteral("PodstawyNormy"), OpenStandards);
    RegisterAction(QStringLiteral("PodstawyNDS"), BrowseLimits);
    RegisterAction(QStringLiteral("PodstawyNormatyw"), OpenLimitBases);
    RegisterAction(QStringLiteral("PomocDoMetod"), OpenMethodsHelp);
}

}  // namespace lab

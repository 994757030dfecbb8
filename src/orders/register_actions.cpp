// The registers behind the main window's REJESTRY items " Zleceń", " Próbek", " Pracy
// wyposażenia  " and its button "Wyszukaj mijające terminy badań.".
#include "orders/register_actions.h"

#include "core/action_registry.h"
#include "orders/due_for_retesting.h"
#include "orders/equipment_work_register.h"
#include "orders/orders_register.h"
#include "orders/samples_register.h"

namespace orders {

void InstallRegisters()
{
    RegisterAction(QStringLiteral("Panel47"), [] { OpenOrdersRegister(); });
    RegisterAction(QStringLiteral("Panel48"), [] { OpenSamplesRegister(); });
    RegisterAction(QStringLiteral("Panel45"), [] { OpenEquipmentWorkRegister(); });
    RegisterAction(QStringLiteral("SpeedButton27"), [] { OpenDueDates(); });
}

}  // namespace orders

// The registers behind the main window's REJESTRY items " Zleceń", " Próbek", " Pracy
// wyposażenia  " and its button "Wyszukaj mijające terminy badań.".
#include "orders/register_actions.h"

#include "core/action_registry.h"
#include "orders/due_for_retesting.h"
#include "orders/equipment_work_register.h"
#include "orders/orders_register.h"
#include "orders/samples_register.h"

namespace orders {

void ZainstalujRejestry()
{
    RejestrujAkcje(QStringLiteral("Panel47"), [] { OtworzRejestrZlecen(); });
    RejestrujAkcje(QStringLiteral("Panel48"), [] { OtworzRejestrProbek(); });
    RejestrujAkcje(QStringLiteral("Panel45"), [] { OtworzRejestrPracyWyposazenia(); });
    RejestrujAkcje(QStringLiteral("SpeedButton27"), [] { OtworzMijajaceTerminy(); });
}

}  // namespace orders

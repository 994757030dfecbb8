#include "lab/methods_actions.h"

#include "core/action_registry.h"
#include "lab/dictionary_window.h"
#include "lab/laboratory_window.h"
#include "lab/limit_list_window.h"
#include "lab/methods_help_window.h"
#include "lab/methods_window.h"

namespace lab {

void ZainstalujOknaMetod()
{
    RejestrujAkcje(QStringLiteral("LaboratoriumOgolne"), OtworzLaboratorium);
    RejestrujAkcje(QStringLiteral("LaboratoriumPersonel"), OtworzPersonel);
    RejestrujAkcje(QStringLiteral("LaboratoriumMetody"), OtworzMetody);
    RejestrujAkcje(QStringLiteral("PodstawyNormy"), OtworzNormy);
    RejestrujAkcje(QStringLiteral("PodstawyNDS"), PrzegladajNDS);
    RejestrujAkcje(QStringLiteral("PodstawyNormatyw"), OtworzPodstawyNormatywu);
    RejestrujAkcje(QStringLiteral("PomocDoMetod"), OtworzPomocDoMetod);
}

}  // namespace lab

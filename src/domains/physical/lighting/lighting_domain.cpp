#include "domains/physical/lighting/lighting_domain.h"

#include "core/action_registry.h"
#include "domains/physical/lighting/lighting_requirements_window.h"

namespace lighting {

void installWindows()
{
    RegisterAction(QStringLiteral("Panel36"), editRequirements);
}

}  // namespace lighting

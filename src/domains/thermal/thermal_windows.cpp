/*
 * Gives the list windows their four leading columns, with the widths of the two date columns fixed
 * at 80.
 */
#include "domains/thermal/thermal_windows.h"

namespace thermal {

using kit::forms::GridColumn;

QList<GridColumn> workplaceListColumns(int workplaceWidth, int placeWidth)
{
    return {GridColumn("Stanowisko", "Stanowisko", workplaceWidth),
            GridColumn("MiejscePomiarow", "Miejsce pomiarów", placeWidth), GridColumn("DataBadan", "Data badań", 80),
            GridColumn("DataObliczen", "Data obliczeń", 80)};
}

}  // namespace thermal

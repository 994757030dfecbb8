#include "domains/thermal/thermal_description.h"

namespace thermal {

QList<domains::DescriptionBox> thermalDescriptionBoxes()
{
    QList<domains::DescriptionBox> boxes = domains::describedWorkplaceBoxes(true);
    // The outer conditions close the list, after the clothing.
    domains::DescriptionBox conditions = boxes.takeLast();
    conditions.caption = QStringLiteral("Warunki metrologiczne zewnętrzne");
    boxes << domains::textBox(QStringLiteral("Opis odzieży"), QStringLiteral("OpisOdziezy")) << conditions;
    return boxes;
}

domains::DescriptionBox numberBox(const QString& caption, const QString& field, const QString& unit, bool required)
{
    domains::DescriptionBox b;
    b.caption = caption;
    b.field = field;
    b.unit = unit;
    b.required = required;
    return b;
}

}  // namespace thermal

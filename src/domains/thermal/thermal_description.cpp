/*
 * Assembles the boxes of the thermal description windows and the steps that copy a description
 * between the three domains. Both start from what the workplace domains have in common: the boxes
 * are reordered and extended, and the copy gains the steps of its target.
 */
#include "domains/thermal/thermal_description.h"

namespace thermal {

QList<domains::DescriptionBox> thermalDescriptionBoxes()
{
    // The conditions box must be the last one delivered here, since takeLast picks it by position
    // alone; another box in that place would get the new caption.
    QList<domains::DescriptionBox> boxes = domains::describedWorkplaceBoxes(true);
    // The outer conditions close the list, after the clothing.
    domains::DescriptionBox conditions = boxes.takeLast();
    conditions.caption = QStringLiteral("Warunki metrologiczne zewnętrzne");
    boxes << domains::textBox(QStringLiteral("Opis odzieży"), QStringLiteral("OpisOdziezy")) << conditions;
    return boxes;
}

domains::DescriptionBox numberBox(const QString& caption, const QString& field, const QString& unit, bool required)
{
    // Members not set here keep the defaults of DescriptionBox.
    domains::DescriptionBox b;
    b.caption = caption;
    b.field = field;
    b.unit = unit;
    b.required = required;
    return b;
}

domains::DescriptionCopy thermalDescriptionCopy(const QString& target, int place)
{
    using domains::takeFields;
    // Puts the clothing description and the homogeneity flag before the further fields, so each
    // group built with it carries both.
    const auto clothing = [](const QStringList& more) {
        return QStringList{QStringLiteral("OpisOdziezy"), QStringLiteral("SrodowiskoJednorodne")} + more;
    };
    const QString mg = QStringLiteral("MG"), mu = QStringLiteral("MU"), mz = QStringLiteral("MZ");
    const QString pmv = QStringLiteral("PMV"), icl = QStringLiteral("Icl"), rate = QStringLiteral("Metabolizm");
    const QStringList outdoor{QStringLiteral("Znaslonecznieniem"), QStringLiteral("Zaaklimatyzowana"),
                              QStringLiteral("RuchPowOdczuwalny")};
    // Target, then source.
    const struct {
        // For the target MU, for example, a source MZ gives the clothing description, the
        // homogeneity flag and Icl but not Metabolizm, which is taken from MG and MU only.
        QString target;
        QList<domains::DescriptionCopyStep> steps;
    } steps[] = {
        {mg,
         {takeFields({mg}, clothing(outdoor + QStringList{rate, pmv, icl})), takeFields({mu}, clothing({})),
          takeFields({mu}, outdoor, true), takeFields({mu}, {rate, pmv, icl}), takeFields({mz}, clothing({pmv, icl}))}},
        {mu,
         {takeFields({mg}, clothing({rate, icl})),
          takeFields({mu}, clothing({rate, QStringLiteral("PracaZewnetrzna"), icl})),
          takeFields({mz}, clothing({icl}))}},
        {mz,
         {takeFields({mg}, clothing({pmv, icl})), takeFields({mu}, clothing({pmv, icl})),
          takeFields({mz}, clothing({pmv, icl, QStringLiteral("PrzenikalnoscPary")}))}},
    };
    domains::DescriptionCopy copy = domains::workplaceDescriptionCopy(place);
    // Only the entry of the target adds its steps; with a code other than the three the copy keeps
    // just the common ones.
    for (const auto& s : steps)
        if (s.target == target)
            copy.takes += s.steps;
    return copy;
}

}  // namespace thermal

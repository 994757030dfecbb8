/*
 * Composes the field definitions that the tables of the thermal domains have in common.
 * climateReadings chains four calls of readingsAtHeights, so the suffixes, the length and the
 * required abdomen list are settled in one place; each function returns a fresh list that the
 * caller can extend.
 */
#include "domains/thermal/thermal_tables.h"

#include "core/table_builders.h"

namespace thermal {

using namespace kit::db;
using namespace core::tabledef;

QList<FieldDef> activityHead()
{
    return {
        text(QStringLiteral("OpisCzynnosci"), 255),
        shown(notNull(number(QStringLiteral("CzasEksp")), QStringLiteral("Czas trwania czynności Tm ")),
              QStringLiteral("0.#")),
    };
}

QList<FieldDef> readingsAtHeights(const QString& quantity, const QString& abdomenCaption)
{
    // Head and ankles may stay empty because a homogeneous workplace is measured at the abdomen
    // alone, as readHeights reads it.
    return {
        text(quantity + QStringLiteral("G"), 128),
        notNull(text(quantity + QStringLiteral("B"), 128), abdomenCaption),
        text(quantity + QStringLiteral("K"), 128),
    };
}

QList<FieldDef> climateReadings(const QString& airCaption, const QString& globeCaption)
{
    // Gives twelve fields, quantity by quantity, each in the order G, B, K.
    QList<FieldDef> fields = readingsAtHeights(QStringLiteral("Ta"), airCaption);
    fields += readingsAtHeights(QStringLiteral("Tg"), globeCaption);
    fields += readingsAtHeights(QStringLiteral("RH"), QStringLiteral("Wilgotność powietrza RH"));
    fields += readingsAtHeights(QStringLiteral("Va"), QStringLiteral("Prędkość powietrza va"));
    return fields;
}

QList<FieldDef> climateValues()
{
    // One number per quantity, beside the three text lists of its readings; unlike CzasEksp, none
    // is marked as required.
    return fieldsOf({QStringLiteral("Ta"), QStringLiteral("Tg"), QStringLiteral("RH"), QStringLiteral("Va"),
                     QStringLiteral("To"), QStringLiteral("Tr"), QStringLiteral("Var")},
                    kit::db::number);
}

FieldDef homogeneous()
{
    return notNull(logical(QStringLiteral("SrodowiskoJednorodne")), QStringLiteral("Środowisko jednorodne"));
}

}  // namespace thermal

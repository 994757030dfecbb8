/*
 * Builds the two table definitions of moderate environments, the workplace record and the activity
 * rows below it. Both start from shared field sets and add the inputs and results of the comfort
 * model. Posting and printing find these fields by name, so a rename here has to be repeated
 * there.
 */
#include "domains/thermal/moderate/moderate_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"
#include "domains/thermal/thermal_tables.h"

namespace thermal::moderate {

using namespace kit::db;
using namespace core::tabledef;

namespace {

TableDef mikUmZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord(true);
    // Metabolizm and Icl are required, which fits a calculation that reads them with no test for
    // null. PracaZewnetrzna may stay empty, and the calculation then keeps its default.
    fields << homogeneous()
           << shown(notNull(number(QStringLiteral("Metabolizm")), QStringLiteral("Tempo metabolizmu")), QStringLiteral("0"))
           << shown(notNull(number(QStringLiteral("Icl")), QStringLiteral("Wskaźnik izolacyjności termicznej odzieży")),
                    QStringLiteral("0.##"));
    fields += domains::numbers({QStringLiteral("PMV"), QStringLiteral("UPMV"), QStringLiteral("PPD"), QStringLiteral("UPPD")});
    fields << shown(number(QStringLiteral("To")), QStringLiteral("0.#"))
           << shown(number(QStringLiteral("Var")), QStringLiteral("0.##"))
           << shown(number(QStringLiteral("PracaZewnetrzna")), QStringLiteral("0"))
           << shown(number(QStringLiteral("Te")), QStringLiteral("0.#"));
    return domains::firstLevel(QStringLiteral("MIKUMZLEC"), fields);
}

QList<FieldDef> activityFields()
{
    QList<FieldDef> fields = activityHead();
    fields += climateReadings(QStringLiteral("Temperatura powietrza ta"), QStringLiteral("Temperatura poczernionej kuli tg"));
    fields += climateValues();
    // PDa, PDr and DR must stay nullable: posting writes null when the calculation gives no value.
    fields += domains::numbers({QStringLiteral("PMV"), QStringLiteral("UPMV"), QStringLiteral("PPD"), QStringLiteral("UPPD"), QStringLiteral("PDa"), QStringLiteral("PDr"), QStringLiteral("DR")});
    return fields;
}

}  // namespace

QList<TableDef> tables()
{
    return {
        mikUmZlec(),
        domains::lowerLevel(QStringLiteral("MIKUMWYNIKI"), QStringLiteral("NrMUZlec"), QStringLiteral("MikUmZlecenie"),
                            activityFields()),
    };
}

}  // namespace thermal::moderate

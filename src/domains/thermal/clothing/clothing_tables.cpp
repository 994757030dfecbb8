/*
 * Defines the domain's tables: the workplaces with their computed results, the garment rows below
 * them, and a table of garment descriptions with their insulation.
 */
#include "domains/thermal/clothing/clothing_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace thermal::clothing {

using namespace kit::db;
using namespace core::tabledef;

QList<TableDef> tables()
{
    QList<FieldDef> workplace = domains::workplaceHead();
    workplace << domains::measurementPlaceField(QStringLiteral("Badane pomieszczenie")) << domains::workplaceField();
    // The four results the calculation returns, in clo and in SI units, each followed by its
    // uncertainty.
    workplace += domains::numbers(
        {QStringLiteral("CLO"), QStringLiteral("UCLO"), QStringLiteral("CLOSI"), QStringLiteral("UCLOSI")});
    // `CLOWYNIKI` refers to its workplace through `NrCloZlec`, and requires both name and
    // insulation; `O_CLOW` stands outside that hierarchy.
    return {
        domains::firstLevel(QStringLiteral("CLOZLEC"), workplace),
        domains::lowerLevel(QStringLiteral("CLOWYNIKI"), QStringLiteral("NrCloZlec"), QStringLiteral("CloZlecenie"),
                            {required(text(QStringLiteral("Odziez"), 255)), required(number(QStringLiteral("Clo")))}),
        {QStringLiteral("O_CLOW"),
         {text(QStringLiteral("Okreslenie"), 255), number(QStringLiteral("CloW")), text(QStringLiteral("CzescCiala"), 1)},
         {}},
    };
}

}  // namespace thermal::clothing

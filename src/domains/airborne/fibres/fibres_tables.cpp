/*
 * Defines the stored layout as one workplace table and three tables below it, all tied to the
 * workplace by the same link column. Field sets shared with other domains come from helper
 * functions, and only the fields particular to this domain are spelled out.
 */
#include "domains/airborne/fibres/fibres_tables.h"

#include "core/table_builders.h"
#include "domains/airborne/airborne_tables.h"
#include "domains/domain_tables.h"

namespace fibres {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// Puts the activity description in front of the shared inhalable sample fields.
QList<FieldDef> massSample()
{
    QList<FieldDef> fields{text(QStringLiteral("OpisCzynnosci"), 255)};
    fields += airborne::inhalableSample();
    return fields;
}

// The fibre table keeps the mass table's names with the suffix C.
QList<FieldDef> fibreSample()
{
    // The number, time and count are mandatory, while `XC` may stay empty because it is calculated
    // only after the sample has been saved.
    return {
        text(QStringLiteral("OpisCzynnosci"), 255),
        notNull(text(QStringLiteral("NrProbkiC"), 32), QStringLiteral("Nr próbki ")),
        notNull(number(QStringLiteral("CzasPobieraniaC")), QStringLiteral("Czas pobierania próbki ")),
        notNull(number(QStringLiteral("LC")), QStringLiteral("Liczba włókien na sączku [wł./sącz.]")),
        number(QStringLiteral("XC")),
    };
}

}  // namespace

QList<TableDef> tables()
{
    QList<FieldDef> workplace = domains::workplaceRecord();
    workplace += airborne::personalDustResults(false);
    const QString link = QStringLiteral("NrPylDsZlec");
    return {
        domains::firstLevel(QStringLiteral("PYLWLZLEC"), workplace),
        domains::lowerLevel(QStringLiteral("PYLWLCWYNIKI"), link, QStringLiteral("PylDsZlecenie"), massSample()),
        domains::lowerLevel(QStringLiteral("PYLWLRWYNIKI"), link, QStringLiteral("PylDsZlecenie"), fibreSample()),
        domains::lowerLevel(QStringLiteral("PYLWLKON"), link, QStringLiteral("PylDsZlec"), airborne::controlFilter()),
    };
}

}  // namespace fibres

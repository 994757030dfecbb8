/*
 * Declares the two tables of MZ, the workplace record and the activity rows below it, by extending
 * field lists shared with the other domains. The field names are the contract with the MZ windows,
 * evaluation and printouts, which look the values up by these strings.
 */
#include "domains/thermal/cold/cold_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"
#include "domains/thermal/thermal_tables.h"

namespace thermal::cold {

using namespace kit::db;
using namespace core::tabledef;

namespace {

TableDef mikZiZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord(true);
    // Icl and PrzenikalnoscPary are inputs that must be filled in, and notNull receives the
    // wording that names them to the user. The format 0.## shows at most two decimals, so 1.50
    // reads 1.5.
    fields << homogeneous() << shown(number(QStringLiteral("PMV")), QStringLiteral("0.##"))
           << shown(notNull(number(QStringLiteral("Icl")), QStringLiteral("Wskaźnik izolacyjności termicznej odzieży")),
                    QStringLiteral("0.##"))
           << shown(notNull(number(QStringLiteral("PrzenikalnoscPary")), QStringLiteral("Przenikalność pary wodnej")),
                    QStringLiteral("0.#"))
           << shown(number(QStringLiteral("Te")), QStringLiteral("0.#"));
    return domains::firstLevel(QStringLiteral("MIKZIZLEC"), fields);
}

QList<FieldDef> activityFields()
{
    QList<FieldDef> fields = activityHead();
    fields << shown(notNull(number(QStringLiteral("Metabolizm")), QStringLiteral("Tempo metabolizmu")),
                    QStringLiteral("0"));
    fields += climateReadings(QStringLiteral("Temperatura powietrza ta "), QStringLiteral("Temperatura poczernionej kuli tg"));
    fields += climateValues();
    // No display format is given for these results; their decimals are governed by the masks in
    // the MZ descriptor.
    fields += domains::numbers({QStringLiteral("IREQm"), QStringLiteral("UIREQm"), QStringLiteral("IREQm2J"), QStringLiteral("UIREQm2J"), QStringLiteral("IREQn"), QStringLiteral("Iclm"), QStringLiteral("Icln")});
    // Tdop is text, not a number, since it can hold words in place of minutes: the printouts
    // compare it with "Ekspozycja ciągła".
    fields << shown(number(QStringLiteral("Twc")), QStringLiteral("0.#"))
           << shown(number(QStringLiteral("UTwc")), QStringLiteral("0.#")) << text(QStringLiteral("Tdop"), 64);
    return fields;
}

}  // namespace

QList<TableDef> tables()
{
    return {
        mikZiZlec(),
        domains::lowerLevel(QStringLiteral("MIKZIWYNIKI"), QStringLiteral("NrMZZlec"), QStringLiteral("MikZiZlecenie"),
                            activityFields()),
    };
}

}  // namespace thermal::cold

/*
 * Defines the four vibration tables: a workplace table and a task table for each of the two
 * domains. Small helpers build the repeated field groups, and tables() joins them with the common
 * workplace fields and the link from task to workplace. The field names produced here are the ones
 * that the descriptors, copy specifications and calculation refer to as strings.
 */
#include "domains/physical/vibration/vibration_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace vibration {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// One optional decimal place, used for the exposure times Te.
const QString exposureFormat = QStringLiteral("0.#");

// Text and not a number, because the cell may hold several measured durations; the whole-body
// calculation averages them and uses their spread.
FieldDef taskDuration()
{
    return notNull(text(QStringLiteral("CzasEksp"), 32), QStringLiteral("Czas trwania czynności Ti "));
}

// A readings list of one axis; its caption names the axis ("a w,x,j").
FieldDef axisReadings(const QString& name, const QString& axis)
{
    return notNull(text(name, 255), QStringLiteral("a w,%1,j").arg(axis));
}

// The multiples of the limit (K) and the uncertainties (U) are stored beside the exposures they
// belong to. Te is added separately since it needs its own display format.
TableDef drgOgZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += domains::numbers({QStringLiteral("AX8h"), QStringLiteral("AY8h"), QStringLiteral("AZ8h"),
                                QStringLiteral("KAX8h"), QStringLiteral("KAY8h"), QStringLiteral("KAZ8h"),
                                QStringLiteral("UAX8h"), QStringLiteral("UAY8h"), QStringLiteral("UAZ8h"),
                                QStringLiteral("A8h"), QStringLiteral("KA8h"), QStringLiteral("UA8h"),
                                QStringLiteral("AMax"), QStringLiteral("KAMax"), QStringLiteral("UamAX")});
    fields << shown(number(QStringLiteral("Te")), exposureFormat);
    return domains::firstLevel(QStringLiteral("DRGOGZLEC"), fields);
}

// Entered fields come first and computed ones after. The axis fields are required texts holding
// lists of readings; the AxSr and UdzAx groups are numbers filled from the calculation.
QList<FieldDef> wholeBodyTask()
{
    QList<FieldDef> fields{
        text(QStringLiteral("OpisCzynnosci"), 255),
        text(QStringLiteral("Loklaizacja"), 128),
        taskDuration(),
        axisReadings(QStringLiteral("Ax"), QStringLiteral("x")),
        axisReadings(QStringLiteral("Ay"), QStringLiteral("y")),
        axisReadings(QStringLiteral("Az"), QStringLiteral("z")),
    };
    fields += domains::numbers({QStringLiteral("AxSr"), QStringLiteral("AySr"), QStringLiteral("AzSr"),
                                QStringLiteral("UdzAx"), QStringLiteral("UdzAy"), QStringLiteral("UdzAz")});
    return fields;
}

// The seven results of one hand ("Rp" or "Rl").
QList<FieldDef> handResults(const QString& hand)
{
    // The hand is appended to each base name, so "A8h" with "Rp" gives the field A8hRp.
    QList<FieldDef> fields;
    for (const auto& name : {QStringLiteral("A8h"), QStringLiteral("KA8h"), QStringLiteral("UA8h"),
                             QStringLiteral("A30m"), QStringLiteral("KA30m"), QStringLiteral("UA30m")})
        fields << number(name + hand);
    fields << shown(number(QStringLiteral("Te") + hand), exposureFormat);
    return fields;
}

TableDef drgMiZlec()
{
    // Calling the helper once per hand keeps the two sets of fields identical.
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += handResults(QStringLiteral("Rp"));
    fields += handResults(QStringLiteral("Rl"));
    return domains::firstLevel(QStringLiteral("DRGMIZLEC"), fields);
}

// The readings and results of one hand in a task row; only the first hand's lists are required.
QList<FieldDef> handTask(const QString& hand, bool requiredReadings)
{
    QList<FieldDef> fields;
    for (const auto& axis : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
        // For example "A", "x" and "Rp" give AxRp.
        const QString name = QStringLiteral("A") + axis + hand;
        // Without required readings the field is a plain text that may stay empty, so a task can
        // be recorded for the Rp hand alone.
        fields << (requiredReadings ? axisReadings(name, axis) : text(name, 255));
    }
    for (const auto& name : {QStringLiteral("AxSr"), QStringLiteral("AySr"), QStringLiteral("AzSr"),
                             QStringLiteral("Av"), QStringLiteral("UdzAv")})
        fields << number(name + hand);
    return fields;
}

QList<FieldDef> handArmTask()
{
    QList<FieldDef> fields{
        text(QStringLiteral("OpisCzynnosci"), 255),
        text(QStringLiteral("LoklaizacjaRp"), 128),  // spelt so in the table
        text(QStringLiteral("LokalizacjaRl"), 128),
        taskDuration(),
    };
    fields += handTask(QStringLiteral("Rp"), true);
    fields += handTask(QStringLiteral("Rl"), false);
    return fields;
}

}  // namespace

// The second and third arguments of lowerLevel must name the workplace each task belongs to; the
// copy specifications repeat the same "DrgOgZlecenie" and "DrgMiZlecenie".
QList<TableDef> tables()
{
    return {
        drgOgZlec(),
        domains::lowerLevel(QStringLiteral("DRGOGWYNIKI"), QStringLiteral("NrDrgOgZlec"), QStringLiteral("DrgOgZlecenie"),
                            wholeBodyTask()),
        drgMiZlec(),
        domains::lowerLevel(QStringLiteral("DRGMIWYNIKI"), QStringLiteral("NrDrgMiZlec"), QStringLiteral("DrgMiZlecenie"),
                            handArmTask()),
    };
}

}  // namespace vibration

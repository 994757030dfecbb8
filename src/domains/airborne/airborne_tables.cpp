/*
 * Builds the field lists that several airborne tables have in common, so that each table
 * definition can splice them in between its own fields. The functions keep no state and return a
 * fresh list on each call. The order within a list is the order of the fields in the table, and
 * the display masks and required captions travel with the fields.
 */
#include "domains/airborne/airborne_tables.h"

#include "core/table_builders.h"

namespace airborne {

using namespace kit::db;
using namespace core::tabledef;

namespace {
// One optional decimal; the mask also serves the two flow fields, not just the times.
const QString minutes = QStringLiteral("0.#");
// Two decimals are kept and a third is optional: 1.5 shows as 1.50, 1.234 in full.
const QString mass = QStringLiteral("0.00#");
}  // namespace

QList<FieldDef> personalDustResults(bool withSilica)
{
    QList<FieldDef> fields{
        text(QStringLiteral("CwC"), 32),
        number(QStringLiteral("UCwC")),
        number(QStringLiteral("KCwC")),
        shown(number(QStringLiteral("TeC")), minutes),
        text(QStringLiteral("CwR"), 32),
        number(QStringLiteral("UCwR")),
        number(QStringLiteral("KCwR")),
        shown(number(QStringLiteral("TeR")), minutes),
        shown(number(QStringLiteral("MSK")), mass),
        shown(number(QStringLiteral("PrzeplywC")), minutes),
        shown(number(QStringLiteral("PrzeplywR")), minutes),
        shown(number(QStringLiteral("CzasEksp")), minutes),
        logical(QStringLiteral("CzasPobRow")),
        text(QStringLiteral("PylRodzaj"), 255),
        number(QStringLiteral("NDSC")),
        number(QStringLiteral("NDSR")),
    };
    if (withSilica)
        fields << text(QStringLiteral("KrzC"), 32) << text(QStringLiteral("KrzR"), 32);
    // NDST is appended on its own because the optional silica pair has to come before it.
    fields << number(QStringLiteral("NDST"));
    return fields;
}

QList<FieldDef> inhalableSample()
{
    // XC is the one field here that may stay empty, so a sample can be entered before its
    // concentration is known.
    return {
        notNull(text(QStringLiteral("NrProbkiC"), 32), QStringLiteral("Nr próbki ")),
        notNull(number(QStringLiteral("CzasPobieraniaC")), QStringLiteral("Czas pobierania próbki ")),
        shown(notNull(number(QStringLiteral("MoC")), QStringLiteral("Masa czystego sączka m1 [mg]")), mass),
        shown(notNull(number(QStringLiteral("MkC")), QStringLiteral("Masa sączka z próbką pyłu m2 [mg]")), mass),
        number(QStringLiteral("XC")),
    };
}

QList<FieldDef> controlFilter()
{
    return {
        notNull(text(QStringLiteral("NrProbki"), 32), QStringLiteral("Nr próbki ")),
        shown(notNull(number(QStringLiteral("Mo")), QStringLiteral("Masa sączka kontrolnego przed pobieraniem [mg]")),
              mass),
        shown(notNull(number(QStringLiteral("Mk")), QStringLiteral("Masa sączka kontrolnego po pobraniu [mg]")), mass),
        shown(notNull(number(QStringLiteral("DM")), QStringLiteral("Zmiana masy")), mass),
    };
}

}  // namespace airborne

/*
 * Defines the tables of both dust sampling methods from shared field builders plus the columns
 * peculiar to dust. Personal sampling keeps both fractions of an activity in one row, so its
 * tables have two levels. Stationary sampling takes several samples per activity and fraction,
 * which adds a third level with one sample table for each fraction. tables() joins the levels by
 * naming each lower table's link field.
 */
#include "domains/airborne/dust/dust_tables.h"

#include "core/table_builders.h"
#include "domains/airborne/airborne_tables.h"
#include "domains/domain_tables.h"

namespace dust {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// By the usual rules of such patterns two decimals are always shown and a third only when it is
// not zero: 0.5 reads 0.50, and 0.125 stays 0.125.
const QString mass = QStringLiteral("0.00#");

TableDef pylDiZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += airborne::personalDustResults(true);
    return domains::firstLevel(QStringLiteral("PYLDIZLEC"), fields);
}

// An activity with its inhalable sample (required) and its respirable one (optional).
QList<FieldDef> personalActivity()
{
    QList<FieldDef> fields{text(QStringLiteral("OpisCzynnosci"), 255)};
    fields += airborne::inhalableSample();
    // None of the respirable fields is wrapped in required(), because an activity may lack this
    // sample. The personal evaluation reads its empty values as 0.
    fields << text(QStringLiteral("NrProbkiR"), 32) << number(QStringLiteral("CzasPobieraniaR"))
           << shown(number(QStringLiteral("MoR")), mass) << shown(number(QStringLiteral("MkR")), mass)
           << number(QStringLiteral("XR"));
    return fields;
}

// One fraction's results of a stationary workplace (suffix "C" inhalable, "R" respirable).
QList<FieldDef> stationaryFraction(const QString& s)
{
    // The suffix is added to each name, so "C" gives XgC, UXgC and so on up to KrzemC. Xg and
    // Krzem are text of 32 characters, while the fields between them are numbers.
    QList<FieldDef> fields{text(QStringLiteral("Xg") + s, 32)};
    for (const auto& name : {QStringLiteral("UXg"), QStringLiteral("KXg"), QStringLiteral("GG"), QStringLiteral("DG"),
                             QStringLiteral("Te"), QStringLiteral("Przeplyw")})
        fields << number(name + s);
    fields << text(QStringLiteral("Krzem") + s, 32);
    return fields;
}

// Both fractions stand in the same record, and only the suffixes keep their eight fields each from
// clashing.
TableDef pylStZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += stationaryFraction(QStringLiteral("C"));
    fields += stationaryFraction(QStringLiteral("R"));
    fields << text(QStringLiteral("PylRodzaj"), 255);
    fields += domains::numbers({QStringLiteral("NDSC"), QStringLiteral("NDSR"), QStringLiteral("NDST")});
    return domains::firstLevel(QStringLiteral("PYLSTZLEC"), fields);
}

QList<FieldDef> stationaryActivity()
{
    // The respirable pair is held DGR before GGR, the reverse of the inhalable one.
    QList<FieldDef> fields{
        text(QStringLiteral("OpisCzynnosci"), 255),
        notNull(number(QStringLiteral("CzasNarazeniaC")), QStringLiteral("Czas narażenia ")),
    };
    // Only CzasNarazeniaC is declared notNull. CzasNarazeniaR is a plain number, so an activity
    // can be saved without a respirable time.
    fields += domains::numbers({QStringLiteral("XgC"), QStringLiteral("GGC"), QStringLiteral("DGC"),
                                QStringLiteral("CzasNarazeniaR"), QStringLiteral("XgR"), QStringLiteral("DGR"),
                                QStringLiteral("GGR")});
    return fields;
}

// PYLSTCMAS and PYLSTRMAS share this definition. The names need no suffix, since the table itself
// tells the fraction. X is not required because a sample is entered before its concentration is
// known.
QList<FieldDef> stationarySample()
{
    return {
        required(text(QStringLiteral("NrProbki"), 32)),
        shown(required(number(QStringLiteral("Mo"))), mass),
        shown(required(number(QStringLiteral("Mk"))), mass),
        required(number(QStringLiteral("CzasPob"))),
        number(QStringLiteral("X")),
    };
}

}  // namespace

QList<TableDef> tables()
{
    const QString workplace = QStringLiteral("NrPylDsZlec");
    const QString activity = QStringLiteral("NrPylStWyniki");
    // Parents stand before their children: PYLSTZLEC, then PYLSTWYNIKI, then the two sample tables
    // that both hang on NrPylStWyniki. Keep this order when adding a table, so that a lower level
    // never precedes the one it refers to.
    return {
        pylDiZlec(),
        domains::lowerLevel(QStringLiteral("PYLDIWYNIKI"), workplace, QStringLiteral("PylDsZlecenie"), personalActivity()),
        domains::lowerLevel(QStringLiteral("PYLDIKON"), workplace, QStringLiteral("PylDsZlec"), airborne::controlFilter()),
        pylStZlec(),
        domains::lowerLevel(QStringLiteral("PYLSTWYNIKI"), QStringLiteral("NrPylStZlec"), QStringLiteral("PylStZlecenie"),
                            stationaryActivity()),
        domains::lowerLevel(QStringLiteral("PYLSTCMAS"), activity, QStringLiteral("PylStWyniki"), stationarySample()),
        domains::lowerLevel(QStringLiteral("PYLSTRMAS"), activity, QStringLiteral("PylStWyniki"), stationarySample()),
    };
}

}  // namespace dust

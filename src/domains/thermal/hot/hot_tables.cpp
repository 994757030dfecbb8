/*
 * Defines the two tables of the hot environment: the workplace record and, one level below it, the
 * activity rows. Both start from shared field lists and append what this environment adds, so a
 * change to a shared list reaches them too. The printouts refer to these fields by name.
 */
#include "domains/thermal/hot/hot_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"
#include "domains/thermal/thermal_tables.h"

namespace thermal::hot {

using namespace kit::db;
using namespace core::tabledef;

namespace {

TableDef mikGoZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord(true);
    // The conditions are flags that may not be null, each with the caption that goes with it. The
    // numbers after them are not wrapped in notNull, so a workplace can be stored before its index
    // is known.
    fields << homogeneous()
           << notNull(logical(QStringLiteral("Znaslonecznieniem")), QStringLiteral("Z nasłonecznieniem"))
           << notNull(logical(QStringLiteral("Zaaklimatyzowana")), QStringLiteral("Osoba zaaklimatyzowana"))
           << notNull(logical(QStringLiteral("RuchPowOdczuwalny")), QStringLiteral("Odczuwalny ruch powietrza"))
           << shown(number(QStringLiteral("Metabolizm")), QStringLiteral("0"))
           << shown(number(QStringLiteral("PMV")), QStringLiteral("0.##"))
           << shown(number(QStringLiteral("WBGTodniesienia")), QStringLiteral("0"))
           << shown(number(QStringLiteral("Icl")), QStringLiteral("0.##"))
           << number(QStringLiteral("WBGT"))
           << number(QStringLiteral("UWGBT"))  // spelt UWBGT in the rows
           << shown(number(QStringLiteral("Te")), QStringLiteral("0.#"));
    return domains::firstLevel(QStringLiteral("MIKGOZLEC"), fields);
}

QList<FieldDef> activityFields()
{
    QList<FieldDef> fields = activityHead();
    // The plain numbers come first: the three temperatures, the index at each height (G, B, K),
    // the index of the activity and its uncertainty. The readings the temperatures come from
    // follow in separate fields, built from the same prefixes.
    fields += domains::numbers({QStringLiteral("Ta"), QStringLiteral("Tnw"), QStringLiteral("Tg"), QStringLiteral("WBGTG"),
                                QStringLiteral("WBGTB"), QStringLiteral("WBGTK"), QStringLiteral("WBGT"),
                                QStringLiteral("UWBGT")});
    fields += readingsAtHeights(QStringLiteral("Ta"), QStringLiteral("Temperatura powietrza ta "));
    fields += readingsAtHeights(QStringLiteral("Tg"), QStringLiteral("Temperatura poczernionej kuli tg "));
    fields += readingsAtHeights(QStringLiteral("Tnw"), QStringLiteral("Temperatura naturalna wentylowana tnw "));
    return fields;
}

}  // namespace

QList<TableDef> tables()
{
    // The rows table names NrMGZlec as its link field and MikGoZlecenie as its parent.
    return {
        mikGoZlec(),
        domains::lowerLevel(QStringLiteral("MIKGOWYNIKI"), QStringLiteral("NrMGZlec"), QStringLiteral("MikGoZlecenie"),
                            activityFields()),
    };
}

}  // namespace thermal::hot

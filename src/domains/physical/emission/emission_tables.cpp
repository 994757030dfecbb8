/*
 * Describes five tables on three levels: the description at the top, sources and points below it,
 * and day and night rows below a point. The helpers return field lists, and `tables()` joins them
 * with the table names and the names that link a level to the one above. Values typed by the user
 * are kept as texts, while calculated ones are number fields. The field names are plain strings
 * that the windows repeat literally, so a renamed field must be changed there too.
 */
#include "domains/physical/emission/emission_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace emission {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// One size applies to the whole list, and no field gets a not-null rule. A field that needs either
// is added on its own.
QList<FieldDef> texts(const QStringList& names, int size)
{
    return fieldsOf(names, [size](const QString& name) { return text(name, size); });
}

TableDef halSrZlec()
{
    // The common head comes first and the table's own fields are appended to it, so the head keeps
    // its place.
    QList<FieldDef> fields = domains::workplaceHead();
    fields += texts({QStringLiteral("CharDzialalnosci"), QStringLiteral("OpisTerenu"),
                     QStringLiteral("OkreslenieWgPlanu"), QStringLiteral("RodzajZabudowy"),
                     QStringLiteral("OdlegloscZabudowy"), QStringLiteral("WysokocsZabudowy"),
                     QStringLiteral("InneObiektyOdb"), QStringLiteral("SystemPracyZakladu"),
                     QStringLiteral("WarunkiMetrologiczne"), QStringLiteral("DataiCzasPomiarow"),
                     QStringLiteral("LokPPom(opis)"), QStringLiteral("DopOrgan"), QStringLiteral("DopRodzajDecyzji")},
                    255);
    // The lists are split where the size changes, which keeps the fields in their intended order:
    // `DopData` with 32 characters stands between two runs of 255.
    fields << text(QStringLiteral("DopData"), 32);
    fields += texts({QStringLiteral("DopLD"), QStringLiteral("DopLN")}, 255);
    fields << text(QStringLiteral("WynikiKalibracji"), 126);
    fields += texts({QStringLiteral("UwagiTlo"), QStringLiteral("ZrudlaHalOpis")}, 255);
    return domains::firstLevel(QStringLiteral("HALSRZLEC"), fields);
}

QList<FieldDef> sourceFields()
{
    // `required` takes a whole message, while `notNull` takes just the caption of the field.
    // `Charakterystyka` has neither and may stay empty.
    return {
        // This message ends in a space, without a full stop.
        required(text(QStringLiteral("ZrudloHalasu"), 64),
                 QStringLiteral("Pole \"Źródło hałasu\" nie może pozostać niewypełnione ")),
        notNull(text(QStringLiteral("CzasPracy"), 64), QStringLiteral("Czas funkcjonowania")),
        text(QStringLiteral("Charakterystyka"), 255),
    };
}

QList<FieldDef> pointFields()
{
    // The number, height and coordinates of a point must be filled in. Its description, weather
    // and remarks carry no such rule.
    QList<FieldDef> fields{
        notNull(text(QStringLiteral("NumPunktuPom"), 32), QStringLiteral("Numer punktu pomiarowego")),
        text(QStringLiteral("OpisPunktu"), 125),
        notNull(text(QStringLiteral("WysokoscPunktu"), 32), QStringLiteral("Wysokość punktu pomiarowego")),
        notNull(text(QStringLiteral("WspN"), 32), QStringLiteral("Współrzędne N punktu pomiarowego")),
        notNull(text(QStringLiteral("WspE"), 32), QStringLiteral("Współrzędne E punktu pomiarowego")),
    };
    // Five weather readings for the day come first, then their five night counterparts. They are
    // texts, so they are stored as typed.
    fields += texts({QStringLiteral("Temp"), QStringLiteral("Wilgotnosc"), QStringLiteral("Predkosc"),
                     QStringLiteral("Kierunek"), QStringLiteral("Cisnienie"), QStringLiteral("TempNoc"),
                     QStringLiteral("WilgotnoscNoc"), QStringLiteral("PrednoscNoc"), QStringLiteral("KierunekNoc"),
                     QStringLiteral("CisnienieNoc")},
                    16);
    fields << text(QStringLiteral("UwagiObserwacje"), 64);
    // The results window posts exactly these eight: a working time, two levels and an uncertainty
    // for the day, and the same four for the night.
    fields += domains::numbers({QStringLiteral("LAeqD"), QStringLiteral("LAeqDT"), QStringLiteral("ULAeqD"),
                                QStringLiteral("LAeqN"), QStringLiteral("LAeqNT"), QStringLiteral("ULAeqN"),
                                QStringLiteral("TD"), QStringLiteral("TN")});
    return fields;
}

// Day and night rows of a point share one layout.
QList<FieldDef> stateFields()
{
    // Times and levels are texts because one cell can hold a list of readings. `LATlo` has no
    // not-null rule, so a row can be saved without background levels.
    QList<FieldDef> fields{
        text(QStringLiteral("ZrodloHalasu"), 128),
        notNull(text(QStringLiteral("CzasTp"), 32), QStringLiteral("Czas tp [min]")),
        notNull(text(QStringLiteral("LAK"), 255), QStringLiteral("Poziom dźwięku Lak [dB]")),
        text(QStringLiteral("LATlo"), 255),
    };
    // The calculation fills these per row, so they are numbers and not lists.
    fields += domains::numbers({QStringLiteral("LAsr"), QStringLiteral("LAek"), QStringLiteral("LAsrTlo")});
    return fields;
}

}  // namespace

QList<TableDef> tables()
{
    const QString description = QStringLiteral("NrHalSrZlec");
    const QString point = QStringLiteral("NrHalPPom");
    // A parent stands before the tables that refer to it. Day and night rows hang on the point and
    // not on the description.
    return {
        halSrZlec(),
        domains::lowerLevel(QStringLiteral("HALSRZRODLO"), description, QStringLiteral("HalSrZlecenie"), sourceFields()),
        domains::lowerLevel(QStringLiteral("HALSRPPOM"), description, QStringLiteral("HalSrZlecenie"), pointFields()),
        domains::lowerLevel(QStringLiteral("HALSRDWYNIKI"), point, QStringLiteral("NumerPunktu"), stateFields()),
        domains::lowerLevel(QStringLiteral("HALSRNWYNIKI"), point, QStringLiteral("NumerPunktu"), stateFields()),
    };
}

}  // namespace emission

/*
 * Defines the database tables of workplace and emergency lighting as field lists, from which
 * tables() builds the full set. Each kind of room is a first-level table that starts with the same
 * head from roomHead(), and its detail tables are lower levels linked by a key column. The two
 * requirement lists stand apart from the rooms and are appended last. Queries elsewhere use these
 * table and column names as plain text, so a rename here has to be made there too.
 */
#include "domains/physical/lighting/lighting_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace lighting {

using namespace kit::db;
using namespace core::tabledef;

namespace {

const QString ratioFormat = QStringLiteral("0.00");

// Both kinds of room begin with the head and the room examined.
QList<FieldDef> roomHead()
{
    // The head comes first and each room table then appends its own fields to the returned list.
    QList<FieldDef> fields = domains::workplaceHead();
    fields << domains::measurementPlaceField(QStringLiteral("Badane pomieszczenie"))
           << domains::descriptionField(QStringLiteral("OpisPomieszczenia"));
    return fields;
}

TableDef oswZlec()
{
    // The three texts added first exist only for workplace rooms; RoomCopyWindow copies them only
    // when both rooms are of this kind. The description fields after them are shared with
    // OSWEWZLEC.
    QList<FieldDef> fields = roomHead();
    fields << text(QStringLiteral("OswietlenieOg"), 255) << text(QStringLiteral("WskaznikRa"), 255)
           << text(QStringLiteral("OswietlenieMi"), 255);
    fields += domains::descriptionFields(
        {QStringLiteral("ProcesyPracy"), QStringLiteral("SystemPracy"), QStringLiteral("WarunkiBadan")});
    return domains::firstLevel(QStringLiteral("OSWZLEC"), fields);
}

QList<FieldDef> areaFields()
{
    // The Ei readings are kept as one text of up to 255 characters and converted only for the
    // calculation. Okreslenie and NormaU may stay empty, unlike NormaTyt and NormaE. The four
    // result columns must accept null as well: a row is saved before it is calculated, and
    // LightingResultsWindow::evaluated() takes a null SrednieE to mean "not calculated yet".
    return {
        notNull(text(QStringLiteral("Strefa"), 128), QStringLiteral("Opis miejsca badania, strefy, zadania, czynności")),
        text(QStringLiteral("RodzajOsw"), 16),
        notNull(text(QStringLiteral("Natezenie"), 255), QStringLiteral("Wyniki badań Ei [lx]")),
        notNull(text(QStringLiteral("NormaTyt"), 120), QStringLiteral("Norma")),
        text(QStringLiteral("Okreslenie"), 120),
        notNull(number(QStringLiteral("NormaE")), QStringLiteral("Wymagane Em [lx]")),
        shown(number(QStringLiteral("NormaU")), ratioFormat),
        number(QStringLiteral("SrednieE")),
        number(QStringLiteral("USrednie")),
        shown(number(QStringLiteral("Rownomiernosc")), ratioFormat),
        shown(number(QStringLiteral("URownomiernosc")), ratioFormat),
    };
}

TableDef oswEwZlec()
{
    QList<FieldDef> fields = roomHead();
    // The same three description fields as in OSWZLEC, which lets a description be copied between
    // the two kinds of room.
    fields += domains::descriptionFields(
        {QStringLiteral("ProcesyPracy"), QStringLiteral("SystemPracy"), QStringLiteral("WarunkiBadan")});
    fields << text(QStringLiteral("CzasDzialania"), 64) << text(QStringLiteral("CzasZadzialania"), 64);
    return domains::firstLevel(QStringLiteral("OSWEWZLEC"), fields);
}

QList<FieldDef> luminaireFields()
{
    // Only the type is required. RoomCopyWindow names these seven columns in its own list, so a
    // column added here is not copied until it is added there.
    return {
        notNull(text(QStringLiteral("TypRodzaj"), 128), QStringLiteral("Typ opraw oświetlenia awaryjnego")),
        text(QStringLiteral("WysokoscZaw"), 32),
        integer(QStringLiteral("IloscOpraw")),
        integer(QStringLiteral("IloscNieczynnych")),
        text(QStringLiteral("RodzajZawieszenia"), 32),
        text(QStringLiteral("WskaznikR"), 16),
        text(QStringLiteral("Uwagi"), 128),
    };
}

QList<FieldDef> zoneFields()
{
    QList<FieldDef> fields{
        notNull(text(QStringLiteral("RodzajStrefy"), 64), QStringLiteral("Rodzaj badanej strefy")),
        text(QStringLiteral("Norma"), 255),
    };
    // The norm values, the results and their uncertainties are all optional here; only the kind of
    // zone must be given.
    fields += domains::numbers({QStringLiteral("NormaEsr"), QStringLiteral("NormaEmin"),
                                QStringLiteral("NormaEmaxDoEmin"), QStringLiteral("SrednieE"), QStringLiteral("UEsr"),
                                QStringLiteral("MaxE"), QStringLiteral("MinE"), QStringLiteral("UEmin")});
    // These two are shown with one decimal, not with the two decimals of ratioFormat.
    fields << shown(number(QStringLiteral("StosunekE")), QStringLiteral("0.0"))
           << shown(number(QStringLiteral("URown")), QStringLiteral("0.0"));
    return fields;
}

QList<FieldDef> pointFields()
{
    // A point holds one numeric reading, so it needs no text list like Natezenie in the workplace
    // rows; both fields are required.
    return {
        notNull(text(QStringLiteral("PunktPomiarowy"), 32), QStringLiteral("Punkt pomiarowy")),
        notNull(number(QStringLiteral("WynikE")), QStringLiteral("Natężenie oświetlenia")),
    };
}

// Requirement lists delivered with the database. The points' link is named after its index.
QList<TableDef> requirementLists()
{
    // A point refers to its table through NumerTAB, which is indexed but not required.
    return {
        {QStringLiteral("O_OSWIETLENIE_TAB"), {key(), text(QStringLiteral("Tabela"), 255)}, {}},
        {QStringLiteral("O_OSWIETLENIE_POLE"),
         {integer(QStringLiteral("NumerTAB")), text(QStringLiteral("Okreslenie"), 255),
          number(QStringLiteral("Natezenie")), number(QStringLiteral("Rownomiernosc"))},
         {index(QStringLiteral("NumerTAB"), {QStringLiteral("NumerTAB")})}},
    };
}

}  // namespace

QList<TableDef> tables()
{
    // Link column of the areas, luminaires and zones. The points of OSWEWPUNKT hang one level
    // deeper, on a zone, and so link through NrOswStrefa.
    const QString room = QStringLiteral("NrOswZlec");
    QList<TableDef> all{
        oswZlec(),
        domains::lowerLevel(QStringLiteral("OSWWYNIKI"), room, QStringLiteral("OswZlecenie"), areaFields()),
        oswEwZlec(),
        domains::lowerLevel(QStringLiteral("OPREWAK"), room, QStringLiteral("OswEwZlecenie"), luminaireFields()),
        domains::lowerLevel(QStringLiteral("OSWEWWYNIKI"), room, QStringLiteral("OswEwZlecenie"), zoneFields()),
        domains::lowerLevel(QStringLiteral("OSWEWPUNKT"), QStringLiteral("NrOswStrefa"), QStringLiteral("NrOswEwWyniki"),
                            pointFields()),
    };
    all += requirementLists();
    return all;
}

}  // namespace lighting

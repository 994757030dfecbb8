/*
 * Defines a workplace table and an activity table for each of the two methods. They are put
 * together from field lists that both methods share, so a field added to a shared list reaches
 * both domains, and the order of appending sets the order of the fields. The windows, the posting
 * of results and the protocols use the field names as plain strings, so a rename has to be made
 * there as well.
 */
#include "domains/thermal/energy/energy_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace thermal::energy {

using namespace kit::db;
using namespace core::tabledef;

namespace {

QList<FieldDef> bodyData()
{
    // None of these is required: a worker's data may be left out, and post writes null into the
    // three integers when it clears them.
    return {integer(QStringLiteral("Wiek")), integer(QStringLiteral("Masa")), integer(QStringLiteral("Wzrost")),
            logical(QStringLiteral("Plec"))};
}

QList<FieldDef> shiftResults()
{
    // Six quantities, each followed by its uncertainty under the same name with a leading U, the
    // rule by which the summary and the protocol form their field names.
    QList<FieldDef> fields = domains::numbers(
        {QStringLiteral("MNWm"), QStringLiteral("UMNWm"), QStringLiteral("MNJ"), QStringLiteral("UMNJ"),
         QStringLiteral("MNCal"), QStringLiteral("UMNCal"), QStringLiteral("MBWm"), QStringLiteral("UMBWm"),
         QStringLiteral("MBJ"), QStringLiteral("UMBJ"), QStringLiteral("MBCal"), QStringLiteral("UMBCal")});
    // An empty Klasa means that the workplace has not been evaluated yet.
    fields << text(QStringLiteral("Klasa"), 64) << number(QStringLiteral("CzasPracy"));
    return fields;
}

QList<FieldDef> workplaceStart()
{
    QList<FieldDef> fields = domains::workplaceHead();
    fields << domains::measurementPlaceField() << domains::workplaceField();
    fields += domains::descriptionFields(
        {QStringLiteral("ProcesyPracy"), QStringLiteral("Narzedzia"), QStringLiteral("OpisPomieszczenia"),
         QStringLiteral("SystemPracy")});
    return fields;
}

// WW keeps the body data after the description; WL puts them between the group and the working day.
TableDef wydWPZlec()
{
    QList<FieldDef> fields = workplaceStart();
    fields += domains::descriptionFields(
        {QStringLiteral("CzasTrwaniaDniaRob"), QStringLiteral("LiczebnoscSkladGrupy"), QStringLiteral("WarunkiBadan")});
    fields += bodyData();
    fields += shiftResults();
    return domains::firstLevel(QStringLiteral("WYDWPZLEC"), fields);
}

TableDef wydMTZlec()
{
    QList<FieldDef> fields = workplaceStart();
    fields << domains::descriptionField(QStringLiteral("LiczebnoscSkladGrupy"));
    fields += bodyData();
    fields += domains::descriptionFields({QStringLiteral("CzasTrwaniaDniaRob"), QStringLiteral("WarunkiBadan")});
    fields += shiftResults();
    return domains::firstLevel(QStringLiteral("WYDMTZLEC"), fields);
}

QList<FieldDef> activityHead()
{
    // The duration is required, while the description may stay empty.
    return {text(QStringLiteral("OpisCzynnosci"), 255),
            notNull(number(QStringLiteral("CzasEksp")), QStringLiteral("Czas trwania czynności [min]"))};
}

QList<FieldDef> ventilationActivity()
{
    QList<FieldDef> fields = activityHead();
    // Metab is text because it holds several readings, and the whole list with its separators has
    // to fit in 255 characters. MWm may be null, since it is filled only by "Oblicz".
    fields << notNull(text(QStringLiteral("Metab"), 255), QStringLiteral("Tempo metabolizmu netto [W/m2] "))
           << number(QStringLiteral("MWm"));
    return fields;
}

QList<FieldDef> tableActivity()
{
    QList<FieldDef> fields = activityHead();
    // Only the posture's description is required. Both rates and the kind of work may be null,
    // which is why computeTableMethod passes the rates on as optionals.
    fields << notNull(text(QStringLiteral("PozycjaCialaOpis"), 64), QStringLiteral("Pozycja, ruch ciała Mp"))
           << number(QStringLiteral("PozycjaCialaM")) << text(QStringLiteral("GrupaMiesniOpis"), 64)
           << number(QStringLiteral("GrupaMiesniM")) << number(QStringLiteral("MWm"));
    return fields;
}

}  // namespace

QList<TableDef> tables()
{
    // Each workplace table comes before the activity table that names it as its upper level.
    return {
        wydWPZlec(),
        domains::lowerLevel(QStringLiteral("WYDWPWYNIKI"), QStringLiteral("NrWydWPZlec"), QStringLiteral("WydWPZlecenie"),
                            ventilationActivity()),
        wydMTZlec(),
        domains::lowerLevel(QStringLiteral("WYDMTWYNIKI"), QStringLiteral("NrWydMTZlec"), QStringLiteral("WydMTZlecenie"),
                            tableActivity()),
    };
}

}  // namespace thermal::energy

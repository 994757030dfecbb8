/*
 * Builds the table definitions for three kinds of workplace, each a first-level table with
 * lower-level tables for its activities and samples. Small helpers make single fields or field
 * groups, the table functions append these to the common workplace record, and tables() joins the
 * results with their link columns and index names. A helper used by several tables changes all of
 * them at once. The stationary branch goes one level deeper, because its samples hang on the
 * activity rows.
 */
#include "domains/airborne/chemical/chemical_tables.h"

#include "core/table_builders.h"
#include "domains/domain_tables.h"

namespace chemical {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// The format also serves the Temp and Cisn fields, not only times. These constants are set up at
// program start, so tables() must not be called from another source file's static initializer.
const QString minutes = QStringLiteral("0.#");
// Two decimals are fixed and up to five more are optional, so small masses do not show as zero.
const QString compoundMass = QStringLiteral("0.00#####");
const QString massCaption = QStringLiteral("Masa związku w próbce  [mg]");  // two blanks before [mg]

FieldDef activity() { return text(QStringLiteral("OpisCzynnosci"), 255); }
FieldDef sampleNumber() { return notNull(text(QStringLiteral("NrProbki"), 32), QStringLiteral("Nr próbki ")); }

// The column is CzasNarazenia in every activity table. Only the caption differs: exposure time in
// the first kind of row, process duration in the short-term kind.
FieldDef exposureTime(const QString& caption) { return notNull(number(QStringLiteral("CzasNarazenia")), caption); }
const QString exposureCaption = QStringLiteral("Czas narażenia ");
const QString processCaption = QStringLiteral("Czas trwania procesu ");

// The air conditions of the sampling place, after the flows.
QList<FieldDef> samplingConditions()
{
    // Shared by CHEMDIZLEC and CHEMSTZLEC, so a field added here appears in both.
    return {logical(QStringLiteral("PrzeliczajNaNorm")), shown(number(QStringLiteral("Temp")), minutes),
            shown(number(QStringLiteral("Cisn")), minutes)};
}

TableDef chemDiZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields << text(QStringLiteral("Cw"), 32) << number(QStringLiteral("UCw")) << number(QStringLiteral("KCw"))
           << shown(number(QStringLiteral("TeC")), minutes);
    // Each suffix yields a text value, its U column and its K column: ChP gives CwChP, UCwChP and
    // KCwChP, then ChD gives the same three.
    for (const auto& s : {QStringLiteral("ChP"), QStringLiteral("ChD")})
        fields << text(QStringLiteral("Cw") + s, 32) << number(QStringLiteral("UCw") + s)
               << number(QStringLiteral("KCw") + s);
    fields << shown(number(QStringLiteral("PrzeplywC")), QStringLiteral("0.0##"))
           << shown(number(QStringLiteral("PrzeplywCh")), QStringLiteral("0.0##"))
           << logical(QStringLiteral("CzasPobRow")) << shown(number(QStringLiteral("CzasEksp")), minutes)
           << samplingConditions();
    return domains::firstLevel(QStringLiteral("CHEMDIZLEC"), fields);
}

// The two personal sample tables differ only in the name of the mass column and in their result
// columns, so both come in as arguments. The mass is required and also gets a display format.
QList<FieldDef> personalSample(const QString& massField, const QStringList& results)
{
    QList<FieldDef> fields{
        activity(),
        sampleNumber(),
        notNull(number(QStringLiteral("CzasPobierania")), QStringLiteral("Czas pobierania próbki ")),
        shown(notNull(number(massField), massCaption), compoundMass),
    };
    fields += domains::numbers(results);
    return fields;
}

// The 8-hour index with its limits and the two highest short-term values, as GT and CS hold them.
QList<FieldDef> exposureIndices()
{
    // Xg is text, as are X1Ch and X2Ch below, because the evaluation delivers a formatted result
    // that may be a below-limit wording instead of a plain number.
    QList<FieldDef> fields{text(QStringLiteral("Xg"), 32)};
    fields += domains::numbers({QStringLiteral("UXg"), QStringLiteral("KXg"), QStringLiteral("GG"), QStringLiteral("DG")});
    fields << shown(number(QStringLiteral("TeX")), minutes);
    // Gives X1Ch, UX1Ch and KX1Ch for the highest value, then X2Ch, UX2Ch and KX2Ch for the
    // second.
    for (const auto& s : {QStringLiteral("1Ch"), QStringLiteral("2Ch")})
        fields << text(QStringLiteral("X") + s, 32) << number(QStringLiteral("UX") + s) << number(QStringLiteral("KX") + s);
    return fields;
}

TableDef chemTokZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += exposureIndices();
    return domains::firstLevel(QStringLiteral("CHEMTOKZLEC"), fields);
}

// An activity row: its exposure or process time, for GT its readings list in ppm, then the results.
QList<FieldDef> activityRow(const QString& timeCaption, bool readings, const QStringList& results)
{
    QList<FieldDef> fields{activity(), exposureTime(timeCaption)};
    // The readings list is the third field here, and the error messages of the direct-reading
    // evaluation call it column 3, so a field put before it would make them misleading.
    if (readings)
        fields << notNull(text(QStringLiteral("Stezenie"), 255), QStringLiteral("Stężenie [ppm]"));
    fields += domains::numbers(results);
    return fields;
}

TableDef chemStZlec()
{
    QList<FieldDef> fields = domains::workplaceRecord();
    fields += exposureIndices();
    fields << number(QStringLiteral("PrzeplywC")) << number(QStringLiteral("PrzeplywCh")) << samplingConditions();
    return domains::firstLevel(QStringLiteral("CHEMSTZLEC"), fields);
}

// One layout serves both CHEMSTMAS and CHEMSTCHMAS. It has no activity text, since the parent row
// already holds that.
QList<FieldDef> stationarySample()
{
    return {
        sampleNumber(),
        notNull(number(QStringLiteral("Mo")), massCaption),
        notNull(number(QStringLiteral("CzasPob")), QStringLiteral("Czas pobierania [min] ")),
        number(QStringLiteral("X")),
    };
}

}  // namespace

QList<TableDef> tables()
{
    // The names match the members of ActivityResult and ProcessResult in the direct-reading
    // evaluation: activities have limits GG and DG, processes an uncertainty UXg.
    const QStringList activityResults{QStringLiteral("Xg"), QStringLiteral("GG"), QStringLiteral("DG")};
    const QStringList processResults{QStringLiteral("Xg"), QStringLiteral("UXg")};
    const QString diLink = QStringLiteral("NrChemDiZlec");
    const QString diIndex = QStringLiteral("ChemDiZlecenie");
    // Spelled without the k of CHEMTOKZLEC, so the link name cannot be derived from the table
    // name.
    const QString toLink = QStringLiteral("NrChemToZlec");
    const QString toIndex = QStringLiteral("ChemToZlecenie");
    const QString stLink = QStringLiteral("NrChemStZlec");
    const QString stIndex = QStringLiteral("ChemStZlecenie");
    // Both sample tables of CS name their link index ChemStWyniki.
    const QString sampleIndex = QStringLiteral("ChemStWyniki");
    // Each parent stands before the tables that link to it. The last two link to activity and
    // process rows through NrChemStWyniki and NrChemStChWyniki, not to the workplace.
    return {
        chemDiZlec(),
        domains::lowerLevel(QStringLiteral("CHEMDIWYNIKI"), diLink, diIndex,
                            personalSample(QStringLiteral("MoC"), {QStringLiteral("XC")})),
        domains::lowerLevel(QStringLiteral("CHEMDICHWYNIKI"), diLink, diIndex,
                            personalSample(QStringLiteral("MoCh"), {QStringLiteral("XCh"), QStringLiteral("UXCh")})),
        chemTokZlec(),
        domains::lowerLevel(QStringLiteral("CHEMTOKWYNIKI"), toLink, toIndex,
                            activityRow(exposureCaption, true, activityResults)),
        domains::lowerLevel(QStringLiteral("CHEMTOKCHWYNIKI"), toLink, toIndex,
                            activityRow(processCaption, true, processResults)),
        chemStZlec(),
        domains::lowerLevel(QStringLiteral("CHEMSTWYNIKI"), stLink, stIndex,
                            activityRow(exposureCaption, false, activityResults)),
        domains::lowerLevel(QStringLiteral("CHEMSTCHWYNIKI"), stLink, stIndex,
                            activityRow(processCaption, false, processResults)),
        domains::lowerLevel(QStringLiteral("CHEMSTMAS"), QStringLiteral("NrChemStWyniki"), sampleIndex,
                            stationarySample()),
        domains::lowerLevel(QStringLiteral("CHEMSTCHMAS"), QStringLiteral("NrChemStChWyniki"), sampleIndex,
                            stationarySample()),
    };
}

}  // namespace chemical

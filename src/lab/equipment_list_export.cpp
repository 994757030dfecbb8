/*
 * Turns the rows of the equipment list window's query into placeholder texts and hands them to the
 * RTF family export. The query is the window's own and not a second one, so the export moves its
 * cursor. The list window must therefore be open both when this window is created and when the
 * export runs.
 */
#include "lab/equipment_list_export.h"

#include "core/rtf_families.h"
#include "kit/error.h"
#include "lab/equipment_export_records.h"
#include "lab/equipment_list_window.h"

namespace {

kit::db::Query& catalogue()
{
    if (!Form118)
        throw kit::Error(QStringLiteral("Spis wyposażenia nie jest otwarty."));
    return Form118->Query1;
}

QString flag(kit::db::Dataset& d, const QString& field)
{
    return IsTrue(d, field) ? QStringLiteral("X") : QString();
}

// The control's flag outranks the stored interval: with Wzorcowanie unset, a CzasookresWzorcowan
// of 12 is still exported as "--".
QString period(kit::db::Dataset& d, const QString& controlFlag, const QString& field)
{
    return IsTrue(d, controlFlag) ? RtfNumberText(d.fieldByName(field).value()) : QStringLiteral("--");
}

}  // namespace

// Reads whatever row the dataset stands on and does not move it. The running number comes from the
// caller, who must keep it in step with the cursor.
RtfPlaceholders EquipmentListPlaceholders(kit::db::Dataset& d, int ordinal)
{
    return {
        ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
        TextPlaceholder(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        TextPlaceholder(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        TextPlaceholder(QStringLiteral("<NRFABR>"), Tekst(d, QStringLiteral("NrFabryczny"))),
        TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny"))),
        ValuePlaceholder(QStringLiteral("<PW>"), flag(d, QStringLiteral("Wzorcowanie"))),
        ValuePlaceholder(QStringLiteral("<PSO>"), flag(d, QStringLiteral("SprawdzenieOkr"))),
        ValuePlaceholder(QStringLiteral("<PS>"), flag(d, QStringLiteral("SprawdzenieBiez"))),
        TextPlaceholder(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
        ValuePlaceholder(QStringLiteral("<CZSPR>"),
                         period(d, QStringLiteral("SprawdzenieOkr"), QStringLiteral("CzasookresSprawdzenOkr"))),
        ValuePlaceholder(QStringLiteral("<CZWZO>"),
                         period(d, QStringLiteral("Wzorcowanie"), QStringLiteral("CzasookresWzorcowan"))),
        TextPlaceholder(QStringLiteral("<WZWYMAG>"), Tekst(d, QStringLiteral("WymaganiaWzorcow"))),
        TextPlaceholder(QStringLiteral("<WZZAKRES>"), Tekst(d, QStringLiteral("ZakresWzorcow"))),
    };
}

EquipmentListExport::EquipmentListExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr wyposazenia.rtf"),
                       QStringLiteral("Przygotowano rejestr wyposażenia: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                       {},
                       [] {
                           // Runs at export time and asks for the query again, so a list closed in
                           // the meantime raises the error instead of leaving a stale reference.
                           // `records` only refers to the query and lives for this one call.
                           DatasetRecords records(catalogue(), EquipmentListPlaceholders);
                           return ExportFamily(EquipmentListFamily, records);
                       }},
                      parent)
{
    setObjectName(QStringLiteral("TForm145"));
    // Puts the list on its first row, and makes creation fail at once when the list window is not
    // open.
    catalogue().first();
}

EquipmentListExport::~EquipmentListExport()
{
    if (Form145 == this)
        Form145 = nullptr;
}

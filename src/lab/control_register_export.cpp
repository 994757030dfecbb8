/*
 * Writes the control register of one equipment item as an RTF document. The constructor opens
 * Table1 for the item's own data and Query1 for its controls, and the base window receives a
 * callback to RegisterDocument, which turns both into placeholders. The callback may run only
 * after construction, because Query1 and Table1 are built after the base class.
 */
#include "lab/control_register_export.h"

#include "core/data_module.h"
#include "core/rtf_families.h"
#include "lab/equipment_export_records.h"
#include "lab/equipment_queries.h"

namespace {

// Makes the placeholders of one register row from the current record of `d`. The state goes out as
// the field's display text, not its raw value. The field name "Swoadectwo" must match the query's
// column, so keep its spelling.
RtfPlaceholders registerPlaceholders(kit::db::Dataset& d, int ordinal)
{
    return {
        ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
        TextPlaceholder(QStringLiteral("<RODZAJKONTROLI>"), Tekst(d, QStringLiteral("Rodzaj"))),
        ValuePlaceholder(QStringLiteral("<DATAKONT>"), RtfDateText(DateFromValue(d.value(QStringLiteral("Data"))))),
        TextPlaceholder(QStringLiteral("<LABKONT>"), Tekst(d, QStringLiteral("Jednostka"))),
        TextPlaceholder(QStringLiteral("<NRSWIADECTWA>"), Tekst(d, QStringLiteral("Swoadectwo"))),
        TextPlaceholder(QStringLiteral("<STAN>"), d.fieldByName(QStringLiteral("Sprawny")).displayText()),
        ValuePlaceholder(QStringLiteral("<DATANASTEPNEJ>"),
                         RtfDateText(DateFromValue(d.value(QStringLiteral("DataNastepna"))))),
    };
}

}  // namespace

ControlRegisterExport::ControlRegisterExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr kontroli.rtf"),
                       QStringLiteral("Przygotowano rejestr kontroli: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                       {},
                       [this] { return RegisterDocument(); }},
                      parent),
      Query1(DataModule4->Database1),
      Table1(DataModule4->Database1, QStringLiteral("WYPOSAZENIE"))
{
    setObjectName(QStringLiteral("TForm144"));
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSWyposazenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    Table1.open();
    Table1.first();
    // The item number is read once, here. Table1 is tied to the equipment source, whereas Query1
    // keeps the item that was current when the window was built.
    OpenControlRegister(Query1, DataModule4->TWyposazenie.fieldByName(QStringLiteral("NumerRec")).value());
    Query1.first();
}

ControlRegisterExport::~ControlRegisterExport()
{
    // Both datasets are closed first, so the master link is taken off a table that is no longer
    // open.
    Query1.close();
    Table1.close();
    Table1.setMasterSource(nullptr);
    if (Form144 == this)
        Form144 = nullptr;
}

RtfDocument ControlRegisterExport::RegisterDocument()
{
    // Query1 supplies the repeated rows through registerPlaceholders; the item's name, type and
    // registration number are read from Table1 once for the whole document.
    DatasetRecords records(Query1, registerPlaceholders);
    return ExportFamily(
        CalibrationRegisterFamily, records,
        RtfPlaceholders{
            TextPlaceholder(QStringLiteral("<NAZWA>"), Tekst(Table1, QStringLiteral("Nazwa"))),
            TextPlaceholder(QStringLiteral("<TYP>"), Tekst(Table1, QStringLiteral("TypModel"))),
            TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), Tekst(Table1, QStringLiteral("NrEwidencyjny")), false),
        });
}

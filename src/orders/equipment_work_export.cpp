/*
 * Fills an RTF family from the two datasets of the register window: the current equipment gives
 * the values stated once, the register query gives one set of placeholders per row. The base class
 * receives the check and the document builder as callbacks. Both read the register window through
 * a reference, so it must outlive this window.
 */
#include "orders/equipment_work_export.h"

#include "kit/forms/dialogs.h"
#include "core/rtf_families.h"
#include "orders/equipment_work_register.h"

namespace orders {

namespace {

// Gives an empty string for a closed or empty dataset, so the equipment's placeholders can still
// be filled when no equipment exists.
QString text(kit::db::Dataset& d, const char* field)
{
    if (!d.isOpen() || d.isEmpty())
        return {};
    return d.fieldByName(QString::fromLatin1(field)).asString();
}

}  // namespace

// The base is constructed before registerWindow_ is bound, so the callbacks, which reach it
// through this, must not run until construction has finished.
EquipmentWorkExport::EquipmentWorkExport(EquipmentWorkRegister& registerWindow, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr pracy.rtf"),
                        QStringLiteral("Przygotowano rejestr pracy: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                        [this] { return Precondition(); },
                        [this] { return Dokument(); }},
                       parent),
      registerWindow_(registerWindow)
{
    setObjectName(QStringLiteral("TForm146"));
}

EquipmentWorkExport::~EquipmentWorkExport()
{
    if (Form146 == this)
        Form146 = nullptr;
}

bool EquipmentWorkExport::Precondition()
{
    // Scrolling to another equipment closes the query, so this also refuses a register that was
    // shown for the previous equipment.
    if (registerWindow_.Query1.isOpen())
        return true;
    kit::forms::Dialogs::message(QStringLiteral("Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."));
    return false;
}

RtfDocument EquipmentWorkExport::Dokument()
{
    kit::db::Dataset& equipment = registerWindow_.Table1;
    kit::db::Dataset& rows = registerWindow_.Query1;
    // The lambda reads the record on which the query stands when it is called; only the ordinal
    // comes from outside. Conclusions are made from the stored values, so they don't depend on the
    // display handlers the register window sets on its fields.
    RegisterRecords records(rows, [&rows](int ordinal) -> RtfPlaceholders {
        return {
            ValuePlaceholder(QStringLiteral("<LP>"), QString::number(ordinal)),
            ValuePlaceholder(QStringLiteral("<DATABADAN>"), RtfDateText(rows.value(QStringLiteral("DataBadan")))),
            TextPlaceholder(QStringLiteral("<NRZLECENIA>"), text(rows, "NumerEwidencyjnyZlecania")),
            ValuePlaceholder(QStringLiteral("<DATAZLECENIA>"),
                             RtfDateText(rows.value(QStringLiteral("DataPrzyjecia")))),
            TextPlaceholder(QStringLiteral("<SPRAWDZENIEPRZED>"), text(rows, "WynikSprPrPom")),
            TextPlaceholder(QStringLiteral("<STANPRZED>"), CheckConclusion(rows.value(QStringLiteral("StanPrPom")))),
            TextPlaceholder(QStringLiteral("<SPRAWDZENIEPO>"), text(rows, "WynikSprPoPom")),
            TextPlaceholder(QStringLiteral("<STANPO>"), CheckConclusion(rows.value(QStringLiteral("StanPoPom"))))};
    });
    return ExportFamily(
        EquipmentWorkRegisterFamily, records,
        RtfPlaceholders{TextPlaceholder(QStringLiteral("<NAZWA>"), text(equipment, "Nazwa")),
                        TextPlaceholder(QStringLiteral("<TYP>"), text(equipment, "TypModel")),
                        TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), text(equipment, "NrEwidencyjny"), false)});
}

}  // namespace orders

#include "orders/equipment_work_export.h"

#include "kit/forms/dialogs.h"
#include "core/rtf_families.h"
#include "orders/equipment_work_register.h"

namespace orders {

namespace {

QString tekst(kit::db::Dataset& d, const char* pole)
{
    if (!d.isOpen() || d.isEmpty())
        return {};
    return d.fieldByName(QString::fromLatin1(pole)).asString();
}

}  // namespace

EquipmentWorkExport::EquipmentWorkExport(EquipmentWorkRegister& rejestr, QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr pracy.rtf"),
                        QStringLiteral("Przygotowano rejestr pracy: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                        [this] { return Precondition(); },
                        [this] { return Dokument(); }},
                       parent),
      rejestr_(rejestr)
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
    if (rejestr_.Query1.isOpen())
        return true;
    kit::forms::Dialogs::message(QStringLiteral("Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."));
    return false;
}

RtfDocument EquipmentWorkExport::Dokument()
{
    kit::db::Dataset& wyposazenie = rejestr_.Table1;
    kit::db::Dataset& rejestr = rejestr_.Query1;
    RegisterRecords rekordy(rejestr, [&rejestr](int lp) -> RtfPlaceholders {
        return {ValuePlaceholder(QStringLiteral("<LP>"), QString::number(lp)),
                ValuePlaceholder(QStringLiteral("<DATABADAN>"), RtfDateText(rejestr.value(QStringLiteral("DataBadan")))),
                TextPlaceholder(QStringLiteral("<NRZLECENIA>"), tekst(rejestr, "NumerEwidencyjnyZlecania")),
                ValuePlaceholder(QStringLiteral("<DATAZLECENIA>"), RtfDateText(rejestr.value(QStringLiteral("DataPrzyjecia")))),
                TextPlaceholder(QStringLiteral("<SPRAWDZENIEPRZED>"), tekst(rejestr, "WynikSprPrPom")),
                TextPlaceholder(QStringLiteral("<STANPRZED>"), CheckConclusion(rejestr.value(QStringLiteral("StanPrPom")))),
                TextPlaceholder(QStringLiteral("<SPRAWDZENIEPO>"), tekst(rejestr, "WynikSprPoPom")),
                TextPlaceholder(QStringLiteral("<STANPO>"), CheckConclusion(rejestr.value(QStringLiteral("StanPoPom"))))};
    });
    return ExportFamily(EquipmentWorkRegisterFamily, rekordy,
                            RtfPlaceholders{TextPlaceholder(QStringLiteral("<NAZWA>"), tekst(wyposazenie, "Nazwa")),
                                          TextPlaceholder(QStringLiteral("<TYP>"), tekst(wyposazenie, "TypModel")),
                                          TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"),
                                                         tekst(wyposazenie, "NrEwidencyjny"), false)});
}

}  // namespace orders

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
                        [this] { return Warunek(); },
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

bool EquipmentWorkExport::Warunek()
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
    RekordyRejestru rekordy(rejestr, [&rejestr](int lp) -> TZnacznikiRtf {
        return {ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
                ZnacznikWartosci(QStringLiteral("<DATABADAN>"), TekstDatyRtf(rejestr.value(QStringLiteral("DataBadan")))),
                ZnacznikTekstu(QStringLiteral("<NRZLECENIA>"), tekst(rejestr, "NumerEwidencyjnyZlecania")),
                ZnacznikWartosci(QStringLiteral("<DATAZLECENIA>"), TekstDatyRtf(rejestr.value(QStringLiteral("DataPrzyjecia")))),
                ZnacznikTekstu(QStringLiteral("<SPRAWDZENIEPRZED>"), tekst(rejestr, "WynikSprPrPom")),
                ZnacznikTekstu(QStringLiteral("<STANPRZED>"), WniosekSprawdzenia(rejestr.value(QStringLiteral("StanPrPom")))),
                ZnacznikTekstu(QStringLiteral("<SPRAWDZENIEPO>"), tekst(rejestr, "WynikSprPoPom")),
                ZnacznikTekstu(QStringLiteral("<STANPO>"), WniosekSprawdzenia(rejestr.value(QStringLiteral("StanPoPom"))))};
    });
    return EksportujRodzine(RodzinaRejestrPracyWyp, rekordy,
                            TZnacznikiRtf{ZnacznikTekstu(QStringLiteral("<NAZWA>"), tekst(wyposazenie, "Nazwa")),
                                          ZnacznikTekstu(QStringLiteral("<TYP>"), tekst(wyposazenie, "TypModel")),
                                          ZnacznikTekstu(QStringLiteral("<NREWIDENCYJNY>"),
                                                         tekst(wyposazenie, "NrEwidencyjny"), false)});
}

}  // namespace orders

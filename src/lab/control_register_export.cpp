#include "lab/control_register_export.h"

#include "core/data_module.h"
#include "core/rtf_families.h"
#include "lab/equipment_export_records.h"
#include "lab/equipment_queries.h"

namespace {

TZnacznikiRtf znacznikiRejestru(kit::db::Dataset& d, int lp)
{
    return {
        ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
        ZnacznikTekstu(QStringLiteral("<RODZAJKONTROLI>"), Tekst(d, QStringLiteral("Rodzaj"))),
        ZnacznikWartosci(QStringLiteral("<DATAKONT>"), TekstDatyRtf(DataZWartosci(d.value(QStringLiteral("Data"))))),
        ZnacznikTekstu(QStringLiteral("<LABKONT>"), Tekst(d, QStringLiteral("Jednostka"))),
        ZnacznikTekstu(QStringLiteral("<NRSWIADECTWA>"), Tekst(d, QStringLiteral("Swoadectwo"))),
        ZnacznikTekstu(QStringLiteral("<STAN>"), d.fieldByName(QStringLiteral("Sprawny")).displayText()),
        ZnacznikWartosci(QStringLiteral("<DATANASTEPNEJ>"),
                         TekstDatyRtf(DataZWartosci(d.value(QStringLiteral("DataNastepna"))))),
    };
}

}  // namespace

ControlRegisterExport::ControlRegisterExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr kontroli.rtf"),
                       QStringLiteral("Przygotowano rejestr kontroli: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                       {},
                       [this] { return DokumentRejestru(); }},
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
    OtworzRejestrKontroli(Query1, DataModule4->TWyposazenie.fieldByName(QStringLiteral("NumerRec")).value());
    Query1.first();
}

ControlRegisterExport::~ControlRegisterExport()
{
    Query1.close();
    Table1.close();
    Table1.setMasterSource(nullptr);
    if (Form144 == this)
        Form144 = nullptr;
}

RtfDocument ControlRegisterExport::DokumentRejestru()
{
    RekordyZbioru rekordy(Query1, znacznikiRejestru);
    return EksportujRodzine(RodzinaRejestrWzorcowania, rekordy,
                            TZnacznikiRtf{
                                ZnacznikTekstu(QStringLiteral("<NAZWA>"), Tekst(Table1, QStringLiteral("Nazwa"))),
                                ZnacznikTekstu(QStringLiteral("<TYP>"), Tekst(Table1, QStringLiteral("TypModel"))),
                                ZnacznikTekstu(QStringLiteral("<NREWIDENCYJNY>"),
                                               Tekst(Table1, QStringLiteral("NrEwidencyjny")), false),
                            });
}

#include "lab/equipment_list_export.h"

#include "core/rtf_families.h"
#include "kit/error.h"
#include "lab/equipment_export_records.h"
#include "lab/equipment_list_window.h"

namespace {

kit::db::Query& spis()
{
    if (!Form118)
        throw kit::Error(QStringLiteral("Spis wyposażenia nie jest otwarty."));
    return Form118->Query1;
}

QString flaga(kit::db::Dataset& d, const QString& pole)
{
    return IsTrue(d, pole) ? QStringLiteral("X") : QString();
}

QString okres(kit::db::Dataset& d, const QString& flagaKontroli, const QString& pole)
{
    return IsTrue(d, flagaKontroli) ? RtfNumberText(d.fieldByName(pole).value()) : QStringLiteral("--");
}

}  // namespace

RtfPlaceholders EquipmentListPlaceholders(kit::db::Dataset& d, int lp)
{
    return {
        ValuePlaceholder(QStringLiteral("<LP>"), QString::number(lp)),
        TextPlaceholder(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        TextPlaceholder(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        TextPlaceholder(QStringLiteral("<NRFABR>"), Tekst(d, QStringLiteral("NrFabryczny"))),
        TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny"))),
        ValuePlaceholder(QStringLiteral("<PW>"), flaga(d, QStringLiteral("Wzorcowanie"))),
        ValuePlaceholder(QStringLiteral("<PSO>"), flaga(d, QStringLiteral("SprawdzenieOkr"))),
        ValuePlaceholder(QStringLiteral("<PS>"), flaga(d, QStringLiteral("SprawdzenieBiez"))),
        TextPlaceholder(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
        ValuePlaceholder(QStringLiteral("<CZSPR>"),
                         okres(d, QStringLiteral("SprawdzenieOkr"), QStringLiteral("CzasookresSprawdzenOkr"))),
        ValuePlaceholder(QStringLiteral("<CZWZO>"),
                         okres(d, QStringLiteral("Wzorcowanie"), QStringLiteral("CzasookresWzorcowan"))),
        TextPlaceholder(QStringLiteral("<WZWYMAG>"), Tekst(d, QStringLiteral("WymaganiaWzorcow"))),
        TextPlaceholder(QStringLiteral("<WZZAKRES>"), Tekst(d, QStringLiteral("ZakresWzorcow"))),
    };
}

EquipmentListExport::EquipmentListExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr wyposazenia.rtf"),
                       QStringLiteral("Przygotowano rejestr wyposażenia: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                       {},
                       [] {
                           DatasetRecords rekordy(spis(), EquipmentListPlaceholders);
                           return ExportFamily(EquipmentListFamily, rekordy);
                       }},
                      parent)
{
    setObjectName(QStringLiteral("TForm145"));
    spis().first();
}

EquipmentListExport::~EquipmentListExport()
{
    if (Form145 == this)
        Form145 = nullptr;
}

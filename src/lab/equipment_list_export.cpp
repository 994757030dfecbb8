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
    return Prawda(d, pole) ? QStringLiteral("X") : QString();
}

QString okres(kit::db::Dataset& d, const QString& flagaKontroli, const QString& pole)
{
    return Prawda(d, flagaKontroli) ? TekstLiczbyRtf(d.fieldByName(pole).value()) : QStringLiteral("--");
}

}  // namespace

TZnacznikiRtf ZnacznikiSpisuWyposazenia(kit::db::Dataset& d, int lp)
{
    return {
        ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
        ZnacznikTekstu(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        ZnacznikTekstu(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        ZnacznikTekstu(QStringLiteral("<NRFABR>"), Tekst(d, QStringLiteral("NrFabryczny"))),
        ZnacznikTekstu(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny"))),
        ZnacznikWartosci(QStringLiteral("<PW>"), flaga(d, QStringLiteral("Wzorcowanie"))),
        ZnacznikWartosci(QStringLiteral("<PSO>"), flaga(d, QStringLiteral("SprawdzenieOkr"))),
        ZnacznikWartosci(QStringLiteral("<PS>"), flaga(d, QStringLiteral("SprawdzenieBiez"))),
        ZnacznikTekstu(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
        ZnacznikWartosci(QStringLiteral("<CZSPR>"),
                         okres(d, QStringLiteral("SprawdzenieOkr"), QStringLiteral("CzasookresSprawdzenOkr"))),
        ZnacznikWartosci(QStringLiteral("<CZWZO>"),
                         okres(d, QStringLiteral("Wzorcowanie"), QStringLiteral("CzasookresWzorcowan"))),
        ZnacznikTekstu(QStringLiteral("<WZWYMAG>"), Tekst(d, QStringLiteral("WymaganiaWzorcow"))),
        ZnacznikTekstu(QStringLiteral("<WZZAKRES>"), Tekst(d, QStringLiteral("ZakresWzorcow"))),
    };
}

EquipmentListExport::EquipmentListExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr wyposazenia.rtf"),
                       QStringLiteral("Przygotowano rejestr wyposażenia: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                       {},
                       [] {
                           RekordyZbioru rekordy(spis(), ZnacznikiSpisuWyposazenia);
                           return EksportujRodzine(RodzinaSpisWyposazenia, rekordy);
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

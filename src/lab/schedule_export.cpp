#include "lab/schedule_export.h"

#include "core/rtf_families.h"
#include "kit/error.h"
#include "lab/equipment_export_records.h"
#include "lab/schedule_window.h"

namespace {

ScheduleWindow& harmonogram()
{
    if (!Form120)
        throw kit::Error(QStringLiteral("Harmonogram kontroli nie jest otwarty."));
    return *Form120;
}

// The four placeholders of one kind of control: "--" for an item not subject to it.
void kontrola(TZnacznikiRtf& z, kit::db::Dataset& d, const QString& flaga, const QStringList& znaczniki,
              const QString& okres, const QString& ostatnia, const QString& nastepna)
{
    const bool podlega = Prawda(d, flaga);
    const QString nie = QStringLiteral("--");
    z << ZnacznikWartosci(znaczniki[0], podlega ? QStringLiteral("X") : nie)
      << ZnacznikWartosci(znaczniki[1], podlega ? TekstLiczbyRtf(d.value(okres)) : nie)
      << ZnacznikWartosci(znaczniki[2], podlega ? TekstDatyRtf(DataZWartosci(d.value(ostatnia))) : nie)
      << ZnacznikWartosci(znaczniki[3], podlega ? TekstDatyRtf(DataZWartosci(d.value(nastepna))) : nie);
}

}  // namespace

QString RodzinaHarmonogramu(KontrolaHarmonogramu k)
{
    switch (k) {
    case KontrolaHarmonogramu::Wzorcowanie:
        return RodzinaHarmonogramWz;
    case KontrolaHarmonogramu::Konserwacja:
        return RodzinaHarmonogramKo;
    case KontrolaHarmonogramu::Wszystko:
        break;
    }
    return RodzinaHarmonogramWziKo;
}

TZnacznikiRtf ZnacznikiHarmonogramu(kit::db::Dataset& d, int lp)
{
    TZnacznikiRtf z{
        ZnacznikWartosci(QStringLiteral("<LP>"), QString::number(lp)),
        ZnacznikTekstu(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        ZnacznikTekstu(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        ZnacznikTekstu(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny")), false),
        ZnacznikTekstu(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
    };
    kontrola(z, d, QStringLiteral("Wzorcowanie"),
             {QStringLiteral("<PW>"), QStringLiteral("<CZWZO>"), QStringLiteral("<DATAWZO>"), QStringLiteral("<DATAWZN>")},
             QStringLiteral("CzasookresWzorcowan"), QStringLiteral("DataWO"), QStringLiteral("DataW"));
    kontrola(z, d, QStringLiteral("Konserwacja"),
             {QStringLiteral("<PK>"), QStringLiteral("<CZKO>"), QStringLiteral("<DATAKOO>"), QStringLiteral("<DATAKON>")},
             QStringLiteral("CzasookresKonserwacji"), QStringLiteral("DataKO"), QStringLiteral("DataK"));
    return z;
}

ScheduleExport::ScheduleExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Harmonogram\"."), QStringLiteral("Harmonogram kontroli.rtf"),
                       QStringLiteral("Przygotowano harmonogram: "), QStringLiteral("Czy chcesz otworzyć harmonogram."),
                       {},
                       [] {
                           ScheduleWindow& okno = harmonogram();
                           RekordyZbioru rekordy(okno.Query1, ZnacznikiHarmonogramu);
                           return EksportujRodzine(RodzinaHarmonogramu(okno.Kontrola()), rekordy);
                       }},
                      parent)
{
    setObjectName(QStringLiteral("TForm147"));
    harmonogram().Query1.first();
}

ScheduleExport::~ScheduleExport()
{
    if (Form147 == this)
        Form147 = nullptr;
}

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
void kontrola(RtfPlaceholders& z, kit::db::Dataset& d, const QString& flaga, const QStringList& znaczniki,
              const QString& okres, const QString& ostatnia, const QString& nastepna)
{
    const bool podlega = IsTrue(d, flaga);
    const QString nie = QStringLiteral("--");
    z << ValuePlaceholder(znaczniki[0], podlega ? QStringLiteral("X") : nie)
      << ValuePlaceholder(znaczniki[1], podlega ? RtfNumberText(d.value(okres)) : nie)
      << ValuePlaceholder(znaczniki[2], podlega ? RtfDateText(DateFromValue(d.value(ostatnia))) : nie)
      << ValuePlaceholder(znaczniki[3], podlega ? RtfDateText(DateFromValue(d.value(nastepna))) : nie);
}

}  // namespace

QString ScheduleFamily(ScheduleControl k)
{
    switch (k) {
    case ScheduleControl::Wzorcowanie:
        return ScheduleFamilyWz;
    case ScheduleControl::Konserwacja:
        return ScheduleFamilyKo;
    case ScheduleControl::Wszystko:
        break;
    }
    return ScheduleFamilyWziKo;
}

RtfPlaceholders SchedulePlaceholders(kit::db::Dataset& d, int lp)
{
    RtfPlaceholders z{
        ValuePlaceholder(QStringLiteral("<LP>"), QString::number(lp)),
        TextPlaceholder(QStringLiteral("<NAZWA>"), Tekst(d, QStringLiteral("Nazwa"))),
        TextPlaceholder(QStringLiteral("<TYP>"), Tekst(d, QStringLiteral("TypModel"))),
        TextPlaceholder(QStringLiteral("<NREWIDENCYJNY>"), Tekst(d, QStringLiteral("NrEwidencyjny")), false),
        TextPlaceholder(QStringLiteral("<LOKALIZACJA>"), Tekst(d, QStringLiteral("MiejsceUzytkowania"))),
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
                           DatasetRecords rekordy(okno.Query1, SchedulePlaceholders);
                           return ExportFamily(ScheduleFamily(okno.Kontrola()), rekordy);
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

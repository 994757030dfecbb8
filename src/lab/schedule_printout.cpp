#include "lab/schedule_printout.h"

#include "kit/error.h"
#include "lab/schedule_window.h"

namespace {

kit::db::Query& harmonogram()
{
    if (!Form120)
        throw kit::Error(QStringLiteral("Harmonogram kontroli nie jest otwarty."));
    return Form120->Query1;
}

// The columns of one kind of control: subject to it, its interval, its last and next date.
QList<PrintoutColumn> kolumnyKontroli(const QString& flaga, const QString& okres, const QString& ostatnia,
                                       const QString& nastepna, const QString& ostatniaNaglowek,
                                       const QString& nastepnaNaglowek)
{
    return {
        {{QStringLiteral("Podlega")}, flaga, 14, FlagFormatX(), Qt::AlignHCenter},
        {{QStringLiteral("Częstość")}, okres, 16, {}, Qt::AlignHCenter},
        {{QStringLiteral("Data"), ostatniaNaglowek}, ostatnia, 18, DateFormat(), Qt::AlignHCenter},
        {{QStringLiteral("Data"), nastepnaNaglowek}, nastepna, 18, DateFormat(), Qt::AlignHCenter},
    };
}

}  // namespace

SchedulePrintout::SchedulePrintout(QObject* owner, ScheduleControl uklad)
    : EquipmentTablePrintout(owner), harmonogram_(harmonogram())
{
    QList<PrintoutColumn> kolumny{
        {{QStringLiteral("Lp")}, {}, 8, {}, Qt::AlignHCenter},
        {{QStringLiteral("Nazwa")}, QStringLiteral("Nazwa"), 50},
        {{QStringLiteral("Typ, model")}, QStringLiteral("TypModel"), 30},
        {{QStringLiteral("Nr"), QStringLiteral("ewidencyjny")}, QStringLiteral("NrEwidencyjny"), 22},
        {{QStringLiteral("Lokalizacja")}, QStringLiteral("MiejsceUzytkowania"), 35},
    };
    QList<ColumnGroup> grupy;
    if (uklad != ScheduleControl::Konserwacja) {
        grupy.append({QStringLiteral("Wzorcowania"), int(kolumny.size()), 4});
        kolumny += kolumnyKontroli(QStringLiteral("Wzorcowanie"), QStringLiteral("CzasookresWzorcowan"),
                                   QStringLiteral("DataWO"), QStringLiteral("DataW"), QStringLiteral("Ostatniego"),
                                   QStringLiteral("Następnego"));
    }
    if (uklad != ScheduleControl::Wzorcowanie) {
        grupy.append({QStringLiteral("Konserwacje"), int(kolumny.size()), 4});
        kolumny += kolumnyKontroli(QStringLiteral("Konserwacja"), QStringLiteral("CzasookresKonserwacji"),
                                   QStringLiteral("DataKO"), QStringLiteral("DataK"), QStringLiteral("Ostatnij"),
                                   QStringLiteral("Następnej"));
    }
    switch (uklad) {
    case ScheduleControl::Wszystko:
        ArrangeTables(QStringLiteral("Harmonogram kontroli metrologicznych wyposażenia"),
                   QStringLiteral("HARMONOGRAM KONTROLI METROLOGICZNYCH WYPOSAŻENIA"), kolumny, grupy, harmonogram_);
        break;
    case ScheduleControl::Wzorcowanie:
        ArrangeTables(QStringLiteral("Harmonogram wzorcowania wyposażenia"),
                   QStringLiteral("HARMONOGRAM WZORCOWANIA WYPOSAŻENIA"), kolumny, grupy, harmonogram_);
        break;
    case ScheduleControl::Konserwacja:
        ArrangeTables(QStringLiteral("Harmonogram konserwacji wyposażenia"),
                   QStringLiteral("HARMONOGRAM KONSERWACJI WYPOSAŻENIA"), kolumny, grupy, harmonogram_);
        break;
    }
}

ScheduleAllPrintout::ScheduleAllPrintout(QObject* owner) : SchedulePrintout(owner, ScheduleControl::Wszystko) {}
ScheduleAllPrintout::~ScheduleAllPrintout()
{
    if (Raport32 == this)
        Raport32 = nullptr;
}

ScheduleCalibrationPrintout::ScheduleCalibrationPrintout(QObject* owner)
    : SchedulePrintout(owner, ScheduleControl::Wzorcowanie)
{
}
ScheduleCalibrationPrintout::~ScheduleCalibrationPrintout()
{
    if (Raport34 == this)
        Raport34 = nullptr;
}

ScheduleMaintenancePrintout::ScheduleMaintenancePrintout(QObject* owner)
    : SchedulePrintout(owner, ScheduleControl::Konserwacja)
{
}
ScheduleMaintenancePrintout::~ScheduleMaintenancePrintout()
{
    if (Raport35 == this)
        Raport35 = nullptr;
}

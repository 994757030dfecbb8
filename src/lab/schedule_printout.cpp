/*
 * Lays out the open schedule as a table printout. The shared base class starts with five
 * identifying columns, adds four for calibration, four for maintenance or both, and hands them to
 * ArrangeTables with the titles and the data source. The three derived classes only fix the layout
 * and look after their own global pointer. Rows come from the query of the open window, so the
 * printout follows what that window has selected.
 */
#include "lab/schedule_printout.h"

#include "kit/error.h"
#include "lab/schedule_window.h"

namespace {

// Called from the constructor's initializer list, so without an open schedule the kit::Error
// leaves before any column is built and no printout object comes into being.
kit::db::Query& schedule()
{
    if (!Form120)
        throw kit::Error(QStringLiteral("Harmonogram kontroli nie jest otwarty."));
    return Form120->Query1;
}

// The columns of one kind of control: subject to it, its interval, its last and next date.
QList<PrintoutColumn> controlColumns(const QString& flag, const QString& period, const QString& last,
                                     const QString& next, const QString& lastHeader, const QString& nextHeader)
{
    // The callers declare a group span of 4, which must equal the number of columns returned here.
    // Adding or removing one means changing both spans.
    return {
        {{QStringLiteral("Podlega")}, flag, 14, FlagFormatX(), Qt::AlignHCenter},
        {{QStringLiteral("Częstość")}, period, 16, {}, Qt::AlignHCenter},
        {{QStringLiteral("Data"), lastHeader}, last, 18, DateFormat(), Qt::AlignHCenter},
        {{QStringLiteral("Data"), nextHeader}, next, 18, DateFormat(), Qt::AlignHCenter},
    };
}

}  // namespace

SchedulePrintout::SchedulePrintout(QObject* owner, ScheduleControl layout)
    : EquipmentTablePrintout(owner), schedule_(schedule())
{
    // The "Lp" column names no field, so its content does not come from the query.
    QList<PrintoutColumn> columns{
        {{QStringLiteral("Lp")}, {}, 8, {}, Qt::AlignHCenter},
        {{QStringLiteral("Nazwa")}, QStringLiteral("Nazwa"), 50},
        {{QStringLiteral("Typ, model")}, QStringLiteral("TypModel"), 30},
        {{QStringLiteral("Nr"), QStringLiteral("ewidencyjny")}, QStringLiteral("NrEwidencyjny"), 22},
        {{QStringLiteral("Lokalizacja")}, QStringLiteral("MiejsceUzytkowania"), 35},
    };
    QList<ColumnGroup> groups;
    // Each test excludes the opposite layout, so Wszystko passes both and gets both groups,
    // calibration first.
    if (layout != ScheduleControl::Konserwacja) {
        // The group's start is the column count before its own columns are added, so this append
        // has to come first. Calibration starts at index 5. Maintenance starts at 9 when
        // calibration precedes it (5 + 4) and at 5 when it stands alone.
        groups.append({QStringLiteral("Wzorcowania"), int(columns.size()), 4});
        columns += controlColumns(QStringLiteral("Wzorcowanie"), QStringLiteral("CzasookresWzorcowan"),
                                  QStringLiteral("DataWO"), QStringLiteral("DataW"), QStringLiteral("Ostatniego"),
                                  QStringLiteral("Następnego"));
    }
    if (layout != ScheduleControl::Wzorcowanie) {
        groups.append({QStringLiteral("Konserwacje"), int(columns.size()), 4});
        columns += controlColumns(QStringLiteral("Konserwacja"), QStringLiteral("CzasookresKonserwacji"),
                                  QStringLiteral("DataKO"), QStringLiteral("DataK"), QStringLiteral("Ostatnij"),
                                  QStringLiteral("Następnej"));
    }
    // The columns are settled by now, and only the two titles depend on the layout. A new
    // enumerator would need its own case here, or ArrangeTables would not be called for it.
    switch (layout) {
    case ScheduleControl::Wszystko:
        ArrangeTables(QStringLiteral("Harmonogram kontroli metrologicznych wyposażenia"),
                      QStringLiteral("HARMONOGRAM KONTROLI METROLOGICZNYCH WYPOSAŻENIA"), columns, groups, schedule_);
        break;
    case ScheduleControl::Wzorcowanie:
        ArrangeTables(QStringLiteral("Harmonogram wzorcowania wyposażenia"),
                      QStringLiteral("HARMONOGRAM WZORCOWANIA WYPOSAŻENIA"), columns, groups, schedule_);
        break;
    case ScheduleControl::Konserwacja:
        ArrangeTables(QStringLiteral("Harmonogram konserwacji wyposażenia"),
                      QStringLiteral("HARMONOGRAM KONSERWACJI WYPOSAŻENIA"), columns, groups, schedule_);
        break;
    }
}

// The derived constructors add nothing but the layout. Each of the three destructors resets its
// own global, and only if that global still points to the object being destroyed.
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

// `TRaport32`, `TRaport34`, `TRaport35` — the schedule's printouts, one layout per control group
// of the open schedule window: calibration and maintenance, calibration, maintenance.
#pragma once

#include "kit/print/dataset_source.h"
#include "lab/equipment_queries.h"
#include "lab/equipment_table_printout.h"

class SchedulePrintout : public EquipmentTablePrintout {
    Q_OBJECT
protected:
    // Prints the query of the open schedule window (kit::Error when none is open).
    SchedulePrintout(QObject* owner, ScheduleControl layout);

private:
    kit::print::DatasetSource schedule_;
};

class ScheduleAllPrintout : public SchedulePrintout {
    Q_OBJECT
public:
    explicit ScheduleAllPrintout(QObject* owner);
    ~ScheduleAllPrintout() override;
};

class ScheduleCalibrationPrintout : public SchedulePrintout {
    Q_OBJECT
public:
    explicit ScheduleCalibrationPrintout(QObject* owner);
    ~ScheduleCalibrationPrintout() override;
};

class ScheduleMaintenancePrintout : public SchedulePrintout {
    Q_OBJECT
public:
    explicit ScheduleMaintenancePrintout(QObject* owner);
    ~ScheduleMaintenancePrintout() override;
};

inline ScheduleAllPrintout* Raport32 = nullptr;
inline ScheduleCalibrationPrintout* Raport34 = nullptr;
inline ScheduleMaintenancePrintout* Raport35 = nullptr;

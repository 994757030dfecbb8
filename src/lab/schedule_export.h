// `TForm147` — the export "Eksportuj "Harmonogram"." of the open schedule window, from the
// fragments of the family its control group chooses at that moment.
#pragma once

#include "core/rtf_export_window.h"
#include "lab/equipment_queries.h"

namespace kit::db {
class Dataset;
}

// The family of a control group: "HarmonogramWziKo", "HarmonogramWz", "HarmonogramKo".
QString ScheduleFamily(ScheduleControl control);
// The record fragment's placeholders of the schedule's current row.
RtfPlaceholders SchedulePlaceholders(kit::db::Dataset& schedule, int ordinal);

class ScheduleExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit ScheduleExport(QWidget* parent = nullptr);
    ~ScheduleExport() override;
};

inline ScheduleExport* Form147 = nullptr;

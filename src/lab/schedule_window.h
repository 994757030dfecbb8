// `TForm120` — the metrological control schedule "Harmonogram kontroli metrologicznych
// wyposażenia": each item's last and next calibration and maintenance, filtered in its panel
// `TFrame120` (also by the days ahead), printed as `TRaport32`, `TRaport34` or `TRaport35` by its
// control group and exported by `TForm147`.
#pragma once

#include "lab/equipment_register_window.h"

#include <QDate>

class ScheduleWindow : public EquipmentRegisterWindow {
    Q_OBJECT
public:
    explicit ScheduleWindow(QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // The panel's choices; the limit date is today plus the days field, read whether or not
    // "Najbliższy termin" is ticked (kit::Error for a field that holds no number).
    ScheduleFilter CurrentFilter() const;
    // The control group as chosen now: it picks the printout's layout and the export's fragments.
    ScheduleControl Kontrola() const;
    // The start-of-work check's list: the working items due on or before the horizon.
    void ShowDueBy(const QDate& horizon);

protected:
    SqlQuery BuildQuery() override;
    void SetTexts() override;
    void Przygotuj() override;
    void Eksportuj() override;
};

inline ScheduleWindow* Form120 = nullptr;

void OpenSchedule();

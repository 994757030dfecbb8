// `TForm118` — the equipment list "Spis wyposażenia pomiarowo badawczego": every item, filtered
// and ordered in its panel `TFrame119`, printed as `TRaport31` or exported by `TForm145`.
#pragma once

#include "lab/equipment_register_window.h"

class EquipmentListWindow : public EquipmentRegisterWindow {
    Q_OBJECT
public:
    explicit EquipmentListWindow(QWidget* parent = nullptr);
    ~EquipmentListWindow() override;

    // The panel's choices as the list's filter.
    ListFilter CurrentFilter() const;

protected:
    SqlQuery BuildQuery() override;
    void SetTexts() override;
    void Przygotuj() override;
    void Eksportuj() override;
};

inline EquipmentListWindow* Form118 = nullptr;

void OpenEquipmentList();

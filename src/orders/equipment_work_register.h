// `TForm126` — the equipment work register "Rejestr pracy wyposażenia": for the equipment chosen
// in the upper list, every measurement date it was used on, with the order and its checks before
// and after measuring, united over the workplace tables of seventeen domains; filtered by date
// (`TFrame123`), printed (`TRaport42`) or exported (`TForm146`). The window only reads.
#pragma once

#include "orders/register_window.h"

#include <QFrame>

class QSplitter;

namespace orders {

// A conclusion of a check as this register shows it: "sprawny", "nie sprawny", "" when unset.
QString CheckConclusion(const QVariant& state);

// `TFrame123` — the filter panel: the period and "Wykonaj".
class EquipmentWorkFilter : public QFrame {
    Q_OBJECT
public:
    explicit EquipmentWorkFilter(QWidget* parent = nullptr);
    RegisterPeriod* PeriodFrame() const { return period_; }
    QToolButton* Wykonaj() const { return run_; }

private:
    RegisterPeriod* period_;
    QToolButton* run_;
};

class EquipmentWorkRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit EquipmentWorkRegister(QWidget* parent = nullptr);
    ~EquipmentWorkRegister() override;

    // "Pokaż rejestr": the register of the current equipment with the last filter's dates.
    void ShowRegister();
    // "Wykonaj": checks the dates, keeps them and shows the register of the current equipment.
    void Wykonaj();
    void PrintOut() override;
    // Refused with its message while the register is closed.
    void Eksportuj() override;

    EquipmentWorkFilter* Frame123() const { return frame_; }
    QToolButton* ShowRegisterButton() const { return show_; }
    kit::forms::DbGrid* EquipmentGrid() const { return equipment_; }
    kit::forms::DbGrid* RegisterGrid() const { return registerWindow_; }
    QSplitter* Split() const { return splitter_; }

    kit::db::Table Table1;  // the equipment
    kit::db::Query Query1;  // the register of the current equipment
    kit::db::DataSource DSTable1;
    kit::db::DataSource DSQuery1;

private:
    PeriodRange period_;
    EquipmentWorkFilter* frame_;
    QToolButton* show_;
    kit::forms::DbGrid* equipment_;
    kit::forms::DbGrid* registerWindow_;
    QSplitter* splitter_;
};

inline EquipmentWorkRegister* Form126 = nullptr;

// The register's union over the workplace tables with the given conditions (parameter
// :NumerRec the equipment); for tests and benchmarks.
QString WorkRegisterSql(const QList<RegisterCondition>& conditions);

// "Pracy wyposażenia" of the registers: the window by the opener's rule.
void OpenEquipmentWorkRegister();

}  // namespace orders

// `TForm122` — the orders register "Rejestr zleceń": every order with its client's contact data
// and its scope, filtered by the date received (`TFrame121`), printed (`TRaport36`) or exported
// (`TForm149`). The window only reads.
#pragma once

#include "orders/register_window.h"

#include <QFrame>

class QRadioButton;
class QButtonGroup;

namespace orders {

// The register's text of a domain code ("" for a code it does not know).
QString OrdersRegisterDomain(const QString& code);

// `TFrame121` — the filter panel: "Sortuj według:", the period and "Wykonaj".
class OrdersRegisterFilter : public QFrame {
    Q_OBJECT
public:
    enum EquipmentOrder { OrderNumberOf = 0, ClientNames = 1, AcceptanceDates = 2 };

    explicit OrdersRegisterFilter(QWidget* parent = nullptr);
    QButtonGroup* Sortuj() const { return sortOrder_; }
    QRadioButton* Sorting(EquipmentOrder p) const;
    RegisterPeriod* PeriodFrame() const { return period_; }
    QToolButton* Wykonaj() const { return run_; }
    EquipmentOrder Chosen() const;

private:
    QButtonGroup* sortOrder_;
    RegisterPeriod* period_;
    QToolButton* run_;
};

class OrdersRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit OrdersRegister(QWidget* parent = nullptr);
    ~OrdersRegister() override;

    // "Wykonaj": checks the dates (a bad one stops here with its message and error), then builds
    // the register anew by the period and the chosen ordering.
    void Wykonaj();
    void PrintOut() override;
    void Eksportuj() override;

    OrdersRegisterFilter* Frame121() const { return frame_; }
    kit::forms::DbGrid* RegisterGrid() const { return registerWindow_; }
    kit::forms::DbGrid* ScopeGrid() const { return scope_; }

    kit::db::Query Query1;  // one row per order
    kit::db::Query Query2;  // the scope of Query1's current order
    kit::db::DataSource DSQuery1;
    kit::db::DataSource DSQuery2;

private:
    void opener(const PeriodRange& period, OrdersRegisterFilter::EquipmentOrder ordering);
    OrdersRegisterFilter* frame_;
    kit::forms::DbGrid* registerWindow_;
    kit::forms::DbGrid* scope_;
};

inline OrdersRegister* Form122 = nullptr;

// "Zleceń" of the registers: the window by the opener's rule.
void OpenOrdersRegister();

}  // namespace orders

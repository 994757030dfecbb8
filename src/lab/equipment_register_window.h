// What the equipment list and the metrological control schedule windows share: "Ustaw filtr"
// over the filter panel, "Drukuj" with its menu "Przygotuj wydruk" / "Eksportuj do pliku", help,
// "Zamknij", and the grid over the window's own query, rebuilt by the panel's "Wykonaj".
#pragma once

#include "kit/db/dataset.h"
#include "lab/equipment_filter_panel.h"
#include "lab/equipment_queries.h"

#include <QDialog>

class QMenu;
class QPushButton;
namespace kit::forms {
class DbGrid;
}

class EquipmentRegisterWindow : public QDialog {
    Q_OBJECT
public:
    EquipmentRegisterWindow(const EquipmentFilterPanel::Opis& panel, const QString& printHint,
                            QWidget* parent = nullptr);
    ~EquipmentRegisterWindow() override;

    kit::db::Query Query1;
    kit::db::DataSource DSQuery1;

    EquipmentFilterPanel* Panel() const { return panel_; }
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    QPushButton* SetFilter() const { return setFilter_; }
    QPushButton* Drukuj() const { return print_; }
    QPushButton* Pomoc() const { return help_; }
    QPushButton* Zamknij() const { return close_; }
    QMenu* PrintMenu() const { return menu_; }

    // "Wykonaj": the panel hidden and the query rebuilt from its choices while the grid waits.
    // A choice that gives no query (an empty days field) is reported and changes nothing.
    void Wykonaj();
    // Runs this text in the window's query, the grid waiting meanwhile.
    void RunQuery(const SqlQuery& query);

protected:
    virtual SqlQuery BuildQuery() = 0;
    // The display texts of the query's columns, set again after every opening.
    virtual void SetTexts() = 0;
    virtual void Przygotuj() = 0;
    virtual void Eksportuj() = 0;

private:
    EquipmentFilterPanel* panel_;
    kit::forms::DbGrid* grid_;
    QPushButton* setFilter_;
    QPushButton* print_;
    QPushButton* help_;
    QPushButton* close_;
    QMenu* menu_;
};

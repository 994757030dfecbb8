// `TForm14` — the equipment window "Wyposażenie badawcze": the list of all items with the
// details of the current one, its calibrations, periodic checks and maintenance in three tabs,
// the buttons that add, edit and delete items and history records, the search, the equipment
// list, help and the print menu (record card, control register, labels).
#pragma once

#include "lab/equipment_rules.h"

#include <QDialog>
#include <QHash>

class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbLabel;
}  // namespace kit::forms

inline const QString EquipmentDeletionQuestion = QStringLiteral(
    "Czy na pewno chcesz usunąć wyposażenie i wszystkie związane z nim dane jak terminy kontroli metrologicznych.");
inline const QString RecordDeletionQuestion = QStringLiteral("Czy na pewno chcesz usunąć bieżący rekord ?");

class EquipmentWindow : public QDialog {
    Q_OBJECT
public:
    explicit EquipmentWindow(QWidget* parent = nullptr);
    ~EquipmentWindow() override;

    // The toolbar's buttons by their hints; a history tab's buttons by its kind and hint.
    QToolButton* ButtonNamed(const QString& hint) const;
    QToolButton* HistoryButton(ControlKind kind, const QString& hint) const;
    QPushButton* CloseButton() const { return close_; }
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbGrid* HistoryGrid(ControlKind kind) const;
    QTabWidget* Tabs() const { return tabs_; }
    QMenu* PrintMenu() const { return printMenu_; }
    // A detail of the current item by its name ("Nazwa", "CzasookresKonserwacji" ...).
    kit::forms::DbLabel* DetailLabel(const QString& name) const;

    void AddEquipment();
    void EditEquipment();
    void DeleteEquipment();
    void AddHistory(ControlKind kind);
    void EditHistory(ControlKind kind);
    void DeleteHistory(ControlKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildDetails();
    QWidget* buildTab(ControlKind kind);
    void buildPrintMenu(QToolButton* print);

    QHash<QString, QToolButton*> buttons_;
    QHash<QString, QToolButton*> historyButtons_;
    QHash<int, kit::forms::DbGrid*> historyGrids_;
    kit::forms::DbGrid* grid_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QPushButton* close_ = nullptr;
};

inline EquipmentWindow* Form14 = nullptr;

void OpenEquipment();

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
    QToolButton* ButtonNamed(const QString& podpowiedz) const;
    QToolButton* HistoryButton(ControlKind rodzaj, const QString& podpowiedz) const;
    QPushButton* CloseButton() const { return zamknij_; }
    kit::forms::DbGrid* DataGrid() const { return siatka_; }
    kit::forms::DbGrid* HistoryGrid(ControlKind rodzaj) const;
    QTabWidget* Tabs() const { return zakladki_; }
    QMenu* PrintMenu() const { return menuDruku_; }
    // A detail of the current item by its name ("Nazwa", "CzasookresKonserwacji" ...).
    kit::forms::DbLabel* DetailLabel(const QString& nazwa) const;

    void AddEquipment();
    void EditEquipment();
    void DeleteEquipment();
    void AddHistory(ControlKind rodzaj);
    void EditHistory(ControlKind rodzaj);
    void DeleteHistory(ControlKind rodzaj);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* zbudujSzczegoly();
    QWidget* zbudujZakladke(ControlKind rodzaj);
    void zbudujMenuDruku(QToolButton* drukuj);

    QHash<QString, QToolButton*> przyciski_;
    QHash<QString, QToolButton*> przyciskiHistorii_;
    QHash<int, kit::forms::DbGrid*> siatkiHistorii_;
    kit::forms::DbGrid* siatka_ = nullptr;
    QTabWidget* zakladki_ = nullptr;
    QMenu* menuDruku_ = nullptr;
    QPushButton* zamknij_ = nullptr;
};

inline EquipmentWindow* Form14 = nullptr;

void OpenEquipment();

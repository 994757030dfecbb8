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

inline const QString PytanieUsunieciaWyposazenia = QStringLiteral(
    "Czy na pewno chcesz usunąć wyposażenie i wszystkie związane z nim dane jak terminy kontroli metrologicznych.");
inline const QString PytanieUsunieciaRekordu = QStringLiteral("Czy na pewno chcesz usunąć bieżący rekord ?");

class EquipmentWindow : public QDialog {
    Q_OBJECT
public:
    explicit EquipmentWindow(QWidget* parent = nullptr);
    ~EquipmentWindow() override;

    // The toolbar's buttons by their hints; a history tab's buttons by its kind and hint.
    QToolButton* Przycisk(const QString& podpowiedz) const;
    QToolButton* PrzyciskHistorii(RodzajKontroli rodzaj, const QString& podpowiedz) const;
    QPushButton* PrzyciskZamknij() const { return zamknij_; }
    kit::forms::DbGrid* Siatka() const { return siatka_; }
    kit::forms::DbGrid* SiatkaHistorii(RodzajKontroli rodzaj) const;
    QTabWidget* Zakladki() const { return zakladki_; }
    QMenu* MenuDruku() const { return menuDruku_; }
    // A detail of the current item by its name ("Nazwa", "CzasookresKonserwacji" ...).
    kit::forms::DbLabel* Szczegol(const QString& nazwa) const;

    void DodajWyposazenie();
    void EdytujWyposazenie();
    void UsunWyposazenie();
    void DodajHistorie(RodzajKontroli rodzaj);
    void EdytujHistorie(RodzajKontroli rodzaj);
    void UsunHistorie(RodzajKontroli rodzaj);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* zbudujSzczegoly();
    QWidget* zbudujZakladke(RodzajKontroli rodzaj);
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

void OtworzWyposazenie();

// `TForm5` — the catalogue of test methods "Wprowadzone metody badawcze": the list by domain,
// the read-only view of the current method, and the new method, edit, delete and card buttons.
// Its dataset TMetody is the one through which a method is written.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class MethodFieldsPanel;
class QLabel;
class QToolButton;
class QPushButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

class MethodsCatalogue : public QDialog {
    Q_OBJECT
public:
    explicit MethodsCatalogue(QWidget* parent = nullptr);
    ~MethodsCatalogue() override;

    kit::db::Table TMetody;
    kit::db::DataSource DSMetody{&TMetody};
    kit::db::Query QUsuwanie;
    kit::db::DataSource DSUsuwanie{&QUsuwanie};
    // The detail lists of the current method, for the deletion cascade only.
    kit::db::Table TWyposazenie, TNormy, TPersonel, TZakres, TPodstawyNDS;

    void NewMethod();
    void EditMethod();
    void DeleteMethod();
    void PrintCard();
    void RefreshList();

    kit::forms::DbGrid* Lista() const { return list_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    MethodFieldsPanel* View() const { return view_; }
    QLabel* Counter() const { return counter_; }
    QToolButton* ButtonNamed(
        const QString& name) const;  // "Dodaj", "Usun", "Edytuj", "Drukuj", "Odswiez", "Pomoc", "Zamknij"

private:
    void updateCounter();
    kit::forms::DbGrid* list_;
    kit::forms::DbNavigator* navigator_;
    MethodFieldsPanel* view_;
    QLabel* counter_;
};

inline MethodsCatalogue* Form5 = nullptr;

// The usage list printed by "Drukuj" of the usage window: three lines per order.
QStringList UsageListLines(kit::db::Dataset& removal);

// " Metody badawcze" of the main window.
void OpenMethods();

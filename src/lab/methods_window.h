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

    kit::forms::DbGrid* Lista() const { return lista_; }
    kit::forms::DbNavigator* Navigator() const { return nawigator_; }
    MethodFieldsPanel* View() const { return widok_; }
    QLabel* Counter() const { return licznik_; }
    QToolButton* ButtonNamed(const QString& nazwa) const;  // "Dodaj", "Usun", "Edytuj", "Drukuj", "Odswiez", "Pomoc", "Zamknij"

private:
    void ustawLicznik();
    kit::forms::DbGrid* lista_;
    kit::forms::DbNavigator* nawigator_;
    MethodFieldsPanel* widok_;
    QLabel* licznik_;
};

inline MethodsCatalogue* Form5 = nullptr;

// The usage list printed by "Drukuj" of the usage window: three lines per order.
QStringList UsageListLines(kit::db::Dataset& usuwanie);

// " Metody badawcze" of the main window.
void OpenMethods();

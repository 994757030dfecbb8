// `TForm11`, `TForm12`, `TForm127` — "Składowe niepewności": the uncertainty budget B, A or C of
// the catalogue's current method, its components' standard uncertainties, "Oblicz" of the
// combined standard uncertainty and its hand-back to the method editor through BuforNiepewnosci.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

enum class UncertaintyBudget { B, A, C };

// The combined standard uncertainty a budget window hands back: in % and in the pair's unit.
struct UncertaintyBuffer {
    double Percent = 0.0;
    double Units = 0.0;
};
inline UncertaintyBuffer BuforNiepewnosci;

class UncertaintyBudgetWindow : public QDialog {
    Q_OBJECT
public:
    explicit UncertaintyBudgetWindow(UncertaintyBudget budget, QWidget* parent = nullptr);
    ~UncertaintyBudgetWindow() override;

    kit::db::Table UncertaintiesTable;
    kit::db::DataSource UncertaintySource{&UncertaintiesTable};

    // What the opener sets: the caption of the units label and the method's current pair.
    void SetUnit(const QString& unit);
    void SetResults(const QString& percent, const QString& units);

    void Oblicz();
    void Dodaj();
    bool Computed() const { return calculated_; }

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QLineEdit* PercentResult() const { return resultPercent_; }
    QLineEdit* UnitResult() const { return resultUnits_; }
    QLabel* UnitsLabel() const { return units_; }
    QToolButton* AddButton() const { return add_; }
    QPushButton* ComputeButton() const { return calculate_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QLineEdit* resultPercent_;
    QLineEdit* resultUnits_;
    QLabel* units_;
    QToolButton* add_;
    QPushButton* calculate_;
    QPushButton* cancel_;
    QPushButton* close_;
    bool calculated_ = true;
};

inline UncertaintyBudgetWindow* Form11 = nullptr;
inline UncertaintyBudgetWindow* Form12 = nullptr;
inline UncertaintyBudgetWindow* Form127 = nullptr;

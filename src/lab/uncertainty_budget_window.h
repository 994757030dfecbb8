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
    explicit UncertaintyBudgetWindow(UncertaintyBudget budzet, QWidget* parent = nullptr);
    ~UncertaintyBudgetWindow() override;

    kit::db::Table UncertaintiesTable;
    kit::db::DataSource UncertaintySource{&UncertaintiesTable};

    // What the opener sets: the caption of the units label and the method's current pair.
    void SetUnit(const QString& jednostka);
    void SetResults(const QString& procent, const QString& jednostki);

    void Oblicz();
    void Dodaj();
    bool Computed() const { return obliczone_; }

    kit::forms::DbGrid* DataGrid() const { return siatka_; }
    kit::forms::DbNavigator* Navigator() const { return nawigator_; }
    QLineEdit* PercentResult() const { return wynikProcent_; }
    QLineEdit* UnitResult() const { return wynikJednostki_; }
    QLabel* UnitsLabel() const { return jednostki_; }
    QToolButton* AddButton() const { return dodaj_; }
    QPushButton* ComputeButton() const { return oblicz_; }
    QPushButton* CancelButton() const { return anuluj_; }
    QPushButton* CloseButton() const { return zamknij_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    kit::forms::DbGrid* siatka_;
    kit::forms::DbNavigator* nawigator_;
    QLineEdit* wynikProcent_;
    QLineEdit* wynikJednostki_;
    QLabel* jednostki_;
    QToolButton* dodaj_;
    QPushButton* oblicz_;
    QPushButton* anuluj_;
    QPushButton* zamknij_;
    bool obliczone_ = true;
};

inline UncertaintyBudgetWindow* Form11 = nullptr;
inline UncertaintyBudgetWindow* Form12 = nullptr;
inline UncertaintyBudgetWindow* Form127 = nullptr;

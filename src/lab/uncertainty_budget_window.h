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

enum class BudzetNiepewnosci { B, A, C };

// The combined standard uncertainty a budget window hands back: in % and in the pair's unit.
struct TBuforNiepewnosci {
    double Procent = 0.0;
    double Jednostki = 0.0;
};
inline TBuforNiepewnosci BuforNiepewnosci;

class UncertaintyBudgetWindow : public QDialog {
    Q_OBJECT
public:
    explicit UncertaintyBudgetWindow(BudzetNiepewnosci budzet, QWidget* parent = nullptr);
    ~UncertaintyBudgetWindow() override;

    kit::db::Table TNiepewnosci;
    kit::db::DataSource DSNiepewnosci{&TNiepewnosci};

    // What the opener sets: the caption of the units label and the method's current pair.
    void UstawJednostke(const QString& jednostka);
    void UstawWyniki(const QString& procent, const QString& jednostki);

    void Oblicz();
    void Dodaj();
    bool Obliczone() const { return obliczone_; }

    kit::forms::DbGrid* Siatka() const { return siatka_; }
    kit::forms::DbNavigator* Nawigator() const { return nawigator_; }
    QLineEdit* WynikProcent() const { return wynikProcent_; }
    QLineEdit* WynikJednostki() const { return wynikJednostki_; }
    QLabel* EtykietaJednostek() const { return jednostki_; }
    QToolButton* PrzyciskDodaj() const { return dodaj_; }
    QPushButton* PrzyciskOblicz() const { return oblicz_; }
    QPushButton* PrzyciskAnuluj() const { return anuluj_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }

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

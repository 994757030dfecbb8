// The order editor "Zlecenie" and the dictionary and picker of submission methods.
#pragma once

#include "app/edit_window.h"

class QPushButton;
class QToolButton;
namespace kit::forms {
class DbDateField;
class DbEdit;
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

class TForm20 : public TOknoEdycji {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
    ~TForm20() override;
    kit::forms::DbEdit* Pole(const QString& nazwa) const;
    kit::forms::DbDateField* PoleDaty(const QString& nazwa) const;
    QToolButton* WybierzSposob() const { return wybierzSposob_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }
    // "..." beside "Sposób zgłoszenia zlecenia".
    void WybierzSposobZgloszenia();

protected:
    kit::db::Dataset* ZbiorStrzezony() override;

private:
    QToolButton* wybierzSposob_;
    QPushButton* zamknij_;
};

class TForm21 : public TOknoEdycji {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);
    ~TForm21() override;
    kit::forms::DbGrid* Siatka() const { return siatka_; }
    QToolButton* DodajNaKoncu() const { return dodaj_; }
    QPushButton* Anuluj() const { return anuluj_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }

protected:
    kit::db::Dataset* ZbiorStrzezony() override;

private:
    kit::forms::DbGrid* siatka_;
    QToolButton* dodaj_;
    QPushButton* anuluj_;
    QPushButton* zamknij_;
};

inline TForm20* Form20 = nullptr;
inline TForm21* Form21 = nullptr;

void OtworzZlecenie();

// `TForm117` — the search "Znajdź wyposażenie": moves the equipment window's current item to the
// next one whose chosen field holds the typed text, letter case aside.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

class EquipmentSearch : public QDialog {
    Q_OBJECT
public:
    explicit EquipmentSearch(QWidget* parent = nullptr);
    ~EquipmentSearch() override;

    QLineEdit* Szukany() const { return szukany_; }
    QRadioButton* Pozycja(int i) const { return pozycje_[i]; }
    QPushButton* Znajdz() const { return znajdz_; }
    QPushButton* PrzyciskZamknij() const { return zamknij_; }

    // "Znajdź": the first match, then the next at each click; past the last the last is shown
    // again, then "Zakończono przeszukiwanie." until the text or the field changes.
    void Szukaj();

private:
    void wybranoPole(int i);

    QLineEdit* szukany_;
    QRadioButton* pozycje_[4];
    QPushButton* znajdz_;
    QPushButton* zamknij_;
    std::unique_ptr<kit::db::Query> SQLLista;
    bool wToku_ = false;
};

inline EquipmentSearch* Form117 = nullptr;

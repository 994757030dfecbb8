// The small search dialogs of the program ("Znajdź klienta", "Znajdź wyposażenie"): a typed text,
// four fields to search by, "Znajdź" and "Zamknij". A search dialog gives the fields' query and
// what "Znajdź" does; typing or choosing another field starts the search again from the first
// match.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Sought() const { return szukany_; }
    QRadioButton* Pozycja(int i) const { return pozycje_[i]; }
    QPushButton* Find() const { return znajdz_; }
    QPushButton* CloseButton() const { return zamknij_; }

protected:
    // The derived dialog calls wybranoPole(0) once it is built.
    SearchDialog(const QString& nazwa, const QString& tytul, const std::array<QString, 4>& pola, QWidget* parent);

    virtual void wybranoPole(int i) = 0;
    virtual void szukaj() = 0;

    QLineEdit* szukany_;
    QRadioButton* pozycje_[4];
    QPushButton* znajdz_;
    QPushButton* zamknij_;
    std::unique_ptr<kit::db::Query> SQLLista;
    bool wToku_ = false;
};

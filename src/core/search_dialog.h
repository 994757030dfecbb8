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
    QLineEdit* Sought() const { return searchText_; }
    QRadioButton* Pozycja(int i) const { return items_[i]; }
    QPushButton* Find() const { return find_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    // The derived dialog calls fieldChosen(0) once it is built.
    SearchDialog(const QString& name, const QString& title, const std::array<QString, 4>& fields, QWidget* parent);

    virtual void fieldChosen(int i) = 0;
    virtual void search() = 0;

    QLineEdit* searchText_;
    QRadioButton* items_[4];
    QPushButton* find_;
    QPushButton* close_;
    std::unique_ptr<kit::db::Query> SQLLista;
    bool searching_ = false;
};

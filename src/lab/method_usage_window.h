// `TForm35` — "Usuwanie metody badawczej.": why a method used in orders cannot be deleted, with
// the list of those orders and its printing.
#pragma once

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbGrid;
}

class MethodUsageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MethodUsageWindow(QWidget* parent = nullptr);
    ~MethodUsageWindow() override;
    kit::forms::DbGrid* Lista() const { return lista_; }
    QPushButton* Drukuj() const { return drukuj_; }
    QPushButton* Zamknij() const { return zamknij_; }

private:
    void drukuj();
    kit::forms::DbGrid* lista_;
    QPushButton* drukuj_;
    QPushButton* zamknij_;
};

inline MethodUsageWindow* Form35 = nullptr;

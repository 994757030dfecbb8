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
    kit::forms::DbGrid* Lista() const { return list_; }
    QPushButton* Drukuj() const { return print_; }
    QPushButton* Zamknij() const { return close_; }

private:
    void printButton();
    kit::forms::DbGrid* list_;
    QPushButton* print_;
    QPushButton* close_;
};

inline MethodUsageWindow* Form35 = nullptr;

// `TForm91` — the domain picker "Dziedzina badań." of a new method: the 19 domains, bound to the
// new method's Dziedzina, and "Dalej >>" once one is chosen.
#pragma once

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbRadioGroup;
}

class DomainPicker : public QDialog {
    Q_OBJECT
public:
    explicit DomainPicker(QWidget* parent = nullptr);
    ~DomainPicker() override;
    kit::forms::DbRadioGroup* Choice() const { return choice_; }
    QPushButton* Dalej() const { return next_; }

protected:
    void reject() override;  // no close box: only "Dalej >>" leaves

private:
    kit::forms::DbRadioGroup* choice_;
    QPushButton* next_;
};

inline DomainPicker* Form91 = nullptr;

// `TForm160` — "Obliczanie granicy oznaczalności.": how the dust and chemical calculations take
// results below the limit of quantification (POLE1D "1" at the limit, "2" at half of it).
#pragma once

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbRadioGroup;
}

class QuantificationLimitWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuantificationLimitWindow(QWidget* parent = nullptr);
    ~QuantificationLimitWindow() override;
    kit::forms::DbRadioGroup* Choice() const { return choice_; }
    QPushButton* Zamknij() const { return close_; }

private:
    kit::forms::DbRadioGroup* choice_;
    QPushButton* close_;
};

inline QuantificationLimitWindow* Form160 = nullptr;

// `TForm106` — "Niepewność wskaźnika IREQmin": the cold-environment method's standard
// uncertainty of IREQmin, in % and in clo, typed into the method's pending edit.
#pragma once

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbEdit;
}

class IreqUncertaintyWindow : public QDialog {
    Q_OBJECT
public:
    explicit IreqUncertaintyWindow(QWidget* parent = nullptr);
    ~IreqUncertaintyWindow() override;
    kit::forms::DbEdit* Percent() const { return percent_; }
    kit::forms::DbEdit* Clo() const { return clo_; }
    QPushButton* Zamknij() const { return close_; }

private:
    kit::forms::DbEdit* percent_;
    kit::forms::DbEdit* clo_;
    QPushButton* close_;
};

inline IreqUncertaintyWindow* Form106 = nullptr;

// `TFrame119`, `TFrame120` — the filter panel of the equipment list and of the metrological control
// schedule: "Sortuj według:", the three groups "Pokazuj tylko:" (kind, state, control), for
// the schedule the nearest-date limit "Najbliższy termin", and "Wykonaj".
#pragma once

#include <QFrame>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class EquipmentFilterPanel : public QFrame {
    Q_OBJECT
public:
    enum Grupa { Sorting, Rodzaj, Stan, Kontrola };

    struct Opis {
        QString Nazwa;            // the objectName: "TFrame119", "TFrame120"
        QStringList Sorting;   // its buttons, the inventory number chosen at first
        QStringList Kontrola;     // the control group's buttons after "Wszystko"
        bool NearestDate = false;
    };
    EquipmentFilterPanel(const Opis& description, QWidget* parent = nullptr);

    // The chosen button of a group, counted from 0 in the order shown.
    int Choice(Grupa group) const;
    QRadioButton* ButtonNamed(Grupa group, int i) const;
    QCheckBox* NearestDate() const { return nearest_; }
    QLineEdit* Days() const { return days_; }
    QToolButton* DaysUp() const { return up_; }
    QToolButton* DaysDown() const { return down_; }
    QPushButton* Wykonaj() const { return run_; }
    // The days field read as a whole number; kit::Error when it holds none.
    int DayCount() const;

signals:
    void runClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* group(Grupa g, const QString& title, const QStringList& items, int chosen);
    void dueDateToggled(bool checked);
    void shiftDays(int step);

    QButtonGroup* groups_[4] = {};
    QCheckBox* nearest_ = nullptr;
    QLineEdit* days_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QPushButton* run_ = nullptr;
};

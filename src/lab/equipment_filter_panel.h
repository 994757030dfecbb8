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
    EquipmentFilterPanel(const Opis& opis, QWidget* parent = nullptr);

    // The chosen button of a group, counted from 0 in the order shown.
    int Choice(Grupa grupa) const;
    QRadioButton* ButtonNamed(Grupa grupa, int i) const;
    QCheckBox* NearestDate() const { return najblizszy_; }
    QLineEdit* Days() const { return dni_; }
    QToolButton* DaysUp() const { return wGore_; }
    QToolButton* DaysDown() const { return wDol_; }
    QPushButton* Wykonaj() const { return wykonaj_; }
    // The days field read as a whole number; kit::Error when it holds none.
    int DayCount() const;

signals:
    void wykonano();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* grupa(Grupa g, const QString& tytul, const QStringList& pozycje, int wybrana);
    void zaznaczonoTermin(bool zaznaczony);
    void przesunDni(int krok);

    QButtonGroup* grupy_[4] = {};
    QCheckBox* najblizszy_ = nullptr;
    QLineEdit* dni_ = nullptr;
    QToolButton* wGore_ = nullptr;
    QToolButton* wDol_ = nullptr;
    QPushButton* wykonaj_ = nullptr;
};

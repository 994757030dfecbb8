// The readings window of the thermal environments (`TForm105` of the hot ones, `TForm111` of the
// moderate ones, `TForm115` of the cold ones): the head, abdomen and ankle lists of one quantity of
// the current activity row, and on "Zamknij" the value that represents the row for that
// quantity, left unposted in the row for the
// results window to post or discard. A domain gives its window as a `ReadingsWindowSpec`.
#pragma once

#include "domains/thermal/thermal_calc.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
namespace kit::forms {
class DbEdit;
}

namespace thermal {

// One quantity the window edits: its lists `<quantity>G`, `<quantity>B`, `<quantity>K` and the
// row field `<quantity>` written from them.
struct ReadingsQuantity {
    int number;        // `Wielkosc`, as the opener sets it
    QString quantity;  // "Tg"
    QString caption;   // "Wyniki pomiarów - temperatura poczernionej kuli tg"
    QString unit;      // after each list; may be rich text (the raised "o" of the degree)
};

struct ReadingsWindowSpec {
    QString name;        // objectName, "TForm105"
    QString rows;        // the activity rows' dataset, "TMikGoWyniki"
    QString workplaces;  // their workplace's dataset, whose `SrodowiskoJednorodne` is read
    QList<ReadingsQuantity> quantities;  // the first one gives the designed caption and unit
    Heights<double> weights;  // of head, abdomen and ankles in the row's mean: {1, 2, 1} or {1, 1, 1}

    // The quantity of a number; nullptr for none of the window's.
    const ReadingsQuantity* quantity(int number) const;
    // The weighted mean of the three heights' means.
    double combined(const Heights<double>& means) const;
};

// The caption of a height's list ("Głowa:", "Brzuch:", "Kostki nóg:").
QString heightCaption(Height h);

// The degree unit after a temperature's list, its "o" raised.
extern const QString kDegreesUnit;
// The four quantities the moderate and cold environments read at each height: globe temperature,
// relative humidity, air temperature and air speed, numbered as their openers number them.
QList<ReadingsQuantity> comfortQuantities();

// The message of an incomplete non-homogeneous row.
QString incompleteHeightsText();

class ReadingsWindow : public QDialog {
    Q_OBJECT
public:
    ReadingsWindow(const ReadingsWindowSpec& spec, int quantityIndex, QWidget* parent = nullptr);
    ~ReadingsWindow() override;

    // "Zamknij formularz i wprowadź wyniki.": the row's value written, then the window closed;
    // it stays open at a reading that is no number and, for a workplace measured at three
    // heights, at a list without readings.
    void Zamknij();

    int Wielkosc() const { return quantityIndex_; }
    kit::forms::DbEdit* List(Height h) const { return edits_[static_cast<int>(h)]; }
    QLabel* Unit(Height h) const { return units_[static_cast<int>(h)]; }
    QPushButton* CloseButton() const { return close_; }

private:
    // The mean of one list of the current row; none without readings.
    std::optional<double> listMean(Height h) const;

    const ReadingsWindowSpec& spec_;
    const ReadingsQuantity* quantity_;
    int quantityIndex_;
    bool homogeneous_ = false;
    kit::forms::DbEdit* edits_[3]{};
    QLabel* units_[3]{};
    QPushButton* close_;
};

}  // namespace thermal

// `TForm82` — the copy of a noise-emission description "Kopiuj dane emisji  hałasu do środowiska od
// instalacji i urządzeń.": every HZ description of the database, newest order first, and "Wklej",
// which writes the chosen description over the current scope line's, then adds its sources and
// points (with the day weather only) to those the line has.
#pragma once

#include "kit/db/dataset.h"

#include <QDialog>

class QPushButton;
namespace kit::forms {
class DbGrid;
}

namespace emission {

class EmissionCopyWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmissionCopyWindow(QWidget* parent = nullptr);
    ~EmissionCopyWindow() override;

    // "Wklej": the whole paste as one action; true when it was made (`Wybrano` is then 1 and the
    // window closes). A source or point that cannot be saved stops it with nothing written.
    bool Wklej();

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    QPushButton* PasteButton() const { return paste_; }
    QPushButton* CloseButton() const { return close_; }

    kit::db::Query Query1;  // the descriptions
    kit::db::DataSource DSQuery1{&Query1};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    kit::forms::DbGrid* grid_;
    QPushButton* paste_;
    QPushButton* close_;
};

}  // namespace emission

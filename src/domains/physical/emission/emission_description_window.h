// `TForm81` — the description of noise emitted to the environment by a plant, one per scope line,
// in six tabs: the plant with the staff and equipment, the decision on permitted levels, the
// site, the conditions of the tests, the noise sources and the measurement points. The toolbar
// acts on the record of the active tab; the sources and points wait for a saved description.
#pragma once

#include "core/edit_window.h"

class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace kit::db {
class Table;
}
namespace kit::forms {
class DbDateField;
class DbEdit;
class DbGrid;
class DbMemo;
}  // namespace kit::forms

namespace emission {

class EmissionDescriptionWindow : public EditWindow {
    Q_OBJECT
public:
    explicit EmissionDescriptionWindow(QWidget* parent = nullptr);
    ~EmissionDescriptionWindow() override;

    // The toolbar on the active tab.
    void Zatwierdz();  // SpeedButton3
    void Cofnij();     // SpeedButton2
    void Dodaj();      // SpeedButton13
    void Usun();       // SpeedButton14
    void Kopiuj();     // SpeedButton4
    void Drukuj();     // SpeedButton6
    void Sprawozdanie();    // SpeedButton7
    void WprowadzWyniki();  // SpeedButton1, and a double-click on the points grid
    void Pomoc();           // SpeedButton5

    QTabWidget* PageControl1() const { return tabs_; }
    bool tabShown(int tab) const;
    QToolButton* ButtonNamed(const QString& name) const;
    QPushButton* CloseButton() const { return close_; }
    QMenu* PopupMenu1() const { return menu_; }
    // The box of a field: a one-line box, a date's edit or a memo.
    kit::forms::DbEdit* Pole(const QString& field) const;
    kit::forms::DbDateField* DateField(const QString& field) const;
    kit::forms::DbMemo* Memo(const QString& field) const;
    kit::forms::DbGrid* SourcesGrid() const { return sources_; }
    kit::forms::DbGrid* PointsGrid() const { return points_; }
    kit::forms::DbGrid* StaffGrid() const { return staff_; }
    kit::forms::DbGrid* EquipmentGrid() const { return equipment_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    // The description, the current source and the current point, saved together.
    QList<kit::db::Dataset*> guardedDatasets() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The sources and points tabs, shown only over a description.
    void showRows(bool shown);
    // No description left: the rows hidden, the first tab with the focus on "Data badań".
    void backToStart();
    kit::db::Table& description() const;
    kit::db::Table& sources() const;
    kit::db::Table& points() const;

    QTabWidget* tabs_;
    QMenu* menu_;
    kit::forms::DbGrid* sources_;
    kit::forms::DbGrid* points_;
    kit::forms::DbGrid* staff_;
    kit::forms::DbGrid* equipment_;
    QToolButton* results_;
    QPushButton* close_;
};

}  // namespace emission

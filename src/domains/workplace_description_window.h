// The description of one workplace of a measurement domain (`TForm29`, `TForm77`, `TForm37`, `TForm41`,
// `TForm52`, `TForm57`, `TForm61`, `TForm65`, `TForm134`, `TForm71`, `TForm103`, `TForm113`, `TForm109`, `TForm95`, `TForm99`, and of a room `TForm45`, `TForm86`, ...): its dates with the calendar, place, work and protection,
// the special-character menu of its descriptive boxes, the record's own rows where the domain has
// them, and the staff and equipment of the whole scope line.
#pragma once

#include "core/edit_window.h"
#include "domains/domain_descriptor.h"

#include <QObject>
#include <functional>

class QHBoxLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace kit::forms {
class DbDateField;
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
}  // namespace kit::forms

namespace domains {

// The special characters of the menu, by the item's name: Wstaw1 "Fala" ~, Wstaw2 "Razy" ×,
// Wstaw3 "Beta" ß, Wstaw4 "Stopień" °, Wstaw7 "Paragraf" §.
QMenu* specialCharacterMenu(QWidget* owner);
// Typed characters other than the digits are dropped from `box` with a beep; keys that type
// nothing (Tab, Enter, backspace) pass.
void acceptDigitsOnly(QWidget* box);
// Posts the character of a menu item as typed to the focused control, when that is a bound edit
// or a data grid; it arrives when the event queue is next processed.
void typeSpecialCharacter(QChar character);

// Lays `boxes` out into `layout` in their order, bound to `source`: headings, lines, units and
// marks, a memo under its caption; the boxes with special characters carry `menu`. `after` runs
// after each box; true when it placed something under it, which ends the box's line.
void layDescriptionBoxes(QWidget* owner, QVBoxLayout* layout, const QList<DescriptionBox>& boxes,
                         kit::db::DataSource& source, QMenu* menu,
                         const std::function<bool(const DescriptionBox&)>& after = {});

// The captions that open the lines of `layout` from the line holding `first` to the one holding
// `last`, right-aligned in one column as wide as the widest of them.
void alignLineCaptions(QVBoxLayout& layout, const QString& first, const QString& last);

// The box of `field` that layDescriptionBoxes laid out in `owner`: its one-line edit or its date's
// edit; nullptr for none.
kit::forms::DbEdit* laidBox(const QWidget& owner, const QString& field);

// Entering a control (a grid), by focus or by a click, runs `first`; false keeps the control from
// being entered.
class EnterFirst : public QObject {
public:
    EnterFirst(QWidget* control, std::function<bool()> first);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> first_;
    bool busy_ = false;
    bool pressRefused_ = false;
};

// The staff and equipment of the scope line side by side, each framed under its title with a
// navigator that adds, deletes and posts; without `withEquipment` the staff alone (the equipment
// members stay null).
struct ScopeLists {
    QHBoxLayout* layout = nullptr;
    kit::forms::DbGrid* staff = nullptr;
    kit::forms::DbGrid* equipment = nullptr;
    kit::forms::DbNavigator* staffNavigator = nullptr;
    kit::forms::DbNavigator* equipmentNavigator = nullptr;
};
ScopeLists scopeLists(QWidget* owner, bool withEquipment = true);
// What a closing description window does last: the staff row, then (`withEquipment`) the
// equipment row, posted when being edited; false (the error shown) when one cannot be.
bool postScopeLists(bool withEquipment = true);

class WorkplaceDescriptionWindow : public EditWindow {
    Q_OBJECT
public:
    explicit WorkplaceDescriptionWindow(const DomainDescriptor& descriptor, QWidget* parent = nullptr);
    ~WorkplaceDescriptionWindow() override;

    kit::forms::DbEdit* Pole(const QString& field) const;        // the box of a field
    kit::forms::DbDateField* DateField(const QString& field) const;
    kit::forms::DbRadioGroup* Choice(const QString& field) const;  // of a "Tak"/"Nie" box
    QMenu* PopupMenu1() const { return menu_; }
    kit::forms::DbGrid* StaffGrid() const { return staff_; }
    kit::forms::DbGrid* EquipmentGrid() const { return equipment_; }
    kit::forms::DbNavigator* StaffNavigator() const { return staffNavigator_; }
    kit::forms::DbNavigator* EquipmentNavigator() const { return equipmentNavigator_; }
    // The grid of the record's own rows over `dataset` ("TOswEwOprawy"), with its navigator.
    kit::forms::DbGrid* RowsGrid(const QString& dataset) const;
    kit::forms::DbNavigator* RowsNavigator(const QString& dataset) const;
    // What entering that grid does first: the record saved; false (after the error is shown and
    // the focus is put on the first date) when it is not saved.
    bool saveBeforeRows(const DescriptionRows& rows);
    QPushButton* CopyDescription() const { return copy_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    QList<kit::db::Dataset*> guardedDatasets() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* rowsGrid(const DescriptionRows& rows);

    const DomainDescriptor& d_;
    QMenu* menu_;
    kit::forms::DbGrid* staff_;
    kit::forms::DbGrid* equipment_;
    kit::forms::DbNavigator* staffNavigator_;
    kit::forms::DbNavigator* equipmentNavigator_;
    QPushButton* copy_;
    QPushButton* close_;
};

}  // namespace domains

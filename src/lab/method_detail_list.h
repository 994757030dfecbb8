// `TForm13`, `TForm26`, `TForm27`, `TForm28`, `TForm47` — the detail lists of a method (its
// equipment, norms or procedures, authorised staff, measuring range and legal bases of the
// hygiene limit): one window over one of the method editor's detail datasets.
#pragma once

#include "core/edit_window.h"

class QPushButton;
namespace kit::db {
class DataSource;
}
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

enum class DetailList { Wyposazenie, Normy, Personel, Zakres, LimitBases };

class MethodDetailList : public EditWindow {
    Q_OBJECT
public:
    MethodDetailList(DetailList list, kit::db::DataSource& source, QWidget* parent = nullptr);
    ~MethodDetailList() override;
    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    kit::db::DataSource& source_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

inline MethodDetailList* Form13 = nullptr;
inline MethodDetailList* Form26 = nullptr;
inline MethodDetailList* Form27 = nullptr;
inline MethodDetailList* Form28 = nullptr;
inline MethodDetailList* Form47 = nullptr;

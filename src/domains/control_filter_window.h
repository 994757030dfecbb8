// `TForm54`, `TForm136` and their like — the control filters of a workplace: their masses before and after
// sampling with the change of each, and, as the window closes, their mean change written into
// the workplace with a warning when it exceeds the method's limit of quantification.
#pragma once

#include "kit/forms/db_navigator.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

class QPushButton;
namespace kit::db {
class Table;
}
namespace kit::forms {
class DbGrid;
class DbLabel;
class DbNavigator;
}  // namespace kit::forms

namespace domains {

// What a domain gives the window: its names and the datasets of the filters and their workplace.
struct ControlFilterSpec {
    QString name;        // objectName, "TForm54"
    QString caption;     // "Sączki kontrolne"
    QString filters;     // "TPylDiSKon": a detail of the workplace
    QString workplaces;  // "TPylDiZlecenie"
    QString mean = QStringLiteral("MSK");  // the workplace's field of the mean change
    // The navigator's buttons (empty: all of them) with hints of their own, and the hint of "Zamknij".
    QList<kit::forms::NavigatorButton> navigatorButtons = {};
    QList<std::pair<kit::forms::NavigatorButton, QString>> navigatorHints = {};
    QString closeHint = {};
};

class ControlFilterWindow : public QDialog {
    Q_OBJECT
public:
    explicit ControlFilterWindow(const ControlFilterSpec& spec, QWidget* parent = nullptr);
    ~ControlFilterWindow() override;

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    kit::forms::DbLabel* Mean() const { return mean_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The pending filter row as the close guard's answer leaves it; false keeps the window open.
    bool settlePending();
    void writeMean();
    kit::db::Table& filters() const;
    kit::db::Table& workplace() const;

    const ControlFilterSpec& spec_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    kit::forms::DbLabel* mean_;
    QPushButton* close_;
    bool closed_ = false;
};

}  // namespace domains

// The samples of one activity row in a window of their own, as the stationary domains enter
// them (`TForm67`, `TForm68`, `TForm73`, `TForm74`): a toolbar with the add button, the navigator and "Zamknij", the grid of the activity's
// samples, and the close guard of the editing windows on a pending sample.
#pragma once

#include "core/edit_window.h"
#include "kit/forms/db_grid.h"

#include <QList>
#include <QString>
#include <functional>

class QToolButton;
namespace kit::forms {
class DbNavigator;
}

namespace domains {

// What a domain gives the window: its names, its caption as the window is created, and the
// samples' dataset (a detail of the activity rows) with the grid's columns.
struct SampleWindowSpec {
    QString name;  // objectName
    QString caption;
    std::function<QString(const QString& caption)> shownCaption = {};  // the scope line's compound put in
    QString dataset;
    QList<kit::forms::GridColumn> columns;
    QString help = {};  // of the results window that opens it
    bool yellowTitles = false;  // the grid's titles on yellow
};

class SampleWindow : public EditWindow {
    Q_OBJECT
public:
    explicit SampleWindow(const SampleWindowSpec& spec, QWidget* parent = nullptr);
    ~SampleWindow() override;

    // "Dodaj nowy wiersz tabeli": the pending sample saved, then a new one appended.
    void Dodaj();

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QToolButton* AddButton() const { return add_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;
    void closeEvent(QCloseEvent* event) override;

private:
    kit::db::Table& samples() const;

    const SampleWindowSpec& spec_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbNavigator* navigator_;
    QToolButton* add_;
    QPushButton* close_;
};

}  // namespace domains

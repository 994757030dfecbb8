// What every results window of a measurement domain shares: the toolbar with its navigator, the
// add button, "Kopiuj wyniki", "Oblicz", "Zamknij" and help; the grid of result rows with the
// readings-list filter; the panel that shows a clicked cell; the close guard on the result rows.
// A domain's window adds its summary and its calculation.
#pragma once

#include "core/edit_window.h"
#include "domains/calculation_frame.h"
#include "domains/domain_descriptor.h"
#include "domains/readings_grid.h"

#include <QList>
#include <QString>
#include <functional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbNavigator;
}  // namespace kit::forms

namespace domains {

struct ResultsWindowSpec {
    QString name;     // objectName, "TForm31"
    QString caption;
    QList<kit::forms::GridColumn> columns;
    ReadingsColumns readings;
    QString help;                 // "Halas.pdf"
    std::function<void()> copy;   // the copy of task results; the button is hidden while empty
    // A second grid over the same rows (the second hand of a task), each grid under its title.
    QString title = {};
    QList<kit::forms::GridColumn> secondColumns = {};  // empty: one grid
    ReadingsColumns secondReadings = {};
    QString secondTitle = {};
};

class ResultsWindow : public EditWindow {
    Q_OBJECT
public:
    ResultsWindow(const DomainDescriptor& descriptor, ResultsWindowSpec spec, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    void Dodaj();         // "Dodaj rekord na końcu"
    void CopyResults();  // "Kopiuj wyniki"
    bool Oblicz();        // "Wykonaj obliczenia"; true when the results were posted
    void Pomoc();
    // A click on a cell of the grid (0-based column; grid 1 is the second) fills the panel.
    void ShowCell(int column, int grid = 0);

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbGrid* SecondGrid() const { return second_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPlainTextEdit* Panel() const { return panel_; }
    QToolButton* AddButton() const { return add_; }
    QPushButton* CopyResultsButton() const { return copy_; }
    QPushButton* ComputeButton() const { return calculate_; }
    QPushButton* CloseButton() const { return close_; }
    // `OblNiepRozsz` of the method, read on creation.
    int trybNiepewnosci() const { return reportingMode_; }

protected:
    virtual DataCheck check() = 0;
    virtual void computeAndPost(const MethodBlock& method) = 0;
    // Whether "Oblicz" has run before and asks first; by default the descriptor's evaluated
    // fields of the workplace.
    virtual bool evaluated();

    kit::db::Dataset* GuardedDataset() override;
    void closeEvent(QCloseEvent* event) override;

    kit::db::Table& results() const;
    kit::db::Table& workplace() const;
    const DomainDescriptor& descriptor() const { return d_; }
    // Where the domain puts its summary, beside the panel.
    QGridLayout* summary() const { return summary_; }
    // Where the domain names the record the rows belong to, above the grid.
    QHBoxLayout* heading() const { return heading_; }
    // A button of the domain's own on the toolbar, after "Oblicz".
    QPushButton* addToolbarButton(const QString& caption, const QString& hint);
    // A notice of the calculation, shown once everything it wrote is posted.
    void setNotice(const QString& notice) { notice_ = notice; }

private:
    const DomainDescriptor& d_;
    ResultsWindowSpec spec_;
    int reportingMode_ = 0;
    QString notice_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbGrid* second_ = nullptr;
    kit::forms::DbNavigator* navigator_;
    QPlainTextEdit* panel_;
    QGridLayout* summary_;
    QHBoxLayout* heading_;
    QHBoxLayout* bar_;
    QToolButton* add_;
    QPushButton* copy_;
    QPushButton* calculate_;
    QPushButton* close_;
};

}  // namespace domains

// What every results window of a measurement domain shares: the toolbar with its navigator, the
// add button, "Kopiuj wyniki", "Oblicz", "Zamknij" and help; the grid of result rows with the
// readings-list filter; the panel that shows a clicked cell; the close guard on the result rows.
// A domain's window gives its summary as lines and adds its calculation.
#pragma once

#include "core/edit_window.h"
#include "domains/calculation_frame.h"
#include "domains/domain_descriptor.h"
#include "domains/readings_grid.h"
#include "kit/forms/db_navigator.h"
#include "domains/sample_window.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbGrid;
class DbLabel;
class DbNavigator;
}  // namespace kit::forms

namespace domains {

// The colours the measurement windows draw their areas in.
inline const QColor kNavy{0, 0, 128};
inline const QColor kMaroon{128, 0, 0};

// One line of a results window's summary, beside the panel: a caption, a field of the workplace,
// its uncertainty after the reporting mode's mark and the unit, and a second caption with its
// field to the right (the multiple of the limit, the exposure time). A line without a value is a
// heading.
struct SummaryLine {
    enum class Emphasis { None, Bold, BoldUnderlined };
    QString caption;  // may hold rich text ("L<sub>A,eq,Te</sub>")
    QString value = {};
    Emphasis emphasis = Emphasis::None;
    int valueSpan = 1;            // the grid columns the value takes
    QString uncertainty = {};     // its field
    QString unit = {};            // after the uncertainty (") dB"), or after the value without one ("min")
    QString sideCaption = {};     // "Krotność normatywu"
    QString side = {};            // its field
    QString sideUnit = {};        // "min"
    Emphasis sideEmphasis = Emphasis::None;
    QColor colour = {};       // of the caption and the line's other texts (navy); invalid: the palette's
    QColor valueColour = {};  // of the values beside them
    Emphasis labelEmphasis = Emphasis::None;  // of the caption and the line's other texts
};

// An input of the workplace record beside a grid (a flow, the time rule): a box for a value, or,
// with `choices`, a choice of two captions storing true and false under the caption. With
// `enabledBy` it is enabled only while that field of the record holds `enabledWhile` (an empty
// field counting as false).
struct WorkplaceInput {
    QString caption;
    QString field;
    QString unit = {};
    QStringList choices = {};  // the caption of true, then of false
    QString enabledBy = {};
    bool enabledWhile = false;
};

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
    // The summary beside the panel, a line a row.
    QList<SummaryLine> summary = {};
    // The summary's lines from this one on stand in a second block beside those before them,
    // from the row under the first line (the respirable fraction beside the inhalable); 0: one
    // block.
    int summaryBesideFrom = 0;
    // The second grid over rows of their own (the night rows beside the day rows), with its own
    // navigator and add button under its title; posted, refused when empty and guarded together
    // with the first.
    QString secondResults = {};
    // The second grid's own rows do not count for the refusal of an empty calculation: the first
    // grid's rows alone are required (short-term samples alone are not enough).
    bool firstRowsRequired = false;
    // Or the second grid's rows alone are required (counted fibres, not the weighed samples).
    bool secondRowsRequired = false;
    // The delete buttons and their questions; empty: the grid has none (the first keeps the
    // navigator's delete).
    QString deleteQuestion = {};
    QString secondDeleteQuestion = {};
    // Inputs of the workplace record: in a box of their own above the grids (or below them, with
    // `conditionsBelow`), and in each grid's box.
    QString conditionsTitle = {};
    QList<WorkplaceInput> conditions = {};
    bool conditionsBelow = false;
    QList<WorkplaceInput> inputs = {};
    QList<WorkplaceInput> secondInputs = {};
    // The add buttons refuse while their rows are being edited, rather than saving the row first:
    // the row is confirmed with the navigator.
    bool addRefusedWhileEditing = false;
    // The first grid's navigator buttons; empty: the family's (moving, then editing).
    QList<kit::forms::NavigatorButton> navigatorButtons = {};
    // The first grid's area and the second's in their colours (navy, maroon): the title, the inputs
    // under it and the cell text; invalid: the palette's. The titles bold and underlined.
    QColor colour = {};
    QColor secondColour = {};
    bool titlesEmphasised = false;
    // The toolbar from the add button: add, "Oblicz", "Kopiuj wyniki", the domain's own buttons,
    // delete, help, the navigator, "Zamknij" (the personal samplings); and the summary with its
    // panel above the grids rather than below them.
    bool toolbarAddFirst = false;
    bool summaryAbove = false;
    // The windows of the samples of an activity row, of the first grid's rows and of the
    // second's, where the user enters them: what a stop of the calculation names of a sample.
    std::vector<const SampleWindowSpec*> sampleWindows = {};
};

class ResultsWindow : public EditWindow {
    Q_OBJECT
public:
    ResultsWindow(const DomainDescriptor& descriptor, ResultsWindowSpec spec, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    void Dodaj(int grid = 0);  // "Dodaj rekord na końcu" (grid 1: of the second grid's own rows)
    void CopyResults();  // "Kopiuj wyniki"
    // The delete of a grid's current row, after its question.
    void DeleteRow(int grid = 0);
    bool Oblicz();        // "Wykonaj obliczenia"; true when the results were posted
    void Pomoc();
    // A click on a cell of the grid (0-based column; grid 1 is the second) fills the panel.
    void ShowCell(int column, int grid = 0);

    kit::forms::DbGrid* DataGrid() const { return grid_; }
    kit::forms::DbGrid* SecondGrid() const { return second_; }
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    // Over the second grid's own rows; nullptr without them.
    kit::forms::DbNavigator* SecondNavigator() const { return secondNavigator_; }
    QToolButton* SecondAddButton() const { return secondAdd_; }
    QToolButton* DeleteButton() const { return delete_; }
    QToolButton* SecondDeleteButton() const { return secondDelete_; }
    // The control of a workplace input, by its field.
    QWidget* Input(const QString& field) const;
    QPlainTextEdit* Panel() const { return panel_; }
    QToolButton* AddButton() const { return add_; }
    QPushButton* CopyResultsButton() const { return copy_; }
    QPushButton* ComputeButton() const { return calculate_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }
    // `OblNiepRozsz` of the method, read on creation.
    int uncertaintyMode() const { return reportingMode_; }
    // A value of the summary, by its field.
    kit::forms::DbLabel* Wynik(const QString& field) const;
    // The opening brackets of the summary's uncertainties, in the order of its lines.
    const QList<QLabel*>& UncertaintyMarks() const { return marks_; }

protected:
    virtual DataCheck check() = 0;
    virtual void computeAndPost(const MethodBlock& method) = 0;
    // Whether "Oblicz" has run before and asks first; by default the descriptor's evaluated
    // fields of the workplace.
    virtual bool evaluated();
    // Where the value of an unplaced error stands as the user sees it: the grid's title, the
    // column's title and the row; the caption of an input, a summary line or a description box;
    // the sample window of an activity. Empty where the window shows no such value.
    virtual QString placeOf(const CalcError& error) const;

    kit::db::Dataset* GuardedDataset() override;
    QList<kit::db::Dataset*> guardedDatasets() override;
    void closeEvent(QCloseEvent* event) override;

    kit::db::Table& results() const;
    // The second grid's own rows; the results where it has none.
    kit::db::Table& secondResults() const;
    kit::db::Table& workplace() const;
    const DomainDescriptor& descriptor() const { return d_; }
    // The grid beside the panel that the `ResultsWindowSpec`'s summary lines fill from the top; a domain may
    // add below them what a line cannot say.
    QGridLayout* summary() const { return summary_; }
    // Names the record the rows belong to above the grid: the caption, then the record's field
    // in bold ("Badane pomieszczenie:" and `MiejscePomiarow`); the label is named for the field.
    void setHeading(const QString& caption, const QString& field);
    // A button of the domain's own on the toolbar, after "Oblicz".
    QPushButton* addToolbarButton(const QString& caption, const QString& hint);
    // A notice of the calculation, shown once everything it wrote is posted.
    void setNotice(const QString& notice) { notice_ = notice; }
    // Where the calculation puts its warnings that do not stop it, as it meets them: shown in one
    // error dialog once everything it wrote is posted, before the notice, or before the error
    // that stops it after them.
    QStringList* warningsMet() { return &warnings_; }

private:
    void buildSummary();
    void paintArea(QWidget* area, kit::forms::DbGrid* grid, const QColor& colour);
    QWidget* inputsBox(const QList<WorkplaceInput>& inputs, const QString& title = {});

    const DomainDescriptor& d_;
    ResultsWindowSpec spec_;
    int reportingMode_ = 0;
    QString notice_;
    QStringList warnings_;
    kit::forms::DbGrid* grid_;
    kit::forms::DbGrid* second_ = nullptr;
    kit::forms::DbNavigator* navigator_;
    kit::forms::DbNavigator* secondNavigator_ = nullptr;
    QToolButton* secondAdd_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* secondDelete_ = nullptr;
    QPlainTextEdit* panel_;
    QGridLayout* summary_;
    QList<QLabel*> marks_;
    QHBoxLayout* heading_;
    QHBoxLayout* bar_;
    QToolButton* add_;
    QPushButton* copy_;
    QPushButton* calculate_;
    QPushButton* close_;
    QPushButton* help_;
};

}  // namespace domains

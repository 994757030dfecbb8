/*
 * Builds a window from a descriptor and a spec: a toolbar, one or two editable grids, inputs and
 * summary labels bound to the workplace record, and a text panel for the clicked cell. The second
 * grid shows either further columns of the first grid's rows or, when `spec_.secondResults` names
 * a dataset, rows of its own; much of the branching follows from that choice. Button handlers take
 * a grid number, 0 or 1, and turn it into a table through `results()` and `secondResults()`. The
 * tables belong to the data module, so the window opens them when built and closes them when it
 * goes. Calculation is handed to `domains::Oblicz`, with callbacks into this window.
 */
#include "domains/results_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/uncertainty_calc.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"
#include "kit/os/documents.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace domains {

namespace {

using kit::forms::NavigatorButton;

}  // namespace

// Controls are created and bound first and the tables opened after that; the summary comes last,
// because its uncertainty mark depends on `reportingMode_`, read from the method table just
// before. `spec` is moved into `spec_`, so from here on only `spec_` may be read.
ResultsWindow::ResultsWindow(const DomainDescriptor& descriptor, ResultsWindowSpec spec, QWidget* parent)
    : EditWindow(parent), d_(descriptor), spec_(std::move(spec))
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    kit::db::DataSource& source = sourceOf(d_.results);

    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&source);
    // The default set, used again for the second navigator. It has no button for adding rows: they
    // are added by the separate add button, whose `Dodaj` first settles a row still being edited.
    const QList<NavigatorButton> buttons{NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                         NavigatorButton::Last,  NavigatorButton::Delete, NavigatorButton::Edit,
                                         NavigatorButton::Post,  NavigatorButton::Cancel};
    // With a delete button of its own a grid's rows are deleted after its question only.
    navigator_->setVisibleButtons(!spec_.navigatorButtons.isEmpty() ? spec_.navigatorButtons
                                  : spec_.deleteQuestion.isEmpty()
                                      ? buttons
                                      : QList<NavigatorButton>{NavigatorButton::First, NavigatorButton::Prior,
                                                               NavigatorButton::Next, NavigatorButton::Last,
                                                               NavigatorButton::Edit, NavigatorButton::Post,
                                                               NavigatorButton::Cancel});
    // Hints are set for all eight buttons, also for those a shorter visible set leaves out, so the
    // same table serves both navigators.
    const std::pair<NavigatorButton, const char*> hints[] = {
        {NavigatorButton::First, "Pierwszy rekord"},
        {NavigatorButton::Prior, "Poprzedni rekord"},
        {NavigatorButton::Next, "Następny rekord"},
        {NavigatorButton::Last, "Ostatni rekord"},
        {NavigatorButton::Delete, "Usuń bieżący rekord"},
        {NavigatorButton::Edit, "Edytuj bieżący rekord"},
        {NavigatorButton::Post, "Zatwierdź zmiany w bieżącym rekordzie"},
        {NavigatorButton::Cancel, "Cofnij zmiany w bieżącym rekordzie"},
    };
    for (const auto& [button, hint] : hints)
        navigator_->setHint(button, QString::fromUtf8(hint));

    add_ = new QToolButton(this);
    add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    add_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    connect(add_, &QToolButton::clicked, this, [this] { Dodaj(0); });
    copy_ = new QPushButton(QStringLiteral("Kopiuj wyniki"), this);
    copy_->setToolTip(QStringLiteral("Kopiuj wyniki"));
    // Without a copy callback the button is only hidden. It still takes its place in the toolbar
    // layout, which `addToolbarButton` relies on when it looks up the button's index.
    copy_->setVisible(static_cast<bool>(spec_.copy));
    connect(copy_, &QPushButton::clicked, this, &ResultsWindow::CopyResults);
    calculate_ = new QPushButton(QStringLiteral("Oblicz"), this);
    calculate_->setToolTip(QStringLiteral("Wykonaj obliczenia"));
    QFont bold = calculate_->font();
    bold.setBold(true);
    calculate_->setFont(bold);
    connect(calculate_, &QPushButton::clicked, this, &ResultsWindow::Oblicz);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    help_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Pomoc"), this);
    help_->setToolTip(QStringLiteral("Pomoc"));
    connect(help_, &QPushButton::clicked, this, &ResultsWindow::Pomoc);

    // `which` is the grid number handed on to `DeleteRow`: 0 for the first grid's rows, 1 for the
    // second dataset's.
    auto deleteButton = [this](int which) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        b->setToolTip(QStringLiteral("Usuń bieżący wiersz"));
        connect(b, &QToolButton::clicked, this, [this, which] { DeleteRow(which); });
        return b;
    };
    auto* bar = bar_ = new QHBoxLayout;
    if (!spec_.deleteQuestion.isEmpty())
        delete_ = deleteButton(0);
    // `delete_` has a button only when a delete question is given; the null check in the loop
    // skips it otherwise. The stretch goes in just before `close_`, so in the default order close
    // and help stand at the right edge, and in the other order close stands there alone.
    const QList<QWidget*> order = spec_.toolbarAddFirst
                                      ? QList<QWidget*>{add_, calculate_, copy_, delete_, help_, navigator_, close_}
                                      : QList<QWidget*>{navigator_, add_, delete_, copy_, calculate_, close_, help_};
    for (QWidget* w : order) {
        if (w == close_)
            bar->addStretch();
        if (w)
            bar->addWidget(w);
    }

    auto newGrid = [&](const QList<kit::forms::GridColumn>& columns, const ReadingsColumns& readings, int which) {
        auto* grid = new kit::forms::DbGrid(this);
        grid->setReadOnly(false);
        setYellowTitles(*grid);
        // Only a second grid with a dataset of its own gets another source. Otherwise both grids
        // share `source` and so the same current row: moving in one moves the other.
        grid->setDataSource(which == 1 && !spec_.secondResults.isEmpty() ? &sourceOf(spec_.secondResults) : &source);
        grid->setColumns(columns);
        installReadingsKeyFilter(*grid, readings);
        connect(grid, &QAbstractItemView::clicked, this,
                [this, which](const QModelIndex& index) { ShowCell(index.column(), which); });
        return grid;
    };
    // `second_` stays without a grid when the spec gives no second columns, even if it names a
    // second dataset, so other methods test the pointer before using it.
    grid_ = newGrid(spec_.columns, spec_.readings, 0);
    if (!spec_.secondColumns.isEmpty())
        second_ = newGrid(spec_.secondColumns, spec_.secondReadings, 1);
    // Each grid under its title, with the workplace inputs that go with it above it.
    auto titled = [this](const QString& title, QWidget* grid, const QList<WorkplaceInput>& inputs) -> QWidget* {
        // A grid with neither title nor inputs goes into the layout bare. `paintArea` then
        // receives the grid itself as the area and finds no group box whose title it could
        // emphasise.
        if (title.isEmpty() && inputs.isEmpty())
            return grid;
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        if (!inputs.isEmpty())
            v->addWidget(inputsBox(inputs));
        v->addWidget(grid);
        return box;
    };

    panel_ = new QPlainTextEdit(this);
    panel_->setReadOnly(true);
    // The panel takes the summary's height beside it (it scrolls): its own default height would
    // take rows from the grids of a tall window.
    panel_->setMinimumHeight(panel_->minimumSizeHint().height());
    panel_->setSizePolicy(panel_->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    summary_ = new QGridLayout;
    auto* foot = new QHBoxLayout;
    // The summary and the panel share the width three to one.
    foot->addLayout(summary_, 3);
    foot->addWidget(panel_, 1);

    // Empty until `setHeading` is called; its place between the toolbar and the inputs is reserved
    // here.
    heading_ = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // The foot is added in exactly one of two places, here or at the end of the layout, by the
    // same flag. The conditions box works likewise with `conditionsBelow`.
    if (spec_.summaryAbove)
        layout->addLayout(foot);
    layout->addLayout(heading_);
    if (!spec_.conditions.isEmpty() && !spec_.conditionsBelow)
        layout->addWidget(inputsBox(spec_.conditions, spec_.conditionsTitle));
    QWidget* firstArea = titled(spec_.title, grid_, spec_.inputs);
    QWidget* secondArea = nullptr;
    // Each grid's area takes what its inputs and rows need, and the areas share what is left over:
    // equal shares would take rows from the area that has more inputs above its grid.
    layout->addWidget(firstArea);
    if (second_ && !spec_.secondResults.isEmpty()) {
        // The second grid's own rows have their own navigator and add button above it.
        auto* box = new QGroupBox(spec_.secondTitle, this);
        auto* v = new QVBoxLayout(box);
        auto* head = new QHBoxLayout;
        secondNavigator_ = new kit::forms::DbNavigator(box);
        secondNavigator_->setDataSource(&sourceOf(spec_.secondResults));
        // With a delete question, deletion goes through the button beside the navigator, which
        // asks first, so the navigator must not offer its own Delete. The set left here is shorter
        // than the first navigator's: it has no buttons for moving between rows either.
        secondNavigator_->setVisibleButtons(spec_.secondDeleteQuestion.isEmpty()
                                                ? buttons
                                                : QList<NavigatorButton>{NavigatorButton::Edit, NavigatorButton::Post,
                                                                         NavigatorButton::Cancel});
        for (const auto& [button, hint] : hints)
            secondNavigator_->setHint(button, QString::fromUtf8(hint));
        secondAdd_ = new QToolButton(box);
        secondAdd_->setIcon(add_->icon());
        secondAdd_->setToolTip(add_->toolTip());
        connect(secondAdd_, &QToolButton::clicked, this, [this] { Dodaj(1); });
        head->addWidget(secondNavigator_);
        head->addWidget(secondAdd_);
        if (!spec_.secondDeleteQuestion.isEmpty())
            head->addWidget(secondDelete_ = deleteButton(1));
        head->addStretch();
        v->addLayout(head);
        if (!spec_.secondInputs.isEmpty())
            v->addWidget(inputsBox(spec_.secondInputs));
        v->addWidget(second_);
        layout->addWidget(secondArea = box);
    } else if (second_) {
        // Here the second grid shows more columns of the first grid's rows, so the toolbar's
        // navigator and add button already serve it and only a title and inputs are put around it.
        layout->addWidget(secondArea = titled(spec_.secondTitle, second_, spec_.secondInputs));
    }
    // Painting waits until the areas are filled, because it resets the font of the widgets it
    // finds inside them; one added later would inherit the bold, underlined title font.
    paintArea(firstArea, grid_, spec_.colour);
    if (secondArea)
        paintArea(secondArea, second_, spec_.secondColour);
    if (!spec_.conditions.isEmpty() && spec_.conditionsBelow)
        layout->addWidget(inputsBox(spec_.conditions, spec_.conditionsTitle));
    if (!spec_.summaryAbove)
        layout->addLayout(foot);
    resize(960, 600);
    kit::forms::fitToGrids(*this);

    // Without a second dataset `secondResults()` is `results()`, so the second call reaches the
    // table just opened.
    results().open();
    secondResults().open();
    // The method table is opened only to read this one field and closed again. The value is kept
    // in `reportingMode_`, so later code needs no open method table.
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    method.open();
    reportingMode_ = method.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    method.close();
    buildSummary();
}

void ResultsWindow::paintArea(QWidget* area, kit::forms::DbGrid* grid, const QColor& colour)
{
    // An invalid colour leaves the palettes alone. The area's `WindowText` colours titles and
    // labels, which inherit it, while the cells use `Text`. The grid's palette is read after the
    // area's is set: when both are the same widget, the second `setPalette` keeps the colour set
    // by the first.
    if (colour.isValid()) {
        QPalette p = area->palette();
        p.setColor(QPalette::WindowText, colour);
        area->setPalette(p);
        QPalette cells = grid->palette();
        cells.setColor(QPalette::Text, colour);
        grid->setPalette(cells);
    }
    auto* box = qobject_cast<QGroupBox*>(area);
    if (!box || !spec_.titlesEmphasised)
        return;
    // Children inherit a group box's font, so emphasising the title alone takes two steps: the box
    // gets the bold, underlined font, then its direct children get the plain one, which widgets
    // deeper down inherit from them.
    QFont plain = font();
    plain.setBold(false);
    plain.setUnderline(false);
    QFont title = box->font();
    title.setBold(true);
    title.setUnderline(true);
    box->setFont(title);
    // What the box holds stays plain.
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setFont(plain);
}

// Lays each summary line over eight grid columns: 0 caption, 1 value, 2 uncertainty mark, 3
// uncertainty, 4 unit, 5 to 7 the side caption, value and unit. A line without an uncertainty has
// its unit in column 2, right beside the value. All values are bound to the workplace record, so
// they follow it without being set here.
void ResultsWindow::buildSummary()
{
    kit::db::DataSource& place = sourceOf(d_.workplaces);
    const QString mark = uncertaintyMark(reportingMode_);
    auto text = [this](const QString& t, int row, int column) {
        auto* l = new QLabel(t, this);
        summary_->addWidget(l, row, column);
        return l;
    };
    // The field name becomes the object name, by which `Wynik` finds the label.
    auto value = [&](const QString& field) {
        auto* l = new kit::forms::DbLabel(this);
        l->setObjectName(field);
        l->setDataSource(&place);
        l->setDataField(field);
        return l;
    };
    auto emphasise = [](QWidget* v, SummaryLine::Emphasis e) {
        if (e == SummaryLine::Emphasis::None)
            return;
        QFont f = v->font();
        f.setBold(true);
        f.setUnderline(e == SummaryLine::Emphasis::BoldUnderlined);
        v->setFont(f);
    };
    auto colour = [](QWidget* w, const QColor& c) {
        if (!c.isValid())
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, c);
        w->setPalette(p);
    };
    int row = 0;
    int block = 0;  // the first grid column of the block the line stands in
    for (qsizetype i = 0; i < spec_.summary.size(); ++i) {
        const SummaryLine& s = spec_.summary[i];
        if (spec_.summaryBesideFrom > 0 && i == spec_.summaryBesideFrom) {
            row = 1;
            block = 8;
        }
        auto label = [&](const QString& t, int column) {
            QLabel* l = text(t, row, block + column);
            emphasise(l, s.labelEmphasis);
            colour(l, s.colour);
            return l;
        };
        // A span above 1 runs into the columns after the value: with 2 it covers columns 1 and 2,
        // the place of the line's mark or unit, so it suits lines that have neither.
        auto shown = [&](const QString& field, SummaryLine::Emphasis e, int column, int span = 1) {
            kit::forms::DbLabel* v = value(field);
            emphasise(v, e);
            colour(v, s.valueColour);
            summary_->addWidget(v, row, block + column, 1, span);
        };
        label(s.caption, 0);
        if (!s.value.isEmpty())
            shown(s.value, s.emphasis, 1, s.valueSpan);
        if (!s.uncertainty.isEmpty()) {
            // The mark labels are kept in `marks_`, apart from the other captions, so that they
            // can be reached after the summary is built.
            marks_ << label(mark, 2);
            shown(s.uncertainty, SummaryLine::Emphasis::None, 3);
            if (!s.unit.isEmpty())
                label(s.unit, 4);
        } else if (!s.unit.isEmpty()) {
            label(s.unit, 2);
        }
        if (!s.sideCaption.isEmpty())
            label(s.sideCaption, 5);
        if (!s.side.isEmpty())
            shown(s.side, s.sideEmphasis, 6);
        if (!s.sideUnit.isEmpty())
            label(s.sideUnit, 7);
        ++row;
    }
}

// Makes one control for each input, all bound to the current workplace record and not to the
// result rows. The box is created on the window; adding it to the layout of a titled area makes it
// a child of that area's box. An empty title gives a flat box.
QWidget* ResultsWindow::inputsBox(const QList<WorkplaceInput>& inputs, const QString& title)
{
    kit::db::DataSource& place = sourceOf(d_.workplaces);
    auto* box = new QGroupBox(title, this);
    if (title.isEmpty())
        box->setFlat(true);
    auto* lines = new QGridLayout(box);
    int row = 0;
    for (const WorkplaceInput& in : inputs) {
        QWidget* control = nullptr;
        // An input without choices becomes an edit with its caption and unit in columns of their
        // own. One with choices becomes a radio group, which carries the caption itself and spans
        // all three columns.
        if (in.choices.isEmpty()) {
            lines->addWidget(new QLabel(in.caption, box), row, 0);
            auto* edit = new kit::forms::DbEdit(box);
            edit->setDataSource(&place);
            edit->setDataField(in.field);
            lines->addWidget(edit, row, 1);
            if (!in.unit.isEmpty())
                lines->addWidget(new QLabel(in.unit, box), row, 2);
            control = edit;
        } else {
            auto* choice = new kit::forms::DbRadioGroup(in.caption, box);
            choice->setItems(in.choices);
            choice->setValues({QStringLiteral("True"), QStringLiteral("False")});
            choice->setColumns(2);
            choice->setDataSource(&place);
            choice->setDataField(in.field);
            lines->addWidget(choice, row, 0, 1, 3);
            control = choice;
        }
        // `Input` finds the control by this name, and it must equal the field name.
        control->setObjectName(in.field);
        ++row;
        if (in.enabledBy.isEmpty())
            continue;
        // The state follows the record's value whenever it changes, also when a record is loaded.
        auto follow = [this, control, by = in.enabledBy, when = in.enabledWhile] {
            // A closed or empty table counts as false. With `enabledWhile` true the control is
            // then disabled, with `enabledWhile` false it is enabled. Name and flag are captured
            // by value, because the handler outlives this loop.
            kit::db::Table& w = workplace();
            const bool value = w.isOpen() && !w.isEmpty() && w.fieldByName(by).asBoolean();
            control->setEnabled(value == when);
        };
        // The control is the context object of the connections, so they end with it and the
        // handler cannot run on a deleted control.
        connect(&place, &kit::db::DataSource::currentChanged, control, follow);
        connect(&place, &kit::db::DataSource::dataChanged, control, follow);
        connect(&place, &kit::db::DataSource::stateChanged, control, follow);
        // Sets the first state, since no signal need come before the window is shown.
        follow();
    }
    return box;
}

// A summary or heading label of the same field has the same object name, so the type is checked as
// well. Returns null when the field has no input control.
QWidget* ResultsWindow::Input(const QString& field) const
{
    for (QWidget* w : findChildren<QWidget*>(field))
        if (qobject_cast<kit::forms::DbEdit*>(w) || qobject_cast<kit::forms::DbRadioGroup*>(w))
            return w;
    return nullptr;
}

// The label type in the search keeps out an input control named after the same field. Returns null
// when no label shows the field.
kit::forms::DbLabel* ResultsWindow::Wynik(const QString& field) const
{
    return findChild<kit::forms::DbLabel*>(field);
}

// Covers a window destroyed without an accepted close event; after one, the tables were already
// closed there. The data module is checked first because the tables are reached through it and it
// may be gone before the window.
ResultsWindow::~ResultsWindow()
{
    if (DataModule4) {
        results().close();
        secondResults().close();
    }
}

kit::db::Table& ResultsWindow::results() const
{
    return resultsTable(d_);
}

// Falls back to the first dataset, so callers may open, close or read it without asking whether a
// second one exists. Code that must not touch the same table twice tests `spec_.secondResults`
// itself.
kit::db::Table& ResultsWindow::secondResults() const
{
    return spec_.secondResults.isEmpty() ? results() : DataModule4->DatasetNamed(spec_.secondResults);
}

kit::db::Table& ResultsWindow::workplace() const
{
    return workplaceTable(d_);
}

// A row still being edited is normally posted and the new one appended after it. With
// `addRefusedWhileEditing` it is left as it is, the user is told to post it, and nothing is
// appended. If posting fails, the error is reported and `append` is not reached, but the focus
// still goes to the grid's first editable cell, where the user can go on.
void ResultsWindow::Dodaj(int grid)
{
    kit::db::Table& r = grid == 1 ? secondResults() : results();
    try {
        if (editing(r) && !spec_.addRefusedWhileEditing)
            r.post();
        if (editing(r)) {
            PokazKomunikat(QStringLiteral("Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone zmiany a "
                                          "następnie dodaj nowy rekord."),
                           1, QStringLiteral("O.K."));
            return;
        }
        r.append();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
    (grid == 1 && second_ ? second_ : grid_)->focusFirstEditableCell();
}

// The question comes before anything else, and every answer but 1 leaves the data as it was.
void ResultsWindow::DeleteRow(int grid)
{
    kit::db::Table& r = grid == 1 ? secondResults() : results();
    const QString& question = grid == 1 ? spec_.secondDeleteQuestion : spec_.deleteQuestion;
    if (PokazKomunikat(question, 2, QStringLiteral("Tak")) != 1)
        return;
    // An empty table has nothing to remove. The state is checked too, because a newly appended
    // first row is not yet posted and the table may still count as empty; that row can be removed
    // as well.
    if (r.isEmpty() && r.state() != kit::db::DatasetState::Insert)
        return;
    try {
        r.remove();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

// Saves the rows of both datasets before the copy callback runs, since the callback appends rows
// and needs tables that are not in the middle of an edit. If either post fails, the copy does not
// start.
void ResultsWindow::CopyResults()
{
    kit::db::Table& r = results();
    try {
        if (editing(r))
            r.post();
        // The second grid's own rows are saved too: the copy appends to them.
        if (!spec_.secondResults.isEmpty() && editing(secondResults()))
            secondResults().post();
    } catch (const std::exception&) {
        // The message is fixed and replaces the text of the exception caught, because it has to
        // tell the user what to do before copying.
        kit::forms::reportError(kit::Error(QStringLiteral(
            "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie naciśnij "
            "przycisk \"Kopiuj wyniki\" jeśli chcesz kopiować wyniki  z innego stanowiska.")));
        return;
    }
    try {
        spec_.copy();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

// Gathers the tables and callbacks of this window into a `Calculation` and lets `domains::Oblicz`
// run it. Returns that function's result. The callbacks capture `this` and serve this one call
// only.
bool ResultsWindow::Oblicz()
{
    // The text being typed in a cell belongs to the row before it is posted.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    // Both collect text during a run; without clearing, messages of an earlier calculation would
    // appear again.
    notice_.clear();
    warnings_.clear();
    Calculation c{&results(), &workplace(), [this] { return evaluated(); }, [this] { return check(); },
                  [this](const MethodBlock& m) { computeAndPost(m); }};
    c.place = [this](const CalcError& e) { return placeOf(e); };
    c.warnings = [this] { return warnings_; };
    // Decides which dataset leads. If the second dataset's rows are required, it becomes the main
    // one and the first is pending; if only the first's are, the second is pending; if neither
    // flag is set, the second goes along as further results. When both flags are set, the first
    // test wins. The workplace is added to the pending tables in every case, after the others.
    if (!spec_.secondResults.isEmpty() && spec_.secondRowsRequired) {
        c.results = &secondResults();
        c.pending << &results();
    } else if (!spec_.secondResults.isEmpty() && spec_.firstRowsRequired) {
        c.pending << &secondResults();
    } else if (!spec_.secondResults.isEmpty()) {
        c.moreResults = {&secondResults()};
    }
    c.pending << &workplace();
    // The qualifier is needed: inside the class plain `Oblicz` means this method, which takes no
    // argument.
    const bool posted = domains::Oblicz(c);
    if (posted && !notice_.isEmpty())
        PokazKomunikat(notice_, 1, QStringLiteral("O.K."));
    return posted;
}

// One non-null evaluated field is enough. A descriptor that lists none gives false.
bool ResultsWindow::evaluated()
{
    kit::db::Table& w = workplace();
    return std::any_of(d_.evaluatedFields.begin(), d_.evaluatedFields.end(),
                       [&](const QString& f) { return !w.fieldByName(f).isNull(); });
}

// Turns an error's table and column into words that lead the user to the cell or field. It
// searches the sample windows, then the grids, then the places that show workplace fields, and the
// first match wins. The result is empty when nothing shown here matches.
QString ResultsWindow::placeOf(const CalcError& e) const
{
    // A sample of an activity row, in the window the user enters it in.
    for (std::size_t i = 0; i < spec_.sampleWindows.size(); ++i) {
        // The first sample window belongs to the first grid's rows and later ones to the second's.
        // A window at index 1 is therefore described with `secondTitle`, or with `title` when the
        // second grid has none. `parentRow()` gives the activity row, as the error's own row lies
        // inside the sample window.
        const SampleWindowSpec* w = spec_.sampleWindows[i];
        if (DataModule4->DatasetNamed(w->dataset).tableName() != e.table())
            continue;
        const QString cell = gridPlace(w->columns, {}, e);
        if (!cell.isEmpty())
            return QStringLiteral("okno \"%1\" czynności z wiersza %2 tabeli \"%3\", ")
                       .arg((w->shownCaption ? w->shownCaption(w->caption) : w->caption).trimmed())
                       .arg(e.parentRow())
                       .arg((i == 0 || spec_.secondTitle.isEmpty() ? spec_.title : spec_.secondTitle).trimmed()) +
                   cell;
    }
    const std::pair<const kit::forms::DbGrid*, const QString*> grids[] = {{grid_, &spec_.title},
                                                                          {second_, &spec_.secondTitle}};
    for (const auto& [grid, title] : grids) {
        if (!grid)
            continue;
        // A second grid without its own dataset is matched against `results()`. Both grids then
        // pass the table test, and a column missing from the first is still looked for in the
        // second.
        const kit::db::Table& rows = grid == grid_ || spec_.secondResults.isEmpty() ? results() : secondResults();
        if (rows.tableName() != e.table())
            continue;
        const QString cell = gridPlace(grid->columns(), *title, e);
        if (!cell.isEmpty())
            return cell;
    }
    // From here on only fields of the workplace record are searched, so an error from another
    // table ends without a place.
    if (workplace().tableName() != e.table())
        return {};
    const auto field = [](const QString& caption, const QString& box) {
        QString where = QStringLiteral("pole \"%1\"").arg(caption.trimmed());
        return box.isEmpty() ? where : where + QStringLiteral(" (%1)").arg(box.trimmed());
    };
    const std::pair<const QList<WorkplaceInput>*, const QString*> inputs[] = {
        {&spec_.conditions, &spec_.conditionsTitle},
        {&spec_.inputs, &spec_.title},
        {&spec_.secondInputs, &spec_.secondTitle}};
    for (const auto& [list, box] : inputs)
        for (const WorkplaceInput& in : *list)
            if (in.field == e.column())
                return field(in.caption, *box);
    // These fields are edited in a different window, so its caption is given in place of a box
    // title.
    for (const DescriptionBox& b : d_.descriptionBoxes)
        if (b.field == e.column())
            return field(b.caption, windowCaption(d_, d_.descriptionCaption));
    for (const SummaryLine& l : spec_.summary)
        if (l.value == e.column() || l.side == e.column()) {
            // If the line's value and side value are the same field, the main caption is used.
            QString caption = l.value == e.column() ? l.caption : l.sideCaption;
            // Summary captions may hold markup and end in an equals sign, which would look odd
            // inside quotation marks. "<b>L</b> =" becomes "L =", then "L " once the sign is cut
            // off, and `field` trims it to "L".
            caption.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            caption = caption.trimmed();
            if (caption.endsWith(u'='))
                caption.chop(1);
            return field(caption, {});
        }
    return {};
}

// Each call adds another caption and value to the heading row. The value follows the current
// workplace record and can be found through `Wynik`.
void ResultsWindow::setHeading(const QString& caption, const QString& field)
{
    heading_->addWidget(new QLabel(caption, this));
    auto* value = new kit::forms::DbLabel(this);
    value->setObjectName(field);
    value->setDataSource(&sourceOf(d_.workplaces));
    value->setDataField(field);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    heading_->addWidget(value, 1);
}

// The button comes back without a click handler, so the caller connects it.
QPushButton* ResultsWindow::addToolbarButton(const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, this);
    b->setToolTip(hint);
    // After "Oblicz" or "Kopiuj wyniki", whichever the toolbar shows later.
    bar_->insertWidget(std::max(bar_->indexOf(calculate_), bar_->indexOf(copy_)) + 1, b);
    return b;
}

void ResultsWindow::Pomoc()
{
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\") + spec_.help));
}

// The panel is cleared first, so a click on a column without a field or in an empty dataset leaves
// it blank. Only the column is passed in; the text comes from the field's value in the current
// record. Columns count from 0 in the grid and from 1 in `clickedCellText`, so the first column is
// passed as 1.
void ResultsWindow::ShowCell(int column, int grid)
{
    panel_->clear();
    const bool second = grid == 1 && second_;
    const kit::db::Field* field = (second ? second_ : grid_)->fieldAt(column);
    if (!field || (second ? secondResults() : results()).isEmpty())
        return;
    panel_->setPlainText(clickedCellText(column + 1, field->asString(), second ? spec_.secondReadings : spec_.readings));
}

kit::db::Dataset* ResultsWindow::GuardedDataset()
{
    return &results();
}

// The second dataset is listed only when it is separate; otherwise `secondResults()` would name
// the first one twice.
QList<kit::db::Dataset*> ResultsWindow::guardedDatasets()
{
    if (spec_.secondResults.isEmpty())
        return EditWindow::guardedDatasets();
    return {&results(), &secondResults()};
}

// Closing goes in three steps: post the workplace record, let the base class deal with the result
// rows, then close the tables. If the post fails, the event is ignored and the window stays open
// before the rows have been touched.
void ResultsWindow::closeEvent(QCloseEvent* event)
{
    // What was typed into the workplace inputs is saved before the rows are asked about.
    kit::db::Table& w = workplace();
    if (editing(w)) {
        if (QWidget* f = focusWidget())
            f->clearFocus();
        try {
            w.post();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
            event->ignore();
            return;
        }
    }
    EditWindow::closeEvent(event);
    // The base class may refuse the close. The window then goes on showing its rows, so the tables
    // must stay open.
    if (event->isAccepted()) {
        results().close();
        secondResults().close();
    }
}

}  // namespace domains

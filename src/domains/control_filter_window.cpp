/*
 * Binds a grid, a navigator and a mean label to datasets that DataModule4 owns, so the window
 * keeps no copy of the masses. The constructor wires the controls and then opens the filters.
 * Closing goes through closeEvent: settlePending saves or drops the row in editing, writeMean
 * averages the rows and posts the result, and the datasets are closed last. That order matters,
 * because the average walks the filter rows and needs them open and settled. closed_ tells the
 * destructor whether this path has run.
 */
#include "domains/control_filter_window.h"

#include "core/data_module.h"
#include "core/edit_window.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/calculation_frame.h"
#include "domains/domain_descriptor.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"
#include "kit/text/numbers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace domains {

using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

// spec_ is a reference, not a copy, so the spec passed in must outlive the window: filters(),
// workplace() and writeMean() read it until the close.
ControlFilterWindow::ControlFilterWindow(const ControlFilterSpec& spec, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), spec_(spec)
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    Wybrano = 0;
    kit::db::DataSource& rows = sourceOf(spec_.filters);

    auto* heading = new QLabel(QStringLiteral("Masa sączka kontrolnego"), this);
    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(false);
    grid_->setDataSource(&rows);
    grid_->setColumns({GridColumn("NrProbki", "Nr próbki", 90), GridColumn("Mo", "Przed pobieraniem [mg]", 130),
                       GridColumn("Mk", "Po pobraniu  [mg]", 130),
                       GridColumn("DM", "Różnica mas [mg]", 110)
                           .setReadOnly()
                           .setBackground(QPalette().color(QPalette::Button))});
    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&rows);
    if (!spec_.navigatorButtons.isEmpty())
        navigator_->setVisibleButtons(spec_.navigatorButtons);
    for (const auto& [button, hint] : spec_.navigatorHints)
        navigator_->setHint(button, hint);

    mean_ = new kit::forms::DbLabel(this);
    mean_->setObjectName(spec_.mean);
    mean_->setDataSource(&sourceOf(spec_.workplaces));
    mean_->setDataField(spec_.mean);
    auto* meanLine = new QHBoxLayout;
    meanLine->addWidget(new QLabel(QStringLiteral("Średnia zmiana masy sączków kontrolnych"), this));
    meanLine->addWidget(mean_);
    meanLine->addWidget(new QLabel(QStringLiteral("[mg]"), this));
    meanLine->addStretch();
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(spec_.closeHint);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    meanLine->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
    layout->addLayout(meanLine);
    resize(560, 360);
    kit::forms::fitToGrids(*this);
    // Opened last, once the grid and the navigator are attached to the source.
    filters().open();
}

// Covers a window destroyed without an accepted close; no mean is written then. After a normal
// close closed_ keeps it from closing filters that may have been opened again elsewhere, and the
// null test covers a data module that is already gone.
ControlFilterWindow::~ControlFilterWindow()
{
    if (DataModule4 && !closed_)
        filters().close();
}

kit::db::Table& ControlFilterWindow::filters() const
{
    return DataModule4->DatasetNamed(spec_.filters);
}

kit::db::Table& ControlFilterWindow::workplace() const
{
    return DataModule4->DatasetNamed(spec_.workplaces);
}

// Answers 1 and 2 save or discard the row, and 3 keeps the window open. False is also the result
// of a failed save, so closeEvent has one test for both.
bool ControlFilterWindow::settlePending()
{
    kit::db::Table& f = filters();
    if (!editing(f))
        return true;
    auto post = [&] {
        try {
            f.post();
        } catch (const std::exception& e) {
            // A row that cannot be saved stays in editing, the window open.
            kit::forms::reportError(e);
            return false;
        }
        return true;
    };
    switch (PokazKomunikat(CloseGuardText(RecordChangesQuestion), 0, QStringLiteral("Tak"))) {
    case 1:
        return post();
    case 2:
        f.cancel();
        return true;
    case 3:
        return false;
    default:
        // The box closed otherwise: a changed row is saved, an untouched one discarded.
        if (f.isModified())
            return post();
        f.cancel();
        return true;
    }
}

// Expects settlePending to have succeeded, since the walk moves the current row and leaves it at
// the end. Each row counts in the divisor whatever its DM holds: changes of 0.2, -0.1 and 0.2 give
// 0.3 / 3 = 0.1.
void ControlFilterWindow::writeMean()
{
    kit::db::Table& f = filters();
    double sum = 0.0;
    int count = 0;
    for (f.first(); !f.eof(); f.next()) {
        sum += f.fieldByName(QStringLiteral("DM")).asFloat();
        ++count;
    }
    // Without filter rows the mean is written as 0, which also replaces a mean left from rows
    // since deleted and avoids dividing by zero.
    const double mean = count ? sum / count : 0.0;
    // Posted before the method is opened, so a failure to read the limit comes after the mean has
    // been saved. The limit is compared with the absolute value, so a loss of mass warns as a gain
    // does.
    postValues(workplace(), {{spec_.mean, mean}});
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    method.open();
    const double limit = method.fieldByName(QStringLiteral("GranicaOznaczalnosci")).asFloat();
    method.close();
    // Only a warning: the mean is saved all the same.
    if (std::abs(mean) > limit)
        PokazKomunikat(QStringLiteral("Średnia zmiana masy sączków kontrolnych = ") + kit::text::formatFixed(mean, 3) +
                           QStringLiteral("mg, przekracza granicę oznaczenia ilościowego analizy wagowej = ") +
                           kit::text::formatGeneral(limit) + QStringLiteral("mg."),
                       1, QStringLiteral("O.K."));
}

void ControlFilterWindow::closeEvent(QCloseEvent* event)
{
    // What is being typed in a cell belongs to the row the guard asks about.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    if (!settlePending()) {
        event->ignore();
        return;
    }
    // A mean that cannot be computed or saved is reported, but it does not hold the window open;
    // only settlePending can do that.
    try {
        writeMean();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
    filters().close();
    // writeMean closes the method itself when it succeeds; this call covers an exception thrown
    // between its open and its close.
    DataModule4->TMetodaWybrana.close();
    closed_ = true;
    event->accept();
}

// Going through close() brings in closeEvent with its question and the writing of the mean. There
// is no endless loop, because closeEvent does not call QDialog's own handler, which would call
// reject() again.
void ControlFilterWindow::reject()
{
    // Escape closes the window as its close box does.
    close();
}

}  // namespace domains

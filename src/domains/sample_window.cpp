/*
 * Edits the rows of one dataset, named by the spec, through a grid and a navigator that share one
 * data source and so one current row. The constructor opens the dataset; an accepted close or the
 * destructor closes it. New rows come from the window's own button, which posts a pending row
 * before appending. The same dataset is handed to the base class as the one its close guard
 * watches.
 */
#include "domains/sample_window.h"

#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/readings_grid.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/window_size.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace domains {

using kit::forms::NavigatorButton;

// The spec is held by reference and must outlive the window: samples() reads the dataset's name
// from it as late as the destructor.
SampleWindow::SampleWindow(const SampleWindowSpec& spec, QWidget* parent) : EditWindow(parent), spec_(spec)
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.shownCaption ? spec_.shownCaption(spec_.caption) : spec_.caption);
    kit::db::DataSource& source = sourceOf(spec_.dataset);

    add_ = new QToolButton(this);
    add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    add_->setToolTip(QStringLiteral("Dodaj nowy wiersz tabeli"));
    connect(add_, &QToolButton::clicked, this, &SampleWindow::Dodaj);
    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&source);
    // Insert is left out, so that a new row goes through Dodaj() and its post of the pending one.
    navigator_->setVisibleButtons(
        {NavigatorButton::Delete, NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel});
    navigator_->setHint(NavigatorButton::Insert, QStringLiteral("Dodaj rekord "));
    navigator_->setHint(NavigatorButton::Delete, QStringLiteral("Usuń bieżący rekord"));
    navigator_->setHint(NavigatorButton::Edit, QStringLiteral("Edytuj bieżący rekord"));
    navigator_->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"));
    navigator_->setHint(NavigatorButton::Cancel, QStringLiteral("Cofnij zmiany w bieżącym rekordzie"));
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);

    auto* bar = new QHBoxLayout;
    bar->addWidget(add_);
    bar->addWidget(navigator_);
    bar->addStretch();
    bar->addWidget(close_);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(false);
    grid_->setDataSource(&source);
    grid_->setColumns(spec_.columns);
    if (spec_.yellowTitles)
        setYellowTitles(*grid_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
    samples().open();
    // Wide enough for every column's heading, so that the concentration is not cut off.
    resize(560, 320);
    // Comes after resize(), which would otherwise override the fitted size.
    kit::forms::fitToGrids(*this);
}

SampleWindow::~SampleWindow()
{
    // samples() dereferences DataModule4, so nothing is closed once that pointer is null.
    if (DataModule4)
        samples().close();
}

kit::db::Table& SampleWindow::samples() const
{
    return DataModule4->DatasetNamed(spec_.dataset);
}

void SampleWindow::Dodaj()
{
    kit::db::Table& s = samples();
    // Losing the focus lets an open cell editor hand over its text before the post below.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    try {
        // A post that throws skips the append, so the incomplete row stays current for correction.
        if (editing(s))
            s.post();
        s.append();
    } catch (const std::exception& e) {
        // A sample left incomplete is named first, then the refusal of its save.
        kit::forms::Dialogs::error(QStringLiteral("Wypełnij pola tabeli przed dodaniem nowego wiersza."),
                                   QStringLiteral("Błąd."));
        kit::forms::reportError(e);
    }
    grid_->focusFirstEditableCell();
}

kit::db::Dataset* SampleWindow::GuardedDataset()
{
    return &samples();
}

void SampleWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first: a refused close must leave the dataset open, as the window
    // stays up with its pending row.
    EditWindow::closeEvent(event);
    if (event->isAccepted())
        samples().close();
}

}  // namespace domains

/*
 * Lays out the shared part of a copy window and ties its grid and navigator to Query1 through
 * DSQuery1. The constructor only sets the query's text: the derived window fills in the parameters
 * and opens it, and the rows then appear in the controls already attached. A click on the paste
 * button reaches the derived window through the virtual Wklej, and the query is closed by
 * closeEvent or, failing that, by the destructor.
 */
#include "domains/copy_list_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace domains {

// The spec is read only here and not kept, so it may be a temporary. Query1 is bound to the
// database in the initialiser list, before its name and text are set.
CopyListWindow::CopyListWindow(const CopyListSpec& spec, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Query1(DataModule4->Database1)
{
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    Query1.setName(QStringLiteral("Query1"));
    Query1.setSql(spec.sql);

    auto* navigator = new kit::forms::DbNavigator(this);
    navigator->setDataSource(&DSQuery1);
    navigator->setVisibleButtons({kit::forms::NavigatorButton::First, kit::forms::NavigatorButton::Prior,
                                  kit::forms::NavigatorButton::Next, kit::forms::NavigatorButton::Last});
    paste_ = new QPushButton(QStringLiteral("Wklej"), this);
    paste_->setObjectName(spec.pasteName);
    paste_->setToolTip(QStringLiteral("Wklej opis stanowiska"));
    QFont bold = paste_->font();
    bold.setBold(true);
    paste_->setFont(bold);
    // The virtual call is made at the click, when the derived window is fully built. Its result is
    // dropped here, so closing after a successful copy is up to the override.
    connect(paste_, &QPushButton::clicked, this, [this] { Wklej(); });
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("BitBtn1"));
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* bar = new QHBoxLayout;
    if (spec.pasteBeforeNavigator) {
        bar->addWidget(paste_);
        bar->addWidget(navigator);
    } else {
        bar->addWidget(navigator);
        bar->addWidget(paste_);
    }
    bar->addStretch();
    bar->addWidget(close_);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(true);
    if (spec.wholeRows)
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setStripeColour(KolorWierszaSiatki);
    grid_->setDataSource(&DSQuery1);
    grid_->setColumns(spec.columns);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
    resize(spec.size);
    kit::forms::fitToGrids(*this);
}

// A dialog ended by accept() or deleted outright may not have passed through closeEvent, so the
// query is closed here too.
CopyListWindow::~CopyListWindow()
{
    Query1.close();
}

// After this the list is empty of data: a window object shown again has to open Query1 anew.
void CopyListWindow::closeEvent(QCloseEvent* event)
{
    Query1.close();
    event->accept();
}

}  // namespace domains

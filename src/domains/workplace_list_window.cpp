/*
 * Shows a domain's workplaces in a read-only grid, with a toolbar that adds, deletes, edits,
 * prints and opens the results, all steered by a DomainDescriptor. The actions work on the current
 * record of the workplace table in DataModule4, which the grid, the navigator and the description
 * window share. The constructor opens the datasets, and closeEvent closes them, or the destructor
 * if no close came. Adding and editing both end in describe, which opens the description and then
 * posts what is still being edited. Wybrano carries the way the window was closed into the
 * dialog's result.
 */
#include "domains/workplace_list_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/standard_icon.h"
#include "kit/forms/window_size.h"
#include "kit/os/documents.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace domains {

namespace {

using kit::forms::NavigatorButton;

// Shown by both Dodaj and Edytuj when the descriptor asks for the check and a record is still
// being edited.
const QString kPostFirst = QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");

// The datasets the list opens for itself and for the description window, in their order.
std::vector<kit::db::Dataset*> listDatasets(const DomainDescriptor& d)
{
    // Opening and closing both go through this list, so a dataset added here is handled at both
    // ends. Without scopeEquipment it holds three datasets, otherwise five; the workplace table
    // leads in both.
    auto& dm = *DataModule4;
    if (!d.scopeEquipment)
        return {&workplaceTable(d), &dm.TPersonelZlec, &dm.QPersonelZlec};
    return {&workplaceTable(d), &dm.TWyposZlec, &dm.TPersonelZlec, &dm.QPersonelZlec, &dm.QWyposZlec};
}

using kit::forms::reported;

}  // namespace

WorkplaceListWindow::WorkplaceListWindow(const DomainDescriptor& descriptor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      d_(descriptor)
{
    setObjectName(d_.listName);
    setWindowTitle(windowCaption(d_, d_.listCaption));
    // Stays 0 unless the Zamknij button sets it to 1. closeEvent reads it, so the close box and
    // Escape give Rejected.
    Wybrano = 0;
    setResultMasks(d_);

    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&sourceOf(d_.workplaces));
    navigator_->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                   NavigatorButton::Last});
    navigator_->setHint(NavigatorButton::First, QStringLiteral("Pierwszy rekord"));
    navigator_->setHint(NavigatorButton::Prior, QStringLiteral("Poprzedni rekord"));
    navigator_->setHint(NavigatorButton::Next, QStringLiteral("Następny rekord"));
    navigator_->setHint(NavigatorButton::Last, QStringLiteral("Ostatni rekord"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(navigator_);
    // Makes a toolbar button and adds it at the current end of the bar, so the order of the calls
    // is the order on screen. `slot` may be null, as for the print button that opens a menu and is
    // connected separately.
    auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon, void (WorkplaceListWindow::*slot)(),
                      const QString& caption = {}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        if (!caption.isEmpty()) {
            b->setText(caption);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        if (slot)
            connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("SpeedButton13", QStringLiteral("Dodaj nowe stanowisko"), QStyle::SP_FileDialogNewFolder,
           &WorkplaceListWindow::Dodaj);
    button("SpeedButton14", QStringLiteral("Usuń bieżące stanowisko"), QStyle::SP_TrashIcon, &WorkplaceListWindow::DeleteCurrent);
    button("SpeedButton15", QStringLiteral("Edytuj bieżące stanowisko"), QStyle::SP_FileDialogDetailedView,
           &WorkplaceListWindow::Edytuj);
    // A domain without results gets no such button, and ButtonNamed then returns nullptr for
    // "SpeedButton1".
    if (d_.resultsButton)
        button("SpeedButton1", QStringLiteral("Wprowadź wyniki pomiarów"), QStyle::SP_FileDialogContentsView,
               &WorkplaceListWindow::EnterResults, QStringLiteral("Wprowadź wyniki"));
    // With a print menu the button only opens it, and the protocol and the card are its items.
    // Without one the same button prints the protocol at once, and the card is not offered.
    if (d_.printMenu) {
        QToolButton* print = button("SpeedButton2", QStringLiteral("Drukuj"), QStyle::SP_FileIcon, nullptr);
        print->setIcon(kit::forms::printIcon());
        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("PopupMenu1"));
        protocol_ = menu_->addAction(QStringLiteral("Drukuj protokół z badań"), this, &WorkplaceListWindow::PrintProtocol);
        menu_->addSeparator();
        card_ = menu_->addAction(QStringLiteral("Drukuj karty badań"), this, &WorkplaceListWindow::PrintCard);
        // The menu opens just below the button.
        connect(print, &QToolButton::clicked, this, [this, print] { menu_->popup(print->mapToGlobal(QPoint(0, print->height()))); });
    } else {
        button("SpeedButton2", d_.printHint, QStyle::SP_FileIcon, &WorkplaceListWindow::PrintProtocol)
            ->setIcon(kit::forms::printIcon());
    }
    QToolButton* refresh = button("SpeedButton3", QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"),
                                  QStyle::SP_BrowserReload, &WorkplaceListWindow::RefreshList);
    // The right-click menu on the refresh button is the print menu itself, so it needs the branch
    // above to have built one.
    if (menu_ && d_.printMenuOnRefresh) {
        refresh->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(refresh, &QWidget::customContextMenuRequested, this,
                [this, refresh](const QPoint& at) { menu_->popup(refresh->mapToGlobal(at)); });
    }
    bar->addStretch();
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, [this] {
        // Set before close(), because closeEvent runs inside that call and reads it.
        Wybrano = 1;
        close();
    });
    bar->addWidget(close_);
    auto* help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Pomoc"), this);
    help->setObjectName(QStringLiteral("Pomoc"));
    connect(help, &QPushButton::clicked, this, &WorkplaceListWindow::Pomoc);
    bar->addWidget(help);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(true);
    grid_->setStripeColour(KolorWierszaSiatki);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->setDataSource(&sourceOf(d_.workplaces));
    grid_->setColumns(d_.listColumns);
    connect(grid_, &kit::forms::DbGrid::recordDoubleClicked, this, &WorkplaceListWindow::Edytuj);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_);

    // These are opened only here, so a window that has been closed cannot simply be shown again:
    // it would have no open data. A new one has to be made.
    for (kit::db::Dataset* d : listDatasets(d_))
        d->open();

    // As wide as the columns need, so that none opens cut off, but never wider than the screen.
    resize(800, 380);
    kit::forms::fitToGrids(*this);
}

WorkplaceListWindow::~WorkplaceListWindow()
{
    // closed_ keeps the datasets from being closed twice. They are shared through DataModule4, so
    // a late second close could shut ones that another window has opened since.
    if (!closed_)
        for (kit::db::Dataset* d : listDatasets(d_))
            d->close();
}

QToolButton* WorkplaceListWindow::ButtonNamed(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

void WorkplaceListWindow::Dodaj()
{
    kit::db::Table& w = workplaceTable(d_);
    if (d_.listChecksEditing && editing(w)) {
        PokazKomunikat(kPostFirst, 1, QStringLiteral("O.K."));
        return;
    }
    // Without the check the append saves a record still being edited first.
    reported([&] { w.append(); });
    // The table's state decides, not the call's return: an append that left no record in Insert
    // opens no description.
    if (w.state() == kit::db::DatasetState::Insert)
        describe();
}

// The two steps are reported separately, so that an error in the first does not skip the second.
// Dodaj and Edytuj both rely on this to finish a record that the description left open.
void WorkplaceListWindow::describe()
{
    kit::db::Table& w = workplaceTable(d_);
    reported([&] {
        if (d_.openDescription)
            d_.openDescription();
    });
    // Also after the description ended in an error: what it left in editing is posted.
    reported([&] {
        if (editing(w))
            w.post();
    });
}

void WorkplaceListWindow::Edytuj()
{
    kit::db::Table& w = workplaceTable(d_);
    if (d_.listChecksEditing && editing(w)) {
        PokazKomunikat(kPostFirst, 1, QStringLiteral("O.K."));
        return;
    }
    describe();
}

void WorkplaceListWindow::DeleteCurrent()
{
    kit::db::Table& w = workplaceTable(d_);
    // The question comes before the check for an empty list; any answer but 1 leaves the record
    // alone.
    if (PokazKomunikat(d_.deleteQuestion, 2, QStringLiteral("Tak")) != 1)
        return;
    // An empty list has nothing to delete.
    if (w.isEmpty() && w.state() != kit::db::DatasetState::Insert)
        return;
    reported([&] { w.remove(); });
}

void WorkplaceListWindow::EnterResults()
{
    kit::db::Table& w = workplaceTable(d_);
    // As in DeleteCurrent, a first record still in Insert counts as one; it is posted below before
    // the results open.
    if (w.isEmpty() && w.state() != kit::db::DatasetState::Insert) {
        PokazKomunikat(d_.noRecordsText, 1, QStringLiteral("Zamknij"));
        return;
    }
    // Posting and opening share one call, unlike in describe: if the post fails, the results do
    // not open over an unsaved workplace.
    reported([&] {
        if (editing(w))
            w.post();
        if (d_.openResults)
            d_.openResults();
    });
}

void WorkplaceListWindow::print(const std::function<void()>& printout)
{
    // A domain that supplies no such printout has an empty function, and the command then does
    // nothing. Calling it unchecked would throw std::bad_function_call.
    if (printout)
        reported(printout);
}

void WorkplaceListWindow::PrintProtocol()
{
    print(d_.printProtocol);
}

void WorkplaceListWindow::PrintCard()
{
    print(d_.printCard);
}

void WorkplaceListWindow::RefreshList()
{
    // Only the workplace table is read again; the staff and equipment datasets keep what they
    // hold.
    reported([&] { workplaceTable(d_).refresh(); });
}

void WorkplaceListWindow::Pomoc()
{
    // A missing help file is not reported.
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\") + d_.listHelp));
}

// QDialog's own reject would hide the window without running closeEvent, leaving the datasets open
// until the destructor.
void WorkplaceListWindow::reject()
{
    // Escape closes the window as its close box does.
    close();
}

// Does not call QDialog's handler, which would call reject() and so lead back to close(). The
// result is set here instead, before the event is accepted.
void WorkplaceListWindow::closeEvent(QCloseEvent* event)
{
    for (kit::db::Dataset* d : listDatasets(d_))
        d->close();
    closed_ = true;
    setResult(Wybrano == 1 ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}

}  // namespace domains

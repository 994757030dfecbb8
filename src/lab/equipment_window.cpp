/*
 * Shows one item table of DataModule4 with its three history queries and routes every change
 * through the same open-editor-then-save path. The constructor opens the datasets and builds the
 * widgets; closeEvent saves or drops what is pending and closes them again, so the window's life
 * brackets theirs. Buttons and double clicks run wrapped actions that call the add, edit and
 * delete methods. Those methods work on the dataset's current record, while the editors are
 * separate modal forms that share that record. Button hints serve at the same time as tooltips,
 * icon keys and lookup keys.
 */
#include "lab/equipment_window.h"

#include "kit/forms/standard_icon.h"

#include "core/data_module.h"
#include "core/edit_window.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/print_preview.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"
#include "kit/forms/standard_icon.h"
#include "kit/os/documents.h"
#include "lab/control_history_editor.h"
#include "lab/control_register_export.h"
#include "lab/control_register_printout.h"
#include "lab/equipment_card_printout.h"
#include "lab/equipment_editor.h"
#include "lab/equipment_list_window.h"
#include "lab/equipment_search.h"
#include "lab/label_printout.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using kit::forms::GridColumn;

namespace {

// These three hints are used by the toolbar and by each history tab. They are also keys in the
// icon table and in the button maps, so the texts must stay the same in all those places; sharing
// the constants guarantees it.
const QString kAdd = QStringLiteral("Dodaj nowy rekord");
const QString kRemove = QStringLiteral("Usuń bieżący rekord");
const QString kEdit = QStringLiteral("Edytuj bieżący rekord");

// True while the dataset holds changes not yet posted, either to an existing record or to an
// appended one. In any other state there is nothing to post or cancel.
bool isPending(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

// A button's action: its error goes to the program's handler, as an action of the menu does.
template <class F>
auto guarded(F f)
{
    // The action is copied into the returned closure, so it stays valid after the function that
    // built the button has returned. Qt does not support exceptions that leave a slot, hence the
    // catch around the call.
    return [f] {
        try {
            f();
        } catch (const std::exception& e) {
            // An action that throws ends here: the rest of it is skipped, the error is reported
            // and the window goes on working.
            kit::forms::reportError(e);
        }
    };
}

// After its editor closes, a record left in editing is saved.
void postPending(kit::db::Dataset& d)
{
    // Unlike editAndPost, a failed post is not handled here; the exception reaches the caller,
    // which decides what happens to the window.
    if (isPending(d))
        d.post();
}

// Opens the editor and saves what it leaves in editing. A save that fails is reported; the user
// then drops the changes or gets the editor back, so that no record stays in editing with no
// window to finish it.
void editAndPost(kit::db::Dataset& d, const std::function<void()>& opener)
{
    // Each pass is one visit to the editor. Example: a record is appended, the editor closes with
    // the dataset in Insert and the post throws. Answering "Tak" cancels the record and ends the
    // loop; any other answer opens the editor again on the same unsaved record.
    for (;;) {
        opener();
        // The editor may have posted or cancelled by itself, or never started an edit; then
        // nothing is left to do.
        if (!isPending(d))
            return;
        try {
            d.post();
            return;
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
        // The dataset is still in editing after the failed post, so the typed values are there
        // whichever way the user answers.
        if (PokazKomunikat(QStringLiteral("Anulować wprowadzone zmiany?"), 2, QStringLiteral("Tak")) == 1) {
            d.cancel();
            return;
        }
    }
}

// Maps a button's hint to its picture. The match is on the exact text, so a reworded hint that is
// not changed here as well falls back to the plain file icon.
QIcon icon(const QStyle* widgetStyle, const QString& hint)
{
    // The print picture comes from the kit and not from the style's standard set, so it is settled
    // before the table is consulted.
    if (hint == QStringLiteral("Drukuj"))
        return kit::forms::printIcon();
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("Pierwszy rekord"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("Poprzedni rekord"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("Następny rekord"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("Ostatni rekord"), QStyle::SP_MediaSkipForward},
        {kAdd, QStyle::SP_FileDialogNewFolder},
        {kRemove, QStyle::SP_TrashIcon},
        {kEdit, QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Znajdź"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Filtruj"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Pomoc"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), QStyle::SP_BrowserReload},
    };
    return kit::forms::standardIcon(widgetStyle, icons.value(hint, QStyle::SP_FileIcon));
}

// The three tabs use the same three hints, so a hint alone would let the last tab built overwrite
// the others' entries. The kind's number in front, split off by a bar, keeps the nine keys
// distinct.
QString historyKey(ControlKind kind, const QString& hint)
{
    return QString::number(int(kind)) + QLatin1Char('|') + hint;
}

// Common look of the item list and the history lists. They are read-only, so values are changed in
// the editor that a double click or the edit button opens.
void listGrid(kit::forms::DbGrid* g)
{
    g->setReadOnly(true);
    g->setStripeColour(KolorWierszaSiatki);
    g->setStyleSheet(QStringLiteral("QHeaderView::section { background: yellow; }"));
}

}  // namespace

EquipmentWindow::EquipmentWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Wyposażenie badawcze"));
    // DataModule4 must exist before the window is created, as it is dereferenced here and in the
    // later methods without a check.
    auto& dm = *DataModule4;
    // The window owns the opening of the item table and of its three history queries.
    dm.TWyposazenie.open();
    // The queries open after the item table, and closeEvent closes them before it, so the
    // histories are not open without their item table.
    for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        q->open();

    auto* progress = new QHBoxLayout;
    // Creates a button, appends it to the toolbar and files it under its hint for ButtonNamed. The
    // order of the calls below is therefore the order on screen, and two buttons with one hint
    // would leave just the later one findable.
    auto button = [&](const QString& hint, auto action) {
        auto* b = new QToolButton(this);
        b->setIcon(icon(style(), hint));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        progress->addWidget(b);
        buttons_.insert(hint, b);
        connect(b, &QToolButton::clicked, this, guarded(action));
        return b;
    };
    // The navigation lambdas capture this reference. It is bound to the data module's table, not
    // to a local object, so they remain usable after the constructor ends, for as long as the data
    // module lives.
    auto& w = dm.TWyposazenie;
    button(QStringLiteral("Pierwszy rekord"), [&w] { w.first(); });
    button(QStringLiteral("Poprzedni rekord"), [&w] { w.prior(); });
    button(QStringLiteral("Następny rekord"), [&w] { w.next(); });
    button(QStringLiteral("Ostatni rekord"), [&w] { w.last(); });
    button(kAdd, [this] { AddEquipment(); });
    button(kRemove, [this] { DeleteEquipment(); });
    button(kEdit, [this] { EditEquipment(); });
    button(QStringLiteral("Znajdź"), [] { kit::forms::openModal(Form117); });
    button(QStringLiteral("Filtruj"), [] { OpenEquipmentList(); });
    // The print button gets an empty action because buildPrintMenu adds a second connection to the
    // same click, which drops the menu down.
    buildPrintMenu(button(QStringLiteral("Drukuj"), [] {}));
    button(QStringLiteral("Pomoc"),
           [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Wyposazenie.pdf"))); });
    button(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), [&w] { w.refresh(); });
    // Pushes the close button to the right edge, away from the record buttons.
    progress->addStretch();
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    progress->addWidget(close_);

    grid_ = new kit::forms::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setDataSource(&dm.DSWyposazenie);
    // Each column gives the field name, the heading and the width. Flags such as Sprawny and
    // Wzorcowanie appear as words because InstallRules puts display texts on those fields.
    grid_->setColumns({
        GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 200),
        GridColumn(QStringLiteral("TypModel"), QStringLiteral("Typ model"), 100),
        GridColumn(QStringLiteral("NrFabryczny"), QStringLiteral("Nr fabryczny"), 90),
        GridColumn(QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewidencyjny"), 90),
        GridColumn(QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 80),
        GridColumn(QStringLiteral("MiejsceUzytkowania"), QStringLiteral("Miejsce użytkowania"), 120),
        GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
        GridColumn(QStringLiteral("WloczonyDoEksp"), QStringLiteral("Włączony do eksploatacji "), 140),
        GridColumn(QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), 80),
        GridColumn(QStringLiteral("CzasookresWzorcowan"), QStringLiteral("Częstość w-ań [mies.]"), 120),
        GridColumn(QStringLiteral("WymaganiaWzorcow"), QStringLiteral("Kontrola wzorcowania - wymagania"), 200),
        GridColumn(QStringLiteral("ZakresWzorcow"), QStringLiteral("Zakres wzorcowania"), 160),
        GridColumn(QStringLiteral("SprawdzenieOkr"), QStringLiteral("Sprawdzenie okresowe"), 120),
        GridColumn(QStringLiteral("CzasookresSprawdzenOkr"), QStringLiteral("Częstość spr. [mies.]"), 120),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieOkr"), QStringLiteral("Kontrola sprawdzenia okr. - wymagania"), 200),
        GridColumn(QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), 80),
        GridColumn(QStringLiteral("CzasookresKonserwacji"), QStringLiteral("Częstość kons. [mies.]"), 120),
        GridColumn(QStringLiteral("SprawdzenieBiez"), QStringLiteral("Sprawdzenia bież."), 100),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieBiez"), QStringLiteral("Kontrola sprawdzenia bież. - wymagania"),
                   200),
    });
    listGrid(grid_);
    // A double click takes the same route as the edit button, including the save and the retry
    // after a failed save.
    connect(grid_, &kit::forms::DbGrid::recordDoubleClicked, this, guarded([this] { EditEquipment(); }));

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildTab(ControlKind::Wzorcowanie), QStringLiteral("Wzorcowania"));
    tabs_->addTab(buildTab(ControlKind::PeriodicCheck), QStringLiteral("Sprawdzenia okresowe"));
    tabs_->addTab(buildTab(ControlKind::Konserwacja), QStringLiteral("Konserwacje"));
    tabs_->setCurrentIndex(0);

    // The details and the tabs share the width equally. Below, the item list and this row divide
    // the spare height 3 to 2.
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(buildDetails(), 1);
    bottomRow->addWidget(tabs_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(progress);
    layout->addWidget(grid_, 3);
    layout->addLayout(bottomRow, 2);
    resize(1000, 680);
}

EquipmentWindow::~EquipmentWindow()
{
    // Clears the global pointer only when it refers to this object, so destroying one window
    // cannot wipe the pointer to another.
    if (Form14 == this)
        Form14 = nullptr;
}

QWidget* EquipmentWindow::buildDetails()
{
    // The labels use the same data source as the item list and so follow its current record; no
    // code here refreshes them.
    auto& dm = *DataModule4;
    auto* frame = new QGroupBox(this);
    auto* s = new QGridLayout(frame);
    auto label = [&](const QString& field, const QString& name = {}) {
        auto* l = new kit::forms::DbLabel(frame);
        // The object name is what DetailLabel searches for. With no name given it is the field
        // name, for example "CzasookresKonserwacji".
        l->setObjectName(name.isEmpty() ? field : name);
        l->setDataSource(&dm.DSWyposazenie);
        l->setDataField(field);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    // Counts grid rows. Five plain fields take rows 0 to 4, the three interval lines rows 5 to 7
    // and the last two fields rows 8 and 9, so it ends at 10.
    int w = 0;
    for (const auto& [title, field] :
         {std::pair{"Nazwa", "Nazwa"}, std::pair{"TypModel", "TypModel"}, std::pair{"Nr fabryczny", "NrFabryczny"},
          std::pair{"Nr ewidencyjny", "NrEwidencyjny"}, std::pair{"Etykieta", "Etykieta"}}) {
        s->addWidget(new QLabel(QString::fromUtf8(title), frame), w, 0);
        // The value spans columns 1 to 4, the width that an interval line fills with flag, "co",
        // interval and "miesiące".
        s->addWidget(label(QString::fromLatin1(field)), w, 1, 1, 4);
        ++w;
    }
    // Each row: the flag's text, "co", that same kind's interval, "miesiące".
    for (const auto& [title, flag, period] :
         {std::tuple{"Sprawdzenie okr.", "SprawdzenieOkr", "CzasookresSprawdzenOkr"},
          std::tuple{"Konserwacja", "Konserwacja", "CzasookresKonserwacji"},
          std::tuple{"Wzorcowany", "Wzorcowanie", "CzasookresWzorcowan"}}) {
        s->addWidget(new QLabel(QString::fromUtf8(title), frame), w, 0);
        s->addWidget(label(QString::fromLatin1(flag)), w, 1);
        s->addWidget(new QLabel(QStringLiteral("co"), frame), w, 2);
        s->addWidget(label(QString::fromLatin1(period)), w, 3);
        s->addWidget(new QLabel(QStringLiteral("miesiące"), frame), w, 4);
        ++w;
    }
    s->addWidget(new QLabel(QStringLiteral("Zakres"), frame), w, 0);
    // The row number is raised in this call, after the caption above has used it, so caption and
    // value share a row.
    s->addWidget(label(QStringLiteral("ZakresWzorcow")), w++, 1, 1, 4);
    s->addWidget(new QLabel(QStringLiteral("Wymagania"), frame), w, 0);
    s->addWidget(label(QStringLiteral("WymaganiaWzorcow")), w++, 1, 1, 4);
    s->setColumnStretch(1, 1);
    // Row 10 is empty and takes the spare height, which keeps the ten filled rows together at the
    // top.
    s->setRowStretch(w, 1);
    return frame;
}

// Builds one history page: its own three buttons over a list bound to the kind's data source. The
// kind is captured by value in the slots because they run long after this call has returned.
QWidget* EquipmentWindow::buildTab(ControlKind kind)
{
    auto* page = new QWidget(this);
    auto* progress = new QHBoxLayout;
    auto button = [&](const QString& hint, auto action) {
        auto* b = new QToolButton(page);
        b->setIcon(icon(style(), hint));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        progress->addWidget(b);
        historyButtons_.insert(historyKey(kind, hint), b);
        connect(b, &QToolButton::clicked, this, guarded(action));
    };
    button(kAdd, [this, kind] { AddHistory(kind); });
    button(kRemove, [this, kind] { DeleteHistory(kind); });
    button(kEdit, [this, kind] { EditHistory(kind); });
    progress->addStretch();

    auto* g = new kit::forms::DbGrid(page);
    g->setDataSource(&HistorySource(kind));
    // Only the columns differ between the kinds. There is no default branch, so a new kind needs
    // its own case or its list gets no columns set here.
    switch (kind) {
    case ControlKind::Wzorcowanie:
        g->setColumns({GridColumn(QStringLiteral("JednostkaWz"), QStringLiteral("Lab. wzorcujące"), 160),
                       GridColumn(QStringLiteral("NrSwiadectwa"), QStringLiteral("Nr świadectwa "), 110),
                       GridColumn(QStringLiteral("DataWzorcow"), QStringLiteral("Data wz."), 80),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextW"), QStringLiteral("Nast. Wz."), 80)});
        break;
    case ControlKind::PeriodicCheck:
        g->setColumns({GridColumn(QStringLiteral("DataSprOkr"), QStringLiteral("Data sprawdzenia okresowego"), 170),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextSprOkr"), QStringLiteral("Data następnego sprawdzenia"), 170)});
        break;
    case ControlKind::Konserwacja:
        g->setColumns({GridColumn(QStringLiteral("DataKonserwacji"), QStringLiteral("Data Konserwacji"), 170),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextK"), QStringLiteral("Data następnej konserwacji"), 170)});
        break;
    }
    listGrid(g);
    connect(g, &kit::forms::DbGrid::recordDoubleClicked, this, guarded([this, kind] { EditHistory(kind); }));
    // Filed by the kind's number for HistoryGrid, just as the buttons are filed for HistoryButton.
    historyGrids_.insert(int(kind), g);

    auto* v = new QVBoxLayout(page);
    v->addLayout(progress);
    v->addWidget(g, 1);
    return page;
}

void EquipmentWindow::buildPrintMenu(QToolButton* print)
{
    printMenu_ = new QMenu(this);
    // Adds one guarded menu entry. The action is returned so that the caller can still set an icon
    // on it.
    auto position = [this](const QString& text, auto action) {
        return printMenu_->addAction(text, this, guarded(action));
    };
    position(QStringLiteral("Karta ewidencyjna wyposażenia"), [] { ShowPrintPreview(Raport40); });
    printMenu_->addSeparator();
    // Two entries carry this same caption: the first opens the form Form144, the second previews
    // Raport41. The icon on the second is what tells them apart.
    const QString registerCaption = QStringLiteral("Rejestr kontroli metrologicznych i konserwacji wyposażenia");
    position(registerCaption, [] { kit::forms::openModal(Form144); });
    position(registerCaption, [] {
        ShowPrintPreview(Raport41);
    })->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    printMenu_->addSeparator();
    position(QStringLiteral("Etykietę dla wybranego wyposażenia"), [] { ShowPrintPreview(Raport43); });
    position(QStringLiteral("Etykiety dla wszystkich"), [] { ShowPrintPreview(Raport44); });
    // The menu opens with its corner at the button's lower left, converted to screen coordinates.
    // popup() returns at once, and the chosen entry runs later through its own connection.
    connect(print, &QToolButton::clicked, this,
            [this, print] { printMenu_->popup(print->mapToGlobal(QPoint(0, print->height()))); });
}

QToolButton* EquipmentWindow::ButtonNamed(const QString& hint) const
{
    // An unknown hint gives a null pointer, since the map returns a default value for a missing
    // key.
    return buttons_.value(hint);
}

QToolButton* EquipmentWindow::HistoryButton(ControlKind kind, const QString& hint) const
{
    return historyButtons_.value(historyKey(kind, hint));
}

kit::forms::DbGrid* EquipmentWindow::HistoryGrid(ControlKind kind) const
{
    return historyGrids_.value(int(kind));
}

kit::forms::DbLabel* EquipmentWindow::DetailLabel(const QString& name) const
{
    // Searches all descendants for a label with this object name and gives null when there is
    // none. Limiting the search to DbLabel skips other widgets that happen to share the name.
    return findChild<kit::forms::DbLabel*>(name);
}

void EquipmentWindow::AddEquipment()
{
    auto& d = DataModule4->TWyposazenie;
    // The record is appended before the editor opens, so the form starts on a new one. If its save
    // fails and the user gives up, the cancel in editAndPost removes it again.
    d.append();
    editAndPost(d, [] { kit::forms::openModal(Form15); });
}

void EquipmentWindow::EditEquipment()
{
    // No edit is started here; editAndPost saves if the form leaves the table in editing and
    // otherwise does nothing.
    editAndPost(DataModule4->TWyposazenie, [] { kit::forms::openModal(Form15); });
}

void EquipmentWindow::DeleteEquipment()
{
    // The data module deletes the history with the item, in the same transaction.
    if (PokazKomunikat(EquipmentDeletionQuestion, 2, QStringLiteral("Tak")) == 1)
        DataModule4->TWyposazenie.remove();
}

void EquipmentWindow::AddHistory(ControlKind kind)
{
    // The new record gets its item link and next due date from the save hook in InstallRules, not
    // here. The current item must therefore stay the same until the post.
    kit::db::Dataset& q = HistoryQuery(kind);
    q.append();
    editAndPost(q, [kind] { OpenHistoryEditor(kind); });
}

void EquipmentWindow::EditHistory(ControlKind kind)
{
    kit::db::Dataset& q = HistoryQuery(kind);
    // Reopening shows the saved values in date order; a record still in editing is saved first
    // rather than dropped by the closing.
    editAndPost(q, [kind] { OpenHistoryEditor(kind); });
    // The record's number is read after the save and before the close, because closing the query
    // loses the position. An empty history gives a null key, and the search after reopening is
    // then skipped.
    const QVariant key = q.isEmpty() ? QVariant() : q.value(QStringLiteral("NumerRec"));
    q.close();
    q.open();
    if (!key.isNull())
        q.locate(QStringLiteral("NumerRec"), key);
}

void EquipmentWindow::DeleteHistory(ControlKind kind)
{
    // Result 1 is the "Tak" button; any other answer leaves the record alone. The deletion applies
    // to the current record of that kind's query.
    if (PokazKomunikat(RecordDeletionQuestion, 2, QStringLiteral("Tak")) == 1)
        HistoryQuery(kind).remove();
}

void EquipmentWindow::reject()
{
    // Escape makes QDialog call reject(), which by default hides the dialog without a close event.
    // Going through close() makes that way out save and close the datasets as well.
    close();
}

void EquipmentWindow::closeEvent(QCloseEvent* event)
{
    auto& dm = *DataModule4;
    try {
        // Histories are saved while the item table is still open, because their save hook reads
        // the current item's number, flag and interval. If one post fails, the queries before it
        // are already saved and the window stays open with the error reported.
        for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
            postPending(*q);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        event->ignore();
        return;
    }
    // A false result means the window must stay, so nothing has been closed up to this point and
    // work can continue.
    if (!CloseGuard(dm.TWyposazenie)) {
        event->ignore();
        return;
    }
    // A box closed without a button closes the window: the unsaved change is dropped.
    if (isPending(dm.TWyposazenie))
        dm.TWyposazenie.cancel();
    for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        q->close();
    dm.TWyposazenie.close();
    // This handler neither calls the base version nor goes through accept(), so the result that
    // the modal call returns is set by hand.
    setResult(QDialog::Accepted);
    event->accept();
}

void OpenEquipment()
{
    kit::forms::openModal(Form14);
}

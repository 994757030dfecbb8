/*
 * Builds the main window around three linked panels (clients, orders, scope lines) beside a
 * navigation bar, and turns presses into named actions. Constant tables describe the buttons and
 * columns; a button's object name is also the key that RunAction() looks up, so the window holds
 * little of the work itself. Records come from DataModule4, whose signals keep the labels current.
 * The constructor also runs the start-up steps: password, checks, connection state and pane sizes.
 * Wyjotki() turns exceptions into messages and, when the database was replaced by a restore,
 * reopens it.
 */
#include "shell/main_window.h"

#include "core/action_registry.h"
#include "core/progress_hook.h"
#include "core/record_conflict.h"
#include "shell/start_of_work.h"

#include "shell/about_window.h"
#include "core/data_module.h"
#include "shell/exit_box.h"
#include "shell/maintenance_frame.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "shell/navigation_bar.h"
#include "core/password_hash.h"
#include "shell/password_prompt.h"
#include "core/settings_file.h"
#include "kit/db/dataset.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/standard_icon.h"
#include "kit/os/documents.h"
#include "kit/os/user_registry.h"
#include "kit/text/numbers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

namespace {

// One grid column as plain constants. buildPanel() turns it into a GridColumn and resolves the two
// special values, a null title and a zero width.
struct Kolumna {
    const char* field;
    const char* title;  // nullptr: the field name
    int totalWidth;      // 0: the default width
};

// The list order is the order of the columns in the grid. Titles hold Polish letters and are
// decoded as UTF-8 in buildPanel().
const QList<Kolumna> kClientColumns = {
    {"NazwaSkrocona", "Nazwa skrócona", 200}, {"Adres", nullptr, 200}, {"OsobaKontaktowa", "Osoba kontaktowa", 120},
    {"Telefon3T", "Telefon", 90}, {"Telefon1T", "Telefon 1", 90}, {"Telefon2T", "Telefon 2", 90},
    {"Email", "e-mail", 90}, {"NIP", nullptr, 90}, {"NazwaPelna", "Nazwa pełna", 500}};
const QList<Kolumna> kOrderColumns = {
    {"NumerEwidencyjnyZlecania", "Nr zlecenia", 0}, {"DataPrzyjecia", "Data zgłoszenia", 100},
    {"SposobZgloszenia", "Sposób zgłoszenia", 64}, {"ZglaszajacyNazwisko", "Zgłaszający zlecenie", 110},
    {"ZglaszajocyTelefon", "Zgłaszający telefon", 64}, {"TerminRealizacji", "Termin realizacji", 100},
    {"NumerSprawozdania", "Numer sprawozdania z badań", 150}, {"DataSprawozdanie", "Data sprawozdania", 100},
    {"Uwagi", nullptr, 300}};
const QList<Kolumna> kScopeColumns = {
    {"Dziedzina", "Dziedzina badań", 350}, {"Zwiozek", "Oznaczany związek", 180}, {"Opis", "Opis metody", 180},
    {"MetodaPobierania", "Metoda pobierania próbek", 180}, {"Podwykonawca", nullptr, 160},
    {"GranicaOznaczalnosci", "Granica oznaczalności", 125}};

// The tool rows, left to right: each button's name (what it runs) and hint (only shown).
const QList<PanelButton> kClientButtons = {
    {"PierwszyKlient", "Pierwszy klient", QStyle::SP_MediaSkipBackward},
    {"PoprzedniKlient", "Poprzedni klient", QStyle::SP_MediaSeekBackward},
    {"NastepnyKlient", "Następny klient", QStyle::SP_MediaSeekForward},
    {"OstatniKlient", "Ostatni klient", QStyle::SP_MediaSkipForward},
    {"SpeedButton6", "Dodaj nowego klienta", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton1", "Usuń bieżącego klienta", QStyle::SP_TrashIcon},
    {"SpeedButton7", "Edytuj bieżącego klienta", QStyle::SP_FileDialogDetailedView},
    {"SpeedButton8", "Znajdź klienta", QStyle::SP_FileDialogContentsView},
    {"SpeedButton27", "Wyszukaj mijające terminy badań.", QStyle::SP_FileDialogContentsView},
    {"OdswiezKlientow", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
    {"PomocZlecenia", "Pomoc", QStyle::SP_DialogHelpButton},
};
// Names must be unique over all three rows, because ButtonNamed() searches the whole window and
// would find just one of two equal names. SpeedButton23 is the exception among these buttons: it
// opens a menu instead of running an action of its own.
const QList<PanelButton> kOrderButtons = {
    {"PierwszeZlecenie", "Pierwsze zlecenie", QStyle::SP_MediaSkipBackward},
    {"PoprzednieZlecenie", "Poprzednie zlecenie", QStyle::SP_MediaSeekBackward},
    {"NastepneZlecenie", "Następne zlecenie", QStyle::SP_MediaSeekForward},
    {"OstatnieZlecenie", "Ostatnie zlecenie", QStyle::SP_MediaSkipForward},
    {"SpeedButton13", "Dodaj nowe zlecenie", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton14", "Usuń bieżące zlecenie", QStyle::SP_TrashIcon},
    {"SpeedButton15", "Edytuj bieżące zlecenie", QStyle::SP_FileDialogDetailedView},
    {"SpeedButton23", "Drukuj przegląd zapytań, ofert i umów", QStyle::SP_FileDialogListView},
    {"SpeedButton24", "Sprawozdanie z badań (zbiorcze)", QStyle::SP_FileIcon},
    {"OdswiezZlecenia", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
};
const QList<PanelButton> kScopeButtons = {
    {"PierwszyZakres", "Pierwsza metoda, czynnik", QStyle::SP_MediaSkipBackward},
    {"PoprzedniZakres", "Poprzednia metoda, czynnik", QStyle::SP_MediaSeekBackward},
    {"NastepnyZakres", "Następna metoda, czynnik", QStyle::SP_MediaSeekForward},
    {"OstatniZakres", "Ostatnia metoda, czynnik", QStyle::SP_MediaSkipForward},
    {"SpeedButton20", "Określ zakres zlecenia.", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton21", "Usuń bieżącą metodę, czynnik.", QStyle::SP_TrashIcon},
    {"SpeedButton22", "Wprowadź wyniki badań", QStyle::SP_DialogApplyButton},
    {"SpeedButton25", "Sprawozdanie z badań", QStyle::SP_FileIcon},
    {"OdswiezZakres", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
};

}  // namespace

// DataModule4 must exist before this runs, since its sources are bound to the grids here. The
// widgets are built first and the start-up steps follow; a wrong password leaves early, with
// refused_ set, Form1 not pointing here and the pane sizes not applied.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(MainWindowTitle);
    setMinimumSize(600, 400);
    resize(1024, 720);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, NavigationColour);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    splitterPion_ = new QSplitter(Qt::Horizontal, centre);
    splitterPion_->setObjectName(QStringLiteral("SplitterPion"));
    splitterPion_->setHandleWidth(5);
    splitterPion_->setChildrenCollapsible(false);
    navigation_ = new NavigationBar(splitterPion_);
    navigation_->setMinimumWidth(100);
    connect(navigation_, &NavigationBar::itemChosen, this, &MainWindow::PickItem);
    // The three callbacks create, move and remove the bar, so code that reports progress needs no
    // knowledge of this window. A position that arrives while no bar exists is ignored.
    MainProgressBar = {[this] { PokazPasekPostepu(); },
                       [this](int position) {
                           if (PasekPostepu)
                               PasekPostepu->setValue(position);
                       },
                       [this] { ReleaseProgressBar(); }};

    splitterPracy_ = new QSplitter(Qt::Vertical, splitterPion_);
    splitterPracy_->setHandleWidth(5);
    splitterPracy_->setChildrenCollapsible(false);
    DataModule& dm = *DataModule4;
    // The panel builder fills the label and grid members through the pointers passed here. The
    // scope panel passes no label pointer, as its heading has no current value beside it.
    auto* clients = buildPanel(QStringLiteral("Klient:"), &clientName_, kClientButtons, dm.DSKlient, &clientGrid_);
    auto* orders =
        buildPanel(QStringLiteral("Numer zlecenia:"), &numerZlecenia_, kOrderButtons, dm.DSZlecenie, &orderGrid_);
    auto* scope = buildPanel(QStringLiteral("ZAKRES ZLECENIA, BADANY CZYNNIK, METODA"), nullptr, kScopeButtons,
                             dm.DSZakresZlecenia, &scopeGrid_);
    clients->setMinimumHeight(32);
    orders->setMinimumHeight(64);
    splitterPracy_->addWidget(clients);
    splitterPracy_->addWidget(orders);
    splitterPracy_->addWidget(scope);
    // Resizing the window changes only the scope pane; the other two keep their heights.
    splitterPracy_->setStretchFactor(0, 0);
    splitterPracy_->setStretchFactor(1, 0);
    splitterPracy_->setStretchFactor(2, 1);
    // Both panes already have this splitter as parent; adding them in this order puts the
    // navigation at index 0 and the work area at index 1, which the stretch factors, applySizes()
    // and closeEvent() count on.
    splitterPion_->addWidget(navigation_);
    splitterPion_->addWidget(splitterPracy_);
    splitterPion_->setStretchFactor(0, 0);
    splitterPion_->setStretchFactor(1, 1);
    column->addWidget(splitterPion_, 1);
    setCentralWidget(centre);

    statusBar()->setFixedHeight(25);
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background: white; }"));
    // Must come after the three panels are built: it finds the buttons by name and connects to the
    // grids.
    connectButtons();
    connect(&dm.DSKlient, &kit::db::DataSource::currentChanged, this, &MainWindow::refreshLabels);
    connect(&dm.DSKlient, &kit::db::DataSource::dataChanged, this, &MainWindow::refreshLabels);
    connect(&dm.DSZlecenie, &kit::db::DataSource::currentChanged, this, &MainWindow::refreshLabels);
    connect(&dm.DSZlecenie, &kit::db::DataSource::dataChanged, this, &MainWindow::refreshLabels);

    // Creation, in its order: the question flag, hover, closed panels; the start password;
    // the start-of-work checks; the connection label; the pane sizes.
    askAboutEquipment_ = false;
    navigation_->CloseAll();
    // Without a start password nobody is asked. A constructor cannot return a result, so a refusal
    // is recorded in refused_.
    if (!HasloStartowe.isEmpty()) {
        const QString typed = PobierzHaslo();
        if (!PasswordMatches(HasloStartowe, typed)) {
            Dialogs::message(QStringLiteral("Niewłaściwe hasło. Nastąpi zamknięcie programu."));
            refused_ = true;
            return;
        }
        if (!IsPasswordHash(HasloStartowe)) {
            // A password an older file stored as typed is rewritten as a hash once it has let the user in.
            try {
                SaveStartPassword(typed);
            } catch (const kit::Error&) {
                // A read-only program folder keeps the old form; the password still works.
            }
        }
    }
    PanelSizes savedSizes;  // the designed sizes, unless the settings file gives others
    try {
        // Without a database there is nothing to check; the connection label says so.
        if (DataModule4->Database1.isOpen())
            askAboutEquipment_ = ::KontrolaStartowa();
        SetConnectionLabel();
        savedSizes = ReadPanelSizes();
    } catch (const std::exception& e) {
        // Before the error route exists: the standard error box; the remaining steps are skipped.
        Dialogs::error(QString::fromUtf8(e.what()));
        // The exception may have come before the call in the try block, so the label and the
        // enabled state of the buttons are set here too; a second call only sets the same state
        // again. savedSizes still holds the designed sizes, because its assignment was not
        // reached.
        SetConnectionLabel();
    }
    sizes_ = savedSizes;
    applySizes();
    refreshLabels();
    // Set last, so that Form1 never points to a window whose construction was refused or is still
    // going on.
    Form1 = this;
}

MainWindow::~MainWindow()
{
    ReleaseProgressBar();
    if (Form1 == this) {
        Form1 = nullptr;
        MainProgressBar = {};  // a report run after this window would move a bar that is gone
    }
}

QWidget* MainWindow::buildTopBar()
{
    auto* progress = new QWidget(this);
    progress->setFixedHeight(46);
    // A plain child QWidget does not paint its palette's Window colour unless this is set; without
    // it the colour chosen below would not fill the bar.
    progress->setAutoFillBackground(true);
    QPalette p = progress->palette();
    p.setColor(QPalette::Window, NavigationColour);
    progress->setPalette(p);
    auto* programIcon = new QLabel(progress);
    programIcon->setPixmap(kit::forms::standardIcon(style(), QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("Veskarin"), progress);
    QFont f = name->font();
    f.setPixelSize(29);
    f.setBold(true);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("color: yellow;"));

    auto* block = new QWidget(progress);
    block->setFixedWidth(200);
    finishLabel_ = new QLabel(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"), block);
    QFont small = finishLabel_->font();
    small.setPointSize(7);
    small.setStretch(QFont::Condensed);
    finishLabel_->setFont(small);
    finishLabel_->setStyleSheet(QStringLiteral("color: white;"));
    finishLabel_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so both its press and its hover colour are handled in
    // eventFilter(). The button beside it installs the same filter for the hover only; its press
    // comes through clicked.
    finishLabel_->installEventFilter(this);
    auto* finish = new QToolButton(block);
    finish->setObjectName(QStringLiteral("IkonaZakoncz"));
    finish->setIcon(kit::forms::standardIcon(style(), QStyle::SP_DialogCloseButton));
    finish->setIconSize(QSize(22, 22));
    finish->setAutoRaise(true);
    finish->setCursor(Qt::PointingHandCursor);
    finish->setToolTip(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"));
    finish->setStatusTip(finish->toolTip());
    finish->installEventFilter(this);
    auto* help = new QToolButton(block);
    help->setObjectName(QStringLiteral("IkonaPomoc"));
    help->setIcon(kit::forms::standardIcon(style(), QStyle::SP_DialogHelpButton));
    help->setIconSize(QSize(22, 22));
    help->setAutoRaise(true);
    help->setCursor(Qt::PointingHandCursor);
    help->setToolTip(QStringLiteral("POMOC"));
    help->setStatusTip(help->toolTip());
    // close() leads to closeEvent(), which stores the pane sizes, so finishing this way also keeps
    // the layout.
    auto ask = [this] {
        if (AskToFinish())
            close();
    };
    connect(finish, &QToolButton::clicked, this, ask);
    connect(help, &QToolButton::clicked, this, [] { kit::os::Documents::open(ProgramPath("\\POMOC\\Veskarin.CHM")); });

    auto* gridLayout = new QGridLayout(block);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(finishLabel_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    gridLayout->addWidget(finish, 0, 1);
    gridLayout->addWidget(help, 1, 1);

    auto* h = new QHBoxLayout(progress);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(programIcon);
    h->addWidget(name);
    h->addStretch();
    h->addWidget(block);
    return progress;
}

// Makes one panel: a row of tool buttons with a heading, and below it a read-only grid on the
// given source. The grid is handed back through the last pointer, which must not be null; val may
// be null when no value label is wanted.
QWidget* MainWindow::buildPanel(const QString& label, QLabel** val, const QList<PanelButton>& buttons,
                                kit::db::DataSource& source, kit::forms::DbGrid** gridLayout)
{
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* tools = new QWidget(panel);
    tools->setFixedHeight(33);
    tools->setAutoFillBackground(true);
    QPalette p = tools->palette();
    // Children inherit the navigation colour that the main window sets for the Window role, so the
    // tool row puts the ordinary button colour back for itself.
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    tools->setPalette(p);
    auto* h = new QHBoxLayout(tools);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(1);
    for (const PanelButton& p : buttons) {
        auto* b = new QToolButton(tools);
        // This name ties the button to its action, to ButtonNamed() and to the list of what stays
        // enabled without a database. Changing it in the table alone breaks those links without a
        // compile error.
        b->setObjectName(QString::fromLatin1(p.Nazwa));
        b->setFixedSize(35, 26);
        b->setAutoRaise(true);
        b->setIcon(kit::forms::standardIcon(style(), p.StandardIcon));
        b->setToolTip(QString::fromUtf8(p.Hint));
        b->setStatusTip(b->toolTip());
        h->addWidget(b);
    }
    auto* caption = new QLabel(label, tools);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    h->addSpacing(8);
    h->addWidget(caption);
    if (val) {
        *val = new QLabel(tools);
        (*val)->setFont(bold);
        h->addWidget(*val);
    }
    h->addStretch();
    v->addWidget(tools);

    auto* grid = new kit::forms::DbGrid(panel);
    // The columns are picked by the address of the source: the client source, the order source,
    // and scope columns for anything else. A panel on a further source needs its own case here.
    const QList<Kolumna>& columns = &source == &DataModule4->DSKlient     ? kClientColumns
                                    : &source == &DataModule4->DSZlecenie ? kOrderColumns
                                                                          : kScopeColumns;
    QList<kit::forms::GridColumn> cols;
    // For example, {"Adres", nullptr, 200} gives field and title "Adres" with width 200, while the
    // 0 of NumerEwidencyjnyZlecania is passed on as -1.
    for (const auto& k : columns)
        cols.append(kit::forms::GridColumn(QString::fromUtf8(k.field),
                                           k.title ? QString::fromUtf8(k.title) : QString::fromUtf8(k.field),
                                           k.totalWidth > 0 ? k.totalWidth : -1));
    grid->setDataSource(&source);
    grid->setColumns(cols);
    grid->setReadOnly(true);
    grid->setStripeColour(KolorWierszaSiatki);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setStyleSheet(QStringLiteral("QTableView { background: white; } QHeaderView::section { background: yellow; }"));
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Mouse moves over a scroll area go to its viewport, so the filter sits there and not on the
    // grid. Tracking makes moves arrive with no button pressed, which eventFilter() needs to take
    // the bold off the navigation bar.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    v->addWidget(grid, 1);
    *gridLayout = grid;
    return panel;
}

QToolButton* MainWindow::ButtonNamed(const QString& name) const
{
    // The search goes through all levels of children and gives nullptr when no tool button has the
    // name.
    return findChild<QToolButton*>(name);
}

void MainWindow::connectButtons()
{
    // Every button runs what is registered under its name, read when it is pressed.
    for (const QList<PanelButton>* buttonRow : {&kClientButtons, &kOrderButtons, &kScopeButtons})
        for (const PanelButton& p : *buttonRow) {
            // Captured by value in the lambda below, which lives on after this loop. SpeedButton23
            // is left out because its press is connected to the menu further down; connecting it
            // here as well would run an action and open the menu at once.
            const QString name = QString::fromLatin1(p.Nazwa);
            if (name != QLatin1String("SpeedButton23"))
                connect(ButtonNamed(name), &QToolButton::clicked, this, [name] { RunAction(name); });
        }

    // The review of an order: a menu just below its button.
    reviewMenu_ = new QMenu(this);
    // The menu entries go through RunAction() under names of their own, so the two kinds of output
    // are registered separately and the button's name is not run.
    QAction* printout = reviewMenu_->addAction(QStringLiteral("Przygotuj wydruk"), this,
                                               [] { RunAction(QStringLiteral("Przygotujwydruk1")); });
    printout->setObjectName(QStringLiteral("Przygotujwydruk1"));
    QAction* exportAction = reviewMenu_->addAction(QStringLiteral("Eksportuj do pliku"), this,
                                                   [] { RunAction(QStringLiteral("Eksportujdopliku1")); });
    exportAction->setObjectName(QStringLiteral("Eksportujdopliku1"));
    QToolButton* review = ButtonNamed(QStringLiteral("SpeedButton23"));
    // The point (0, height) is the button's lower left corner in its own coordinates, here (0, 26)
    // for the fixed height of 26, and is mapped to the screen because popup() expects global
    // coordinates. popup() returns at once and the choice arrives later through the menu's
    // actions.
    connect(review, &QToolButton::clicked, this,
            [this, review] { reviewMenu_->popup(review->mapToGlobal(QPoint(0, review->height()))); });

    // A double click runs the same action as a button of that panel: edit the client, edit the
    // order, or enter the results of the scope line.
    connect(clientGrid_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton7")); });
    connect(orderGrid_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton15")); });
    connect(scopeGrid_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton22")); });
}

void MainWindow::refreshLabels()
{
    DataModule& dm = *DataModule4;
    auto text = [](kit::db::Dataset& d, const char* field) {
        // With no record to read from, the label is emptied, so the name of a client or order that
        // is no longer current does not stay on the screen.
        if (!d.isOpen() || d.isEmpty())
            return QString();
        return d.fieldByName(QString::fromLatin1(field)).displayText();
    };
    clientName_->setText(text(dm.TKlient, "NazwaSkrocona"));
    numerZlecenia_->setText(text(dm.TZlecenie, "NumerEwidencyjnyZlecania"));
}

void MainWindow::SetConnectionLabel()
{
    // Both the text and the enabling below depend on this one value, so the call has to be
    // repeated whenever the database is opened or closed. BazaSieciowa only chooses the wording
    // while connected.
    const bool connected = DataModule4 && DataModule4->Database1.isOpen();
    navigation_->ConnectionLabel()->setText(!connected     ? QStringLiteral("Brak połączenia z bazą danych.")
                                            : BazaSieciowa ? QStringLiteral("Połączenie z sieciową bazą.")
                                                           : QStringLiteral("Połączenie z lokalną bazą."));
    // Without a database only what needs none stays: the options (to point at the right
    // database), restoring a backup, and the help.
    static const QStringList withoutDatabase = {"PomocZlecenia",   "UstawieniaOgolne", "BazaPrzywroc",
                                                "PomocOProgramie", "PomocDoProgramu",  "PomocDoMetod"};
    // With a connection every button is enabled; without one just the listed names are. Of the
    // three tool rows that leaves PomocZlecenia, while PierwszyKlient, for example, turns grey.
    for (const QList<PanelButton>* buttonRow : {&kClientButtons, &kOrderButtons, &kScopeButtons})
        for (const PanelButton& p : *buttonRow)
            if (QToolButton* b = ButtonNamed(QString::fromLatin1(p.Nazwa)))
                b->setEnabled(connected || withoutDatabase.contains(b->objectName()));
    // Headers are skipped and keep their state, so the categories can still be opened to reach the
    // items that work without a database.
    for (NavigationItem* position : navigation_->findChildren<NavigationItem*>())
        if (!position->isHeader())
            position->setEnabled(connected || withoutDatabase.contains(position->objectName()));
}

// Runs the action of a navigation item and keeps the item highlighted while it runs. The program
// help is answered first, before any highlight changes.
void MainWindow::PickItem(const QString& name)
{
    if (name == QLatin1String("PomocDoProgramu")) {
        kit::os::Documents::open(ProgramPath(QStringLiteral("\\POMOC\\Veskarin.CHM")));
        return;
    }
    NavigationItem* panel = navigation_->findChild<NavigationItem*>(name);
    // Choosing a LABORATORIUM item first gives the other three the ordinary colours.
    const auto& laboratory = NavigationBar::Categories().front();
    // Tells whether the chosen name belongs to the first category; names from the other categories
    // leave the highlights of that group alone.
    const bool wLaboratorium = std::any_of(laboratory.Items.begin(), laboratory.Items.end(),
                                           [&](const auto& p) { return name == QLatin1String(p.Nazwa); });
    if (wLaboratorium)
        for (const auto& p : laboratory.Items)
            if (auto* other = navigation_->findChild<NavigationItem*>(QString::fromLatin1(p.Nazwa)))
                other->setSelected(false);
    if (panel)
        panel->setSelected(true);
    // Takes the highlight off when the method is left by any path: the return after the about
    // window, the normal end, or an exception from RunAction(). The pointer is null when no item
    // has the name, and it is used after the action has returned, so the item must still exist
    // then.
    struct Uncheck {
        NavigationItem* p;
        ~Uncheck()
        {
            if (p)
                p->setSelected(false);
        }
    } deselect{panel};
    if (name == QLatin1String("PomocOProgramie")) {
        ShowAbout();
        return;
    }
    RunAction(name);
}

void MainWindow::applySizes()
{
    // The navigation bar is never narrower than its captions need: the designed 156 pixels were
    // for the old screen font.
    sizes_.VerticalSplitter = std::max(sizes_.VerticalSplitter, navigation_->CaptionWidth());
    // The rest of each splitter goes to its last pane.
    const int totalWidth = qMax(splitterPion_->width(), sizes_.VerticalSplitter + 200);
    // The reserve of 200 keeps the last pane's share from becoming zero or negative when the saved
    // sizes exceed the window. With SplitterA 100, SplitterB 200 and a height of 300, the total is
    // max(300, 500) = 500 and the panes get 100, 200 and 200; QSplitter then fits these
    // proportions to its real height.
    const int totalHeight = qMax(splitterPracy_->height(), sizes_.SplitterA + sizes_.SplitterB + 200);
    splitterPion_->setSizes({sizes_.VerticalSplitter, totalWidth - sizes_.VerticalSplitter});
    splitterPracy_->setSizes({sizes_.SplitterA, sizes_.SplitterB, totalHeight - sizes_.SplitterA - sizes_.SplitterB});
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The sizes are applied again here because the splitters may not have had their final size
    // when the constructor applied them. Later shows, such as after minimising, must not undo what
    // the user has dragged since.
    if (firstShow_) {
        firstShow_ = false;
        applySizes();
        if (askAboutEquipment_) {
            // Cleared before the question is asked, so a show event that arrives while the
            // question is open cannot ask it a second time.
            askAboutEquipment_ = false;
            ::EquipmentQuestion();
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only the navigation width and the heights of the client and order panes are stored; the last
    // pane of each splitter gets the rest in applySizes(). Sizes of {156, 868} and {100, 200, 420}
    // are saved as 156, 100 and 200. value() gives 0 for a missing pane instead of failing.
    const QList<int> column = splitterPion_->sizes();
    const QList<int> work = splitterPracy_->sizes();
    try {
        SavePanelSizes({column.value(0), work.value(0), work.value(1)});
    } catch (const kit::Error& e) {
        Dialogs::error(e.message());
    }
    // A failed save is reported but does not keep the window open. Nothing is asked here either:
    // the question belongs to the finish label and button, which ask before they call close().
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the three grid viewports and the finish controls. Hover events are only observed and
    // go on to the base class, so the widgets keep their own behaviour.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // The grid pointers are tested because a viewport gets its filter before buildPanel() has
        // handed the grid back.
        for (kit::forms::DbGrid* s : {clientGrid_, orderGrid_, scopeGrid_})
            if (s && watched == s->viewport())
                navigation_->RemoveBold();
        if (finishLabel_ &&
            (watched == finishLabel_ || watched == findChild<QToolButton*>(QStringLiteral("IkonaZakoncz"))))
            finishLabel_->setStyleSheet(QStringLiteral("color: yellow;"));
    }
    // Undoes the yellow hover colour; label and button share it, so leaving either one turns the
    // label white again.
    if (event->type() == QEvent::Leave && finishLabel_ &&
        (watched == finishLabel_ || watched == findChild<QToolButton*>(QStringLiteral("IkonaZakoncz"))))
        finishLabel_->setStyleSheet(QStringLiteral("color: white;"));
    if (event->type() == QEvent::MouseButtonPress && watched == finishLabel_) {
        if (AskToFinish())
            close();
        // The press is consumed: it has been answered by the question and must not be handled
        // further by the label or its parents.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::PokazPasekPostepu()
{
    // A start without a matching end would otherwise leave the earlier bar on the status bar with
    // nothing pointing to it.
    ReleaseProgressBar();
    PasekPostepu = new QProgressBar(statusBar());
    PasekPostepu->setRange(0, 100);
    PasekPostepu->setTextVisible(false);
    // Placed by hand at the left of the status bar rather than in its layout: top 5 plus height 18
    // ends at 23, inside the fixed height of 25.
    PasekPostepu->setGeometry(2, 5, 150, 18);
    PasekPostepu->setValue(5);
    // Needed because a child created after its parent is already visible stays hidden until it is
    // shown.
    PasekPostepu->show();
}

void MainWindow::ReleaseProgressBar()
{
    // Deleting a null pointer does nothing, so this may be called with no bar. Setting the pointer
    // to null afterwards is what lets the position callback and a second call see that the bar is
    // gone.
    delete PasekPostepu;
    PasekPostepu = nullptr;
}

void MainWindow::OpenRestoredDatabase(const kit::db::DatabaseReplacedError& e)
{
    // What the windows closed below do on their way out may meet the old database again: the
    // user has been told once.
    static bool opening = false;
    if (opening)
        return;
    // Puts the flag back to false on every way out, exceptions included; if it stayed true, a
    // later restore would be ignored until the program is started again.
    const QScopedValueRollback<bool> once(opening, true);
    // Every dataset is closed and its edit dropped: what was typed here since the restore belongs
    // to the database before it, and the user decides whether to type it again.
    Dialogs::error(e.message() + QStringLiteral("\n\nProgram otworzy teraz przywróconą bazę danych. Sprawdź w niej "
                                                "dane, nad którymi pracowałeś, i wprowadź ponownie zmiany, których w "
                                                "niej brakuje."));
    // The order matters: the datasets are closed first, so the dialogs closed next cannot write
    // their old records into the restored database, and OpenShared() comes last, when those
    // windows have been told to close.
    for (kit::db::Dataset* d : DataModule4->Wszystkie())
        d->close();
    // The windows opened over the old database's records close before anything else is done in
    // them: their datasets closed, they would show nothing and compute from nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<QDialog*>(w))
            w->close();
    try {
        OpenShared();
    } catch (const std::exception& failure) {
        Dialogs::error(QStringLiteral("Nie można otworzyć przywróconej bazy danych. Zamknij program i uruchom go "
                                      "ponownie.\n") +
                       kit::messageOf(failure));
    }
}

// The tests go from the special kinds to the general one, and the early ones return so that their
// message stands alone. A new exception type with a message of its own must be tested before the
// DatabaseError branch, or the general sentence is shown with it.
void MainWindow::Wyjotki(const std::exception& e)
{
    // A typed value that is not one of its field (a date that is no date) is the user's slip, not
    // a fault of the database: its own message alone, naming the field as the screen does.
    if (const auto* slip = dynamic_cast<const kit::db::InvalidValueError*>(&e)) {
        Dialogs::error(slip->message());
        return;
    }
    // Another computer's work: a Polish sentence of what happened and what to do (the engine's
    // text at most on its second line), without the general database error before it.
    if (const auto* changed = dynamic_cast<const kit::db::RecordChangedError*>(&e)) {
        ResolveRecordChange(*changed);
        return;
    }
    if (const auto* replaced = dynamic_cast<const kit::db::DatabaseReplacedError*>(&e)) {
        OpenRestoredDatabase(*replaced);
        return;
    }
    // A lock held elsewhere, a deleted record and a foreign key conflict explain themselves, so
    // just their own text is shown.
    if (dynamic_cast<const kit::db::LockConflictError*>(&e) || dynamic_cast<const kit::db::RecordDeletedError*>(&e) ||
        dynamic_cast<const kit::db::ForeignKeyError*>(&e)) {
        Dialogs::error(kit::messageOf(e));
        return;
    }
    // This branch does not return: the special hint, if one applies, is followed by the general
    // sentence and then by the error's own text at the end. A duplicate key therefore shows three
    // boxes in turn.
    if (const auto* db = dynamic_cast<const kit::db::DatabaseError*>(&e)) {
        // The engine's own entries first: a duplicate key, a missing value.
        if (dynamic_cast<const kit::db::KeyViolationError*>(db))
            Dialogs::message(QStringLiteral(
                "Powtórzony indeks. Zmień wartość w polu lub cofnij. Rekordy prawdopodobnie powtarzają się."));
        // The native code tells who found the missing value: if it is set, the database engine
        // refused the row; if it is empty, the dataset layer stopped it earlier. Exactly one of
        // the two hints below is shown.
        const bool missing = dynamic_cast<const kit::db::MissingValueError*>(db) != nullptr;
        if (missing && !db->nativeCode().isEmpty())
            Dialogs::message(QStringLiteral("Pole nie może być niewypełnione. Wprowadź dane lub cofnij."));
        // A required field the dataset layer itself found empty (the engine never saw the row).
        if (missing && db->nativeCode().isEmpty())
            Dialogs::errorWithHelp(
                QStringLiteral("Wystąpił błąd bazy danych. Sprawdź czy pola wymagane zostały wypełnione."), 10310);
        if (dynamic_cast<const kit::db::ReadOnlyError*>(db))
            Dialogs::errorWithHelp(QStringLiteral("Baza danych nie może być modyfikowana. Wciśnij przycisk \"Edycja "
                                                  "dozwolona/zablokowana\" jeśli chcesz edytować dane."),
                                   10330);
        Dialogs::message(QStringLiteral("Wystąpił błąd bazy danych."));
    }
    // Reached by database errors after their hints, and directly by every exception that matched
    // none of the tests above, which then shows this single box.
    Dialogs::error(kit::messageOf(e));
}

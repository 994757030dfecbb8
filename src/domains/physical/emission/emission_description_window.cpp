/*
 * Builds the window in which one emission description is edited together with its noise sources
 * and measuring points, and carries out its buttons. The records live in shared tables of
 * DataModule4, which the constructor opens and the destructor closes. Most actions look at the
 * current tab to choose the table: the description pages share one record, while the sources and
 * the points each have a grid. Those two tabs stay hidden while there is no description to attach
 * rows to. Printing, copying and entering results are callbacks of the domain descriptor, and
 * errors of the steps run through reported are shown without leaving the window.
 */
#include "domains/physical/emission/emission_description_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/emission/emission_domain.h"
#include "domains/workplace_description_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/os/documents.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace emission {

namespace {

using kit::forms::GridColumn;

// Keys of the shared tables, used both to find the dataset and to find the data source the
// controls are bound to, so the two always mean the same table.
const QString kDescription = QStringLiteral("THalSrZlecenie");
const QString kSources = QStringLiteral("THalSrZrodlo");
const QString kPoints = QStringLiteral("THalSrPunkt");

const QString kYellowTitles = QStringLiteral("QHeaderView::section { background-color: yellow; }");

// Runs a step whose error goes to the program's error handling, as an uncaught one would.
template <class Step>
bool reported(Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        // The false result lets the caller stop the steps that depend on the failed one;
        // Zatwierdz, for example, leaves the tabs as they are.
        kit::forms::reportError(e);
        return false;
    }
}

// Columns of the points grid, in display order. The field names must match the table exactly, odd
// spellings such as PrednoscNoc included.
QList<GridColumn> pointColumns()
{
    const QColor computed = QPalette().color(QPalette::Button);
    // Calculated values are read-only and take the button colour, which sets them apart from the
    // cells to be typed in. The title goes through UTF-8 because a Latin-1 conversion would spoil
    // its Polish letters.
    auto result = [&](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), 110).setReadOnly().setBackground(computed);
    };
    return {GridColumn("NumPunktuPom", "Nr punktu ", 70),
            GridColumn("OpisPunktu", "Opis punktu", 160),
            GridColumn("WysokoscPunktu", "Wysokość", 70),
            GridColumn("WspN", "Współrzędna N", 90),
            GridColumn("WspE", "Współrzędna E", 90),
            GridColumn("Temp", "Temperatura (D)", 95),
            GridColumn("Wilgotnosc", "Wilgotność (D)", 95),
            GridColumn("Cisnienie", "Ciśnienie (D)", 90),
            GridColumn("Predkosc", "Prędkość wiatru (D)", 115),
            GridColumn("Kierunek", "Kierunek wiatru (D)", 115),
            GridColumn("TempNoc", "Temperatura (N)", 95),
            GridColumn("WilgotnoscNoc", "Wilgotność (N)", 95),
            GridColumn("CisnienieNoc", "Ciśnienie (N)", 90),
            GridColumn("PrednoscNoc", "Prędkość wiatru (N)", 115),
            GridColumn("KierunekNoc", "Kierunek wiatru (N)", 115),
            GridColumn("UwagiObserwacje", "Uwagi / obserwacje", 160),
            result("LAeqD", "Poziom dźwięku LAeqD [dB]"),
            result("ULAeqD", "U (LAeqD) [dB]"),
            result("LAeqN", "Poziom dźwięku LAeqN [dB]"),
            result("ULAeqN", "U (LAeqN) [dB]")};
}

}  // namespace

EmissionDescriptionWindow::EmissionDescriptionWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm81"));
    setWindowTitle(QStringLiteral("Emisja hałasu do środowiska od instalacji - opis."));
    // Cleared so that a value left by an earlier window is not taken for a paste made from this
    // one.
    Wybrano = 0;
    const domains::DomainDescriptor& d = hz();
    domains::setResultMasks(d);
    DataModule& dm = *DataModule4;
    // The description comes before its sources and points. A dataset that is already open is left
    // as it is and is not reread.
    for (kit::db::Dataset* set : {static_cast<kit::db::Dataset*>(&description()), static_cast<kit::db::Dataset*>(&sources()),
                                  static_cast<kit::db::Dataset*>(&points()), static_cast<kit::db::Dataset*>(&dm.TWyposZlec),
                                  static_cast<kit::db::Dataset*>(&dm.TPersonelZlec),
                                  static_cast<kit::db::Dataset*>(&dm.QPersonelZlec),
                                  static_cast<kit::db::Dataset*>(&dm.QWyposZlec)})
        if (!set->isOpen())
            set->open();
    // One menu serves the description boxes and the points grid.
    menu_ = domains::specialCharacterMenu(this);

    auto* bar = new QHBoxLayout;
    // Creates a button, connects it and adds it to the bar, so the order of the calls is the order
    // on screen. Without a caption it shows the icon; with one it shows text alone and the icon
    // argument has no effect. The object name is what ButtonNamed searches for.
    auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon, void (EmissionDescriptionWindow::*slot)(),
                      const QString& caption = {}) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        if (caption.isEmpty()) {
            b->setIcon(style()->standardIcon(icon));
        } else {
            b->setText(caption);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    using W = EmissionDescriptionWindow;
    button("SpeedButton3", QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"), QStyle::SP_DialogApplyButton, &W::Zatwierdz);
    button("SpeedButton2", QStringLiteral("Cofnij zmiany w bieżącym rekordzie"), QStyle::SP_DialogCancelButton, &W::Cofnij);
    button("SpeedButton13", QStringLiteral("Dodaj nowe źródło, punkt pomiarowy."), QStyle::SP_FileDialogNewFolder, &W::Dodaj);
    button("SpeedButton14", QStringLiteral("Usuń opis i wszystkie związane z nim dane."), QStyle::SP_TrashIcon, &W::Usun);
    button("SpeedButton4", QStringLiteral("Kopiuj opis i punkty z innego zlecenia"), QStyle::SP_DialogOpenButton, &W::Kopiuj,
           QStringLiteral("Kopiuj"));
    button("SpeedButton6", QStringLiteral("Drukuj protokół z pomiarów"), QStyle::SP_FileDialogDetailedView, &W::Drukuj);
    // The report belongs to the layer above; without it installed there is nothing to press.
    button("SpeedButton7", QStringLiteral("Sprawozdanie z badań"), QStyle::SP_FileDialogContentsView, &W::Sprawozdanie)
        ->setVisible(static_cast<bool>(openEmissionReport));
    results_ = button("SpeedButton1", QStringLiteral("Wprowadź wyniki z badań do wybranego punktu pomiarowego"),
                      QStyle::SP_ArrowRight, &W::WprowadzWyniki, QStringLiteral("Wprowadź wyniki"));
    // Hidden by hand because the handler that follows the current tab is connected later and runs
    // only when the tab changes.
    results_->setVisible(false);
    bar->addStretch();
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("BitBtn1"));
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    bar->addWidget(close_);
    button("SpeedButton5", QStringLiteral("Pomoc"), QStyle::SP_DialogHelpButton, &W::Pomoc);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    kit::db::DataSource& source = domains::sourceOf(kDescription);
    // The tab constants are also used as tab indexes, in showRows and in each action that asks for
    // the current tab. Pages therefore have to be added in the order of the constants: these
    // first, then Zrodla, then Punkty.
    for (int tab = OpisZakladu; tab <= WarunkiBadan; ++tab) {
        auto* page = new QWidget(tabs_);
        auto* v = new QVBoxLayout(page);
        QList<domains::DescriptionBox> boxes;
        // A box is placed by comparing its page name with the tab caption, so a caption changed in
        // one place alone would leave its boxes on no page.
        for (const domains::DescriptionBox& b : d.descriptionBoxes)
            if (b.page == tabCaption(tab))
                boxes << b;
        domains::layDescriptionBoxes(page, v, boxes, source, menu_);
        // The first page gives its spare height to the staff and equipment lists; the other pages
        // end in a stretch that keeps their boxes at the top.
        if (tab == OpisZakladu) {
            const domains::ScopeLists lists = domains::scopeLists(page);
            staff_ = lists.staff;
            equipment_ = lists.equipment;
            v->addLayout(lists.layout, 1);
        } else {
            v->addStretch();
        }
        tabs_->addTab(page, tabCaption(tab));
    }

    sources_ = new kit::forms::DbGrid(tabs_);
    sources_->setObjectName(QStringLiteral("SiatkaZrodel"));
    // Rows are typed straight into the grid; Zatwierdz posts them and Cofnij drops them.
    sources_->setReadOnly(false);
    sources_->horizontalHeader()->setStyleSheet(kYellowTitles);
    sources_->setDataSource(&domains::sourceOf(kSources));
    sources_->setColumns({GridColumn("ZrudloHalasu", "Źródło hałasu", 220),
                          GridColumn("CzasPracy", "Czas pracy źródła hałasu", 160),
                          GridColumn("Charakterystyka", "Opis źródła hałasu", 360)});
    tabs_->addTab(sources_, tabCaption(Zrodla));

    points_ = new kit::forms::DbGrid(tabs_);
    points_->setObjectName(QStringLiteral("SiatkaPunktow"));
    points_->setReadOnly(false);
    points_->horizontalHeader()->setStyleSheet(kYellowTitles);
    points_->setStripeColour(KolorWierszaSiatki);
    points_->setDataSource(&domains::sourceOf(kPoints));
    points_->setColumns(pointColumns());
    points_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the viewport, not of the whole grid; mapping it
    // from the grid would shift the menu by the header.
    connect(points_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(points_->viewport()->mapToGlobal(at)); });
    // A double click runs the same step as the results button, including its check and its post.
    connect(points_, &kit::forms::DbGrid::recordDoubleClicked, this, &W::WprowadzWyniki);
    tabs_->addTab(points_, tabCaption(Punkty));

    // Results belong to a point, so their button is offered on the points tab alone.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { results_->setVisible(tab == Punkty); });
    // Needs the description open and both grid tabs added. A line that has no description yet
    // starts with the description pages only.
    showRows(!description().isEmpty());
    tabs_->setCurrentIndex(OpisZakladu);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(tabs_, 1);
    resize(980, 640);
}

EmissionDescriptionWindow::~EmissionDescriptionWindow()
{
    // The data module may already be gone when the program shuts down, and then there is nothing
    // left to close.
    if (!DataModule4)
        return;
    DataModule& dm = *DataModule4;
    // Sources and points are closed before the description they belong to, the reverse of the
    // order in which they were opened.
    for (kit::db::Dataset* set : {static_cast<kit::db::Dataset*>(&sources()), static_cast<kit::db::Dataset*>(&points()),
                                  static_cast<kit::db::Dataset*>(&description()),
                                  static_cast<kit::db::Dataset*>(&dm.TWyposZlec),
                                  static_cast<kit::db::Dataset*>(&dm.TPersonelZlec),
                                  static_cast<kit::db::Dataset*>(&dm.QPersonelZlec),
                                  static_cast<kit::db::Dataset*>(&dm.QWyposZlec)})
        set->close();
}

// Looked up by name at each call, so no pointer to a table is kept in the window. DataModule4 must
// exist; the same holds for sources and points.
kit::db::Table& EmissionDescriptionWindow::description() const
{
    return DataModule4->DatasetNamed(kDescription);
}

kit::db::Table& EmissionDescriptionWindow::sources() const
{
    return DataModule4->DatasetNamed(kSources);
}

kit::db::Table& EmissionDescriptionWindow::points() const
{
    return DataModule4->DatasetNamed(kPoints);
}

bool EmissionDescriptionWindow::tabShown(int tab) const
{
    return tabs_->isTabVisible(tab);
}

// Hides the tabs without removing them, so the indexes of the pages do not change and the grids
// stay bound.
void EmissionDescriptionWindow::showRows(bool shown)
{
    tabs_->setTabVisible(Zrodla, shown);
    tabs_->setTabVisible(Punkty, shown);
}

// Used when no description is left, after a cancelled entry or a deletion. The cursor goes to the
// first field to fill in.
void EmissionDescriptionWindow::backToStart()
{
    showRows(false);
    tabs_->setCurrentIndex(OpisZakladu);
    if (kit::forms::DbEdit* first = Pole(QStringLiteral("DataBadan")))
        first->setFocus();
}

// Gives null for a name no button has.
QToolButton* EmissionDescriptionWindow::ButtonNamed(const QString& name) const
{
    return findChild<QToolButton*>(name);
}

// A date field wraps its own edit box, so it is tried first and its inner editor returned; other
// fields are found directly by field name. The result is null when the window has no such field,
// which backToStart checks.
kit::forms::DbEdit* EmissionDescriptionWindow::Pole(const QString& field) const
{
    if (auto* date = DateField(field))
        return date->edit();
    return findChild<kit::forms::DbEdit*>(field);
}

kit::forms::DbDateField* EmissionDescriptionWindow::DateField(const QString& field) const
{
    return findChild<kit::forms::DbDateField*>(field);
}

kit::forms::DbMemo* EmissionDescriptionWindow::Memo(const QString& field) const
{
    return findChild<kit::forms::DbMemo*>(field);
}

void EmissionDescriptionWindow::Zatwierdz()
{
    // The text being typed belongs to the record before it is posted.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    const int tab = tabs_->currentIndex();
    // Any tab other than the two grids means the description, since all its pages edit one record.
    kit::db::Table& t = tab == Zrodla ? sources() : tab == Punkty ? points() : description();
    // A post that fails ends the method here, with the record still open for correction if the
    // table keeps it so.
    if (!reported([&] {
            if (domains::editing(t))
                t.post();
        }))
        return;
    if (tab <= WarunkiBadan)
        showRows(true);
}

// Cancels the record of the current tab only; edits on the other tabs are kept.
void EmissionDescriptionWindow::Cofnij()
{
    const int tab = tabs_->currentIndex();
    if (tab == Zrodla) {
        sources().cancel();
        return;
    }
    if (tab == Punkty) {
        points().cancel();
        return;
    }
    description().cancel();
    // Cancelling a description that was never saved leaves the table empty, and its sources and
    // points would then have no parent.
    if (description().isEmpty())
        backToStart();
}

void EmissionDescriptionWindow::Dodaj()
{
    const int tab = tabs_->currentIndex();
    // There is one description per line, so adding applies to the two grids alone.
    if (tab != Zrodla && tab != Punkty)
        return;
    kit::forms::DbGrid* grid = tab == Zrodla ? sources_ : points_;
    // The new row is only started here and is stored by a later post.
    reported([&] { (tab == Zrodla ? sources() : points()).append(); });
    grid->focusFirstEditableCell();
}

void EmissionDescriptionWindow::Usun()
{
    const int tab = tabs_->currentIndex();
    // True for the first answer alone, so closing the question any other way deletes nothing.
    auto ask = [](const QString& text) { return PokazKomunikat(text, 2, QStringLiteral("Tak")) == 1; };
    if (tab == Zrodla || tab == Punkty) {
        kit::db::Table& t = tab == Zrodla ? sources() : points();
        // A first row still being typed may not count as a record, so an edit in progress also
        // makes the row removable.
        if (t.isEmpty() && !domains::editing(t))
            return;
        if (ask(tab == Zrodla ? QStringLiteral("Czy na pewno chcesz usunąć źródło hałasu.")
                              : QStringLiteral("Czy na pewno chcesz usunąć punkt pomiarowy i związane z nim wyniki "
                                               "badań.")))
            reported([&] { t.remove(); });
        return;
    }
    kit::db::Table& t = description();
    if (t.isEmpty() && !domains::editing(t))
        return;
    // The whole description takes two confirmations, because the results go with it; a source or a
    // point takes one.
    if (!ask(QStringLiteral("Czy na pewno chcesz usunąć opis i wszystkie związane z nim dane jak wyniki badań "
                            "(wszystkie wyniki badań).")))
        return;
    if (!ask(QStringLiteral("Jesteś pewien że chcesz usunąć dane !!!")))
        return;
    // The description's rows being typed go with it.
    for (kit::db::Table* rows : {&sources(), &points()})
        if (domains::editing(*rows))
            rows->cancel();
    reported([&] { t.remove(); });
    // The table is asked and not the outcome of the step: if the removal failed, the description
    // is still there and its tabs stay visible.
    if (t.isEmpty())
        backToStart();
}

void EmissionDescriptionWindow::Kopiuj()
{
    // The copy is a callback of the descriptor and may be unset, in which case the button does
    // nothing.
    if (!hz().copyDescription)
        return;
    // Wybrano becomes 1 when EmissionCopyWindow has committed a paste. That paste may have created
    // the first description of the line, so the two grid tabs are shown; after a cancelled copy
    // they stay as they were.
    if (reported([] { hz().copyDescription(); }) && Wybrano == 1)
        showRows(true);
}

void EmissionDescriptionWindow::Drukuj()
{
    if (hz().printProtocol)
        reported([] { hz().printProtocol(); });
}

void EmissionDescriptionWindow::Sprawozdanie()
{
    // Nothing is posted before: the report reads the records as the window holds them.
    if (openEmissionReport)
        reported([] { openEmissionReport(); });
}

void EmissionDescriptionWindow::WprowadzWyniki()
{
    kit::db::Table& p = points();
    // A point being typed is enough to go on, since it is posted below.
    if (p.isEmpty() && !domains::editing(p)) {
        PokazKomunikat(QStringLiteral("Wprowadź punkty pomiarowe, a następnie dodaj wyniki."), 1,
                       QStringLiteral("Zamknij"));
        return;
    }
    // Leaving the cell hands over its text, which would otherwise miss the post.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    // The point has to be stored before results can refer to it; when the post fails, the results
    // window is not opened.
    if (!reported([&] {
            if (domains::editing(p))
                p.post();
        }))
        return;
    if (hz().openResults)
        reported([] { hz().openResults(); });
}

void EmissionDescriptionWindow::Pomoc()
{
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\EmisjaHalasu.pdf")));
}

kit::db::Dataset* EmissionDescriptionWindow::GuardedDataset()
{
    return &description();
}

// Names the grids' tables as well as the description, so that unsaved rows on a tab out of sight
// are covered too.
QList<kit::db::Dataset*> EmissionDescriptionWindow::guardedDatasets()
{
    return {&description(), &sources(), &points()};
}

void EmissionDescriptionWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first. The staff and equipment lists are posted only if it lets the
    // window close, and when that post fails the event is ignored, so the window stays open with
    // the entries still in it.
    EditWindow::closeEvent(event);
    if (event->isAccepted() && !domains::postScopeLists())
        event->ignore();
}

}  // namespace emission

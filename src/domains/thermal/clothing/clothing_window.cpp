/*
 * Builds the window in its constructor, binding labels, memos and grids to two shared tables of
 * DataModule4, the workplace record and the garment rows, and to a read-only catalogue table that
 * the window owns. WprowadzNowy copies the current catalogue row into a new garment row; Oblicz
 * gathers the garments' Clo values, hands them to the calculation and posts four results to the
 * workplace record, which the result labels are bound to. Garments need a saved workplace record
 * first, so the button and the garment grid both go through garmentsMayBeEntered. The constructor
 * opens the catalogue and the garments, and the destructor closes them.
 */
#include "domains/thermal/clothing/clothing_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/calculation_frame.h"
#include "domains/description_copy_window.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/clothing/clothing_calc.h"
#include "domains/thermal/clothing/clothing_domain.h"
#include "domains/uncertainty_calc.h"
#include "domains/workplace_description_window.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"
#include "kit/os/documents.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace thermal::clothing {

namespace {

using kit::forms::NavigatorButton;

// The body-part codes of the catalogue with their buttons, "Wszystko" last.
const struct {
    // Compared with CzescCiala when filtering, and also the tail of the button's object name. The
    // empty code stands for no filter.
    const char* code;
    const char* caption;
} kFilters[] = {
    {"G", "Głowa"}, {"T", "Tułów"}, {"D", "Ręce"}, {"N", "Nogi"}, {"S", "Stopy"}, {"Z", "Zestawy"}, {"", "Wszystko"},
};

// Looked up by name on each call, so no pointer into DataModule4 is kept that could outlive it.
kit::db::Table& workplace()
{
    return DataModule4->DatasetNamed(QStringLiteral("TCloZlecenie"));
}
kit::db::Table& garments()
{
    return DataModule4->DatasetNamed(QStringLiteral("TCloWyniki"));
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The field name doubles as the object name, so a label can be found by the field it shows. The
// text comes from the workplace record through the data source; nothing in this window writes it
// directly.
kit::forms::DbLabel* resultLabel(const QString& field, QWidget* parent)
{
    auto* l = new kit::forms::DbLabel(parent);
    l->setObjectName(field);
    l->setDataSource(&domains::sourceOf(QStringLiteral("TCloZlecenie")));
    l->setDataField(field);
    l->setMinimumWidth(50);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Shows one field of the current row over about three text lines, for descriptions longer than
// their grid column. It is disabled, so the text can be read here but not typed over.
kit::forms::DbMemo* disabledMemo(kit::db::DataSource& source, const QString& field, QWidget* parent)
{
    auto* memo = new kit::forms::DbMemo(parent);
    memo->setObjectName(QStringLiteral("Memo") + field);
    memo->setDataSource(&source);
    memo->setDataField(field);
    memo->setEnabled(false);
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 3 + 8);
    return memo;
}

// `OblNiepRozsz` of the scope line's method; 0, which marks "(+", when it cannot be read.
int reportingMode()
{
    // Opened just for this one read and closed again on both paths, since the close stands after
    // the catch. A failure leaves `mode` at its initial 0.
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    int mode = 0;
    try {
        method.open();
        mode = method.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    } catch (const std::exception&) {
        // The marks then read "(+"; "Oblicz" reports the method that cannot be read.
    }
    method.close();
    return mode;
}

}  // namespace

// `catalogueSource_` takes the address of `catalogue_`, so the table must stay declared before the
// source in the class: members are initialised in declaration order and destroyed in reverse.
ClothingWindow::ClothingWindow(QWidget* parent)
    : EditWindow(parent), catalogue_(DataModule4->Database1, QStringLiteral("O_CLOW")), catalogueSource_(&catalogue_)
{
    setObjectName(QStringLiteral("TForm93"));
    setWindowTitle(QStringLiteral("Izolacyjność cieplna odzieży - wyniki oceny"));
    catalogue_.setName(QStringLiteral("TCLO"));
    // The catalogue is reference data; a chosen garment is copied out of it, and the user's
    // changes go to the copy.
    catalogue_.setReadOnly(true);
    kit::db::DataSource& source = domains::sourceOf(QStringLiteral("TCloZlecenie"));

    // Toolbar.
    auto* bar = new QHBoxLayout;
    bar->addWidget(SaveNavigator(source, this));
    copy_ = new QPushButton(QStringLiteral("Kopiuj opis"), this);
    copy_->setToolTip(QStringLiteral("Kopiuj opis stanowiska"));
    QFont bold = copy_->font();
    bold.setBold(true);
    copy_->setFont(bold);
    connect(copy_, &QPushButton::clicked, this, &ClothingWindow::KopiujOpis);
    bar->addWidget(copy_);
    bar->addStretch();
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    bar->addWidget(close_);
    auto* help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    help->setObjectName(QStringLiteral("Pomoc"));
    help->setToolTip(QStringLiteral("Pomoc"));
    connect(help, &QPushButton::clicked, this, &ClothingWindow::Pomoc);
    bar->addWidget(help);

    // Description beside the staff.
    using domains::DescriptionBox;
    auto* boxes = new QVBoxLayout;
    domains::layDescriptionBoxes(
        this, boxes,
        {domains::requiredBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), DescriptionBox::Kind::Date,
                              false),
         domains::requiredBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"),
                              DescriptionBox::Kind::Date, true),
         domains::requiredBox(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), DescriptionBox::Kind::Text,
                              false),
         domains::requiredBox(QStringLiteral("Miejsce badań"), QStringLiteral("MiejscePomiarow"),
                              DescriptionBox::Kind::Text, false)},
        source, nullptr);
    boxes->addStretch();
    const domains::ScopeLists staff = domains::scopeLists(this, false);
    staffGrid_ = staff.staff;
    auto* top = new QHBoxLayout;
    top->addLayout(boxes, 3);
    top->addLayout(staff.layout, 2);

    // The result line.
    const QString mark = domains::uncertaintyMark(reportingMode());
    // The mark is worked out once, while the window is built. A reporting mode changed later shows
    // up when the window is next created.
    auto* results = new QHBoxLayout;
    results->addWidget(boldLabel(QStringLiteral("Wyznaczone Icl "), this));
    // Adds the mark at the current end of the result line, so it has to be called between a value
    // and its uncertainty. Both labels are also kept in `marks_` for UncertaintyMarks.
    auto addMark = [&] {
        QLabel* l = boldLabel(mark, this);
        marks_ << l;
        results->addWidget(l);
    };
    results->addWidget(resultLabel(QStringLiteral("CLO"), this));
    addMark();
    results->addWidget(resultLabel(QStringLiteral("UCLO"), this));
    results->addWidget(boldLabel(QStringLiteral(") [clo]"), this));
    results->addSpacing(16);
    results->addWidget(resultLabel(QStringLiteral("CLOSI"), this));
    addMark();
    results->addWidget(resultLabel(QStringLiteral("UCLOSI"), this));
    results->addWidget(boldLabel(QStringLiteral(") [m<sup>2</sup> KW<sup>-1</sup>]"), this));
    results->addStretch();

    // The catalogue.
    auto* catalogueBox = new QGroupBox(QStringLiteral("Izolacyjność cieplna elementów odzieży i zestawy [clo]"), this);
    auto* catalogueLayout = new QVBoxLayout(catalogueBox);
    auto* filterLine = new QHBoxLayout;
    filters_ = new QButtonGroup(this);
    // Checking one button releases the one checked before, so the code elsewhere only has to check
    // the wanted button.
    filters_->setExclusive(true);
    for (const auto& f : kFilters) {
        const QString code = QString::fromLatin1(f.code);
        auto* b = new QToolButton(catalogueBox);
        // FilterButton rebuilds this same name to find the button again; the two expressions must
        // change together.
        b->setObjectName(QStringLiteral("Filtr") + (code.isEmpty() ? QStringLiteral("Wszystko") : code));
        b->setText(QString::fromUtf8(f.caption));
        b->setCheckable(true);
        b->setAutoRaise(false);
        filters_->addButton(b);
        filterLine->addWidget(b);
        // The code is captured by value because the loop variable is gone when the click comes.
        // `clicked` is not emitted by setChecked, so the setChecked inside Filtruj does not call
        // it again.
        connect(b, &QToolButton::clicked, this, [this, code] { Filtruj(code); });
    }
    filterLine->addStretch();
    catalogueLayout->addLayout(filterLine);
    catalogueGrid_ = new kit::forms::DbGrid(catalogueBox);
    catalogueGrid_->setObjectName(QStringLiteral("SiatkaKatalogu"));
    catalogueGrid_->setReadOnly(true);
    catalogueGrid_->setStripeColour(KolorWierszaSiatki);
    catalogueGrid_->setDataSource(&catalogueSource_);
    catalogueGrid_->setColumns(
        {kit::forms::GridColumn(QStringLiteral("Okreslenie"), QStringLiteral("Określenie części odzieży"), 310),
         kit::forms::GridColumn(QStringLiteral("CloW"), QStringLiteral("Icl [clo]"), 69)});
    catalogueLayout->addWidget(catalogueGrid_, 1);
    // Bound to the same source as the grid above it, so it follows the grid's current row.
    catalogueMemo_ = disabledMemo(catalogueSource_, QStringLiteral("Okreslenie"), catalogueBox);
    catalogueLayout->addWidget(catalogueMemo_);

    // "Wprowadź nowy" and "Oblicz" between the catalogue and the garments.
    auto* actions = new QVBoxLayout;
    actions->addStretch();
    add_ = new QPushButton(QStringLiteral("Wprowadź nowy"), this);
    add_->setObjectName(QStringLiteral("WprowadzNowy"));
    add_->setToolTip(QStringLiteral("Wprowadź wybrany element odzieży"));
    connect(add_, &QPushButton::clicked, this, &ClothingWindow::WprowadzNowy);
    actions->addWidget(add_);
    calculate_ = new QPushButton(QStringLiteral("Oblicz"), this);
    calculate_->setObjectName(QStringLiteral("Oblicz"));
    calculate_->setToolTip(QStringLiteral("Wykonaj obliczenia"));
    connect(calculate_, &QPushButton::clicked, this, &ClothingWindow::Oblicz);
    actions->addWidget(calculate_);
    actions->addStretch();

    // The garments of the workplace.
    auto* garmentBox = new QGroupBox(this);
    auto* garmentLayout = new QVBoxLayout(garmentBox);
    auto* garmentNavigator = new kit::forms::DbNavigator(garmentBox);
    garmentNavigator->setObjectName(QStringLiteral("NawigatorOdziezy"));
    garmentNavigator->setDataSource(&domains::sourceOf(QStringLiteral("TCloWyniki")));
    // No insert button is offered: a new garment starts from "Wprowadź nowy" or from the grid, and
    // both ask garmentsMayBeEntered.
    garmentNavigator->setVisibleButtons({NavigatorButton::Delete, NavigatorButton::Post, NavigatorButton::Cancel});
    garmentNavigator->setHint(NavigatorButton::Delete, QStringLiteral("Usuń bieżący rekord"));
    garmentNavigator->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"));
    garmentNavigator->setHint(NavigatorButton::Cancel, QStringLiteral("Cofnij zmiany w bieżącym rekordzie"));
    garmentLayout->addWidget(garmentNavigator, 0, Qt::AlignLeft);
    garmentGrid_ = new kit::forms::DbGrid(garmentBox);
    garmentGrid_->setObjectName(QStringLiteral("SiatkaOdziezy"));
    garmentGrid_->setReadOnly(false);
    garmentGrid_->setDataSource(&domains::sourceOf(QStringLiteral("TCloWyniki")));
    garmentGrid_->setColumns(
        {kit::forms::GridColumn(QStringLiteral("Odziez"), QStringLiteral("Określenie odzieży"), 157),
         kit::forms::GridColumn(QStringLiteral("Clo"), QStringLiteral("Icl [clo]"))});
    garmentGrid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: yellow; }"));
    // Applies the same precondition to entry straight into the grid as WprowadzNowy does to its
    // button. The box is looked up when the check runs, and a refusal for want of a saved record
    // puts the focus on the examination date.
    new domains::EnterFirst(garmentGrid_, [this] { return garmentsMayBeEntered(Pole(QStringLiteral("DataBadan"))); });
    garmentLayout->addWidget(garmentGrid_, 1);
    garmentMemo_ = disabledMemo(domains::sourceOf(QStringLiteral("TCloWyniki")), QStringLiteral("Odziez"), garmentBox);
    garmentLayout->addWidget(garmentMemo_);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(catalogueBox, 3);
    bottom->addLayout(actions);
    bottom->addWidget(garmentBox, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(top);
    layout->addLayout(results);
    layout->addLayout(bottom, 1);

    Wybrano = 0;
    // Opened after the controls are bound. The destructor closes these same two tables; the
    // workplace table is neither opened nor closed by this window.
    catalogue_.open();
    garments().open();
    // The empty code finds the "Wszystko" button. Checking it does not run Filtruj, and needs not
    // to, because no filter has been set on the catalogue yet.
    FilterButton({})->setChecked(true);
    resize(900, 600);
    kit::forms::fitToGrids(*this);
}

// The garment table belongs to DataModule4, which may already be gone when the window is
// destroyed, hence the test. The catalogue is a member and still exists here.
ClothingWindow::~ClothingWindow()
{
    if (DataModule4)
        garments().close();
    catalogue_.close();
}

// Searches the children by object name, nested ones included, as the buttons sit inside the
// catalogue box. An unknown code gives null, so callers with a code of their own must test the
// result.
QToolButton* ClothingWindow::FilterButton(const QString& code) const
{
    return findChild<QToolButton*>(QStringLiteral("Filtr") + (code.isEmpty() ? QStringLiteral("Wszystko") : code));
}

kit::forms::DbEdit* ClothingWindow::Pole(const QString& field) const
{
    return domains::laidBox(*this, field);
}

// Finds the date control by its field name; null when the window has no such date field.
kit::forms::DbDateField* ClothingWindow::DateField(const QString& field) const
{
    return findChild<kit::forms::DbDateField*>(field);
}

// Serves both a click and a call from code. In the second case the button has to be checked here,
// or the pressed button would not match the rows shown.
void ClothingWindow::Filtruj(const QString& code)
{
    if (QToolButton* b = FilterButton(code))
        b->setChecked(true);
    try {
        // Clearing switches filtering off before the condition is emptied; setting stores the
        // condition before switching it on. Filtering is thus never switched on with a missing or
        // stale condition. Code "G" leaves the rows whose CzescCiala equals "G".
        if (code.isEmpty()) {
            catalogue_.setFiltered(false);
            catalogue_.setFilter({});
        } else {
            catalogue_.setFilter(kit::db::Filter::equals(QStringLiteral("CzescCiala"), code));
            catalogue_.setFiltered(true);
        }
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

// Saves a workplace record that is being edited, then makes sure there is one at all. It can
// therefore write to the database even though it reads like a plain question.
bool ClothingWindow::garmentsMayBeEntered(QWidget* focusOnRefusal)
{
    kit::db::Table& w = workplace();
    if (domains::editing(w)) {
        try {
            w.post();
        } catch (const std::exception&) {
            // The database's own message is replaced by one that tells the user what to fill in.
            // The record stays unsaved and the focus is not moved on this path.
            kit::forms::reportError(kit::Error(QStringLiteral(
                "Błąd zapisu opisu stanowiska i miejsca pomiarów. Wypełnij pola wymagane (oznaczone gwiazdką) i "
                "zatwierdź wprowadzone dane, a następnie wprowadź elementy odzieży.")));
            return false;
        }
    }
    // An empty table, or a record still being inserted, offers no saved workplace for the garments
    // to belong to.
    if (w.isEmpty() || w.state() == kit::db::DatasetState::Insert) {
        // The focus is moved before the message is shown. Null is allowed and leaves it where it
        // was.
        if (focusOnRefusal)
            focusOnRefusal->setFocus();
        kit::forms::reportError(kit::Error(QStringLiteral(
            "Wprowadź opis stanowiska, miejsca pomiarów i zatwierdź rekord, a następnie wprowadź elementy odzieży.")));
        return false;
    }
    return true;
}

void ClothingWindow::WprowadzNowy()
{
    // On refusal nothing has been appended, and the message is already on the screen.
    if (!garmentsMayBeEntered(catalogueGrid_))
        return;
    try {
        kit::db::Table& rows = garments();
        // The description and the value are copied, so the garment row can be changed without
        // touching the catalogue. The row is not posted here: the user can still adjust it, then
        // confirm or cancel it with the navigator.
        rows.append();
        rows.setValue(QStringLiteral("Odziez"), catalogue_.fieldByName(QStringLiteral("Okreslenie")).value());
        rows.setValue(QStringLiteral("Clo"), catalogue_.fieldByName(QStringLiteral("CloW")).value());
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void ClothingWindow::Oblicz()
{
    // The cell being typed in writes its text first.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    // Only describes the run; the lambdas are called from domains::Oblicz on the last line, while
    // this local object and the window are both alive.
    domains::Calculation c;
    c.results = &garments();
    c.workplace = &workplace();
    // Each press recomputes without asking.
    c.evaluated = [] { return false; };
    // An empty DataCheck: this window adds no findings of its own before the calculation.
    c.check = [] { return domains::DataCheck{}; };
    c.pending = {&workplace()};
    c.noRowsText = QStringLiteral("Wprowadź elementy odzieży przed wykonaniem obliczeń.");
    c.computeAndPost = [](const domains::MethodBlock& method) {
        // An empty cell stays an empty optional, not 0.0, and keeps its place, so the calculation
        // can tell a missing value from a real zero and name its row. Cells 0.3, empty, 0.05
        // become {0.3, nullopt, 0.05}.
        std::vector<std::optional<double>> clo;
        for (const QVariantList& row : domains::rowValues(garments(), {QStringLiteral("Clo")}))
            clo.push_back(row.value(0).isNull() ? std::nullopt : std::optional<double>(row.value(0).toDouble()));
        // The name must be qualified: inside the class a plain `Oblicz` finds the member function
        // and hides the one of the namespace.
        const Result r = thermal::clothing::Oblicz(clo, method);
        // The four results go to the workplace record in one call, after the calculation has
        // returned. If it throws, the earlier results are left as they were.
        domains::postValues(workplace(), {{QStringLiteral("CLO"), r.CLO},
                                          {QStringLiteral("UCLO"), r.UCLO},
                                          {QStringLiteral("CLOSI"), r.CLOSI},
                                          {QStringLiteral("UCLOSI"), r.UCLOSI}});
    };
    // Turns an error in a garment row into a place the user can find, using the grid's columns. An
    // error from another table gets an empty text, as this grid cannot show where it is.
    c.place = [this](const domains::CalcError& e) {
        return e.table() == garments().tableName() ? domains::gridPlace(garmentGrid_->columns(), {}, e) : QString();
    };
    domains::Oblicz(c);
}

void ClothingWindow::KopiujOpis()
{
    try {
        domains::CopyWorkplaceDescription();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void ClothingWindow::Pomoc()
{
    // A missing help file is not reported.
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Clo.pdf")));
}

// The workplace is the main record that the base window guards; guardedDatasets adds the garment
// row to it.
kit::db::Dataset* ClothingWindow::GuardedDataset()
{
    return &workplace();
}

QList<kit::db::Dataset*> ClothingWindow::guardedDatasets()
{
    return {&workplace(), &garments()};
}

// The base class decides first. If it refuses to close, the staff lists are left alone; they are
// posted only once closing has been accepted, and can still call it off.
void ClothingWindow::closeEvent(QCloseEvent* event)
{
    EditWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A staff row without its name keeps the window open.
    if (!domains::postScopeLists(false))
        event->ignore();
}

}  // namespace thermal::clothing

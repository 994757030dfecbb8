/*
 * Shows the lighting norms and, below them, the points of the selected norm, either to edit them
 * or to pick one for the result row being filled in. Both uses share one window: the mode decides
 * whether the tables are writable, which navigator buttons exist and whether the pick button is
 * visible. The outcome travels through Wybrano, which is 0 until Wprowadz has copied a requirement
 * and sets it to 1; closeEvent turns it into the dialog result and pickRequirement into its return
 * value. Every way of closing leads through closeEvent, which can refuse while a row is unsaved.
 */
#include "domains/physical/lighting/lighting_requirements_window.h"

#include "core/data_module.h"
#include "core/edit_window.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/domain_descriptor.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"
#include "kit/forms/window_size.h"
#include "kit/os/documents.h"
#include "lab/record_navigator.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lighting {

namespace {

using kit::forms::NavigatorButton;

const QString tablesTable = QStringLiteral("O_OSWIETLENIE_TAB");
const QString pointsTable = QStringLiteral("O_OSWIETLENIE_POLE");
const QString pointsLink = QStringLiteral("NumerTAB");

QLabel* boldTitle(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Moving between records is allowed in both modes; the buttons that change data are added for Edit
// alone, in line with the read-only flags set in the constructor.
QList<NavigatorButton> navigatorButtons(LightingRequirementsWindow::Mode mode)
{
    QList<NavigatorButton> buttons{NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                   NavigatorButton::Last};
    if (mode == LightingRequirementsWindow::Mode::Edit)
        buttons << NavigatorButton::Insert << NavigatorButton::Delete << NavigatorButton::Post << NavigatorButton::Cancel;
    return buttons;
}

}  // namespace

// The order matters: the tables are configured and linked first, then the controls are attached to
// their sources, and only at the end are the tables opened.
LightingRequirementsWindow::LightingRequirementsWindow(Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      TTabele(DataModule4->Database1, tablesTable),
      TPunkty(DataModule4->Database1, pointsTable),
      mode_(mode)
{
    setObjectName(QStringLiteral("TForm49"));
    setWindowTitle(QStringLiteral("Wykaz wymagań oświetleniowych"));
    // Starts as not chosen, so closing by any way other than the pick button counts as a refusal.
    Wybrano = 0;
    const bool editable = mode_ == Mode::Edit;

    TTabele.setName(QStringLiteral("TTabele"));
    TPunkty.setName(QStringLiteral("TPunkty"));
    // Links the points to the selected table: NumerTAB of a point is matched with NumerRec of the
    // current table, so moving in the upper grid changes the contents of the lower one.
    TPunkty.setIndexName(QStringLiteral("NumerTAB"));
    TPunkty.setMasterSource(&DSTabele);
    TPunkty.setMasterFields(QStringLiteral("NumerRec"));
    TTabele.setReadOnly(!editable);
    TPunkty.setReadOnly(!editable);
    // A table goes with its points, in the delete's own transaction.
    TTabele.beforeDelete = [](kit::db::Dataset& t) {
        // Runs before the delete, while the current record can still supply NumerRec. The key is
        // bound as a parameter; without this statement the points would stay behind with no table
        // to reach them by.
        t.database().execute(QStringLiteral("DELETE FROM O_OSWIETLENIE_POLE WHERE NumerTAB = :t"),
                             {{QStringLiteral("t"), t.fieldByName(QStringLiteral("NumerRec")).value()}});
    };

    tablesNavigator_ = RecordNavigator(DSTabele, navigatorButtons(mode_), this);
    tablesNavigator_->setObjectName(QStringLiteral("NawigatorTabel"));
    auto* help = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    help->setToolTip(QStringLiteral("Pomoc"));
    connect(help, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\PodstawyPrawne.pdf"))); });
    pick_ = new QPushButton(QStringLiteral("Wprowadź"), this);
    pick_->setObjectName(QStringLiteral("Wprowadz"));
    pick_->setToolTip(QStringLiteral("Zamknij formularz i przepisz  wybrany rekord."));
    QFont bold = pick_->font();
    bold.setBold(true);
    pick_->setFont(bold);
    // Hidden when editing, where there is no result row to copy into.
    pick_->setVisible(!editable);
    connect(pick_, &QPushButton::clicked, this, &LightingRequirementsWindow::Wprowadz);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, [this] {
        // Has to precede close(), because closeEvent reads it during that call.
        Wybrano = 0;
        close();
    });

    tablesGrid_ = new kit::forms::DbGrid(this);
    tablesGrid_->setObjectName(QStringLiteral("SiatkaTabel"));
    tablesGrid_->setDataSource(&DSTabele);
    tablesGrid_->setColumns({{QStringLiteral("Tabela"), QStringLiteral("Numer normy i tabeli"), 640}});
    tablesGrid_->setReadOnly(!editable);
    tablesGrid_->setStripeColour(KolorWierszaSiatki);

    pointsNavigator_ = RecordNavigator(DSPunkty, navigatorButtons(mode_), this);
    pointsNavigator_->setObjectName(QStringLiteral("NawigatorPunktow"));
    pointsGrid_ = new kit::forms::DbGrid(this);
    pointsGrid_->setObjectName(QStringLiteral("SiatkaPunktow"));
    pointsGrid_->setDataSource(&DSPunkty);
    pointsGrid_->setColumns({{QStringLiteral("Okreslenie"), QStringLiteral("Punkt normy (strefa, zadanie, czynność)"), 480},
                             {QStringLiteral("Natezenie"), QStringLiteral("Em [lx]"), 70},
                             {QStringLiteral("Rownomiernosc"), QStringLiteral("Uo"), 70}});
    pointsGrid_->setReadOnly(!editable);
    pointsGrid_->setStripeColour(KolorWierszaSiatki);

    // The frame becomes the parent of the grid and of the bar's widgets when they enter its
    // layout. Stretch 1 gives the grid all the spare height.
    auto panel = [this](const QString& title, QLayout* bar, QWidget* grid) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* v = new QVBoxLayout(frame);
        v->addWidget(boldTitle(title, frame));
        v->addLayout(bar);
        v->addWidget(grid, 1);
        return frame;
    };
    // Created without a parent; the bar is owned once panel adds it to the layout of its frame.
    auto* upperBar = new QHBoxLayout;
    upperBar->addWidget(tablesNavigator_);
    upperBar->addStretch();
    upperBar->addWidget(help);
    upperBar->addWidget(pick_);
    upperBar->addWidget(close_);
    auto* lowerBar = new QHBoxLayout;
    lowerBar->addWidget(pointsNavigator_);
    lowerBar->addStretch();
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 against 2: of 300 spare pixels the norms get 100 and the points 200.
    layout->addWidget(panel(QStringLiteral("Norma i tabela normy"), upperBar, tablesGrid_), 1);
    layout->addWidget(panel(QStringLiteral("Numer referencyjny (strefa, zadanie, czynność)"), lowerBar, pointsGrid_), 2);
    resize(720, 560);
    // Comes after the columns and the layout are in place, as it sizes the window by the grids.
    kit::forms::fitToGrids(*this);

    // The master opens before the detail that depends on its current record; the destructor closes
    // them in reverse.
    TTabele.open();
    TPunkty.open();
    // Typing goes to the norms, never to a button that a space would press.
    tablesGrid_->focusFirstEditableCell();
}

// The pointer is reset only if it still refers to this window, so another instance is not lost.
LightingRequirementsWindow::~LightingRequirementsWindow()
{
    TPunkty.close();
    TTabele.close();
    if (Form49 == this)
        Form49 = nullptr;
}

// Copies the current norm and point into the current row of TOswWyniki and closes. The row is not
// posted here: it stays in editing, and saving it is left to the results window.
void LightingRequirementsWindow::Wprowadz()
{
    // Without a norm there is nothing to copy; the window stays open and Wybrano keeps its 0.
    if (TTabele.isEmpty())
        return;
    try {
        // A row already being edited or inserted is used as it is, so values typed before the
        // picker was opened are kept.
        kit::db::Table& row = DataModule4->DatasetNamed(QStringLiteral("TOswWyniki"));
        if (!domains::editing(row))
            row.edit();
        // Texts longer than the row's fields are cut to them; an empty number arrives as 0, and so
        // does the point of a table that has none: the norm alone is taken.
        const bool point = !TPunkty.isEmpty();
        row.setValue(QStringLiteral("NormaTyt"), TTabele.fieldByName(QStringLiteral("Tabela")).asString());
        row.setValue(QStringLiteral("Okreslenie"),
                     point ? TPunkty.fieldByName(QStringLiteral("Okreslenie")).asString() : QString());
        row.setValue(QStringLiteral("NormaE"),
                     point ? TPunkty.fieldByName(QStringLiteral("Natezenie")).asFloat() : 0.0);
        row.setValue(QStringLiteral("NormaU"),
                     point ? TPunkty.fieldByName(QStringLiteral("Rownomiernosc")).asFloat() : 0.0);
    } catch (const std::exception& e) {
        // After an error the method returns before Wybrano is set, so the window stays open and
        // nothing counts as chosen.
        kit::forms::reportError(e);
        return;
    }
    // Set only after all four fields are written, and before close(), which evaluates it.
    Wybrano = 1;
    close();
}

// The points are asked about before the norms they belong to. The second test catches a guard that
// lets the close proceed although the row is still being edited.
void LightingRequirementsWindow::closeEvent(QCloseEvent* event)
{
    // The lists close with the window: a row still being typed is saved, given up or kept open,
    // and a box closed without a button keeps it too.
    for (kit::db::Table* t : {&TPunkty, &TTabele})
        if (!CloseGuard(*t) || domains::editing(*t)) {
            event->ignore();
            return;
        }
    // The event is settled here and not passed to QDialog::closeEvent, which would call reject()
    // and so close() once more.
    setResult(Wybrano == 1 ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}

// Escape arrives here. The default would hide the dialog without a close event, so an unsaved row
// would go past the guard in closeEvent.
void LightingRequirementsWindow::reject()
{
    close();
}

// Counts points, not norms: three norms without a single point still count as empty, while one
// point under any norm is enough.
bool requirementsEmpty()
{
    auto& db = DataModule4->Database1;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM O_OSWIETLENIE_POLE")).toInt() == 0;
}

QString emptyRequirementsText()
{
    return QStringLiteral("Wykaz wymagań oświetleniowych jest pusty: laboratorium nie wprowadziło jeszcze żadnej normy "
                          "ani punktu normy. Wymagania wprowadza się w oknie głównym, w grupie PODSTAWY PRAWNE, "
                          "pozycja \"Wymagania oświetleniowe\".");
}

// True only when Wprowadz ran to its end. Wybrano is cleared first, so a choice from an earlier
// opening cannot be taken for a new one, and it is read after the window has closed, without
// touching the window itself.
bool pickRequirement()
{
    if (requirementsEmpty()) {
        PokazKomunikat(emptyRequirementsText(), 1, QStringLiteral("O.K."));
        return false;
    }
    Wybrano = 0;
    kit::forms::openModal(Form49, LightingRequirementsWindow::Mode::Pick);
    return Wybrano == 1;
}

// Opens even when the list is empty, since this is where the first norm is entered.
void editRequirements()
{
    kit::forms::openModal(Form49, LightingRequirementsWindow::Mode::Edit);
}

}  // namespace lighting

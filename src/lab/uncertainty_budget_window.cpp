/*
 * Edits the uncertainty components of one method in a grid and combines them into a single result.
 * The rows come from the table of the chosen budget, tied to the method current in Form5, which
 * must therefore exist before a window is built. Posting a row computes its standard uncertainty;
 * Oblicz then reads the posted rows and fills the two result boxes. The flag calculated_ drops
 * when rows change and rises after Oblicz, and closing with Wybrano at 1 needs it set. That close
 * copies the boxes into BuforNiepewnosci, while Wybrano at 0 leaves the buffer as it was.
 */
#include "lab/uncertainty_budget_window.h"

#include "core/glob.h"
#include "core/message_box.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/text/numbers.h"
#include "lab/methods_window.h"
#include "lab/uncertainty_budget_calc.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::db::Field;
using kit::forms::NavigatorButton;

namespace {

const QString kFillAll = QStringLiteral("Wypełnij wszystkie pola rekordu (wiersza).");

QString table(UncertaintyBudget b)
{
    switch (b) {
    case UncertaintyBudget::B: return QStringLiteral("NIEPEWNOSCI_B");
    case UncertaintyBudget::A: return QStringLiteral("NIEPEWNOSCI_A");
    case UncertaintyBudget::C: return QStringLiteral("NIEPEWNOSCI_C");
    }
    return {};
}

QString object(UncertaintyBudget b)
{
    switch (b) {
    case UncertaintyBudget::B: return QStringLiteral("TForm11");
    case UncertaintyBudget::A: return QStringLiteral("TForm12");
    case UncertaintyBudget::C: return QStringLiteral("TForm127");
    }
    return {};
}

// Keeps an empty cell distinct from a typed 0: null becomes nullopt, 0 becomes 0.0.
std::optional<double> count(const Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

bool isEditing(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

// The refusal names the row, so the user finds the component that cannot be summed.
kit::Error rowError(int row)
{
    return kit::Error(kFillAll + QStringLiteral("\nWiersz: %1").arg(row));
}

}  // namespace

UncertaintyBudgetWindow::UncertaintyBudgetWindow(UncertaintyBudget budget, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      UncertaintiesTable(Form5->TMetody.database(), table(budget))
{
    setObjectName(object(budget));
    setWindowTitle(QStringLiteral("Składowe niepewności"));
    UncertaintiesTable.setName(QStringLiteral("TNiepewnosci"));
    // A master-detail link: rows are limited to the method current in DSMetody, matched on its
    // NumerRec. It is set up before open(), so the first load is already limited.
    UncertaintiesTable.setIndexName(QStringLiteral("NumerMetody"));
    UncertaintiesTable.setMasterSource(&Form5->DSMetody);
    UncertaintiesTable.setMasterFields(QStringLiteral("NumerRec"));
    // Runs on a post from Oblicz as well as from the navigator, so the stored standard uncertainty
    // follows the row's expanded uncertainty and distribution.
    UncertaintiesTable.beforePost = [](Dataset& d) {
        const double u = lab::standardUncertainty(count(d.fieldByName(QStringLiteral("NiepewnoscRoz"))),
                                                  count(d.fieldByName(QStringLiteral("Rozklad"))), d.recNo());
        d.setValue(QStringLiteral("NiepewnoscStandartowa"), u);
    };
    // A deletion leaves no row in edit, so the stateChanged handler below would miss it; the flag
    // has to be cleared here.
    UncertaintiesTable.afterDelete = [this](Dataset&) { calculated_ = false; };
    Field& percent = UncertaintiesTable.fieldByName(QStringLiteral("WProcentach"));
    percent.onGetText = [](const Field& f, bool) { return f.isNull() ? QString() : lab::inPercentText(f.asBoolean()); };
    percent.onSetText = [](Field& f, const QString& t) { f.setValue(lab::inPercentOfText(t)); };
    Field& distribution = UncertaintiesTable.fieldByName(QStringLiteral("Rozklad"));
    distribution.onGetText = [](const Field& f, bool) { return lab::shownDistribution(count(f)).text; };
    // Text that is not among the offered distributions yields no value, and the field keeps what
    // it had.
    distribution.onSetText = [](Field& f, const QString& t) {
        if (const auto k = lab::kOfOfferedText(t))
            f.setValue(*k);
    };

    // The set has no insert button: new rows come through add_, whose Dodaj first checks for an
    // unposted row.
    navigator_ = RecordNavigator(
        UncertaintySource,
        {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next, NavigatorButton::Last,
         NavigatorButton::Delete, NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel},
        this);
    add_ = new QToolButton(this);
    add_->setText(QStringLiteral("+"));
    add_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    calculate_ = new QPushButton(QStringLiteral("Oblicz"), this);
    calculate_->setToolTip(QStringLiteral("Oblicz złożoną niepewność standardową"));
    QFont bold = calculate_->font();
    bold.setBold(true);
    calculate_->setFont(bold);
    cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel_->setToolTip(QStringLiteral("Zamknij formularz bez zapisywania."));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i wprowadź obliczoną złożoną niepewność standardową."));
    // Oblicz reports a bad row by throwing, and an exception must not leave a slot into Qt's event
    // loop; the wrapper turns it into a message.
    auto report = [](auto action) {
        return [action] {
            try {
                action();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
        };
    };
    connect(add_, &QToolButton::clicked, this, report([this] { Dodaj(); }));
    connect(calculate_, &QPushButton::clicked, this, report([this] { Oblicz(); }));
    // Wybrano must be set before close(), because closeEvent runs inside that call and reads it.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        close();
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        Wybrano = 1;
        close();
    });

    QStringList distributionNames;
    for (const auto& r : lab::distributions())
        distributionNames << r.offered;
    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(&UncertaintySource);
    grid_->setColumns(
        {{QStringLiteral("ZrodloNiepewnosci"), QStringLiteral("Źródło niepewności"), 240},
         {QStringLiteral("NiepewnoscRoz"), QStringLiteral("Niepewność rozszerzona"), 130},
         kit::forms::GridColumn(QStringLiteral("WProcentach"), QStringLiteral("Podana w"), 110)
             .setPickList({QStringLiteral("w %"), QStringLiteral("w jednostkach")}),
         kit::forms::GridColumn(QStringLiteral("Rozklad"), QStringLiteral("Rozkład"), 170)
             .setPickList(distributionNames),
         kit::forms::GridColumn(QStringLiteral("NiepewnoscStandartowa"), QStringLiteral("Niepewność standardowa"), 130)
             .setReadOnly()
             .setBackground(Qt::lightGray)});
    grid_->setReadOnly(false);
    // Any change of the rows asks for "Oblicz" again.
    connect(&UncertaintySource, &kit::db::DataSource::stateChanged, this, [this] {
        if (isEditing(UncertaintiesTable))
            calculated_ = false;
    });

    resultPercent_ = new QLineEdit(this);
    resultPercent_->setObjectName(QStringLiteral("WynikProcent"));
    resultPercent_->setReadOnly(true);
    resultUnits_ = new QLineEdit(this);
    resultUnits_->setObjectName(QStringLiteral("WynikJednostki"));
    resultUnits_->setReadOnly(true);
    units_ = new QLabel(QStringLiteral("w jednostkach"), this);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addWidget(add_);
    topRow->addWidget(calculate_);
    topRow->addStretch();
    topRow->addWidget(cancel_);
    topRow->addWidget(close_);
    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("Złożona niepewność standardowa"), this), 0, 0);
    results->addWidget(resultPercent_, 0, 1);
    results->addWidget(new QLabel(QStringLiteral("w %"), this), 0, 2);
    results->addWidget(new QLabel(QStringLiteral("Złożona niepewność standardowa"), this), 1, 0);
    results->addWidget(resultUnits_, 1, 1);
    results->addWidget(units_, 1, 2);
    results->setColumnStretch(3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(grid_, 1);
    v->addLayout(results);
    resize(820, 400);

    // Opened last, once the link, the field texts and the grid are in place. calculated_ is set
    // afterwards, so a window closed without changes counts as up to date and hands back the pair
    // given through SetResults.
    UncertaintiesTable.open();
    Wybrano = 0;
    calculated_ = true;
}

// Clears just the global pointer that names this window; the pointers of the other budgets stay
// untouched.
UncertaintyBudgetWindow::~UncertaintyBudgetWindow()
{
    UncertaintiesTable.close();
    for (UncertaintyBudgetWindow** window : {&Form11, &Form12, &Form127})
        if (*window == this)
            *window = nullptr;
}

void UncertaintyBudgetWindow::SetUnit(const QString& unit)
{
    units_->setText(unit);
}

void UncertaintyBudgetWindow::SetResults(const QString& percent, const QString& units)
{
    resultPercent_->setText(percent);
    resultUnits_->setText(units);
}

// The grid gets the focus even on refusal, which takes the user back to the row awaiting its post.
void UncertaintyBudgetWindow::Dodaj()
{
    grid_->setFocus();
    if (isEditing(UncertaintiesTable)) {
        PokazKomunikat(QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."), 1,
                       QStringLiteral("O.K."));
        return;
    }
    UncertaintiesTable.append();
    grid_->focusFirstEditableCell();
}

// Posts, checks and reads the rows before a result box is written, so a bad row leaves the old
// results standing.
void UncertaintyBudgetWindow::Oblicz()
{
    if (UncertaintiesTable.rowCount() == 0)
        return;
    if (isEditing(UncertaintiesTable)) {
        // The row number is taken before post(), zero-based plus one: currentRow 2 is reported as
        // 3. A standard exception from post() is replaced by this row message.
        const int row = UncertaintiesTable.currentRow() + 1;
        try {
            UncertaintiesTable.post();
        } catch (const std::exception&) {
            throw rowError(row);
        }
    }
    std::vector<lab::BudgetRow> rows;
    int rowNo = 1;
    // The walk moves the window's own cursor; rowNo counts along with it so that a null can be
    // blamed on its row. Afterwards the cursor rests on the last row.
    for (UncertaintiesTable.first(); !UncertaintiesTable.eof(); UncertaintiesTable.next(), ++rowNo) {
        const Field& u = UncertaintiesTable.fieldByName(QStringLiteral("NiepewnoscStandartowa"));
        if (u.isNull())
            throw rowError(rowNo);
        rows.push_back({UncertaintiesTable.fieldByName(QStringLiteral("WProcentach")).asBoolean(), u.asFloat()});
    }
    UncertaintiesTable.last();
    const auto result = lab::combinedUncertainty(rows);
    resultPercent_->setText(result->percentText);
    resultUnits_->setText(result->unitsText);
    calculated_ = true;
}

// Does not call QDialog's own closeEvent, which would call reject(), and reject() here calls
// close() again. setResult supplies what exec() returns, since the dialog's accept() and done()
// are not used.
void UncertaintyBudgetWindow::closeEvent(QCloseEvent* event)
{
    if (Wybrano == 0) {
        if (isEditing(UncertaintiesTable))
            UncertaintiesTable.cancel();
        UncertaintiesTable.close();
        setResult(QDialog::Rejected);
        event->accept();
        return;
    }
    // ignore() keeps the window open until Oblicz has run. A row still in edit has cleared the
    // flag, so past this point nothing is waiting to be posted.
    if (!calculated_) {
        event->ignore();
        kit::forms::reportError(kit::Error(
            QStringLiteral("Po wprowadzeniu zmian należy wykonać obliczenia. Naciśnij przycisk \"Oblicz\".")));
        return;
    }
    UncertaintiesTable.close();
    // A box left empty does not change its value.
    if (const auto p = kit::text::parseNumber(resultPercent_->text()))
        BuforNiepewnosci.Percent = *p;
    if (const auto j = kit::text::parseNumber(resultUnits_->text()))
        BuforNiepewnosci.Units = *j;
    setResult(QDialog::Accepted);
    event->accept();
}

// Escape arrives here, and QDialog's version would hide the window without a close event; going
// through close() makes Escape obey closeEvent.
void UncertaintyBudgetWindow::reject()
{
    close();
}

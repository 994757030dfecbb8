/*
 * Lets the user pick or type two metabolic rates and keeps a dataset row and the dialog's widgets
 * in step. Clicks, arrows and keystrokes take one path: edit() makes the row editable, the handler
 * sets the rate fields, and showRow() redraws the widgets from the row. The row therefore holds
 * the choices, and Zamknij has nothing left to write. The constructor records the four fields and
 * whether an edit was already pending; Anuluj uses that flag to choose between cancelling the edit
 * and putting the values back. Both buttons leave through finish(), which opens the way for
 * closeEvent().
 */
#include "domains/thermal/energy/metabolic_rate_tables_window.h"

#include "core/glob.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/energy/metabolic_rate_tables.h"
#include "domains/workplace_description_window.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/text/numbers.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace thermal::energy {

namespace {

// The order fixes what each slot of opened_ means: the constructor reads and Anuluj writes by the
// same index. The list needs one name for each of the array's four slots.
const char* const kRateFields[] = {"PozycjaCialaOpis", "PozycjaCialaM", "GrupaMiesniOpis", "GrupaMiesniM"};

// Keeps an empty field apart from a stored 0, a difference stepDown() needs to leave an empty Mm
// empty.
std::optional<double> number(const kit::db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

using kit::forms::reported;

// Shared by the label and by the message in typed(), so that the error names the field just as the
// window shows it.
const QString workRateCaption =
    QStringLiteral("Składowa tempa metabolizmu związana z rodzajem pracy (grupa mięśni) (netto) [W/m2]");

}  // namespace

// pendingAtOpening_ has to be taken here, before a handler can call edit(): afterwards an edit
// begun by this window would look like one that was there before it.
MetabolicRateTablesWindow::MetabolicRateTablesWindow(kit::db::Dataset& rows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows),
      pendingAtOpening_(domains::editing(rows))
{
    setObjectName(QStringLiteral("TForm101"));
    setWindowTitle(QStringLiteral("Tablice do określenia tempa metabolizmu"));
    // Stays 0 while the window is open; finish() sets it to 1 for both buttons, so it tells that
    // the window was left, not which button was used.
    Wybrano = 0;
    // An empty dataset with no pending edit has no row to read, so its snapshot is four null
    // values. A row still being inserted counts as a row even when the dataset reports itself
    // empty.
    for (std::size_t i = 0; i < opened_.size(); ++i)
        opened_[i] = rows_.isEmpty() && !pendingAtOpening_ ? QVariant()
                                                          : rows_.fieldByName(QString::fromLatin1(kRateFields[i])).value();

    auto* bar = new QHBoxLayout;
    cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Anuluj"), this);
    cancel_->setToolTip(QStringLiteral("Zamknij formularz i nie wprowadzaj zmian."));
    connect(cancel_, &QPushButton::clicked, this, &MetabolicRateTablesWindow::Anuluj);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i wprowadź zmiany."));
    connect(close_, &QPushButton::clicked, this, &MetabolicRateTablesWindow::Zamknij);
    bar->addWidget(cancel_);
    bar->addWidget(close_);
    bar->addStretch();

    auto* postureFrame = new QGroupBox(this);
    auto* pv = new QVBoxLayout(postureFrame);
    auto* ph = new QHBoxLayout;
    ph->addWidget(new QLabel(
        QStringLiteral("Składowa tempa metabolizmu związana z pozycją ciała, ruchem ciała (netto) [W/m2]:"), postureFrame));
    postureRate_ = new QLabel(postureFrame);
    postureRate_->setObjectName(QStringLiteral("PozycjaCialaM"));
    ph->addWidget(postureRate_);
    ph->addStretch();
    pv->addLayout(ph);
    postures_ = new QListWidget(postureFrame);
    postures_->setObjectName(QStringLiteral("PozycjaCialaOpis"));
    // Ten postures at a time: a list of five would have to be scrolled for most choices.
    postures_->setMinimumHeight(postures_->fontMetrics().lineSpacing() * 10);
    for (const RateEntry& e : postureTable())
        postures_->addItem(e.text);
    // itemClicked comes from the user alone. A signal for the current row would also fire on
    // setCurrentRow() in showRow(), and a mere redraw would then write to the row.
    connect(postures_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChoosePosture(postures_->row(item)); });
    pv->addWidget(postures_);

    auto* workFrame = new QGroupBox(this);
    auto* wv = new QVBoxLayout(workFrame);
    auto* wh = new QHBoxLayout;
    wh->addWidget(new QLabel(workRateCaption + QLatin1Char(':'), workFrame));
    workRate_ = new QLineEdit(workFrame);
    workRate_->setObjectName(QStringLiteral("GrupaMiesniM"));
    workRate_->setMaximumWidth(60);
    domains::acceptDigitsOnly(workRate_);
    // textEdited is not emitted by setText(), so filling the box from the row does not come back
    // as typing; showing_ guards the same thing a second time.
    connect(workRate_, &QLineEdit::textEdited, this, &MetabolicRateTablesWindow::typed);
    wh->addWidget(workRate_);
    auto arrow = [&](Qt::ArrowType type, void (MetabolicRateTablesWindow::*step)()) {
        auto* b = new QToolButton(workFrame);
        b->setArrowType(type);
        connect(b, &QToolButton::clicked, this, step);
        wh->addWidget(b);
        return b;
    };
    up_ = arrow(Qt::UpArrow, &MetabolicRateTablesWindow::StepUp);
    down_ = arrow(Qt::DownArrow, &MetabolicRateTablesWindow::StepDown);
    wh->addStretch();
    wv->addLayout(wh);
    auto* kindsBox = new QGroupBox(workFrame);
    kindsBox->setObjectName(QStringLiteral("GrupaMiesniOpis"));
    auto* grid = new QGridLayout(kindsBox);
    kinds_ = new QButtonGroup(this);
    const auto& kinds = workKindTable();
    // Rounds up, so an odd count gives the first column the extra button. With 14 kinds it is (14
    // + 1) / 2 = 7, and index 9 lands in row 9 % 7 = 2, column 9 / 7 = 1.
    const int perColumn = static_cast<int>((kinds.size() + 1) / 2);
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        auto* b = new QRadioButton(kinds[static_cast<std::size_t>(i)].text, kindsBox);
        // The button's id is its index in workKindTable(); ChooseWorkKind(), WorkKind() and
        // showRow() all rely on that.
        kinds_->addButton(b, i);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
    connect(kinds_, &QButtonGroup::idClicked, this, &MetabolicRateTablesWindow::ChooseWorkKind);
    wv->addWidget(kindsBox);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(postureFrame, 1);
    layout->addWidget(workFrame);
    resize(532, 400);
    // Has to come last, because it touches the list, the labels, the rate box and the buttons
    // created above.
    showRow(false);
}

// Returns null for an index that has no button.
QRadioButton* MetabolicRateTablesWindow::WorkKind(int index) const
{
    return qobject_cast<QRadioButton*>(kinds_->button(index));
}

// Each method that changes a rate calls this before its first write. The early return matters for
// a row already being typed in the grid: the rates join that pending edit instead of starting
// another.
void MetabolicRateTablesWindow::edit()
{
    if (domains::editing(rows_))
        return;
    // The rates of an empty grid belong to its first row.
    if (rows_.isEmpty())
        rows_.append();
    else
        rows_.edit();
}

// Redraws the widgets from the row. keepTypedRate leaves the Mm box alone and is meant for
// typed(), where the user is still writing in it.
void MetabolicRateTablesWindow::showRow(bool keepTypedRate)
{
    showing_ = true;
    // The same test as in the constructor: a row being inserted into an empty dataset can be read
    // already.
    const bool hasRow = !rows_.isEmpty() || domains::editing(rows_);
    const QString posture = hasRow ? rows_.fieldByName(QStringLiteral("PozycjaCialaOpis")).asString() : QString();
    // The match is by text, not by rate. A stored text outside the table highlights nothing, yet
    // its stored rate is still shown in the label below.
    const std::optional<int> p = entryIndex(postureTable(), posture);
    postures_->setCurrentRow(p.value_or(-1));
    if (!p)
        postures_->clearSelection();
    postureRate_->setText(hasRow ? rows_.fieldByName(QStringLiteral("PozycjaCialaM")).displayText() : QString());
    const QString kind = hasRow ? rows_.fieldByName(QStringLiteral("GrupaMiesniOpis")).asString() : QString();
    const std::optional<int> k = entryIndex(workKindTable(), kind);
    // An exclusive group cannot uncheck its last button by itself.
    kinds_->setExclusive(false);
    for (QAbstractButton* b : kinds_->buttons())
        b->setChecked(k && kinds_->id(b) == *k);
    // Exclusivity has to return before the user clicks again, or two kinds could be checked
    // together.
    kinds_->setExclusive(true);
    // While "12,5" is being typed the field holds 12 at the moment the box reads "12,". Writing
    // the field's text back then could drop the comma, and the next key would make 125.
    if (!keepTypedRate)
        workRate_->setText(hasRow ? rows_.fieldByName(QStringLiteral("GrupaMiesniM")).displayText() : QString());
    showing_ = false;
}

// The description and the rate are taken from one table entry and written together, so they agree
// after a click. An index outside the table, such as -1, changes nothing.
void MetabolicRateTablesWindow::ChoosePosture(int index)
{
    const auto& table = postureTable();
    if (index < 0 || index >= static_cast<int>(table.size()))
        return;
    reported([&] {
        edit();
        rows_.setValue(QStringLiteral("PozycjaCialaOpis"), table[static_cast<std::size_t>(index)].text);
        rows_.setValue(QStringLiteral("PozycjaCialaM"), table[static_cast<std::size_t>(index)].rate);
    });
    showRow();
}

// Works as ChoosePosture() does. A rate that was typed or stepped by hand is replaced by the
// table's rate for the chosen kind.
void MetabolicRateTablesWindow::ChooseWorkKind(int index)
{
    const auto& table = workKindTable();
    if (index < 0 || index >= static_cast<int>(table.size()))
        return;
    reported([&] {
        edit();
        rows_.setValue(QStringLiteral("GrupaMiesniOpis"), table[static_cast<std::size_t>(index)].text);
        rows_.setValue(QStringLiteral("GrupaMiesniM"), table[static_cast<std::size_t>(index)].rate);
    });
    showRow();
}

// Only the rate changes, so the row keeps the description of its kind and showRow() keeps that
// button checked. An empty Mm becomes 1.
void MetabolicRateTablesWindow::StepUp()
{
    reported([&] {
        edit();
        kit::db::Field& mm = rows_.fieldByName(QStringLiteral("GrupaMiesniM"));
        mm.setValue(stepUp(number(mm)));
    });
    showRow();
}

void MetabolicRateTablesWindow::StepDown()
{
    reported([&] {
        edit();
        kit::db::Field& mm = rows_.fieldByName(QStringLiteral("GrupaMiesniM"));
        const std::optional<double> down = stepDown(number(mm));
        // An empty result is written as a null value, so that stepping down on an empty Mm does
        // not turn it into 0. A rate of 0,5 also stays as it is.
        mm.setValue(down ? QVariant(*down) : QVariant());
    });
    showRow();
}

void MetabolicRateTablesWindow::typed(const QString& text)
{
    if (showing_)
        return;
    reported([&] {
        edit();
        kit::db::Field& mm = rows_.fieldByName(QStringLiteral("GrupaMiesniM"));
        // An emptied box means no rate, not a rate of 0. The return leaves only the lambda;
        // showRow(true) below still runs.
        if (text.isEmpty()) {
            mm.clear();
            return;
        }
        // "12," is 12 on its way to "12,5"; a text that is no number is said so and stays typed.
        const std::optional<double> rate = kit::text::parseNumber(text);
        // The throw comes before setValue(), so Mm keeps the last value that could be read as a
        // number.
        if (!rate)
            throw kit::Error(QStringLiteral("\"%1\" nie jest poprawną liczbą. Popraw wartość w polu \"%2\".")
                                 .arg(text, workRateCaption));
        mm.setValue(*rate);
    });
    showRow(true);
}

void MetabolicRateTablesWindow::Zamknij()
{
    finish();
}

void MetabolicRateTablesWindow::Anuluj()
{
    // Only the rates go back: a row being typed in the grid when the window opened keeps its
    // description and time (cancelling the row would drop them with the rates); a posted row
    // cancels its edit, which restores exactly what was stored.
    reported([&] {
        // No edit was pending at opening, so one found now began while the window was open and can
        // be dropped whole. If nothing was chosen there is no edit, and nothing to cancel.
        if (!pendingAtOpening_) {
            if (domains::editing(rows_))
                rows_.cancel();
        } else if (domains::editing(rows_)) {
            // Null values in the snapshot are put back as well, so a rate that was empty at
            // opening is empty again.
            for (std::size_t i = 0; i < opened_.size(); ++i)
                rows_.setValue(QString::fromLatin1(kRateFields[i]), opened_[i]);
        }
    });
    finish();
}

// finished_ is set before done(), so that a close event arriving from then on is accepted. The
// result is Accepted after Anuluj too, so it cannot be used to tell the buttons apart.
void MetabolicRateTablesWindow::finish()
{
    Wybrano = 1;
    finished_ = true;
    done(QDialog::Accepted);
}

// done() does not pass through reject(), so the empty body does not hold up finish().
void MetabolicRateTablesWindow::reject()
{
    // Escape does not leave the window: only its two buttons do.
}

void MetabolicRateTablesWindow::closeEvent(QCloseEvent* event)
{
    // The title bar has no close button, but the system may still ask.
    if (finished_)
        event->accept();
    else
        event->ignore();
}

}  // namespace thermal::energy

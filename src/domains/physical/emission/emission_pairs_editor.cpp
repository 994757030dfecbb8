/*
 * Edits the `LAK` text of one day or night row as a grid of two columns. The constructor splits
 * the text with pairRows and fills the grid; Zamknij reads the grid back through rows(), joins it
 * with pairsText and puts it into the dataset row without posting it. Both ends find the row
 * through target(), which looks at the global Wybrano on each call, so Wybrano and the current
 * record must be set before the dialog is built and stay unchanged while it is open.
 */
#include "domains/physical/emission/emission_pairs_editor.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/domain_descriptor.h"
#include "domains/readings.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/number_keys.h"
#include "kit/os/documents.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace emission {

namespace {

// Typed characters other than the digits and "," are dropped with a beep, in the grid and in
// its cell editors; "." types the comma; keys that type nothing (Tab, Enter, backspace) pass.
class PairKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Has to come before the character test below, which would beep at "." and drop it.
        if (kit::forms::retypeDecimalPoint(watched, event))
            return true;
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // isPrint is false for the control characters that Tab, Enter and backspace carry, so
            // they get through. Typed "/" and ";" are stopped here, which matters because
            // pairsText uses them as separators.
            if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit() && text[0] != u',') {
                QApplication::beep();
                return true;
            }
            // Only the ASCII digits.
            if (!text.isEmpty() && text[0].isDigit() && !(text[0] >= u'0' && text[0] <= u'9')) {
                // QChar::isDigit accepts the decimal digits of any script, Arabic-Indic ones for
                // instance, so the test above lets those through.
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A cell editor is a widget of its own and receives its keys directly, so the filter on the grid
// does not see them; the delegate puts the same filter on each editor it creates. The filter
// object is borrowed and belongs to the dialog.
class PairDelegate : public QStyledItemDelegate {
public:
    PairDelegate(QObject* keys, QObject* parent) : QStyledItemDelegate(parent), keys_(keys) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(keys_);
        return editor;
    }

private:
    QObject* keys_;
};

// The row the editor works on: the current day row (4) or night row (5).
kit::db::Table& target()
{
    // Any value of Wybrano other than 5 selects the day table.
    return DataModule4->DatasetNamed(Wybrano == 5 ? QStringLiteral("THalSrNoWyniki") : QStringLiteral("THalSrDzWyniki"));
}

}  // namespace

QList<QStringList> pairRows(const QString& pairs)
{
    QList<QStringList> rows;
    for (const QString& pair : domains::RozbijOdczyty(pairs, domains::ReadingChars::DigitsSlash)) {
        // Only the first "/" splits: "65,2/30" has it at 4 and gives "65,2" and "30", while
        // "60/30/5" gives "60" and "30/5".
        const qsizetype slash = pair.indexOf(QLatin1Char('/'));
        if (slash < 0)
            rows.append({QString(), pair});
        else
            rows.append({pair.left(slash), pair.mid(slash + 1)});
    }
    // The result is never empty, so the grid starts with at least one line to type in.
    if (rows.isEmpty())
        rows.append({QString(), QString()});
    return rows;
}

// The "/" is written even when a side is blank, so a pair stored as "70" comes back as "/70";
// pairRows reads both as an empty level with the duration 70. Two full rows give, for example,
// "65,2/30; 70/15".
QString pairsText(const QList<QStringList>& rows)
{
    QStringList pairs;
    for (const QStringList& r : rows)
        pairs << r.value(0) + QLatin1Char('/') + r.value(1);
    return pairs.join(QStringLiteral("; "));
}

PairsEditor::PairsEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm84"));
    setWindowTitle(QStringLiteral("Wyniki pomiarów"));

    auto tool = [&](const QString& caption, const QString& hint, QStyle::StandardPixmap icon, void (PairsEditor::*slot)()) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    delete_ = tool(QStringLiteral("Usuń wiersz"), QStringLiteral("Usuń wiersz z tabeli wyników."), QStyle::SP_TrashIcon,
                   &PairsEditor::UsunWiersz);
    add_ = tool(QStringLiteral("Dodaj wiersz"), QStringLiteral("Dodaj wiersz do tabeli wyników."),
                QStyle::SP_FileDialogNewFolder, &PairsEditor::DodajWiersz);
    QToolButton* help = tool(QStringLiteral("Pomoc"), QStringLiteral("Pomoc"), QStyle::SP_DialogHelpButton, &PairsEditor::Pomoc);
    auto* bar = new QHBoxLayout;
    bar->addWidget(delete_);
    bar->addWidget(add_);
    bar->addStretch();
    bar->addWidget(help);

    auto* titles = new QHBoxLayout;
    titles->addWidget(new QLabel(QStringLiteral("Wynik pomiaru LA,k [dB]"), this), 1);
    titles->addWidget(new QLabel(QStringLiteral("Czas trwania pomiaru [s]"), this), 1);

    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    // The column titles are the two labels above the grid; their equal stretch factors match the
    // two stretched columns.
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setTabKeyNavigation(true);
    // AnyKeyPressed lets typing open a cell. That first key reaches the grid before any editor
    // exists, which is why the grid needs the key filter as well.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    auto* keys = new PairKeys(this);
    grid_->installEventFilter(keys);
    grid_->setItemDelegate(new PairDelegate(keys, grid_));

    cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Anuluj"), this);
    cancel_->setToolTip(QStringLiteral("Zamknij formularz i bez wprowadzania wyników."));
    connect(cancel_, &QPushButton::clicked, this, &PairsEditor::Anuluj);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i wprowadź wyniki."));
    connect(close_, &QPushButton::clicked, this, &PairsEditor::Zamknij);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(cancel_);
    foot->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(titles);
    layout->addWidget(grid_, 1);
    layout->addLayout(foot);
    resize(380, 420);

    // No row: an empty list.
    kit::db::Table& row = target();
    // A row in editing counts even if the dataset calls itself empty, as a first row not yet
    // posted may. Checking isOpen first keeps a closed dataset from being asked for its field.
    const bool hasRow = row.isOpen() && (domains::editing(row) || !row.isEmpty());
    setRows(pairRows(hasRow ? row.fieldByName(QStringLiteral("LAK")).asString() : QString()));
}

PairsEditor::~PairsEditor() = default;

// Replaces the whole content: setting the row count to 0 deletes the old items, and the table
// takes ownership of the new ones.
void PairsEditor::setRows(const QList<QStringList>& rows)
{
    grid_->setRowCount(0);
    // Every pair of the list, however many an import brought: closing must not lose one.
    for (const QStringList& r : rows) {
        const int n = grid_->rowCount();
        grid_->insertRow(n);
        grid_->setItem(n, 0, new QTableWidgetItem(r.value(0)));
        grid_->setItem(n, 1, new QTableWidgetItem(r.value(1)));
    }
}

// Reads what the grid's items hold. Text in an open cell editor is not part of it until committed,
// so Zamknij clears the focus before calling this. A cell without an item counts as empty text.
QList<QStringList> PairsEditor::rows() const
{
    QList<QStringList> out;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = grid_->item(r, c);
            cells << (item ? item->text() : QString());
        }
        out << cells;
    }
    return out;
}

void PairsEditor::DodajWiersz()
{
    // The limit holds for adding only: at 19 rows one more is allowed, at 20 the click does
    // nothing, and a loaded list of 25 stays whole but cannot grow.
    if (grid_->rowCount() >= kMostRows)
        return;
    const int n = grid_->rowCount();
    grid_->insertRow(n);
    grid_->setItem(n, 0, new QTableWidgetItem);
    grid_->setItem(n, 1, new QTableWidgetItem);
    grid_->setFocus();
    // Makes the new level cell current, so the next key typed starts the reading.
    grid_->setCurrentCell(n, 0);
}

void PairsEditor::UsunWiersz()
{
    if (!kit::forms::Dialogs::askWarningYesNo(QStringLiteral("Usunąć rekord (wiersz).")))
        return;
    cancel_->setFocus();
    // currentRow is -1 when no cell is current; nothing is removed then.
    const int current = grid_->currentRow();
    if (current >= 0 && current < grid_->rowCount())
        grid_->removeRow(current);
    // Removing the last row leaves a blank one in its place, as pairRows does for an empty list.
    if (grid_->rowCount() == 0)
        setRows({{QString(), QString()}});
}

void PairsEditor::Anuluj()
{
    // Answer 2 keeps the dialog open. Any other answer closes it with `LAK` untouched, since only
    // Zamknij writes to the row.
    if (PokazKomunikat(QStringLiteral("Czy na pewno chcesz opuścić formularz bez zachowania zmian."), 2,
                       QStringLiteral("Tak")) == 2)
        return;
    reject();
}

void PairsEditor::Zamknij()
{
    // A cell being typed gives its text to the grid first.
    if (QWidget* w = QApplication::focusWidget())
        w->clearFocus();
    kit::db::Table& row = target();
    const QString pairs = pairsText(rows());
    // A list longer than the field would be cut, pairs lost without a word.
    const int room = row.fieldByName(QStringLiteral("LAK")).size();
    // A size of 0 or less is taken as no limit. Otherwise the whole text counts, separators
    // included: "65,2/30; 70/15" needs 14 characters. On refusal the dialog stays open with its
    // rows, so they can be shortened.
    if (room > 0 && pairs.size() > room) {
        PokazKomunikat(QStringLiteral("Lista wyników pomiarów ma %1 znaków, a zmieści się w niej najwyżej %2. "
                                      "Usuń lub skróć niektóre wiersze.")
                           .arg(pairs.size())
                           .arg(room),
                       1, QStringLiteral("O.K."));
        return;
    }
    try {
        // A row already being edited or inserted keeps its state and its other unsaved values;
        // edit() is called only for a row at rest.
        if (!domains::editing(row))
            row.edit();
        row.setValue(QStringLiteral("LAK"), pairs);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        // After a failed write the dialog stays open, so the typed readings are not lost.
        return;
    }
    accept();
}

void PairsEditor::Pomoc()
{
    kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\EmisjaHalasu.pdf")));
}

}  // namespace emission

/*
 * Builds the window that describes one workplace out of a DomainDescriptor: the constructor lays
 * out the bound boxes, puts the record's own row grids under the fields they follow, and adds the
 * staff and equipment grids of the scope line. Boxes and row grids carry the names of their fields
 * and datasets, and Pole, Choice, DateField and RowsGrid find them by those names. The data lives
 * in DataModule4, which must exist before a window is made. Entering a rows grid first saves the
 * workplace, through EnterFirst and saveBeforeRows. Closing asks EditWindow first and then posts
 * the scope lists.
 */
#include "domains/workplace_description_window.h"

#include "core/data_module.h"
#include "domains/description_copy_rules.h"
#include "domains/description_copy_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/number_keys.h"
#include "kit/error.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace domains {

namespace {

using kit::forms::NavigatorButton;

// The working-day box takes digits and backspace; anything else typed is dropped with a beep,
// but for the decimal sign ("." or ","): a fraction reaches the field, which refuses it, rather
// than becoming a number ten times larger.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Runs ahead of the digit test because "." is not exempt there: a point still unconverted
        // at that step would be dropped with a beep, while "," goes through.
        if (kit::forms::retypeDecimalPoint(watched, event))
            return true;
        if (event->type() == QEvent::KeyPress) {
            // Keys such as Tab and Enter type no character and pass.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Only the first character is judged. "7" passes, "a" and a space beep and stop here,
            // and backspace passes because its control character is not printable.
            if (!text.isEmpty() && text[0].isPrint() && !(text[0] >= u'0' && text[0] <= u'9') && text[0] != u',') {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Offers adding, deleting and posting only; there is no Cancel, unlike in the navigator that
// rowsGrid builds.
kit::forms::DbNavigator* rowNavigator(kit::db::DataSource& source, QWidget* parent)
{
    auto* n = new kit::forms::DbNavigator(parent);
    n->setDataSource(&source);
    n->setVisibleButtons({NavigatorButton::Insert, NavigatorButton::Delete, NavigatorButton::Post});
    n->setHint(NavigatorButton::Insert, QStringLiteral("Dodaj rekord "));
    n->setHint(NavigatorButton::Delete, QStringLiteral("Usuń bieżący rekord"));
    n->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"));
    return n;
}

// Adding the grid and the navigator to the box's layouts makes the box their parent, whichever
// widget they were created under. findChild still reaches them from the window, since it searches
// all levels by default.
QGroupBox* framedGrid(const QString& title, kit::forms::DbNavigator* navigator, kit::forms::DbGrid* grid,
                      QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    auto* v = new QVBoxLayout(box);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(title, box));
    head->addStretch();
    head->addWidget(navigator);
    v->addLayout(head);
    v->addWidget(grid);
    return box;
}

}  // namespace

// A date is looked for first because the field's name sits on the composite DbDateField, while the
// caller wants the edit inside it.
kit::forms::DbEdit* laidBox(const QWidget& owner, const QString& field)
{
    if (auto* date = owner.findChild<kit::forms::DbDateField*>(field))
        return date->edit();
    return owner.findChild<kit::forms::DbEdit*>(field);
}

// The filter is a child of the control and is deleted with it. For a scrolling control it also
// watches the viewport, since mouse presses are delivered there while the focus goes to the
// control itself.
EnterFirst::EnterFirst(QWidget* control, std::function<bool()> first) : QObject(control), first_(std::move(first))
{
    control->installEventFilter(this);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(control))
        view->viewport()->installEventFilter(this);
}

bool EnterFirst::eventFilter(QObject* watched, QEvent* event)
{
    const bool focus = event->type() == QEvent::FocusIn;
    // While first_ runs, busy_ lets further focus and press events through unchecked. first_ may
    // show an error or move the focus, and without the flag such an event could start it again
    // from inside itself.
    if ((focus || event->type() == QEvent::MouseButtonPress) && !busy_) {
        // A click gives the focus before its press arrives: one refusal answers both.
        if (!focus && pressRefused_) {
            pressRefused_ = false;
            return true;
        }
        busy_ = true;
        const bool entered = first_();
        busy_ = false;
        // A refused click runs like this: FocusIn with MouseFocusReason calls first_, gets false
        // and sets the mark; the press that follows clears it and is swallowed without a second
        // error. Focus by Tab has another reason and leaves no mark, so a later click is checked
        // afresh. An accepted click can call first_ twice, so first_ must bear repeating.
        pressRefused_ = focus && !entered && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        if (!entered)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void acceptDigitsOnly(QWidget* box)
{
    box->installEventFilter(new DigitsOnly(box));
}

QMenu* specialCharacterMenu(QWidget* owner)
{
    static const struct {
        const char* name;
        const char* caption;
        char16_t character;
    } items[] = {
        {"Wstaw1", "Fala", u'~'}, {"Wstaw2", "Razy", u'×'}, {"Wstaw3", "Beta", u'ß'},
        {"Wstaw4", "Stopień", u'°'}, {"Wstaw7", "Paragraf", u'§'},
    };
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const auto& item : items) {
        // The captions go through fromUtf8 because "Stopień" has a letter outside Latin-1; the
        // object names are plain ASCII.
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        const QChar c(item.character);
        // The character is captured by value, as `c` ends with each pass of the loop while the
        // action lives on with the menu.
        QObject::connect(a, &QAction::triggered, menu, [c] { typeSpecialCharacter(c); });
    }
    return menu;
}

void typeSpecialCharacter(QChar character)
{
    // With no focused widget both casts give null and the loop below does not run, so nothing is
    // typed.
    QWidget* focus = QApplication::focusWidget();
    bool accepted = qobject_cast<kit::forms::DbEdit*>(focus) != nullptr ||
                    qobject_cast<kit::forms::DbMemo*>(focus) != nullptr;
    // A grid's cell editor belongs to the grid.
    for (QWidget* w = focus; w && !accepted; w = w->parentWidget())
        accepted = qobject_cast<kit::forms::DbGrid*>(w) != nullptr;
    if (!accepted)
        return;
    const QString text(character);
    // Key events take the same route as typing, so the control's event filters see them,
    // DigitsOnly included. The text alone carries the character. Once posted, the events belong to
    // the queue.
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text));
}

void layDescriptionBoxes(QWidget* owner, QVBoxLayout* layout, const QList<DescriptionBox>& boxes,
                         kit::db::DataSource& source, QMenu* menu,
                         const std::function<bool(const DescriptionBox&)>& after)
{
    // A null `line` makes the next box open a new one. If box B is marked sameLine after a plain
    // box A, it joins A's line; if `after` has placed something under A, `line` is null and B
    // starts below that.
    QHBoxLayout* line = nullptr;
    for (const DescriptionBox& b : boxes) {
        if (!b.heading.isEmpty()) {
            auto* heading = new QLabel(b.heading, owner);
            QFont f = heading->font();
            f.setBold(true);
            heading->setFont(f);
            layout->addWidget(heading);
            line = nullptr;
        }
        // A memo stands under its caption, across the width.
        if (!line || !b.sameLine || b.kind == DescriptionBox::Kind::Memo) {
            line = new QHBoxLayout;
            layout->addLayout(line);
        }
        // A choice leaves the loop early: it gets no separate caption, pick button, unit or
        // special-character menu, and has to call `after` itself.
        if (b.kind == DescriptionBox::Kind::Choice) {
            // Titled by its caption, the two buttons side by side.
            auto* choice = new kit::forms::DbRadioGroup(b.caption, owner);
            choice->setObjectName(b.field);
            choice->setItems(b.choices);
            choice->setValues({QStringLiteral("True"), QStringLiteral("False")});
            choice->setColumns(2);
            choice->setDataSource(&source);
            choice->setDataField(b.field);
            line->addWidget(choice);
            if (b.required)
                line->addWidget(RequiredPlaceholder(owner));
            if (after && after(b))
                line = nullptr;
            continue;
        }
        auto* caption = new QLabel(b.caption, owner);
        if (b.bold) {
            QFont f = caption->font();
            f.setBold(true);
            caption->setFont(f);
        }
        line->addWidget(caption);
        // With captionAbove the caption keeps its line to itself, and the control goes on a fresh
        // one below together with its button, unit and mark.
        if (b.captionAbove) {
            line = new QHBoxLayout;
            layout->addLayout(line);
        }
        // Stays null for a date, which therefore gets no special-character menu.
        QWidget* box = nullptr;
        if (b.kind == DescriptionBox::Kind::Date) {
            auto* date = new kit::forms::DbDateField(owner);
            date->setObjectName(b.field);
            date->setDataSource(&source);
            date->setDataField(b.field);
            date->button()->setToolTip(b.hint);
            kit::forms::labelFor(caption, date);
            line->addWidget(date);
        } else if (b.kind == DescriptionBox::Kind::Memo) {
            auto* memo = new kit::forms::DbMemo(owner);
            memo->setObjectName(b.field);
            memo->setDataSource(&source);
            memo->setDataField(b.field);
            memo->setTabChangesFocus(true);
            // Caps the memo at about four lines of text, for example 64 pixels at a line spacing
            // of 16.
            memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 4);
            caption->setBuddy(memo);
            line = new QHBoxLayout;
            layout->addLayout(line);
            line->addWidget(memo, 1);
            box = memo;
            // The memo has its line to itself. Clearing `line` also skips the pick button, unit
            // and required mark below, which need an open line, and makes the next box start a new
            // one.
            line = nullptr;
        } else {
            auto* edit = new kit::forms::DbEdit(owner);
            edit->setObjectName(b.field);
            edit->setDataSource(&source);
            edit->setDataField(b.field);
            kit::forms::labelFor(caption, edit);
            if (b.kind == DescriptionBox::Kind::Digits)
                acceptDigitsOnly(edit);
            line->addWidget(edit, 1);
            box = edit;
        }
        if (box && b.specialCharacters && menu) {
            // CustomContextMenu replaces the control's own menu with a signal. Its position comes
            // in widget coordinates, hence the mapping to the screen before the popup.
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(box, &QWidget::customContextMenuRequested, menu,
                             [menu, box](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });
        }
        if (line && b.pick) {
            auto* pick = new QToolButton(owner);
            pick->setObjectName(QStringLiteral("Pick") + b.field);
            pick->setText(QStringLiteral("..."));
            pick->setToolTip(b.pickHint);
            // `pick` is copied into the slot because the list of boxes may be gone by the time of
            // a click; the window's constructor passes local lists. Errors are caught here because
            // Qt does not support exceptions that leave a slot and pass through its event loop.
            QObject::connect(pick, &QToolButton::clicked, owner, [pick = b.pick] {
                try {
                    pick();
                } catch (const std::exception& e) {
                    kit::forms::reportError(e);
                }
            });
            line->addWidget(pick);
        }
        if (line && !b.unit.isEmpty())
            line->addWidget(new QLabel(b.unit, owner));
        if (line && b.required)
            line->addWidget(RequiredPlaceholder(owner));
        if (after && after(b))
            line = nullptr;
    }
}

// The layout comes back without a parent; the caller has to add it to one of its own, which then
// owns it. The grids are only bound here: their datasets must be opened elsewhere.
ScopeLists scopeLists(QWidget* owner, bool withEquipment)
{
    auto& dm = *DataModule4;
    ScopeLists l;
    l.staff = new kit::forms::DbGrid(owner);
    l.staff->setObjectName(QStringLiteral("SiatkaPersonelu"));
    l.staff->setReadOnly(false);
    l.staff->setDataSource(&dm.DSPersonelZlec);
    l.staff->setColumns({kit::forms::GridColumn(QStringLiteral("NazwiskoLook"), QStringLiteral("Imię nazwisko"), 216)});
    l.staffNavigator = rowNavigator(dm.DSPersonelZlec, owner);
    l.layout = new QHBoxLayout;
    l.layout->addWidget(framedGrid(QStringLiteral("Personel realizujący badania:"), l.staffNavigator, l.staff, owner),
                        1);
    if (!withEquipment)
        return l;

    const QStringList fit{QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")};
    l.equipment = new kit::forms::DbGrid(owner);
    l.equipment->setObjectName(QStringLiteral("SiatkaWyposazenia"));
    l.equipment->setReadOnly(false);
    l.equipment->setDataSource(&dm.DSWyposZlec);
    l.equipment->setColumns({
        kit::forms::GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 120),
        kit::forms::GridColumn(QStringLiteral("NrEwid"), QStringLiteral("Nr ewi."), 80),
        kit::forms::GridColumn(QStringLiteral("WynikSprPrPom"), QStringLiteral("Wynik spr. przed pom."), 120),
        kit::forms::GridColumn(QStringLiteral("StanPrPom"), QStringLiteral("Wniosek przed pom."), 105).setPickList(fit),
        kit::forms::GridColumn(QStringLiteral("WynikSprPoPom"), QStringLiteral("Wynik spr. po pom."), 120),
        kit::forms::GridColumn(QStringLiteral("StanPoPom"), QStringLiteral("Wniosek po pom."), 105).setPickList(fit),
    });
    l.equipmentNavigator = rowNavigator(dm.DSWyposZlec, owner);
    // Stretch 3 against the staff's 1 matches the column widths: 120 + 80 + 120 + 105 + 120 + 105
    // = 650 against 216, about three to one.
    l.layout->addWidget(
        framedGrid(QStringLiteral("Użyte wyposażenie badawcze:"), l.equipmentNavigator, l.equipment, owner), 3);
    return l;
}

// `inside` is set before the caption is taken, so the line holding `first` counts, and the line
// holding `last` is taken before the loop stops. If `first` is not found nothing changes; if
// `last` is not found after it, the run goes on to the end of the layout.
void alignLineCaptions(QVBoxLayout& layout, const QString& first, const QString& last)
{
    QList<QLabel*> captions;
    bool inside = false;
    for (int i = 0; i < layout.count(); ++i) {
        auto* line = qobject_cast<QHBoxLayout*>(layout.itemAt(i)->layout());
        // Headings and row grids are widgets, not lines, and give null here. A line with a single
        // item, such as a memo or its caption, has nothing beside it to align.
        if (!line || line->count() < 2)
            continue;
        auto* caption = qobject_cast<QLabel*>(line->itemAt(0)->widget());
        bool holdsLast = false;
        for (int j = 0; j < line->count(); ++j)
            if (QWidget* w = line->itemAt(j)->widget()) {
                inside = inside || w->objectName() == first;
                holdsLast = holdsLast || w->objectName() == last;
            }
        if (inside && caption)
            captions << caption;
        if (holdsLast)
            break;
    }
    // Size hints of 80, 130 and 95 pixels, for example, give all three labels a minimum width of
    // 130, so the controls after them start at one edge.
    int width = 0;
    for (const QLabel* c : captions)
        width = std::max(width, c->sizeHint().width());
    for (QLabel* c : captions) {
        c->setMinimumWidth(width);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The staff row goes first, and its failure leaves the equipment row unposted. A table that is not
// being edited is passed over, so a repeated call posts just what remains.
bool postScopeLists(bool withEquipment)
{
    auto& dm = *DataModule4;
    try {
        if (editing(dm.TPersonelZlec))
            dm.TPersonelZlec.post();
        if (withEquipment && editing(dm.TWyposZlec))
            dm.TWyposZlec.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    return true;
}

// The descriptor is kept by reference and read again in slots, in the filters of the row grids and
// in the destructor, so it has to outlive the window.
WorkplaceDescriptionWindow::WorkplaceDescriptionWindow(const DomainDescriptor& descriptor, QWidget* parent)
    : EditWindow(parent), d_(descriptor)
{
    setObjectName(d_.descriptionName);
    setWindowTitle(windowCaption(d_, d_.descriptionCaption));
    kit::db::DataSource& source = sourceOf(d_.workplaces);
    menu_ = specialCharacterMenu(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(SaveNavigator(source, this));
    copy_ = new QPushButton(QStringLiteral("Kopiuj opis"), this);
    copy_->setToolTip(QStringLiteral("Kopiuj opis stanowiska"));
    QFont bold = copy_->font();
    bold.setBold(true);
    copy_->setFont(bold);
    // The shared copy's button belongs to every description window whose domain it unites.
    copy_->setVisible(d_.copyDescription || DescriptionCopyDomains().contains(d_.code));
    connect(copy_, &QPushButton::clicked, this, [this] {
        try {
            // The domain's own copy function takes precedence over the shared one.
            if (d_.copyDescription)
                d_.copyDescription();
            else
                CopyWorkplaceDescription();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    bar->addWidget(copy_);
    bar->addStretch();
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    bar->addWidget(close_);

    // Splits the boxes but keeps their order within each part: `above` fills the main column,
    // `beside` a column to the right of the staff and equipment.
    QList<DescriptionBox> above, beside;
    for (const DescriptionBox& b : d_.descriptionBoxes)
        (b.besideScopeLists ? beside : above) << b;
    auto* boxes = new QVBoxLayout;
    // Returning true ends the box's line, so a following box marked sameLine lands under the rows
    // grid and not beside the field above it. Several entries may follow one field; they stack in
    // the descriptor's order.
    layDescriptionBoxes(this, boxes, above, source, menu_, [&](const DescriptionBox& b) {
        bool placed = false;
        for (const DescriptionRows& rows : d_.descriptionRows)
            if (rows.afterField == b.field) {
                boxes->addWidget(rowsGrid(rows));
                placed = true;
            }
        return placed;
    });

    if (d_.captionsRightAligned)
        alignLineCaptions(*boxes, QStringLiteral("Stanowisko"), QStringLiteral("WarunkiBadan"));

    // Tab runs through the named boxes in the descriptor's order, each after the one before it.
    QWidget* previous = nullptr;
    for (const QString& field : d_.descriptionTabOrder) {
        QWidget* box = findChild<QWidget*>(field);
        // Tab has to stop in the edit inside the date, not on the composite around it. A name
        // without a widget is skipped and the chain goes on: A, missing, C links A to C.
        if (auto* date = qobject_cast<kit::forms::DbDateField*>(box))
            box = date->edit();
        if (previous && box)
            setTabOrder(previous, box);
        if (box)
            previous = box;
    }

    // Without scopeEquipment the equipment grid and navigator are null, so callers of
    // EquipmentGrid and EquipmentNavigator must allow for that.
    const ScopeLists lists = scopeLists(this, d_.scopeEquipment);
    staff_ = lists.staff;
    equipment_ = lists.equipment;
    staffNavigator_ = lists.staffNavigator;
    equipmentNavigator_ = lists.equipmentNavigator;
    if (!beside.isEmpty()) {
        auto* right = new QVBoxLayout;
        layDescriptionBoxes(this, right, beside, source, menu_);
        right->addStretch();
        lists.layout->addLayout(right);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(boxes);
    layout->addLayout(lists.layout, 1);
    resize(900, 560);
}

WorkplaceDescriptionWindow::~WorkplaceDescriptionWindow()
{
    // The row datasets opened by rowsGrid belong to DataModule4. If that is already gone, there is
    // nothing left to close.
    if (DataModule4)
        for (const DescriptionRows& rows : d_.descriptionRows)
            DataModule4->DatasetNamed(rows.dataset).close();
}

// Builds the grid with its navigator above it and opens the dataset behind them. `rows` must be an
// element of the descriptor's own list, because the filters keep a reference to it as long as the
// controls live.
QWidget* WorkplaceDescriptionWindow::rowsGrid(const DescriptionRows& rows)
{
    kit::db::DataSource& source = sourceOf(rows.dataset);
    auto* grid = new kit::forms::DbGrid(this);
    grid->setObjectName(rows.dataset);
    grid->setReadOnly(false);
    grid->setDataSource(&source);
    grid->setColumns(rows.columns);
    auto* navigator = new kit::forms::DbNavigator(this);
    navigator->setObjectName(QStringLiteral("Navigator") + rows.dataset);
    navigator->setDataSource(&source);
    navigator->setVisibleButtons({NavigatorButton::Insert, NavigatorButton::Delete, NavigatorButton::Post,
                                  NavigatorButton::Cancel});
    new EnterFirst(grid, [this, &rows] { return saveBeforeRows(rows); });
    // The navigator's buttons can change rows without the grid being entered, so each gets the
    // same guard. Without it, Insert could start a row for a workplace that is not stored yet.
    for (QToolButton* button : navigator->findChildren<QToolButton*>())
        new EnterFirst(button, [this, &rows] { return saveBeforeRows(rows); });
    DataModule4->DatasetNamed(rows.dataset).open();
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(navigator, 0, Qt::AlignLeft);
    v->addWidget(grid);
    return box;
}

kit::forms::DbGrid* WorkplaceDescriptionWindow::RowsGrid(const QString& dataset) const
{
    return findChild<kit::forms::DbGrid*>(dataset);
}

// Relies on the "Navigator" prefix that rowsGrid puts before the dataset's name.
kit::forms::DbNavigator* WorkplaceDescriptionWindow::RowsNavigator(const QString& dataset) const
{
    return findChild<kit::forms::DbNavigator*>(QStringLiteral("Navigator") + dataset);
}

// A record that is not being edited is not posted again, so repeated calls from EnterFirst write
// nothing once it is saved.
bool WorkplaceDescriptionWindow::saveBeforeRows(const DescriptionRows& rows)
{
    kit::db::Table& w = workplaceTable(d_);
    auto refuse = [&](const QString& text) {
        kit::forms::reportError(kit::Error(text));
        // A window without a DataBadan box keeps its focus where it is; the refusal stands either
        // way.
        if (kit::forms::DbEdit* first = Pole(QStringLiteral("DataBadan")))
            first->setFocus();
        return false;
    };
    if (editing(w)) {
        try {
            w.post();
        } catch (const std::exception&) {
            // The descriptor's text is shown in place of the exception's own message.
            return refuse(rows.saveFailedText);
        }
    }
    // Rows need a stored workplace to belong to: an empty table has none, and a record still in
    // Insert has not been written.
    if (w.isEmpty() || w.state() == kit::db::DatasetState::Insert)
        return refuse(rows.unsavedText);
    return true;
}

// Names the workplace table first and then the row datasets, so EditWindow learns of the rows as
// well as of the record that GuardedDataset returns alone.
QList<kit::db::Dataset*> WorkplaceDescriptionWindow::guardedDatasets()
{
    QList<kit::db::Dataset*> guarded{&workplaceTable(d_)};
    for (const DescriptionRows& rows : d_.descriptionRows)
        guarded << &DataModule4->DatasetNamed(rows.dataset);
    return guarded;
}

kit::forms::DbEdit* WorkplaceDescriptionWindow::Pole(const QString& field) const
{
    return laidBox(*this, field);
}

kit::forms::DbRadioGroup* WorkplaceDescriptionWindow::Choice(const QString& field) const
{
    return findChild<kit::forms::DbRadioGroup*>(field);
}

kit::forms::DbDateField* WorkplaceDescriptionWindow::DateField(const QString& field) const
{
    return findChild<kit::forms::DbDateField*>(field);
}

kit::db::Dataset* WorkplaceDescriptionWindow::GuardedDataset()
{
    return &workplaceTable(d_);
}

void WorkplaceDescriptionWindow::closeEvent(QCloseEvent* event)
{
    // EditWindow decides first; if it keeps the window open, the staff and equipment rows are not
    // posted. A failed post below turns the accepted close back into a refused one.
    EditWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A staff or equipment row without its name keeps the window open.
    if (!postScopeLists(d_.scopeEquipment))
        event->ignore();
}

}  // namespace domains

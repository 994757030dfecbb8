/*
 * Implements the widgets that show and edit dataset fields on top of BoundControl. Each loadValue
 * copies the field into the widget; user input goes back either as pending text, written when
 * focus leaves or a post comes, or in one step through applyChange. The text edits, memo, combo
 * boxes and radio group raise loading_ while they change themselves, so their handlers don't take
 * a reload for user input. Typing in a browsing record first starts editing, and the typed text is
 * put back if that reloaded the widget. The lookup box also follows a second dataset, which
 * supplies its list.
 */
#include "kit/forms/db_controls.h"
#include "kit/forms/number_keys.h"

#include <QLabel>

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

namespace kit::forms {

using kit::db::Field;
using kit::db::FieldType;

namespace {

CalendarPicker& calendarPicker()
{
    static CalendarPicker picker;
    return picker;
}

// Focus that leaves for a popup or another window comes back: the edit is not being left.
bool leavesControl(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

// The user changed the text of a line edit while the record was browsing: start editing, which
// may show the record again, and put the typed text back. False when editing was refused.
bool startEditingKeepingText(BoundControl& control, QLineEdit& line, const QString& typed, bool& loading)
{
    if (control.isEditing())
        return true;
    // Taken before beginChange, because a reload during it replaces the text and moves the cursor.
    const int cursor = line.cursorPosition();
    if (!control.beginChange())
        return false;
    if (line.text() != typed) {
        loading = true;
        line.setText(typed);
        line.setCursorPosition(cursor);
        loading = false;
    }
    return true;
}

}  // namespace

void setCalendarPicker(CalendarPicker picker) { calendarPicker() = std::move(picker); }

// ---- DbEdit --------------------------------------------------------------------------------

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &DbEdit::userEdited);
    stateUpdated();
}

void DbEdit::setLengthLimit(int characters)
{
    // Zero means no limit of its own, and a negative number counts as zero.
    lengthLimit_ = std::max(0, characters);
    // A reload would replace text the user hasn't committed yet, so the new limit then waits for
    // the next load.
    if (!hasPendingValue())
        loadValue();
}

bool DbEdit::entryShown() const { return focused_ && canModify(); }

// Shows the edit text under the field's mask while the user can type, and the display text without
// a mask otherwise. The mask is set before the length and the text, because changing it resets the
// length limit and reshapes the text already there.
void DbEdit::loadValue()
{
    const Field* f = field();
    const bool entry = entryShown();
    loading_ = true;
    const QString mask = entry && f ? inputMaskFor(f->editMask()) : QString();
    if (inputMask() != mask)
        setInputMask(mask);
    // This is Qt's own default. A text field of size 20 with a length limit of 10 ends up with 10;
    // without either, 32767 stays.
    int limit = 32767;
    if (f && f->type() == FieldType::Text && f->size() > 0)
        limit = f->size();
    if (lengthLimit_ > 0)
        limit = std::min(limit, lengthLimit_);
    setMaxLength(limit);
    setText(!f ? QString() : entry ? f->editText() : f->displayText());
    loading_ = false;
}

void DbEdit::stateUpdated()
{
    // Qualified to set the Qt widget's flag; BoundControl's own read-only switch is one of the
    // inputs to canModify.
    QLineEdit::setReadOnly(!canModify());
    // Gaining or losing the right to edit switches between the entry and the display text.
    if (focused_ && !hasPendingValue())
        loadValue();
}

void DbEdit::writeValue()
{
    // With a mask, text() leaves out the blanks but keeps the separators, so an empty
    // "00.00.0000;_" reaches the field as "..".
    if (Field* f = field())
        f->setText(text());
}

void DbEdit::userEdited(const QString& typed)
{
    if (loading_)
        return;
    if (!startEditingKeepingText(*this, *this, typed, loading_)) {
        loadValue();
        return;
    }
    // Must follow the start of editing, which may reload the control and clear the pending mark.
    setPending();
}

void DbEdit::focusInEvent(QFocusEvent* event)
{
    // Set before loadValue, which picks the entry text and the mask by it. The load comes before
    // Qt's handler, so that a selection made there isn't lost to a later setText. Text still
    // pending after a refused commit is left as typed.
    focused_ = true;
    if (!hasPendingValue())
        loadValue();
    QLineEdit::focusInEvent(event);
    toFirstFreePosition();
}

void DbEdit::mousePressEvent(QMouseEvent* event)
{
    // Qt first puts the cursor where the mouse points; only then can an empty masked edit move it
    // to the start.
    QLineEdit::mousePressEvent(event);
    toFirstFreePosition();
}

// Puts the cursor at the first blank of a masked edit that holds no letter or digit yet.
// "__.__.____" gives position 0, while "12.__.____" is left alone, so a click can still reach any
// place in a partly filled value.
void DbEdit::toFirstFreePosition()
{
    const QString mask = inputMask();
    if (mask.isEmpty() || isReadOnly())
        return;
    const qsizetype sep = mask.lastIndexOf(QLatin1Char(';'));
    // Qt leaves the separator out of inputMask() when the blank is a space, hence the fallback.
    const QChar blank = sep >= 0 && sep + 1 < mask.size() ? mask.at(sep + 1) : QLatin1Char(' ');
    const QString shown = displayText();
    // Empty: nothing but blanks and the mask's own separators.
    for (const QChar c : shown)
        if (c.isLetterOrNumber())
            return;
    const qsizetype first = shown.indexOf(blank);
    deselect();
    setCursorPosition(first >= 0 ? int(first) : 0);
}

void DbEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    // Cleared before the final load, which then removes the mask and shows the display text.
    focused_ = false;
    // A text that is no value is refused here with its message and stays pending, so the post
    // that follows is refused too.
    if (hasPendingValue() && !commit())
        return;
    loadValue();
}

void DbEdit::keyPressEvent(QKeyEvent* event)
{
    // The first Escape only takes back the typed text, and accepting it keeps it from also closing
    // the dialog. With nothing pending, Escape goes on to the handlers below.
    if (event->key() == Qt::Key_Escape && hasPendingValue()) {
        refresh();
        selectAll();
        event->accept();
        return;
    }
    if (const Field* f = field(); f && (f->type() == FieldType::Float || f->type() == FieldType::Integer) &&
                                  retypeDecimalPoint(this, event))
        return;
    QLineEdit::keyPressEvent(event);
}

// ---- DbMemo --------------------------------------------------------------------------------

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
    stateUpdated();
}

void DbMemo::loadValue()
{
    const Field* f = field();
    const QString text = f ? f->editText() : QString();
    // Equal text is left alone, because setPlainText would move the cursor to the start and clear
    // the undo history.
    if (toPlainText() == text)
        return;
    loading_ = true;
    setPlainText(text);
    loading_ = false;
}

void DbMemo::stateUpdated() { QPlainTextEdit::setReadOnly(!canModify()); }

void DbMemo::writeValue()
{
    if (Field* f = field())
        f->setText(toPlainText());
}

// Unlike a line edit's textEdited, textChanged also fires for changes made by the program, so each
// setPlainText here needs loading_ around it. Text is cut to size before editing starts, so that
// the text put back afterwards is already the shortened one.
void DbMemo::userEdited()
{
    if (loading_)
        return;
    // A text field takes no more than its size, as a one-line edit does.
    if (const Field* f = field(); f && f->type() == FieldType::Text && f->size() > 0 && toPlainText().size() > f->size()) {
        // With a size of 10 and 14 characters after a paste, the first 10 stay and a cursor at 14
        // moves to 10.
        const int position = textCursor().position();
        loading_ = true;
        setPlainText(toPlainText().left(f->size()));
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(position, f->size()));
        setTextCursor(cursor);
        loading_ = false;
    }
    if (!isEditing()) {
        const QString typed = toPlainText();
        const int position = textCursor().position();
        if (!beginChange()) {
            loadValue();
            return;
        }
        if (toPlainText() != typed) {
            loading_ = true;
            setPlainText(typed);
            QTextCursor cursor = textCursor();
            cursor.setPosition(std::min(position, int(typed.size())));
            setTextCursor(cursor);
            loading_ = false;
        }
    }
    setPending();
}

void DbMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    // No reload is needed on leaving, as the memo shows the same edit text with and without focus.
    // A failed commit leaves the text pending.
    if (hasPendingValue())
        commit();
}

void DbMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && hasPendingValue()) {
        refresh();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---- DbCheckBox ----------------------------------------------------------------------------

DbCheckBox::DbCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // The third state shows a null field; without it null would look the same as false.
    setTristate(true);
    loadValue();
}

void DbCheckBox::loadValue()
{
    const Field* f = field();
    if (!f) {
        setCheckState(Qt::Unchecked);
        return;
    }
    const QVariant v = f->value();
    setCheckState(v.isNull() ? Qt::PartiallyChecked : v.toBool() ? Qt::Checked : Qt::Unchecked);
}

// Replaces Qt's cycle through three states: a click on an unticked or null box writes true, on a
// ticked one false, and never null. The box itself isn't changed here; the reload in applyChange
// shows what the field then holds, also after a refusal.
void DbCheckBox::nextCheckState()
{
    const bool ticked = checkState() != Qt::Checked;
    applyChange([ticked](Field& f) { f.setValue(ticked); });
}

// ---- DbComboBox ----------------------------------------------------------------------------

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &DbComboBox::picked);
    setTextEditable(true);
}

void DbComboBox::setItems(const QStringList& items)
{
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    loadValue();
}

void DbComboBox::setTextEditable(bool editable)
{
    loading_ = true;
    setEditable(editable);
    if (editable) {
        // Qt's default completer would extend the typed text to a matching item, and that text
        // would then be written to the field.
        setCompleter(nullptr);
        // The unique connection keeps a repeated call with true from running userEdited twice for
        // each keystroke.
        connect(lineEdit(), &QLineEdit::textEdited, this, &DbComboBox::userEdited, Qt::UniqueConnection);
    }
    loading_ = false;
    refresh();
}

void DbComboBox::showPopup()
{
    if (canModify())
        QComboBox::showPopup();
}

void DbComboBox::loadValue()
{
    const Field* f = field();
    const QString text = f ? f->editText() : QString();
    loading_ = true;
    // Gives -1 for a value that isn't in the list. The edit text is set afterwards because
    // changing the index overwrites it; so with items A and B a field holding C still shows C in
    // an editable box.
    setCurrentIndex(findText(text));
    if (isEditable())
        setEditText(text);
    loading_ = false;
}

void DbComboBox::stateUpdated()
{
    if (lineEdit())
        lineEdit()->setReadOnly(!canModify());
}

void DbComboBox::writeValue()
{
    if (Field* f = field())
        f->setText(currentText());
}

// Qt has already switched to the picked item, so both ways out show the field again. The text is
// read from the index first, since starting an edit may reload the box and select another item.
void DbComboBox::picked(int index)
{
    if (loading_)
        return;
    const QString text = itemText(index);
    // Choosing what the field holds already is no change: the record stays as it is.
    if (const Field* f = field(); f && f->editText() == text) {
        refresh();
        return;
    }
    applyChange([&text](Field& f) { f.setText(text); });
}

void DbComboBox::userEdited(const QString& typed)
{
    if (loading_)
        return;
    if (!startEditingKeepingText(*this, *lineEdit(), typed, loading_)) {
        loadValue();
        return;
    }
    setPending();
}

void DbComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    // A refused text stays in the box; otherwise the reload below shows the value as the field
    // returns it.
    if (hasPendingValue() && !commit())
        return;
    if (!hasPendingValue())
        loadValue();
}

// ---- DbLookupComboBox ----------------------------------------------------------------------

class DbLookupComboBox::ListLink : public kit::db::DataLink {
public:
    explicit ListLink(DbLookupComboBox& owner) : owner_(owner) {}
    void activeChanged() override { owner_.reloadList(); }
    void dataSetChanged() override { owner_.reloadList(); }

private:
    DbLookupComboBox& owner_;
};

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent), list_(std::make_unique<ListLink>(*this)), items_(new QStandardItemModel(this))
{
    setEditable(false);
    setModel(items_);
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::picked);
}

DbLookupComboBox::~DbLookupComboBox() = default;

void DbLookupComboBox::setListSource(kit::db::DataSource* source)
{
    list_->setDataSource(source);
    reloadList();
}

kit::db::DataSource* DbLookupComboBox::listSource() const { return list_->dataSource(); }

void DbLookupComboBox::setKeyField(const QString& field)
{
    keyField_ = field;
    reloadList();
}

void DbLookupComboBox::setListFields(const QString& fields)
{
    listFields_.clear();
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        listFields_ << f.trimmed();
    // The check on the view lets later calls reuse the table already installed. The combo box
    // takes ownership of the view passed to setView.
    if (listFields_.size() > 1 && !qobject_cast<QTableView*>(view())) {
        // Several list fields drop down as columns; the closed box shows the first.
        auto* table = new QTableView;
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        setView(table);
    }
    reloadList();
}

// The key travels in the first cell of each row, under Qt::UserRole, whatever text that cell
// shows. With no row selected the result is an invalid QVariant.
QVariant DbLookupComboBox::keyValue() const
{
    const int row = currentIndex();
    if (row < 0 || !items_->item(row, 0))
        return QVariant();
    return items_->item(row, 0)->data(Qt::UserRole);
}

void DbLookupComboBox::showPopup()
{
    if (!canModify())
        return;
    // The list is widened to fit all columns, not just the closed box: columns of 80 and 120 with
    // a frame of 1 give at least 202.
    if (auto* table = qobject_cast<QTableView*>(view())) {
        table->resizeColumnsToContents();
        int width = 0;
        for (int c = 0; c < items_->columnCount(); ++c)
            width += table->columnWidth(c);
        table->setMinimumWidth(width + table->frameWidth() * 2);
    }
    QComboBox::showPopup();
}

// Rebuilds the items from the list dataset, then selects the one that matches the field's key. A
// closed dataset or an unknown key field leaves the list empty.
void DbLookupComboBox::reloadList()
{
    loading_ = true;
    items_->clear();
    kit::db::Dataset* ds = list_->dataset();
    const Field* key = ds && ds->isOpen() ? ds->findField(keyField_) : nullptr;
    if (key) {
        QList<const Field*> shown;
        // An unknown name adds a null entry, shown as an empty column, so the other columns keep
        // their places. With no names at all the key itself is shown.
        for (const QString& name : listFields_)
            shown << ds->findField(name);
        if (shown.isEmpty())
            shown << key;
        const int rows = ds->rowCount();
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem*> cells;
            for (const Field* f : shown) {
                auto* cell = new QStandardItem(f ? ds->displayTextAt(r, *f) : QString());
                cell->setEditable(false);
                cells << cell;
            }
            cells.front()->setData(ds->valueAt(r, *key), Qt::UserRole);
            items_->appendRow(cells);
        }
    }
    setModelColumn(0);
    loading_ = false;
    loadValue();
}

void DbLookupComboBox::loadValue()
{
    const Field* f = field();
    const QVariant key = f ? f->value() : QVariant();
    int found = -1;
    // Null matches no row, neither a null field nor a null key in the list, so nothing is selected
    // then. If a key occurs twice, the first row wins.
    if (!key.isNull()) {
        for (int r = 0; r < items_->rowCount(); ++r) {
            const QVariant k = items_->item(r, 0)->data(Qt::UserRole);
            if (!k.isNull() && k == key) {
                found = r;
                break;
            }
        }
    }
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
}

void DbLookupComboBox::picked(int index)
{
    if (loading_ || index < 0 || !items_->item(index, 0))
        return;
    const QVariant key = items_->item(index, 0)->data(Qt::UserRole);
    // The null test comes first, so a pick on an empty field is written even if its value would
    // compare equal to the key.
    if (const Field* f = field(); f && !f->isNull() && f->value() == key) {
        loadValue();
        return;
    }
    applyChange([&key](Field& f) { f.setValue(key); });
}

// ---- DbRadioGroup --------------------------------------------------------------------------

DbRadioGroup::DbRadioGroup(QWidget* parent) : DbRadioGroup(QString(), parent) {}

DbRadioGroup::DbRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    connect(group_, &QButtonGroup::idClicked, this, &DbRadioGroup::clicked);
}

void DbRadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void DbRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    loadValue();
}

void DbRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

QRadioButton* DbRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

int DbRadioGroup::checkedIndex() const { return group_->checkedId(); }

void DbRadioGroup::rebuild()
{
    // buttons() returns a copy of the list, so removing and deleting inside the loop is sound.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Items fill the columns from top to bottom.
    const int perColumn = std::max(1, int((items_.size() + columns_ - 1) / columns_));
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // The item's index is the button's id; loadValue, clicked and checkedIndex rely on that.
        group_->addButton(b, i);
        grid_->addWidget(b, i % perColumn, i / perColumn);
    }
    loadValue();
}

// Items beyond the end of the values stand for themselves: with items "Tak", "Nie" and the single
// value "T", index 0 gives "T" and index 1 gives "Nie".
QString DbRadioGroup::valueOf(int index) const { return index < values_.size() ? values_[index] : items_.value(index); }

void DbRadioGroup::loadValue()
{
    const Field* f = field();
    const QString text = f ? f->editText() : QString();
    int found = -1;
    if (f && !text.isEmpty())
        for (int i = 0; i < items_.size() && found < 0; ++i)
            if (valueOf(i) == text)
                found = i;
    loading_ = true;
    // An exclusive group refuses to uncheck its checked button, so a null or unlisted value could
    // not clear the choice without this.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(group_->id(b) == found);
    group_->setExclusive(true);
    loading_ = false;
}

void DbRadioGroup::clicked(int index)
{
    if (loading_)
        return;
    const QString value = valueOf(index);
    // Qt has already checked the button, even when nothing changes. An empty field is excluded, so
    // that its first choice is written.
    if (const Field* f = field(); f && !f->isNull() && f->editText() == value) {
        loadValue();
        return;
    }
    applyChange([&value](Field& f) { f.setText(value); });
}

// ---- DbLabel, DbPicture --------------------------------------------------------------------

DbLabel::DbLabel(QWidget* parent) : QLabel(parent)
{
    // Data is shown as it is, never read as markup.
    setTextFormat(Qt::PlainText);
}

void DbLabel::loadValue()
{
    const Field* f = field();
    setText(f ? f->displayText() : QString());
}

DbPicture::DbPicture(QWidget* parent) : QLabel(parent)
{
    // The picture is stretched to the label's size without keeping its proportions.
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
}

bool DbPicture::hasPicture() const { return !pixmap().isNull(); }

void DbPicture::loadValue()
{
    const Field* f = field();
    QPixmap picture;
    // Bytes that Qt can't decode leave the pixmap null, so they clear the label just as an empty
    // field does.
    if (f && !f->isNull())
        picture.loadFromData(f->asBytes());
    if (picture.isNull())
        clear();
    else
        setPixmap(picture);
}

// ---- DbDateField ---------------------------------------------------------------------------

DbDateField::DbDateField(QWidget* parent) : QWidget(parent), edit_(new DbEdit(this)), button_(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_->setLengthLimit(10);
    button_->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in the edit, so the click alone doesn't commit the
    // typed text.
    button_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    // Focus given to the whole widget, for example through a label's shortcut, lands in the edit.
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, &DbDateField::pickDate);
}

void DbDateField::pickDate()
{
    if (!edit_->canModify())
        return;
    // canModify is true only with a field, so the pointer isn't null here. It is looked up again
    // after the picker, which may run for a while and let the dataset change.
    QDate date = edit_->field()->asDate();
    bool chosen = false;
    try {
        chosen = calendarPicker() && calendarPicker()(&date);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    // The record goes into editing whether or not a date was chosen.
    if (!edit_->beginChange() || !chosen || !date.isValid())
        return;
    try {
        if (Field* f = edit_->field())
            f->setValue(date);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

}  // namespace kit::forms

// Makes the label lead to the control and names the bound field after it: "&Nazwa: " becomes
// "Nazwa". The data source and field must be set before the call, or the field gets no name.
void kit::forms::labelFor(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    // The buddy stays the outer widget, but the binding belongs to the edit inside it.
    if (auto* date = qobject_cast<DbDateField*>(control))
        control = date->edit();
    auto* bound = dynamic_cast<BoundControl*>(control);
    if (!bound || !bound->dataset() || bound->dataField().isEmpty())
        return;
    // Asks the dataset directly, because field() returns null while the dataset is closed.
    if (kit::db::Field* f = bound->dataset()->findField(bound->dataField())) {
        QString caption = label->text();
        caption.remove(QLatin1Char('&'));
        caption = caption.trimmed();
        while (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        // Trimmed again for a space before the colon: "Data :" is "Data " once the colon is gone.
        f->setDisplayLabel(caption.trimmed());
    }
}

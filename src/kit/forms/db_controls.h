// Data-aware controls: each shows one field of its data source's current record and, where it
// edits, starts editing on the user's first change and writes through the field's entry text.
#pragma once

#include "kit/forms/bound_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QStandardItemModel;
class QToolButton;

class QLabel;

namespace kit::forms {

// The calendar behind every date field's "..." button: it gets the field's date (invalid when
// empty) and returns true with the chosen date. The program installs its calendar window here.
using CalendarPicker = std::function<bool(QDate* date)>;
void setCalendarPicker(CalendarPicker picker);

// An edit: the display text while it has not the focus, the entry text while it has it; the
// typed text goes to the field when the edit is left or the record is posted. The field's size
// limits the length, its edit mask shapes the typing; on a number field "." types the comma.
class DbEdit : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    using BoundControl::isReadOnly;
    using BoundControl::setReadOnly;
    // At most this many characters (0: the field's size alone).
    void setLengthLimit(int characters);

protected:
    void loadValue() override;
    void stateUpdated() override;
    void writeValue() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void userEdited(const QString& text);
    bool entryShown() const;
    // In an empty masked entry typing starts at the first free position, wherever the click
    // or the tab left the cursor (past the blanks it would swallow what is typed).
    void toFirstFreePosition();
    bool loading_ = false;
    bool focused_ = false;
    int lengthLimit_ = 0;
};

// A memo: the field's whole text, written when left or on posting; on a text field no more than
// its size.
class DbMemo : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    using BoundControl::isReadOnly;
    using BoundControl::setReadOnly;

protected:
    void loadValue() override;
    void stateUpdated() override;
    void writeValue() override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userEdited();
    bool loading_ = false;
};

// A check box on a logical field: ticked true, unticked false, greyed while the field is empty.
// A click never empties the field.
class DbCheckBox : public QCheckBox, public BoundControl {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);

protected:
    void loadValue() override;
    void nextCheckState() override;
};

// A combo of fixed items that stores the chosen (or, when editable, the typed) text.
class DbComboBox : public QComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    // Editable combos take typed text too (the default); a fixed list only its items.
    void setTextEditable(bool editable);
    void showPopup() override;

protected:
    void loadValue() override;
    void stateUpdated() override;
    void writeValue() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void picked(int index);
    void userEdited(const QString& text);
    bool loading_ = false;
};

// A list of another dataset's rows: shows their list fields ("Nazwa;NrEwidencyjny", the first
// one in the closed box) and stores the chosen row's key in the bound field.
class DbLookupComboBox : public QComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);
    ~DbLookupComboBox() override;
    void setListSource(kit::db::DataSource* source);
    kit::db::DataSource* listSource() const;
    void setKeyField(const QString& field);
    void setListFields(const QString& fields);
    // The key of the row shown (null when none).
    QVariant keyValue() const;
    void showPopup() override;

protected:
    void loadValue() override;

private:
    class ListLink;
    void reloadList();
    void picked(int index);
    std::unique_ptr<ListLink> list_;
    QStandardItemModel* items_;
    QString keyField_;
    QStringList listFields_;
    bool loading_ = false;
};

// Radio buttons, one per item, storing the chosen item's value (its caption unless values are
// given) through the field's entry text, so the field's text handlers decide what is stored.
class DbRadioGroup : public QGroupBox, public BoundControl {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    explicit DbRadioGroup(const QString& title, QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    void setValues(const QStringList& values);
    void setColumns(int columns);
    QRadioButton* button(int index) const;
    int checkedIndex() const;  // -1 when none

protected:
    void loadValue() override;

private:
    void rebuild();
    void clicked(int index);
    QString valueOf(int index) const;
    QButtonGroup* group_;
    QGridLayout* grid_;
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    bool loading_ = false;
};

// The field's display text, as plain text.
class DbLabel : public QLabel, public BoundControl {
    Q_OBJECT
public:
    explicit DbLabel(QWidget* parent = nullptr);

protected:
    void loadValue() override;
};

// The picture held in a blob field, stretched to the box.
class DbPicture : public QLabel, public BoundControl {
    Q_OBJECT
public:
    explicit DbPicture(QWidget* parent = nullptr);
    bool hasPicture() const;

protected:
    void loadValue() override;
};

// A date edit (dd.MM.yyyy, at most 10 characters) with the "..." button beside it. The button
// asks the calendar, then puts the record into editing (also when no date was chosen) and writes
// a chosen date into the field.
class DbDateField : public QWidget {
    Q_OBJECT
public:
    explicit DbDateField(QWidget* parent = nullptr);
    void setDataSource(kit::db::DataSource* source) { edit_->setDataSource(source); }
    void setDataField(const QString& fieldName) { edit_->setDataField(fieldName); }
    void setReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }
    DbEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }
    void pickDate();

private:
    DbEdit* edit_;
    QToolButton* button_;
};

// Makes `label` the caption of a data-aware control (its buddy) and names the control's field after
// it, so that the field's messages name what the user sees ("Planowany termin realizacji"), not
// its column. A trailing colon and the accelerator mark are not part of the name.
void labelFor(QLabel* label, QWidget* control);

}  // namespace kit::forms
